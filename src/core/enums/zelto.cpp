/*
 * Maps names, titles, ids and edition codes to enum values, and words a card's validity term for
 * display. Lookups either fall back to a fixed value or return an empty optional, so a caller can
 * detect a miss just with the latter.
 */
#include "core/enums/zelto.h"

#include <QDateTime>

namespace tallora {

AssignType assignTypeFindByName(const QString& name) {
  return enumByName<AssignType>(name).value_or(AssignType::QUEUE);
}

AssignType assignTypeFromJson(const QString& name) { return assignTypeFindByName(name); }

LeaveType leaveTypeByName(const QString& title) {
  return enumByTitle<LeaveType>(title).value_or(LeaveType::LEAVE);
}

std::optional<PaymentType> paymentTypeIdOf(qint64 id) {
  for (PaymentType t : enumValues<PaymentType>())
    if (paymentTypeId(t) == id) return t;
  return std::nullopt;
}

QString getTermDesc(std::optional<CustomerTerm> term, qint64 value, const QString& endSuffix,
                    const QString& endSuffix2) {
  // A missing term and NONE give the same text.
  if (!term) return QStringLiteral("不延期");
  switch (*term) {
    case CustomerTerm::FOREVER:
      return QStringLiteral("永久有效");
    case CustomerTerm::TIMESTAMP: {
      // Here value is milliseconds since the epoch, shown in local time; for MONTH and DAY it is a
      // count.
      const QString date =
          QDateTime::fromMSecsSinceEpoch(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (endSuffix.isEmpty()) return QStringLiteral("至") + date + endSuffix2;
      return date + endSuffix2;
    }
    case CustomerTerm::MONTH: {
      QString span;
      switch (value) {
        case 6: span = QStringLiteral("半年"); break;
        case 12: span = QStringLiteral("一年"); break;
        case 24: span = QStringLiteral("两年"); break;
        case 36: span = QStringLiteral("三年"); break;
        default: span = QString::number(value) + QStringLiteral("个月");
      }
      // Despite its name, endSuffix goes in front: MONTH with 12 gives endSuffix, "一年",
      // endSuffix2, while 18 has no special word and gives "18个月".
      return endSuffix + span + endSuffix2;
    }
    case CustomerTerm::DAY:
      return endSuffix + QString::number(value) + QStringLiteral("天") + endSuffix2;
    case CustomerTerm::NONE:
      break;
  }
  return QStringLiteral("不延期");
}

std::optional<WxMenuPTypeEnum> findPType(int edition, const QString& pType) {
  const auto type = enumByName<WxMenuPTypeEnum>(pType);
  if (!type) return std::nullopt;
  // Code -1 fits any edition, -2 just editions 1 and 2; an edition other than those two is treated
  // as 0.
  const int code = wxMenuPTypeEditionCode(*type);
  bool fits = false;
  switch (edition) {
    case 1: fits = code == 1 || code == -2 || code == -1; break;
    case 2: fits = code == 2 || code == -2 || code == -1; break;
    default: fits = code == 0 || code == -1;
  }
  return fits ? type : std::nullopt;
}

}  // namespace tallora
