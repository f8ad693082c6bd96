/*
 * Converts the business audit records to and from JSON, values once-card uses, and builds the
 * total row and texts of the money-flow day. The once-card sum is kept at ten times its value and
 * divided in one last step. For the money-flow day, `totalOf` reads each payment amount back out
 * of its display text through `amountOfItem`, sums per payment key and writes new texts of the
 * same kind. The wording of those texts is therefore data as well as display, and a change to it
 * must be matched in the parsing.
 */
#include "core/entity/zelto/audit_business_entity.h"

#include <algorithm>
#include <tuple>

#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {


// The wire name `delete` is a reserved word in C++, so its member is called `deleted`; `operator`
// maps to `operator_` for the same reason. The wire names must stay as they are.
TALLORA_RECORD_CODEC(AuditPaymentEntity,
  c.field("month", &AuditPaymentEntity::month)
   .field("name", &AuditPaymentEntity::name)
   .field("paymentId", &AuditPaymentEntity::paymentId)
   .field("times", &AuditPaymentEntity::times)
   .field("total", &AuditPaymentEntity::total)
   .field("consume", &AuditPaymentEntity::consume)
   .field("realMoney", &AuditPaymentEntity::realMoney)
   .field("secondaryConsume", &AuditPaymentEntity::secondaryConsume)
   .field("pointConsume", &AuditPaymentEntity::pointConsume)
   .field("pointSell", &AuditPaymentEntity::pointSell)
   .field("charge", &AuditPaymentEntity::charge)
   .field("memberFee", &AuditPaymentEntity::memberFee)
   .field("change", &AuditPaymentEntity::change)
   .field("delete", &AuditPaymentEntity::deleted)
   .field("chargeBack", &AuditPaymentEntity::chargeBack)
   .field("consumeBack", &AuditPaymentEntity::consumeBack)
   .field("repayCharge", &AuditPaymentEntity::repayCharge)
   .field("repayConsume", &AuditPaymentEntity::repayConsume)
   .field("sell", &AuditPaymentEntity::sell)
   .field("realSell", &AuditPaymentEntity::realSell)
   .field("secondarySell", &AuditPaymentEntity::secondarySell)
   .field("startDate", &AuditPaymentEntity::startDate)
   .field("endDate", &AuditPaymentEntity::endDate)
   .field("mpWxPayMoney", &AuditPaymentEntity::mpWxPayMoney)
   .field("mpWxCardMoney", &AuditPaymentEntity::mpWxCardMoney)
   .field("wxhWxPayMoney", &AuditPaymentEntity::wxhWxPayMoney)
   .field("wxhWxCardMoney", &AuditPaymentEntity::wxhWxCardMoney)
   .field("paymentFee", &AuditPaymentEntity::paymentFee)
   .field("id", &AuditPaymentEntity::id)
   .field("storeId", &AuditPaymentEntity::storeId)
   .field("item", &AuditPaymentEntity::item)
   .field("description", &AuditPaymentEntity::description);
)

TALLORA_RECORD_CODEC(CashierBusinessEntity,
  c.field("operator", &CashierBusinessEntity::operator_)
   .field("receipt_money", &CashierBusinessEntity::receipt_money)
   .field("consume_money", &CashierBusinessEntity::consume_money)
   .field("income_money", &CashierBusinessEntity::income_money)
   .field("expense_money", &CashierBusinessEntity::expense_money)
   .field("balance_money", &CashierBusinessEntity::balance_money)
   .field("profit_money", &CashierBusinessEntity::profit_money)
   .field("storeId", &CashierBusinessEntity::storeId);
)

TALLORA_RECORD_CODEC(OnceCardBusinessEntity,
  c.field("grade", &OnceCardBusinessEntity::grade)
   .fen("recharge_money", &OnceCardBusinessEntity::recharge_money)
   .field("consume_infos", &OnceCardBusinessEntity::consume_infos);
)

TALLORA_RECORD_CODEC(NormalCardBusinessEntity,
  c.field("grade", &NormalCardBusinessEntity::grade)
   .field("recharge_money", &NormalCardBusinessEntity::recharge_money)
   .field("bonus_money", &NormalCardBusinessEntity::bonus_money);
)

TALLORA_RECORD_CODEC(AuditBusinessEntity,
  c.field("payments", &AuditBusinessEntity::payments)
   .field("gradeCount", &AuditBusinessEntity::gradeCount)
   .field("actionCount", &AuditBusinessEntity::actionCount)
   .field("balances", &AuditBusinessEntity::balances)
   .field("cashierBuinesses", &AuditBusinessEntity::cashierBuinesses)
   .field("totalSums", &AuditBusinessEntity::totalSums)
   .field("onceCardBusinesses", &AuditBusinessEntity::onceCardBusinesses)
   .field("normalCardBusinesses", &AuditBusinessEntity::normalCardBusinesses)
   .field("month", &AuditBusinessEntity::month)
   .field("shouldPay", &AuditBusinessEntity::shouldPay)
   .field("realPay", &AuditBusinessEntity::realPay)
   .field("sellShouldPay", &AuditBusinessEntity::sellShouldPay)
   .field("sellRealPay", &AuditBusinessEntity::sellRealPay)
   .field("serviceCount", &AuditBusinessEntity::serviceCount)
   .field("serviceHour", &AuditBusinessEntity::serviceHour)
   .field("chargeOwe", &AuditBusinessEntity::chargeOwe)
   .field("consumeOwe", &AuditBusinessEntity::consumeOwe)
   .field("chargeback", &AuditBusinessEntity::chargeback)
   .field("consumeback", &AuditBusinessEntity::consumeback)
   .field("customerchargeback", &AuditBusinessEntity::customerchargeback)
   .field("customerconsumeback", &AuditBusinessEntity::customerconsumeback)
   .field("chargeCount", &AuditBusinessEntity::chargeCount)
   .field("chargeMoney", &AuditBusinessEntity::chargeMoney)
   .field("chargeBonus", &AuditBusinessEntity::chargeBonus)
   .field("newCustomerCount", &AuditBusinessEntity::newCustomerCount)
   .field("appointServiceCount", &AuditBusinessEntity::appointServiceCount)
   .field("appointServiceHour", &AuditBusinessEntity::appointServiceHour)
   .field("tempServiceCount", &AuditBusinessEntity::tempServiceCount)
   .field("tempServiceHour", &AuditBusinessEntity::tempServiceHour)
   .field("addServiceCount", &AuditBusinessEntity::addServiceCount)
   .field("addServiceHour", &AuditBusinessEntity::addServiceHour)
   .field("addWorkCount", &AuditBusinessEntity::addWorkCount)
   .field("addWorkHour", &AuditBusinessEntity::addWorkHour)
   .field("conditionServiceCount", &AuditBusinessEntity::conditionServiceCount)
   .field("conditionServiceHour", &AuditBusinessEntity::conditionServiceHour)
   .field("queueServiceCount", &AuditBusinessEntity::queueServiceCount)
   .field("queueServiceHour", &AuditBusinessEntity::queueServiceHour)
   .field("deduct", &AuditBusinessEntity::deduct)
   .field("chargeDeduct", &AuditBusinessEntity::chargeDeduct)
   .field("cardDeduct", &AuditBusinessEntity::cardDeduct)
   .field("sellDeductSalary", &AuditBusinessEntity::sellDeductSalary)
   .field("chargeAwardPoints", &AuditBusinessEntity::chargeAwardPoints)
   .field("consumeAwardPoints", &AuditBusinessEntity::consumeAwardPoints)
   .field("paybackAwardPoints", &AuditBusinessEntity::paybackAwardPoints)
   .field("consumePayPoints", &AuditBusinessEntity::consumePayPoints)
   .field("changePayPoints", &AuditBusinessEntity::changePayPoints)
   .field("startDate", &AuditBusinessEntity::startDate)
   .field("endDate", &AuditBusinessEntity::endDate)
   .field("memberFee", &AuditBusinessEntity::memberFee)
   .field("memberFeeCount", &AuditBusinessEntity::memberFeeCount)
   .field("expreseBuyTotalMoney", &AuditBusinessEntity::expreseBuyTotalMoney)
   .fen("salaryTotalMoney", &AuditBusinessEntity::salaryTotalMoney)
   .field("salaryPreTotalMoney", &AuditBusinessEntity::salaryPreTotalMoney)
   .field("id", &AuditBusinessEntity::id)
   .field("storeId", &AuditBusinessEntity::storeId)
   .field("item", &AuditBusinessEntity::item)
   .field("description", &AuditBusinessEntity::description);
)

namespace {

// Payments keyed as sent; a value that is no object makes the day unreadable.
void decodeStatusDayPayments(StatusDayValueEntity& d, const Json& v) {
  // Null is accepted and leaves the map untouched; on a fresh record that is the empty map.
  if (v.is_null()) return;
  if (!v.is_object()) throw JsonTypeError("StatusDayValueEntity: payments is not a map");
  // Old entries go first, so decoding into a record that already has payments replaces them
  // instead of mixing two answers.
  d.payments.entries.clear();
  for (auto it = v.begin(); it != v.end(); ++it)
    d.payments.insert(QString::fromStdString(it.key()), AuditPaymentEntity::fromJson(it.value()));
}

// The map is not optional, so a day without payments is written as `{}` and never as null.
Json encodeStatusDayPayments(const StatusDayValueEntity& d) {
  Json out = Json::object();
  for (const auto& [key, payment] : d.payments.entries) out[key.toStdString()] = payment.toJson();
  return out;
}

}  // namespace

// `isTotal` is not listed, so it does not travel: a total row written out and read back is no
// longer marked as one.
TALLORA_RECORD_CODEC(StatusDayValueEntity,
  c.field("storeId", &StatusDayValueEntity::storeId)
   .field("date", &StatusDayValueEntity::date)
   .field("time", &StatusDayValueEntity::time)
   .field("count", &StatusDayValueEntity::count)
   .field("allSale", &StatusDayValueEntity::allSale)
   .field("serviceSale", &StatusDayValueEntity::serviceSale)
   .field("supplySale", &StatusDayValueEntity::supplySale)
   .custom("payments", decodeStatusDayPayments, encodeStatusDayPayments);
)

namespace {

// Lets absent amounts take part in sums as zero.
Money auditOrZero(const std::optional<Money>& m) { return m.value_or(Money()); }

}  // namespace

// An absent list or an absent `num` counts as zero. The result stays in tenths: entries of 10 and
// 15 give 25, which is 2.5 times.
qint64 OnceCardBusinessEntity::uses() const {
  qint64 n = 0;
  for (const OnceCardInfoEntity& i : consume_infos.value_or(QList<OnceCardInfoEntity>())) n += i.num.value_or(0);
  return n;
}

// Multiplying a price by tenths gives ten times the amount, still exact. A price of 5000 fen used
// 15 tenths adds 75000 fen here, which `value()` turns into 7500 fen, or 75 yuan.
Money OnceCardBusinessEntity::tenfoldValue() const {
  Money v;
  for (const OnceCardInfoEntity& i : consume_infos.value_or(QList<OnceCardInfoEntity>()))
    v += auditOrZero(i.newPrice) * i.num.value_or(0);
  return v;
}

// Dividing once after summing avoids adding up rounding errors. Two entries of 333 fen at 5 tenths
// sum to 3330 and give exactly 333 fen; rounded one by one, each 166.5 would become 166 or 167,
// making 332 or 334. A caller adding up several card types should sum `tenfoldValue()` and scale
// at the end for the same reason.
Money OnceCardBusinessEntity::value() const { return tenfoldValue().scaled(1, 10); }

// ---- the money-flow day ----

Money StatusDayValueEntity::amountOfItem(const std::optional<QString>& item) {
  const QString text = item.value_or(QString());
  // This is the full-width colon; a text with an ASCII colon is not recognised and gives 0. For
  // "现金：100元" the colon is at index 2, the rest is "100元", and the part before the unit is "100".
  const qsizetype colon = text.indexOf(QStringLiteral("："));
  if (colon < 0) return Money();
  const QString rest = text.mid(colon + 1);
  // Searched only after the colon, so the same character inside the payment name does no harm.
  const qsizetype unit = rest.indexOf(QStringLiteral("元"));
  if (unit < 0) return Money();
  // A number that cannot be read also gives 0, so a caller cannot tell it from a real zero.
  return Money::fromText(rest.left(unit)).value_or(Money());
}

// Works in two passes: the first adds visits and sales and collects the payment keys, the second
// sums each key over the days. If day one has cash 100 and card 50 and day two has cash 30, the
// row gets cash 130, card 50 and a sales total of 180. An empty list gives a row with zero sums
// and no payments.
StatusDayValueEntity StatusDayValueEntity::totalOf(const QList<StatusDayValueEntity>& days) {
  StatusDayValueEntity total;
  total.isTotal = true;
  total.time = QStringLiteral("总计");
  qint64 count = 0;
  Money service;
  Money goods;
  QStringList keys;
  for (const StatusDayValueEntity& d : days) {
    count += d.count.value_or(0);
    service += auditOrZero(d.serviceSale);
    goods += auditOrZero(d.supplySale);
    // Keys are appended when first seen, and that order becomes the order of the total row's
    // payments. A key that first appears on a later day comes after those of earlier days.
    for (const auto& entry : d.payments.entries)
      if (!keys.contains(entry.first)) keys.append(entry.first);
  }
  // Set even when each day lacked the figure, so the total row has 0 here and not nothing.
  total.count = count;
  total.serviceSale = service;
  total.supplySale = goods;
  Money all;
  for (const QString& key : keys) {
    Money amount;
    QString name;
    for (const StatusDayValueEntity& d : days) {
      const AuditPaymentEntity* p = d.payments.find(key);
      // A day without this payment type adds nothing and does not affect the name.
      if (!p) continue;
      // The amount comes from the display text, not from the numeric members of the payment, so a
      // day whose text has another form adds 0.
      amount += amountOfItem(p->item);
      // Overwritten on each match, so the name is the one from the last day that has the key.
      name = p->name.value_or(QString());
    }
    // Only the name and the text are filled in; the numeric members of this entry keep their
    // defaults and must not be read as totals.
    AuditPaymentEntity sum;
    sum.name = name;
    sum.item = name + QStringLiteral("：") + doubleEx::toMoney(amount);
    total.payments.insert(key, sum);
    all += amount;
  }
  // The sum of the payment amounts, independent of the service and goods sums above. The days' own
  // `allSale` values are not used.
  total.allSale = all;
  return total;
}

// An absent visit count reads as 0; absent sales are passed on as they are, and `toMoney` decides
// how they look.
QString StatusDayValueEntity::getItem() const {
  return QString::number(count.value_or(0)) + QStringLiteral("人次，服务消费") + doubleEx::toMoney(serviceSale) +
         QStringLiteral("，商品消费") + doubleEx::toMoney(supplySale);
}

QString StatusDayValueEntity::getDescription() const {
  // This total is service plus goods sales, not `allSale`, so on the total row it can differ from
  // the sum of the payments listed after it.
  QString out = QStringLiteral("总计：") + doubleEx::toMoney(auditOrZero(serviceSale) + auditOrZero(supplySale)) + QStringLiteral("，");
  // Each payment text brings its own closing comma, so the result ends with one; a payment without
  // text leaves just the comma.
  for (const auto& entry : payments.entries) out += entry.second.item.value_or(QString()) + QStringLiteral("，");
  return out;
}

}  // namespace tallora
