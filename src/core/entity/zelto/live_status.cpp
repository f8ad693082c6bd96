// Live status of employees, rooms and beds, computed at each call from the session's cached
// turn queue and open work orders. Nothing is remembered between calls.

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/record_context.h"

namespace tallora {

namespace {

using recordText::kComma;

// Visits the lines of the session's orders in their stored order and skips orders without details.
// The walk cannot be stopped early, so a caller that wants only the first match keeps a flag or
// pointer and ignores later lines.
template <class Fn>
void forEachOpenLine(Fn&& fn) {
  for (const auto& order : RecordContext::instance().orders()) {
    if (!order.orderDetail) continue;
    for (const auto& line : *order.orderDetail) fn(line);
  }
}

// A line in a room that is on the clock now.
bool runsInRoom(const WorkOrderDetailEntity& line) {
  // Missing times count as 0: without `cdate` the line has not started, and without `fdate` it has
  // not ended.
  return line.room && line.cdate.value_or(0) > 0 && line.fdate.value_or(0) < 1;
}

std::optional<qint64> employeeIdOf(const WorkOrderDetailEntity& line) {
  return line.employee ? line.employee->id : std::nullopt;
}

using recordText::dropTrailingComma;

}  // namespace

// The employee's own `leaved` flag counts only while `busy` is not true. A busy employee goes on
// to the look-up, which can still answer 停牌 from the turn queue.
QString EmployeeItemEntity::getStatus() const {
  if (busy != true && leaved == true) return QStringLiteral("停牌");
  return findStatusWithEmployeeId();
}

QString EmployeeItemEntity::findStatusWithEmployeeId(bool isDialog) const {
  // The turn queue is asked before the work orders, so a stopped employee reads 停牌 even with an
  // open line. Only the first entry with this id decides.
  for (const auto& entry : RecordContext::instance().queueEmployees()) {
    if (entry.id != id) continue;
    if (entry.leaved == true || entry.queueState == 2) return QStringLiteral("停牌");
    break;
  }
  const WorkOrderDetailEntity* found = nullptr;
  forEachOpenLine([&](const WorkOrderDetailEntity& line) {
    if (found || !line.service || !line.employee || line.employee->id != id) return;
    // Waiting means that `cdate` is absent, not that it is 0. A line with `cdate` 0 is neither
    // waiting nor running and is passed over, as is one with both times set above 0.
    const bool waiting = !line.cdate.has_value();
    const bool running = line.cdate.value_or(0) > 0 && line.fdate.value_or(0) < 1;
    if (waiting || running) found = &line;
  });
  QString out;
  if (found) {
    const QString serviceText = found->service->item.value_or(QString());
    // The chosen line is either waiting or running, so a present `cdate` is enough to tell that it
    // is running.
    if (found->cdate.has_value()) {
      out = isDialog ? serviceText + QStringLiteral("，正在服务，")
                     : serviceText + found->getViewItem(6);
    } else {
      out = found->getViewItem(6);
      if (!isDialog)
        out += QStringLiteral("服务时长") + QString::number(found->duration.value_or(0)) +
               QStringLiteral("分钟，");
    }
  }
  // Only a closing "，" goes; the timing text of a running line has none left.
  dropTrailingComma(out);
  // Idle covers both an employee without a matching line and a line whose text came out empty.
  return out.isEmpty() ? QStringLiteral("空闲") : out;
}

// Joins the shift with the queue state. A stopped queue wins over leave, and the work orders
// matter only when neither applies. For example, `scheduleRun` 1 with `queueState` 1 gives 上班中 and
// then 请假中, while an unset `scheduleRun` leaves the state alone.
QString EmployeeItemEntity::getBvStatus() const {
  QString shift;
  switch (scheduleRun.value_or(0)) {
    case 1: shift = QStringLiteral("上班中"); break;
    case 2: shift = QStringLiteral("加班中"); break;
    case 3: shift = QStringLiteral("不在班"); break;
    default: break;
  }
  QString state;
  if (queueState == 2) state = QStringLiteral("停排");
  else if (leaved == true || queueState == 1) state = QStringLiteral("请假中");
  else state = getStatus();
  return shift.isEmpty() ? state : shift + kComma + state;
}

// The bed's own flag settles it without a walk through the orders; otherwise one running line with
// the same bed id is enough.
bool RoomEntity::isBedBusy(const WorkBedEntity& bed) const {
  if (bed.busy == true) return true;
  bool busyNow = false;
  forEachOpenLine([&](const WorkOrderDetailEntity& line) {
    if (!busyNow && runsInRoom(line) && line.bed && line.bed->id == bed.id) busyNow = true;
  });
  return busyNow;
}

QString RoomEntity::getBedStatus() const {
  if (bedList)
    for (const auto& bed : *bedList)
      if (isBedBusy(bed)) return QStringLiteral("繁忙");
  return QStringLiteral("空闲");
}

// Wider than the bed test: a line that names this room holds it until `fdate` is set, even before
// the service starts. A waiting line therefore makes the room taken while its bed still reads 空闲.
bool RoomEntity::taken() const {
  bool held = false;
  forEachOpenLine([&](const WorkOrderDetailEntity& line) {
    if (!held && line.room && line.room->id == id && line.fdate.value_or(0) < 1) held = true;
  });
  if (held) return true;
  if (bedList)
    for (const auto& bed : *bedList)
      if (isBedBusy(bed)) return true;
  return false;
}

// Collects the busy beds of all rooms, not just this one, and rebuilds `bedServices` as a side
// effect. The list is cleared first, so repeated calls do not pile up old entries.
QList<WorkBedEntity> RoomEntity::getBusyBed() {
  bedServices.clear();
  QList<WorkBedEntity> out;
  forEachOpenLine([&](const WorkOrderDetailEntity& line) {
    if (!runsInRoom(line) || !line.bed) return;
    out.push_back(*line.bed);
    bedServices.push_back(RoomBedService{*line.bed, line.employee, line.service});
  });
  return out;
}

// Narrows the busy beds to this room by id and returns the room's own bed records instead of those
// nested in the lines. A bed with two running lines appears twice.
QList<WorkBedEntity> RoomEntity::getBedUseInRoom() {
  const QList<WorkBedEntity> busyBeds = getBusyBed();
  QList<WorkBedEntity> out;
  if (busyBeds.isEmpty() || !bedList || bedList->isEmpty()) return out;
  for (const auto& b : busyBeds) {
    for (const auto& own : *bedList) {
      if (own.id == b.id) {
        out.push_back(own);
        break;
      }
    }
  }
  return out;
}

QString RoomEntity::getBedStatusWithBed(const WorkBedEntity& bed) {
  QString text = QStringLiteral("空闲");
  // This call must come before `bedServices` is read, because it refills that list. Later matches
  // overwrite the text, so with several running lines on one bed the last one is shown.
  for (const auto& used : getBedUseInRoom()) {
    if (used.id != bed.id) continue;
    for (const auto& entry : bedServices) {
      if (entry.bed.id != used.id) continue;
      text = QStringLiteral("服务项目：") +
             (entry.service ? entry.service->name.value_or(QString()) : QString()) +
             QStringLiteral("，上钟人员：") +
             (entry.employee ? entry.employee->name.value_or(QString()) : QString());
    }
  }
  return text;
}

// Starts from `addDuration` and adds the length of the same employee's other lines that have not
// started. With `addDuration` 10 and two such lines of 60 and 45 the result is 115. This line is
// left out by its id; without an employee, the other lines without one are summed.
qint64 WorkOrderDetailEntity::queueWaitMinutes() const {
  qint64 wait = addDuration;
  const auto me = employeeIdOf(*this);
  forEachOpenLine([&](const WorkOrderDetailEntity& line) {
    if (line.id != id && employeeIdOf(line) == me && line.notStarted())
      wait += line.duration.value_or(0);
  });
  return wait;
}

}  // namespace tallora
