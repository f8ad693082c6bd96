/*
 * Maps reservations and their reserved services to and from JSON, builds their display texts, and
 * lets generic code set a few fields by key. The texts are assembled from pieces that often bring
 * their own trailing separator, so a builder depends on what the piece before it left behind. A
 * state change is stored in the record first and then passed to the session through RecordContext,
 * where the empty context ignores it.
 */
#include "core/entity/zelto/reservation_entity.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

using RD = ReservationDataEntity;
using R = ReservationEntity;

// onceCardCounts and onceCardCustomer stay in the client.
TALLORA_RECORD_CODEC(ReservationDataEntity,
  c.field("employeeId", &RD::employeeId)
   .field("ename", &RD::ename)
   .field("serviceId", &RD::serviceId)
   .field("sname", &RD::sname)
   .field("count", &RD::count)
   .field("startDate", &RD::startDate)
   .field("endDate", &RD::endDate)
   .field("priority", &RD::priority)
   .field("customerIndex", &RD::customerIndex)
   .field("totalEmployeeCount", &RD::totalEmployeeCount)
   .field("oncePrice", &RD::oncePrice)
   .field("halfPrice", &RD::halfPrice)
   .field("onceCardInfos", &RD::onceCardInfos);
)

TALLORA_RECORD_CODEC(ReservationEntity,
  c.field("name", &R::name)
   .field("tel", &R::tel)
   .field("remark", &R::remark)
   .field("serviceId", &R::serviceId)
   .field("sname", &R::sname)
   .field("customerId", &R::customerId)
   .field("employeeId", &R::employeeId)
   .field("ename", &R::ename)
   .field("cdate", &R::cdate)
   .field("vdate", &R::vdate)
   .field("times", &R::times)
   .field("customerCount", &R::customerCount)
   .field("opId", &R::opId)
   .field("oper", &R::oper)
   .field("rs", &R::rs)
   .field("state", &R::state)
   .field("shopName", &R::shopName)
   .field("shopImg", &R::shopImg)
   .field("remind", &R::remind)
   .field("statusNote", &R::statusNote)
   .field("dataJson", &R::dataJson)
   .field("md5Info", &R::md5Info)
   .field("addBusyTime", &R::addBusyTime)
   .field("addFreeTime", &R::addFreeTime)
   .field("commentable", &R::commentable)
   .field("commented", &R::commented)
   .field("payId", &R::payId)
   .field("payRecordObj", &R::payRecordObj)
   .field("pay", &R::pay)
   .field("payType", &R::payType)
   .field("payMoney", &R::payMoney)
   .field("realMoney", &R::realMoney)
   .field("bonusMoney", &R::bonusMoney)
   .field("couponMoney", &R::couponMoney)
   .field("useCoupon", &R::useCoupon)
   .field("payFailReason", &R::payFailReason)
   .field("refundReason", &R::refundReason)
   .field("waitRefund", &R::waitRefund)
   .field("refuseReason", &R::refuseReason)
   .field("consumeId", &R::consumeId)
   .field("forceState", &R::forceState)
   .field("onceCard", &R::onceCard)
   .field("address", &R::address)
   .field("rsDesc", &R::rsDesc)
   .field("payTypeDesc", &R::payTypeDesc)
   .field("wxReservState", &R::wxReservState)
   .field("id", &R::id)
   .field("storeId", &R::storeId)
   .field("item", &R::item)
   .field("description", &R::description)
   .field("data", &R::data)
   .field("stateDesc", &R::stateDesc)
   .field("reservDataDescription", &R::reservDataDescription);
)

TALLORA_RECORD_CODEC(ReservationRefuse,
  c.field("item", &ReservationRefuse::item);
)

namespace {

using recordText::kComma;

using recordText::orEmpty;

QString srcTitle(const R& r) { return r.rs ? enumTitle(*r.rs) : QString(); }

// "已支付，" when paid online, nothing for an unpaid telephone reservation, else "待支付，".
QString payPiece(const R& r) {
  // pay is optional, and comparing it with true makes an unset value count as unpaid. An unset rs
  // differs from TEL, so an unpaid reservation of unknown source also reads 待支付.
  if (r.pay == true) return QStringLiteral("已支付，");
  return r.rs == ReservSrc::TEL ? QString() : QStringLiteral("待支付，");
}

// Joins the services with ； between them and none after the last, so an empty list gives an empty
// text. A missing service name leaves just the count.
QString itemsText(const QList<RD>& data, bool withTechnician) {
  QStringList parts;
  for (const auto& d : data) {
    QString s = orEmpty(d.sname) + doubleEx::toStrWithSuffix(d.count, QStringLiteral("次"));
    // 不指定 replaces a missing ename only; an empty one is shown as it is, and employeeId plays no
    // part in the choice.
    if (withTechnician) s += QStringLiteral("，技师：") + d.ename.value_or(QStringLiteral("不指定"));
    parts << s;
  }
  return parts.join(QStringLiteral("；"));
}

}  // namespace

void ReservationEntity::updateState(ReservState newState) {
  state = newState;
  // Without an id there is nothing to find the session's copy by, so just this record changes. The
  // same holds off the UI thread, where instance returns the empty context.
  if (id) RecordContext::instance().updateReservationById(*id, newState);
}

QString ReservationEntity::getItem() const {
  QString out = orEmpty(name) + kComma;
  // The number and its comma are added together, so a hidden number leaves no gap. When it may be
  // shown, a missing number still leaves its comma.
  if (DisplayMask::reservationPhoneVisible()) out += orEmpty(tel) + kComma;
  return out + srcTitle(*this) + kComma + QStringLiteral("预约时间：") + intEx::getSmartTime(vdate);
}

QString ReservationEntity::findViewDescription() const {
  QString out = payPiece(*this);
  if (waitRefund == true) out += QStringLiteral("申请退款中，");
  // An unset consumeId, 0 and negative ids all count as not yet consumed; findPayInfoOther draws
  // the line at the same place.
  if (consumeId.value_or(0) > 0) out += QStringLiteral("已消费，");
  // Reads the stored description field. Calling getDescription() here would recurse without end,
  // since that method returns the result of this one.
  if (description) out += *description;
  if (remark && !remark->isEmpty()) out += QStringLiteral("。\n") + *remark;
  return out;
}

QString ReservationEntity::findPayInfoOther() const {
  QString out = payPiece(*this);
  // One of the two words is added in every case, so the text is never empty when its last
  // character is cut below.
  out += consumeId.value_or(0) < 1 ? QStringLiteral("待使用，") : QStringLiteral("已消费，");
  if (waitRefund == true)
    out += QStringLiteral("申请退款中，申请原因：") + orEmpty(refundReason) + QStringLiteral("。");
  if (refuseReason && !refuseReason->isEmpty())
    out += QStringLiteral("拒绝退款，拒绝原因：") + *refuseReason + QStringLiteral("。");
  // Drops the closing separator, which is ， or 。 depending on the last piece; each is a single
  // QChar. A paid, unused reservation without refund data goes from 已支付，待使用， to 已支付，待使用.
  out.chop(1);
  return out;
}

QString ReservationEntity::findReservDataDescription() const { return itemsText(data, true); }

QString ReservationEntity::findReservaServiceData() const { return itemsText(data, false); }

// The state is not among the keys: it is changed through updateState, which also informs the
// session.
bool ReservationEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  return false;
}

bool ReservationDataEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("onceCardInfos")) {
    // Null is a valid value here: it clears the list and counts as success.
    if (value.is_null()) {
      onceCardInfos.reset();
      return true;
    }
    try {
      auto list = convert<QList<OnceCardInfoEntity>>(value, "onceCardInfos");
      if (!list) return false;
      // Reached only after the whole list has decoded, so a failed conversion leaves the old list
      // in place.
      onceCardInfos = std::move(*list);
      return true;
    } catch (const JsonTypeError&) {
      // A value of the wrong type makes convert throw; callers of this method expect false for
      // that, so the exception ends here. Other exception types pass through.
      return false;
    }
  }
  if (key == QLatin1String("startDate")) return setOptionalField(startDate, value);
  if (key == QLatin1String("endDate")) return setOptionalField(endDate, value);
  return false;
}

}  // namespace tallora
