#include "ui/pages/statistics/stat_frame.h"

#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/data_export.h"

namespace tallora {

QList<qint64> StatPeriod::todayStamps() { return DateTimeExUtils::dayCriteriaWithStamp(0); }

StatPeriod StatPeriod::today() {
  StatPeriod p;
  const QList<qint64> day = todayStamps();
  if (day.size() == 2) p.now_ = DateEntity{day[0], day[1], std::nullopt};
  p.before_ = p.now_;
  return p;
}

Json StatPeriod::fields() const {
  if (now_.month) return Json{{"month", QString::number(*now_.month).toStdString()}};
  Json out = Json::object();
  if (now_.start) out["start"] = QString::number(*now_.start).toStdString();
  if (now_.end) out["end"] = QString::number(*now_.end).toStdString();
  return out;
}

bool StatPeriod::take(const QList<qint64>& value) {
  if (value.size() == 1) {
    before_ = now_;
    now_.month = value[0];
    return true;
  }
  if (value.size() == 2) {
    before_ = now_;
    now_ = DateEntity{value[0], value[1], std::nullopt};
    return true;
  }
  return false;
}

namespace stat_detail {

QString searchHint(const QString& label) { return QStringLiteral("时间：") + label; }

void exportPeriod(const QString& endpoint, const QString& title, const StatPeriod& period,
                  BasePagePresenter* presenter, const Json& more) {
  Json fields{{"xls", true}};
  const Json sent = period.fields();
  for (const Json* part : {&sent, &more})
    for (auto it = part->begin(); it != part->end(); ++it) fields[it.key()] = it.value();
  Export::dateExport(endpoint, title, fields, presenter);
}

}  // namespace stat_detail

}  // namespace tallora
