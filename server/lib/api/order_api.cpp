/*
 * Runs a work order from its creation to the bill that settles it, along with the pre-assignments
 * of tokens. An order is one JSON record whose orderDetail rows carry their own state: cdate is
 * set when a row is clocked on, fdate when it is finished, consumeId when a bill has settled it.
 * Most row edits go through onRow, which finds the row, applies a small edit and stores the whole
 * order again. At checkout, orderSettlement first picks the orders a form names, and settleOrders
 * then marks their rows with the finished bill. An order leaves the open ones when its last row is
 * settled, or when it is deleted or merged into another.
 */
#include "lib/api/order_api.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/endpoints/work_order_endpoints.h"
#include "lib/api/bill_lines.h"
#include "lib/api/call.h"
#include "lib/api/commission.h"
#include "lib/api/generic_api.h"
#include "lib/api/staff_stat_api.h"

namespace tallora::standin {

namespace {

constexpr int kGone = 9003;  // the order no longer exists

const QString kOrder = QStringLiteral("order");

// Looks the id up among the store's own orders instead of fetching it directly, so an id from
// another store answers kGone just like an unknown one.
Result<StoredRecord> openOrder(const Call& c, qint64 id) {
  if (id <= 0) return missingField(QStringLiteral("缺少工单编号"));
  for (auto& r : c.ctx.records.list(kOrder, storeScope(c)))
    if (r.id == id) return r;
  return failure(kGone, QStringLiteral("工单不存在或已结账"));
}

// The next free row id of the store's orders.
qint64 nextRowId(const Call& c) {
  // Counts over all listed orders of the store, not just one, because onRow and quickAdd can look
  // a row up by its id alone and mergeOrders moves rows without renumbering them. With no rows yet
  // the first id is 1.
  qint64 top = 0;
  for (const auto& r : c.ctx.records.list(kOrder, storeScope(c)))
    for (const Json& d : r.json.value("orderDetail", Json::array())) top = std::max(top, jsonInt(d, "id"));
  return top + 1;
}

// What the stand-in writes on a line as it is finished or settled: the bill, its line, the
// income and the commission. No save of the order sets them.
constexpr const char* kSettlementFields[] = {"consumeId", "consumeLine", "consumeDetailId", "shouldPay", "realPay",
                                             "realMoney",  "saleId",      "customerId",      "cname",     "deduct"};

// The rows as sent, each new one (id 0 or none) given an id and the order's ids. `kept` are
// the rows the order holds: a settled one stays as it was settled (sent or not), and a row
// sent again keeps what the stand-in wrote on it.
Json numberRows(const Call& c, Json rows, qint64 orderId, const Json& kept = Json::array()) {
  // Example: the order holds row 5 (settled) and row 6 (open), the highest row id in the store is
  // 9, and the form sends row 6 and a row without id. Row 6 keeps its settlement fields, the new
  // row becomes 10, and row 5 is put back at the end, giving 6, 10, 5. An open row that is not
  // sent is dropped, which is how a save removes a line.
  if (!rows.is_array()) return Json::array();
  QHash<qint64, Json> before;
  for (const Json& d : kept)
    if (d.is_object()) before.insert(jsonInt(d, "id"), d);
  // Read once and counted up in memory: the new rows are not stored yet, so asking again would
  // give the same id twice.
  qint64 next = nextRowId(c);
  Json out = Json::array();
  QSet<qint64> sent;
  for (Json& d : rows) {
    if (!d.is_object()) continue;
    if (jsonInt(d, "id") <= 0) d["id"] = next++;
    const qint64 id = jsonInt(d, "id");
    const auto was = before.constFind(id);
    // A settled row is replaced by its stored form, so nothing sent for it takes effect and it
    // still agrees with its bill.
    if (was != before.constEnd() && jsonInt(*was, "consumeId") > 0) {
      d = *was;
    } else {
      // Settlement fields are taken out of the sent row and put back only from the stored one. A
      // client can therefore neither mark a row as paid nor lose its commission by leaving the
      // field out.
      for (const char* k : kSettlementFields) {
        d.erase(k);
        if (was != before.constEnd() && was->contains(k)) d[k] = (*was)[k];
      }
    }
    d["orderId"] = orderId;
    d["storeId"] = c.storeId;
    sent.insert(id);
    out.push_back(std::move(d));
  }
  // Settled rows missing from the form are added back, as a bill already refers to them.
  for (const Json& d : kept)
    if (d.is_object() && jsonInt(d, "consumeId") > 0 && !sent.contains(jsonInt(d, "id"))) out.push_back(d);
  return out;
}

// The lines of the order that are finished and not settled yet: an edit may have changed
// what they earn.
QSet<qint64> finishedOpenRows(const Json& order) {
  // Collected from the order after the sent rows were merged in, so stampCommissions works on the
  // edited values. Settled rows stay out, as their amounts are fixed by the bill.
  QSet<qint64> ids;
  for (const Json& d : order.value("orderDetail", Json::array()))
    if (d.is_object() && jsonInt(d, "fdate") > 0 && jsonInt(d, "consumeId") <= 0) ids.insert(jsonInt(d, "id"));
  return ids;
}

Result<Json> sentOrder(const Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("workorder"), QStringLiteral("工单"));
  if (!sent) return Failure{sent.failure()};
  if (!sent->is_object()) return badRequest(QStringLiteral("工单格式错误"));
  // Its rows become the bill's lines and the staff reports' work: read as those are.
  if (const auto rows = checkedServiceLines(*sent, "orderDetail"); !rows) return Failure{rows.failure()};
  return *sent;
}

// The token as the order keeps it: the store's token record, or none.
Json tokenOf(const Call& c, const Json& sent) {
  // Only the id is taken from the form; the other token fields come from the store's own record.
  // An unknown id gives null, so the order is saved without a token instead of being refused.
  if (!sent.is_object() || jsonInt(sent, "id") <= 0) return nullptr;
  for (const auto& r : c.ctx.records.list(QStringLiteral("token"), storeScope(c)))
    if (r.id == jsonInt(sent, "id")) {
      Json t = r.json;
      t["item"] = t.value("name", "");
      return t;
    }
  return nullptr;
}

// The queue bit is added only when an employee's place moved, which clockOn reports through
// queueMoved.
Json orderChanged(Call& c, Json answer, bool queueMoved) {
  return changed(c, std::move(answer), change::kOrders | (queueMoved ? change::kQueue : 0), false);
}

Json createOrder(Call& c) {
  const auto sent = sentOrder(c);
  if (!sent) return sent.failure();
  // Built from scratch: of what was sent, only the remark, the token, the reservation id and the
  // rows are taken over.
  Json order = Json::object();
  order["storeId"] = c.storeId;
  order["cdate"] = c.ctx.nowMs();
  order["remark"] = sent->value("remark", Json(""));
  order["token"] = tokenOf(c, sent->value("token", Json()));
  // The reservation the order was made from, which it then finishes.
  if (const qint64 rid = jsonInt(*sent, "rid"); rid > 0 && ownRecord(c, QStringLiteral("reservation"), rid))
    order["rid"] = rid;
  order["orderDetail"] = Json::array();
  Json stored;
  // Two writes, because each row carries orderId and the order has no id until it is created. The
  // transaction keeps an order without its rows from remaining if the second write fails.
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(kOrder, c.storeId, c.cloudId, order);
    const qint64 id = jsonInt(stored, "id");
    stored["orderDetail"] = numberRows(c, sent->value("orderDetail", Json::array()), id);
    c.ctx.records.replace(kOrder, id, stored);
  });
  return orderChanged(c, objectAnswer(stored, QStringLiteral("开单成功")), false);
}

Json updateOrder(Call& c) {
  const auto sent = sentOrder(c);
  if (!sent) return sent.failure();
  // The id may stand in the form or inside the order itself; the form's wins when it is above
  // zero.
  qint64 id = c.form().integer(QStringLiteral("id")).value_or(0);
  if (id <= 0) id = jsonInt(*sent, "id");
  auto row = openOrder(c, id);
  if (!row) return row.failure();
  // Starts from the stored order, so fields set at creation, such as cdate and rid, survive the
  // edit.
  Json order = row->json;
  order["remark"] = sent->value("remark", Json(""));
  order["token"] = tokenOf(c, sent->value("token", Json()));
  order["orderDetail"] = numberRows(c, sent->value("orderDetail", Json::array()), id, row->json.value("orderDetail", Json::array()));
  c.ctx.db.transaction([&] {
    // Has to run before replace, since it changes the order in memory and only that copy is
    // stored.
    stampCommissions(c, order, finishedOpenRows(order));
    c.ctx.records.replace(kOrder, id, order);
  });
  return orderChanged(c, objectAnswer(order, QStringLiteral("修改成功")), false);
}

// Changes one row of an order; `edit` answers false when the row may not change. A row it
// finishes gets its commission.
template <class Edit>
Json onRow(Call& c, const QString& detailField, Edit edit, bool finishes = false) {
  const auto detailId = needInt(c.form(), detailField, QStringLiteral("工单明细编号"));
  if (!detailId) return detailId.failure();
  // Without an order id all orders of the store are searched, which works because row ids are
  // numbered across the store.
  qint64 orderId = c.form().integer(QStringLiteral("id")).value_or(0);
  std::optional<StoredRecord> found;
  for (auto& r : c.ctx.records.list(kOrder, storeScope(c))) {
    if (orderId > 0 && r.id != orderId) continue;
    for (const Json& d : r.json.value("orderDetail", Json::array()))
      if (jsonInt(d, "id") == *detailId) found = r;
    if (found) break;
  }
  if (!found) return envelope(kGone, QStringLiteral("工单不存在或已结账"));
  Json order = found->json;
  bool queueMoved = false;
  for (Json& d : order["orderDetail"]) {
    if (jsonInt(d, "id") != *detailId) continue;
    // The edit returns an envelope to refuse, or nothing to go on. A refusal returns before the
    // transaction, so the changed copy of the order is dropped.
    const auto refused = edit(d, queueMoved);
    if (refused) return *refused;
  }
  c.ctx.db.transaction([&] {
    // Stamped after the edit, which has just set fdate, and before the store, so the row and its
    // commission are saved together.
    if (finishes) stampCommissions(c, order, {*detailId});
    c.ctx.records.replace(kOrder, found->id, order);
  });
  return orderChanged(c, objectAnswer(order), queueMoved);
}

// Clocks a row on; a row of the turn queue sends its employee to the end of the queue.
std::optional<Json> clockOn(Call& c, Json& d, bool& queueMoved) {
  // Changes the row only in memory and leaves storing the order to the caller; the employee's
  // record is written here. A row that already has a start time is refused, so an employee is not
  // moved in the queue twice for one row.
  if (jsonInt(d, "cdate") > 0) return envelope(code::kBadRequest, QStringLiteral("该服务已经上钟"));
  d["cdate"] = c.ctx.nowMs();
  d["fdate"] = 0;
  // Only rows taken from the queue cost the employee a turn; with other assign types the row
  // starts and the queue stays as it is.
  if (jsonText(d, "assignType") != QLatin1String("QUEUE") || !d.contains("employee")) return std::nullopt;
  const qint64 employeeId = jsonInt(d["employee"], "id");
  qint64 last = 0;
  std::optional<StoredRecord> employee;
  for (auto& e : c.ctx.records.list(QStringLiteral("employee"), storeScope(c))) {
    // An employee without lv counts as 1. With places 1, 2 and 3, the employee at 1 moves to 4;
    // the others keep their numbers, since only the order of the values matters.
    last = std::max(last, jsonInt(e.json, "lv", 1));
    if (e.id == employeeId) employee = e;
  }
  if (!employee) return std::nullopt;
  Json e = employee->json;
  e["lv"] = last + 1;
  e["turnCount"] = jsonInt(e, "turnCount") + 1;
  c.ctx.records.replace(QStringLiteral("employee"), employee->id, e);
  queueMoved = true;
  return std::nullopt;
}

Json assign(Call& c) {
  return onRow(c, QStringLiteral("detailid"), [&c](Json& d, bool& moved) { return clockOn(c, d, moved); });
}

Json assignAll(Call& c) {
  // Each call of clockOn reads the employees again, so two queue rows of different employees get
  // places one after the other, for example 4 and then 5.
  auto row = openOrder(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  Json order = row->json;
  bool moved = false;
  for (Json& d : order["orderDetail"]) {
    // Goods rows have no clock. Rows already started are skipped too, which rules out clockOn's
    // one refusal, so its result needs no check below.
    if (jsonInt(d, "goodId") != 0 || jsonInt(d, "cdate") > 0) continue;
    clockOn(c, d, moved);
  }
  c.ctx.db.transaction([&] { c.ctx.records.replace(kOrder, row->id, order); });
  return orderChanged(c, objectAnswer(order), moved);
}

Json clockOff(Call& c) {
  // The closing true tells onRow that this edit finishes the row, which makes it stamp the
  // commission.
  return onRow(c, QStringLiteral("detailid"), [&c](Json& d, bool&) -> std::optional<Json> {
    if (jsonInt(d, "cdate") <= 0) return envelope(code::kBadRequest, QStringLiteral("该服务还没有上钟"));
    if (jsonInt(d, "fdate") > 0) return envelope(code::kBadRequest, QStringLiteral("该服务已经下钟"));
    d["fdate"] = c.ctx.nowMs();
    return std::nullopt;
  }, true);
}

Json pauseOrResume(Call& c) {
  const auto pause = needBool(c.form(), QStringLiteral("pause"), QStringLiteral("暂停"));
  if (!pause) return pause.failure();
  // A pause lasts at most a week.
  const auto minutes = intOr(c.form(), QStringLiteral("duration"), 0, QStringLiteral("暂停时长"), 0, 7 * 24 * 60);
  if (!minutes) return minutes.failure();
  const bool p = *pause;
  const qint64 m = *minutes;
  return onRow(c, QStringLiteral("detailId"), [&c, p, m](Json& d, bool&) -> std::optional<Json> {
    if (jsonInt(d, "cdate") <= 0 || jsonInt(d, "fdate") > 0)
      return envelope(code::kBadRequest, QStringLiteral("只有服务中的项目可以暂停或继续"));
    // Holds the time the pause ends, not when it began: 10 minutes give now plus 600000 ms.
    // Resuming writes 0 and does not use the duration.
    d["pauseDate"] = p ? c.ctx.nowMs() + m * 60000 : 0;
    return std::nullopt;
  });
}

// One added time of the line's service on a running line: a copy of the line, counted once.
Json quickAdd(Call& c) {
  const auto detailId = needInt(c.form(), QStringLiteral("detailId"), QStringLiteral("工单明细编号"));
  if (!detailId) return detailId.failure();
  for (auto& r : c.ctx.records.list(kOrder, storeScope(c))) {
    Json order = r.json;
    Json& rows = order["orderDetail"];
    if (!rows.is_array()) continue;
    for (const Json& d : rows) {
      if (jsonInt(d, "id") != *detailId) continue;
      if (jsonInt(d, "cdate") <= 0 || jsonInt(d, "fdate") > 0)
        return envelope(code::kBadRequest, QStringLiteral("只有服务中的项目可以加钟"));
      // Copied before push_back, which may move the array's elements and leave d dangling; the
      // function returns without touching d again.
      Json added = d;
      added["id"] = nextRowId(c);
      added["assignType"] = "ADD";
      // Links the added time to the line it extends; settleOrders uses this to settle both when
      // only that line is billed.
      added["detailId"] = *detailId;
      added["serviceCount"] = 1.0;
      // Taken from the service, not from the line, because the added row stands for one service
      // whatever the line's own count is.
      added["duration"] = d.contains("service") ? jsonInt(d["service"], "duration") : 0;
      // Without cdate the new row counts as not started and has to be clocked on itself.
      added.erase("cdate");
      added["fdate"] = 0;
      added.erase("pauseDate");
      rows.push_back(std::move(added));
      c.ctx.db.transaction([&] { c.ctx.records.replace(kOrder, r.id, order); });
      return orderChanged(c, objectAnswer(order, QStringLiteral("加钟成功")), false);
    }
  }
  return envelope(kGone, QStringLiteral("工单不存在或已结账"));
}

Json mergeOrders(Call& c) {
  auto target = openOrder(c, c.form().integer(QStringLiteral("aid")).value_or(0));
  if (!target) return target.failure();
  const auto ids = needJson(c.form(), QStringLiteral("mergeids"), QStringLiteral("合并的工单"));
  if (!ids) return ids.failure();
  if (!ids->is_array() || ids->empty()) return badRequest(QStringLiteral("合并的工单格式错误"));
  Json order = target->json;
  // All orders are looked up before anything is written, so one unknown id refuses the merge with
  // no order changed.
  QList<StoredRecord> merged;
  for (const Json& v : *ids) {
    const qint64 id = v.is_number_integer() ? v.get<qint64>() : 0;
    // Merging an order into itself would double its rows and mark it deleted.
    if (id == target->id) return badRequest(QStringLiteral("不能合并工单自身"));
    auto other = openOrder(c, id);
    if (!other) return other.failure();
    merged.append(*other);
  }
  c.ctx.db.transaction([&] {
    for (const StoredRecord& other : merged) {
      for (Json d : other.json.value("orderDetail", Json::array())) {
        // A row keeps its id, but its orderId must name the order that now holds it.
        d["orderId"] = target->id;
        order["orderDetail"].push_back(d);
      }
      Json gone = other.json;
      gone["ddate"] = c.ctx.nowMs();
      c.ctx.records.markDeleted(kOrder, other.id, gone);
    }
    c.ctx.records.replace(kOrder, target->id, order);
  });
  return orderChanged(c, objectAnswer(order, QStringLiteral("合并成功")), false);
}

Json queryOrder(Call& c) {
  auto row = openOrder(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  return objectAnswer(row->json);
}

Json deleteOrder(Call& c) {
  auto row = openOrder(c, c.form().integer(QStringLiteral("id")).value_or(0));
  if (!row) return row.failure();
  Json record = row->json;
  // The time and the operator are put on the record first, because markDeleted is given the record
  // to keep.
  record["ddate"] = c.ctx.nowMs();
  record["dop"] = toStd(operatorName(c));
  c.ctx.db.transaction([&] { c.ctx.records.markDeleted(kOrder, row->id, record); });
  return orderChanged(c, okEnvelope(QStringLiteral("删除成功")), false);
}

// ---- pre-assigned tokens: a token's booked services before its guest's order exists ----

const QString kPreAssignment = QStringLiteral("yuyuetoken");

// The store's pre-assignments as {id, tokenId, data, cdate}; 9004 when there are none.
Json queryPreAssignments(Call& c) {
  QList<Json> rows;
  for (const auto& r : c.ctx.records.list(kPreAssignment, storeScope(c)))
    rows << Json{{"id", r.id},
                 {"tokenId", jsonInt(r.json, "tokenId")},
                 {"data", r.json.value("data", Json(""))},
                 {"cdate", jsonInt(r.json, "cdate")}};
  return listAnswer(c, rows);
}

// `id` 0 creates, another changes that pre-assignment; `data` is kept as the text it came as.
Json saveOrMovePreAssignment(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预派编号"));
  if (!id) return id.failure();
  const auto tokenId = needInt(c.form(), QStringLiteral("tokenId"), QStringLiteral("手牌"));
  if (!tokenId) return tokenId.failure();
  // Parsed only to check that it is a JSON object; the text itself is stored, so key order and
  // spacing come back as sent.
  const auto data = needJson(c.form(), QStringLiteral("data"), QStringLiteral("预派信息"));
  if (!data) return data.failure();
  if (!data->is_object()) return badRequest(QStringLiteral("预派信息格式错误"));
  if (!ownRecord(c, QStringLiteral("token"), *tokenId)) return envelope(kGone, QStringLiteral("手牌不存在"));
  const QString text = c.form().text(QStringLiteral("data")).value_or(QString());
  if (*id == 0) {
    Json stored;
    Json record{{"tokenId", *tokenId}, {"data", toStd(text)}, {"cdate", c.ctx.nowMs()}};
    c.ctx.db.transaction([&] { stored = c.ctx.records.create(kPreAssignment, c.storeId, c.cloudId, record); });
    return objectAnswer(stored, QStringLiteral("添加成功"));
  }
  for (const auto& r : c.ctx.records.list(kPreAssignment, storeScope(c))) {
    if (r.id != *id) continue;
    Json record = r.json;
    // Only the token and the data change; cdate still tells when the pre-assignment was made.
    record["tokenId"] = *tokenId;
    record["data"] = toStd(text);
    c.ctx.db.transaction([&] { c.ctx.records.replace(kPreAssignment, r.id, record); });
    return objectAnswer(record, QStringLiteral("修改成功"));
  }
  return envelope(kGone, QStringLiteral("预派信息不存在"));
}

Json deletePreAssignment(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("预派编号"));
  if (!id) return id.failure();
  for (const auto& r : c.ctx.records.list(kPreAssignment, storeScope(c))) {
    if (r.id != *id) continue;
    c.ctx.db.transaction([&] { c.ctx.records.markDeleted(kPreAssignment, r.id, r.json); });
    return okEnvelope(QStringLiteral("删除成功"));
  }
  return envelope(kGone, QStringLiteral("预派信息不存在"));
}

}  // namespace

// Chooses what a bill settles and changes nothing. With orderitemId it is one row and the order
// that holds it, with ordercriteria whole orders, and with neither an empty settlement, for which
// settleOrders does nothing.
Result<OrderSettlement> orderSettlement(const Call& c) {
  OrderSettlement s;
  if (c.form().has(QStringLiteral("orderitemId"))) {
    const auto line = needInt(c.form(), QStringLiteral("orderitemId"), QStringLiteral("工单明细编号"));
    if (!line) return Failure{line.failure()};
    for (auto& r : c.ctx.records.list(kOrder, storeScope(c)))
      for (const Json& d : r.json.value("orderDetail", Json::array()))
        if (d.is_object() && jsonInt(d, "id") == *line && jsonInt(d, "consumeId") <= 0 && s.orders.isEmpty())
          s.orders << r;
    if (s.orders.isEmpty()) return failure(kGone, QStringLiteral("工单不存在或已结账"));
    s.lineId = *line;
    return s;
  }
  if (!c.form().has(QStringLiteral("ordercriteria"))) return s;
  const auto ids = needJson(c.form(), QStringLiteral("ordercriteria"), QStringLiteral("结账的工单"));
  if (!ids) return Failure{ids.failure()};
  if (!ids->is_array() || ids->empty() || ids->size() > 100) return badRequest(QStringLiteral("结账的工单格式错误"));
  for (const Json& v : *ids) {
    const qint64 id = v.is_number_integer() ? v.get<qint64>() : 0;
    if (id <= 0) return badRequest(QStringLiteral("结账的工单格式错误"));
    auto order = openOrder(c, id);
    if (!order) return Failure{order.failure()};
    // An id sent twice counts once, so [7, 7, 8] gives orders 7 and 8. Otherwise settleOrders
    // would handle order 7 again from the same unsettled copy and use up further bill lines.
    if (std::none_of(s.orders.begin(), s.orders.end(), [&](const StoredRecord& o) { return o.id == id; }))
      s.orders << *order;
  }
  return s;
}

namespace {

// The bill's service line that stands for an order's line: the first one not taken yet of the
// same service and employee, of the same assign type where there is one; -1 when none does.
int billLineOf(const Json& bill, const Json& row, const QSet<int>& taken) {
  const auto idOf = [](const Json& d, const char* key) {
    return d.contains(key) && d[key].is_object() ? jsonInt(d[key], "id") : 0;
  };
  // An empty assign type means QUEUE, on the bill's line as well as on the order's row.
  const auto assign = [](const QString& a) { return a.isEmpty() ? QStringLiteral("QUEUE") : a; };
  const Json lines = bill.value("consumeDetail", Json::array());
  int fallback = -1;
  for (int i = 0; i < int(lines.size()); ++i) {
    const Json& d = lines[i];
    if (taken.contains(i) || !d.is_object() || jsonInt(d, "serviceId") != idOf(row, "service") ||
        jsonInt(d, "employeeId") != idOf(row, "employee"))
      continue;
    if (assign(jsonText(d, "assignType")) == assign(jsonText(row, "assignType"))) return i;
    if (fallback < 0) fallback = i;
  }
  return fallback;
}

}  // namespace

// Expects the finished bill, with its id and lines, and the orders as orderSettlement read them.
// It opens no transaction itself, so the caller decides whether bill and orders are stored
// together.
void settleOrders(Call& c, const OrderSettlement& settlement, const Json& bill) {
  const qint64 billId = jsonInt(bill, "id");
  const qint64 now = c.ctx.nowMs();
  const WorkScope scope{c.ctx, c.storeId, c.cloudId};
  // Shared by all orders of the bill, so two equal rows in different orders get two different bill
  // lines.
  QSet<int> taken;
  for (const StoredRecord& order : settlement.orders) {
    Json record = order.json;
    QSet<qint64> settled;
    for (Json& d : record["orderDetail"]) {
      if (!d.is_object() || jsonInt(d, "consumeId") > 0) continue;
      // One line settles with the added time that extends it.
      const bool picked = settlement.lineId <= 0 || jsonInt(d, "id") == settlement.lineId ||
                          (jsonInt(d, "detailId") == settlement.lineId && jsonText(d, "assignType") == QLatin1String("ADD"));
      if (!picked) continue;
      d["consumeId"] = billId;
      // A row still running ends with the bill; one finished earlier keeps its own time.
      if (jsonInt(d, "fdate") <= 0) d["fdate"] = now;
      d["customerId"] = jsonInt(bill, "customerId");
      d["cname"] = bill.value("cname", Json(""));
      settled.insert(jsonInt(d, "id"));
      if (jsonInt(d, "goodId") != 0) continue;  // goods earn by the bill's goods sale
      const int i = billLineOf(bill, d, taken);
      // Without a matching bill line the row still counts as settled; it just gets no line number
      // or amounts.
      if (i < 0) continue;
      taken.insert(i);
      const Json paid = billWorkLine(scope, bill, bill["consumeDetail"][i], i);
      d["consumeLine"] = i;
      d["consumeDetailId"] = paid["id"];
      for (const char* k : {"shouldPay", "realPay", "realMoney", "saleId"}) d[k] = paid[k];
    }
    // Runs once the picked rows carry their amounts and before either write below, so the
    // commissions are stored whether the order stays open or closes.
    stampCommissions(c, record, settled);
    const Json rows = record.value("orderDetail", Json::array());
    // Example: rows 5 and 6 are open and only row 5 is billed. Row 6 keeps the order open, and a
    // later bill for it closes the order. An order without rows has nothing open and closes at
    // once.
    const bool open = std::any_of(rows.begin(), rows.end(), [](const Json& d) { return jsonInt(d, "consumeId") <= 0; });
    if (open) {
      c.ctx.records.replace(kOrder, order.id, record);
      continue;
    }
    record["settled"] = true;
    // The order names the bill that closed it; rows settled earlier keep the ids of their own
    // bills.
    record["consumeId"] = billId;
    record["ddate"] = now;
    c.ctx.records.markDeleted(kOrder, order.id, record);
  }
}

void registerOrderApi(StoreRoutes& routes) {
  // Reading is open to any member and changes need the work order page, except for pausing, which
  // asks for a right of its own instead.
  routes.describe(kOrder, {.changeBits = change::kOrders, .writePage = Functions::workOrder});
  const Access write{.page = Functions::workOrder};
  routes.add(endpoints::kOrderQuery, queryOrder, kAnyMember);
  routes.add(endpoints::kOrderCreate, createOrder, write);
  routes.add(endpoints::kOrderUpdate, updateOrder, write);
  routes.add(endpoints::kOrderDelete, deleteOrder, write);
  routes.add(endpoints::kOrderAssign, assign, write);
  routes.add(endpoints::kOrderAssignall, assignAll, write);
  routes.add(endpoints::kOrderOff, clockOff, write);
  routes.add(endpoints::kOrderPauseorresume, pauseOrResume, {.right = AllAuth::c_pause_workorder});
  routes.add(endpoints::kOrderMergeorder, mergeOrders, write);
  routes.add(endpoints::kOrderQuickadd, quickAdd, write);
  routes.add(endpoints::kOrderQueryyuyuetokens, queryPreAssignments, kAnyMember);
  routes.add(endpoints::kOrderCreateorupdateyuyuetoken, saveOrMovePreAssignment, write);
  routes.add(endpoints::kOrderDeleteyuyuetoken, deletePreAssignment, write);
}

}  // namespace tallora::standin
