#pragma once

// Two read-only logs: "/accountLog" ("账户日志"), the signed-in account's sign-ins from the
// account server, and "/shopFinanceRecord" ("店铺财务记录"), the financial actions the
// service's operators booked on the store's account. No search, no action, rows do nothing.

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/setting/setting_cells.h"

namespace tallora {

// Each page of the sign-ins is asked with the account's login and the digest of the
// remembered password, newest first.
class AccountLogPresenter : public BaseListPagePresenter<ListIMvpView<AccountEntity>, AccountEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::account::kAuthSecuelog.url(); }
};

class AccountLogPage : public BaseMainPageState<AccountEntity> {
  Q_OBJECT
 public:
  explicit AccountLogPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("账户日志"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<AccountEntity>> cells_ = list_columns::shown(setting_cells::accountLog());
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const AccountEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new AccountLogPresenter(); }
};

class StoreFinancePage : public QueryListPage<OperationLog> {
  Q_OBJECT
 public:
  explicit StoreFinancePage(QWidget* parent = nullptr);
};

}  // namespace tallora
