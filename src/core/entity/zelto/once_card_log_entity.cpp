/*
 * Words the entries of the once-card log from their own fields. getItem gives the title, with the
 * member's grade and, for a paid entry, the services gained, which servicesGained reads from the
 * JSON in `infos`. getDescription gives operator, device and time. Page code can change two fields
 * through setByName.
 */
#include "core/entity/zelto/once_card_log_entity.h"

#include "core/entity/record_setter.h"
#include "core/utils/number_ex.h"

namespace tallora {

using O = OnceCardLogEntity;

// The JSON key "operator" is a C++ keyword, hence the field's trailing underscore.
TALLORA_RECORD_CODEC(OnceCardLogEntity,
  c.field("id", &O::id)
   .field("infos", &O::infos)
   .field("cdate", &O::cdate)
   .field("storeId", &O::storeId)
   .field("action", &O::action)
   .field("console", &O::console)
   .field("consumeId", &O::consumeId)
   .field("vs", &O::vs)
   .field("gradeId", &O::gradeId)
   .fen("recharge_money", &O::recharge_money)
   .field("item", &O::item)
   .field("description", &O::description)
   .field("customer", &O::customer)
   .field("operator", &O::operator_);
)

namespace {

QString logTime(const O& o) {
  return intEx::toTime(o.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

// An entry without an operator, or an operator without a name, gives an empty text, which
// getDescription tests for.
QString operatorName(const O& o) {
  return o.operator_ ? o.operator_->name.value_or(QString()) : QString();
}

// The services of the items text, the last item first: "B2次，A1次".
QString servicesGained(const QString& infos) {
  // Anything but a JSON array gives an empty text, which getItem takes as a sign to leave the
  // services piece out.
  const Json list = parseJsonLenient(infos.toStdString());
  if (!list.is_array()) return {};
  QStringList parts;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->is_object()) continue;
    const auto name = it->find("serviceName");
    const auto num = it->find("num");
    const QString serviceName =
        name != it->end() && !name->is_null() ? json_detail::textForm(*name) : QString();
    // The count is in tenths, so 20 becomes 2; a missing count is taken as 0 and the service is
    // still listed.
    const double tenths = num != it->end() ? json_detail::toDouble(*num, "num").value_or(0) : 0;
    parts << serviceName + doubleEx::toStrWithSuffix(tenths / 10, QStringLiteral("次"));
  }
  return parts.join(QStringLiteral("，"));
}

}  // namespace

QString OnceCardLogEntity::getItem() const {
  QString out = QStringLiteral("会员卡充值日志，");
  // Both the member and the grade may be unset, so each is tested before the name is read.
  if (customer && customer->grade) out += customer->grade->name.value_or(QString());
  // A broken or empty items text gives no services piece.
  if (recharge_money.value_or(Money()) > Money() && infos) {
    const QString services = servicesGained(*infos);
    if (!services.isEmpty()) out += QStringLiteral("，获得服务：") + services;
  }
  return out;
}

QString OnceCardLogEntity::getDescription() const {
  const QString name = operatorName(*this);
  // The label stays even when there is no operator name; only the name and its comma are left out.
  QString out = QStringLiteral("操作员：") + (name.isEmpty() ? QString() : name + QStringLiteral("，"));
  // The device is named only when it is known.
  if (console && !console->isEmpty()) out += QStringLiteral(" 设备：") + *console + QStringLiteral("，");
  return out + QStringLiteral(" ") + logTime(*this);
}

// A new `cdate` shows in getDescription, but a new `description` does not, because that method
// builds its text from the other fields.
bool OnceCardLogEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  return false;
}

}  // namespace tallora
