/*
 * Turns the picks of the group adjustment into a planned copy of the queue, and that copy into the
 * id lists to be sent. Picker rows carry the ticks, set from typed numbers or from a shift, and
 * tickedIds reduces them to ids. The plan step then applies states and move to copies of the
 * employees, and requests reads the fields the plan has set. Nothing is kept between calls, so the
 * caller owns both the rows and the queue.
 */
#include "ui/pages/work_queue/bv_queue_plan.h"

#include <QStringList>

#include "ui/pages/work_queue/work_queue_cells.h"

namespace tallora::bv_queue {

namespace {

QString text(const EmployeeItemEntity& e) { return e.item ? *e.item : e.getItem(); }

QString shiftName(const EmployeeItemEntity& e) { return e.circleOrder ? e.circleOrder->name : QString(); }

}  // namespace

// Off duty (scheduleRun 3) hides the queue state altogether. On duty, queueState 2 is tested
// before leave, so an employee with state 2 who is also marked leaved reads as "停排".
QString label(const EmployeeItemEntity& e) {
  QString state;
  if (e.scheduleRun == 3) {
    state = QStringLiteral("不在班");
  } else {
    state = QStringLiteral("在班");
    if (e.queueState == 2)
      state += QStringLiteral("，停排");
    else if (e.queueState == 1 || e.leaved == true)
      state += QStringLiteral("，请假中");
  }
  return text(e) + shiftName(e) + state;
}

QList<ObjectItemEntity> employeeRows(const QList<EmployeeItemEntity>& queue) {
  QList<ObjectItemEntity> rows;
  rows.reserve(queue.size());
  for (const EmployeeItemEntity& e : queue) {
    ObjectItemEntity r(e.id, label(e), e.sn.value_or(QString()));
    r.entity = false;
    rows.append(std::move(r));
  }
  return rows;
}

QList<ObjectItemEntity> workStates() {
  QList<ObjectItemEntity> rows{{kOvertime, QStringLiteral("加班")}, {kStop, QStringLiteral("停排")},
                               {kResume, QStringLiteral("复排")}};
  for (ObjectItemEntity& r : rows) r.entity = false;
  return rows;
}

// The tick lives in the row's entity: setTicked writes it, and the row builders start it at false
// so that no row begins without a value.
bool ticked(const ObjectItemEntity& row) { return row.selected(); }

void setTicked(ObjectItemEntity& row, bool on) { row.entity = on; }

void tickBySerial(QList<ObjectItemEntity>& rows, const QString& typed) {
  const QStringList parts = typed.split(QLatin1Char('+'));
  for (ObjectItemEntity& r : rows) {
    const QString sn = r.description.value_or(QString());
    // Parts are compared whole and untrimmed: "1+12" ticks numbers 1 and 12 but not 11. The empty
    // check matters for text such as "8+", whose last part is empty and would otherwise tick
    // everyone without a number.
    setTicked(r, !sn.isEmpty() && parts.contains(sn));
  }
}

void tickByShift(QList<ObjectItemEntity>& rows, const QList<EmployeeItemEntity>& queue, const QString& name) {
  for (ObjectItemEntity& r : rows) {
    bool on = false;
    if (!name.isEmpty())
      for (const EmployeeItemEntity& e : queue)
        if (e.id == r.id && e.circleOrder && e.circleOrder->name == name) on = true;
    setTicked(r, on);
  }
}

QString serialText(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows)
    if (ticked(r)) out << r.description.value_or(QString());
  return out.join(QLatin1Char('+'));
}

QString adjustedText(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows)
    if (ticked(r)) out << r.item.value_or(QString());
  return out.join(QStringLiteral("，"));
}

QSet<qint64> tickedIds(const QList<ObjectItemEntity>& rows) {
  QSet<qint64> out;
  for (const ObjectItemEntity& r : rows)
    if (ticked(r) && r.id) out.insert(*r.id);
  return out;
}

QList<ObjectItemEntity> targetRows(const QList<ObjectItemEntity>& rows, const QList<EmployeeItemEntity>& queue) {
  QList<ObjectItemEntity> out{{0, QStringLiteral("不选择")}};
  const QSet<qint64> on = tickedIds(rows);
  // Ticked employees are left out because the group cannot be placed relative to one of its own
  // members.
  for (const EmployeeItemEntity& e : queue)
    if (e.id && !on.contains(*e.id)) out.append(ObjectItemEntity(e.id, text(e)));
  return out;
}

QList<EmployeeItemEntity> plan(const QList<EmployeeItemEntity>& queue, const Choice& c) {
  QList<EmployeeItemEntity> work;
  work.reserve(queue.size());
  for (EmployeeItemEntity e : queue) {
    // Both plan fields are cleared on the copy first, so a value already in the queue entity
    // cannot turn into a request. They stay empty for anyone unticked or without a queueState.
    e.joinCircleQueue.reset();
    e.extralLeaved.reset();
    if (!c.states.isEmpty() && e.id && c.ticked.contains(*e.id) && e.queueState) {
      const qint64 s = *e.queueState;
      // Overtime and stop are independent here: with both picked, the employee is joined and
      // stopped. Resume alone changes nothing in state 0.
      if (s == 0) {
        if (c.states.contains(kOvertime)) e.joinCircleQueue = true;
        if (c.states.contains(kStop)) e.extralLeaved = true;
      } else if (s == 1 || s == 2) {
        if (c.states.contains(kOvertime)) e.joinCircleQueue = true;
        if (c.states.contains(kStop) || c.states.contains(kResume)) e.extralLeaved = false;
      }
    }
    work.append(std::move(e));
  }
  // The queue is rebuilt as three blocks around the target, each in its old order. With queue 1,
  // 2, 3, 4, ticked 1 and 3 and target 4, "after" gives 2, 4, 1, 3 and "before" gives 1, 3, 4, 2.
  // A target that is no longer in the queue leaves the order as it was.
  if (c.targetId != 0) {
    QList<EmployeeItemEntity> mine, others;
    std::optional<EmployeeItemEntity> target;
    for (const EmployeeItemEntity& e : work) {
      if (e.id == c.targetId)
        target = e;
      else if (e.id && c.ticked.contains(*e.id))
        mine.append(e);
      else
        others.append(e);
    }
    if (target) {
      work = c.position == kAfter ? others + QList<EmployeeItemEntity>{*target} + mine
                                  : mine + QList<EmployeeItemEntity>{*target} + others;
    }
  }
  // Numbering comes after the move, so the index shows the new place.
  qint64 index = 1;
  for (EmployeeItemEntity& e : work) e.index = index++;
  return work;
}

Requests requests(const QList<EmployeeItemEntity>& plan) {
  Requests r;
  for (const EmployeeItemEntity& e : plan) {
    const qint64 id = e.id.value_or(0);
    if (e.joinCircleQueue == true) r.join.append(id);
    // Tests whether a value is present, not whether it is true: false is a release that must be
    // sent too.
    if (e.extralLeaved) r.leaves.append({id, *e.extralLeaved});
    r.queue.append(id);
  }
  return r;
}

// The grid's cells as one sentence, in their order; only the number reads "8号" there.
QString detailText(const EmployeeItemEntity& e) {
  QStringList parts;
  for (const ListColumn<EmployeeItemEntity>& c : work_queue_cells::queuePlan()) {
    QString text = c.text(e);
    if (c.title == QStringLiteral("工号") && !text.isEmpty()) text += QStringLiteral("号");
    parts << c.title + QStringLiteral("：") + text;
  }
  return parts.join(QStringLiteral("，"));
}

QString nameIn(const QList<EmployeeItemEntity>& plan, qint64 id) {
  // Unlike text(), an empty item also falls back to getItem(), so a failure message still names
  // somebody; an id not in the plan gives an empty string.
  for (const EmployeeItemEntity& e : plan)
    if (e.id == id) return e.item && !e.item->isEmpty() ? *e.item : e.getItem();
  return QString();
}

}  // namespace tallora::bv_queue
