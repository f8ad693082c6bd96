/*
 * Turns one service line of a bill into the texts shown for it: times and clocks, commission,
 * payment, once-card use and the people involved. The methods only read the record, and they share
 * small helpers that return either a finished piece or an empty string, so that pieces can be
 * joined without further checks. Fallback wording for missing names differs between the texts. The
 * once-card items are kept as text and parsed on request, which ConsumeEntity relies on when it
 * lists them for a whole bill.
 */
#include "core/entity/zelto/consume_detail_entity.h"

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(ConsumeDetailEntity,
  c.field("id", &ConsumeDetailEntity::id)
   .field("storeId", &ConsumeDetailEntity::storeId)
   .field("serviceId", &ConsumeDetailEntity::serviceId)
   .field("sname", &ConsumeDetailEntity::sname)
   .field("person", &ConsumeDetailEntity::person)
   .field("employeeId", &ConsumeDetailEntity::employeeId)
   .field("ename", &ConsumeDetailEntity::ename)
   .field("customerId", &ConsumeDetailEntity::customerId)
   .field("cname", &ConsumeDetailEntity::cname)
   .field("serviceCount", &ConsumeDetailEntity::serviceCount)
   .field("hours", &ConsumeDetailEntity::hours)
   .field("fixDeduct", &ConsumeDetailEntity::fixDeduct)
   .field("shouldPay", &ConsumeDetailEntity::shouldPay)
   .field("realPay", &ConsumeDetailEntity::realPay)
   .field("realMoney", &ConsumeDetailEntity::realMoney)
   .field("csMoney", &ConsumeDetailEntity::csMoney)
   .field("benefit", &ConsumeDetailEntity::benefit)
   .field("points", &ConsumeDetailEntity::points)
   .field("cdate", &ConsumeDetailEntity::cdate)
   .field("assignType", &ConsumeDetailEntity::assignType)
   .field("flag", &ConsumeDetailEntity::flag)
   .field("shopName", &ConsumeDetailEntity::shopName)
   .field("oncePrice", &ConsumeDetailEntity::oncePrice)
   .field("halfPrice", &ConsumeDetailEntity::halfPrice)
   .field("notUseOnceCard", &ConsumeDetailEntity::notUseOnceCard)
   .field("onceCardCount", &ConsumeDetailEntity::onceCardCount)
   .field("onceCardTime", &ConsumeDetailEntity::onceCardTime)
   .field("onceCardInfos", &ConsumeDetailEntity::onceCardInfos)
   .field("item", &ConsumeDetailEntity::item)
   .field("description", &ConsumeDetailEntity::description)
   .field("payRemark", &ConsumeDetailEntity::payRemark)
   .field("saleId", &ConsumeDetailEntity::saleId)
   .field("serviceEmployee", &ConsumeDetailEntity::serviceEmployee)
   .field("assigns", &ConsumeDetailEntity::assigns)
   .field("stMoney", &ConsumeDetailEntity::stMoney)
   .field("boosId", &ConsumeDetailEntity::boosId)
   .field("vs", &ConsumeDetailEntity::vs)
   .field("type", &ConsumeDetailEntity::type)
   .field("settleId", &ConsumeDetailEntity::settleId)
   .field("lastServiceId", &ConsumeDetailEntity::lastServiceId);
)

namespace {

using recordText::kFullTime;

QString shortNumber(const std::optional<double>& v) { return doubleEx::toStrWithSuffix(v); }

// Counts and clocks of a line; a missing clock count reads 0.
QString timesAndClocks(double count, const std::optional<double>& hours) {
  return shortNumber(count) + QStringLiteral("次") + shortNumber(hours.value_or(0)) +
         QStringLiteral("钟");
}

// Only a missing name becomes 未指定; a name that is present but empty is returned as it is.
QString employeeOrUnset(const std::optional<QString>& ename) {
  return ename.value_or(QStringLiteral("未指定"));
}

}  // namespace

// Starts with the line's own totals, then adds the commission if it may be shown, then the split
// by assign type. Two rows of the split come out in the form "type, count 次, hour 钟", parted by 、.
QString ConsumeDetailEntity::getDescription() const {
  QString out = timesAndClocks(serviceCount, hours);
  if (commissionVisible()) out += QStringLiteral("，提成") + doubleEx::toMoney(fixDeduct);
  if (assigns && !assigns->isEmpty()) {
    QString split;
    for (const auto& row : *assigns)
      split += enumTitle(assignTypeFindByName(row.assignType.value_or(QString()))) +
               doubleEx::toStr(row.count) + QStringLiteral("次") + doubleEx::toStr(row.hour) +
               QStringLiteral("钟、");
    // The list has at least one row here and each row ends in 、, so the cut removes just the last
    // one.
    split.chop(1);
    out += QStringLiteral("，") + split;
  }
  return out;
}

// Parses the text anew on each call and caches nothing, so a later change to onceCardInfos is
// picked up.
QList<OnceCardInfoEntity> ConsumeDetailEntity::findOnceCardInfo() const {
  return OnceCardInfoEntity::findOnceInfos(onceCardInfos);
}

QString ConsumeDetailEntity::findConsumeItem() const {
  QString out = sname.value_or(QString()) + QStringLiteral("，") + shortNumber(serviceCount) +
                QStringLiteral("次");
  // onceCardCount holds tenths, so 15 stands for 1.5 times; dividing by 10.0 rather than 10 keeps
  // the half. The test for at least 1 also proves the optional is set before it is dereferenced.
  if (onceCardCount.value_or(0) >= 1)
    out += QStringLiteral("(其中抵扣") + shortNumber(*onceCardCount / 10.0) + QStringLiteral("次)");
  return out + QStringLiteral("，") + (assignType ? enumTitle(*assignType) : QString());
}

namespace {

// Missing, zero and negative ids mean no referrer. The piece carries its own leading comma, so it
// can follow the employee's name directly.
QString referrerPiece(const std::optional<qint64>& saleId) {
  if (saleId.value_or(0) <= 0) return {};
  return QStringLiteral("，推荐员工：") + RecordContext::instance().findEmployeeNameById(*saleId);
}

// Follows the same pattern as referrerPiece: leading comma included, empty when there is nobody to
// name.
QString consumerPiece(const std::optional<QString>& person) {
  if (!person || person->isEmpty()) return {};
  return QStringLiteral("，消费人：") + *person;
}

}  // namespace

// The parameter hides the text field of the same name; the value 1 puts the exchanged points at
// the head of the tail. Both return paths share that tail, and they differ in what precedes it:
// amounts when something was due, otherwise just a reason.
QString ConsumeDetailEntity::findConsumeDescriptionWithPayRemark(int type) const {
  const QString pointsPiece =
      type == 1 ? QStringLiteral("兑换积分：") + QString::number(points) + QStringLiteral("，") : QString();
  const QString tail = pointsPiece + QStringLiteral("上钟人员：") + employeeOrUnset(ename) +
                       referrerPiece(saleId) + consumerPiece(person) + QStringLiteral("。");
  // A missing shouldPay counts as zero. A line with a positive amount due and no pay remark is
  // described as 原价.
  if (shouldPay.value_or(Money()) > Money())
    return QStringLiteral("应收") + doubleEx::toMoney(shouldPay) + QStringLiteral("，实收") +
           doubleEx::toMoney(realPay) + QStringLiteral("，") +
           payRemark.value_or(QStringLiteral("原价")) + QStringLiteral("，") + tail;
  // A stored remark wins. Without one, a line that used at least one tenth of a once-card item is
  // called 赠送服务.
  const QString remark = payRemark ? *payRemark
                         : onceCardCount.value_or(0) >= 1 ? QStringLiteral("赠送服务")
                                                          : QString();
  return remark + QStringLiteral("，") + tail;
}

// Repeats the people part of findConsumeDescriptionWithPayRemark without points, amounts or
// remark.
QString ConsumeDetailEntity::findConsumeOnceCardDescription() const {
  return QStringLiteral("上钟人员：") + employeeOrUnset(ename) + referrerPiece(saleId) +
         consumerPiece(person) + QStringLiteral("。");
}

QString ConsumeDetailEntity::consumeDetailItem() const {
  return QStringLiteral("顾客：") + cname.value_or(QStringLiteral("非会员"));
}

// Here a missing employee reads 匿名, unlike the 未指定 of the other texts.
QString ConsumeDetailEntity::consumeDetailItemDescription() const {
  QString out = QStringLiteral("技师：") + ename.value_or(QStringLiteral("匿名")) +
                QStringLiteral("，\n") + (assignType ? enumTitle(*assignType) : QString()) +
                timesAndClocks(serviceCount, hours) + QStringLiteral("，\n");
  // This piece ends in a comma without a line break, so commission and amounts share one line, and
  // hiding it leaves the amounts at the start of that line.
  if (commissionVisible()) out += QStringLiteral("提成：") + doubleEx::toMoney(fixDeduct) + QStringLiteral("，");
  return out + QStringLiteral("应收") + doubleEx::toMoney(shouldPay) + QStringLiteral("，实收") +
         doubleEx::toMoney(realPay) + QStringLiteral("，\n本金：") + doubleEx::toMoney(realMoney) +
         QStringLiteral("，\n消费时间：") + intEx::toTime(cdate.value_or(0), kFullTime);
}

}  // namespace tallora
