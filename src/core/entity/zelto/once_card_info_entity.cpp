/*
 * Handles the services held on a once card: copying and pricing single items, and wording whole
 * lists of them. The list texts go through findOnceInfos, which parses the JSON, and then take the
 * service's name from the session by way of currentServiceName. getOnceInfoDesc merges items by
 * service into one line, while getOnceInfoWithDetailDesc keeps each item on its own line. Counts
 * stay in tenths throughout and are divided only when a text or price is made.
 */
#include "core/entity/zelto/once_card_info_entity.h"

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

namespace {

using recordText::kDayMs;

// Places one decimal digit: 25 tenths read "2.5", and a missing count is taken as 0.
QString times(const std::optional<qint64>& num) { return intEx::toStrWithDigits(num.value_or(0), 1); }

// Whole days left, counting the day under way.
qint64 daysLeft(qint64 vTime, qint64 now) { return (vTime - now) / kDayMs + 1; }

}  // namespace

TALLORA_RECORD_CODEC(OnceCardInfoEntity,
  c.field("serviceId", &OnceCardInfoEntity::serviceId)
   .field("num", &OnceCardInfoEntity::num)
   .field("shopName", &OnceCardInfoEntity::shopName)
   .field("serviceName", &OnceCardInfoEntity::serviceName)
   .field("vDuration", &OnceCardInfoEntity::vDuration)
   .field("vTime", &OnceCardInfoEntity::vTime)
   .fen("newPrice", &OnceCardInfoEntity::newPrice);
)

OnceCardInfoEntity OnceCardInfoEntity::withOnceCardItem(const OnceCardInfoEntity& item,
                                                        std::optional<qint64> newNum) {
  // Copies field by field, so what the base record holds, such as a stored `item` text, stays
  // behind. A field added to the struct must be added here too.
  OnceCardInfoEntity copy;
  copy.serviceId = item.serviceId;
  // Tests whether a count was given, not its value, so a new count of 0 is honoured.
  copy.num = newNum ? newNum : item.num;
  copy.shopName = item.shopName;
  copy.serviceName = item.serviceName;
  copy.vDuration = item.vDuration;
  copy.vTime = item.vTime;
  copy.newPrice = item.newPrice;
  return copy;
}

// The row's `points` become the count. Validity and expiry keep their default 0, and a missing
// price becomes a zero amount, not an unset one.
OnceCardInfoEntity OnceCardInfoEntity::withServiceCount(const ServiceCountEntity& row) {
  OnceCardInfoEntity e;
  e.serviceId = row.id;
  e.serviceName = row.serviceName;
  e.num = row.points;
  e.newPrice = row.price.value_or(Money());
  return e;
}

QString OnceCardInfoEntity::currentServiceName() const {
  // A positive id makes the session's name win, even over a name stored in the item; the stored
  // one serves only items without such an id.
  if (serviceId && *serviceId > 0) return RecordContext::instance().findServiceNameById(*serviceId);
  return serviceName.value_or(QString());
}

QString OnceCardInfoEntity::findServiceName() {
  if (serviceId && *serviceId > 0) serviceName = currentServiceName();
  return serviceName.value_or(QString());
}

bool OnceCardInfoEntity::isUsable(qint64 nowMs) const {
  // The comparison is strict: an item whose expiry equals nowMs can no longer be used.
  return num.value_or(0) > 0 && (vTime == 0 || vTime > nowMs);
}

QString OnceCardInfoEntity::findAllPrice() const {
  // Fen × tenths of a time are thousandths of a yuan: whole yuan, halves away from zero,
  // rounded once from the exact product.
  const Money price = newPrice.value_or(Money());
  if (price.isOutOfRange()) return Money::outOfRangeText();
  // 1060 fen times 25 tenths is 26500, and (26500 + 500) / 1000 gives 27 for 26.5 yuan. Integer
  // division cuts towards zero, so a negative product is negated first to round the same way.
  const qint64 t = price.fen() * num.value_or(0);
  return QString::number(t >= 0 ? (t + 500) / 1000 : -((-t + 500) / 1000));
}

// 1060 fen at 25 tenths is 1060 × 25 / 10 = 2650 fen.
Money OnceCardInfoEntity::totalPrice() const { return newPrice.value_or(Money()).scaled(num.value_or(0), 10); }

QString OnceCardInfoEntity::findViewDesc(bool showPrice) const {
  if (showPrice) return QStringLiteral("总价：") + (totalPrice().isOutOfRange() ? Money::outOfRangeText() : intEx::toStrWithDigits(totalPrice().fen(), 2));
  return QStringLiteral("有效天数：") + QString::number(vDuration) + QStringLiteral("天");
}

QString OnceCardInfoEntity::getItem() const {
  return currentServiceName() + QStringLiteral("，") + times(num) + QStringLiteral("次");
}

QList<OnceCardInfoEntity> OnceCardInfoEntity::findOnceInfos(const std::optional<QString>& infos) {
  return StringEx::json2List<OnceCardInfoEntity>(infos).value_or(QList<OnceCardInfoEntity>());
}

QString OnceCardInfoEntity::getOnceInfoDesc(const std::optional<QString>& infos,
                                            bool isRechargeActivity) {
  const QString none = QStringLiteral("无");
  const QList<OnceCardInfoEntity> items = findOnceInfos(infos);
  if (items.isEmpty()) return none;
  const qint64 now = Clock::currentMs();
  QList<OnceCardInfoEntity> merged;
  for (const auto& it : items) {
    // Held items drop out when used up or past their expiry; for a recharge activity every item is
    // listed, whatever its count or expiry.
    if (!isRechargeActivity && (it.num.value_or(0) == 0 || (it.vTime != 0 && it.vTime < now)))
      continue;
    // Lots of one service are joined: 25 and 10 tenths become one entry of 35, which keeps the
    // name and expiry of the lot that came first.
    auto first = std::find_if(merged.begin(), merged.end(),
                              [&](const OnceCardInfoEntity& m) { return m.serviceId == it.serviceId; });
    if (first == merged.end()) merged.push_back(it);
    else first->num = first->num.value_or(0) + it.num.value_or(0);
  }
  QString out;
  for (const auto& e : merged) {
    out += e.currentServiceName() + times(e.num) + QStringLiteral("次");
    // An expiry with 30 days and one hour to go reads as 31 days, since daysLeft counts the day
    // under way.
    if (e.vTime < 1 || isRechargeActivity) out += QStringLiteral("，");
    else if (now < e.vTime)
      out += QStringLiteral("(剩余") + QString::number(daysLeft(e.vTime, now)) + QStringLiteral("天)，");
    else out += QStringLiteral("(已过期)，");
  }
  // Pieces end in a comma, which is cut here; if the filter left nothing, the text falls back to
  // "无".
  out = StringEx::toStrWithoutSubComma(out);
  return out.isEmpty() ? none : out;
}

QString OnceCardInfoEntity::getOnceInfoWithDetailDesc(const std::optional<QString>& infos) {
  const QString none = QStringLiteral("无");
  const QList<OnceCardInfoEntity> items = findOnceInfos(infos);
  if (items.isEmpty()) return none;
  const qint64 now = Clock::currentMs();
  QString out;
  for (const auto& it : items) {
    // Only used-up items are skipped; expired ones stay in the list and are marked as such.
    if (it.num.value_or(0) == 0) continue;
    if (!out.isEmpty()) out += QLatin1Char('\n');
    out += it.currentServiceName() + times(it.num) + QStringLiteral("次，");
    if (it.newPrice.value_or(Money()) > Money())
      out += QStringLiteral("单价:") + doubleEx::toStrWithSuffix(it.newPrice, QStringLiteral("元，"));
    if (it.vTime > 0)
      out += now < it.vTime
                 ? QStringLiteral("剩余") + QString::number(daysLeft(it.vTime, now)) + QStringLiteral("天，")
                 : QStringLiteral("已过期，");
    // Whichever optional pieces were added, the line ends in a comma at this point, and that is
    // turned into the closing semicolon.
    out.back() = QChar(u'；');
  }
  // Removes the semicolon of the last line; on an empty text this does nothing.
  out.chop(1);
  return out.isEmpty() ? none : out;
}

}  // namespace tallora
