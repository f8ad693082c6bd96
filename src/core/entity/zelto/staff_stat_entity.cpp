/*
 * Totals and words staff statistics: an employee's days, ranking rows and income per employee. Day
 * rows are summed over six assign types, and their text is driven by a table of member pointers,
 * so that one loop serves all types. Income takes two steps: foldByEmployee first merges raw rows
 * into one per employee under a grand total, then getDescription and rateText word the merged
 * fields. Commission amounts appear in the day and income texts only when commissionVisible says
 * so.
 */
#include "core/entity/zelto/staff_stat_entity.h"

#include <QHash>
#include <cmath>

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"
#include "core/utils/number_precision.h"

namespace tallora {

using StaffStatDayRow = EmployeeAuditCashier;
TALLORA_RECORD_CODEC(EmployeeAuditCashier,
  c.field("id", &StaffStatDayRow::id)
   .field("item", &StaffStatDayRow::item)
   .field("description", &StaffStatDayRow::description)
   .field("day", &StaffStatDayRow::day)
   .field("employeeId", &StaffStatDayRow::employeeId)
   .field("serviceId", &StaffStatDayRow::serviceId)
   .field("appointCount", &StaffStatDayRow::appointCount)
   .field("appointHour", &StaffStatDayRow::appointHour)
   .field("appointCommission", &StaffStatDayRow::appointCommission)
   .field("queueCount", &StaffStatDayRow::queueCount)
   .field("queueHour", &StaffStatDayRow::queueHour)
   .field("queueCommission", &StaffStatDayRow::queueCommission)
   .field("conditionCount", &StaffStatDayRow::conditionCount)
   .field("conditionHour", &StaffStatDayRow::conditionHour)
   .field("conditionCommission", &StaffStatDayRow::conditionCommission)
   .field("tempCount", &StaffStatDayRow::tempCount)
   .field("tempHour", &StaffStatDayRow::tempHour)
   .field("tempCommission", &StaffStatDayRow::tempCommission)
   .field("addCount", &StaffStatDayRow::addCount)
   .field("addHour", &StaffStatDayRow::addHour)
   .field("addCommission", &StaffStatDayRow::addCommission)
   .field("addWorkCount", &StaffStatDayRow::addWorkCount)
   .field("addWorkHour", &StaffStatDayRow::addWorkHour)
   .field("addWorkCommission", &StaffStatDayRow::addWorkCommission)
   .field("services", &StaffStatDayRow::services);
)

using StaffStatRankRow = RankDailyEntity;
TALLORA_RECORD_CODEC(RankDailyEntity,
  c.field("month", &StaffStatRankRow::month)
   .field("date", &StaffStatRankRow::date)
   .field("serviceCount", &StaffStatRankRow::serviceCount)
   .field("serviceHour", &StaffStatRankRow::serviceHour)
   .field("appointServiceCount", &StaffStatRankRow::appointServiceCount)
   .field("appointServiceHour", &StaffStatRankRow::appointServiceHour)
   .field("queueServiceCount", &StaffStatRankRow::queueServiceCount)
   .field("queueServiceHour", &StaffStatRankRow::queueServiceHour)
   .field("totalPay", &StaffStatRankRow::totalPay)
   .field("vipPay", &StaffStatRankRow::vipPay)
   .field("cashPay", &StaffStatRankRow::cashPay)
   .field("otherPay", &StaffStatRankRow::otherPay)
   .field("type", &StaffStatRankRow::type)
   .field("item", &StaffStatRankRow::item)
   .field("description", &StaffStatRankRow::description);
)

using StaffStatIncomeRow = IncomeCountEntity;
TALLORA_RECORD_CODEC(IncomeCountEntity,
  c.field("serviceCount", &StaffStatIncomeRow::serviceCount)
   .field("hours", &StaffStatIncomeRow::hours)
   .field("count", &StaffStatIncomeRow::count)
   .field("hour", &StaffStatIncomeRow::hour)
   .field("realPay", &StaffStatIncomeRow::realPay)
   .field("realMoney", &StaffStatIncomeRow::realMoney)
   .field("bonusMoney", &StaffStatIncomeRow::bonusMoney)
   .field("percentage", &StaffStatIncomeRow::percentage)
   .field("fixDeduct", &StaffStatIncomeRow::fixDeduct)
   .field("item", &StaffStatIncomeRow::item)
   .field("description", &StaffStatIncomeRow::description)
   .field("serviceEmployee", &StaffStatIncomeRow::serviceEmployee)
   .field("assigns", &StaffStatIncomeRow::assigns)
   .field("index", &StaffStatIncomeRow::index);
)

namespace {

// Names of their own: the unity build shares a batch's anonymous namespace.
QString staffStatPlain(double v) { return doubleEx::toStrWithSuffix(v); }
// Cuts off the fraction rather than rounding: 2.9 gives "2".
QString staffStatWhole(double v) { return QString::number(static_cast<qint64>(std::trunc(v))); }

struct StaffStatAssign {
  // UTF-8 bytes, which getDescription decodes with fromUtf8.
  const char* title;
  // Pointers to members, not values: this->*a.count picks the field from whichever row is being
  // worded, so one table serves all rows.
  double EmployeeAuditCashier::*count;
  double EmployeeAuditCashier::*hour;
  double EmployeeAuditCashier::*commission;
};

// In the texts' order: queue, appoint, condition, temp, add, add-work.
const StaffStatAssign kStaffStatAssigns[] = {
    {"轮钟", &StaffStatDayRow::queueCount, &StaffStatDayRow::queueHour, &StaffStatDayRow::queueCommission},
    {"点钟", &StaffStatDayRow::appointCount, &StaffStatDayRow::appointHour, &StaffStatDayRow::appointCommission},
    {"选钟", &StaffStatDayRow::conditionCount, &StaffStatDayRow::conditionHour, &StaffStatDayRow::conditionCommission},
    {"不排钟", &StaffStatDayRow::tempCount, &StaffStatDayRow::tempHour, &StaffStatDayRow::tempCommission},
    {"加钟", &StaffStatDayRow::addCount, &StaffStatDayRow::addHour, &StaffStatDayRow::addCommission},
    {"加班", &StaffStatDayRow::addWorkCount, &StaffStatDayRow::addWorkHour, &StaffStatDayRow::addWorkCommission},
};

// "轮钟2次，1.5钟，30元；" (the commission only for who may see it).
QString staffStatPiece(const QString& title, double count, double hour, double commission, bool withCommission) {
  QString piece = title + staffStatWhole(count) + QStringLiteral("次，") + staffStatPlain(hour) + QStringLiteral("钟");
  if (withCommission) piece += recordText::kComma + staffStatPlain(commission) + QStringLiteral("元");
  return piece + QStringLiteral("；");
}

}  // namespace

// ---- an employee's days

bool EmployeeAuditCashier::setByName(const QString& key, const Json& value) {
  // A key other than these two changes nothing and returns false.
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("serviceId")) return setDefaultedField(serviceId, value);
  return false;
}

double EmployeeAuditCashier::totalCount() const {
  return queueCount + appointCount + conditionCount + tempCount + addCount + addWorkCount;
}

double EmployeeAuditCashier::totalHour() const {
  return queueHour + appointHour + conditionHour + tempHour + addHour + addWorkHour;
}

double EmployeeAuditCashier::totalCommission() const {
  return queueCommission + appointCommission + conditionCommission + tempCommission + addCommission +
         addWorkCommission;
}

QString EmployeeAuditCashier::dayText() const { return intEx::toDateTimeStrWithYMD(day); }

QString EmployeeAuditCashier::findItem(int kind) const {
  // Kind 1 titles the row by its service, any other kind by its day.
  return kind == 1 ? RecordContext::instance().findServiceNameById(serviceId) : dayText();
}

QString EmployeeAuditCashier::getDescription() const {
  // Asked once, so the type pieces and the total agree on showing commission.
  const bool commission = commissionVisible();
  QString text;
  for (const StaffStatAssign& a : kStaffStatAssigns)
    if (this->*a.count > 0)
      text += staffStatPiece(QString::fromUtf8(a.title), this->*a.count, this->*a.hour, this->*a.commission, commission);
  // With counts 2 and 1 the total piece starts "总计3次"; a row whose counts are all 0 gives an empty
  // text rather than a zero total.
  if (totalCount() > 0)
    text += staffStatPiece(QStringLiteral("总计"), totalCount(), totalHour(), totalCommission(), commission);
  return text;
}

// ---- the rankings

bool RankDailyEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("type")) return setDefaultedField(type, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

QString RankDailyEntity::getRankDailyDes() const {
  // Type 0 shows the number of services, any other value the hours.
  return type != 0 ? staffStatPlain(serviceHour) + QStringLiteral("钟") : staffStatPlain(serviceCount) + QStringLiteral("次");
}

// ---- income per employee

double IncomeCountEntity::rateOf(Money commission, Money principal) {
  // A zero principal would make the division below infinite or not a number, so the rate is given
  // as 0. Otherwise a commission of 1500 fen on 10000 fen gives 15, already in percent.
  if (principal.isZero()) return 0;
  return static_cast<double>(commission.fen()) / static_cast<double>(principal.fen()) * 100.0;
}

QList<IncomeCountEntity> IncomeCountEntity::foldByEmployee(const QList<IncomeCountEntity>& rows) {
  // No rows give an empty list, without a lone total row.
  if (rows.isEmpty()) return {};
  struct Sums {
    double count = 0, hour = 0;
    Money paid, principal, commission;
    // Index in rows of the group's latest row, the source of the fields that are not summed.
    qsizetype last = 0;
  };
  // Rows without an employee share one key.
  QHash<std::pair<bool, qint64>, qsizetype> at;
  // Groups stand in the order their first row appears; the hash maps each key to its position
  // here, since QHash itself keeps no order.
  QList<Sums> sums;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const IncomeCountEntity& r = rows[i];
    // The flag keeps an employee whose id is 0 apart from rows without one; an employee record
    // lacking an id counts as none.
    const auto key = r.serviceEmployee && r.serviceEmployee->id ? std::pair{true, *r.serviceEmployee->id}
                                                                : std::pair{false, qint64(0)};
    auto found = at.constFind(key);
    if (found == at.constEnd()) {
      // The size before the append is the index the new entry will get, so the insert has to come
      // first.
      found = at.insert(key, sums.size());
      sums.append(Sums{});
    }
    Sums& s = sums[*found];
    // Read from serviceCount and hours, but written later to count and hour, the fields
    // getDescription words.
    s.count += r.serviceCount;
    s.hour += r.hours;
    s.paid += r.realPay;
    s.principal += r.realMoney;
    s.commission += r.fixDeduct;
    s.last = i;
  }
  QList<IncomeCountEntity> out;
  out.reserve(sums.size() + 1);
  IncomeCountEntity total;
  // An employee record holding just the label, which employeeItem returns because item is set.
  total.serviceEmployee.emplace().item = QStringLiteral("总计");
  out.append(total);
  for (const Sums& s : sums) {
    // Copying the latest row keeps its employee and other fields; serviceCount and hours therefore
    // stay those of that single row, not sums.
    IncomeCountEntity row = rows[s.last];
    row.count = s.count;
    row.hour = s.hour;
    row.realPay = s.paid;
    row.realMoney = s.principal;
    // Bonus is what remains of the pay after principal: 120 paid with 100 principal leaves 20.
    row.bonusMoney = s.paid - s.principal;
    row.fixDeduct = s.commission;
    row.percentage = rateOf(s.commission, s.principal);
    out.append(std::move(row));
  }
  // Taken after the last append, because a growing list may move its elements and leave a
  // reference dangling.
  IncomeCountEntity& sum = out[0];
  // Starts at 1 to keep the total from being added to itself.
  for (qsizetype i = 1; i < out.size(); ++i) {
    sum.count += out[i].count;
    sum.hour += out[i].hour;
    sum.realPay += out[i].realPay;
    sum.realMoney += out[i].realMoney;
    sum.bonusMoney += out[i].bonusMoney;
    sum.fixDeduct += out[i].fixDeduct;
  }
  // Worked out from the sums, not averaged over the rows: 10 on 100 and 90 on 300 give 25%, while
  // the mean of 10% and 30% would be 20%.
  sum.percentage = rateOf(sum.fixDeduct, sum.realMoney);
  // The total gets 0 and the employees count from 1, matching their list positions.
  for (qsizetype i = 0; i < out.size(); ++i) out[i].index = i;
  return out;
}

QString IncomeCountEntity::employeeItem() const {
  if (!serviceEmployee) return {};
  // A stored item wins over the computed one; the total row's label relies on this.
  return serviceEmployee->item ? *serviceEmployee->item : serviceEmployee->getItem();
}

QString IncomeCountEntity::rateText() const { return doubleEx::toPrecision6(percentage) + QStringLiteral("%"); }

QString IncomeCountEntity::getDescription() const {
  QString text = QStringLiteral("服务次数") + staffStatPlain(count) + QStringLiteral("次，服务钟数") + staffStatPlain(hour) +
                 QStringLiteral("钟，创收") + doubleEx::toMoney(realPay) + QStringLiteral("，创收本金") +
                 doubleEx::toMoney(realMoney) + QStringLiteral("，创收赠金：") + doubleEx::toMoney(bonusMoney);
  if (commissionVisible()) text += QStringLiteral("，提成") + doubleEx::toMoney(fixDeduct);
  return text + QStringLiteral("，创收率") + rateText();
}

}  // namespace tallora
