#pragma once

// The report row of one employee in one store for one period: salary parts, commissions,
// and the services (次) and clock units (钟) of each of the six assign types. Rows of one
// employee from several stores are merged with `append`; `storeRows` keeps the rows a
// merged row was made of (client only).

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct AuditEmployeeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditEmployeeEntity)
  // Sets `name`, `description`, `startDate`, `endDate`, `cdate` or `ratio` by name; false
  // for another key or a value of another type.
  bool setByName(const QString& key, const Json& value);

  OptionalText shopName;
  std::optional<qint64> month;  // yyyyMM
  std::optional<qint64> employeeId;
  std::optional<qint64> refId;  // the same for one employee's rows in several stores
  OptionalText name;  // none: the total row
  std::optional<Money> totalSalary;  // not yet paid or advanced
  std::optional<Money> addSalary;
  std::optional<Money> minusSalary;
  std::optional<Money> attendanceSalary;
  std::optional<Money> baseSalary;
  std::optional<Money> deductSalary;
  std::optional<Money> chargeDeductSalary;
  std::optional<Money> debtDeductSalary;
  std::optional<Money> cardDeductSalary;
  std::optional<Money> sellDeductSalary;
  std::optional<double> appointCount;
  std::optional<double> queueCount;
  std::optional<double> appointHour;
  std::optional<double> queueHour;
  std::optional<double> conditionCount;
  std::optional<double> conditionHour;
  std::optional<double> tempCount;
  std::optional<double> tempHour;
  std::optional<double> addCount;
  std::optional<double> addHour;
  std::optional<double> addWorkCount;
  std::optional<double> addWorkHour;
  std::optional<double> attendancePoint;
  std::optional<bool> attendancePointEnabled;
  std::optional<Money> loan;  // salary advance
  std::optional<Money> sale;  // service sale commission
  std::optional<Money> paidSalary;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<qint64> cdate;
  std::optional<double> ratio;
  std::optional<Money> shouldPay;
  std::optional<Money> realPay;
  std::optional<qint64> storeId;

  // Client only, never sent: the rows merged into this one.
  QList<AuditEmployeeEntity> storeRows;

  double findTotalCount() const;
  double findTotalHour() const;
  // The total commission.
  Money findRealDeductSalary() const;
  // The month's salary: not yet paid + paid + advanced.
  Money monthSalary() const;
  // The salary still to pay.
  Money findSupplySalary() const;

  // Adds the other row's sums into this one (missing counts as 0); the attendance-point
  // flag is taken over; names, ids and periods stay.
  AuditEmployeeEntity& append(const AuditEmployeeEntity& other);

  QString getEmployeeServiceTitle(bool withAlias = true) const;
  QString getEmployeeServiceDescription() const;
  QString getItem() const override;
  QString getDescription() const override;
  QString getEmployeeFlowItem(bool showSalary) const;
};

}  // namespace tallora
