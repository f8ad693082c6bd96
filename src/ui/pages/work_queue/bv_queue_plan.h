#pragma once

// The chain edition's group adjustment of the turn queue: which employees are adjusted, what
// is done to them (overtime, stop, resume) and where they move. The plan is a list of
// copies of the queue; the session's queue itself never changes here.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "core/entity/object_item.h"
#include "core/entity/zelto/employee_item_entity.h"

namespace tallora::bv_queue {

// The extra operations, by id in the work-state list.
inline constexpr qint64 kOvertime = 1;  // "加班"
inline constexpr qint64 kStop = 2;      // "停排"
inline constexpr qint64 kResume = 3;    // "复排"
// The positions of the move.
inline constexpr qint64 kBefore = 0;  // "之前"
inline constexpr qint64 kAfter = 2;   // "之后"

// The employee's label in the tick picker: its text, its shift and its state.
QString label(const EmployeeItemEntity& e);
// One unticked entry per queue employee, in queue order (`description` the number).
QList<ObjectItemEntity> employeeRows(const QList<EmployeeItemEntity>& queue);
// "加班", "停排", "复排", unticked.
QList<ObjectItemEntity> workStates();

bool ticked(const ObjectItemEntity& row);
void setTicked(ObjectItemEntity& row, bool on);
// Ticks exactly the entries whose number is one of the "+"-separated parts of the text.
void tickBySerial(QList<ObjectItemEntity>& rows, const QString& text);
// Ticks exactly the employees of the shift named so; an empty name ticks nobody.
void tickByShift(QList<ObjectItemEntity>& rows, const QList<EmployeeItemEntity>& queue, const QString& shiftName);
// The ticked entries' numbers joined by "+", and their labels joined by "，".
QString serialText(const QList<ObjectItemEntity>& rows);
QString adjustedText(const QList<ObjectItemEntity>& rows);
QSet<qint64> tickedIds(const QList<ObjectItemEntity>& rows);
// The move targets: "不选择" (id 0), then every unticked employee in queue order.
QList<ObjectItemEntity> targetRows(const QList<ObjectItemEntity>& rows, const QList<EmployeeItemEntity>& queue);

struct Choice {
  QSet<qint64> ticked;   // employee ids
  QSet<qint64> states;   // kOvertime, kStop, kResume
  qint64 targetId = 0;   // 0: no move
  qint64 position = kBefore;
};
// The planned queue: copies with the plan fields set and numbered from 1.
QList<EmployeeItemEntity> plan(const QList<EmployeeItemEntity>& queue, const Choice& choice);

// What a save sends, in plan order.
struct Requests {
  QList<qint64> join;                 // overtime: one request for all of them
  QList<QPair<qint64, bool>> leaves;  // id and stop (true) or release (false)
  QList<qint64> queue;                // every employee
};
Requests requests(const QList<EmployeeItemEntity>& plan);
// The employee's text in the plan ("11号"), its number and name without one.
QString nameIn(const QList<EmployeeItemEntity>& plan, qint64 id);

// The preview's row in the list form: its grid cells (work_queue_cells::queuePlan) as one text.
QString detailText(const EmployeeItemEntity& e);

}  // namespace tallora::bv_queue
