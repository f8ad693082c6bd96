#include "ui/pages/setting/account_log_pages.h"

#include <QPointer>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/net/dio_utils.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_request.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/setting/account_security_pages.h"
#include "ui/pages/setting/setting_cells.h"

namespace tallora {

namespace {

QWidget* logRow(const QString& title, const QString& description) {
  BaseListItem::Options o;
  o.title = title;
  o.description = description;
  return new BaseListItem(std::move(o));
}

}  // namespace

// ---- "账户日志" ----

QCoro::Task<ListLoad> AccountLogPresenter::load(std::optional<Json> params, int page) {
  Q_UNUSED(params);
  // As every list request: a newer first page makes this answer stale.
  const quint64 generation = beginRequest(page);
  // The proof is no request of the page: the presenter is watched across it.
  auto loading = [](QPointer<AccountLogPresenter> p, int asked, quint64 generation) -> QCoro::Task<ListLoad> {
    auto proving = AccountSecurityPresenter::provedForm();
    Json form = co_await proving;
    if (!p || p->isStale(generation)) co_return ListLoad::dropped;
    form["page"] = asked;
    form["order"] = toStd(CriterionUtils::order(QStringLiteral("cdate"), false));
    PageRequestOptions o;
    o.dio = &DioUtils::zelraDio();
    o.isShow = false;
    auto asking = p->pageRequest<AccountEntity>(endpoints::account::kAuthSecuelog.url(), std::move(form), o);
    const NetResult<BaseEntity<AccountEntity>> r = co_await asking;
    if (!p || p->isStale(generation)) co_return ListLoad::dropped;
    if (!r) {
      // The message was shown; the rows stay as they were, even for an empty answer
      // (which the store lists read as an empty first page).
      const int code = r.error().code == 200 || r.error().code == 9004 ? 9999 : r.error().code;
      co_return p->failed(code, asked, isFirstPage(asked));
    }
    p->loadData(r.value());
    co_return shownBy(p);
  }(QPointer<AccountLogPresenter>(this), page, generation);
  co_return co_await loading;
}

AccountLogPage::AccountLogPage(QWidget* parent) : BaseMainPageState<AccountEntity>(parent) {
  setObjectName(QStringLiteral("AccountLogPage"));
}

QWidget* AccountLogPage::createBuildItem(int index) {
  const AccountEntity* row = rowAt(index);
  return row ? logRow(row->getItem(), row->getDescription()) : nullptr;
}

// ---- "店铺财务记录" ----

namespace {

QueryList<OperationLog> storeFinance() {
  QueryList<OperationLog> d;
  d.title = QStringLiteral("店铺财务记录");
  d.url = endpoints::kOpQuerylist.url();
  d.columns = setting_cells::storeFinance();
  return d;
}

}  // namespace

StoreFinancePage::StoreFinancePage(QWidget* parent) : QueryListPage(storeFinance(), parent) {
  setObjectName(QStringLiteral("StoreFinancePage"));
}

}  // namespace tallora
