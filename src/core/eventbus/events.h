#pragma once

// The event records that pages, the change notifications and the card reader publish on the
// bus (EventBus::publish); subscribers name the record type. Values of OperationType travel
// on the bus as well, as bare refresh signals (REFRESH_MAIN_BOSS_BODY, REFRESH_MAIN_PAGE,
// REFRESH_QUICK_KEY, MAIN_DISPLAY, SHOP_NAME).
//
// A field that the publisher does not set is absent.

#include <QList>
#include <QString>
#include <any>
#include <optional>

#include "core/entity/object_item.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/enums/others.h"
#include "core/enums/zelto.h"
#include "core/utils/money.h"

namespace tallora {

// Reservations changed, or (as the reservation list page's argument rather than on the bus)
// the reservations that a reminder is about.
struct ReservationEvent {
  enum Type : qint64 { kChange = 0, kReminder = 1, kWxReminder = 2 };
  std::optional<QString> title;
  std::optional<QList<ReservationEntity>> reservations;
  qint64 type = kChange;
};

// A bill made from a reservation was settled.
struct UpdateReservationStateEvent {
  qint64 reservationId = 0;
  ReservState state = ReservState::FINISHED;
  qint64 consumeId = 0;
};

// A bill made from a work order was settled; the open edit page of the order reloads.
struct WorkOrderEvent {
  qint64 orderId = 0;
  qint64 type = 0;  // 1 to 3
  // Both 0 from checkout; for type 1 the listener reads `extra2`.
  qint64 extra1 = 0;
  qint64 extra2 = 0;
};

// Work orders changed. `forced`: reload from the server; otherwise rebuild from the
// session's cached orders.
struct WorkOrderNotifyEvent {
  bool forced = false;
};

// The turn queue changed.
struct WorkQueueEvent {
  bool forced = false;
  std::optional<bool> focus{};
};

struct RoomEvent {};

struct TodayBirthdayEvent {};

// An employee's WeChat was unbound; ids of 0 or less mean nothing.
struct EmployeeUnbindStateEvent {
  qint64 employeeId = 0;
};

// The shop switch succeeded.
struct ChangeShopEvent {};

// A theme colour was chosen, as 0xAARRGGBB.
struct ColorEvent {
  quint32 color = 0;
};

// A customer changed through an operation.
struct CustomerInfoEvent {
  OperationType type = OperationType::REFRESH;
  qint64 id = 0;  // the customer; 0 for "everyone" (REFRESH after checkout)
  // What the operation produced, by `type`: a record, a map, a text or a number; may be empty.
  std::any data;
};

// The customers chosen as mass-SMS recipients: id, the number as the item, the name as the
// description, marked as chosen.
struct CustomerMassSmsSelectEvent {
  QList<ObjectItemEntity> selected;
};

// A payroll payment was made, saved or deleted: the employee paid, the new amount paid,
// whether every store row of a combined row was paid, and by how much the paid amount changed.
struct PayRollInfoEvent {
  qint64 employeeId = 0;
  std::optional<Money> money;
  std::optional<bool> paidAll;
  std::optional<Money> change;
};

// One notification of the Bluetooth card reader.
struct BleInputEvent {
  enum Type : qint64 { kText = 0, kBackspace = 1, kEnter = 2 };
  QString text;
  qint64 type = kText;
};

// Go back, then open `route` (a path with its query) with `arguments`.
struct NavigatorBackAndGoEvent {
  QString route;
  std::any arguments;
};

// A store offer activity was switched on or off.
struct EventActivityInfo {
  qint64 id = 0;
  bool enable = false;
};

struct WechatMessageEvent {};

}  // namespace tallora
