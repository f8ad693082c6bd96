/*
 * Defines the columns of the home grids, one specialization of `home` per record type, with each
 * cell's text computed from its record by a small function. Only the employee grid depends on the
 * edition; orders and reservations reuse the columns of their own pages.
 */
#include "ui/pages/main/main_cells.h"

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "ui/pages/reservation/reservation_cells.h"
#include "ui/pages/work_order/work_order_cells.h"

namespace tallora::main_cells {

template <>
QList<ListColumn<EmployeeItemEntity>> home(bool chainEdition) {
  using E = EmployeeItemEntity;
  const auto sn = column<E>("工号", [](const E& e) -> QString { return e.sn.value_or(QString()); });
  const auto status = column<E>("状态", [](const E& e) -> QString {
    // The wording follows RecordContext each time a cell is read, whereas `chainEdition` only
    // picks the set of columns when the grid is built.
    return RecordContext::instance().isBv() ? e.getBvStatus() : e.getStatus();
  });
  // An unset turn count leaves the cell blank, so it can be told from a real 0; the place column
  // below shows 0 for an unset index.
  const auto turns =
      column<E>("圈数", [](const E& e) -> QString { return e.turnCount ? QString::number(*e.turnCount) : QString(); });
  if (!chainEdition) return {sn, column<E>("姓名", [](const E& e) -> QString { return e.name.value_or(QString()); }), status, turns};
  // The chain edition has no name column: the rotation stands in its place, and the position in
  // the queue is added before the turns.
  return {
      sn,
      column<E>("排班", [](const E& e) -> QString { return e.circleOrder ? e.circleOrder->name : QString(); }),
      status,
      column<E>("顺位", [](const E& e) -> QString { return QString::number(e.index.value_or(0)); }),
      turns,
  };
}

template <>
QList<ListColumn<WorkOrderEntity>> home(bool) {
  return work_order_cells::orders();
}

template <>
QList<ListColumn<ReservationEntity>> home(bool) {
  return reservation_cells::reservations();
}

template <>
QList<ListColumn<CustomerEntity>> home(bool) {
  using C = CustomerEntity;
  // Card and phone numbers go through DisplayMask, so a new column with such data should do the
  // same.
  return {
      column<C>("会员姓名", [](const C& c) -> QString { return c.name; }),
      column<C>("会员卡号", [](const C& c) -> QString { return DisplayMask::cardNumber(c.serial); }),
      column<C>("会员卡类型", [](const C& c) -> QString { return c.grade ? c.grade->name.value_or(QString()) : QString(); }),
      column<C>("性别", [](const C& c) -> QString { return c.gender ? enumTitle(*c.gender) : QString(); }),
      column<C>("电话号码", [](const C& c) -> QString { return DisplayMask::memberPhone(c.tel.value_or(QString())); }),
      column<C>("生日类型",
                [](const C& c) -> QString { return c.lunar.value_or(false) ? QStringLiteral("农历") : QStringLiteral("阳历"); }),
      column<C>("生日日期",
                [](const C& c) -> QString {
                  // Month 3 and day 8 read "3月8日"; unset parts show as 0.
                  return QString::number(c.month.value_or(0)) + QStringLiteral("月") + QString::number(c.day.value_or(0)) +
                         QStringLiteral("日");
                }),
  };
}

template <>
QList<ListColumn<RoomEntity>> home(bool) {
  using R = RoomEntity;
  return {
      column<R>("房间号", [](const R& r) -> QString { return r.name.value_or(QString()); }),
      column<R>("床位",
                [](const R& r) -> QString {
                  // Names the first bed only. The empty test is required, since first() must not
                  // be called on an empty list.
                  return r.bedList && !r.bedList->isEmpty() ? r.bedList->first().name.value_or(QString()) : QString();
                }),
      // A status the page set stands for the computed one.
      column<R>("状态", [](const R& r) -> QString { return r.status ? *r.status : r.getBedStatus(); }),
  };
}

}  // namespace tallora::main_cells
