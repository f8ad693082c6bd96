#pragma once

// The presenter of every paged list. It builds the list request (the page's own form fields,
// `page`, the `criteria` filter and the `order`), keeps the rows of all pages loaded so far
// in `items`, tells an empty first page (9004, or 200 without rows) from a failure, and
// tells its view that an answer is in (`setItems`).
//
// `items` is the one owner of the page's rows (a ListRows, ui/widgets/list_rows.h): the
// page's grid and phone list read it and follow its change notification; the page applies
// the results of its add and edit pages to it. A presenter that adds, changes or removes a
// row itself (after a request of its own, or an event) does so on `items` too:
//
//   void MemberListPresenter::onMemberSaved(const CustomerEntity& saved) {
//     for (int i = 0; i < items.size(); ++i) {
//       if (items[i].id == saved.id) {
//         items.replace(i, saved);  // the grid and the phone list redraw that row
//         return;
//       }
//     }
//     items.append(saved);
//   }
//
// A list is asked by one awaited call, `load(params, page)`, which tells how it ended:
//
//   auto loading = presenter->load(std::nullopt, presenter->nextPage());
//   if (co_await loading == ListLoad::shown) ...  // the rows are in `items` and on screen
//
// `requestData(page)` starts the same load without anyone awaiting it (the page's own first
// load, a refresh, a further page), and a failure then runs onBaseErrorCallback.
//
// A refresh and a further page may overlap. An answer of a request that was started before
// the latest first-page request is dropped: a further page of the old list is never mixed
// into the new one.

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/pagination.h"
#include "core/net/base_entity.h"
#include "core/net/net_error.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/mvp_views.h"
#include "ui/widgets/list_rows.h"

namespace tallora {

// How a list load ended.
enum class ListLoad {
  shown,   // the answer's rows are shown (an empty first page too)
  failed,  // the request failed; its message was shown and listRequestFailed told
  dropped  // nothing happened: the answer was stale, or the presenter (its page) went meanwhile
};

// What every list presenter has whatever its rows: the request and the paging state.
class ListPagePresenterBase : public BasePagePresenter {
  Q_OBJECT
 public:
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
  // Whether list requests name their page; false: one answer holds every row.
  bool namesPage = true;

  // After the page's first frame: page 1.
  void initState() override;

  // Loads `page` (1 or -1 start the list over) with `params` (else the page's own fields):
  // asks, then shows the answer's rows or the failure. Nothing of it runs once the presenter
  // or its page has gone; the presenter is not touched after a `dropped` end.
  virtual QCoro::Task<ListLoad> load(std::optional<Json> params, int page) = 0;
  // The same load, not awaited; a failure runs onBaseErrorCallback.
  virtual void requestData(int page);
  virtual void onRefresh();

  // A search, awaited: asks for page 1 (or -1, every row) with the search as the caller has just changed it; when
  // that request fails, `restore` puts the previous search back (the rows shown stay). True
  // once the rows are shown; false after a failure, for an answer a newer first page made
  // stale (nothing is put back then), or once the presenter (its page) has gone meanwhile.
  QCoro::Task<bool> searchOrRestore(std::function<void()> restore, int page = 1);
  // The search by `criteria`; a failure puts the previous criteria back.
  QCoro::Task<bool> searchCriteria(std::optional<QString> criteria);

  // The form of a list request: `params` (else the page's own fields), `page` unless the map
  // already has one (or the list names no page), then `criteria` and `order` when they are
  // not empty.
  Json findMap(std::optional<Json> params, int page);
  // `criteria` and the extra filter joined by "and"; none when both are empty.
  std::optional<QString> getTotalCriteria();

  // The paging ends, whatever the server's hasNext says, at the first further page that
  // brings no rows, at the page count the first page gave, and at kMaxPages (pages loaded
  // or further pages asked since the last first page): an answer that offers more for ever
  // costs a bounded number of requests and rows.
  static constexpr int kMaxPages = 1000;

  // The page to ask next: one after the pages loaded since the first (as the server counts
  // them when it echoes the page asked).
  int nextPage() const;
  // Whether the server offers more and the paging has not ended.
  bool hasNext() const;
  // The paging ended here although the server offered more: the list says "已加载全部".
  bool allLoaded() const;

  // 1 and -1 (all rows) ask for a first page.
  static bool isFirstPage(qint64 page) { return page == 1 || page == -1; }

  // The rows the page shows, whatever their type: `items`, or the rows of the view's own
  // type that a presenter builds itself (loadDataWithOther).
  virtual RowList& shownRows() = 0;

 Q_SIGNALS:
  // A list request failed (not an empty first page); the page lets load-more ask again,
  // unless the failure ended the paging (notePageFailed, called before).
  void listRequestFailed(int page);

 protected:
  virtual QString getBaseRequestUrl() { return {}; }
  virtual std::optional<Json> getBaseRequestParams() { return Json::object(); }
  virtual std::optional<QString> getExtraCriteria() { return std::nullopt; }
  // The server the list is asked of; none: the store server.
  virtual DioUtils* listServer() { return nullptr; }
  // A failed load that nobody awaited (requestData).
  virtual void onBaseErrorCallback() {}

  // Starts a request for `page` as posted; the number to compare answers against. A first
  // page makes every older request stale.
  quint64 beginRequest(qint64 postedPage);
  bool isStale(quint64 generation) const { return generation != generation_; }
  // The failure path of a list request that is not stale: an empty first page (9004, 200) is
  // shown as such; any other failure tells listRequestFailed. Dropped when the presenter went
  // meanwhile.
  ListLoad failed(int code, int page, bool firstPage);
  // The end of a load whose rows were just shown: dropped when the presenter went meanwhile
  // (the view's answer to the rows may close the page).
  // `alive` is the presenter's QPointer taken before the rows went in.
  static ListLoad shownBy(const QObject* alive) { return alive ? ListLoad::shown : ListLoad::dropped; }
  // A list request for `page` failed (not cancelled, not stale): by default its message is
  // shown ("数据为空" for a success without rows) and failed() tells the list. A list that
  // tells its failures in its own words overrides this.
  virtual ListLoad listFailed(NetError failure, int page);
  // The empty first page of a 9004/200 failure.
  virtual void loadEmptyFirstPage() = 0;
  // An answer is applied (before its rows reach the list): a first page with its paging
  // block, or a further page bringing `rows` rows.
  void notePage(bool first, qsizetype rows);
  // A request for `postedPage` failed with `code`: a further page answered without rows
  // (200, 9004) ends the paging as an applied page without rows does.
  void notePageFailed(int code, qint64 postedPage);

 private:
  bool serverHasNext() const { return pagination && pagination->hasNext.value_or(false); }

  quint64 generation_ = 0;
  int pagesLoaded_ = 0;   // since the last first page, that one included
  int furtherAsked_ = 0;  // further pages asked since the last first page was asked
  qint64 pageCount_ = 0;  // the first page's `pages`; 0 when it gave none
  bool pagingEnded_ = false;
};

// The list pages' and list presenters' log.
Q_DECLARE_LOGGING_CATEGORY(lcList)

// The rows of a list presenter.
template <class T>
class BaseListRowsPresenter : public ListPagePresenterBase {
 public:
  using Row = T;
  using ListPagePresenterBase::ListPagePresenterBase;

  // All rows loaded so far, first page first; the page shows and changes this very list.
  ListRows<T> items;

  // A first page replaces `items` with the answer's rows (none: an empty first page), a
  // later one appends them; then the view hears of it.
  virtual void loadData(const std::optional<BaseEntity<T>>& envelope);
  // The same for an answer handed over whole, as the list request hands its own: a presenter
  // that changes the rows before showing them takes them (takeHanded) instead of copying them.
  void loadHandedData(BaseEntity<T> answer);
  // The same with rows the presenter built itself, of the view's row type U (which may
  // differ from the answer's): they go to the shown rows, `items` takes none of them.
  template <class U>
  void loadDataWithOther(const QList<U>& list, const std::optional<Pagination>& page);

  RowList& shownRows() override { return items; }

  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  ListIMvpView<T>* rowsView() const { return viewAs<ListIMvpView<T>>(); }
  // The envelope loadData was given, to change: taken when it is the answer handed over (it is
  // read no more), else a copy.
  BaseEntity<T> takeHanded(const std::optional<BaseEntity<T>>& envelope) {
    if (&envelope == handed_) return std::move(**handed_);
    return *envelope;
  }
  void loadEmptyFirstPage() override {
    BaseEntity<T> e;
    e.code = 200;
    e.items = QList<T>();
    loadData(e);
  }

 private:
  // The answer loadHandedData is loading, while it does.
  std::optional<BaseEntity<T>>* handed_ = nullptr;
};

namespace list_detail {
// The shown rows of a presenter whose view rows (U) are not the answer's (T).
template <class U, class T>
struct OtherRows {
  ListRows<U> rows;
};
template <class T>
struct OtherRows<T, T> {};
}  // namespace list_detail

// The list presenter of a page whose view interface is V (a ListIMvpView of T, or of the rows
// the presenter builds from T for loadDataWithOther).
template <class V, class T>
class BaseListPagePresenter : public BaseListRowsPresenter<T> {
  static_assert(std::is_base_of_v<IMvpView, V>, "the view of a list presenter is a view interface");

 public:
  using View = V;
  using BaseListRowsPresenter<T>::BaseListRowsPresenter;
  V* mView() const { return this->template viewAs<V>(); }

  RowList& shownRows() override {
    if constexpr (std::is_same_v<typename V::Row, T>)
      return this->items;
    else
      return other_.rows;
  }

 private:
  [[no_unique_address]] list_detail::OtherRows<typename V::Row, T> other_;
};

template <class T>
void BaseListRowsPresenter<T>::loadData(const std::optional<BaseEntity<T>>& envelope) {
  pagination = envelope ? envelope->page : std::nullopt;
  const bool first = !pagination || isFirstPage(pagination->page.value_or(1));
  QList<T> rows = envelope && envelope->items ? *envelope->items : QList<T>();
  notePage(first, rows.size());
  if (first)
    items.reset(std::move(rows));
  else
    items.append(rows);
  if (ListIMvpView<T>* v = rowsView()) v->setItems(items, first);
}

template <class T>
void BaseListRowsPresenter<T>::loadHandedData(BaseEntity<T> answer) {
  std::optional<BaseEntity<T>> handed(std::move(answer));
  handed_ = &handed;
  QPointer<ListPagePresenterBase> alive(this);
  loadData(handed);
  if (alive) handed_ = nullptr;
}

template <class T>
template <class U>
void BaseListRowsPresenter<T>::loadDataWithOther(const QList<U>& list, const std::optional<Pagination>& page) {
  pagination = page;
  const bool first = !pagination || isFirstPage(pagination->page.value_or(1));
  auto* rows = dynamic_cast<ListRows<U>*>(&shownRows());
  if (!rows) {
    qCWarning(lcList) << "loadDataWithOther: the view does not show rows of this type";
    return;
  }
  notePage(first, list.size());
  if (first && static_cast<RowList*>(rows) != &items) items.clear();
  if (first)
    rows->reset(list);
  else
    rows->append(list);
  if (auto* v = this->template viewAs<ListIMvpView<U>>()) v->setItems(*rows, first);
}

template <class T>
QCoro::Task<ListLoad> BaseListRowsPresenter<T>::load(std::optional<Json> params, int page) {
  Json form = findMap(std::move(params), page);
  const auto posted = form.find("page");
  const qint64 postedPage = posted != form.end() && posted->is_number_integer() ? posted->template get<qint64>() : page;
  const quint64 generation = beginRequest(postedPage);
  PageRequestOptions o;
  o.isShow = isShow;
  o.showError = false;  // shown below, the empty answer in the list's own words
  o.dio = listServer();
  auto loading = this->template pageRequest<T>(getBaseRequestUrl(), std::move(form), std::move(o));
  NetResult<BaseEntity<T>> r = co_await loading;
  // A presenter gone or a page closed meanwhile gets the cancel: nothing of it runs.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
  if (isStale(generation)) co_return ListLoad::dropped;
  if (!r.ok()) co_return listFailed(r.error(), page);
  QPointer<ListPagePresenterBase> alive(this);
  loadHandedData(std::move(r.value()));
  co_return shownBy(alive);
}

}  // namespace tallora
