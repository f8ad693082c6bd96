#include "ui/framework/base_list_page_presenter.h"

#include <QPointer>

#include "core/utils/criteria_utils.h"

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

void ListPagePresenterBase::requestData(int page) { requestDataWithCallback(page, {}); }

void ListPagePresenterBase::onRefresh() { requestData(1); }

void ListPagePresenterBase::requestDataWithCallback(int page, Callback onSuccess) {
  requestDataWithParamCallback(std::nullopt, page, std::move(onSuccess));
}

void ListPagePresenterBase::requestDataWithParamCallback(std::optional<Json> params, int page, Callback onSuccess) {
  requestDataWithParamCallbackWithErrorCallback(std::move(params), page, std::move(onSuccess), {});
}

Json ListPagePresenterBase::findMap(std::optional<Json> params, int page) {
  std::optional<Json> map = params ? std::move(params) : getBaseRequestParams();
  Json form;
  if (!map || !map->is_object() || map->empty()) {
    form = Json::object();
    form["page"] = page;
  } else {
    form = std::move(*map);
    if (!form.contains("page")) form["page"] = page;
  }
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

int ListPagePresenterBase::currentPage() const {
  return pagination && pagination->page ? static_cast<int>(*pagination->page) : 1;
}

bool ListPagePresenterBase::hasNext() const { return pagination && pagination->hasNext.value_or(false); }

quint64 ListPagePresenterBase::beginRequest(qint64 postedPage) {
  if (isFirstPage(postedPage)) ++generation_;
  return generation_;
}

void ListPagePresenterBase::failed(int code, int page, bool firstPage, const Callback& onSuccess,
                                   const Callback& onError) {
  QPointer<ListPagePresenterBase> self(this);
  if ((code == 9004 || code == 200) && firstPage) {
    if (onSuccess) onSuccess();
    if (self) loadEmptyFirstPage();
    return;
  }
  Q_EMIT listRequestFailed(page);
  if (!self) return;
  if (onError)
    onError();
  else
    onBaseErrorCallback();
}

}  // namespace tallora
