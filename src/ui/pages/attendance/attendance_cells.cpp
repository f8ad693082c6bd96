#include "ui/pages/attendance/attendance_cells.h"

#include <utility>

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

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

namespace {

struct LeaveSpan {
  QString length;
  QString start;
  QString end;
};

// The unit comes from the server's length, the count from whole units of the span.
LeaveSpan gridSpan(const LeaveEntity& l) {
  const QString day = QStringLiteral("yyyy年MM月dd日");
  const QString minute = QStringLiteral("yyyy年MM月dd日 HH:mm");
  const auto with = [&l](QString length, const QString& form) {
    return LeaveSpan{std::move(length), recordText::timeText(l.startDate, form), recordText::timeText(l.endDate, form)};
  };
  const double m = l.duration.value_or(0) / 60.0;
  const qint64 span = l.endDate.value_or(0) - l.startDate.value_or(0);
  if (m < 60) return with(QString::number(span / recordText::kMinuteMs) + QStringLiteral("分钟"), minute);
  if (m >= 1440) return with(QString::number(span / recordText::kDayMs) + QStringLiteral("天"), day);
  const qint64 h = span / (60 * recordText::kMinuteMs);
  if (h % 24 == 0) return with(QString::number(h / 24) + QStringLiteral("天"), day);
  return with(QString::number(h) + QStringLiteral("小时"), minute);
}

}  // namespace

QList<ListColumn<LeaveEntity>> leaves() {
  using L = LeaveEntity;
  return {
      column<L>("员工", [](const L& l) -> QString { return l.employeeName.value_or(QString()); }),
      column<L>("开始时间", [](const L& l) -> QString { return gridSpan(l).start; }),
      column<L>("结束时间", [](const L& l) -> QString { return gridSpan(l).end; }),
      column<L>("实际请假时长", [](const L& l) -> QString { return gridSpan(l).length; }),
      column<L>("类型", [](const L& l) -> QString { return l.reason.value_or(QString()); }),
      column<L>("备注", [](const L& l) -> QString { return l.remark.value_or(QString()); }),
      column<L>("操作员", [](const L& l) -> QString { return l.opName.value_or(QString()); }),
      column<L>("申请时间",
                [](const L& l) -> QString { return recordText::timeText(l.cdate, QStringLiteral("yyyy年MM月dd日 HH:mm:ss")); }),
  };
}

QList<ListColumn<AttendanceLogEntity>> attendanceLog() {
  using A = AttendanceLogEntity;
  return {
      column<A>("员工",
                [](const A& a) -> QString { return RecordContext::instance().findEmployeeNameById(a.employeeId.value_or(0)); }),
      column<A>("修改模块", [](const A& a) -> QString { return a.actionText(); }),
      column<A>("修改内容", [](const A& a) -> QString { return a.data.value_or(QString()); }),
      column<A>("备注", [](const A& a) -> QString { return a.remark.value_or(QString()); }),
      column<A>("操作员", [](const A& a) -> QString { return a.opName.value_or(QString()); }),
      column<A>("修改时间",
                [](const A& a) -> QString { return intEx::toTime(a.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss")); }),
  };
}

}  // namespace tallora::attendance_cells
