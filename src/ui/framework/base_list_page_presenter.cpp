#include "ui/framework/base_list_page_presenter.h"

#include <QPointer>
#include <algorithm>
#include <utility>

#include "core/utils/criteria_utils.h"
#include "ui/framework/page_wait.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcList, "tallora.ui.list")

ListPagePresenterBase::ListPagePresenterBase(QObject* parent) : BasePagePresenter(parent) {}

void ListPagePresenterBase::initState() {
  // After the page has been laid out, so that the progress dialog opens over it.
  QPointer<ListPagePresenterBase> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->view()) self->requestData(1);
  });
}

void ListPagePresenterBase::requestData(int page) {
  whileOpen(this->page(), [](QPointer<ListPagePresenterBase> p, int asked) -> QCoro::Task<> {
    auto loading = p->load(std::nullopt, asked);
    if (co_await loading == ListLoad::failed && p) p->onBaseErrorCallback();
  }(this, page));
}

void ListPagePresenterBase::onRefresh() { requestData(1); }

QCoro::Task<bool> ListPagePresenterBase::searchOrRestore(std::function<void()> restore, int page) {
  auto loading = load(std::nullopt, page);
  const ListLoad outcome = co_await loading;
  // A failure leaves the presenter there (else the load is dropped): the restore may touch it.
  if (outcome == ListLoad::failed && restore) restore();
  co_return outcome == ListLoad::shown;
}

QCoro::Task<bool> ListPagePresenterBase::searchCriteria(std::optional<QString> criteria) {
  const std::optional<QString> before = std::exchange(this->criteria, std::move(criteria));
  // The presenter runs the restore from its own request: it is there when it does.
  auto searching = searchOrRestore([this, before] { this->criteria = before; });
  co_return co_await searching;
}

Json ListPagePresenterBase::findMap(std::optional<Json> params, int page) {
  std::optional<Json> map = params ? std::move(params) : getBaseRequestParams();
  Json form = map && map->is_object() ? std::move(*map) : Json::object();
  if (namesPage && !form.contains("page")) form["page"] = page;
  if (const std::optional<QString> c = getTotalCriteria(); c && !c->isEmpty()) form["criteria"] = toStd(*c);
  if (order && !order->isEmpty()) form["order"] = toStd(*order);
  return form;
}

std::optional<QString> ListPagePresenterBase::getTotalCriteria() {
  const QString extra = getExtraCriteria().value_or(QString());
  if (!criteria || criteria->isEmpty()) {
    if (!extra.isEmpty()) return extra;
    return std::nullopt;
  }
  if (extra.isEmpty()) return criteria;
  return CriterionUtils::and_({*criteria, extra});
}

int ListPagePresenterBase::nextPage() const { return std::max(pagesLoaded_, 1) + 1; }

bool ListPagePresenterBase::hasNext() const {
  if (!serverHasNext() || pagingEnded_) return false;
  const qint64 limit = pageCount_ > 0 ? std::min<qint64>(pageCount_, kMaxPages) : kMaxPages;
  return pagesLoaded_ < limit && furtherAsked_ < kMaxPages;
}

bool ListPagePresenterBase::allLoaded() const { return serverHasNext() && !hasNext(); }

void ListPagePresenterBase::notePage(bool first, qsizetype rows) {
  if (first) {
    pagesLoaded_ = 1;
    pagingEnded_ = false;
    pageCount_ = pagination && pagination->pages ? std::max<qint64>(*pagination->pages, 0) : 0;
  } else {
    ++pagesLoaded_;
  }
  if (rows == 0) pagingEnded_ = true;
}

quint64 ListPagePresenterBase::beginRequest(qint64 postedPage) {
  if (isFirstPage(postedPage)) {
    ++generation_;
    // All rows at once (-1) leave no further page to ask, whatever the answer offers: a list
    // that asks so on every request would otherwise start over for ever.
    furtherAsked_ = postedPage == -1 ? kMaxPages : 0;
  } else {
    ++furtherAsked_;
  }
  return generation_;
}

void ListPagePresenterBase::notePageFailed(int code, qint64 postedPage) {
  if ((code == 9004 || code == 200) && !isFirstPage(postedPage)) pagingEnded_ = true;
}

ListLoad ListPagePresenterBase::listFailed(NetError failure, int page) {
  // A success without record and rows is the one failure of code 200.
  if (failure.code == 200) failure.message = QStringLiteral("数据为空");
  DioUtils::_onError(failure, {}, isShowErrorMsg);
  return failed(failure.code, page, isFirstPage(page));
}

ListLoad ListPagePresenterBase::failed(int code, int page, bool firstPage) {
  QPointer<ListPagePresenterBase> alive(this);
  if ((code == 9004 || code == 200) && firstPage) {
    loadEmptyFirstPage();
    return shownBy(alive);
  }
  notePageFailed(code, page);
  Q_EMIT listRequestFailed(page);
  return alive ? ListLoad::failed : ListLoad::dropped;
}

}  // namespace tallora
