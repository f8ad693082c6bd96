#include "core/entity/zelto/staff_stat_entity.h"

#include <QHash>
#include <cmath>

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

using EAC = EmployeeAuditCashier;
TALLORA_RECORD_CODEC(EmployeeAuditCashier,
  c.field("id", &EAC::id)
   .field("item", &EAC::item)
   .field("description", &EAC::description)
   .field("day", &EAC::day)
   .field("employeeId", &EAC::employeeId)
   .field("serviceId", &EAC::serviceId)
   .field("appointCount", &EAC::appointCount)
   .field("appointHour", &EAC::appointHour)
   .field("appointCommission", &EAC::appointCommission)
   .field("queueCount", &EAC::queueCount)
   .field("queueHour", &EAC::queueHour)
   .field("queueCommission", &EAC::queueCommission)
   .field("conditionCount", &EAC::conditionCount)
   .field("conditionHour", &EAC::conditionHour)
   .field("conditionCommission", &EAC::conditionCommission)
   .field("tempCount", &EAC::tempCount)
   .field("tempHour", &EAC::tempHour)
   .field("tempCommission", &EAC::tempCommission)
   .field("addCount", &EAC::addCount)
   .field("addHour", &EAC::addHour)
   .field("addCommission", &EAC::addCommission)
   .field("addWorkCount", &EAC::addWorkCount)
   .field("addWorkHour", &EAC::addWorkHour)
   .field("addWorkCommission", &EAC::addWorkCommission)
   .field("services", &EAC::services);
)

using RDE = RankDailyEntity;
TALLORA_RECORD_CODEC(RankDailyEntity,
  c.field("month", &RDE::month)
   .field("date", &RDE::date)
   .field("serviceCount", &RDE::serviceCount)
   .field("serviceHour", &RDE::serviceHour)
   .field("appointServiceCount", &RDE::appointServiceCount)
   .field("appointServiceHour", &RDE::appointServiceHour)
   .field("queueServiceCount", &RDE::queueServiceCount)
   .field("queueServiceHour", &RDE::queueServiceHour)
   .field("totalPay", &RDE::totalPay)
   .field("vipPay", &RDE::vipPay)
   .field("cashPay", &RDE::cashPay)
   .field("otherPay", &RDE::otherPay)
   .field("type", &RDE::type)
   .field("item", &RDE::item)
   .field("description", &RDE::description);
)

using ICE = IncomeCountEntity;
TALLORA_RECORD_CODEC(IncomeCountEntity,
  c.field("serviceCount", &ICE::serviceCount)
   .field("hours", &ICE::hours)
   .field("count", &ICE::count)
   .field("hour", &ICE::hour)
   .field("realPay", &ICE::realPay)
   .field("realMoney", &ICE::realMoney)
   .field("bonusMoney", &ICE::bonusMoney)
   .field("percentage", &ICE::percentage)
   .field("fixDeduct", &ICE::fixDeduct)
   .field("item", &ICE::item)
   .field("description", &ICE::description)
   .field("serviceEmployee", &ICE::serviceEmployee)
   .field("assigns", &ICE::assigns)
   .field("index", &ICE::index);
)

namespace {

// Names of their own: the unity build shares a batch's anonymous namespace.
QString staffStatPlain(double v) { return doubleEx::toStrWithSuffix(v); }
QString staffStatWhole(double v) { return QString::number(static_cast<qint64>(std::trunc(v))); }

struct StaffStatAssign {
  const char* title;
  const char* stem;  // the cells' keys: stem + "Count", "Hour", "Commission"
  double EmployeeAuditCashier::*count;
  double EmployeeAuditCashier::*hour;
  double EmployeeAuditCashier::*commission;
};

// In the texts' order: queue, appoint, condition, temp, add, add-work.
const StaffStatAssign kStaffStatAssigns[] = {
    {"轮钟", "queue", &EAC::queueCount, &EAC::queueHour, &EAC::queueCommission},
    {"点钟", "appoint", &EAC::appointCount, &EAC::appointHour, &EAC::appointCommission},
    {"选钟", "condition", &EAC::conditionCount, &EAC::conditionHour, &EAC::conditionCommission},
    {"不排钟", "temp", &EAC::tempCount, &EAC::tempHour, &EAC::tempCommission},
    {"加钟", "add", &EAC::addCount, &EAC::addHour, &EAC::addCommission},
    {"加班", "addWork", &EAC::addWorkCount, &EAC::addWorkHour, &EAC::addWorkCommission},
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
  return kind == 1 ? RecordContext::instance().findServiceNameById(serviceId) : dayText();
}

QString EmployeeAuditCashier::getDescription() const {
  const bool commission = commissionVisible();
  QString text;
  for (const StaffStatAssign& a : kStaffStatAssigns)
    if (this->*a.count > 0)
      text += staffStatPiece(QString::fromUtf8(a.title), this->*a.count, this->*a.hour, this->*a.commission, commission);
  if (totalCount() > 0)
    text += staffStatPiece(QStringLiteral("总计"), totalCount(), totalHour(), totalCommission(), commission);
  return text;
}

QHash<QString, QString> EmployeeAuditCashier::getTableColumns() const {
  QHash<QString, QString> out{{QStringLiteral("day"), dayText()},
                              {QStringLiteral("service"), findItem(1)},
                              {QStringLiteral("totalCount"), staffStatPlain(totalCount())},
                              {QStringLiteral("totalHour"), staffStatPlain(totalHour())},
                              {QStringLiteral("totalCommission"), staffStatPlain(totalCommission())}};
  for (const StaffStatAssign& a : kStaffStatAssigns) {
    const QString stem = QString::fromLatin1(a.stem);
    out.insert(stem + QStringLiteral("Count"), staffStatPlain(this->*a.count));
    out.insert(stem + QStringLiteral("Hour"), staffStatPlain(this->*a.hour));
    out.insert(stem + QStringLiteral("Commission"), staffStatPlain(this->*a.commission));
  }
  return out;
}

// ---- the rankings

bool RankDailyEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("type")) return setDefaultedField(type, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

QString RankDailyEntity::getRankDailyDes() const {
  return type != 0 ? staffStatPlain(serviceHour) + QStringLiteral("钟") : staffStatPlain(serviceCount) + QStringLiteral("次");
}

QHash<QString, QString> RankDailyEntity::getTableColumns() const {
  switch (type) {
    case 0:
    case 1:
      return {{QStringLiteral("name"), date.value_or(QString())}, {QStringLiteral("des"), getRankDailyDes()}};
    case 2:
    case 3:
    case 4:
    case 5:
      return {{QStringLiteral("name"), getEmployRankItem()}, {QStringLiteral("des"), getEmployRankDes()}};
    default:
      return {};
  }
}

// ---- income per employee

double IncomeCountEntity::rateOf(Money commission, Money principal) {
  if (principal.isZero()) return 0;
  return static_cast<double>(commission.fen()) / static_cast<double>(principal.fen()) * 100.0;
}

QList<IncomeCountEntity> IncomeCountEntity::foldByEmployee(const QList<IncomeCountEntity>& rows) {
  if (rows.isEmpty()) return {};
  struct Sums {
    double count = 0, hour = 0;
    Money paid, principal, commission;
    qsizetype last = 0;
  };
  // Rows without an employee share one key.
  QHash<std::pair<bool, qint64>, qsizetype> at;
  QList<Sums> sums;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const IncomeCountEntity& r = rows[i];
    const auto key = r.serviceEmployee && r.serviceEmployee->id ? std::pair{true, *r.serviceEmployee->id}
                                                                : std::pair{false, qint64(0)};
    auto found = at.constFind(key);
    if (found == at.constEnd()) {
      found = at.insert(key, sums.size());
      sums.append(Sums{});
    }
    Sums& s = sums[*found];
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
  total.serviceEmployee.emplace().item = QStringLiteral("总计");
  out.append(total);
  for (const Sums& s : sums) {
    IncomeCountEntity row = rows[s.last];
    row.count = s.count;
    row.hour = s.hour;
    row.realPay = s.paid;
    row.realMoney = s.principal;
    row.bonusMoney = s.paid - s.principal;
    row.fixDeduct = s.commission;
    row.percentage = rateOf(s.commission, s.principal);
    out.append(std::move(row));
  }
  IncomeCountEntity& sum = out[0];
  for (qsizetype i = 1; i < out.size(); ++i) {
    sum.count += out[i].count;
    sum.hour += out[i].hour;
    sum.realPay += out[i].realPay;
    sum.realMoney += out[i].realMoney;
    sum.bonusMoney += out[i].bonusMoney;
    sum.fixDeduct += out[i].fixDeduct;
  }
  sum.percentage = rateOf(sum.fixDeduct, sum.realMoney);
  for (qsizetype i = 0; i < out.size(); ++i) out[i].index = i;
  return out;
}

QString IncomeCountEntity::employeeItem() const {
  if (!serviceEmployee) return {};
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

QHash<QString, QString> IncomeCountEntity::cellsIn(const QString& sessionStore) const {
  const EmployeeItemEntity* e = serviceEmployee.get();
  QString shop = QStringLiteral("总计");
  if (index != 0)
    shop = e && e->storeId ? RecordContext::instance().findStoreNameById(*e->storeId) : sessionStore;
  const QString sn = e ? e->sn.value_or(QString()) : QString();
  return {{QStringLiteral("shop"), shop},
          {QStringLiteral("id"), sn.isEmpty() ? QString() : sn + QStringLiteral("号")},
          {QStringLiteral("name"), e ? e->name.value_or(QString()) : QString()},
          {QStringLiteral("count"), staffStatPlain(count) + QStringLiteral("次")},
          {QStringLiteral("times"), staffStatPlain(hour) + QStringLiteral("钟")},
          {QStringLiteral("money"), doubleEx::toMoney(realPay)},
          {QStringLiteral("bonus"), doubleEx::toMoney(bonusMoney)},
          {QStringLiteral("principal"), doubleEx::toMoney(realMoney)},
          {QStringLiteral("deduct"), doubleEx::toMoney(fixDeduct)},
          {QStringLiteral("percentage"), rateText()}};
}

}  // namespace tallora
