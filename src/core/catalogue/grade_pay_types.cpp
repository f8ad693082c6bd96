/*
 * Parses the store option's JSON text afresh on each call, gathers the ids under the grade's key,
 * then filters the cached payments by them.
 */
#include "core/catalogue/grade_pay_types.h"

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"

namespace tallora {

QList<ObjectItemEntity> CustomerGradePayTypePresenter::findUnSupportPayTypes(qint64 gradeId) {
  const QString text = StoreOptionUtils::getOptionByKey(ZELKIOption::ACCOUNT_SERVICE_PAYMENT_UNAVAILABLE).toString();
  if (text.trimmed().isEmpty()) return {};
  // With exceptions off, malformed text gives a discarded value, which the object check turns into
  // an empty result.
  const Json map = Json::parse(text.toStdString(), nullptr, false);
  if (!map.is_object()) return {};
  // JSON keys are strings, so grade 12 is looked up as "12".
  const auto listed = map.find(std::to_string(gradeId));
  if (listed == map.end() || !listed->is_array()) return {};
  QList<qint64> ids;
  for (const Json& v : *listed) {
    // Ids may be numbers or numeric strings: [3, "5", "x", 2.5] yields 3 and 5.
    if (v.is_number_integer()) ids << v.get<qint64>();
    else if (v.is_string()) {
      bool ok = false;
      const qint64 id = QString::fromStdString(v.get<std::string>()).toLongLong(&ok);
      if (ok) ids << id;
    }
  }
  QList<ObjectItemEntity> out;
  for (const PaymentEntity& p : GlobalInfo::payments) {
    // A payment without an id becomes 0 and is skipped below.
    const qint64 id = p.id.value_or(0);
    // Store payment types have positive ids; cash and the pseudo payments do not.
    if (id < 1 || !ids.contains(id)) continue;
    out << ObjectItemEntity(id, p.name.value_or(QString()));
  }
  return out;
}

}  // namespace tallora
