#pragma once

// The once-card bill as "/ConsumeOnceCardEdit" edits it, without widgets: a member's service
// lines paid by the counts of the once-card items the member holds. Each pricing pass
// allocates the items to the lines (the same order as every bill, takeOnceCardItems) and
// prices each line by what it used up; the save checks the counts, builds the request and,
// after the server accepted the bill, the receipt. The page shows this state; tests drive it.
//
// Counts are whole tenths of a time in here (lines, items, maps); only texts show decimals.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/pages/checkout/consume_edit_state.h"

namespace tallora {

// The query keys of "/ConsumeOnceCardEdit".
struct OnceCardEditArgs {
  PageMode action = PageMode::kAdd;
  BillOpener opener = BillOpener::Other;
  bool boss = false;  // honoured for the signed-in boss only (the route reader decides)
  bool pay = false;   // the reservation's counts were written off when it was booked
  bool fromCustomerManager = false;
  qint64 orderId = 0;
  qint64 orderItemId = 0;
  qint64 reservationId = 0;
};

// How the member agrees to a new once-card bill.
struct OnceCardConsent {
  bool askPassword = false;    // the card password dialog; its MD5 digest goes into "password"
  bool confirm = false;        // the confirmation alone
  bool storedPassword = false; // after the confirmation (or without it) "password" = the stored digest
};

class ConsumeOnceCardState {
 public:
  OnceCardEditArgs args;
  ConsumeEntity bill;  // as opened: a stored bill's own lines give their counts back
  QList<ConsumeDetailEntity> consumeDetail;
  std::optional<CustomerEntity> customer;
  bool isAdd = true;
  bool rechargeCheckoutConfirm = true;
  // The serial of the bill, made once per page: a retry sends the same one.
  QString billSn;

  ConsumeChoice customerRow, cdate;
  qint64 gradeId = 0;
  QString remark;
  std::optional<QString> reservationInfo;
  QString shouldPayText, realPayText;

  void open(const OnceCardEditArgs& a, const ConsumeEntity& passed, bool confirmCheckout);
  // Sets the member (a stored bill gives its own counts back to the member's copy) and
  // reprices.
  void setCustomerInfo(CustomerEntity member);
  // The service-line page opens by itself 100 ms after the member was set.
  bool addServiceAfterMember() const;
  bool checkCustomerEmpty() const { return !customer || customer->id.value_or(0) == 0; }

  // Remaining tenths per service for the line being edited, its own use given back.
  OnceCardTenths findOnceCardCount(qint64 serviceId, qint64 ownTenths) const;
  // Allocates the member's items to the lines and prices them.
  void updatePrice();

  // Screen rules.
  QString title() const;
  bool addServiceShown() const;
  bool linesTappable() const;
  bool memberPickable() const;
  QString prepaymentText() const;

  // --- the save
  // The checks before anything is asked; the refusal's message.
  std::optional<QString> check() const;
  void takeSerial(const std::function<QString()>& make);
  // "足疗1次、修脚0.5次".
  QString summary() const;
  // "<sname>次数不足" for the first line its recorded items do not cover.
  std::optional<QString> countCheck() const;
  // The form of "api/consume/create.do" (new) or "api/consume/updatev2.do" (stored), without
  // the password.
  Json buildForm() const;
  QString url() const;
  QString question() const;
  OnceCardConsent consent() const;

  // --- after the server accepted a new bill
  // The "customerConsume" receipt of the saved bill.
  Json receipt(const ConsumeEntity& saved) const;
  // The receipt's once-card text: the summary, then what the member has left.
  QString receiptOnceText(const QList<OnceCardInfoEntity>& remaining) const;

 private:
  bool onceCardGrade() const;
};

}  // namespace tallora
