#pragma once

// The checkout page "/ConsumeEdit": one bill of service and goods lines for a member or a
// walk-in customer. The bill's figures live in ConsumeEditState; this page shows them, opens
// the line pages, the member picker and the payment choices, and redraws after each change.

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/childs/home/consume/consume_edit_state.h"

class QLabel;
class QVBoxLayout;

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;
class TextFieldItem;

class ConsumeEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  // The member by id, under the progress dialog; none (nothing shown) when it fails.
  QCoro::Task<std::optional<CustomerEntity>> requestCustomerInfo(qint64 id);
  // The member's bills on the business day of `date`; 0 when the answer has none.
  QCoro::Task<qint64> requestCustomerConsumeCount(qint64 customerId, qint64 date);
};

class ConsumeEditPage : public BaseUpdateChangeState<ConsumeEntity> {
  Q_OBJECT
 public:
  ConsumeEditPage(const ConsumeEditArgs& args, ConsumeEntity bill, QWidget* parent = nullptr);

  ConsumeEditState& state() { return state_; }
  // Sets the member and reprices (also after the picker and a reload).
  QCoro::Task<> setCustomerInfo(CustomerEntity member);
  void selectService();
  void selectGoods();
  void selectCustomer(bool toMemberPayment = false);
  void makeWithOtherOrder();
  void editServiceLine(int index);
  void editGoodsLine(int index);
  void redraw();

  QString getActionName() const override;
  bool menuHasUpdateAuth() const override;
  bool menuHasDeleteAuth() const override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override { return new ConsumeEditPresenter(); }
  ConsumeEntity getItem() override { return bill_; }
  int getPageMode() override { return args_.action; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override {}  // the checkout save is not part of this page yet
  QString deleteUrl() const override { return QStringLiteral("api/consume/delete.do"); }
  void onPageModeChanged() override;
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  void rebuildLines();
  void syncFields();
  void choosePayment(bool isMajor);
  void openRemark();
  void changeCdate();
  QCoro::Task<> loadPresetMember();
  QCoro::Task<> deleteBill();
  bool editable() const { return pageMode != kViewing; }

  ConsumeEditArgs args_;
  ConsumeEntity bill_;
  ConsumeEditState state_;
  bool firstFrameDone_ = false;

  QVBoxLayout* lines_ = nullptr;
  QVBoxLayout* goodsLines_ = nullptr;
  QPointer<QLabel> reservationRow_, prepaymentRow_, goodsHeading_, shouldDetail_, realDetail_;
  QPointer<ClickItem> memberRow_, cdateRow_, majorChoice_, walkInSecondary_, memberSecondary_, remarkRow_, mergeRow_;
  QPointer<ClickItem> operatorRow_, consoleRow_, pointsPaidRow_;
  QPointer<MyButton> addService_, addGoods_, memberQr_, confirm_, second_, saveButton_;
  QPointer<QWidget> majorBox_, secondaryBox_, bottom_;
  QPointer<TextFieldItem> majorField_, secondaryField_, pointsField_;
  TextEditController* shouldPayCtl_ = nullptr;
  TextEditController* realPayCtl_ = nullptr;
  TextEditController* majorCtl_ = nullptr;
  TextEditController* secondaryCtl_ = nullptr;
  TextEditController* pointsCtl_ = nullptr;
  bool syncing_ = false;
};

}  // namespace tallora
