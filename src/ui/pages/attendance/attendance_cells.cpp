#include "ui/pages/attendance/attendance_cells.h"

#include "core/entity/zelto/record_text.h"

namespace tallora::attendance_cells {

QList<ListColumn<ShiftEntity>> shifts() {
  using S = ShiftEntity;
  return {
      column<S>("时间段名称", [](const S& s) -> QString { return s.name.value_or(QString()); }),
      column<S>("上班时间", [](const S& s) -> QString { return BaseItemEntity::getTime(s.arriveTime.value_or(0)); }),
      column<S>("下班时间", [](const S& s) -> QString { return BaseItemEntity::getTime(s.leaveTime.value_or(0)); }),
  };
}

QList<ListColumn<CircleEntity>> rotations() {
  using C = CircleEntity;
  return {
      column<C>("班次设置", [](const C& c) -> QString { return c.name.value_or(QString()); }),
      column<C>("循环周期（天）",
                [](const C& c) -> QString { return QString::number(c.data ? c.data->size() : 0) + QStringLiteral("天"); }),
      column<C>("循环周期内每天上班时间", [](const C& c) -> QString { return CircleEntity::getWorkTime(c.data); }),
  };
}

QList<ListColumn<EmployeeItemEntity>> employeeRotations() {
  using E = EmployeeItemEntity;
  return {
      column<E>("员工", [](const E& e) -> QString { return e.getReferItem(); }),
      column<E>("班次", [](const E& e) -> QString { return e.findOrderName(); }),
      column<E>("开始时间", [](const E& e) -> QString { return e.getArriveTime(); }),
  };
}

QList<ListColumn<ScheduleEntity>> scheduleDays() {
  using D = ScheduleEntity;
  return {
      column<D>("自然日", [](const D& d) -> QString { return d.dayText(); }),
      column<D>("工作安排", [](const D& d) -> QString { return d.markText() + QStringLiteral(" ") + d.arrangementText(); }),
  };
}

QList<ListColumn<WorkAddtimeEntity>> overtimes() {
  using W = WorkAddtimeEntity;
  const QString minute = QStringLiteral("yyyy年MM月dd日 HH:mm");
  return {
      column<W>("员工", [](const W& w) -> QString { return w.employeeName.value_or(QString()); }),
      column<W>("开始时间", [minute](const W& w) -> QString { return recordText::timeText(w.startDate, minute); }),
      column<W>("结束时间", [minute](const W& w) -> QString { return recordText::timeText(w.endDate, minute); }),
      column<W>("备注", [](const W& w) -> QString { return w.remark; }),
  };
}

}  // namespace tallora::attendance_cells
