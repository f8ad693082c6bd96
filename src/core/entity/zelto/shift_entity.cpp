/*
 * Puts work periods, rotations and schedule days into readable text. ShiftEntity::span is the
 * common piece: a rotation strings together the spans of its numbered days, a schedule day those
 * of its own periods. Both append "，" after each piece and drop the last one at the end. A
 * schedule day's title then joins its date, a mark and that arrangement.
 */
#include "core/entity/zelto/shift_entity.h"

#include <QDate>

namespace tallora {

TALLORA_RECORD_CODEC(ShiftEntity,
  c.field("name", &ShiftEntity::name)
   .field("arriveTime", &ShiftEntity::arriveTime)
   .field("leaveTime", &ShiftEntity::leaveTime)
   .field("id", &ShiftEntity::id)
   .field("choosed", &ShiftEntity::choosed);
)

TALLORA_RECORD_CODEC(CircleDayEntity,
  c.field("idx", &CircleDayEntity::idx)
   .field("shiftList", &CircleDayEntity::shiftList);
)

TALLORA_RECORD_CODEC(CircleEntity,
  c.field("name", &CircleEntity::name)
   .field("id", &CircleEntity::id)
   .field("data", &CircleEntity::data);
)

TALLORA_RECORD_CODEC(ScheduleEntity,
  c.field("employeeId", &ScheduleEntity::employeeId)
   .field("digitalDate", &ScheduleEntity::digitalDate)
   .field("shiftList", &ScheduleEntity::shiftList)
   .field("date", &ScheduleEntity::date)
   .field("adjust", &ScheduleEntity::adjust)
   .field("id", &ScheduleEntity::id);
)

TALLORA_RECORD_CODEC(CirlcleOrderCircleDatePairs,
  c.field("start", &CirlcleOrderCircleDatePairs::start)
   .field("end", &CirlcleOrderCircleDatePairs::end);
)

TALLORA_RECORD_CODEC(CirlcleOrderEntity,
  c.field("time", &CirlcleOrderEntity::time)
   .field("order", &CirlcleOrderEntity::order)
   .field("name", &CirlcleOrderEntity::name)
   .field("circleDatePairs", &CirlcleOrderEntity::circleDatePairs);
)

QString ShiftEntity::span() const {
  // With 32400 and 64800 seconds this gives "9时00分至18时00分".
  return getTime(arriveTime.value_or(0)) + QStringLiteral("至") + getTime(leaveTime.value_or(0));
}

QString ShiftEntity::getDescription() const {
  return QStringLiteral("上班时间：") + getTime(arriveTime.value_or(0)) +
         QStringLiteral("，下班时间：") + getTime(leaveTime.value_or(0));
}

QString CircleEntity::getWorkTime(const std::optional<QList<CircleDayEntity>>& days) {
  if (!days) return {};
  QString out;
  for (const auto& day : *days) {
    // idx counts from 0 and the text from 1: idx 0 reads "第1天", as does a missing idx.
    out += QStringLiteral("第") + QString::number(day.idx.value_or(0) + 1) + QStringLiteral("天：");
    if (!day.shiftList) {
      out += QStringLiteral("休息日，");
      continue;
    }
    for (const auto& s : *day.shiftList) out += s.span() + QStringLiteral("，");
  }
  // The pieces are separated, the text does not end in one ("…，；" in a spoken row).
  if (out.endsWith(u'，')) out.chop(1);
  return out;
}

QString ScheduleEntity::dayText() const {
  if (!digitalDate) return {};
  // The number must have the eight digits of yyyyMMdd; a month of 13, for instance, gives an
  // invalid QDate and so an empty text.
  const QDate d = QDate::fromString(QString::number(*digitalDate), QStringLiteral("yyyyMMdd"));
  return d.isValid() ? d.toString(QStringLiteral("yyyy年MM月dd日")) : QString();
}

QString ScheduleEntity::arrangementText() const {
  QString out;
  if (!shiftList || shiftList->isEmpty()) {
    out = QStringLiteral("休息日，");
  } else {
    for (const auto& s : *shiftList) out += s.span() + QStringLiteral("，");
  }
  // Both branches end in "，", so cutting one character always hits a separator and never part of a
  // time.
  out.chop(1);
  return out;
}

QString ScheduleEntity::markText() const {
  // An empty optional does not equal false, so a day without the flag is marked "调换为：", like one
  // whose flag is true.
  return adjust == false ? QStringLiteral("工作安排：") : QStringLiteral("调换为：");
}

QString ScheduleEntity::getItem() const {
  return dayText() + QStringLiteral("，") + markText() + QStringLiteral(" ") + arrangementText();
}

}  // namespace tallora
