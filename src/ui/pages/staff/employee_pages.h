#pragma once

// The store's employees: the list (EmployeeMainRoute, also the picker of other pages with
// `select`, and of another store's employees with `targetStoreId`), the editor
// (EmployeeEditRoute: add, view, edit, delete, unlink the login), the services an employee
// may do (EmployeeBindServiceRoute), the store's employee order (EmployeeSortRoute) and the
// cross-store add (EmployeeCrossAddRoute).
//
// The session's employee cache is the one copy of the store's employees: the current
// store's list shows it in the store's order and asks nothing; every save, delete, unlink
// and binding changes it by `id`, after the server accepted.

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/list_columns.h"
#include "ui/pages/base/record_edit_page.h"
#include "ui/pages/staff/staff_cells.h"
#include "ui/pages/staff/staff_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

// The technician's home has a page of the same name; this is the staff list.
namespace staff {

class EmployeeMainPagePresenter : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeMainPagePresenter(qint64 targetStoreId, QObject* parent = nullptr);
  qint64 targetStoreId() const { return targetStoreId_; }

  // Another store: its employees at once (page -1); the current store: the cache in the
  // store's order, no request.
  void requestData(int page) override;
  // Another store's employees already added here (a local `refId`) are left out.
  void loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override;
  std::optional<Json> getBaseRequestParams() override;

 private:
  qint64 targetStoreId_;
};

class EmployeeMainPage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeMainPage(EmployeeMainRoute route, QWidget* parent = nullptr);

  bool select() const { return select_; }
  QString getTitle() override { return QStringLiteral("员工"); }
  QString getMenuTitle() override;
  EditRoute getEditRoute() override { return EmployeeEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(staff_cells::employees());
  QWidget* createBuildItem(int index) override;
  void initEventBus() override;
  // Picking: closes with the row; else the editor in view mode.
  void onTapEdit(const EmployeeItemEntity& item, int index) override;
  // The current store's picker adds at once; else the menu "操作菜单".
  void onTapAdd() override;
  // The menu's entries as shown.
  QList<ObjectItemEntity> menuEntries() const;
  void runMenu(qint64 id);

 protected:
  BasePresenter* createPresenter() override { return new EmployeeMainPagePresenter(targetStoreId_); }

 private:
  bool select_;
  qint64 targetStoreId_;
};

}  // namespace staff

// The page's fetch of the employee (for the link state) and the unlinking.
class EmployeeInfoPagePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  explicit EmployeeInfoPagePresenter(qint64 id, QObject* parent = nullptr) : BasePagePresenter(parent), id_(id) {}
  void initState() override;
  QCoro::Task<> requestData();
  // "api/employee/update.do" with `forbidden` 1; true once the server accepted.
  QCoro::Task<bool> onUnbindEmployee(qint64 id);

 private:
  qint64 id_;
};

class EmployeeEditPage : public RecordEditPage<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeEditPage(EmployeeEditRoute route, QWidget* parent = nullptr);

  // The chosen values (an `ObjectItemEntity` per key: "title", "role", "gender", "remark",
  // its `description` the shown text, its `id` the title's id).
  std::optional<TitleEntity> title;
  std::optional<RoleEnum> role;
  std::optional<Gender> gender;
  QString remark;
  QString location;
  // The employee the presenter fetched, for the link-state row.
  std::optional<EmployeeItemEntity> fetched;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  QString pageTitle() const override;
  // "未关联", the fetched login, or "已关联".
  QString linkState() const;
  void setInfo(const EmployeeItemEntity& record);

  // The choices.
  void showTitleSelectDialog();
  void selectLocation();
  void editRemark();
  // No title yet: the question, then the title editor.
  QCoro::Task<> checkIntentTitle();
  // The view mode's menu "操作菜单".
  void onTapMenu() override;
  QList<ObjectItemEntity> menuEntries() const;
  QCoro::Task<> unbind();
  QCoro::Task<> saveOrUpdate();
  // The mixin's delete, then the cache loses the employee and the queue reloads.
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  void initState() override;
  QStringList getCompareKeys() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kEmployeeDelete.url(); }
  QString recordKind() const override { return QStringLiteral("员工"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  BasePresenter* createPresenter() override { return new EmployeeInfoPagePresenter(record_.id.value_or(0)); }

 private:
  void redraw() override;
  void runMenu(qint64 id);
  // The record of a successful save: the cache, the queue's change bit, the tip, the close.
  QCoro::Task<> finish(EmployeeItemEntity saved, QString message);

};

// The services the employee may do: the store's services as boxes.
class EmployeeBindServicePresenter
    : public BaseListPagePresenter<ListIMvpView<ServiceItemEntity>, ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeBindServicePresenter(const std::optional<QString>& bindServices, QObject* parent = nullptr);
  bool allServices() const { return all_; }
  const QList<qint64>& boundIds() const { return ids_; }
  // Whether the bound services differ from those the page first showed.
  bool changed() const;

  // The session's services, each checked when bound (all of them while unlimited).
  void requestData(int page) override;
  void showOrHide(bool checked, const ServiceItemEntity& service);
  // "api/employee/update.do" with `bindServiceIds` and `id`; the text saved, none on a failure.
  QCoro::Task<std::optional<QString>> updateBindServiceId(qint64 employeeId);

 private:
  bool all_;
  QList<qint64> ids_;
  std::optional<QList<qint64>> shownIds_;
};

class EmployeeBindServicePage : public BaseMainPageState<ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeBindServicePage(EmployeeBindServiceRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("员工服务项目设置"); }
  // The bar's action saves, and says so.
  QString getMenuTitle() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const ServiceItemEntity& item, int index) override;
  void onTapAdd() override;
  // Flips the service's box.
  void toggle(int index);
  QCoro::Task<> save();

 protected:
  BasePresenter* createPresenter() override { return new EmployeeBindServicePresenter(employee_.bindServices); }
  void initState() override;

 private:
  // Escape or the bar's close button: a changed choice asks whether to save it first.
  QCoro::Task<> leave();

  EmployeeItemEntity employee_;
  bool saving_ = false;
  bool leaving_ = false;
};

// The store's employee order (the option "order_employee_arr"): moved row by row and saved
// with the title-bar action.
class EmployeeSortPresenter : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeSortPresenter(QObject* parent = nullptr);
  const QList<qint64>& order() const { return order_; }
  void requestData(int page) override;
  void sortById(bool up, int index);
  // The option saved (the cache restored when refused); true once the server accepted.
  QCoro::Task<bool> saveSort();

 private:
  QList<qint64> order_;
};

class EmployeeSortPage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeSortPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("调整顺序"); }
  QWidget* buildHeader() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(staff_cells::employeeOrder());
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const EmployeeItemEntity& item, int index) override;
  void onTapAdd() override;
  QCoro::Task<> save();

 protected:
  BasePresenter* createPresenter() override { return new EmployeeSortPresenter(); }

 private:
  bool saving_ = false;
};

// An employee of another store of the account added to this store with a work number and
// a title of this store.
class EmployeeCrossAddPage : public BaseUpdateChangeState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit EmployeeCrossAddPage(QWidget* parent = nullptr);
  ~EmployeeCrossAddPage() override;

  ObjectItemEntity store;
  ObjectItemEntity employee;
  ObjectItemEntity title;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  void changeStore();
  void selectEmployee();
  void selectTitle();
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  EmployeeItemEntity getItem() override { return {}; }
  PageMode getPageMode() override { return kAdd; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  BasePresenter* createPresenter() override;

 private:
  void build();
  void redraw();

  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
