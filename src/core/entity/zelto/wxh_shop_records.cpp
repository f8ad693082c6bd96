/*
 * Binds the fields of the shop records to string keys, builds the Chinese texts that describe a
 * record, and sets a few fields by key for page code. The texts are built afresh on each call:
 * store and grade names come from RecordContext, and card and phone numbers pass through
 * DisplayMask before they join a text. Each setByName hands the value to one of two helpers,
 * picked by whether the field is a std::optional or a plain one with a default. A field that
 * changes between the two kinds therefore needs its setter changed as well.
 */
#include "core/entity/zelto/wxh_shop_records.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

namespace {

QString textOr(const std::optional<QString>& t) { return t.value_or(QString()); }
using recordText::present;
QString timeText(qint64 ms) { return intEx::toTime(ms, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

// The strings are the external keys and stay fixed when a C++ member is renamed. `id` is
// inherited, so &WxhCouponEntity::id is a pointer to a member of the base struct, and field() has
// to accept that beside the struct's own members.
TALLORA_RECORD_CODEC(WxhCouponEntity,
  c.field("id", &WxhCouponEntity::id)
   .field("bossId", &WxhCouponEntity::bossId)
   .field("storeId", &WxhCouponEntity::storeId)
   .field("name", &WxhCouponEntity::name)
   .field("type", &WxhCouponEntity::type)
   .field("total", &WxhCouponEntity::total)
   .field("count", &WxhCouponEntity::count)
   .field("satisfy", &WxhCouponEntity::satisfy)
   .field("money", &WxhCouponEntity::money)
   .field("online", &WxhCouponEntity::online)
   .field("wxPayOnly", &WxhCouponEntity::wxPayOnly)
   .field("days", &WxhCouponEntity::days)
   .field("start", &WxhCouponEntity::start)
   .field("end", &WxhCouponEntity::end)
   .field("remark", &WxhCouponEntity::remark)
   .field("chargeMoney", &WxhCouponEntity::chargeMoney)
   .field("autoGet", &WxhCouponEntity::autoGet)
   .field("cdate", &WxhCouponEntity::cdate)
   .field("invitee_money", &WxhCouponEntity::invitee_money)
   .field("invitee_satisfy", &WxhCouponEntity::invitee_satisfy)
   .field("useStartTime", &WxhCouponEntity::useStartTime)
   .field("useEndTime", &WxhCouponEntity::useEndTime)
   .field("recharge", &WxhCouponEntity::recharge)
   .field("fullStar", &WxhCouponEntity::fullStar)
   .field("tags", &WxhCouponEntity::tags);
)

QString WxhCouponEntity::getItem() const { return textOr(name); }

// Online, with total 100, count 20 and storeId 0, this gives "已上线，发放总量100张，已领取20张，全门店通用".
QString WxhCouponEntity::getDescription() const {
  QString out = online ? QStringLiteral("已上线") : QStringLiteral("未上线");
  out += QStringLiteral("，发放总量");
  // The conditional is the whole right side of +=, since + binds tighter than ?:. A total of
  // 999990 still prints as "999990张"; 0 and 999991 both print "不限制".
  out += total != 0 && total < 999991 ? QString::number(total) + QStringLiteral("张") : QStringLiteral("不限制");
  out += QStringLiteral("，已领取") + QString::number(count) + QStringLiteral("张，");
  // Store 0 stands for every store, so it is answered here and never looked up by id.
  out += storeId == 0 ? QStringLiteral("全门店通用")
                      : RecordContext::instance().findStoreNameById(storeId) + QStringLiteral("可用");
  return out;
}

bool WxhCouponEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  // `type` is a plain enum with a default, not an optional, hence the other setter.
  if (key == QLatin1String("type")) return setDefaultedField(type, value);
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  return false;
}

// gradeIds travels as the raw text "[3,5]"; it is parsed only when findGradeNameDesc needs the
// ids.
TALLORA_RECORD_CODEC(WxhActivityEntity,
  c.field("id", &WxhActivityEntity::id)
   .field("bossId", &WxhActivityEntity::bossId)
   .field("name", &WxhActivityEntity::name)
   .field("remark", &WxhActivityEntity::remark)
   .field("chargeValue", &WxhActivityEntity::chargeValue)
   .field("addValue", &WxhActivityEntity::addValue)
   .field("cdate", &WxhActivityEntity::cdate)
   .field("vs", &WxhActivityEntity::vs)
   .field("gradeIds", &WxhActivityEntity::gradeIds)
   .field("allGrade", &WxhActivityEntity::allGrade)
   .field("termType", &WxhActivityEntity::termType)
   .field("term", &WxhActivityEntity::term)
   .field("levelGrade", &WxhActivityEntity::levelGrade)
   .field("up", &WxhActivityEntity::up)
   .field("addOnceCardInfos", &WxhActivityEntity::addOnceCardInfos);
)

QString WxhActivityEntity::findGradeNameDesc() const {
  // The flag wins over the list: with allGrade true, gradeIds "[3,5]" is not even parsed. An unset
  // flag counts as false.
  if (allGrade.value_or(false)) return QStringLiteral("通用");
  // When the parser returns no list, an empty one takes its place, so the activity reads as open
  // to all grades.
  const QList<qint64> ids = StringEx::json2ListInt(gradeIds).value_or(QList<qint64>{});
  if (ids.isEmpty()) return QStringLiteral("通用");
  QString out;
  // Each name brings its own separator. For "[3,5]" the loop leaves "name3，name5，" and chop(1)
  // drops the last "，", which is a single QChar. The early return above guarantees at least one
  // name, so there is always a separator to drop.
  for (qint64 id : ids) out += RecordContext::instance().findGradeNameById(id) + QStringLiteral("，");
  out.chop(1);
  return out;
}

namespace {
// An absent term is passed on as 0; termType needs no such fallback because it always has a value.
QString termText(const WxhActivityEntity& a) {
  return getTermDesc(a.termType, a.term.value_or(0), QStringLiteral("延期"));
}
}  // namespace

QString WxhActivityEntity::getItem() const { return textOr(name); }

QString WxhActivityEntity::getDescription() const {
  // The remark follows the full stop, so without one the text simply ends in "。".
  return QStringLiteral("可用卡类型：") + findGradeNameDesc() + QStringLiteral("，") + termText(*this) +
         QStringLiteral("。") + textOr(remark);
}

bool WxhActivityEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("term")) return setOptionalField(term, value);
  // termType is the one plain field among these keys; the rest are optionals.
  if (key == QLatin1String("termType")) return setDefaultedField(termType, value);
  return false;
}

// `id`, `item` and `description` live in the base struct but are bound here with the payment's own
// fields. The stored `description` is not what getDescription returns: that is built from cdate.
TALLORA_RECORD_CODEC(WxhOrderPayEntity,
  c.field("bossId", &WxhOrderPayEntity::bossId)
   .field("orderId", &WxhOrderPayEntity::orderId)
   .field("type", &WxhOrderPayEntity::type)
   .field("customerId", &WxhOrderPayEntity::customerId)
   .field("payMoney", &WxhOrderPayEntity::payMoney)
   .field("cdate", &WxhOrderPayEntity::cdate)
   .field("summary", &WxhOrderPayEntity::summary)
   .field("style", &WxhOrderPayEntity::style)
   .field("cardPay", &WxhOrderPayEntity::cardPay)
   .field("gradeName", &WxhOrderPayEntity::gradeName)
   .field("customerName", &WxhOrderPayEntity::customerName)
   .field("customerTel", &WxhOrderPayEntity::customerTel)
   .field("customerSerial", &WxhOrderPayEntity::customerSerial)
   .field("gradeId", &WxhOrderPayEntity::gradeId)
   .field("customerVdate", &WxhOrderPayEntity::customerVdate)
   .field("id", &WxhOrderPayEntity::id)
   .field("vs", &WxhOrderPayEntity::vs)
   .field("item", &WxhOrderPayEntity::item)
   .field("description", &WxhOrderPayEntity::description);
)

namespace {
// A serial that `present` rejects goes back unchanged, so it is neither dereferenced nor masked,
// and getTitle's own test then leaves it out.
std::optional<QString> maskedSerial(const std::optional<QString>& serial) {
  if (!present(serial)) return serial;
  return DisplayMask::cardNumber(*serial);
}
}  // namespace

// Joins name, masked card number and grade in that order, leaving out what is missing. A payment
// with only a name and a grade gives "name，grade".
QString WxhOrderPayEntity::getTitle() const {
  QString out;
  const std::optional<QString> parts[] = {customerName, maskedSerial(customerSerial), gradeName};
  for (const auto& part : parts)
    if (present(part)) out += *part + QStringLiteral("，");
  // This test has to come before the chop: with no part present there is no trailing separator to
  // remove.
  if (out.isEmpty()) return QStringLiteral("匿名");
  out.chop(1);
  return out;
}

QString WxhOrderPayEntity::getDescription() const {
  // An absent cdate is formatted as time 0.
  return intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

bool WxhOrderPayEntity::setByName(const QString& key, const Json& value) {
  // Unlike the coupon's, this `type` is an optional number, so it takes the optional setter.
  if (key == QLatin1String("type")) return setOptionalField(type, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

TALLORA_RECORD_CODEC(WxhStoreCommentEntity,
  c.field("id", &WxhStoreCommentEntity::id)
   .field("storeId", &WxhStoreCommentEntity::storeId)
   .field("orderId", &WxhStoreCommentEntity::orderId)
   .field("prize", &WxhStoreCommentEntity::prize)
   .field("cdate", &WxhStoreCommentEntity::cdate)
   .field("object", &WxhStoreCommentEntity::object)
   .field("customerId", &WxhStoreCommentEntity::customerId)
   .field("userId", &WxhStoreCommentEntity::userId)
   .field("source", &WxhStoreCommentEntity::source)
   .field("comment", &WxhStoreCommentEntity::comment)
   .field("anonymous", &WxhStoreCommentEntity::anonymous)
   .field("autoComment", &WxhStoreCommentEntity::autoComment)
   .field("deleteFlag", &WxhStoreCommentEntity::deleteFlag)
   .field("reply", &WxhStoreCommentEntity::reply)
   .field("images", &WxhStoreCommentEntity::images)
   .field("zOrder", &WxhStoreCommentEntity::zOrder)
   .field("hide", &WxhStoreCommentEntity::hide)
   .field("replyStyle", &WxhStoreCommentEntity::replyStyle)
   .field("customerName", &WxhStoreCommentEntity::customerName)
   .field("customerTel", &WxhStoreCommentEntity::customerTel)
   .field("zbName", &WxhStoreCommentEntity::zbName);
)

int WxhStoreCommentEntity::starCount(qint64 prize) {
  // The bounds are exclusive: 80 gives 4 stars and 81 gives 5. Scores of 20 and below, 0 and
  // negatives included, give 1, so the result stays within 1 to 5.
  if (prize > 80) return 5;
  if (prize > 60) return 4;
  if (prize > 40) return 3;
  if (prize > 20) return 2;
  return 1;
}

namespace {
// The test is whether customerName is set, not whether it has text: an empty but set name is used,
// and zbName serves only when there is none.
QString commenter(const WxhStoreCommentEntity& c) {
  if (c.customerName) return *c.customerName;
  return textOr(c.zbName);
}
// Returns an empty text without a phone number, so the mask is only given a number that exists.
QString telText(const WxhStoreCommentEntity& c) {
  return present(c.customerTel) ? DisplayMask::memberPhone(*c.customerTel) : QString();
}
QString hideText(bool hide) { return hide ? QStringLiteral("隐藏") : QStringLiteral("公开"); }
}  // namespace

// The phone brings its own separator and is added only when present, which avoids a doubled "，". A
// visible comment with prize 85 and no phone reads "name，5星评价，公开".
QString WxhStoreCommentEntity::getItem() const {
  QString out = commenter(*this);
  if (present(customerTel)) out += QStringLiteral("，") + telText(*this);
  return out + QStringLiteral("，") + QString::number(starCount(prize)) + QStringLiteral("星评价，") + hideText(hide);
}

QString WxhStoreCommentEntity::getDescription() const {
  return textOr(comment) + QStringLiteral("。\n") + timeText(cdate);
}

bool WxhStoreCommentEntity::setByName(const QString& key, const Json& value) {
  // cdate is a plain number in this record, so it takes the defaulted setter where the coupon and
  // the payment use the optional one.
  if (key == QLatin1String("cdate")) return setDefaultedField(cdate, value);
  return false;
}

// This record has no BaseItemEntity beneath it, so `id` is its own field.
TALLORA_RECORD_CODEC(WxhUserAgreementEntity,
  c.field("id", &WxhUserAgreementEntity::id)
   .field("title", &WxhUserAgreementEntity::title)
   .field("content", &WxhUserAgreementEntity::content)
   .field("cdate", &WxhUserAgreementEntity::cdate)
   .field("always", &WxhUserAgreementEntity::always)
   .field("cloudId", &WxhUserAgreementEntity::cloudId)
   .field("type", &WxhUserAgreementEntity::type);
)

bool WxhUserAgreementEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("title")) return setOptionalField(title, value);
  if (key == QLatin1String("content")) return setOptionalField(content, value);
  // cdate is a text in this record, so the value has to be a text too, not a number of
  // milliseconds.
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("type")) return setOptionalField(type, value);
  return false;
}

// The creation time goes by the key "createDate" here, not "cdate" as in the other records. `urls`
// stays JSON text and is not parsed in this codec.
TALLORA_RECORD_CODEC(MpWheelEntity,
  c.field("id", &MpWheelEntity::id)
   .field("bossId", &MpWheelEntity::bossId)
   .field("urls", &MpWheelEntity::urls)
   .field("createDate", &MpWheelEntity::createDate);
)

}  // namespace tallora
