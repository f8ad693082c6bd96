#pragma once

// The checkout page "/ConsumeEdit": one bill of service and goods lines for a member or a
// walk-in customer. The bill's figures live in ConsumeEditState; this page shows them, opens
// the line pages, the member picker and the payment choices, and redraws after each change.

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "core/endpoints/checkout_endpoints.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/pages/checkout/consume_edit_state.h"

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
  // The member's bills on the business day of `date`; 0 when the answer has none, none for a
  // page closed meanwhile.
  QCoro::Task<std::optional<qint64>> requestCustomerConsumeCount(qint64 customerId, qint64 date);
  // A save step: the saved record's id (0 when the answer names none), none when it failed.
  QCoro::Task<std::optional<qint64>> requestSave(QString url, Json form);
  // The saved bill read back; none when it failed (the failure is shown).
  QCoro::Task<std::optional<ConsumeEntity>> requestRecord(qint64 id);
  // The reservation the bill settled is finished.
  QCoro::Task<> updateReservationState(qint64 reservationId, qint64 consumeId);
  // Deletes the bill for `reason`; after "账单删除成功" the member hears of it, the page
  // returns OperationType::DELETE and the turn queue reloads. Nothing more when it failed.
  QCoro::Task<> deleteBill(QWidget* page, qint64 id, QString reason, std::optional<CustomerEntity> member);
};

class ConsumeEditPage : public BaseUpdateChangeState<ConsumeEntity> {
  Q_OBJECT
 public:
  explicit ConsumeEditPage(ConsumeEditRoute route, QWidget* parent = nullptr);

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
  // The checkout (mode 0) or the points exchange (mode 1); nothing while one runs.
  QCoro::Task<> saveOrUpdate(int mode);
  bool saving() const { return save_.running(); }

  QString getActionName() const override;
  bool menuHasUpdateAuth() const override;
  bool menuHasDeleteAuth() const override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  BasePresenter* createPresenter() override { return new ConsumeEditPresenter(); }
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
  void syncFields();
  // `report`: a choice starts the save again (the make-up of a short balance).
  void choosePayment(bool isMajor, bool report = false);
  void openRecharge();
  QCoro::Task<> send(CheckoutRequest req, int mode);
  QCoro::Task<> queryRecord(qint64 id, int kind, int mode, CheckoutRequest req);
  QCoro::Task<> sendWxOrSms(qint64 id, std::optional<ConsumeEntity> record, int kind, int mode, CheckoutRequest req);
  void settleWorkOrders();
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
  MemberLine member_;
  QPointer<ClickItem> cdateRow_, majorChoice_, walkInSecondary_, memberSecondary_, remarkRow_, mergeRow_;
  QPointer<ClickItem> operatorRow_, consoleRow_, pointsPaidRow_;
  QPointer<MyButton> addService_, addGoods_, confirm_, second_, saveButton_;
  QPointer<QWidget> majorBox_, secondaryBox_, bottom_;
  QPointer<TextFieldItem> majorField_, secondaryField_, pointsField_;
  TextEditController* shouldPayCtl_ = nullptr;
  TextEditController* realPayCtl_ = nullptr;
  TextEditController* majorCtl_ = nullptr;
  TextEditController* secondaryCtl_ = nullptr;
  TextEditController* pointsCtl_ = nullptr;
  bool syncing_ = false;
  OneSave save_;
  // The stored bill's goods sale was updated or deleted: a retry sends only the bill.
  bool saleStepDone_ = false;
  // The recharge page came back without a member: reload it before the next save.
  bool reloadMember_ = false;
  Money debtOfBill_;
  // A goods sale alone carries no serial: after an unknown outcome the next save asks first.
  MoneyRequest sale_{QStringLiteral("结账")};
  struct SentSale {
    CheckoutRequest req;
    int mode = 0;
  };
  std::optional<SentSale> sentSale_;
};

}  // namespace tallora
