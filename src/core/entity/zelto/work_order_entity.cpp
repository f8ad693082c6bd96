/*
 * Holds what an open work order takes over from a reservation, orders its lines and words the
 * order and its log entries. Line texts come from WorkOrderDetailEntity::getViewItem in format 1;
 * this code adds the payment, token and settled marks around them. sortDetails changes the stored
 * order of the lines, while getDescription sorts only a copy. remainTime looks at the first stored
 * line alone, so the stored order decides what it reports.
 */
#include "core/entity/zelto/work_order_entity.h"

#include <algorithm>

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"

namespace tallora {

using W = WorkOrderEntity;
using L = WorkOrderLogEntity;

// couponMoney, useCoupon, customerId and addDuration stay in the client.
TALLORA_RECORD_CODEC(WorkOrderEntity,
  c.field("id", &W::id)
   .field("storeId", &W::storeId)
   .field("cdate", &W::cdate)
   .field("remark", &W::remark)
   .field("wxhPayType", &W::wxhPayType)
   .field("wxhPayMoney", &W::wxhPayMoney)
   .field("rid", &W::rid)
   .field("rcdate", &W::rcdate)
   .field("unmodifiable", &W::unmodifiable)
   .field("statusColor", &W::statusColor)
   .field("item", &W::item)
   .field("description", &W::description)
   .field("token", &W::token)
   .field("orderDetail", &W::orderDetail);
)

TALLORA_RECORD_CODEC(WorkOrderLogEntity,
  c.field("id", &L::id)
   .field("storeId", &L::storeId)
   .field("cdate", &L::cdate)
   .field("remark", &L::remark)
   .field("content", &L::content)
   .field("action", &L::action)
   .field("refId", &L::refId)
   .field("item", &L::item)
   .field("description", &L::description)
   .field("op", &L::op);
)

namespace {

using recordText::kComma;
const QString kMinutes = QStringLiteral("分钟");

bool option(const char* key) { return RecordContext::instance().boolOption(key); }

// Services (goodId 0) first, then by line id; lines not yet saved (no id) last.
QList<WorkOrderDetailEntity> sortedLines(const QList<WorkOrderDetailEntity>& lines) {
  // Sorting a copy lets the const getDescription use this without touching the order's own list.
  QList<WorkOrderDetailEntity> out = lines;
  // Stable, so that unsaved lines of the same goodId, which compare equal, keep the order in which
  // they were added.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    // Goods are grouped by goodId before line id counts, and unsaved lines come last only within
    // their group. As (goodId, id), the lines (7,1), (0,5), (0,none), (3,9) become (0,5),
    // (0,none), (3,9), (7,1).
    if (a.goodId != b.goodId) return a.goodId < b.goodId;
    if (a.id.has_value() != b.id.has_value()) return a.id.has_value();
    return a.id.value_or(0) < b.id.value_or(0);
  });
  return out;
}

}  // namespace

// Overwrites all the reservation fields, including those the new reservation leaves empty, so
// nothing of an earlier one remains. clearReserve resets the same set; a field added here belongs
// there too.
void WorkOrderEntity::updateFromConsume(const ReservationEntity& r) {
  rid = r.id;
  wxhPayType = r.payType;
  wxhPayMoney = r.payMoney;
  // Comparing with true gives a definite 0 or 1, whereas clearReserve leaves null, so "unpaid
  // reservation" and "no reservation" stay distinct.
  statusColor = r.pay == true ? 1 : 0;
  unmodifiable = r.onceCard == true;
  couponMoney = r.couponMoney;
  useCoupon = r.useCoupon;
  customerId = r.customerId.value_or(0);
}

void WorkOrderEntity::clearReserve() {
  rid.reset();
  wxhPayType.reset();
  wxhPayMoney.reset();
  statusColor.reset();
  unmodifiable.reset();
  couponMoney.reset();
  useCoupon.reset();
  customerId = 0;
}

QString WorkOrderEntity::getItem() const {
  // Whether the order reads as paid depends only on wxhPayType being present; statusColor and the
  // amount are not consulted.
  QString out = wxhPayType ? QStringLiteral("已支付【") + enumTitle(*wxhPayType) + QStringLiteral("】")
                           : QStringLiteral("未支付");
  if (option("workorder_token_enabled")) {
    // A missing token, a token without item text and an empty item text all end up as "未指定".
    const QString t = token ? token->item.value_or(QString()) : QString();
    out += QStringLiteral("，手牌：") + (t.isEmpty() ? QStringLiteral("未指定") : t);
  }
  return out;
}

// Follows the stored order of the lines, not the sorted one, and leaves a "；" after the last line.
QString WorkOrderEntity::getTitle() const {
  QString out;
  if (orderDetail)
    for (const auto& line : *orderDetail) out += line.getViewItem(1) + QStringLiteral("；");
  return out;
}

void WorkOrderEntity::sortDetails() {
  if (orderDetail) orderDetail = sortedLines(*orderDetail);
}

QString WorkOrderEntity::getDescription() const {
  QString out;
  if (orderDetail) {
    for (const auto& line : sortedLines(*orderDetail)) {
      if (!line.isGoodsLine())
        out += (line.service ? line.service->item.value_or(QString()) : QString()) + kComma;
      // Format 1 says nothing about settlement, so the mark is added here.
      if (line.settled()) out += QStringLiteral("，已结账，");
      out += line.getViewItem(1) + QStringLiteral("；");
      if (!out.isEmpty()) out += QLatin1Char('\n');
    }
  }
  // The stored description is appended after the generated lines, which is why setting it by name
  // adds to this text and does not replace it.
  return out + description.value_or(QString());
}

QString WorkOrderEntity::remainTime() const {
  if (!orderDetail || orderDetail->isEmpty()) return {};
  const auto& line = orderDetail->first();
  // Waiting and finished lines are worded by the line itself. Past these two tests the line is
  // running, so cdate holds a value.
  if (line.notStarted()) return line.findViewRemainTime(addDuration);
  if (line.finished()) return line.findViewRemainTime();
  const qint64 elapsed = (Clock::currentMs() - *line.cdate) / 60000;
  // Adds the order's own addDuration, not the line's. Duration 60, addDuration 30 and 95.5 minutes
  // since the start give elapsed 95 and rest -5, shown as "超时5分钟".
  const qint64 rest = addDuration + line.duration.value_or(0) - elapsed;
  if (rest < 0) return QStringLiteral("超时") + QString::number(-rest) + kMinutes;
  return QStringLiteral("剩余") + QString::number(rest) + kMinutes;
}

namespace {

QString actionTitle(const L& l) { return l.action ? enumTitle(*l.action) : QString(); }
QString refText(const L& l) { return l.refId ? QString::number(*l.refId) : QString(); }
QString logTime(const L& l) { return intEx::toTime(l.cdate.value_or(0)); }

}  // namespace

QString WorkOrderLogEntity::getItem() const {
  return actionTitle(*this) + QStringLiteral("，工单ID:") + refText(*this);
}

QString WorkOrderLogEntity::getDescription() const {
  // The content may repeat the action and order id that getItem already shows, so both are cut
  // out. With action up_assign and refId 12, "上钟:\n工单ID:12\n房间3\n" shrinks to "房间3\n", and the
  // final chop leaves "房间3".
  const QString header = actionTitle(*this) + QStringLiteral(":\n");
  const QString orderLine = QStringLiteral("工单ID:") + refText(*this) + QLatin1Char('\n');
  const QString raw = content.value_or(QString());
  QString text = raw;
  if (!raw.isEmpty()) {
    if (raw.contains(header)) text = QString(raw).remove(header);
    if (raw.contains(orderLine)) text = QString(text.isEmpty() ? raw : text).remove(orderLine);
  }
  // Removes each occurrence of these four letters, also inside longer words. It runs before the
  // newline check so that a line break left bare by the removal is still cut.
  text.remove(QStringLiteral("null"));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // The time is tied to the operator: without a named operator neither is shown.
  if (op && op->name)
    return text + QStringLiteral("，\n操作员：") + *op->name + kComma + logTime(*this);
  return text;
}

bool WorkOrderEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

// A new content passes through the same cutting in getDescription, so the shown text can be
// shorter than the value set here.
bool WorkOrderLogEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("content")) return setOptionalField(content, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

}  // namespace tallora
