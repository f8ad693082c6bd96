#pragma once

// The once-card checkout "/ConsumeOnceCardEdit": a member's service lines paid by the counts
// of the member's once-card items, and a stored once-card bill to view, correct or delete.
// The figures live in ConsumeOnceCardState; this page shows them, opens the service-line
// page and the member picker, and runs the save, what follows it and the delete.

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/consume_once_card_state.h"

class QLabel;
class QVBoxLayout;

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;

class ConsumeOnceCardEditPage : public BaseUpdateChangeState<ConsumeEntity> {
  Q_OBJECT
 public:
  explicit ConsumeOnceCardEditPage(ConsumeOnceCardEditRoute route, QWidget* parent = nullptr);

  ConsumeOnceCardState& state() { return state_; }
  void setCustomerInfo(CustomerEntity member);
  void selectService();
  void editServiceLine(int index);
  void selectCustomer();
  void redraw();
  // Nothing while one runs.
  QCoro::Task<> saveOrUpdate();
  bool saving() const { return save_.running(); }

  QString getActionName() const override;
  void onTapMenu() override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override;
  ConsumeEntity getItem() override { return bill_; }
  PageMode getPageMode() override { return args_.action; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kConsumeDelete.url(); }
  void onPageModeChanged() override;
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  void rebuildLines();
  void openRemark();
  void changeCdate();
  QCoro::Task<> loadPresetMember();
  QCoro::Task<> queryRecord(qint64 id);
  QCoro::Task<> sendWxOrSms(qint64 id, ConsumeEntity record);
  void backPage(const ConsumeEntity& record);
  QCoro::Task<> deleteBill();
  bool editable() const { return pageMode != kViewing; }

  OnceCardEditArgs args_;
  ConsumeEntity bill_;
  ConsumeOnceCardState state_;
  bool firstFrameDone_ = false;
  OneSave save_;

  QVBoxLayout* lines_ = nullptr;
  QPointer<QLabel> reservationRow_, prepaymentRow_;
  MemberLine member_;
  QPointer<ClickItem> cdateRow_, remarkRow_;
  QPointer<MyButton> addService_, saveButton_;
  QPointer<QWidget> bottom_;
  TextEditController* shouldPayCtl_ = nullptr;
  TextEditController* realPayCtl_ = nullptr;
};

}  // namespace tallora
