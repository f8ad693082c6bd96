#pragma once

// The boss's accounts over his stores: the accountants (AccountantManageRoute, "会计管理"),
// who may look at the records of the stores given to them, and the shop leaders
// (ShopLeaderManageRoute, "店长管理"), the employees of the manager role, with the stores each
// manages. Both lists show the whole answer at once and reload after their edit page
// returns. An accountant is added with the SMS code sent to her phone; her password travels
// only as its MD5 digest. A shop leader keeps at least one store.

#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/store.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/list_columns.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/staff/staff_cells.h"
#include "ui/pages/staff/staff_routes.h"

class QVBoxLayout;

namespace tallora {

class CheckBoxButton;
class KeyedRows;
class MyAppBar;
class TextEditController;

// A list of employees that each answer replaces (no paging).
class EmployeeAccountsPresenter : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeAccountsPresenter(QString url, QObject* parent = nullptr);
  void loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return url_; }

 private:
  QString url_;
};

class AccountantPresenter : public EmployeeAccountsPresenter {
  Q_OBJECT
 public:
  AccountantPresenter();
};

// The employees of the manager role of every store of the boss.
class ShopLeaderPresenter : public EmployeeAccountsPresenter {
  Q_OBJECT
 public:
  ShopLeaderPresenter();
  void initState() override;
};

// A list whose rows open their edit page (viewing) and which reloads when it returns.
class EmployeeAccountsPage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState::BaseMainPageState;
  void onTapEdit(const EmployeeItemEntity& item, int index) override;

 protected:
  // Opens the edit page; the first page is loaded again whatever it returns.
  void openAndReload(PageMode action, const QVariant& record);
};

class AccountantManage : public EmployeeAccountsPage {
  Q_OBJECT
 public:
  explicit AccountantManage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("会计管理"); }
  QString getMenuTitle() override { return QStringLiteral("添加会计"); }
  EditRoute getEditRoute() override { return AccountantManageEditRoute{}; }
  void onTapAdd() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(staff_cells::accountants());
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new AccountantPresenter(); }
};

class ShopleaderManage : public EmployeeAccountsPage {
  Q_OBJECT
 public:
  explicit ShopleaderManage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("店长管理"); }
  // Shop leaders are the manager-role employees: none is added here.
  QString getMenuTitle() override { return QString(); }
  EditRoute getEditRoute() override { return ShopLeaderManageEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(staff_cells::shopLeaders());
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new ShopLeaderPresenter(); }
};

// The edit page of an account: its name and the session's stores as boxes ("可访问店面："),
// each a copy of the store with `isChoosed` saying whether the account has it.
class StoreAccessEditPage : public BaseUpdateChangeState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  StoreAccessEditPage(PageMode action, EmployeeItemEntity record, QWidget* parent = nullptr);
  ~StoreAccessEditPage() override;

  QList<Store> stores;
  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  // The ids of the chosen stores in the list's order, and as JSON text without blanks.
  QList<qint64> chosenIds() const;
  QString chosenText() const;
  // The box of the store, as it shows.
  CheckBoxButton* storeBox(qint64 storeId) const;
  // The title for the mode.
  virtual QString pageTitle() const = 0;

 protected:
  EmployeeItemEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onPageModeChanged() override;
  BasePresenter* createPresenter() override;
  // Every session store, chosen when `chosen` says so.
  void copyStores(const std::function<bool(const Store&)>& chosen);
  // The page's field rows above the stores.
  virtual void buildFields(KeyedRows& rows) = 0;
  // Asked before a box changes; false keeps it.
  virtual bool mayChange(int index, bool checkedNow) const {
    Q_UNUSED(index);
    Q_UNUSED(checkedNow);
    return true;
  }
  void build();
  void redraw();
  // The message of a refused save or code request, in the program's dialog.
  static void refuse(const QString& message);
  // "…成功" in a dialog; when it is closed the page closes with the record.
  QCoro::Task<> finish(QString message);

  bool saving_ = false;

 private:
  PageMode action_;
  EmployeeItemEntity record_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
};

class AccountantManageEditPage : public StoreAccessEditPage {
  Q_OBJECT
 public:
  explicit AccountantManageEditPage(AccountantManageEditRoute route, QWidget* parent = nullptr);
  QString pageTitle() const override;
  // The code button: the checks of the phone, then the account server's code (ct 4); true
  // only once the server has accepted.
  QCoro::Task<bool> getVerifyCode();
  QCoro::Task<> save();

 protected:
  void initState() override;
  void buildFields(KeyedRows& rows) override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kEmployeeDelete.url(); }
  QString recordKind() const override { return QStringLiteral("会计"); }
  QString recordName() const override { return item.name.value_or(QString()); }
};

class ShopLeaderEditPage : public StoreAccessEditPage {
  Q_OBJECT
 public:
  explicit ShopLeaderEditPage(ShopLeaderManageEditRoute route, QWidget* parent = nullptr);
  QString pageTitle() const override;
  QCoro::Task<> save();

 protected:
  void initState() override;
  void buildFields(KeyedRows& rows) override;
  bool mayChange(int index, bool checkedNow) const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
};

}  // namespace tallora
