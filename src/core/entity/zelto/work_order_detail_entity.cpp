/*
 * Derives the state of one work-order line from its time stamps and words it for the various
 * views. getViewItem picks the layout by format number and hands the time wording of service lines
 * mostly to getSubDesc, which tells waiting, finished and running lines apart. Running and paused
 * texts depend on the current clock, so the same line can read differently from one call to the
 * next. Text pieces usually end in a comma so that they can be chained, and the last one is
 * dropped at the end.
 */
#include "core/entity/zelto/work_order_detail_entity.h"

#include <cstdlib>

#include "core/entity/record_setter.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"

namespace tallora {

using D = WorkOrderDetailEntity;

// remark, commission, addDuration and addCount stay in the client.
TALLORA_RECORD_CODEC(WorkOrderDetailEntity,
  c.field("id", &D::id)
   .field("orderId", &D::orderId)
   .field("storeId", &D::storeId)
   .field("goodId", &D::goodId)
   .field("gname", &D::gname)
   .field("points", &D::points)
   .field("serviceCount", &D::serviceCount)
   .field("price", &D::price)
   .field("cdate", &D::cdate)
   .field("fdate", &D::fdate)
   .field("assignType", &D::assignType)
   .field("duration", &D::duration)
   .field("detailId", &D::detailId)
   .field("consumeId", &D::consumeId)
   .field("item", &D::item)
   .field("description", &D::description)
   .field("service", &D::service)
   .field("employee", &D::employee)
   .field("saler", &D::saler)
   .field("bed", &D::bed)
   .field("room", &D::room)
   .field("pauseDate", &D::pauseDate)
   .field("tokenId", &D::tokenId);
)

namespace {

using recordText::kComma;
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString num(qint64 v) { return QString::number(v); }

// Whole minutes between two epoch-ms times, cut toward zero.
qint64 wholeMinutes(qint64 fromMs, qint64 toMs) { return (toMs - fromMs) / 60000; }

using recordText::dropTrailingComma;

}  // namespace

// pauseDate is the moment up to which the pause lasts, so a pause ends by itself once the clock
// passes it. A missing value counts as 0 and means not paused.
bool WorkOrderDetailEntity::paused() const { return pauseDate.value_or(0) > Clock::currentMs(); }

namespace {

QString serviceName(const D& d) { return d.service ? d.service->name.value_or(QString()) : QString(); }
QString employeeName(const D& d) {
  return d.employee ? d.employee->name.value_or(QString()) : QString();
}
// Returns nothing for a missing or empty number, so that "号" never stands alone.
QString snText(const D& d) {
  if (!d.employee || !d.employee->sn || d.employee->sn->isEmpty()) return {};
  return *d.employee->sn + QStringLiteral("号");
}
QString assignTitle(const D& d) { return d.assignType ? enumTitle(*d.assignType) : QString(); }
QString place(const D& d) { return d.room ? d.room->getItem() : QString(); }
QString countText(double v) { return doubleEx::toStrWithSuffix(v); }
// The cast cuts the fraction: 2.9 is shown as 2. Used for goods, which are counted in whole
// pieces.
QString quantity(double v) { return num(static_cast<qint64>(v)); }
QString salerName(const D& d) {
  return d.saler && d.saler->name ? *d.saler->name : QStringLiteral("未指定");
}

// Room and bed of format 1.
QString placePart(const D& d) {
  // Without a room text the bed is left out too, even if one is set.
  if (!d.room || d.room->getItem().isEmpty()) return {};
  QString out = d.room->getItem() + kComma;
  if (d.bed) {
    // The first field that is present wins, in the order description, name, item. The item text
    // carries its own "床位：" label, which is cut out of a copy because the line is const.
    if (d.bed->description) out += *d.bed->description + kComma;
    else if (d.bed->name) out += *d.bed->name + kComma;
    else if (d.bed->item) out += QString(*d.bed->item).remove(QStringLiteral("床位：")) + kComma;
  }
  return out;
}

// Bed part, else room part, of formats 4 and 5.
QString bedOrRoomPart(const D& d) {
  // Room text and bed name are joined without a separator, and one comma closes the pair. With a
  // bed set, the comma is added even if both texts are empty.
  if (d.bed)
    return (d.room ? d.room->getItem() : QString()) +
           d.bed->name.value_or(QString()) + kComma;
  if (d.room) return d.room->getItem() + kComma;
  return {};
}

}  // namespace

// The extra minutes are added to the planned duration, so a caller can pass added time without
// changing the line. Example: duration 60, minutes 30 and a start 100 minutes ago give planned 90,
// elapsed 100 and rest -10, shown as "超时10分钟".
QString WorkOrderDetailEntity::getSubDesc(const QString& prefix, qint64 minutes, bool isQueue) const {
  QString out;
  const qint64 planned = duration.value_or(0) + minutes;
  // The order of the tests makes the later dereferences valid: past this branch cdate is at least
  // 1, and in the finished branch fdate is too.
  if (notStarted()) {
    out = prefix + QStringLiteral("等待安排上钟，剩余") + num(planned) + QStringLiteral("分钟，");
  } else if (finished()) {
    out = prefix + intEx::getSmartTime(*cdate) + QStringLiteral("开始，") +
          intEx::getSmartTime(*fdate) + QStringLiteral("结束");
  } else {
    const qint64 elapsed = wholeMinutes(*cdate, Clock::currentMs());
    const qint64 rest = std::llabs(planned) - elapsed;
    out = prefix + intEx::getSmartTime(*cdate) + QStringLiteral("开始，已服务") + num(elapsed) +
          QStringLiteral("分钟，");
    // Exactly 0 minutes left is not yet overtime and falls through to the branches below.
    if (rest < 0) {
      // Only queue texts read the option, and only while the line is not overdue. They then show a
      // clock time instead of the remaining minutes.
      out += QStringLiteral("超时") + num(-rest) + QStringLiteral("分钟");
    } else if (isQueue && RecordContext::instance().boolOption("employee_queue_show_finish_time")) {
      out += QStringLiteral("计划于") +
             intEx::toTime(*cdate + planned * 60000, QStringLiteral("yyyy-MM-dd HH:mm")) +
             QStringLiteral("下钟");
    } else {
      out += QStringLiteral("剩余") + num(rest) + QStringLiteral("分钟，");
    }
    if (paused()) out += QStringLiteral("服务暂停中");
  }
  // The waiting text and the remaining-minutes text end in a comma; the others do not.
  dropTrailingComma(out);
  return out;
}

QString WorkOrderDetailEntity::findServiceDesc() const {
  QString out = assignTitle(*this) + countText(serviceCount) + QStringLiteral("次");
  if (addCount > 0) out += QStringLiteral("(加钟") + countText(addCount) + QStringLiteral("次)");
  return out;
}

QString WorkOrderDetailEntity::findViewStatus() const {
  // Settlement is independent of the time state, so a line may read as paid and still in progress.
  QString out = settled() ? QStringLiteral("已结账，") : QString();
  if (cdate.value_or(0) == 0) out += QStringLiteral("未开始");
  else if (fdate.value_or(0) != 0) out += QStringLiteral("已完成");
  else out += QStringLiteral("进行中");
  return out;
}

// A running line gets an empty text here; WorkOrderEntity::remainTime works out that case itself.
// The added minutes count only before the start.
QString WorkOrderDetailEntity::findViewRemainTime(qint64 addMinutes) const {
  if (finished())
    return QStringLiteral("已于") + intEx::getSmartTime(*fdate) + QStringLiteral("完成");
  if (cdate.value_or(0) <= 0) return num(duration.value_or(0) + addMinutes) + QStringLiteral("分钟");
  return {};
}

qint64 WorkOrderDetailEntity::findTipsEndTime() const {
  if (cdate.value_or(0) <= 0 || fdate.value_or(0) >= 1) return 0;
  // Minutes become milliseconds: duration 60 plus addDuration 30 gives 90 * 60000 = 5400000 ms
  // after cdate.
  return *cdate + (duration.value_or(0) + addDuration) * 60000;
}

QString WorkOrderDetailEntity::getPcDuration() const {
  // A pause hides the duration altogether, so this test has to come first.
  if (paused()) return QStringLiteral("服务暂停中");
  qint64 minutes = wholeMinutes(cdate.value_or(0), fdate.value_or(0));
  // A started line without a clock-off subtracts cdate from 0 and goes negative; it is shown as 0
  // minutes.
  if (minutes < 0) minutes = 0;
  return intEx::getSmartTimeByMinute(minutes);
}

QString WorkOrderDetailEntity::getViewDesc() const {
  if (isGoodsLine()) return quantity(serviceCount) + QStringLiteral("个");
  const QString p = place(*this);
  return QStringLiteral("房间：") + (p.isEmpty() ? QStringLiteral("未添加") : p);
}

QString WorkOrderDetailEntity::getWorkDetailItem() const {
  return (employee ? employee->sn.value_or(QString()) : QString()) + kComma + employeeName(*this);
}

QString WorkOrderDetailEntity::getWorkDetailDescrition() const {
  QString out = assignTitle(*this) + kComma + serviceName(*this) + countText(serviceCount) +
                QStringLiteral("次，") + num(wholeMinutes(cdate.value_or(0), fdate.value_or(0))) +
                QStringLiteral("分钟，\n开始时间：") + intEx::toTime(cdate.value_or(0), kDateTime) +
                QStringLiteral("，结束时间：") + intEx::toTime(fdate.value_or(0), kDateTime);
  // Room and bed lines depend on the object being present, not on its text, so a room with an
  // empty text still prints its label.
  if (room) out += QStringLiteral("，\n房间：") + place(*this);
  if (bed) out += QStringLiteral("，\n床位：") + bed->name.value_or(QString());
  return out;
}

QString WorkOrderDetailEntity::getViewItem(int format, qint64 addTime) const {
  // Minutes from the caller and minutes folded in from added-time lines count alike. Formats 1, 4
  // and 5 use this sum; format 6 replaces it with queueWaitMinutes.
  const qint64 minutes = addTime + addDuration;
  const bool goods = isGoodsLine();
  switch (format) {
    case 0:
      if (goods) return gname.value_or(QString()) + QStringLiteral("，销售人员：") + salerName(*this);
      return serviceName(*this) + kComma + findServiceDesc() + QStringLiteral("，上钟人员：") +
             (employee ? employee->getReferItem() : QString());
    case 1: {
      if (goods)
        return QStringLiteral("商品：") + gname.value_or(QString()) + QStringLiteral("，销售人员：") +
               salerName(*this) + kComma + quantity(serviceCount) + QStringLiteral("个");
      // The whole who, what and where prefix goes through getSubDesc, which puts it before the
      // time text in each of the three states.
      QString out = getSubDesc(snText(*this) + employeeName(*this) + kComma + findServiceDesc() +
                                   kComma + placePart(*this),
                               minutes);
      dropTrailingComma(out);
      return out;
    }
    case 2:
      if (goods) return gname.value_or(QString()) + QStringLiteral("(") + quantity(serviceCount) + QStringLiteral("个)");
      return serviceName(*this) + kComma + findServiceDesc();
    case 3:
      // Has no separate goods case: it names the employee, not the seller, whatever the line
      // sells.
      return snText(*this) + (employee && employee->name ? *employee->name : QStringLiteral("未指定"));
    case 4: {
      if (goods) return {};
      const QString text = serviceName(*this) + kComma + assignTitle(*this) +
                           countText(serviceCount) + QStringLiteral("次，");
      // Handled before getSubDesc because here the waiting notice stands before the service text
      // and no minutes are shown.
      if (notStarted()) return bedOrRoomPart(*this) + QStringLiteral("等待安排上钟：") + text;
      return bedOrRoomPart(*this) + getSubDesc(text, minutes);
    }
    case 5:
      if (goods)
        return (settled() ? QStringLiteral("已结账，") : QString()) + QStringLiteral("商品数量：") +
               quantity(serviceCount) + QStringLiteral("个");
      return bedOrRoomPart(*this) + (settled() ? QStringLiteral("已结账，") : QString()) +
             getSubDesc(QString(), minutes);
    case 6:
      if (goods) return {};
      // Returning early spares waiting lines the walk over the session's open orders in
      // queueWaitMinutes.
      if (notStarted()) return QStringLiteral("等待安排上钟，");
      return getSubDesc(QString(), queueWaitMinutes(), true);
    default:
      return QStringLiteral("请设置");
  }
}

// Setting cdate can also move the line to another state, since notStarted, running and finished
// are computed from the stamps.
bool WorkOrderDetailEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("remark")) return setOptionalField(remark, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("employee")) return setOptionalField(employee, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  return false;
}

}  // namespace tallora
