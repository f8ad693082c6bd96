#pragma once

// What a line earns its employee: a service line by the commission scheme of her job title, a
// goods line by the goods' commission. Lines are stamped as they are finished or settled (a
// work order's clock-off and checkout, a bill's service lines, a goods sale), so that every
// staff report sums the same figures.

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
struct WorkScope;

// A title's rules text (`data`), whose digit-only keys may stand without quotes, as the object
// it holds; nothing when it holds none.
std::optional<Json> readTitleRules(const QString& data);

// A service line as the schemes see it; amounts in fen.
struct ServiceWork {
  qint64 serviceId = 0;
  QString assignType;  // an AssignType name; an empty one is a turn (QUEUE)
  double count = 0;    // times
  double hours = 0;    // clocks
  qint64 shouldFen = 0;     // receivable
  qint64 realFen = 0;       // received
  qint64 principalFen = 0;  // of what was received, the card's principal
};

// What the employee finished before a line in the line's month: the ladders go on from it.
struct EarlierWork {
  QHash<qint64, double> countOf;  // times per service
  double hours = 0;
  double appointCount = 0;
  void add(const ServiceWork& w);
};

// The commission of one service line under a title's rules (its `type` the scheme), in fen.
qint64 serviceCommissionFen(const Json& rules, const ServiceWork& work, const EarlierWork& earlier);

// Stamps, in yuan, the commission of the lines a record holds as they are finished or settled:
// a bill's service lines (`consumeDetail`, their `fixDeduct`) and a goods sale's lines
// (`supplyExpenses`, their `commission`) before the record is stored; the lines `lineIds` of
// a work order (`orderDetail`, their `deduct`) as they are clocked off or settled. A line
// stamped again (a clocked-off line at its checkout) gets its figure anew, never a second one.
void stampCommissions(const WorkScope& scope, Json& record, const QSet<qint64>& lineIds = {});
void stampCommissions(const Call& c, Json& record, const QSet<qint64>& lineIds = {});

}  // namespace tallora::standin
