#pragma once

// What the employee's own pages compute from the store's work orders and the turn queue,
// apart from the widgets: her current service, her rows of open lines, the added-time line
// she sends, what a scanned room code allows, the rows of the queue state, and the order
// her line editor saves.

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/entity/json.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/enums/zelto.h"

namespace tallora::employee {

// The signed-in employee's id; 0 without one.
qint64 signedInEmployeeId();

// --- the employee home ---

// The row "当前服务工单" (id 3, the line as its entity) for the first of the order's lines
// that is hers, has a service, is started and not finished; none without such a line.
std::optional<ObjectItemEntity> formatWorkOrder(const WorkOrderEntity& order, qint64 employeeId);
// The first current-service row over the merged orders, in their order.
std::optional<ObjectItemEntity> currentServiceRow(const QList<WorkOrderEntity>& orders, qint64 employeeId);
// The home's menu, the current-service row first when there is one; the turn queue and the
// store's announcements only with their rights.
QList<ObjectItemEntity> menuRows(const std::optional<ObjectItemEntity>& current, bool mayQueue,
                                 bool mayAnnouncements);

// The home's action menu of the current line: "快速加钟" (0) with the quick option, then
// "暂停" (1) or "继续" (2) for a running line with the pause right; "暂停" while the pause
// moment is already past.
QList<ObjectItemEntity> currentLineActions(const WorkOrderDetailEntity& line, bool quickAdd, bool mayPause,
                                           qint64 nowMs);

// --- her work orders ---

struct WorkOrderRows {
  QList<WorkOrderEntity> merged;        // one order copy per merged line
  QList<WorkOrderDetailEntity> rows;    // her open lines with title, second line and order id
};
// Her open lines of the orders, added-time lines folded into the rows they extend.
WorkOrderRows workOrderRows(const QList<WorkOrderEntity>& orders, qint64 employeeId);
// She has a started, unfinished line among the merged orders.
bool isServing(const QList<WorkOrderEntity>& merged, qint64 employeeId);

// The added time she asks for, read from the typed text: none below 0.5 or unreadable.
std::optional<double> extensionCount(const QString& text);
// The order's JSON with one added-time line appended, copied from `row`.
Json orderWithExtension(const WorkOrderEntity& order, const WorkOrderDetailEntity& row, double count,
                        qint64 serviceMinutes);

// What a scanned room code allows on a line.
enum class ScanOutcome { Accept, Mismatch, Nothing };
// `text` none: cancelled. A code naming a store or a server must name the session's;
// its room must be the line's room unless the line has none.
ScanOutcome scanOutcome(const std::optional<QString>& text, std::optional<qint64> lineRoomId, qint64 storeId,
                        qint64 serverId);

// --- the queue state ---

// The queue entries with their row texts ("序号…，…圈") from the store's orders.
QList<EmployeeItemEntity> queueStateRows(QList<EmployeeItemEntity> queue, const QList<WorkOrderEntity>& orders);

// --- the line editor ---

struct LineChoice {
  std::optional<qint64> serviceId;
  QString serviceName;
  std::optional<AssignType> assignType;
};
// The order to save, or the message that refuses the save. `order` is the order as the
// page was opened with, so a save after a failed one starts from it again.
std::variant<WorkOrderEntity, QString> savedOrder(const WorkOrderEntity& order, qint64 lineId, bool add,
                                                  double count, const LineChoice& choice, qint64 employeeId);

}  // namespace tallora::employee
