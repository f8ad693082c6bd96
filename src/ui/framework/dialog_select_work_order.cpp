// The work-order pickers of DialogSelectUtils: the employees of a service row in queue order,
// the free hand tokens, the rooms with their guests, the beds with their state, and the
// check-box list of the chain edition's pages.

#include <QHash>
#include <algorithm>

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/order_list_select_dialog.h"

namespace tallora {
namespace {

// Builds one row of a picker. Without a payload `entity` stays empty, payloadAs then yields none,
// and that is how a "不选择" row reaches the callback as an empty optional.
ObjectItemEntity entry(std::optional<qint64> id, const QString& text, std::any payload = {}) {
  ObjectItemEntity r(id, text);
  r.entity = std::move(payload);
  return r;
}

// A missing text and an empty one count alike as no text.
bool hasOrderText(const std::optional<QString>& s) { return s && !s->isEmpty(); }

bool option(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }

// Searches the employee cache from the front and gives null when no id matches. The pointer leads
// into GlobalInfo::employees itself, so it must not be kept beyond a change to that list.
const EmployeeItemEntity* storeRecord(const std::optional<qint64>& id) {
  for (const EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id == id) return &e;
  return nullptr;
}

// A service row of an open order that keeps its employee busy: not an added-time row, and
// not both clocked on and off.
bool busy(const std::optional<qint64>& employeeId) {
  for (const WorkOrderEntity& order : GlobalInfo::orders) {
    if (!order.orderDetail) continue;
    for (const WorkOrderDetailEntity& d : *order.orderDetail) {
      // Rows without an employee or without a service are passed over, so they never make anyone
      // busy.
      if (!d.employee || d.employee->id != employeeId || !d.service) continue;
      if (d.assignType == AssignType::ADD) continue;
      // An unset time and a time of 0 count the same. With `cdate` set and `fdate` unset the
      // employee is busy; with both at 1 or more the search goes on to the next row, since another
      // one may still be unfinished.
      if (d.cdate.value_or(0) < 1 || d.fdate.value_or(0) < 1) return true;
    }
  }
  return false;
}

// Free: no unfinished service row, and on a shift (0, 1 or 2); no shift at all is not free.
bool free(const EmployeeItemEntity& record) {
  if (busy(record.id)) return false;
  const auto run = record.scheduleRun;
  // The presence test has to come first, as reading an empty optional is undefined. A value of 2
  // passes; 3 or no value does not.
  return run && *run >= 0 && *run <= 2;
}

QString label(const EmployeeItemEntity& e) { return e.getReferItem(); }

QString statusOf(const EmployeeItemEntity& e) { return e.findStatusWithEmployeeId(true); }

}  // namespace

// Works in two passes: the first picks the employees to offer and writes their text, the second
// sorts those rows by the queue. Both read the caches directly, so neither list may change
// meanwhile.
QList<ObjectItemEntity> DialogSelectUtils::getQueueAndBindedServiceEmployees(std::optional<qint64> keepEmployeeId) {
  const bool inQueue = option(ZELKIOption::ENABLE_EMPLOYEE_IN_QUEUE);
  const bool withoutWorking = option(ZELKIOption::ENABLE_EMPLOYEE_WITHOUT_WORKING);
  const QList<EmployeeItemEntity>& source = inQueue ? GlobalInfo::queueEmployees : GlobalInfo::employees;
  QList<ObjectItemEntity> offered;
  for (const EmployeeItemEntity& e : source) {
    // The id, text, turn count and payload come from `e`, but shift and queue state are read from
    // the store's record. An employee of the queue without such a record is dropped.
    const EmployeeItemEntity* record = storeRecord(e.id);
    if (!record) continue;
    const QString text = label(e);
    // With the option on, everyone but the kept employee must be free. The kept one skips this
    // block and gets the turn text below, which the others do not. When `keepEmployeeId` is none,
    // no employee with an id is exempt.
    if (withoutWorking && e.id != keepEmployeeId) {
      // An empty optional never equals a number, so a missing shift passes this line and is turned
      // down by free() instead. The queue state is tested only here.
      if (record->scheduleRun == 3 || record->queueState == 2) continue;
      if (free(*record)) offered.append(entry(e.id, text, e));
      continue;
    }
    // A turn count of 3 adds "，3轮" to the text; 0 or a missing count adds nothing.
    const qint64 turns = e.turnCount.value_or(0);
    offered.append(entry(e.id, turns >= 1 ? text + QStringLiteral("，") + QString::number(turns) + QStringLiteral("轮") : text, e));
  }
  // The queue's employees first, in queue order; then the others as offered.
  QList<ObjectItemEntity> result;
  // Marks the rows already placed, so that none appears twice. With A, B, C offered and a queue of
  // C, A the result is C, A, B: the inner loop places C and A, and the last loop appends B. Queue
  // entries that were not offered match nothing and are skipped.
  QList<bool> taken(offered.size(), false);
  for (const EmployeeItemEntity& q : GlobalInfo::queueEmployees) {
    for (int i = 0; i < offered.size(); ++i) {
      if (!taken[i] && offered[i].id == q.id) {
        result.append(offered[i]);
        taken[i] = true;
        break;
      }
    }
  }
  for (int i = 0; i < offered.size(); ++i)
    if (!taken[i]) result.append(offered[i]);
  return result;
}

QList<ObjectItemEntity> DialogSelectUtils::findQueueEmployees(bool withStatus, std::optional<qint64> keepEmployeeId) {
  if (!option(ZELKIOption::QUEUE_ENABLE)) {
    // Without a queue the rows come from the ordinary employee picker. `backItems` makes it return
    // them without opening a dialog, which is why a null context and an empty callback will do. An
    // empty employee cache gives none, turned here into an empty list.
    EmployeeSelectOptions o;
    o.backItems = true;
    return showServiceEmployeeSelectDialog(false, QString(), nullptr, {}, o).value_or(QList<ObjectItemEntity>());
  }
  if (withStatus) {
    // The status goes after the turn count, as in "name，3轮，status". Rows whose payload is not an
    // employee keep their text.
    QList<ObjectItemEntity> out = getQueueAndBindedServiceEmployees(keepEmployeeId);
    for (ObjectItemEntity& r : out)
      if (const auto e = payloadAs<EmployeeItemEntity>(r.entity))
        r.item = r.item.value_or(QString()) + QStringLiteral("，") + statusOf(*e);
    return out;
  }
  if (!option(ZELKIOption::ENABLE_EMPLOYEE_IN_QUEUE)) return getQueueAndBindedServiceEmployees(keepEmployeeId);
  QList<ObjectItemEntity> out;
  for (const EmployeeItemEntity& e : GlobalInfo::queueEmployees)
    out.append(entry(e.id, e.item.value_or(QString()) + QStringLiteral("，") + statusOf(e), e));
  return out;
}

void DialogSelectUtils::showQueueEmployeeWithMultiSelectDialog(
    const QList<ObjectItemEntity>& entries, QWidget* context, std::function<void(const EmployeeItemEntity&)> onSelected) {
  if (entries.isEmpty()) return;
  showListSelectDialog<EmployeeItemEntity>(context, QStringLiteral("服务人员"), entries,
                                           [onSelected = std::move(onSelected)](std::optional<EmployeeItemEntity> e) {
                                             // A row without an employee payload gives no answer
                                             // here, because the callback takes a plain employee
                                             // and has no way to express none.
                                             if (e && onSelected) onSelected(*e);
                                           });
}

void DialogSelectUtils::showTokenSelectDialog(QWidget* context,
                                              std::function<void(std::optional<WorkTokenEntity>)> onSelected) {
  if (GlobalInfo::tokens.isEmpty()) return;
  // The first row has no payload, so picking it answers none. With tokens 5, 6 and 7 and an open
  // order holding 6, the rows are 0, 5 and 7. When every token is held the dialog still opens,
  // with "不选择" alone, since only an empty token cache stops it.
  QList<ObjectItemEntity> rows{entry(0, QStringLiteral("不选择"))};
  for (const WorkTokenEntity& t : GlobalInfo::tokens)
    if (hasOrderText(t.item)) rows.append(entry(t.id, *t.item, t));
  // A token that an open order holds is not offered.
  for (const WorkOrderEntity& o : GlobalInfo::orders)
    if (o.token && o.token->id) rows.removeIf([&](const ObjectItemEntity& r) { return r.id == o.token->id; });
  showListSelectDialog<WorkTokenEntity>(context, QStringLiteral("手牌"), rows, std::move(onSelected));
}

void DialogSelectUtils::showRoomSelectDialog(QWidget* context, std::function<void(std::optional<RoomEntity>)> onSelected,
                                             bool withNone) {
  if (GlobalInfo::rooms.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  if (withNone) rows.append(entry(0, QStringLiteral("不选择")));
  for (const RoomEntity& room : GlobalInfo::rooms) {
    if (!hasOrderText(room.name)) continue;
    // The guests are counted on a copy, while the payload handed back is the cached room's own
    // value.
    RoomEntity probe = room;
    const qsizetype guests = probe.getBedUseInRoom().size();
    ObjectItemEntity r = entry(room.id, *room.name, room);
    // No guests gives "没有顾客"; two give "2位顾客".
    r.description = guests == 0 ? QStringLiteral("没有顾客") : QString::number(guests) + QStringLiteral("位顾客");
    rows.append(std::move(r));
  }
  showListSelectDialog<RoomEntity>(context, QStringLiteral("房间号"), rows, std::move(onSelected));
}

void DialogSelectUtils::showBedSelectDialog(QWidget* context, std::function<void(std::optional<WorkBedEntity>)> onSelected,
                                            const std::optional<RoomEntity>& room) {
  QList<ObjectItemEntity> rows{entry(0, QStringLiteral("不选择"))};
  // Without a room, or with a room that has no bed list, only "不选择" is offered and the dialog
  // opens all the same, so the caller can still clear a bed.
  if (room && room->bedList) {
    // One copy of the room serves all its beds, as the state of a bed is asked of its room.
    RoomEntity probe = *room;
    for (const WorkBedEntity& bed : *room->bedList) {
      // A bed without a name is shown by its list text.
      ObjectItemEntity r = entry(bed.id, bed.name.value_or(bed.item.value_or(QString())), bed);
      r.description = probe.getBedStatusWithBed(bed);
      rows.append(std::move(r));
    }
  }
  showListSelectDialog<WorkBedEntity>(context, QStringLiteral("床位"), rows, std::move(onSelected));
}

void DialogSelectUtils::showStoreServiceSingleSelectBoxDialog(
    QWidget* context, const QList<ObjectItemEntity>& entries, const QString& title,
    std::function<void(const QList<ObjectItemEntity>&)> onConfirm, bool singleChoose) {
  // Unlike showOrderListSelectWithCheckBoxDialog, this passes the rows on without the JSON copy
  // and without computing flags, so `entity` must already hold the on/off state when the caller
  // hands them in.
  closeWithAsker(showElasticDialog(new OrderListCheckBoxSelectDialog(answerWhileAlive(context, std::move(onConfirm)),
                                                                   title, entries, singleChoose),
                                   context, false),
                 context);
}

}  // namespace tallora
