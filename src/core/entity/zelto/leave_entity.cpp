/*
 * Decodes leave records and attendance changes and turns them into title and description texts.
 * For a leave, the title first picks a unit for the length, and that choice also sets whether
 * start and end are shown with the time of day. The attendance texts take the employee's name from
 * the `RecordContext` by id, while the operator's name comes from the record itself.
 */
#include "core/entity/zelto/leave_entity.h"

#include "core/entity/json_convert.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora {

using LE = LeaveEntity;
using AL = AttendanceLogEntity;

// The title is tried before the value name, and text that fits neither gives LEAVE, so the caller
// gets a usable kind and has no failure to handle.
LeaveType leaveTypeFromWire(const QString& text) {
  if (auto byTitle = enumByTitle<LeaveType>(text)) return *byTitle;
  return enumByName<LeaveType>(text).value_or(LeaveType::LEAVE);
}

TALLORA_RECORD_CODEC(LeaveEntity,
  c.field("employeeId", &LE::employeeId)
   .field("employeeName", &LE::employeeName)
   .field("startDate", &LE::startDate)
   .field("endDate", &LE::endDate)
   .field("day", &LE::day)
   .field("duration", &LE::duration)
   .field("opId", &LE::opId)
   .field("opName", &LE::opName)
   .field("reason", &LE::reason)
   .custom("type",
           [](LE& r, const Json& v) {
             // A null leaves `type` unset, while an unknown text becomes LEAVE, so a missing kind
             // and an unknown one stay distinguishable.
             if (!v.is_null()) r.type = leaveTypeFromWire(json_detail::textForm(v));
           },
           [](const LE& r) { return toJsonValue(r.type); })
   .field("cdate", &LE::cdate)
   .field("remark", &LE::remark)
   .field("id", &LE::id);
)

TALLORA_RECORD_CODEC(AttendanceLogEntity,
  c.field("opId", &AL::opId)
   .field("opName", &AL::opName)
   .field("action", &AL::action)
   .field("employeeId", &AL::employeeId)
   .field("origin", &AL::origin)
   .field("params", &AL::params)
   .field("data", &AL::data)
   .field("remark", &AL::remark)
   .field("cdate", &AL::cdate);
)

namespace {

const QString kLeaveDay = QStringLiteral("yyyy年MM月dd日");
const QString kDayTime = QStringLiteral("yyyy年MM月dd日 HH:mm");
using recordText::kMinuteMs;
using recordText::kDayMs;

using recordText::timeText;

// The length with the start and end in the form that goes with its unit.
struct LeaveSpan {
  QString length;
  QString start;
  QString end;
};

// Both ends take the same form, so a title cannot mix a bare date with a date and time.
LeaveSpan spanWith(const LE& l, QString length, const QString& form) {
  return {std::move(length), timeText(l.startDate, form), timeText(l.endDate, form)};
}

qint64 spanMs(const LE& l) { return l.endDate.value_or(0) - l.startDate.value_or(0); }
double minutesOf(const LE& l) { return l.duration.value_or(0) / 60.0; }

// The list title looks at whole days of the span first, then at the server's length.
LeaveSpan titleSpan(const LE& l) {
  // Integer division drops the part of a day: a span of 36 hours gives 1 and is shown as 1天. A
  // span under 24 hours gives 0 and falls through to the server's `duration`.
  const qint64 days = spanMs(l) / kDayMs;
  if (days >= 1) return spanWith(l, QString::number(days) + QStringLiteral("天"), kLeaveDay);
  // From here the length is in minutes: a `duration` of 5400 seconds gives 90, which is not under
  // 60 but under 1440, so it is passed on as 1.5 hours. A missing duration counts as 0 minutes.
  const double m = minutesOf(l);
  if (m < 60) return spanWith(l, doubleEx::toStrWithSuffix(m, QStringLiteral("分钟")), kDayTime);
  if (m < 1440) return spanWith(l, doubleEx::toStrWithSuffix(m / 60, QStringLiteral("小时")), kDayTime);
  return spanWith(l, doubleEx::toStrWithSuffix(m / 720, QStringLiteral("天")), kLeaveDay);
}

QString applyTime(const LE& l) { return timeText(l.cdate, QStringLiteral("yyyy年MM月dd日 HH:mm:ss")); }

}  // namespace

QString LeaveEntity::getItem() const {
  const LeaveSpan s = titleSpan(*this);
  QString out = employeeName.value_or(QString()) + QStringLiteral("，开始时间：") + s.start +
                QStringLiteral("，结束时间：") + s.end + QStringLiteral("，请假时长") + s.length +
                QStringLiteral("，类型：") + reason.value_or(QString());
  if (remark && !remark->isEmpty()) out += QStringLiteral("，备注：") + *remark;
  return out;
}

QString LeaveEntity::getDescription() const {
  return QStringLiteral("操作员：") + opName.value_or(QString()) + QStringLiteral("，操作时间：") +
         applyTime(*this);
}

namespace {

QString employeeNameOf(const AL& a) {
  // The log record has no employee name of its own, so it is looked up by id; a missing id is
  // looked up as 0.
  return RecordContext::instance().findEmployeeNameById(a.employeeId.value_or(0));
}

}  // namespace

QString AttendanceLogEntity::actionText() const {
  return action.value_or(QStringLiteral("修改工作时段"));
}

QString AttendanceLogEntity::getItem() const {
  const QString name = employeeNameOf(*this);
  // An empty name from the look-up reads as 无, which keeps the sentence whole for an employee the
  // session cannot name.
  QString out = QStringLiteral("员工：") + (name.isEmpty() ? QStringLiteral("无") : name) +
                QStringLiteral("，") + actionText();
  // Changed content and remark bring their own label and comma, so an unset or empty one leaves no
  // bare label behind.
  if (data && !data->isEmpty()) out += QStringLiteral("，修改内容：") + *data;
  if (remark && !remark->isEmpty()) out += QStringLiteral("，备注：") + *remark;
  return out;
}

QString AttendanceLogEntity::getDescription() const {
  return QStringLiteral("操作员：") + opName.value_or(QString()) + QStringLiteral("，修改时间：") +
         intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

}  // namespace tallora
