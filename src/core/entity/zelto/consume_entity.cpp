/*
 * Builds the list and grid texts of a bill, and those of a branch-store statistics row. A bill's
 * text joins its service lines, amounts, payments and a note on goods. Two things steer the
 * wording: whether the bill has service lines, since one without them is shown by amount only, and
 * whether it is a once-card bill, which shows no amounts or payments beside its lines. Row id 0 is
 * a totals row and takes a separate path. Names of employees and payments come from RecordContext,
 * with the copy stored in the record as fallback.
 */
#include "core/entity/zelto/consume_entity.h"

#include <QStringList>

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(ConsumeEntity,
  c.field("id", &ConsumeEntity::id)
   .field("storeId", &ConsumeEntity::storeId)
   .field("sn", &ConsumeEntity::sn)
   .field("customerId", &ConsumeEntity::customerId)
   .field("customerBossId", &ConsumeEntity::customerBossId)
   .field("settled", &ConsumeEntity::settled)
   .field("cname", &ConsumeEntity::cname)
   .field("serial", &ConsumeEntity::serial)
   .field("operatorId", &ConsumeEntity::operatorId)
   .field("oname", &ConsumeEntity::oname)
   .field("cdate", &ConsumeEntity::cdate)
   .field("majorPaymentType", &ConsumeEntity::majorPaymentType)
   .field("majorPaymentId", &ConsumeEntity::majorPaymentId)
   .field("majorPaymentName", &ConsumeEntity::majorPaymentName)
   .field("majorPaymentValue", &ConsumeEntity::majorPaymentValue)
   .field("secondaryPaymentId", &ConsumeEntity::secondaryPaymentId)
   .field("secondaryPaymentName", &ConsumeEntity::secondaryPaymentName)
   .field("secondaryPaymentValue", &ConsumeEntity::secondaryPaymentValue)
   .field("pointPaymentValue", &ConsumeEntity::pointPaymentValue)
   .field("moneyAfterConsume", &ConsumeEntity::moneyAfterConsume)
   .field("pointsAfterConsume", &ConsumeEntity::pointsAfterConsume)
   .field("shouldPay", &ConsumeEntity::shouldPay)
   .field("realPay", &ConsumeEntity::realPay)
   .field("realMoney", &ConsumeEntity::realMoney)
   .field("csMoney", &ConsumeEntity::csMoney)
   .field("debt", &ConsumeEntity::debt)
   .field("points", &ConsumeEntity::points)
   .field("remark", &ConsumeEntity::remark)
   .field("voucher", &ConsumeEntity::voucher)
   .field("gradeId", &ConsumeEntity::gradeId)
   .field("gradeName", &ConsumeEntity::gradeName)
   .field("temperory", &ConsumeEntity::temperory)
   .field("console", &ConsumeEntity::console)
   .field("pointGrade", &ConsumeEntity::pointGrade)
   .field("orderUuid", &ConsumeEntity::orderUuid)
   .field("wxhPayType", &ConsumeEntity::wxhPayType)
   .field("wxhPayMoney", &ConsumeEntity::wxhPayMoney)
   .field("rid", &ConsumeEntity::rid)
   .field("couponMoney", &ConsumeEntity::couponMoney)
   .field("useCoupon", &ConsumeEntity::useCoupon)
   .field("lastConsumeOnceCardInfo", &ConsumeEntity::lastConsumeOnceCardInfo)
   .field("item", &ConsumeEntity::item)
   .field("description", &ConsumeEntity::description)
   .field("consumeDetail", &ConsumeEntity::consumeDetail)
   .field("vs", &ConsumeEntity::vs)
   .field("supplys", &ConsumeEntity::supplys)
   .field("type", &ConsumeEntity::type)
   .field("other", &ConsumeEntity::other)
   .field("fixDeduct", &ConsumeEntity::fixDeduct);
)

TALLORA_RECORD_CODEC(ConsumeRechargeGroupStoreEntity,
  c.field("cloudId", &ConsumeRechargeGroupStoreEntity::cloudId)
   .field("storeId", &ConsumeRechargeGroupStoreEntity::storeId)
   .field("storeName", &ConsumeRechargeGroupStoreEntity::storeName)
   .field("storeFrom", &ConsumeRechargeGroupStoreEntity::storeFrom)
   .field("storeFromName", &ConsumeRechargeGroupStoreEntity::storeFromName)
   .field("allConsume", &ConsumeRechargeGroupStoreEntity::allConsume)
   .field("allRecharge", &ConsumeRechargeGroupStoreEntity::allRecharge);
)

namespace {

using recordText::kComma;
using recordText::kFullTime;

bool notEmpty(const std::optional<QString>& s) { return s && !s->isEmpty(); }

QString shortNumber(double v) { return doubleEx::toStrWithSuffix(v); }

// The name found by id wins over the one stored in the line, so a renamed employee appears under
// the name RecordContext holds. If neither exists the result is empty.
QString lineEmployee(const ConsumeDetailEntity& line) {
  const QString found = RecordContext::instance().findEmployeeNameById(line.employeeId);
  return found.isEmpty() ? line.ename.value_or(QString()) : found;
}

// Times and clocks of a line; a missing clock count reads 0.
QString lineTimes(const ConsumeDetailEntity& line) {
  return shortNumber(line.serviceCount) + QStringLiteral("次") + shortNumber(line.hours.value_or(0)) +
         QStringLiteral("钟");
}

// A missing pointGrade compares unequal to ONCE_CARD, so such a bill is treated as an ordinary
// one.
bool isOnceCardBill(const ConsumeEntity& c) { return c.pointGrade == CardType::ONCE_CARD; }

// The payment pieces of the summary and the subtitle, each ending in `end`.
QString paymentPieces(const ConsumeEntity& c, const QString& end) {
  // Leaving here keeps both callers free of a once-card check for the payments.
  if (isOnceCardBill(c)) return {};
  QString out;
  if (c.majorPaymentId != 0) {
    // majorPaymentValue includes the debt, so the debt is subtracted to show what was paid. With a
    // value of 100 and a debt of 30 the text gives 70 for the payment and 30 as 消费欠款.
    if (c.debt > Money())
      out += c.findMajorPaymentName() + doubleEx::toMoney(c.majorPaymentValue.value_or(Money()) - c.debt) +
             QStringLiteral("，消费欠款") + doubleEx::toMoney(c.debt) + end;
    else
      out += c.findMajorPaymentName() + doubleEx::toMoney(c.majorPaymentValue) + end;
  }
  // The principal is shown only for members; a bill without a member has customer id 0.
  if (c.customerId > 0) out += QStringLiteral("消费本金") + doubleEx::toMoney(c.realMoney) + end;
  if (c.secondaryPaymentId != 0)
    out += QStringLiteral("补差价") + c.findSecondaryPaymentName() +
           doubleEx::toMoney(c.secondaryPaymentValue) + end;
  // The test also proves the optional is set, which makes the dereference below valid.
  if (c.pointPaymentValue.value_or(0) != 0)
    out += QStringLiteral("积分抵扣") + QString::number(*c.pointPaymentValue) + end;
  return out;
}

QString amounts(const ConsumeEntity& c, const QString& end) {
  return QStringLiteral("应收") + doubleEx::toMoney(c.shouldPay) + QStringLiteral("，实收") +
         doubleEx::toMoney(c.realPay) + end;
}

// Prefers the name currently known for the id; the stored one covers ids that RecordContext cannot
// resolve.
QString paymentName(qint64 id, const std::optional<QString>& stored) {
  if (auto n = RecordContext::instance().findPaymentName(id)) return *n;
  return stored.value_or(QString());
}

}  // namespace

QString ConsumeEntity::findMajorPaymentName() const { return paymentName(majorPaymentId, majorPaymentName); }

QString ConsumeEntity::findSecondaryPaymentName() const {
  return paymentName(secondaryPaymentId, secondaryPaymentName);
}

// Gives text only for the totals row and an empty string for a bill with its own id. The parameter
// hides the helper function paymentName; it is the name of the payment the totals are limited to,
// and null or empty leaves that part out.
QString ConsumeEntity::getFirstLineTitle(const std::optional<QString>& paymentName) const {
  if (id != 0) return {};
  QString out = QStringLiteral("总计：共") + QString::number(entryCount.value_or(0)) +
                QStringLiteral("笔消费，账单总应收") + doubleEx::toMoney(shouldPay) +
                QStringLiteral("，总实收") + doubleEx::toMoney(realPay);
  if (notEmpty(paymentName))
    out += kComma + *paymentName + QStringLiteral("消费总计") +
           doubleEx::toMoney(majorPaymentValue.value_or(Money()) + secondaryPaymentValue.value_or(Money()));
  return out;
}

// Makes the one-line summary. Pieces end in a comma and are simply appended, then the last comma
// is cut. A totals row is answered first, without a payment name.
QString ConsumeEntity::getDs() const {
  if (id == 0) return getFirstLineTitle(std::nullopt);
  QString out;
  if (consumeDetail.isEmpty()) {
    // Without service lines the bill is shown as a quick checkout by its paid amount.
    out = QStringLiteral("快速结账金额") + doubleEx::toMoney(realPay) + kComma;
  } else {
    QString services;
    for (const auto& line : consumeDetail) {
      services += lineEmployee(line);
      if (notEmpty(line.sname)) services += *line.sname + lineTimes(line) + kComma;
    }
    // Once-card bills get a heading and their services; ordinary bills get the services followed
    // by due and paid amounts.
    out = isOnceCardBill(*this) ? QStringLiteral("记次卡核销：") + services : services + amounts(*this, kComma);
  }
  out += paymentPieces(*this, kComma);
  if (!supplys.isEmpty()) out += QStringLiteral("含商品记录，");
  // The cut takes one character, so it matches the test only while kComma is a single character.
  if (out.endsWith(kComma)) out.chop(1);
  return out;
}

// Makes the multi-line counterpart of getDs with the same order of services, amounts, payments and
// goods, then adds store, operator, time and remark. The pieces end in a comma and a line break.
// The time always follows them without an ending, so nothing has to be cut here.
QString ConsumeEntity::getConsumeDetailSubTitle() const {
  const QString end = QStringLiteral("，\n");
  const bool once = isOnceCardBill(*this);
  QString out;
  if (consumeDetail.isEmpty()) {
    if (!once) out = amounts(*this, end);
  } else {
    if (once) out = QStringLiteral("记次卡核销，\n");
    for (const auto& line : consumeDetail) {
      out += lineEmployee(line);
      if (notEmpty(line.sname)) out += kComma + *line.sname + kComma + lineTimes(line) + end;
    }
    if (!once) out += amounts(*this, end);
  }
  out += paymentPieces(*this, end);
  if (!supplys.isEmpty()) out += QStringLiteral("含商品记录，\n");
  const QString store = RecordContext::instance().findStoreNameById(storeId);
  if (!store.isEmpty()) out += store + end;
  if (notEmpty(oname)) out += QStringLiteral("操作员：") + *oname + end;
  out += intEx::toTime(cdate.value_or(0), kFullTime);
  // Comes after the time, so it brings its separator at the front instead of the end.
  if (notEmpty(remark)) out += QStringLiteral("，\n备注：") + *remark;
  return out;
}

// Joins name, grade and card serial, skipping a blank name or grade. Customer ids below 1 mean
// there is no member.
QString ConsumeEntity::getConsumeDetailTitle() const {
  if (customerId < 1) return QStringLiteral("非会员");
  QString out;
  if (notEmpty(cname)) out += *cname + kComma;
  if (!gradeName.isEmpty()) out += gradeName + kComma;
  out += serial;
  // Applies when the serial is empty and the comma of the name or grade is left at the end.
  if (out.endsWith(kComma)) out.chop(1);
  return out;
}

QString ConsumeEntity::getJumpConsume() const {
  QString out;
  if (notEmpty(cname)) out += *cname + kComma;
  if (!gradeName.isEmpty()) out += gradeName + kComma;
  out += serial;
  // With a serial the comma is still missing; without one the preceding piece has already supplied
  // it. Either way a single comma stands before the settled state.
  if (!out.endsWith(kComma)) out += kComma;
  return out + (settled ? QStringLiteral("已结算") : QStringLiteral("未结算"));
}

// Sums the lines by service. The first pass collects the distinct service ids in order of
// appearance, the second adds up the counts for each. Lines of service 5 with 1 time, service 7
// with 2 and service 5 with 1.5 give two entries: 5 with 2.5 times, then 7 with 2.
QString ConsumeEntity::getSerSeviceInfo() const {
  QList<qint64> order;
  for (const auto& line : consumeDetail)
    if (!order.contains(line.serviceId)) order.push_back(line.serviceId);
  QStringList parts;
  for (qint64 service : order) {
    double count = 0;
    QString name;
    Money settle;
    for (const auto& line : consumeDetail) {
      if (line.serviceId != service) continue;
      count += line.serviceCount;
      // Name and settle amount are overwritten, not added, so the last line of a service decides
      // them. The amount is per time and is not multiplied by the count.
      name = line.sname.value_or(QString());
      settle = line.settleInfo.value(service);
    }
    QString text = name + QStringLiteral("(") + doubleEx::toStr(count) + QStringLiteral(")次");
    // The amount per time is only of interest until the bill is settled, and is left out
    // afterwards.
    if (!settled) text += QStringLiteral("，单次结算金额：") + doubleEx::toMoney(settle);
    parts.push_back(text);
  }
  return parts.join(kComma);
}

QString ConsumeEntity::findOnceCardInfos() const {
  QString out;
  for (const auto& line : consumeDetail) {
    // Lines that used no once-card item have no text to parse and add nothing.
    if (!notEmpty(line.onceCardInfos)) continue;
    QStringList items;
    // num holds tenths of a time, printed with one fixed decimal: 15 becomes 1.5 and 20 becomes
    // 2.0.
    for (const auto& it : line.findOnceCardInfo())
      items.push_back(it.currentServiceName() + QString::number(it.num.value_or(0) / 10.0, 'f', 1) +
                      QStringLiteral("次"));
    out += items.join(QLatin1Char(','));
  }
  return out;
}

// storeFromName is the store the member belongs to, storeName the one where the spending or
// recharge took place. A missing storeName reads 未知店铺, while a missing storeFromName leaves its
// brackets empty.
QString ConsumeRechargeGroupStoreEntity::getItem() const {
  return QStringLiteral("【") + storeFromName.value_or(QString()) + QStringLiteral("】会员在【") +
         storeName.value_or(QStringLiteral("未知店铺")) + QStringLiteral("】");
}

QString ConsumeRechargeGroupStoreEntity::getDescription() const {
  return QStringLiteral("累积充值") + doubleEx::toMoney(allRecharge) + QStringLiteral("，累积消费") +
         doubleEx::toMoney(allConsume);
}

}  // namespace tallora
