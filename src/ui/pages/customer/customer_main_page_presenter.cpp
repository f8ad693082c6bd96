#include "ui/pages/customer/customer_main_page_presenter.h"

#include <QPointer>

#include "core/endpoints/customer_endpoints.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/widgets/toast.h"

namespace tallora {


CustomerMainPagePresenter::CustomerMainPagePresenter(CustomerMainPresenterOptions options, QObject* parent)
    : BaseListPagePresenter(parent), options_(std::move(options)) {
  exact_ = customer_search::searchExactMode(options_.exact);
  order = customer_search::orderText(SpUtil::get(customer_search::orderPref()));
}

void CustomerMainPagePresenter::initState() {
  if (options_.routeCriteria) criteria = options_.routeCriteria;
  lastFour_ = BossOptionUtils::getOptionBoolByKey(QStringLiteral("search_fuzzy_last_four"));
  QTimer::singleShot(0, this, [this] {
    if (!view()) return;
    if (!options_.keyword.isEmpty()) {
      search(options_.keyword);
      return;
    }
    if (!options_.routeCriteria && options_.selectType != 2) return;
    if (criteria || !exact_) requestData(1);
  });
}

void CustomerMainPagePresenter::search(const QString& text, const QString& aliasSearchSerial) {
  if (options_.routeCriteria && !options_.routeCriteria->isEmpty()) {
    criteria = options_.routeCriteria;
    requestData(1);
    return;
  }
  const std::optional<QString> c =
      customer_search::quickCriteria(text, exact_, GlobalInfo::role == RoleEnum::BOSS, lastFour_);
  if (!c) return;
  criteria = *c;
  serialAlias_ = aliasSearchSerial;
  requestData(1);
}

std::optional<Json> CustomerMainPagePresenter::getBaseRequestParams() {
  Json form = Json::object();
  if (options_.selectType == 2) {
    form["page"] = -1;
    form["backTel"] = false;
  } else if (!serialAlias_.isEmpty()) {
    form["serial"] = toStd(serialAlias_);
  }
  return form;
}

std::optional<QString> CustomerMainPagePresenter::getExtraCriteria() {
  if (!options_.onlyOnceCard) return std::nullopt;
  return onceCardClause();
}

ListLoad CustomerMainPagePresenter::listFailed(NetError failure, int page) {
  if (failure.code == 9004 && isFirstPage(page)) {
    QPointer<CustomerMainPagePresenter> self(this);
    loadEmptyFirstPage();
    runDetached(Toast::showTipDialog(failure.message,
                                     [self] {
                                       if (!self) return;
                                       if (CustomerMainView* v = self->mView()) v->isEmptyData();
                                     }),
                "empty member search");
    return shownBy(self);
  }
  // A success without rows on the first page: the page stays open and empty.
  if (failure.code == 200 && isFirstPage(page)) return failed(failure.code, page, true);
  const ListLoad out = failed(failure.code, page, isFirstPage(page));
  Toast::show(failure.code == 200 ? QStringLiteral("数据为空") : failure.message);
  return out;
}

void CustomerMainPagePresenter::loadData(const std::optional<BaseEntity<CustomerEntity>>& envelope) {
  std::optional<BaseEntity<CustomerEntity>> e = envelope;
  if (e && e->items) {
    QList<CustomerEntity>& rows = *e->items;
    if (options_.withoutId > 0)
      rows.removeIf([id = options_.withoutId](const CustomerEntity& m) { return m.id == id; });
    if (options_.selectType == 2)
      for (CustomerEntity& m : rows) m.selected = true;
  }
  BaseListPagePresenter::loadData(e);
}

void CustomerMainPagePresenter::onRefresh() {
  if (exact_) return;
  requestData(1);
}

QCoro::Task<bool> CustomerMainPagePresenter::changeWxhToStorePayState(qint64 id, bool value) {
  auto saving = pageRequest<Json>(endpoints::kCustomerUpdate.url(), Json{{"wxhToStorePay", value}, {"id", id}});
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r.ok()) co_return false;
  Toast::show(QStringLiteral("修改成功"));
  co_return true;
}

QCoro::Task<bool> CustomerMainPagePresenter::clearPassword(int kind, qint64 id) {
  const QString url = kind == 1 ? endpoints::kCustomerWxpassword.url() : endpoints::kCustomerPassword.url();
  auto clearing = pageRequest<Json>(url, Json{{"id", id}});
  const NetResult<BaseEntity<Json>> r = co_await clearing;
  if (!r.ok()) co_return false;
  Toast::show(QStringLiteral("密码清除成功"));
  co_return true;
}

QCoro::Task<bool> CustomerMainPagePresenter::resetPoints(Json form) {
  auto clearing = pageRequest<Json>(endpoints::kCustomerResetpoints.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await clearing;
  co_return r.ok();
}

}  // namespace tallora
