#pragma once

// The checkout page "/ConsumeEdit": one bill of service and goods lines for a member or a
// walk-in customer. The bill's figures live in ConsumeEditState; this page shows them, opens
// the line pages, the member picker and the payment choices, and redraws after each change.

#include "ui/pages/checkout/bill_edit_page.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/consume_checkout.h"

namespace tallora {

class TextFieldItem;

class ConsumeEditPage : public BillEditPage<ConsumeEditState> {
  Q_OBJECT
 public:
  explicit ConsumeEditPage(ConsumeEditRoute route, QWidget* parent = nullptr);

  // Sets the member and reprices (also after the picker and a reload).
  QCoro::Task<> setCustomerInfo(CustomerEntity member);
  void selectService();
  void selectGoods();
  void selectCustomer(bool toMemberPayment = false);
  void makeWithOtherOrder();
  void editServiceLine(int index);
  void editGoodsLine(int index);
  void redraw() override;
  // The checkout or the points exchange; nothing while one runs.
  QCoro::Task<> saveOrUpdate(CheckoutMode mode);
  bool saving() const { return save_.running(); }

  QString getActionName() const override;
  bool menuHasUpdateAuth() const override;
  bool menuHasDeleteAuth() const override;

 protected:
  PageMode getPageMode() override { return args_.action; }
  void onSaveOrUpdate() override;
  // A stored bill's goods sale goes first.
  QCoro::Task<bool> deleteFirst(QString reason) override;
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
  // The steps of a save before it sends; each is true when the save goes on.
  // A goods sale of an unknown outcome is asked after first (one that stands is finished).
  QCoro::Task<bool> askAboutLastSale();
  // The member read again after a recharge that came back without one.
  QCoro::Task<bool> reloadMemberIfAsked();
  // "服务可能处于优惠时间段…": a yes reprices and ends this save.
  QCoro::Task<bool> askTimeDiscount(CheckoutMode mode);
  // A short member balance: recharge or make up (both end this save), or the rest as debt.
  QCoro::Task<bool> settleShortBalance(CheckoutMode mode);
  // The questions of a new bill; the member's password goes into `req`.
  QCoro::Task<bool> confirmNewBill(CheckoutMode mode, CheckoutRequest& req);
  QCoro::Task<> send(CheckoutRequest req, CheckoutMode mode);
  QCoro::Task<> queryRecord(qint64 id, int kind, CheckoutMode mode, CheckoutRequest req);
  QCoro::Task<> sendWxOrSms(qint64 id, std::optional<ConsumeEntity> record, int kind, CheckoutMode mode,
                            CheckoutRequest req);
  void settleWorkOrders();
  QCoro::Task<> loadPresetMember();
  AddServiceBindData lineData(qint64 serviceId = 0, qint64 ownTenths = 0) const;

  ConsumeEditArgs args_;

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
  // The stored bill's goods sale was updated or deleted: a retry sends only the bill.
  bool saleStepDone_ = false;
  // The recharge page came back without a member: reload it before the next save.
  bool reloadMember_ = false;
  Money debtOfBill_;
  // A goods sale alone carries no serial: after an unknown outcome the next save asks first.
  MoneyRequest sale_{QStringLiteral("结账")};
  struct SentSale {
    CheckoutRequest req;
    CheckoutMode mode = CheckoutMode::Pay;
  };
  std::optional<SentSale> sentSale_;
};

}  // namespace tallora
