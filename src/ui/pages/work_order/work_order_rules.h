#pragma once

// The rules of a work order that its pages share and that need no widget: the row lists and
// texts the order page shows, the save checks and the saved form, the row menu, the added
// time of every row, the merge candidates and the bills handed to checkout.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/work_order_entity.h"

namespace tallora::work_order {

// Menu codes of the row menu (the code, not the position, picks the action).
enum MenuCode {
  kSettleRow = 0,
  kClock = 1,
  kCall = 2,
  kAddTime = 3,
  kAddService = 4,
  kAddGoods = 5,
  kEdit = 6,
  kBatchAdd = 8,
  kChangeAdd = 9,
  kMerge = 12,
  kDelete = 13,
  kPause = 14,
  kContinue = 15,
  kSettleRowMember = 100,
};

// A copy of a row through its JSON (what the row pages and the menu hand around).
WorkOrderDetailEntity copyOf(const WorkOrderDetailEntity& row);

// The room a new service row starts in: the cached room `roomId` when it names one, else the
// first cached room nobody is in (RoomEntity::taken); none when every room is taken.
std::optional<RoomEntity> defaultRoom(qint64 roomId);

// Kind 0 the service rows, 1 the goods rows, of the merged view: `id` the position in the
// merged view, `item` and `description` the two lines, `entity` the row.
QList<ObjectItemEntity> serviceOrGoodsDetails(const WorkOrderEntity& order, int kind, bool openedAsNew);
QString secondLine(const WorkOrderDetailEntity& row, bool openedAsNew);

// The place in `rows` of the row at `mergedIndex` of their merged view; -1 when none.
int sourceIndex(const QList<WorkOrderDetailEntity>& rows, int mergedIndex);
// The place of a row the user opened: by its id once it has one, else by its place in the
// merged view (unsaved rows are never replaced by a reload).
int findRow(const QList<WorkOrderDetailEntity>& rows, const WorkOrderDetailEntity& row, int mergedIndex);

// No row, or none unsettled.
bool allSettled(const WorkOrderEntity& order);

// The form of create and update: `id` and `workorder` {"id","orderDetail","token","remark"}.
Json saveForm(const WorkOrderEntity& order);

// The first refusal of a save before anything is sent, or none. `tipDialog` tells that the
// text is shown as a tip dialog rather than a toast.
struct SaveCheck {
  QString message;
  bool tipDialog = false;
};
std::optional<SaveCheck> checkSave(const WorkOrderEntity& order, bool hide, bool openedAsNew);
// The service rows without a room, as the QR clock-in question lists them; empty when all have one.
QString rowsWithoutRoom(const WorkOrderEntity& order);
// The distinct display names of the rows' employees (goods rows left out), joined by "、".
QString employeeNames(const WorkOrderEntity& order);

// What the row menu depends on besides the row.
struct MenuContext {
  bool onceCardOrder = false;
  bool goodsRow = false;  // the tapped row is a goods row
  qsizetype rowCount = 0;  // rows of the order, added time included
  qint64 rid = 0;
  bool goodsEnabled = true;
  bool pauseRight = false;
  qint64 nowMs = 0;
};
QList<ObjectItemEntity> rowMenu(const WorkOrderDetailEntity& row, const MenuContext& c);

// One added-time row per main service row (settled ones too), `count` times each.
QList<WorkOrderDetailEntity> batchAddRows(const QList<WorkOrderDetailEntity>& rows, double count);
// Removes the row at `index` and its added-time rows of the same service.
void removeRow(QList<WorkOrderDetailEntity>& rows, int index);
// The orders that may be merged into `self`.
QList<WorkOrderEntity> mergeCandidates(const QList<WorkOrderEntity>& orders, const WorkOrderEntity& self);

// The bill of the whole order (unsettled rows, added time as rows of their own) and of one
// row (with its added-time rows of the same service).
ConsumeEntity wholeOrderBill(const WorkOrderEntity& order, const QList<ReservationDataEntity>& reservationData);
ConsumeEntity rowBill(const WorkOrderEntity& order, const WorkOrderDetailEntity& row);

}  // namespace tallora::work_order
