#pragma once

// The presenter of every paged list. It builds the list request (the page's own form fields,
// `page`, the `criteria` filter and the `order`), keeps the rows of all pages loaded so far,
// tells an empty first page (9004, or 200 without rows) from a failure, and hands the rows
// to its view: first the whole list (`setItems`), then the rows of the last answer
// (`addItems`, for the grid).
//
// A refresh and a further page may overlap. An answer of a request that was started before
// the latest first-page request is dropped: a further page of the old list is never mixed
// into the new one.

#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/entity/pagination.h"
#include "core/net/base_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/mvp_views.h"

namespace tallora {

// What every list presenter has whatever its rows: the request and the paging state.
class ListPagePresenterBase : public BasePagePresenter {
  Q_OBJECT
 public:
  using Callback = std::function<void()>;

  explicit ListPagePresenterBase(QObject* parent = nullptr);

  // The paging block of the last answer applied.
  std::optional<Pagination> pagination;
  // Written by the list page on every build: whether its window is desktop-size.
  bool isTablet = false;
  // The page's filter, a text built by CriterionUtils.
  std::optional<QString> criteria;
  // The sort order, a text built by CriterionUtils::order.
  std::optional<QString> order;
  // Whether failures of list requests are shown.
  bool isShowErrorMsg = true;
  // Whether list requests open the progress dialog; also whether arriving rows take the focus.
  bool isShow = true;

  // After the page's first frame: page 1.
  void initState() override;

  virtual void requestData(int page);
  virtual void onRefresh();
  void requestDataWithCallback(int page, Callback onSuccess);
  void requestDataWithParamCallback(std::optional<Json> params, int page, Callback onSuccess);
  virtual void requestDataWithParamCallbackWithErrorCallback(std::optional<Json> params, int page,
                                                             Callback onSuccess, Callback onError) = 0;

  // The form of a list request: `params` (else the page's own fields), `page` unless the map
  // already has one, then `criteria` and `order` when they are not empty.
  Json findMap(std::optional<Json> params, int page);
  // `criteria` and the extra filter joined by "and"; none when both are empty.
  std::optional<QString> getTotalCriteria();

  // The last answer's page number (1 without a paging block) and whether more follow.
  int currentPage() const;
  bool hasNext() const;

  // 1 and -1 (all rows) ask for a first page.
  static bool isFirstPage(qint64 page) { return page == 1 || page == -1; }

 Q_SIGNALS:
  // A list request failed (not an empty first page); the page lets load-more ask again.
  void listRequestFailed(int page);

 protected:
  virtual QString getBaseRequestUrl() { return {}; }
  virtual std::optional<Json> getBaseRequestParams() { return Json::object(); }
  virtual std::optional<QString> getExtraCriteria() { return std::nullopt; }
  // A failed list request whose caller gave no error callback.
  virtual void onBaseErrorCallback() {}

  // Starts a request for `page` as posted; the number to compare answers against. A first
  // page makes every older request stale.
  quint64 beginRequest(qint64 postedPage);
  bool isStale(quint64 generation) const { return generation != generation_; }
  // The failure path of a list request that is not stale.
  void failed(int code, int page, bool firstPage, const Callback& onSuccess, const Callback& onError);
  // The empty first page of a 9004/200 failure.
  virtual void loadEmptyFirstPage() = 0;

 private:
  quint64 generation_ = 0;
};

// The rows of a list presenter. The page's add, edit and delete results change `items` in
// place through the page, so that a later page appends to what is shown.
template <class T>
class BaseListRowsPresenter : public ListPagePresenterBase {
 public:
  using Row = T;
  using ListPagePresenterBase::ListPagePresenterBase;

  QList<T> items;

  // Accumulates the rows of an answer (none: an empty first page) and hands them on.
  virtual void loadData(const std::optional<BaseEntity<T>>& envelope);
  // Hands a list the presenter built itself (rows of the view's type U, which may differ
  // from the answer's) to the view; `items` keeps none of its rows.
  template <class U>
  void loadDataWithOther(const QList<U>& list, const std::optional<Pagination>& page);

  void requestDataWithParamCallbackWithErrorCallback(std::optional<Json> params, int page, Callback onSuccess,
                                                     Callback onError) override;

 protected:
  ListIMvpView<T>* rowsView() const { return viewAs<ListIMvpView<T>>(); }
  void loadEmptyFirstPage() override {
    BaseEntity<T> e;
    e.code = 200;
    e.items = QList<T>();
    loadData(e);
  }
};

// The list presenter of a page whose view interface is V (a ListIMvpView of T, or of the rows
// the presenter builds from T for loadDataWithOther).
template <class V, class T>
class BaseListPagePresenter : public BaseListRowsPresenter<T> {
  static_assert(std::is_base_of_v<IMvpView, V>, "the view of a list presenter is a view interface");

 public:
  using View = V;
  using BaseListRowsPresenter<T>::BaseListRowsPresenter;
  V* mView() const { return this->template viewAs<V>(); }
};

template <class T>
void BaseListRowsPresenter<T>::loadData(const std::optional<BaseEntity<T>>& envelope) {
  pagination = envelope ? envelope->page : std::nullopt;
  const bool first = !pagination || isFirstPage(pagination->page.value_or(1));
  if (first) items.clear();
  const QList<T> rows = envelope && envelope->items ? *envelope->items : QList<T>();
  items.append(rows);
  ListIMvpView<T>* v = rowsView();
  if (!v) return;
  v->setItems(items, first);
  v->addItems(rows, isShow);
}

template <class T>
template <class U>
void BaseListRowsPresenter<T>::loadDataWithOther(const QList<U>& list, const std::optional<Pagination>& page) {
  pagination = page;
  const bool first = !pagination || isFirstPage(pagination->page.value_or(1));
  if (first) items.clear();
  auto* v = this->template viewAs<ListIMvpView<U>>();
  if (!v) return;
  v->setItems(list, first);
  v->addItems(list, isShow);
}

template <class T>
void BaseListRowsPresenter<T>::requestDataWithParamCallbackWithErrorCallback(std::optional<Json> params, int page,
                                                                             Callback onSuccess,
                                                                             Callback onError) {
  const QString url = getBaseRequestUrl();
  Json form = findMap(std::move(params), page);
  const auto posted = form.find("page");
  const qint64 postedPage = posted != form.end() && posted->is_number_integer() ? posted->template get<qint64>() : page;
  const quint64 generation = beginRequest(postedPage);
  QPointer<BaseListRowsPresenter<T>> self(this);
  PageAsyncRequest r;
  r.isShow = isShow;
  r.isShowErrorMsg = isShowErrorMsg;
  r.onError = [self, generation, page, onSuccess, onError](int code, const QString&) {
    if (!self || self->isStale(generation)) return;
    self->failed(code, page, isFirstPage(page), onSuccess, onError);
  };
  this->template asyncRequestNetwork<T>(
      [self, generation, onSuccess](const BaseEntity<T>& e) {
        if (!self || self->isStale(generation)) return;
        if (onSuccess) onSuccess();
        if (self) self->loadData(e);
      },
      std::move(form), url, std::move(r));
}

}  // namespace tallora
