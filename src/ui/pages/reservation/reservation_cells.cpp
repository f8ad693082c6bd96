/*
 * Turns a reservation into the cell texts of a grid, one lambda per column, with absent optional
 * texts shown as empty and an absent guest count as 0人.
 */
#include "ui/pages/reservation/reservation_cells.h"

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"

namespace tallora::reservation_cells {

// phoneRight applies to the phone column alone, and the number goes through DisplayMask as well,
// whatever the right. In the state column the comma is written even when the state is absent, so
// the payment text then follows a leading comma.
QList<ListColumn<ReservationEntity>> reservations(std::optional<AllAuth> phoneRight) {
  using R = ReservationEntity;
  return {
      column<R>("预约人", [](const R& r) -> QString { return r.name.value_or(QString()); }),
      column<R>("电话", [](const R& r) -> QString { return DisplayMask::reservationPhone(r.tel.value_or(QString())); },
                phoneRight),
      column<R>("预约时间", [](const R& r) -> QString { return intEx::getSmartTime(r.vdate); }),
      column<R>("到店人数", [](const R& r) -> QString { return QString::number(r.customerCount.value_or(0)) + QStringLiteral("人"); }),
      column<R>("预约服务信息", [](const R& r) -> QString { return r.findReservDataDescription(); }),
      column<R>("状态",
                [](const R& r) -> QString { return (r.state ? enumTitle(*r.state) : QString()) + recordText::kComma + r.findPayInfoOther(); }),
      column<R>("预约类型", [](const R& r) -> QString { return r.rs ? enumTitle(*r.rs) : QString(); }),
      column<R>("留言", [](const R& r) -> QString { return r.remark.value_or(QString()); }),
  };
}

}  // namespace tallora::reservation_cells
