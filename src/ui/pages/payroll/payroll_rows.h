#pragma once

// What the payroll pages hand each other, and the rules of the month's payroll list: one row
// per employee, a cross-store employee's rows combined under "所有分店", and a payment
// followed on the shown rows in place.

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/employee_pay_roll_entity.h"
#include "core/eventbus/events.h"

namespace tallora {

// The argument of the payment records: the payroll row and its store rows (may be empty).
struct PayRollItemData {
  AuditEmployeeEntity item;
  QList<AuditEmployeeEntity> childItems;
};

// The argument of the payment editor.
struct PayRollRecordEditData {
  qint64 employeeId = 0;
  qint64 month = 0;  // yyyyMM
  Money supplySalary;  // still to pay before this payment
  Money paidSalary;    // paid before this payment
  QString employeeInfo;
  EmployeePayRollEntity record;  // a new one when adding
  // The store rows of a combined row: with more than one, every row is paid at once.
  QList<AuditEmployeeEntity> branchRows;
};

namespace payroll {

inline const QString kAllStores = QStringLiteral("所有分店");

// A row of `employeeId` 0 (or none) is the month's total.
bool isTotal(const AuditEmployeeEntity& row);
// The employee cache's names by id (GlobalInfo::employees), the one thing grouping reads from
// the session: taken on the UI thread and handed in, grouping may run on a worker.
using EmployeeNames = QHash<qint64, QString>;
EmployeeNames cachedNames();
// The rows of all pages loaded so far as the list shows them: the month set on each, the
// total first, then by still-to-pay, largest first; rows of one `refId` (not 0) combined into
// one row under "所有分店" that keeps a copy of each in `storeRows`, every employee row one of
// itself. A combined row's name comes from `names` when a row of the current store joins it.
QList<AuditEmployeeEntity> groupRows(QList<AuditEmployeeEntity> rows, qint64 month, qint64 currentStoreId,
                                     const EmployeeNames& names = cachedNames());
// A further page added to rows `groupRows` (or this) made: the rows regrouping every row loaded
// would give, from the rows the page adds or joins alone while the rows shown are still in the
// list's order (else everything loaded is regrouped).
void addPage(QList<AuditEmployeeEntity>& shown, QList<AuditEmployeeEntity> page, qint64 month, qint64 currentStoreId,
             const EmployeeNames& names = cachedNames());
// The rows `groupRows` was given back: the totals and every store row.
QList<AuditEmployeeEntity> sourceRows(const QList<AuditEmployeeEntity>& shown);

// Applies a payment to the shown rows; the indexes changed, none when the event is not theirs.
// A branch list (rows handed in) has no store rows: its matching row takes the new paid amount.
QList<int> applyPayment(QList<AuditEmployeeEntity>& shown, const PayRollInfoEvent& e, bool branchList);
// The same for the one row of the detail: only for its `employeeId` or `refId`; the total's
// detail follows every change. False when it is not the row's.
bool applyPaymentToDetail(AuditEmployeeEntity& row, bool total, const PayRollInfoEvent& e);

// The row as the editor shows it: its item text, "。\n", its description.
QString rowInfo(const AuditEmployeeEntity& row);
// Whom a payment from the records page is made to: the `refId` of another store's employee,
// else the `employeeId`.
qint64 payeeOf(const AuditEmployeeEntity& row);

}  // namespace payroll

}  // namespace tallora

Q_DECLARE_METATYPE(tallora::PayRollItemData)
Q_DECLARE_METATYPE(tallora::PayRollRecordEditData)
