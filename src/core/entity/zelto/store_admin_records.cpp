#include "core/entity/zelto/store_admin_records.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/store.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(StoreEntity,
  c.field("item", &StoreEntity::item)
   .field("description", &StoreEntity::description)
   .field("id", &StoreEntity::id)
   .field("cloudId", &StoreEntity::cloudId)
   .field("top", &StoreEntity::top)
   .field("ownerId", &StoreEntity::ownerId)
   .field("shopName", &StoreEntity::shopName)
   .field("tel", &StoreEntity::tel)
   .field("tel2", &StoreEntity::tel2)
   .field("location", &StoreEntity::location)
   .field("address", &StoreEntity::address)
   .field("mpAddress", &StoreEntity::mpAddress)
   .field("remark", &StoreEntity::remark)
   .field("cdate", &StoreEntity::cdate)
   .field("vdate", &StoreEntity::vdate)
   .field("fdate", &StoreEntity::fdate)
   .field("sdate", &StoreEntity::sdate)
   .field("applicantCount", &StoreEntity::applicantCount)
   .field("leftDays", &StoreEntity::leftDays)
   .field("chargeMonths", &StoreEntity::chargeMonths)
   .field("pricePolicy", &StoreEntity::pricePolicy)
   .field("aliasId", &StoreEntity::aliasId)
   .field("attendanceEnabled", &StoreEntity::attendanceEnabled)
   // Must be an object: anything else fails the record, as a list that is not one does.
   .custom("extraInfo",
           [](StoreEntity& s, const Json& v) {
             if (v.is_null()) return;
             if (!v.is_object()) throw JsonTypeError("StoreEntity: extraInfo is not a map");
             s.extraInfo = JsonMap{v};
           },
           [](const StoreEntity& s) { return toJsonValue(s.extraInfo); })
   .field("latitude", &StoreEntity::latitude)
   .field("longitude", &StoreEntity::longitude)
   .field("price", &StoreEntity::price)
   .field("workStart", &StoreEntity::workStart)
   .field("workEnd", &StoreEntity::workEnd)
   .field("icon", &StoreEntity::icon)
   .field("images", &StoreEntity::images)
   .field("online", &StoreEntity::online)
   .field("deliveryRange", &StoreEntity::deliveryRange)
   .field("yuyueStart", &StoreEntity::yuyueStart)
   .field("yuyueEnd", &StoreEntity::yuyueEnd)
   .field("wxhStart", &StoreEntity::wxhStart)
   .field("wxhEnd", &StoreEntity::wxhEnd)
   .field("py", &StoreEntity::py)
   .field("wxhPayTypes", &StoreEntity::wxhPayTypes)
   .field("wxhDays", &StoreEntity::wxhDays)
   .field("chargeWxhMonths", &StoreEntity::chargeWxhMonths);
)

namespace {

QString adminTextOr(const std::optional<QString>& t) { return t.value_or(QString()); }

using recordText::present;

const QString kSeconds = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

QString StoreEntity::getItem() const { return adminTextOr(shopName); }

QString StoreEntity::getDescription() const {
  QString out;
  for (const auto* part : {&tel, &location, &address})
    if (present(*part)) out += **part + QStringLiteral("，");
  // A store without a settlement day settles on the 1st, as the session reads it.
  out += QStringLiteral("结算日：") + QString::number(sdate.value_or(1)) + QStringLiteral("号。");
  if (present(remark)) out += QLatin1Char('\n') + *remark;
  return out;
}

Store StoreEntity::toStore() const {
  Json j = toJson();
  j.erase("extraInfo");
  if (attendanceEnabled)
    j["attendanceEnabled"] = *attendanceEnabled == QLatin1String("true") || *attendanceEnabled == QLatin1String("1");
  if (images) {
    Json texts = Json::array();
    for (const auto& el : *images) texts.push_back(el.is_string() ? el : Json(dumpJson(el)));
    j["images"] = texts;
  }
  return Store::fromJson(j);
}

bool StoreEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

TALLORA_RECORD_CODEC(StoreActionLogEntity,
  c.field("opId", &StoreActionLogEntity::opId)
   .field("opName", &StoreActionLogEntity::opName)
   .field("action", &StoreActionLogEntity::action)
   .field("info", &StoreActionLogEntity::info)
   .field("cdate", &StoreActionLogEntity::cdate)
   .field("type", &StoreActionLogEntity::type)
   .field("id", &StoreActionLogEntity::id)
   .field("storeId", &StoreActionLogEntity::storeId)
   .field("item", &StoreActionLogEntity::item)
   .field("description", &StoreActionLogEntity::description);
)

namespace {

// The server writes "null" into texts where a value was missing.
QString withoutNull(const std::optional<QString>& t) {
  QString s = t.value_or(QString());
  s.remove(QStringLiteral("null"));
  return s;
}

}  // namespace

QString StoreActionLogEntity::getItem() const {
  static const QString kOps[] = {QStringLiteral("创建"), QStringLiteral("修改"), QStringLiteral("删除")};
  const qint64 t = type.value_or(-1);
  const QString op = t >= 0 && t <= 2 ? kOps[t] : QStringLiteral("其他");
  // An entry of an unknown kind has no kind to name.
  return action ? op + QLatin1Char(' ') + enumTitle(*action) : op;
}

QString StoreActionLogEntity::getDescription() const {
  return withoutNull(info) + QStringLiteral("操作时间：") + intEx::toTime(cdate.value_or(0), kSeconds) +
         QStringLiteral("，\n操作员：") + adminTextOr(opName);
}

bool StoreActionLogEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("type")) return setOptionalField(type, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

TALLORA_RECORD_CODEC(OperationLog,
  c.field("id", &OperationLog::id)
   .field("storeId", &OperationLog::storeId)
   .field("opId", &OperationLog::opId)
   .field("opName", &OperationLog::opName)
   .field("action", &OperationLog::action)
   .field("value", &OperationLog::value)
   .field("money", &OperationLog::money)
   .field("remark", &OperationLog::remark)
   .field("cdate", &OperationLog::cdate)
   .field("item", &OperationLog::item)
   .field("description", &OperationLog::description);
)

QString OperationLog::getContent() const {
  const QString m = doubleEx::toMoney(money);
  const QString v = QString::number(value);
  if (action == AdminAction::CHARGESMS)
    return QStringLiteral("花费") + m + QStringLiteral("购买") + v + QStringLiteral("条短信，");
  if (action == AdminAction::CHARGEWXH || action == AdminAction::CHARGEADDWXH || action == AdminAction::CHARGESTORE) {
    if (value < 0) return QStringLiteral("撤销一笔") + m + QStringLiteral("充值") + v + QStringLiteral("月操作，");
    return QStringLiteral("花费") + m + QStringLiteral("充值") + v + QStringLiteral("月，");
  }
  if (action == AdminAction::REWARDSTORE) return QStringLiteral("赠送") + v + QStringLiteral("月，");
  if (money > Money()) return QStringLiteral("花费") + m + QStringLiteral("，");
  return {};
}

QString OperationLog::getItem() const { return action ? enumTitle(*action) : QStringLiteral("未知操作"); }

QString OperationLog::getDescription() const {
  QString out = getContent();
  if (!remark.isEmpty()) out += QStringLiteral("备注：") + remark + QStringLiteral("，");
  return out + QLatin1Char('\n') + intEx::toTime(cdate, kSeconds);
}

bool OperationLog::setByName(const QString& key, const Json& v) {
  if (key == QLatin1String("remark")) return setDefaultedField(remark, v);
  if (key == QLatin1String("value")) return setDefaultedField(value, v);
  if (key == QLatin1String("cdate")) return setDefaultedField(cdate, v);
  if (key == QLatin1String("description")) return setOptionalField(description, v);
  return false;
}

TALLORA_RECORD_CODEC(SMSExamineLogEntity,
  c.field("cloudId", &SMSExamineLogEntity::cloudId)
   .field("mobile", &SMSExamineLogEntity::mobile)
   .field("content", &SMSExamineLogEntity::content)
   .field("cdate", &SMSExamineLogEntity::cdate)
   .field("examineStatus", &SMSExamineLogEntity::examineStatus)
   .field("opId", &SMSExamineLogEntity::opId)
   .field("remark", &SMSExamineLogEntity::remark)
   .field("opName", &SMSExamineLogEntity::opName)
   .field("examineTime", &SMSExamineLogEntity::examineTime)
   .field("code", &SMSExamineLogEntity::code)
   .field("status", &SMSExamineLogEntity::status)
   .field("taskId", &SMSExamineLogEntity::taskId)
   .field("backSmsCount", &SMSExamineLogEntity::backSmsCount)
   .field("id", &SMSExamineLogEntity::id)
   .field("vs", &SMSExamineLogEntity::vs)
   .field("smsCount", &SMSExamineLogEntity::smsCount);
)

qint64 SMSExamineLogEntity::getRealSmsCount() const {
  if (smsCount.value_or(0) > 0) return *smsCount;
  if (!mobile) return 0;
  return mobile->split(QLatin1Char(',')).size();
}

namespace {

QString examineTitle(const std::optional<ExamineState>& s) { return s ? enumTitle(*s) : QString(); }

}  // namespace

QString SMSExamineLogEntity::getItem() const {
  return examineTitle(examineStatus) + QStringLiteral("，") + QString::number(getRealSmsCount()) + QStringLiteral("条");
}

QString SMSExamineLogEntity::getDescription() const {
  QString out = adminTextOr(content) + QLatin1Char('\n') + QStringLiteral("发送时间：") +
                intEx::toTime(cdate.value_or(0), kSeconds) + QLatin1Char('\n') + QStringLiteral("审核状态：") +
                examineTitle(examineStatus) + QStringLiteral("，\n") + QStringLiteral("审核时间：") +
                (examineTime.value_or(0) > 0 ? intEx::toTime(*examineTime, kSeconds) : QStringLiteral("无"));
  if (present(remark)) out += QStringLiteral("，\n备注：") + *remark;
  return out;
}

bool SMSExamineLogEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("content")) return setOptionalField(content, value);
  return false;
}

}  // namespace tallora
