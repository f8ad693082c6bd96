/*
 * Turns a work order into what its page shows, sends and bills, without drawing or sending
 * anything itself. Added time is a row of its own in the stored list, tied to its main row by
 * detailId and the same service. The list shown folds the two together, so serviceOrGoodsDetails
 * hands out merged positions, and findRow with sourceIndex leads them back to the stored row.
 * Bills start from emptyBill and grow through addBillLine. Of the functions offered to callers,
 * only removeRow changes its argument.
 */
#include "ui/pages/work_order/work_order_rules.h"

#include <QSet>

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"

namespace tallora::work_order {

namespace {

QString count(double v) { return doubleEx::toStrWithSuffix(v); }

// The state travels in the entity of the entry, so whoever handles the tap can read it without the
// row.
ObjectItemEntity menuItem(int code, const QString& label, qint64 state) {
  ObjectItemEntity r(code, label);
  r.entity = state;
  return r;
}

// Goods are tested first because they have no clock: 4 is goods, 1 not started, 2 running, and 3
// whatever remains.
qint64 stateOf(const WorkOrderDetailEntity& row) {
  if (row.isGoodsLine()) return 4;
  if (row.notStarted()) return 1;
  if (row.running()) return 2;
  return 3;
}

bool isAdd(const WorkOrderDetailEntity& d) { return d.assignType == AssignType::ADD; }

std::optional<qint64> serviceId(const WorkOrderDetailEntity& d) {
  return d.service ? d.service->id : std::nullopt;
}

// An added-time row of `row`: same service, pointing at it.
bool extends(const WorkOrderDetailEntity& add, const WorkOrderDetailEntity& row) {
  // The test that detailId is set matters: two empty optionals compare equal, so without it an
  // added row with no target would match a row that has no id yet.
  return isAdd(add) && add.detailId && add.detailId == row.id && serviceId(add) == serviceId(row);
}

ConsumeEntity emptyBill() {
  ConsumeEntity bill;
  // One blank supply is put in at once because addBillLine appends goods to supplys.first(), which
  // must not be called on an empty list.
  bill.supplys = {SupplyEntity{}};
  return bill;
}

void addBillLine(ConsumeEntity& bill, const WorkOrderDetailEntity& d) {
  if (d.isGoodsLine()) {
    SupplyDetailEntity s;
    s.goodId = d.goodId;
    s.gname = d.gname;
    s.ename = d.employee ? d.employee->item : std::nullopt;
    // The count is a double in the row and whole in the bill; the cast cuts off any fraction.
    s.goodCount = static_cast<qint64>(d.serviceCount);
    s.points = 0;
    bill.supplys.first().supplyExpenses.append(s);
    return;
  }
  ConsumeDetailEntity c;
  c.assignType = d.assignType;
  c.sname = d.service ? d.service->name : std::nullopt;
  c.serviceId = d.service ? d.service->id.value_or(0) : 0;
  c.ename = d.employee ? d.employee->item : std::nullopt;
  c.employeeId = d.employee ? d.employee->id.value_or(0) : 0;
  c.points = 0;
  c.serviceCount = d.serviceCount;
  c.shouldPay = Money();
  c.saleId = d.saler ? d.saler->id : std::nullopt;
  bill.consumeDetail.append(c);
}

}  // namespace

// The copy goes through JSON, so it carries just what toJson writes and fromJson reads back.
WorkOrderDetailEntity copyOf(const WorkOrderDetailEntity& row) { return WorkOrderDetailEntity::fromJson(row.toJson()); }

// A room asked for by id is returned even when it is taken. With id 0, or an id not in the cache,
// the first free room is used, and none when all are taken.
std::optional<RoomEntity> defaultRoom(qint64 roomId) {
  if (roomId != 0)
    for (const RoomEntity& r : GlobalInfo::rooms)
      if (r.id == roomId) return r;
  for (const RoomEntity& r : GlobalInfo::rooms)
    if (!r.taken()) return r;
  return std::nullopt;
}

QString secondLine(const WorkOrderDetailEntity& d, bool openedAsNew) {
  if (!openedAsNew) return d.getViewItem(5);
  if (d.isGoodsLine()) return QString::number(static_cast<qint64>(d.serviceCount)) + QStringLiteral("个");
  QString out = count(d.serviceCount) + QStringLiteral("次") + QString::number(d.duration.value_or(0)) +
                QStringLiteral("分钟");
  if (d.saler) out += QStringLiteral("，推荐人：") + d.saler->getReferItem();
  if (d.room) out += QStringLiteral("，房间：") + d.room->getItem();
  if (d.bed) out += QStringLiteral("，床位：") + d.bed->name.value_or(QString());
  return out;
}

QList<ObjectItemEntity> serviceOrGoodsDetails(const WorkOrderEntity& order, int kind, bool openedAsNew) {
  QList<ObjectItemEntity> out;
  const QList<WorkOrderDetailEntity> merged = GlobalInfo::mergeOrderDetail(order.orderDetail.value_or(QList<WorkOrderDetailEntity>()));
  for (int i = 0; i < merged.size(); ++i) {
    const WorkOrderDetailEntity& d = merged.at(i);
    const bool take = kind == 0 ? bool(d.service) : d.goodId > 0;
    if (!take) continue;
    // The entry's id is the position in the merged list, not in the filtered one. For a service, a
    // goods row and another service, kind 0 gives entries with ids 0 and 2.
    ObjectItemEntity r(i, d.getViewItem(0));
    r.description = openedAsNew ? secondLine(d, true) : d.getViewItem(5);
    r.entity = d;
    out.append(std::move(r));
  }
  return out;
}

// Rebuilds the merged order as indexes into the stored rows: main rows first, then added rows that
// found no row to fold into. It has to agree with GlobalInfo::mergeOrderDetail. Take rows of one
// service: id 5, added time for 5, id 6, added time for a missing 9. The order is 0, 2, 3, so
// merged position 1 leads to stored index 2. A position out of range gives -1.
int sourceIndex(const QList<WorkOrderDetailEntity>& rows, int mergedIndex) {
  QList<int> order;
  QList<int> mains;
  for (int i = 0; i < rows.size(); ++i)
    if (!isAdd(rows.at(i))) mains.append(i);
  order = mains;
  for (int i = 0; i < rows.size(); ++i) {
    const WorkOrderDetailEntity& add = rows.at(i);
    if (!isAdd(add)) continue;
    const bool folded = std::any_of(order.begin(), order.end(), [&](int m) {
      return rows.at(m).id == add.detailId && serviceId(rows.at(m)) == serviceId(add);
    });
    if (!folded) order.append(i);
  }
  return mergedIndex >= 0 && mergedIndex < order.size() ? order.at(mergedIndex) : -1;
}

int findRow(const QList<WorkOrderDetailEntity>& rows, const WorkOrderDetailEntity& row, int mergedIndex) {
  // A saved row is looked up by id alone, since a reload may have moved it; -1 means it is gone.
  // Only a row without an id falls back to its position.
  if (row.id.value_or(0) != 0) {
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i).id == row.id) return i;
    return -1;
  }
  return sourceIndex(rows, mergedIndex);
}

// Goods rows count as well, and an order without rows is reported as settled.
bool allSettled(const WorkOrderEntity& order) {
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    if (d.consumeId.value_or(0) == 0) return false;
  return true;
}

Json saveForm(const WorkOrderEntity& order) {
  Json rows = Json::array();
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    rows.push_back(d.toJson());
  Json token = nullptr;
  if (order.token && order.token->id) token = Json{{"id", *order.token->id}};
  Json workorder = Json::object();
  workorder["id"] = order.id ? Json(*order.id) : Json(nullptr);
  workorder["orderDetail"] = std::move(rows);
  workorder["token"] = std::move(token);
  workorder["remark"] = order.remark.value_or(QString()).toStdString();
  Json form = Json::object();
  form["id"] = order.id ? Json(*order.id) : Json(nullptr);
  // The order is sent as JSON text inside the form, not as a nested object, and its id stands both
  // inside that text and beside it. An order without an id sends null in both places.
  form["workorder"] = dumpJson(workorder);
  return form;
}

std::optional<SaveCheck> checkSave(const WorkOrderEntity& order, bool hide, bool openedAsNew) {
  const QList<WorkOrderDetailEntity> rows = order.orderDetail.value_or(QList<WorkOrderDetailEntity>());
  QList<WorkOrderDetailEntity> services;
  // With hide set, services stays empty, so the employee check further down finds nothing to
  // object to either.
  if (!hide) {
    if (rows.isEmpty()) return SaveCheck{QStringLiteral("请添加服务或商品")};
    for (const WorkOrderDetailEntity& d : rows)
      if (d.service && d.service->id.value_or(0) > 0) services.append(d);
    if (services.isEmpty()) return SaveCheck{QStringLiteral("请添加服务")};
  }
  if (openedAsNew) {
    for (const WorkOrderDetailEntity& d : services)
      if (!d.employee || d.employee->id.value_or(0) == 0)
        return SaveCheck{QStringLiteral("服务中包含没有指定的服务人员，请指定服务人员！"), true};
  }
  return std::nullopt;
}

QString rowsWithoutRoom(const WorkOrderEntity& order) {
  QString out;
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
    if (d.isGoodsLine()) continue;
    if (d.room && d.room->id.value_or(0) != 0) continue;
    out += (d.employee ? d.employee->item.value_or(QString()) : QString()) + QStringLiteral("，") +
           (d.service ? d.service->name.value_or(QString()) : QString()) +
           (d.assignType ? enumTitle(*d.assignType) : QString()) + count(d.serviceCount) + QStringLiteral("次，");
  }
  // Every entry ends with a full-width comma, one QChar, so a single chop removes the last one.
  if (!out.isEmpty()) out.chop(1);
  return out;
}

QString employeeNames(const WorkOrderEntity& order) {
  QStringList names;
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>())) {
    if (d.isGoodsLine()) continue;
    const QString name = d.employee ? d.employee->item.value_or(QString()) : QString();
    if (!names.contains(name)) names.append(name);
  }
  return names.join(QStringLiteral("、"));
}

QList<ObjectItemEntity> rowMenu(const WorkOrderDetailEntity& row, const MenuContext& c) {
  const qint64 s = stateOf(row);
  QList<ObjectItemEntity> list;
  auto pauseItem = [&] {
    if (!c.pauseRight) return;
    // pauseDate is the moment the pause ends, in milliseconds. At nowMs 5000, a pauseDate of 8000
    // offers "继续", while 3000 or none offers "暂停".
    if (row.pauseDate.value_or(0) < c.nowMs)
      list.prepend(menuItem(kPause, QStringLiteral("暂停"), s));
    else
      list.prepend(menuItem(kContinue, QStringLiteral("继续"), s));
  };
  // Both entries share the code kClock; the state, 1 or 2, is what tells clock-on from clock-off.
  const auto on = menuItem(kClock, QStringLiteral("上钟"), 1);
  const auto off = menuItem(kClock, QStringLiteral("下钟"), 2);
  const QList<ObjectItemEntity> tail{
      menuItem(kCall, QStringLiteral("叫钟"), s),         menuItem(kAddTime, QStringLiteral("加钟"), s),
      menuItem(kAddService, QStringLiteral("添加服务"), s), menuItem(kAddGoods, QStringLiteral("添加商品"), s),
      menuItem(kEdit, QStringLiteral("修改"), s),          menuItem(kDelete, QStringLiteral("删除"), s),
      menuItem(kBatchAdd, QStringLiteral("批量加钟"), s),   menuItem(kMerge, QStringLiteral("合并工单"), s)};
  const QList<ObjectItemEntity> settle{menuItem(kSettleRow, QStringLiteral("本条结账"), s),
                                       menuItem(kSettleRowMember, QStringLiteral("本条会员结账"), s)};
  const bool settled = row.settled();
  const auto changeAdd = menuItem(kChangeAdd, QStringLiteral("修改加钟项"), s);
  // Tested before everything else, so rows of such an order get no entries for settling, adding or
  // editing.
  if (c.onceCardOrder) {
    if (row.notStarted()) {
      list.append(on);
    } else if (row.running()) {
      list.append(off);
      pauseItem();
    }
    list.append(menuItem(kCall, QStringLiteral("叫钟"), s));
    list.append(menuItem(kDelete, QStringLiteral("删除"), s));
  } else if (c.goodsRow) {
    list = {settle[0], settle[1], menuItem(kAddService, QStringLiteral("添加服务"), s),
            menuItem(kAddGoods, QStringLiteral("添加商品"), s), menuItem(kEdit, QStringLiteral("修改"), s),
            menuItem(kDelete, QStringLiteral("删除"), s), menuItem(kMerge, QStringLiteral("合并工单"), s)};
  } else if (row.notStarted() || row.running()) {
    const auto& clock = row.notStarted() ? on : off;
    if (settled) {
      list = {clock, menuItem(kCall, QStringLiteral("叫钟"), s)};
    } else {
      list = settle;
      list.append(clock);
      list.append(tail);
      if (row.addCount > 0) list.append(changeAdd);
    }
    // This must follow the assignments above: pauseItem prepends to the list, and assigning the
    // list afterwards would wipe the entry out.
    if (row.running()) pauseItem();
  } else {
    list = settle;
    list.append(tail);
    if (row.addCount > 0) list.append(changeAdd);
  }
  auto drop = [&list](int code) { list.removeIf([code](const ObjectItemEntity& e) { return e.id == code; }); };
  // With a single row, settling the row would be the same as settling the order, so the row
  // entries go.
  if (c.rowCount == 1 || c.rid > 0) {
    drop(kSettleRow);
    drop(kSettleRowMember);
  }
  if (c.rid > 0) drop(kMerge);
  if (!c.goodsEnabled) drop(kAddGoods);
  return list;
}

QList<WorkOrderDetailEntity> batchAddRows(const QList<WorkOrderDetailEntity>& rows, double times) {
  QList<WorkOrderDetailEntity> out;
  for (const WorkOrderDetailEntity& d : rows) {
    // Added time is not extended again and goods have no time, so only main service rows are
    // copied. From a service row 5, its added row 6 and a goods row comes one new row, with id 0
    // and detailId 5.
    if (d.detailId.value_or(0) != 0 || !d.service) continue;
    WorkOrderDetailEntity add = copyOf(d);
    add.detailId = d.id;
    add.id = 0;
    add.assignType = AssignType::ADD;
    add.serviceCount = times;
    // The copy would otherwise carry the dates of the row it was made from.
    add.cdate.reset();
    add.fdate.reset();
    out.append(std::move(add));
  }
  return out;
}

// The row is taken out by value first, because its id and service are still needed to find the
// added time that goes with it. An index out of range changes nothing.
void removeRow(QList<WorkOrderDetailEntity>& rows, int index) {
  if (index < 0 || index >= rows.size()) return;
  const WorkOrderDetailEntity row = rows.takeAt(index);
  const auto sid = serviceId(row);
  rows.removeIf([&](const WorkOrderDetailEntity& d) { return isAdd(d) && d.detailId == row.id && serviceId(d) == sid; });
}

QList<WorkOrderEntity> mergeCandidates(const QList<WorkOrderEntity>& orders, const WorkOrderEntity& self) {
  QList<WorkOrderEntity> out;
  for (const WorkOrderEntity& o : orders) {
    if (o.rid.value_or(0) > 0 && o.wxhPayMoney && *o.wxhPayMoney > Money()) continue;
    if (o.id == self.id) continue;
    const auto rows = o.orderDetail.value_or(QList<WorkOrderDetailEntity>());
    // none_of is true for an empty list, so orders without rows are left out together with those
    // holding nothing but added time.
    if (std::none_of(rows.begin(), rows.end(), [](const WorkOrderDetailEntity& d) { return !isAdd(d); })) continue;
    out.append(o);
  }
  return out;
}

ConsumeEntity wholeOrderBill(const WorkOrderEntity& order, const QList<ReservationDataEntity>& reservationData) {
  ConsumeEntity bill = emptyBill();
  bill.updateFromWorkOrder(order);
  for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
    if (d.consumeId.value_or(0) == 0) addBillLine(bill, d);
  for (const ReservationDataEntity& r : reservationData) {
    if (!r.onceCardInfos || r.onceCardInfos->isEmpty()) continue;
    for (ConsumeDetailEntity& c : bill.consumeDetail) {
      if (c.serviceId != r.serviceId.value_or(0) || c.serviceCount != r.count.value_or(0)) continue;
      // A line that already has card details is passed over, and the break below ends the search
      // after one match. Two bookings of the same service and count thus fill two lines, not the
      // first one twice.
      if (c.onceCardInfos && !c.onceCardInfos->isEmpty()) continue;
      c.halfPrice = r.halfPrice;
      c.oncePrice = r.oncePrice;
      Json infos = Json::array();
      for (const auto& info : *r.onceCardInfos) infos.push_back(info.toJson());
      c.onceCardInfos = QString::fromStdString(dumpJson(infos));
      break;
    }
  }
  return bill;
}

// Bills one row on its own; a service row brings its added time along, a goods row stands alone.
ConsumeEntity rowBill(const WorkOrderEntity& order, const WorkOrderDetailEntity& row) {
  ConsumeEntity bill = emptyBill();
  addBillLine(bill, row);
  if (!row.isGoodsLine())
    for (const WorkOrderDetailEntity& d : order.orderDetail.value_or(QList<WorkOrderDetailEntity>()))
      if (extends(d, row)) addBillLine(bill, d);
  return bill;
}

}  // namespace tallora::work_order
