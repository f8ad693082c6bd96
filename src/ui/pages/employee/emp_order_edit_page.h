#pragma once

// The technician's line editor ("/myWorkOrderEdit"): a new service line for the order of the
// line she tapped (action 0, copied from that line), or that line itself (1 editing, 2
// viewing until "编辑"). It saves the whole order; each save starts again from the order
// it was opened with, so a save after a failed one sends the new line once.

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/work_order_entity.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/employee/employee_rules.h"
#include "ui/pages/employee/employee_routes.h"

namespace tallora {

class ClickItem;
class MyButton;
class TextFieldItem;

class EmpOrderEditPage : public BaseUpdateChangeState<WorkOrderEntity> {
  Q_OBJECT
 public:
  explicit EmpOrderEditPage(EmpOrderEditRoute route, QWidget* parent = nullptr);

  QString getActionName() const override;
  void onTapMenu() override;

  QString title() const;
  const employee::LineChoice& choice() const { return choice_; }
  TextEditController* countController() const { return count_; }
  ClickItem* serviceRow() const;
  ClickItem* assignRow() const;
  TextFieldItem* countRow() const;
  MyButton* saveButton() const;

 protected:
  void initState() override;
  WorkOrderEntity getItem() override;
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void onPageModeChanged() override { rebuild(); }
  BasePresenter* createPresenter() override;

 private:
  void rebuild();
  QCoro::Task<> save();

  PageMode action_;
  qint64 lineId_;
  WorkOrderEntity start_;
  employee::LineChoice choice_;
  TextEditController* count_ = nullptr;
  QPointer<QWidget> body_;
  QPointer<ClickItem> serviceRow_;
  QPointer<ClickItem> assignRow_;
  QPointer<TextFieldItem> countRow_;
  QPointer<MyButton> save_;
  bool saving_ = false;
};

}  // namespace tallora
