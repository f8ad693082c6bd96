#pragma once

// The turn-queue setup: the store options of the queue (TurnQueueMainRoute, "排钟管理"), saved
// together and only where they changed, the page staying open; the reference order of the
// queue (TurnRefEmployeeMainRoute, "基准排钟设置"), moved, emptied and filled from a picker of
// the store's employees (TurnRefEmployeeSelectRoute), and sent whole with "保存".

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/endpoints/work_queue_endpoints.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/zelto.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/list_columns.h"
#include "ui/pages/setting/setting_base_mixin.h"
#include "ui/pages/staff/staff_cells.h"
#include "ui/pages/staff/staff_routes.h"

namespace tallora {

class TurnQueueEditPage : public SettingBaseMixin {
  Q_OBJECT
 public:
  explicit TurnQueueEditPage(QWidget* parent = nullptr);

  QString title() const override { return QStringLiteral("排钟管理"); }
  QString key() const override { return QStringLiteral("turn_queue_edit_page"); }
  SettingItems buildItems() override;
  // Sends what differs from the cache; stays open ("保存成功"); nothing changed closes it.
  QCoro::Task<bool> saveOrUpdate(bool check = false) override;

  // The values as edited.
  bool queueEnable = true;
  qint64 method = 0;  // a TurnMethod position
  qint64 mode = 0;    // 0 上钟动排, 1 下钟动排, 2 开单动排
  bool appoint = true;
  bool byCount = true;
  bool onceMethod = false;
  bool dispatch = false;
  bool attendance = false;
  bool autoStart = true;
  qint64 autoTime = 480;  // minutes after midnight
  QList<AssignType> types;

  // "HH:mm" of minutes after midnight.
  static QString timeText(qint64 minutes);
  QString typesText() const;
  QString typesValue() const;  // the JSON list of names; "" for none
  void setAutoTime(qint64 minutes);
  void showAssignTypeSelectDialog();
  void settingQueueAutoTime();

 protected:
  void initValues() override;
  void initRows() override;

 private:
  QList<QWidget*> rows_;
};

class TurnRefEmployeeSortPresenter
    : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // The whole order at once.
  void loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) override;
  void sortById(bool up, int index);
  // "api/queue2/setrefqueue.do" with the rows' ids; once it has answered, whatever the
  // answer, the queue is read again, then WorkQueueEvent. True once the server accepted, none
  // when the page closed meanwhile.
  QCoro::Task<std::optional<bool>> saveSort();

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueue2Getrefqueue.url(); }
  std::optional<Json> getBaseRequestParams() override { return Json{{"page", -1}}; }
};

class TurnRefEmployeeSortPage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit TurnRefEmployeeSortPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("基准排钟设置"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(staff_cells::turnOrder());
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  void onTapEdit(const EmployeeItemEntity& item, int index) override;
  // The picker of further employees; those picked are appended.
  void onTapAdd() override;
  QList<ObjectItemEntity> menuEntries(int index) const;
  void runMenu(qint64 id, int index);
  QCoro::Task<> save();

 protected:
  BasePresenter* createPresenter() override { return new TurnRefEmployeeSortPresenter(); }

 private:
  bool saving_ = false;
};

class TurnRefEmployeeAddMainPresenter
    : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit TurnRefEmployeeAddMainPresenter(QList<qint64> excluded, QObject* parent = nullptr)
      : BaseListPagePresenter(parent), excluded_(std::move(excluded)) {}
  // The store's employees in its order, without those in the order already, none ticked.
  void requestData(int page) override;
  void selectAll(bool on);

 private:
  QList<qint64> excluded_;
};

class TurnRefEmployeeAddMainPage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit TurnRefEmployeeAddMainPage(TurnRefEmployeeSelectRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("添加基准排钟员工"); }
  QString getMenuTitle() override { return allSelected_ ? QStringLiteral("取消全选") : QStringLiteral("全部选中"); }
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  void onTapEdit(const EmployeeItemEntity& item, int index) override;
  void onTapAdd() override;
  // Closes with the ticked rows in list order.
  void confirmSelect();

 protected:
  BasePresenter* createPresenter() override { return new TurnRefEmployeeAddMainPresenter(excluded_); }

 private:
  QList<qint64> excluded_;
  bool allSelected_ = false;
};

}  // namespace tallora
