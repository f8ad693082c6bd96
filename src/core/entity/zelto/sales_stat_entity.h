#pragma once

// The rows of the service-count, sale-commission and cashier reports: services performed per
// employee and assign type, sold service lines with their seller, a recommended-service sale,
// the orders a cashier handled per service, and what a cashier collected per payment type.
//
// Counts and clocks are decimals; their compact text drops trailing zeros ("3", "1.5"), the
// plain text keeps one decimal ("3.0"). Amounts are Money (yuan on the wire).

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/keyed_map.h"

namespace tallora {

// The times and clocks of one employee and one service, split by assign type
// (countAndHoursMap: type name → {"count", "hours"}). A row the report builds for one
// service also holds the server rows it sums (employeeRows, never written).
struct BvServiceCountEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BvServiceCountEntity)
  std::optional<qint64> employeeId;
  OptionalText ename;
  std::optional<qint64> serviceId;
  OptionalText sname;
  double totalCount = 0;
  double totalHour = 0;
  std::optional<KeyedMap<Json>> countAndHoursMap;
  QList<BvServiceCountEntity> employeeRows;

  // The six assign types in column order, with their titles.
  static const QList<QPair<QString, QString>>& assignTypes();
  // A row with the six types at zero.
  static BvServiceCountEntity zeroed();
  // One service row per serviceId (rows without one share a row), in order of first
  // appearance, summed over every entry of the rows' maps; a type outside the six counts
  // in the totals only. Each holds its rows in employeeRows, the last row's name stands.
  static QList<BvServiceCountEntity> groupByService(const QList<BvServiceCountEntity>& rows);
  // One row per employeeId (rows without one are left out), in order of first appearance,
  // summed as groupByService; `nameOf` names the employee.
  static QList<BvServiceCountEntity> groupByEmployee(const QList<BvServiceCountEntity>& rows,
                                                     const std::function<QString(qint64)>& nameOf);

  // "足疗，累计服务3次4.5钟" (the service), findItem the same with the employee's name.
  QString getItem() const override;
  QString findItem() const;
  // "轮钟1次1钟，点钟…" over the six types.
  QString getDescription() const override;
  // "1次1.5钟": the times and clocks of one assign type.
  QString typeText(const QString& type) const;
};

// The figures of a service line sold in a checkout, shared by the two records of a sale.
struct SoldServiceLine : BaseItemEntity {
  std::optional<qint64> consumeDetailId;
  std::optional<qint64> consumeId;
  OptionalText sn;  // the checkout's number
  OptionalText roomName;
  std::optional<qint64> serviceId;
  OptionalText serviceName;
  std::optional<double> serviceCount;
  std::optional<Money> servicePrice;
  std::optional<Money> shouldPay;
  std::optional<Money> realPay;
  std::optional<Money> realMoney;
  std::optional<Money> deduct;
  std::optional<Money> money;
  std::optional<qint64> cdate;
  Box<EmployeeItemEntity> employee;
};

// A service line sold in a checkout, with its seller (employee), the commission per
// checkout (deduct) and the commission amount (money).
struct BvSellEntity : SoldServiceLine {
  TALLORA_ITEM_RECORD(BvSellEntity)

  // "小王，08": the seller's name and number.
  QString getItem() const override;
  // The line, its amounts, the commission figures only where they may be seen, the time.
  QString getDescription() const override;
};

// A recommended-service sale and the commission (deduct) it earned its employee, always
// shown: the page that lists them is a commission page.
struct BvSaleEntity : SoldServiceLine {
  TALLORA_ITEM_RECORD(BvSaleEntity)
  std::optional<qint64> storeId;
  OptionalText console;

  // "08，小王"; without a number "小王", without a name "08".
  QString getItem() const override;
  QString getDescription() const override;
};

// The orders of one service a cashier handled; a cashier's row of the report holds the
// cashier's rows per service in `child`.
struct AuditCashierEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditCashierEntity)
  std::optional<qint64> operatorId;
  OptionalText operatorName;
  std::optional<qint64> serviceId;
  OptionalText serviceName;
  std::optional<double> serviceCount;
  std::optional<QList<AuditCashierEntity>> child;

  // One row per operatorId (two without one are one cashier), in order of first appearance:
  // the cashier's first row with the total count, its rows in `child` (the first unchanged).
  static QList<AuditCashierEntity> groupByCashier(const QList<AuditCashierEntity>& rows);
  // The same with `rows` after those `cashiers` was grouped from (a further page's).
  static void addByCashier(QList<AuditCashierEntity>& cashiers, const QList<AuditCashierEntity>& rows);

  // The count as "2.5".
  QString countText() const;
};

// What one cashier collected by one payment type: per day (isPerday) or over a period.
struct BvAuditCashierEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BvAuditCashierEntity)
  OptionalText operatorName;
  std::optional<qint64> operatorId;
  std::optional<qint64> paymentId;
  OptionalText paymentName;
  OptionalText reason;  // kind of revenue
  std::optional<qint64> count;
  std::optional<Money> money;
  Money realMoney;  // the principal part of money
  OptionalText date;
  std::optional<bool> isPerday;

  // Stably by operatorId ascending (none first), then money descending (none as 0).
  static void sortByCashierAndAmount(QList<BvAuditCashierEntity>& rows);
  // `more` sorted so and merged into `sorted` (sorted so already) after its equal rows: the
  // order of sorting both as one list, `sorted` first.
  static void mergeByCashierAndAmount(QList<BvAuditCashierEntity>& sorted, QList<BvAuditCashierEntity> more);

  // The cashier, or "匿名".
  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
