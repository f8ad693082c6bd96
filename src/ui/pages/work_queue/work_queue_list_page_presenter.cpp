/*
 * Holds the logic behind the work queue lists: what to request, how to arrange, search and colour
 * the rows, and how to move employees in the queue. A kind number picks the endpoint, the
 * parameters and the colour table, and the table is then handed to colourEmployee and colourRoom.
 * Queue actions start in openQueueMenu and go on in runQueueAction, which finds the employee again
 * in the shown list, asks where needed and posts. The page and presenter are held through handles
 * that can turn null during a wait, so they are tested again before use.
 */
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"

#include <QSet>
#include <algorithm>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/utils/color_ex.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/when_called.h"
#include "core/utils/yl_calendar_to_lunar_utils.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/work_queue/work_queue_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora::work_queue {
namespace {

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

QString text(const std::optional<QString>& t) { return t.value_or(QString()); }

}  // namespace

// The kind numbers are shared with requestParams and colorTable, so a new kind has to be
// considered in all three. Numbers outside 0 to 4 fall to the service list.
QString requestUrl(int kind) {
  switch (kind) {
    case 0: return endpoints::kQueue2Getcurrentqueue.url();
    case 1: return endpoints::kOrderQuerylist.url();
    case 2: return endpoints::kReservationQuerylist.url();
    case 3: return endpoints::kCustomerQuerylist.url();
    case 4: return endpoints::kRoomQuerylist.url();
    default: return endpoints::kServiceQuerylist.url();
  }
}

// Range 0 means today only, from midnight up to but not including the next midnight, so a
// reservation at exactly midnight belongs to one day. Any other range drops the upper bound and
// takes in all later days.
QString reservationCriteria(const QDate& today, qint64 range) {
  const QString from = CriterionUtils::ge(QStringLiteral("vdate"), dayText(today));
  if (range != 0) return from;
  return CriterionUtils::and_({from, CriterionUtils::lt(QStringLiteral("vdate"), dayText(today.addDays(1)))});
}

QString birthdayCriteria(const QDate& today) { return customer_search::birthdayCriteria(today); }

qint64 reservationRange() { return SpUtil::get(Prefs::subscribeShowRange); }

Json requestParams(int kind, const QDate& today, bool chainEdition, qint64 reservationRange) {
  Json form = Json::object();
  if (kind == 2) form["criteria"] = reservationCriteria(today, reservationRange).toStdString();
  if (kind == 3) form["criteria"] = birthdayCriteria(today).toStdString();
  form["page"] = -1;
  if (kind == 0 && chainEdition) form["miniprogram"] = true;
  return form;
}

// Rooms with no, one and three beds give 0 + 1 + 3 = 4 tiles: a room without beds is dropped, a
// single bed keeps its room as it is, and several beds give a tile each, in list order.
QList<RoomEntity> roomTiles(const QList<RoomEntity>& rooms) {
  QList<RoomEntity> out;
  for (const RoomEntity& room : rooms) {
    if (!room.bedList || room.bedList->size() <= 1) {
      if (room.bedList && !room.bedList->isEmpty()) out.append(room);
      continue;
    }
    for (const WorkBedEntity& bed : *room.bedList) {
      RoomEntity tile = RoomEntity::fromJson(room.toJson());
      // Each tile carries just its own bed, since colourRoom, searchRooms and the tap actions read
      // only the first bed of the list.
      tile.bedList = QList<WorkBedEntity>{bed};
      out.append(tile);
    }
  }
  return out;
}

QList<ReservationEntity> openReservations(const QList<ReservationEntity>& list) {
  QList<ReservationEntity> out;
  for (const ReservationEntity& r : list)
    if (r.state == ReservState::NEW || r.state == ReservState::HANDLED) out.append(r);
  // The sort is stable, so reservations with equal times keep the order they came in.
  std::stable_sort(out.begin(), out.end(),
                   [](const ReservationEntity& a, const ReservationEntity& b) { return a.vdate < b.vdate; });
  return out;
}

// Wide mode keeps the records as mergeOrder gives them. Otherwise records with the same id are
// joined into the first of them: ids 7, 9, 7 become two orders, and 7 holds the lines of both.
// Joining comes before sorting because the sort reads the first line of each finished order.
QList<WorkOrderEntity> arrangeOrders(const QList<WorkOrderEntity>& orders, bool wide) {
  QList<WorkOrderEntity> split = GlobalInfo::mergeOrder(orders);
  if (!wide) {
    QList<WorkOrderEntity> grouped;
    // Maps an order id to its index in the grouped list. An index stays good when an append moves
    // the list's storage, where a pointer would not.
    QHash<qint64, int> at;
    for (const WorkOrderEntity& o : split) {
      const qint64 id = o.id.value_or(0);
      const auto it = at.constFind(id);
      if (it == at.constEnd()) {
        at.insert(id, grouped.size());
        grouped.append(o);
      } else if (o.orderDetail) {
        auto& lines = grouped[*it].orderDetail;
        if (!lines) lines = QList<WorkOrderDetailEntity>();
        lines->append(*o.orderDetail);
      }
    }
    split = grouped;
  }
  // By the first line's clock-off time; orders without it (or without lines) last.
  auto offKey = [](const WorkOrderEntity& o) -> std::pair<int, qint64> {
    // The first part of the key ranks before the time: 1 for no time, 0 for a time. Orders with
    // times 500, none and 300 therefore come out as 300, 500, none.
    if (!o.orderDetail || o.orderDetail->isEmpty() || !o.orderDetail->first().fdate) return {1, 0};
    return {0, *o.orderDetail->first().fdate};
  };
  std::stable_sort(split.begin(), split.end(),
                   [&](const WorkOrderEntity& a, const WorkOrderEntity& b) { return offKey(a) < offKey(b); });
  return split;
}

// The text may stand anywhere in the number. Empty text matches every employee who has a number;
// those without one are never found.
QList<EmployeeItemEntity> searchEmployees(const QString& t, const QList<EmployeeItemEntity>& list) {
  QList<EmployeeItemEntity> out;
  for (const EmployeeItemEntity& e : list)
    if (e.sn && e.sn->contains(t)) out.append(e);
  return out;
}

QList<WorkOrderEntity> searchOrders(const QString& t, const QList<WorkOrderEntity>& list, bool isRoom) {
  QList<WorkOrderEntity> out;
  for (const WorkOrderEntity& o : list) {
    if (isRoom) {
      const bool inRoom = o.orderDetail && std::any_of(o.orderDetail->begin(), o.orderDetail->end(),
                                                       [&](const WorkOrderDetailEntity& d) {
                                                         // Rooms are compared for equality, whereas the token
                                                         // search below accepts a part of the text.
                                                         return d.room && d.room->getItem() == t;
                                                       });
      if (inRoom) out.append(o);
    } else if (o.token && text(o.token->item).contains(t) && o.token->item) {
      // The token's own text has to be present: text() turns an absent one into an empty string,
      // which an empty search would match.
      out.append(o);
    }
  }
  return out;
}

QList<RoomEntity> searchRooms(const QString& t, const QList<RoomEntity>& rooms) {
  QList<RoomEntity> out;
  for (const RoomEntity& r : rooms) {
    const bool byRoom = r.item && r.item->contains(t);
    const bool byBed = r.bedList && !r.bedList->isEmpty() && r.bedList->first().item &&
                       r.bedList->first().item->contains(t);
    if (byRoom || byBed) out.append(r);
  }
  return out;
}

// Reads a JSON array of three whole numbers from 0 to 255. For [255,128,0] the value grows from
// 0xFF to 0xFF80 to 0xFF8000, and the opaque alpha makes it 0xFFFF8000. Parsing is told not to
// throw; malformed text comes back as a discarded value, which is not an array.
std::optional<quint32> storedColor(const QString& t) {
  const Json j = Json::parse(t.toStdString(), nullptr, false);
  if (!j.is_array() || j.size() != 3) return std::nullopt;
  quint32 rgb = 0;
  for (const Json& c : j) {
    // The type is tested first, because get on a string or an object would throw.
    if (!c.is_number_integer() || c.get<qint64>() < 0 || c.get<qint64>() > 255) return std::nullopt;
    rgb = (rgb << 8) | c.get<quint32>();
  }
  return 0xFF000000u | rgb;
}

ColorTable colorTable(int kind) {
  // The technicians' states for the technician list, the rooms' for the room tiles: each
  // background, and its text colour when one is stored, under its preference's key.
  const QList<ColorEx::StateColor>& states = ColorEx::stateColors();
  QList<ColorEx::StateColor> shown;
  // This relies on the order of stateColors: the first three entries belong to employees, the rest
  // to rooms. Other kinds get an empty table, and painting from that leaves both colours unset.
  if (kind == 0) shown = states.mid(0, 3);
  else if (kind == 4) shown = states.mid(3);
  ColorTable out;
  for (const ColorEx::StateColor& st : shown) {
    const QString state = QString::fromUtf8(st.state);
    out.insert(Prefs::queueColor.at(state).key, ColorEx::stateBackground(st));
    // paint looks a text colour up under the background's key plus "_text", so the stored key has
    // to follow that form to be found.
    if (auto text = ColorEx::stateText(st)) out.insert(Prefs::queueTextColor.at(state).key, *text);
  }
  return out;
}

namespace {

std::optional<quint32> colorOf(const ColorTable& colors, const QString& key) {
  const auto it = colors.constFind(key);
  if (it == colors.constEnd()) return std::nullopt;
  return *it;
}

// Both colours are assigned every time, so a key missing from the table clears a colour left from
// an earlier painting.
void paint(std::optional<quint32>& bg, std::optional<quint32>& tx, const ColorTable& colors, const QString& key) {
  bg = colorOf(colors, key);
  tx = colorOf(colors, key + QStringLiteral("_text"));
}

}  // namespace

// The tests run by precedence: an employee with scheduleRun 3 keeps the working colour even when
// leaved is set as well. Absent fields count as 0 or false and end at the default key.
void colourEmployee(EmployeeItemEntity& e, const ColorTable& colors) {
  QString key = QStringLiteral("emp_at_leave_color");
  if (e.scheduleRun.value_or(0) == 3)
    key = QStringLiteral("emp_at_work_color");
  else if (e.queueState.value_or(0) == 1 || e.queueState.value_or(0) == 2 || e.leaved.value_or(false))
    key = QStringLiteral("emp_at_work_reave_color");
  paint(e.bgColorValue, e.txColorValue, colors, key);
}

// One pass over the orders picks the first line in the room, the first line on the tile's bed, and
// whether any line in the room has no bed. The status then follows from the bed line's cdate and
// fdate, and the same branch picks the colour key, so text and colour agree.
void colourRoom(RoomEntity& tile, const QList<WorkOrderEntity>& orders, const ColorTable& colors) {
  const qint64 roomId = tile.id.value_or(0);
  const bool hasBeds = tile.bedList.has_value();
  std::optional<qint64> bedId;
  if (hasBeds && !tile.bedList->isEmpty()) bedId = tile.bedList->first().id;
  // These point into the lists of the orders argument, which must stay unchanged until the
  // function ends.
  const WorkOrderDetailEntity* roomLine = nullptr;
  const WorkOrderDetailEntity* bedLine = nullptr;
  bool reserved = false;
  for (const WorkOrderEntity& o : orders) {
    if (!o.orderDetail) continue;
    for (const WorkOrderDetailEntity& d : *o.orderDetail) {
      // The id must also be present, since an absent one reads as 0 and would match a tile without
      // an id.
      if (!d.room || d.room->id.value_or(0) != roomId || !d.room->id) continue;
      if (!roomLine) roomLine = &d;
      // A line without a bed, or with bed id 0, marks the room as reserved. That shows on each of
      // its bed tiles that has no line of its own.
      const bool bedless = !d.bed || d.bed->id.value_or(0) == 0;
      if (bedless) reserved = true;
      // The bed id is tested as well because two empty optionals compare equal.
      if (!bedLine && (!hasBeds || (d.bed && d.bed->id == bedId && bedId))) bedLine = &d;
    }
  }
  if (!hasBeds) bedLine = roomLine;
  QString order = QStringLiteral("未知");
  if (roomLine) {
    // A line does not lead back to its order, so the order is searched for by the line's id.
    for (const WorkOrderEntity& o : orders) {
      const bool holds = o.orderDetail && std::any_of(o.orderDetail->begin(), o.orderDetail->end(),
                                                      [&](const WorkOrderDetailEntity& d) { return d.id == roomLine->id; });
      if (holds) {
        if (o.id) order = QString::number(*o.id);
        break;
      }
    }
  }
  QString sn = QStringLiteral("空");
  if (bedLine && bedLine->employee && !bedLine->employee->sn.value_or(QString()).isEmpty()) sn = *bedLine->employee->sn;
  QString status;
  QString key;
  const qint64 on = bedLine ? bedLine->cdate.value_or(0) : 0;
  const bool off = bedLine && bedLine->fdate.value_or(0) >= 1;
  // Tested from finished down to idle. With cdate and fdate both set the bed awaits checkout, with
  // cdate alone it is in service, with neither it waits to start. An absent time counts as 0,
  // meaning not set.
  if (bedLine && off && on >= 1) {
    status = QStringLiteral("单号%1技师%2号已完成服务，等待结账中").arg(order, sn);
    key = QStringLiteral("room_orders_completed_bg_color");
  } else if (bedLine && on >= 1) {
    status = QStringLiteral("单号%1技师%2号正在服务").arg(order, sn);
    key = QStringLiteral("room_in_service_bg_color");
  } else if (bedLine && !off) {
    status = QStringLiteral("单号%1技师%2号等待安排上钟").arg(order, sn);
    key = QStringLiteral("room_in_queue_bg_color");
  } else if (reserved) {
    status = QStringLiteral("单号%1预留中").arg(order);
    key = QStringLiteral("room_in_reserve_bg_color");
  } else {
    status = QStringLiteral("空闲");
    key = QStringLiteral("room_in_relax_bg_color");
  }
  tile.status = status;
  paint(tile.bgColorValue, tile.txColorValue, colors, key);
}

// ---- queue moves ----

QList<ObjectItemEntity> queueMenu(const EmployeeItemEntity& e, int p, int n, bool adjustTurn, bool fr, bool chain) {
  QList<ObjectItemEntity> out;
  auto add = [&](qint64 id, const char* label) { out.append(ObjectItemEntity(id, QString::fromUtf8(label))); };
  // Moves that would change nothing are left out: at index 0 of two rows only ids 1 and 3 are
  // offered. The ids are the action codes runQueueAction switches on, so the two must change
  // together.
  if (adjustTurn) {
    if (p > 0) add(0, "上移");
    if (p < n - 1) add(1, "下移");
    if (p > 0) add(2, "移至首位");
    if (p < n - 1) add(3, "移至末位");
    // With two rows the single steps already reach every position.
    if (n >= 3) add(4, "移动至指定位置");
  }
  // Stopping and resuming share id 5; runQueueAction reads the flag again to know which one is
  // meant.
  add(5, e.leaved.value_or(false) ? "复牌" : "停牌");
  if (chain && e.scheduleRun.value_or(0) == 3) add(6, "加班");
  if (chain && e.queueState.value_or(0) != 1 && e.queueState.value_or(0) != 2) add(7, "请假");
  if (fr) add(8, "修改圈数");
  if (chain) add(9, "排钟状态调整");
  return out;
}

// For A B C D with p = 2, action 0 gives A C B D, action 2 gives C A B D and action 3 gives A B D
// C. A position outside the list or another action returns the queue as it was.
QList<EmployeeItemEntity> movedQueue(QList<EmployeeItemEntity> q, int p, qint64 action) {
  const int n = q.size();
  if (p < 0 || p >= n) return q;
  switch (action) {
    case 0: if (p > 0) q.swapItemsAt(p - 1, p); break;
    case 1: if (p < n - 1) q.swapItemsAt(p, p + 1); break;
    case 2: q.move(p, 0); break;
    case 3: q.move(p, n - 1); break;
    default: break;
  }
  return q;
}

// To put 1 below 3 in 1 2 3 4, 1 is taken out, 3 is then found at index 1, and 1 goes in at index
// 2, giving 2 3 1 4.
QList<EmployeeItemEntity> movedBelow(QList<EmployeeItemEntity> q, qint64 id, qint64 belowId) {
  if (id == belowId) return q;
  QList<EmployeeItemEntity> taken;
  // Going backwards keeps the indexes still to be visited valid after a removal, and prepending
  // restores the original order of the rows taken.
  for (int i = q.size() - 1; i >= 0; --i)
    if (q[i].id == id) taken.prepend(q.takeAt(i));
  if (taken.isEmpty()) return q;
  // Searched only after the removal, so the index fits the shortened list.
  int at = -1;
  for (int i = 0; i < q.size(); ++i)
    if (q[i].id == belowId) at = i;
  if (at < 0) {
    q.append(taken);  // the colleague left the list: nothing to stand below
    return q;
  }
  for (int i = 0; i < taken.size(); ++i) q.insert(at + 1 + i, taken[i]);
  return q;
}

// The result is the text of a JSON array, such as "[5,9]". Every employee keeps a place in it,
// with 0 for a missing id.
QString queueIds(const QList<EmployeeItemEntity>& queue) {
  Json ids = Json::array();
  for (const EmployeeItemEntity& e : queue) ids.push_back(e.id.value_or(0));
  return QString::fromStdString(ids.dump());
}

// " 12 " gives 12, while empty text, "1.5" and "-3" give nothing, because after trimming only
// digits may remain.
std::optional<qint64> turnCount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const QChar c : t)
    if (!c.isDigit()) return std::nullopt;
  // Digits alone can still exceed 64 bits, which the conversion reports through ok.
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

namespace {

const QString kAppTitle = QStringLiteral("Tallora通用版");

// After a stop, resume, overtime or turn-count request: the tip, then the queue again.
QCoro::Task<> settled(QueueActions a) {
  // The tip is awaited first, so the reload starts only once it is done.
  auto tip = Toast::showTipDialog(QStringLiteral("设置成功"), {}, a.context);
  co_await tip;
  if (a.reload) a.reload();
}

// A yes counts only if the page still exists when the answer arrives, so callers may use the
// context right after a true result.
QCoro::Task<bool> confirm(QPointer<QWidget> context, QString text) {
  if (!context) co_return false;
  auto asking = Utils::showConfirmDialogAwait(context, kAppTitle, text);
  const bool yes = co_await asking;
  co_return yes && context;
}

// Stopping, resuming and granting leave all go through this request; only resuming sends the flag
// as false.
QCoro::Task<> leave(QueueActions a, bool leaveFlag, QString text, qint64 id, bool bv) {
  auto asking = confirm(a.context, text);
  // The presenter is tested after the question, as it may be destroyed while the dialog is open.
  if (!(co_await asking) || !a.presenter) co_return;
  Json form = Json::object();
  form["leave"] = leaveFlag;
  form["id"] = id;
  form["bv"] = bv;
  auto sending = a.presenter->pageRequest<Json>(endpoints::kEmployeeLeave.url(), std::move(form));
  const auto r = co_await sending;
  // A failed request ends here with neither the success tip nor a reload.
  if (!r) co_return;
  auto after = settled(a);
  co_await after;
}

QCoro::Task<> addWork(QueueActions a, QString text, qint64 id) {
  auto asking = confirm(a.context, text);
  if (!(co_await asking) || !a.presenter) co_return;
  Json form = Json::object();
  // The field holds the text of an array even for one employee: id 7 is sent as "[7]".
  form["employeeids"] = Json::array({id}).dump();
  auto sending = a.presenter->pageRequest<Json>(endpoints::kCircleJoinCircleQueue.url(), std::move(form));
  const auto r = co_await sending;
  if (!r) co_return;
  auto after = settled(a);
  co_await after;
}

// No question is asked here, since the count was just typed into a dialog.
QCoro::Task<> queue2Adjust(QueueActions a, qint64 turns, qint64 id) {
  if (!a.presenter) co_return;
  Json form = Json::object();
  form["turncount"] = turns;
  form["employeeid"] = id;
  auto sending = a.presenter->pageRequest<Json>(endpoints::kQueue2Adjust.url(), std::move(form));
  const auto r = co_await sending;
  if (!r) co_return;
  auto after = settled(a);
  co_await after;
}

}  // namespace

// Posts the whole queue order and returns true only when the reply carries a list. That list
// becomes the shared queue, so a failed request leaves the shared queue as it was.
QCoro::Task<bool> requestQueue(QueueActions a, QList<EmployeeItemEntity> queue) {
  if (!a.presenter) co_return false;
  Json form = Json::object();
  form["queue"] = queueIds(queue).toStdString();
  auto sending = a.presenter->pageRequest<EmployeeItemEntity>(endpoints::kQueue2Setcurrentqueue.url(),
                                                              std::move(form));
  const auto r = co_await sending;
  if (!r || !r.value().items) co_return false;
  // The server's list is stored, not the order that was sent, and it must be in place before
  // refresh is called.
  GlobalInfo::queueEmployees = *r.value().items;
  auto tip = Toast::showTipDialog(QStringLiteral("设置成功"), {}, a.context);
  co_await tip;
  if (a.refresh) a.refresh();
  co_return true;
}

QCoro::Task<> runQueueAction(QueueActions a, EmployeeItemEntity tapped, qint64 action) {
  // A snapshot: the moves below are worked out on this copy, so the position found in it stays
  // valid while a dialog is open.
  QList<EmployeeItemEntity> work = a.shown ? a.shown() : QList<EmployeeItemEntity>();
  int p = -1;
  for (int i = 0; i < work.size(); ++i)
    if (work[i].id == tapped.id) p = i;
  if (p < 0 || !a.context) co_return;  // gone from the list since the menu opened
  const EmployeeItemEntity e = work[p];
  const QString ref = e.getReferItem();
  const qint64 id = e.id.value_or(0);
  const bool chain = GlobalInfo::isBv();
  switch (action) {
    case 0: case 1: case 2: case 3: {
      // Indexed by the action code, so the order has to match cases 0 to 3 and the labels in
      // queueMenu.
      static const char* const verbs[] = {"上移", "下移", "移至首位", "移至末位"};
      auto asking = confirm(a.context, QStringLiteral("是否将%1%2？").arg(ref, QString::fromUtf8(verbs[action])));
      if (!(co_await asking)) co_return;
      auto posting = requestQueue(a, movedQueue(work, p, action));
      co_await posting;
      co_return;
    }
    case 4: {
      QList<ObjectItemEntity> rows;
      for (int i = 0; i < work.size(); ++i) {
        // Employees are not offered a place below themselves.
        if (work[i].id == e.id) continue;
        ObjectItemEntity row(work[i].id, QStringLiteral("将%1移至%2下方").arg(ref, work[i].name.value_or(QString())));
        row.index = i;
        rows.append(row);
      }
      QueueActions held = a;
      DateSearchDialog::showQueueMembers(a.context, rows, [held, work, id](const ObjectItemEntity& row) {
        // The values are passed as parameters, not captured: parameters are copied into the
        // coroutine's frame, while the captures would vanish with this temporary lambda at the
        // first wait.
        runDetached([](QueueActions h, QList<EmployeeItemEntity> q) -> QCoro::Task<> {
          auto posting = requestQueue(h, q);
          co_await posting;
        }(held, movedBelow(work, id, row.id.value_or(0))), "queue move");
      });
      co_return;
    }
    case 5: {
      // Read from the current list, not from the tapped copy, so the question and the request
      // follow the employee's present state.
      const bool resume = e.leaved.value_or(false);
      auto doing = leave(a, !resume, QStringLiteral("是否将%1%2？").arg(ref, resume ? QStringLiteral("复牌") : QStringLiteral("停牌")),
                         id, chain);
      co_await doing;
      co_return;
    }
    case 6: {
      auto doing = addWork(a, QStringLiteral("是否将%1号加班？").arg(ref), id);
      co_await doing;
      co_return;
    }
    case 7: {
      auto doing = leave(a, true, QStringLiteral("是否让%1号请假？").arg(ref), id, chain);
      co_await doing;
      co_return;
    }
    case 8: {
      InputDialogAwaitOptions o;
      o.title = QStringLiteral("员工调整圈数");
      o.hintText = QStringLiteral("请输入%1的轮钟圈数").arg(ref);
      // Decimals may be typed so that a wrong count is refused in words, not silently cut.
      o.keyboardType = KeyboardType::decimal;
      auto asking = Utils::showInputDialogAwait(a.context, o);
      const std::optional<QString> typed = co_await asking;
      if (!typed || !a.context) co_return;
      const std::optional<qint64> turns = turnCount(*typed);
      if (!turns) {
        Toast::show(QStringLiteral("请输入整数圈数"));
        co_return;
      }
      auto doing = queue2Adjust(a, *turns, id);
      co_await doing;
      co_return;
    }
    case 9: {
      QueueActions held = a;
      pushRouteResult(a.context, UpdateBvQueueRoute{}, [held](const QVariant& result) {
        // The queue is loaded again only if the route came back with a result.
        if (result.isValid() && !result.isNull() && held.reload) held.reload();
      });
      co_return;
    }
    default: co_return;
  }
}

// The index only decides which moves are offered; the action finds the employee again by id.
// Without a shown list n is 0, and at index 0 no moves are offered.
void openQueueMenu(QueueActions a, const EmployeeItemEntity& employee, int index) {
  if (!a.context) return;
  const int n = a.shown ? a.shown().size() : 0;
  const auto menu = queueMenu(employee, index, n, GlobalInfo::hasAuth(AllAuth::adjust_turn),
                              GlobalInfo::hasAuth(AllAuth::fr), GlobalInfo::isBv());
  DialogSelectUtils::showListSelectWithItemDialog(a.context, QStringLiteral("操作菜单"), menu,
                                                  [a, employee](const ObjectItemEntity& row) {
                                                    // An entry without an id becomes -1, which ends in
                                                    // the default case.
                                                    runDetached(runQueueAction(a, employee, row.id.value_or(-1)),
                                                                "queue action");
                                                  });
}

}  // namespace tallora::work_queue
