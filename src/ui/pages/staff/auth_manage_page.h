#pragma once

// The boss's rights page (AuthManageRoute, "权限管理"): the rights of one role of a store
// (店长, 收银员, 员工) or of one employee of it (个别员工, in place of her role's), one box per
// right of the role's catalogue (core/enums/auth.h). The server keeps each set as a map of
// right code to 0 for every right switched off; a box is on while its code is absent. The
// page edits the map itself: a right turned off and on again leaves no key. "保存" asks
// whether the people concerned sign in again, "同步权限" copies a role's map to other stores
// one after another. Until a load has succeeded nothing is saved, copied or switched at once.

#include <QAbstractListModel>
#include <QListView>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>
#include <span>

#include "core/entity/object_item.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/enum_traits.h"
#include "core/enums/role.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"



namespace tallora {

class BoxShadowState;
class ClickItem;
class MyAppBar;
class TextEditController;

class AuthManagePagePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;

  struct Load {
    bool answered = false;     // the server answered with success
    std::optional<Json> map;   // none after an answer that is no map of whole numbers
  };
  // The map of one employee (`unkonw` with an employee id above 0), else of the role (an
  // individual without an employee asks for the role `unkonw`).
  QCoro::Task<Load> requestData(qint64 storeId, qint64 employeeId, RoleEnum role);
  // The employees of another store of the account; none after a failure (not shown).
  QCoro::Task<QList<EmployeeItemEntity>> queryEmployeeList(qint64 storeId);
  // Keeps the map for the role, or (role `unkonw`) for the employee, of the store; without
  // `forceExit` (the copy to another store) the field is not sent. `showError` false: the
  // failure is left to the caller.
  QCoro::Task<bool> saveRights(RoleEnum role, qint64 employeeId, Json authority, qint64 storeId,
                               std::optional<bool> forceExit, bool showError = true);
};

// One checkable row per right shown; every read asks the page's map, so a box always shows
// the map as it is now (after a load, a search, "全选" or a change of role).
class AuthRightsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  AuthRightsModel(std::function<const Json&()> map, QObject* parent = nullptr);

  // The rights shown, in catalogue order.
  void show(QList<EnumEntry> rights);
  const QList<EnumEntry>& shown() const { return shown_; }
  // The map changed under every row.
  void refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 Q_SIGNALS:
  // A box was switched by the user.
  void switched(int position, bool on);

 private:
  std::function<const Json&()> map_;
  QList<EnumEntry> shown_;
};

class AuthManageMainPage : public BaseUpdateChangeDateState {
  Q_OBJECT
 public:
  explicit AuthManageMainPage(QWidget* parent = nullptr);
  ~AuthManageMainPage() override;

  // ---- state ----
  QString storeName;
  qint64 storeId = 0;
  RoleEnum role = RoleEnum::MANAGER;  // `unkonw`: one employee (个别员工)
  QString employeeText;
  qint64 employeeId = 0;
  RoleEnum employeeRole = RoleEnum::EMPLOYEE;
  bool allChecked = false;
  Json authority = Json::object();
  QList<EmployeeItemEntity> employees;
  QStringList searchResult;  // codes; empty: no filter
  // The last load succeeded: the map is the server's.
  bool loaded = false;

  bool individual() const { return role == RoleEnum::unkonw; }
  // The role whose rights are shown: the role, or the chosen employee's.
  RoleEnum effectiveRole() const { return individual() ? employeeRole : role; }
  // The rights of the effective role in catalogue order (none for other roles).
  std::span<const EnumEntry> rights() const;
  // The rights shown: those the search matched, else all.
  QList<EnumEntry> shownRights() const;
  int getLength() const { return static_cast<int>(shownRights().size()); }
  // "个别员工" or the role's title.
  QString roleText() const;

  // ---- operations ----
  QCoro::Task<> loadData();
  QCoro::Task<> loadEmployees();
  // The rights whose titles contain the text (case-sensitive), in catalogue order.
  void _search(const QString& text);
  // The box at the shown position switched: on removes the code's key, off puts 0.
  void changeValue(int position, bool value);
  // "全选" / "全不选": every right of the role on, or off (also those the search hides).
  void checkAll();
  QCoro::Task<> save();
  QCoro::Task<> syncAuth();
  // The pickers, and what their choices do.
  void selectStore();
  void selectRole();
  void selectEmployee();
  QCoro::Task<> changeStore(qint64 id, QString name);
  QCoro::Task<> changeRole(RoleEnum chosen);
  QCoro::Task<> changeEmployee(EmployeeItemEntity chosen);
  // Copies the map to these stores (ids and names), after the question.
  QCoro::Task<> syncTo(QList<ObjectItemEntity> stores);

  // ---- what it shows ----
  MyAppBar* appBar() const { return bar_; }
  TextEditController* searchField() const { return search_; }
  ClickItem* storeRow() const { return storeRow_; }
  ClickItem* roleRow() const { return roleRow_; }
  BoxShadowState* syncButton() const { return sync_; }
  ClickItem* employeeRow() const { return employeeRow_; }
  QListView* list() const { return list_; }
  AuthRightsModel* model() const { return model_; }

 protected:
  BasePresenter* createPresenter() override { return new AuthManagePagePresenter(); }
  void initState() override;
  void loadItem() override {}
  Json itemJson() const override { return Json::object(); }
  std::optional<qint64> itemId() const override { return std::nullopt; }
  PageMode getPageMode() override { return kViewing; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }

 private:
  AuthManagePagePresenter* rightsPresenter() const { return presenterAs<AuthManagePagePresenter>(); }
  // Says so and answers false while the map is not the server's.
  bool refuseUnloaded() const;
  // The chosen employee: the first of the list, or none.
  void chooseFirstEmployee();
  void build();
  void rebuild();
  // The session's own rights after a save of this map, when the set saved is its own.
  static void refreshOwnRights(qint64 storeId, RoleEnum role, qint64 employeeId, const Json& map);

  // The page's own children.
  quint64 loadGeneration_ = 0;
  quint64 storeGeneration_ = 0;
  bool saving_ = false;
  MyAppBar* bar_ = nullptr;
  TextEditController* search_ = nullptr;
  ClickItem* storeRow_ = nullptr;
  ClickItem* roleRow_ = nullptr;
  BoxShadowState* sync_ = nullptr;
  QWidget* divider_ = nullptr;
  ClickItem* employeeRow_ = nullptr;
  QListView* list_ = nullptr;
  AuthRightsModel* model_ = nullptr;
};

}  // namespace tallora
