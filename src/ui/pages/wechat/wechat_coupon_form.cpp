/*
 * Holds the rules of the coupon form apart from its widgets: check returns the first reason to
 * refuse a save, and form turns the same values into the posted JSON. Both parse the typed texts
 * through the same helpers, so a text means the same amount in either. form does no validation
 * itself, so check has to run first.
 */
#include "ui/pages/wechat/wechat_coupon_form.h"

#include "core/utils/money.h"

namespace tallora::wechat_coupon {

namespace {

bool sharedKind(CouponType t) { return t == CouponType::Share || t == CouponType::ShareActivity; }
// An amount's text as money; an empty or unreadable text reads as 0.
Money amountOf(const QString& text) { return Money::fromText(text.trimmed()).value_or(Money()); }
// An empty or unreadable text gives 0, and so does "12.5", since the whole text must be an
// integer.
qint64 wholeOf(const QString& text) { return text.trimmed().toLongLong(); }

}  // namespace

QString satisfyTitle(CouponType type) {
  return sharedKind(type) ? QStringLiteral("受邀人满额") : QStringLiteral("满额");
}

// The part after the hyphen is a hint for the field; check cuts the title there when it builds its
// message.
QString moneyTitle(CouponType type) {
  return sharedKind(type) ? QStringLiteral("受邀人减额-为0表示不赠送") : QStringLiteral("减额");
}

// The order matters: empty texts are refused before the amounts are parsed, as an empty text would
// read as 0 and get the wrong message.
std::optional<QString> check(const CouponForm& f, qint64 nowMs) {
  if (f.name.trimmed().isEmpty()) return QStringLiteral("优惠券名称不能为空");
  if (f.satisfy.trimmed().isEmpty()) return QStringLiteral("满额不能为空");
  if (f.money.trimmed().isEmpty()) return QStringLiteral("减额不能为空");
  if (amountOf(f.satisfy) <= Money()) return QStringLiteral("满额必须大于0");
  if (amountOf(f.money) < Money()) return QStringLiteral("减额必须大于等于0");
  // A coupon takes off at most what must be spent to use it.
  if (amountOf(f.money) > amountOf(f.satisfy))
    return moneyTitle(f.type).section(QLatin1Char('-'), 0, 0) + QStringLiteral("不能大于") + satisfyTitle(f.type);
  // The inviter's amounts are checked for edits alone, matching form, which leaves them out of an
  // add.
  if (!f.adding && amountOf(f.inviteeMoney) > amountOf(f.inviteeSatisfy))
    return QStringLiteral("邀请人减额不能大于邀请人满额");
  // The automatic kinds have no quantity to type, so theirs is not checked.
  if (!couponTypeAutomatic(f.type) && wholeOf(f.total) <= 0) return QStringLiteral("发放数量必须大于0");
  if (f.time == CouponTime::betweenDates) {
    // A missing start becomes 0 and is refused as lying in the past; a missing end becomes 0 and
    // is refused as not after the start.
    const qint64 start = f.startDate.value_or(0), end = f.endDate.value_or(0);
    if (start < nowMs) return QStringLiteral("开始时间不能小于当前时间");
    if (end <= start) return QStringLiteral("结束时间必须大于开始时间");
  } else if (wholeOf(f.days) < 1) {
    return QStringLiteral("有效天数必须大于0");
  }
  return std::nullopt;
}

Json form(const CouponForm& f) {
  const bool byDates = f.time == CouponTime::betweenDates;
  Json j = Json::object();
  j["name"] = f.name.trimmed().toStdString();
  // The store's id itself is not posted, just whether the coupon holds for every store, which is
  // id 0.
  j["allStore"] = f.storeId == 0;
  j["satisfy"] = amountOf(f.satisfy).toJson();
  j["money"] = amountOf(f.money).toJson();
  j["remark"] = f.remark.toStdString();
  j["wxpayonly"] = f.wxPayOnly;
  j["total"] = couponTypeAutomatic(f.type) ? f.loadedTotal : wholeOf(f.total);
  // Days and dates exclude each other: the side not chosen is posted as null, even if its field
  // still holds a value from before the choice was changed.
  j["days"] = byDates ? Json() : Json(wholeOf(f.days));
  j["start"] = byDates && f.startDate ? Json(*f.startDate) : Json();
  j["end"] = byDates && f.endDate ? Json(*f.endDate) : Json();
  j["type"] = std::string(enumName(f.type));
  j["chargeMoney"] = f.type == CouponType::ChargeActivity ? amountOf(f.chargeMoney).toJson() : Json();
  // Both minutes are posted as 0 without a limit, which the edit page reads back as no limit. With
  // one, 22:00 to 02:00 is posted as 1320 and 120.
  j["useStartTime"] = f.limitTime ? f.useStartTime : 0;
  j["useEndTime"] = f.limitTime ? f.useEndTime : 0;
  j["recharge"] = f.recharge;
  // A tick left over from the comment kind has no effect once another kind is chosen.
  j["fullStar"] = f.type == CouponType::Comment && f.fullStar;
  if (!f.adding) {
    j["inviteeMoney"] = amountOf(f.inviteeMoney).toJson();
    j["inviteeSatisfy"] = amountOf(f.inviteeSatisfy).toJson();
    j["id"] = f.id;
  }
  return j;
}

}  // namespace tallora::wechat_coupon
