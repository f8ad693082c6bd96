#pragma once

// The store's business audit of a period and its money flow by day ("api/audit2/*"),
// computed from the stored bills, goods sales, member logs, purchases, ledger, members and
// finished work lines; and what the other reports of a period read with it.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "lib/api/call.h"

namespace tallora::standin {

class StoreRoutes;
void registerAuditApi(StoreRoutes& routes);

// The period a report asks for: `month` (yyyyMM, the settlement month from the store's
// `sdate` at 03:00 to the same day of the next month) or `start` and `end` (epoch ms).
Result<QPair<qint64, qint64>> auditPeriod(const Call& c);
// "12.35", "100", "-0.5": whole fen as yuan without trailing zeros.
QString auditYuanText(qint64 fen);
// The record's `cdate` lies in [first, second).
bool auditWithin(const Json& r, const QPair<qint64, qint64>& period);
// A record that still counts: not deleted, not made invalid.
bool auditLive(const Json& r);
// The live records of a module made in the period.
QList<Json> auditRows(const Call& c, const QString& module, const QPair<qint64, qint64>& period);
// The payment types' names: the built-in ones and the store's. A report naming many payments
// reads them once.
class AuditPaymentNames {
 public:
  explicit AuditPaymentNames(const Call& c);
  // The type's name, else "其他支付".
  QString operator()(qint64 id) const;

 private:
  QHash<qint64, QString> _names;
};
QString auditPaymentName(const Call& c, qint64 id);

}  // namespace tallora::standin
