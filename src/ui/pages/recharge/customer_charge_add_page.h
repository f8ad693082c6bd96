#pragma once

// The member recharge page "/ChargeActivityAdd": puts value on one member's card — a
// stored-value recharge, a once-card package or a renewal of a time or equity card. The
// charge's figures live in ChargeForm; this page shows them, opens the choices and runs the
// save with everything that follows it.

#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/recharge/charge_fields.h"
#include "ui/pages/recharge/charge_form.h"
#include "ui/pages/recharge/recharge_routes.h"

class QLabel;

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;
class TextFieldItem;

class CustomerChargeAddPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
  // The member by id; none when it failed (the failure shown).
  QCoro::Task<std::optional<CustomerEntity>> requestCustomerInfo(qint64 id);
  // What became of a charge: the log id of the one booked (0 when the answer names none),
  // none when it was refused or its outcome is unknown (`unknown`, said).
  struct Charged {
    std::optional<qint64> logId;
    bool unknown = false;
  };
  // Posts the charge, which carries no serial: see MoneyRequest.
  QCoro::Task<Charged> requestCharge(QString url, Json params, MoneyLedger ledger);
  // Before a charge: what became of the last one on the member's log whose outcome was unknown.
  QCoro::Task<MoneyRequest::Last> checkLastCharge(MoneyLedger ledger);

 private:
  MoneyRequest charge_{QStringLiteral("充值")};
};

// What follows an accepted charge, shared with the create-and-charge page and the member
// form.
namespace charge_after {
// Question texts of the road.
inline const QString kCheckoutQuestion = QStringLiteral("会员充值成功，是否立即结账？");
// The checkout route for the member: the once-card checkout for a once-card grade, else
// the member checkout.
QString checkoutRoute(const CustomerEntity& member);
// Opens that checkout over `overlay` with a new bill naming the member.
void openCheckout(QWidget* overlay, const CustomerEntity& member);
// Awaits a task whose outcome nobody needs (to start it detached).
QCoro::Task<> ignoreResult(QCoro::Task<bool> task);
// The member's WeChat binding QR code (CustomerInfoRoute{.action = 1}) on the root window, until
// it closes.
QCoro::Task<> showMemberQr(CustomerEntity member);
// "会员充值成功，是否立即结账？" on the root window; yes opens a new bill for the member.
QCoro::Task<> offerCheckout(CustomerEntity member);
// The "recharge" receipt, then the checkout offer when `offer` (the receipt then
// runs on without being awaited), on the application's root window; nothing without one.
QCoro::Task<> receiptAndOffer(Json receipt, QString onceCardText, CustomerEntity member, bool offer);
}  // namespace charge_after

class CustomerChargeAddPage : public BasePage {
  Q_OBJECT
 public:
  explicit CustomerChargeAddPage(ChargeActivityAddRoute route, QWidget* parent = nullptr);

  ChargeForm& form() { return form_; }
  qint64 id() const { return customerId_; }
  bool saving() const { return save_.running(); }

  void setCustomerInfo(const CustomerEntity& member);
  void keyCtrlS2SaveData() override;
  QCoro::Task<> saveOrUpdate();
  void redraw();

 protected:
  BasePresenter* createPresenter() override { return new CustomerChargeAddPresenter(); }
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  void selectCustomer();
  void selectChargeActivity();
  void selectPayment();
  void selectPaymentWithOther(int kind);
  void showCardTermTypeDialog();
  void updateSaler();
  void settingOnceCardInfoDialog();
  void updateCustomerGradeType();
  void openRemark();
  bool needMember();
  QCoro::Task<> loadMember();
  QCoro::Task<> afterCharge(qint64 logId, Json receipt);
  // The form and receipt of the last charge sent, to finish it when the server shows it booked.
  struct Sent {
    ChargeForm form;
    Json receipt;
  };
  std::optional<Sent> sent_;
  void leave(const std::optional<CustomerEntity>& member);

  qint64 customerId_ = 0;
  qint64 tag_ = 0;
  ChargeForm form_;
  bool firstFrameDone_ = false;
  OneSave save_;  // once accepted, the form is never sent again
  ChargeFields charge_{&form_};

  MemberLine member_;
  QPointer<ClickItem> gradeRow_;
  QPointer<MyButton> saveButton_;
  TextEditController* moneyCtl_ = nullptr;
  TextEditController* bonusCtl_ = nullptr;
  TextEditController* owChargeCtl_ = nullptr;
  TextEditController* majorCtl_ = nullptr;
  TextEditController* secondCtl_ = nullptr;
  TextEditController* deductCtl_ = nullptr;
};

}  // namespace tallora
