#pragma once

// The chain edition's group adjustment of the turn queue ("/updateBvQueue", "员工排班状态调整"):
// the group by numbers, ticks or shift, the extra operations (overtime, stop, resume), and a
// move before or after a colleague; "查看详情" previews the planned queue
// ("/updateBvQueueDetail"), "保存" sends it and closes with an empty map. A step that fails
// is named and the page stays open; the move needs the right to rearrange the queue.

#include <QSet>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/framework/list_columns.h"
#include "ui/pages/work_queue/bv_queue_plan.h"
#include "ui/pages/work_queue/work_queue_cells.h"
#include "ui/pages/work_queue/work_queue_routes.h"

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;
class TextFieldItem;

class BvQueueStateUpdatePage : public BasePage {
  Q_OBJECT
 public:
  explicit BvQueueStateUpdatePage(QWidget* parent = nullptr);
  ~BvQueueStateUpdatePage() override;

  // The page's state, for the rows and for tests.
  const QList<ObjectItemEntity>& employees() const { return employees_; }
  const QList<ObjectItemEntity>& states() const { return states_; }
  TextEditController* serial() const { return serial_; }
  TextFieldItem* serialRow() const { return serialRow_; }
  ClickItem* employeesRow() const { return employeesRow_; }
  ClickItem* shiftRow() const { return shiftRow_; }
  ClickItem* targetRow() const { return targetRow_; }
  ClickItem* positionRow() const { return positionRow_; }
  ClickItem* statesRow() const { return statesRow_; }
  MyButton* saveButton() const { return save_; }

  // The number field's text changed: ticks follow the numbers, the move target is reset.
  void onSerialChanged(const QString& text);
  // The picks, as the pickers hand them.
  void setTicked(const QList<ObjectItemEntity>& ticked);
  void setShift(const ObjectItemEntity& shift);
  void setTarget(const ObjectItemEntity& target);
  void setPosition(const ObjectItemEntity& position);
  void setStates(const QList<ObjectItemEntity>& ticked);

  void onMultiTapSelectServiceEmployee();
  void onTapSelectShift();
  void onTapSelectTarget();
  void onTapSelectPosition();
  void onMultiTapSelectWorkState();
  // The plan; a move only with the right to rearrange the queue.
  QList<EmployeeItemEntity> qemps() const;
  static bool mayMove();
  void details();
  QCoro::Task<> save();
  void keyCtrlS2SaveData() override;

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  // The field and the adjusted-employees text from the ticks; the move target reset.
  void getEmps();
  void refresh();

  QList<ObjectItemEntity> employees_;
  QList<ObjectItemEntity> states_;
  qint64 shiftId_ = 0;
  QString shiftLabel_ = QStringLiteral("不选择");
  qint64 targetId_ = 0;
  QString targetLabel_ = QStringLiteral("不选择");
  qint64 position_ = bv_queue::kBefore;
  QString positionLabel_ = QStringLiteral("之前");
  bool saving_ = false;
  TextEditController* serial_ = nullptr;
  TextFieldItem* serialRow_ = nullptr;
  ClickItem* employeesRow_ = nullptr;
  ClickItem* shiftRow_ = nullptr;
  ClickItem* targetRow_ = nullptr;
  ClickItem* positionRow_ = nullptr;
  ClickItem* statesRow_ = nullptr;
  MyButton* save_ = nullptr;
};

// Shows the records it was given; sends no request.
class BvQueueUpdateDetailPagePresenter
    : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit BvQueueUpdateDetailPagePresenter(QList<EmployeeItemEntity> plan) : plan_(std::move(plan)) {}
  void requestData(int page) override;

 private:
  QList<EmployeeItemEntity> plan_;
};

class BvQueueUpdateDetailPage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit BvQueueUpdateDetailPage(UpdateBvQueueDetailRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("调整后排钟状态"); }
  QString getMenuTitle() override { return {}; }
  bool isRefreshEnabled() override { return false; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<EmployeeItemEntity>> cells_ = list_columns::shown(work_queue_cells::queuePlan());
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const EmployeeItemEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new BvQueueUpdateDetailPagePresenter(plan_); }

 private:
  QList<EmployeeItemEntity> plan_;
};

}  // namespace tallora
