#pragma once

// The rules of the card operations on one member (CustomerInfoRoute{.action = N}) that need no
// window: titles, rights, the validity arithmetic, the card-type change's validity
// follow-up, the repayment form and the voucher lines. The page (customer_info_page.h)
// asks these and shows the outcome.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/print_data_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/enums/auth.h"
#include "core/enums/zelto.h"

namespace tallora::customer_info {

// The operations by their route number.
enum Action : int {
  kFinance = 0,
  kQrCode = 1,
  kPassword = 2,
  kLoss = 3,
  kUnloss = 4,
  kChangeCard = 5,
  kTransfer = 6,
  kWxPassword = 7,
  kSms = 8,
  kGrade = 9,
  kRepay = 10,
  kVdate = 11,
  kDelete = 12,
  kGivePoints = 13,
  kClearPoints = 14,
};

QString title(int action, bool onlyBackMoney);
bool showSaveButton(int action);
// The right the operation needs (the row menu's entry for it); none: anyone may.
std::optional<AllAuth> rightOf(int action, const CustomerEntity& member, bool onlyBackMoney);

// A validity chosen in the dialog: the end date to show, the term sent and its kind.
struct VdateChoice {
  qint64 end = 0;  // epoch ms, 0 = no end
  qint64 term = 0;
  CustomerTerm kind = CustomerTerm::FOREVER;
};

// The base date a period counts from: the member's end date when he has one and the policy
// extends it (1), else now.
qint64 vdateBase(qint64 memberVdate, qint64 policy, qint64 nowMs);
// A period of months (`days` false) or days added to the base.
VdateChoice periodChoice(qint64 base, qint64 count, bool days, qint64 policy);
// What the rows take for a choice: under policy 1 a member without end date stays so.
VdateChoice shownChoice(const VdateChoice& chosen, qint64 memberVdate, qint64 policy);

// The validity request that follows a card-type change; none when the validity stays.
struct TermUpdate {
  CustomerTerm kind = CustomerTerm::NONE;
  qint64 term = 0;
};
// `method` is VIP_EXTENSION_OF_VALIDITY_METHOD; a member without end date under method 1
// counts from today.
std::optional<TermUpdate> gradeTermFollowUp(qint64 memberVdate, const CustomerGradeEntity& grade, qint64 method,
                                            qint64 nowMs);

// A typed amount as the wire's short text: at most two decimals, no trailing zeros ("0"
// for nothing).
QString shortAmount(double value);
// Principal plus bonus texts as one amount with two decimals ("" counts 0).
QString transferSum(const QString& money, const QString& bonus);
// A whole number of points from a typed text; none when it is empty, not a whole number or
// too large to add to a member's points.
std::optional<qint64> pointsOf(const QString& text);

// The refund voucher's lines (three pieces of paper: details, signature, times).
QList<PrintDataEntity> refundVoucher(const CustomerEntity& member, Money amount, const QString& method,
                                     const QString& remark, qint64 refundTimeMs, qint64 nowMs);
// The transfer vouchers the server prepared: the out-lines, then, after a footer and a cut,
// the in-lines; empty when the answer has none.
QList<PrintDataEntity> transferVoucher(const CustomerEntity& answer);

}  // namespace tallora::customer_info
