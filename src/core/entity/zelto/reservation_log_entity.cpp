/*
 * Turns the history of reservations into readable text. A log entry carries the reservation before
 * and after a change as two JSON texts; findContent decodes both and lists the fields that differ,
 * or describes the old reservation for a deletion. getDescription adds the operator and the
 * console to that. Nothing is cached, so each call decodes the texts again.
 */
#include "core/entity/zelto/reservation_log_entity.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/utils/number_ex.h"

namespace tallora {

using RL = ReservationLogEntity;
using RR = ReservationRecordEntity;

// operator is a C++ keyword, so the member is called operator_ while the wire key keeps the plain
// word.
TALLORA_RECORD_CODEC(ReservationLogEntity,
  c.field("old_date", &RL::old_date)
   .field("new_date", &RL::new_date)
   .field("type", &RL::type)
   .field("cdate", &RL::cdate)
   .field("console", &RL::console)
   .field("id", &RL::id)
   .field("storeId", &RL::storeId)
   .field("item", &RL::item)
   .field("description", &RL::description)
   .field("operator", &RL::operator_);
)

TALLORA_RECORD_CODEC(ReservationRecordEntity,
  c.field("rid", &RR::rid)
   .field("title", &RR::title)
   .field("note", &RR::note)
   .field("cdate", &RR::cdate)
   .field("id", &RR::id)
   .field("storeId", &RR::storeId)
   .field("item", &RR::item)
   .field("description", &RR::description);
)

namespace {

using recordText::kComma;
const QString kMinuteForm = QStringLiteral("yyyy年MM月dd日 HH:mm");

// The reservation in a JSON object text; a missing text, or one that is no object or does
// not decode, gives none.
std::optional<ReservationEntity> reservationOf(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const Json obj = parseJsonLenient(text->toStdString());
  if (!obj.is_object()) return std::nullopt;
  return convert<ReservationEntity>(obj, "reservation");
}

using recordText::orEmpty;
// Only a missing console reads 苹果端; an empty text is shown as it is.
QString consoleText(const RL& l) { return l.console.value_or(QStringLiteral("苹果端")); }
QString logTime(const RL& l) {
  return intEx::toTime(l.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

}  // namespace

QString ReservationLogEntity::findContent() const {
  const auto oldR = reservationOf(old_date);
  const auto newR = reservationOf(new_date);
  // type is optional, and an unset one does not equal 1, so such an entry is described as a
  // change.
  if (type == 1) {
    if (!oldR) return QStringLiteral("删除预约");
    return QStringLiteral("删除预约：") + orEmpty(oldR->name) + kComma + orEmpty(oldR->tel) + kComma +
           (oldR->rs ? enumTitle(*oldR->rs) : QString()) + QStringLiteral("，预约时间：") +
           intEx::toTime(oldR->vdate, kMinuteForm) + kComma + orEmpty(oldR->reservDataDescription) +
           kComma + orEmpty(oldR->remark);
  }
  QString changes;
  // Differences need both sides. If either is missing, changes stays empty and the fallback text
  // below takes over.
  if (oldR && newR) {
    // Adds one entry when the two values differ and nothing when they are equal. A remark going
    // from A to B gives 备注由A 修改为：B， with the comma left for the next entry. The labels are narrow
    // literals, hence fromUtf8.
    auto piece = [&](const char* label, const std::optional<QString>& a,
                     const std::optional<QString>& b) {
      if (a != b)
        changes += QString::fromUtf8(label) + orEmpty(a) + QStringLiteral(" 修改为：") + orEmpty(b) + kComma;
    };
    piece("姓名由", oldR->name, newR->name);
    piece("联系方式由", oldR->tel, newR->tel);
    piece("状态由", oldR->stateDesc, newR->stateDesc);
    // The raw times are compared first, so formatting is done only for a change. piece then
    // compares the formatted minutes: a move from 10:00:05 to 10:00:40 gives two equal texts and
    // no entry.
    if (oldR->vdate != newR->vdate)
      piece("到店时间由", intEx::toTime(oldR->vdate, kMinuteForm),
            intEx::toTime(newR->vdate, kMinuteForm));
    piece("预约项目由", oldR->reservDataDescription, newR->reservDataDescription);
    piece("备注由", oldR->remark, newR->remark);
  }
  if (changes.isEmpty()) changes = QStringLiteral("无修改，");
  if (!oldR) return changes;
  // Both the listed changes and the fallback end in ， at this point, so cutting one character is
  // right in either case.
  changes.chop(1);
  return QStringLiteral("原预约：") + orEmpty(oldR->name) + kComma + orEmpty(oldR->tel) + kComma + changes;
}

QString ReservationLogEntity::getItem() const { return logTime(*this); }

QString ReservationLogEntity::getDescription() const {
  // operator_ is a Box that may be empty, so it is tested before its name is read; without an
  // operator the label stays with nothing after it.
  return findContent() + QStringLiteral("\n操作员：") +
         (operator_ ? orEmpty(operator_->name) : QString()) + kComma + consoleText(*this);
}

QString ReservationRecordEntity::getDescription() const {
  // An unset cdate is formatted as time 0, and a missing note leaves the text starting with the
  // comma.
  return orEmpty(note) + kComma + intEx::toTime(cdate.value_or(0));
}

bool ReservationLogEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("type")) return setOptionalField(type, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

// note and rid are not among the keys, so they can't be changed this way and give false.
bool ReservationRecordEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("title")) return setOptionalField(title, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

}  // namespace tallora
