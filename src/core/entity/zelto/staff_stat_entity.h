#pragma once

// The rows of the employee statistics beside the audit row: one employee's work day by day
// (and a day's work per service), the month's rankings, and what each employee brought in.
// Commission figures in their texts only where commissions may be seen.

#include <QHash>
#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/utils/money.h"

namespace tallora {

// One day of an employee (or one service of that day): services (次), clock units (钟) and
// commission (yuan) of each assign type.
struct EmployeeAuditCashier : BaseItemEntity {
  TALLORA_ITEM_RECORD(EmployeeAuditCashier)
  qint64 day = 0;  // yyyyMMdd
  qint64 employeeId = 0;
  qint64 serviceId = 0;
  double appointCount = 0;
  double appointHour = 0;
  double appointCommission = 0;
  double queueCount = 0;
  double queueHour = 0;
  double queueCommission = 0;
  double conditionCount = 0;
  double conditionHour = 0;
  double conditionCommission = 0;
  double tempCount = 0;
  double tempHour = 0;
  double tempCommission = 0;
  double addCount = 0;
  double addHour = 0;
  double addCommission = 0;
  double addWorkCount = 0;
  double addWorkHour = 0;
  double addWorkCommission = 0;
  std::optional<QList<EmployeeAuditCashier>> services;  // the day's rows per service

  // Sets `description` (text) or `serviceId` (integer) by name; false otherwise.
  bool setByName(const QString& key, const Json& value);

  double totalCount() const;
  double totalHour() const;
  double totalCommission() const;
  // "2024-01-05"; empty unless `day` has eight digits.
  QString dayText() const;
  // 1: the service's name; otherwise the day text.
  QString findItem(int kind) const;
  QString getItem() const override { return dayText(); }
  // "轮钟2次，1.5钟，30元；…总计…": the types with services, then the total.
  QString getDescription() const override;
};

// One ranked day, employee or member of a month; `type` is the rank kind asked for
// (0, 1 days by services or clock units; 2, 3 employees; 4, 5 members).
struct RankDailyEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(RankDailyEntity)
  std::optional<qint64> month;
  OptionalText date;
  double serviceCount = 0;
  double serviceHour = 0;
  std::optional<double> appointServiceCount;
  std::optional<double> appointServiceHour;
  std::optional<double> queueServiceCount;
  std::optional<double> queueServiceHour;
  std::optional<Money> totalPay;
  std::optional<Money> vipPay;
  std::optional<Money> cashPay;
  std::optional<Money> otherPay;
  qint64 type = 0;

  // Sets `type` (integer) or `description` (text) by name; false otherwise.
  bool setByName(const QString& key, const Json& value);

  // "12次" for kind 0, else "1.5钟".
  QString getRankDailyDes() const;
  QString getEmployRankItem() const { return item.value_or(QString()); }
  QString getEmployRankDes() const { return description.value_or(QString()); }
};

// What one employee brought in over a period: the server's row per service summary, or the
// employee's row folded from them (and the "总计" row, `index` 0).
struct IncomeCountEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(IncomeCountEntity)
  double serviceCount = 0;  // the server's row
  double hours = 0;
  double count = 0;  // the folded row
  double hour = 0;
  Money realPay;     // income
  Money realMoney;   // its principal
  Money bonusMoney;  // its bonus part
  double percentage = 0;  // commission per principal, in percent
  Money fixDeduct;        // commission
  Box<EmployeeItemEntity> serviceEmployee;
  std::optional<QList<ServiceRecordAssigns>> assigns;
  qint64 index = 0;  // position shown; 0 the total row

  // The commission per principal in percent; 0 when the principal is 0.
  static double rateOf(Money commission, Money principal);
  // One row per employee (rows without one are one employee) in order of first appearance,
  // each the employee's last row with the sums; "总计" first; rows numbered from 0. No rows:
  // none, and no total.
  static QList<IncomeCountEntity> foldByEmployee(const QList<IncomeCountEntity>& rows);

  // The employee's row text ("07号，李四"; "总计" on the total row).
  QString employeeItem() const;
  QString rateText() const;
  QString getItem() const override { return employeeItem(); }
  QString getDescription() const override;
};

}  // namespace tallora
