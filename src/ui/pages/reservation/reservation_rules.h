#pragma once

// What a reservation allows and the forms its requests carry, apart from any page: the
// state a reservation is in, the status request's form per caller, the gate before a bill or
// a work order, the menus of the reservation list, the boundary between current and past
// reservations, the store's refusal reasons, and the hand-over to a work order.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/json.h"

namespace tallora::reservation {

// A reservation without state is a new one.
ReservState stateOf(const ReservationEntity& r);
QString stateTitle(ReservState s);
inline bool isPaid(const ReservationEntity& r) { return r.pay == true; }
inline bool refundWaiting(const ReservationEntity& r) { return r.waitRefund == true; }

// Who sends the status request; each sends its fields in its own order.
enum class StatusCaller {
  handlingPage,  // id, status, force, reason
  listMenu,      // reason, id, status, force
  workOrder,     // force, id, status (a work order or a bill was made from it)
};
// The form of "api/reservation/status.do"; `reason` only with REFUSE.
Json statusForm(StatusCaller caller, qint64 id, ReservState state, const QString& reason = {});

// Why a bill or a work order cannot be made from the reservation ("预约结账", "生成工单");
// none when it can.
std::optional<QString> gateRefusal(const ReservationEntity& r, const QString& operation);
// Why a work order cannot be made beyond the gate: only new and confirmed ones turn into one.
std::optional<QString> workOrderRefusal(const ReservationEntity& r);

// The rights the menus read.
struct MenuRights {
  bool update = false;  // reservation_update
  bool finish = false;  // store_reservation_finish
  bool log = false;     // r_u_l
};
// The row menu of a reservation on a list of that kind (0 the list, 1 the reminder,
// 2 the WeChat reminder); each row's id is its action's code. Empty: the tap shows nothing.
QList<ObjectItemEntity> rowMenu(int kind, const ReservationEntity& r, const MenuRights& rights);
// The list's page menu in the current view (past false) or the past view.
QList<ObjectItemEntity> pageMenu(bool past, const MenuRights& rights);
// The states the handling page offers.
QList<ObjectItemEntity> stateChoices(bool finishRight);

// The first moment of the current view, as written in criteria: 03:00 of the business day,
// or for a role other than the boss with keep-valid hours above 0, now minus those hours.
QString boundaryTime(const QDateTime& now, bool boss, qint64 keepValidHours);
QString currentCriteria(const QString& boundary);
QString pastCriteria(const QString& boundary);

// The description with the first occurrence of `from` replaced by `to` (nothing when
// `from` is empty or absent).
QString replaceFirst(const QString& text, const QString& from, const QString& to);
// The state set, and the state's title changed in the description.
void applyState(ReservationEntity& r, ReservState state, const QString& oldTitle);

// The store's refusal reasons from the option's text: a JSON array of strings, else none.
QStringList refuseReasons(const QString& optionText);
// The option's text for the reasons, a JSON array of strings.
QString encodeReasons(const QStringList& reasons);
// The "option" field of "api/store/setoption.do" for the reasons.
QString refuseReasonOption(const QStringList& reasons);

// A new work order prepared from the reservation's booked services, linked to it.
WorkOrderEntity workOrderFrom(const ReservationEntity& r);
// The employees of the service rows, each once in the order they first appear, joined by "、".
QString clockOnNames(const QList<WorkOrderDetailEntity>& rows);

}  // namespace tallora::reservation

namespace tallora {
struct ConsumeEntity;
}

namespace tallora::reservation {

// A new bill prepared from the reservation's booked services and prepayment, for checkout.
ConsumeEntity billFrom(const ReservationEntity& r);
// The checkout route of that bill.
QString checkoutRoute(const ReservationEntity& r, const ConsumeEntity& bill);

}  // namespace tallora::reservation

namespace tallora {
struct CustomerEntity;
}

namespace tallora::reservation {

// The member's once-card balance by service id: every item's `num` / 10 added up, whatever
// its validity; empty without a member or a grade.
QHash<qint64, double> onceCardCounts(const std::optional<CustomerEntity>& member);
bool isOnceCardMember(const std::optional<CustomerEntity>& member);
// The services a reserved entry may name, in cache order, each row's id the service's id and
// `item` its label, the balance behind a service the member's once-card still holds uses
// of; a once-card member sees only the services on his card.
QList<ObjectItemEntity> serviceChoices(const ReservationDataEntity& entry);
// "{sname}，{count}次" and "服务员工：{ename}，顾客：{index}号" of a reserved entry.
QString entryTitle(const ReservationDataEntity& entry);
QString entryLine(const ReservationDataEntity& entry);
// Minutes booked for the entry; 0 without a start or an end.
qint64 entryMinutes(const ReservationDataEntity& entry);

}  // namespace tallora::reservation
