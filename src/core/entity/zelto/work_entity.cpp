/*
 * Turns work and overtime records into the Chinese text lines that pages show, and maps both
 * records to their field names. The work texts are built from shared pieces: the count and hours
 * part, the assign title and the commission, which appears only while DisplayMask allows it. The
 * getters compute their text afresh on each call and change nothing, so a field set through
 * setByName shows up in the next call.
 */
#include "core/entity/zelto/work_entity.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

using WE = WorkEntity;
using WA = WorkAddtimeEntity;

TALLORA_RECORD_CODEC(WorkEntity,
  c.field("item", &WE::item)
   .field("description", &WE::description)
   .field("id", &WE::id)
   .field("serviceId", &WE::serviceId)
   .field("sname", &WE::sname)
   .field("employeeId", &WE::employeeId)
   .field("ename", &WE::ename)
   .field("customerId", &WE::customerId)
   .field("cname", &WE::cname)
   .field("serviceCount", &WE::serviceCount)
   .field("hours", &WE::hours)
   .field("fixDeduct", &WE::fixDeduct)
   .field("points", &WE::points)
   .field("cdate", &WE::cdate)
   .field("assignType", &WE::assignType)
   .field("flag", &WE::flag)
   .field("shopName", &WE::shopName)
   .field("onceCardCount", &WE::onceCardCount)
   .field("onceCardTime", &WE::onceCardTime)
   .field("type", &WE::type);
)

TALLORA_RECORD_CODEC(WorkAddtimeEntity,
  c.field("employeeId", &WA::employeeId)
   .field("employeeName", &WA::employeeName)
   .field("startDate", &WA::startDate)
   .field("endDate", &WA::endDate)
   .field("day", &WA::day)
   .field("duration", &WA::duration)
   .field("opId", &WA::opId)
   .field("id", &WA::id)
   .field("opName", &WA::opName)
   .field("cdate", &WA::cdate)
   .field("remark", &WA::remark);
)

namespace {

using recordText::kFullTime;
// Minute precision for overtime. In Qt patterns MM is the month and mm the minute, so the case of
// the letters matters.
const QString kMinuteTime = QStringLiteral("yyyy年MM月dd日 HH:mm");

// Keeps a missing assign type as nullopt instead of an empty title, so that toStrWithComma can
// tell the two apart.
std::optional<QString> assignTitle(const WE& w) {
  if (!w.assignType) return std::nullopt;
  return enumTitle(*w.assignType);
}

// Both numbers are plain doubles with default 0, so this part is present in every text that uses
// it, even on an empty record.
QString countAndHours(const WE& w) {
  return doubleEx::toInteger(w.serviceCount) + QStringLiteral("次") + doubleEx::toInteger(w.hours) +
         QStringLiteral("钟");
}

// "，提成金额12元"; nothing for a zero or missing commission, or when the user may not see
// commissions.
QString labelledCommission(const WE& w) {
  // Visibility is checked before the amount is formatted. Any new text with a commission needs the
  // same check, since the entity itself still holds the value.
  if (!DisplayMask::commissionVisible()) return {};
  return StringEx::toStringWithValue(QStringLiteral("提成金额"), doubleEx::toMoney(w.fixDeduct));
}

using recordText::timeText;

}  // namespace

// No separators are added here: the employee, service and assign parts get theirs from
// toStrWithComma, and the last two bring a leading comma along with their label.
QString WorkEntity::getItem() const {
  return StringEx::toStrWithComma(ename) + StringEx::toStrWithComma(sname) +
         StringEx::toStrWithComma(assignTitle(*this)) + countAndHours(*this) +
         labelledCommission(*this) + StringEx::toStringWithValue(QStringLiteral("客户姓名"), cname);
}

// Built from cdate, not from the stored description field; a missing cdate is formatted as time 0.
QString WorkEntity::getDescription() const { return intEx::toTime(cdate.value_or(0), kFullTime); }

QString WorkEntity::getServiceDetailDescription() const {
  QString out = countAndHours(*this);
  // Unlike labelledCommission, this adds the label whenever commissions are visible, even if
  // fixDeduct is missing.
  if (DisplayMask::commissionVisible()) out += QStringLiteral("，提成") + doubleEx::toMoney(fixDeduct);
  return out;
}

QString WorkEntity::getEmpSvcItem() const {
  QString out = StringEx::toStrWithComma(sname) + StringEx::toStrWithComma(assignTitle(*this)) +
                countAndHours(*this);
  if (DisplayMask::commissionVisible()) out += QStringLiteral("，提成") + doubleEx::toMoney(fixDeduct);
  return out;
}

QString WorkEntity::getEmpSvcDesc() const {
  // A missing id and id 0 both mean a non-member. With a real id but no cname, the label stays
  // with an empty name after it.
  QString out = customerId.value_or(0) == 0
                    ? QStringLiteral("非会员")
                    : QStringLiteral("客户姓名：") + cname.value_or(QString());
  out += QStringLiteral("，") + getDescription();
  out += StringEx::toStringWithValue(QStringLiteral("店名"), shopName);
  QString onceCard;
  // The count is stored in tenths, and dividing by 10.0 keeps the fraction: 25 gives "抵扣2.5次，". A
  // missing or zero count adds nothing.
  if (onceCardCount.value_or(0) != 0)
    onceCard += QStringLiteral("抵扣") + QString::number(*onceCardCount / 10.0, 'f', 1) +
                QStringLiteral("次，");
  if (onceCardTime.value_or(0) != 0)
    onceCard += QStringLiteral("有效期至：") + intEx::toTime(*onceCardTime, kFullTime) +
                QStringLiteral("，");
  if (!onceCard.isEmpty()) {
    // Both once-card parts end in a comma, so whichever came last leaves exactly one to cut. The
    // emptiness check above also keeps the "。\n" away from records without a once card.
    onceCard.chop(1);
    out += QStringLiteral("。\n") + onceCard;
  }
  return out;
}

QString WorkAddtimeEntity::getItem() const {
  QString out = employeeName.value_or(QString()) + QStringLiteral("，加班开始时间：") +
                timeText(startDate, kMinuteTime) + QStringLiteral("，加班结束时间：") +
                timeText(endDate, kMinuteTime);
  if (!remark.isEmpty()) out += QStringLiteral("，备注：") + remark;
  return out;
}

// Setting cdate also changes getDescription, while setting description does not, because that
// getter never reads the field.
bool WorkEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("type")) return setOptionalField(type, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

bool WorkAddtimeEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) {
    // remark is a plain QString, not an optional, so null is stored as empty text, and getItem
    // then leaves out the remark part.
    if (value.is_null()) {
      remark.clear();
      return true;
    }
    // The type must be checked first: get_ref throws when the value is not a string, while callers
    // expect false.
    if (!value.is_string()) return false;
    remark = toQString(value.get_ref<const std::string&>());
    return true;
  }
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("endDate")) return setOptionalField(endDate, value);
  if (key == QLatin1String("startDate")) return setOptionalField(startDate, value);
  return false;
}

}  // namespace tallora
