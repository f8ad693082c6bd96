/*
 * Builds the column lists for two grids, each column pairing a heading with a function that makes
 * the cell's text from one record. The functions keep no state: they read the record and, for
 * token, room and bed, a store option at the time the cell is asked for. An order has one grid row
 * however many lines it holds, so its line-based cells all go through firstLine() and need a
 * fallback for an order without lines.
 */
#include "ui/pages/work_order/work_order_cells.h"

#include "core/entity/zelto/record_context.h"
#include "core/utils/number_ex.h"

namespace tallora::work_order_cells {

namespace {

bool option(const char* key) { return RecordContext::instance().boolOption(key); }

// The order's first line, where the grid reads its service, technician and times.
const WorkOrderDetailEntity* firstLine(const WorkOrderEntity& o) {
  // Null for an order whose lines are absent or empty, so callers must test it. The pointer leads
  // into the order and is good only while that order lives unchanged.
  return o.orderDetail && !o.orderDetail->isEmpty() ? &o.orderDetail->first() : nullptr;
}

}  // namespace

// The record's general fields are put to special use here: remark feeds the time column, while the
// column headed 备注 stays blank.
QList<ListColumn<WorkTokenEntity>> tokens() {
  using T = WorkTokenEntity;
  return {
      column<T>("手牌", [](const T& t) -> QString { return t.name.value_or(QString()); }),
      column<T>("状态", [](const T& t) -> QString { return t.item.value_or(QString()); }),
      column<T>("记录时间", [](const T& t) -> QString { return t.remark.value_or(QStringLiteral("无")); }),
      column<T>("预定项目", [](const T& t) -> QString { return t.description.value_or(QStringLiteral("无")); }),
      column<T>("备注", [](const T&) -> QString { return {}; }),
  };
}

QList<ListColumn<WorkOrderEntity>> orders() {
  using O = WorkOrderEntity;
  return {
      column<O>("工单号", [](const O& o) -> QString { return o.id ? QString::number(*o.id) : QString(); }),
      column<O>("服务项目(次数)",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  return l ? l->getViewItem(2) : QStringLiteral("0");
                }),
      column<O>("服务人员",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  return l ? l->getViewItem(3) : QString();
                }),
      column<O>("排钟方式",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  return l && l->assignType ? enumTitle(*l->assignType) : QString();
                }),
      column<O>("手牌",
                [](const O& o) -> QString {
                  // The token belongs to the order, not to its first line, so it shows even when
                  // there are no lines.
                  return option("workorder_token_enabled") && o.token ? o.token->item.value_or(QString()) : QString();
                }),
      column<O>("房间",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  // The cell is blank when the option is off, even if the line has a room; the
                  // heading stays in either case.
                  return option("workorder_room_enabled") && l && l->room ? l->room->getItem() : QString();
                }),
      column<O>("床位",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  return option("workorder_bed_enable") && l && l->bed ? l->bed->name.value_or(QString()) : QString();
                }),
      column<O>("状态",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  if (!l) return {};
                  // A pause takes precedence over the line's own status text.
                  return l->paused() ? QStringLiteral("暂停中") : l->findViewStatus();
                }),
      column<O>("上钟时间",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  return l && l->cdate ? intEx::getSmartTime(*l->cdate) : QString();
                }),
      column<O>("服务时长",
                [](const O& o) -> QString {
                  const auto* l = firstLine(o);
                  // Added time counts on top of the first line's duration: 30 added to 60 reads
                  // 90分钟. With no line or no duration only the added part is left, so the cell is
                  // never blank.
                  return QString::number(o.addDuration + (l ? l->duration.value_or(0) : 0)) + QStringLiteral("分钟");
                }),
      column<O>("剩余时间", [](const O& o) -> QString { return o.remainTime(); }),
      column<O>("预约信息",
                [](const O& o) -> QString {
                  // Both the amount and the way of payment must be set; either one alone reads as
                  // unpaid.
                  if (o.wxhPayMoney && o.wxhPayType) return enumTitle(*o.wxhPayType) + doubleEx::toMoney(o.wxhPayMoney);
                  return QStringLiteral("未支付");
                }),
      column<O>("备注", [](const O& o) -> QString { return o.remark.value_or(QString()); }),
  };
}

}  // namespace tallora::work_order_cells
