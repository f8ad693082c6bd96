#include "lib/api/queue_api.h"

#include <QSet>
#include <algorithm>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "lib/api/call.h"

namespace tallora::standin {

namespace {

// The store's technicians in turn order ("lv"), each "空闲" unless it says otherwise.
Json currentQueue(Call& c) {
  QList<Json> queue;
  for (const auto& r : c.ctx.records.list(QStringLiteral("employee"), storeScope(c))) {
    if (jsonText(r.json, "role") != QLatin1String("EMPLOYEE")) continue;
    Json e = r.json;
    if (!e.contains("description") || e["description"].is_null()) e["description"] = "空闲";
    queue.append(std::move(e));
  }
  std::stable_sort(queue.begin(), queue.end(),
                   [](const Json& a, const Json& b) { return jsonInt(a, "lv", 1) < jsonInt(b, "lv", 1); });
  Json items = Json::array();
  for (auto& e : queue) items.push_back(std::move(e));
  return itemsAnswer(std::move(items));
}

// The technician of `id` in this store, for a change of its queue fields.
Result<StoredRecord> technician(Call& c, qint64 id) {
  auto r = ownRecord(c, QStringLiteral("employee"), id);
  if (!r) return r;
  if (jsonText(r->json, "role") != QLatin1String("EMPLOYEE")) return badRequest(QStringLiteral("该员工不在排钟中"));
  return r;
}

// A new turn order: the listed technicians take places 1, 2, ... in that order, the others
// follow in their old order. Answers the queue as it now stands.
Json setCurrentQueue(Call& c) {
  const auto queue = needJson(c.form(), QStringLiteral("queue"), QStringLiteral("排钟顺序"));
  if (!queue) return queue.failure();
  if (!queue->is_array()) return badRequest(QStringLiteral("排钟顺序无效"));
  QList<qint64> order;
  for (const Json& id : *queue) {
    if (!id.is_number_integer()) return badRequest(QStringLiteral("排钟顺序无效"));
    order.append(id.get<qint64>());
  }
  for (qint64 id : order)
    if (auto r = technician(c, id); !r) return r.failure();
  QList<StoredRecord> rest;
  for (const auto& r : c.ctx.records.list(QStringLiteral("employee"), storeScope(c)))
    if (jsonText(r.json, "role") == QLatin1String("EMPLOYEE") && !order.contains(r.id)) rest.append(r);
  std::stable_sort(rest.begin(), rest.end(), [](const StoredRecord& a, const StoredRecord& b) {
    return jsonInt(a.json, "lv", 1) < jsonInt(b.json, "lv", 1);
  });
  qint64 place = 1;
  auto put = [&](qint64 id) {
    auto r = c.ctx.records.get(QStringLiteral("employee"), id);
    if (!r) return;
    r->json["lv"] = place++;
    c.ctx.records.replace(QStringLiteral("employee"), id, r->json);
  };
  QSet<qint64> placed;
  for (qint64 id : order)
    if (!placed.contains(id)) {
      placed.insert(id);
      put(id);
    }
  for (const StoredRecord& r : rest) put(r.id);
  return changed(c, currentQueue(c), change::kQueue, false);
}

// One field of one technician, then the queue's change bit.
Json setField(Call& c, const QString& idField, const char* key, const Json& value) {
  const auto id = needInt(c.form(), idField, QStringLiteral("员工编号"));
  if (!id) return id.failure();
  auto r = technician(c, *id);
  if (!r) return r.failure();
  r->json[key] = value;
  c.ctx.records.replace(QStringLiteral("employee"), r->id, r->json);
  return changed(c, objectAnswer(r->json), change::kQueue, false);
}

Json adjustTurns(Call& c) {
  const auto turns = needInt(c.form(), QStringLiteral("turncount"), QStringLiteral("圈数"));
  if (!turns) return turns.failure();
  if (*turns < 0) return badRequest(QStringLiteral("圈数不能为负数"));
  if (*turns > 100'000) return badRequest(QStringLiteral("圈数无效"));
  return setField(c, QStringLiteral("employeeid"), "turnCount", *turns);
}

Json leaveQueue(Call& c) {
  const auto leave = needBool(c.form(), QStringLiteral("leave"), QStringLiteral("停牌"));
  if (!leave) return leave.failure();
  return setField(c, QStringLiteral("id"), "leaved", *leave);
}

// The chain edition's stop of the queue: stopped (queueState 2) or back to normal (0).
Json suspendQueue(Call& c) {
  const auto stop = needBool(c.form(), QStringLiteral("suspension"), QStringLiteral("停排"));
  if (!stop) return stop.failure();
  return setField(c, QStringLiteral("id"), "queueState", *stop ? 2 : 0);
}

// Overtime: the technicians listed join the queue on overtime (scheduleRun 2).
Json joinCircleQueue(Call& c) {
  const auto ids = needJson(c.form(), QStringLiteral("employeeids"), QStringLiteral("员工"));
  if (!ids) return ids.failure();
  if (!ids->is_array() || ids->empty()) return badRequest(QStringLiteral("员工无效"));
  for (const Json& id : *ids) {
    if (!id.is_number_integer()) return badRequest(QStringLiteral("员工无效"));
    auto r = technician(c, id.get<qint64>());
    if (!r) return r.failure();
    r->json["scheduleRun"] = 2;
    c.ctx.records.replace(QStringLiteral("employee"), r->id, r->json);
  }
  return changed(c, objectAnswer(Json::object()), change::kQueue, false);
}

// ---- the reference order of the queue ----

const QString kRefQueue = QStringLiteral("refqueue");

// The store's one record of the reference order, if it has one.
std::optional<StoredRecord> refQueueRecord(const Call& c) {
  const auto rows = c.ctx.records.list(kRefQueue, storeScope(c));
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

// The employees of the reference order, in its order; ids of employees gone are left out.
Json refQueue(Call& c) {
  QList<Json> rows;
  if (const auto stored = refQueueRecord(c))
    for (const Json& id : stored->json.value("queue", Json::array()))
      if (id.is_number_integer())
        if (const auto e = c.ctx.records.get(QStringLiteral("employee"), id.get<qint64>()); e && e->storeId == c.storeId)
          rows.append(e->json);
  return listAnswer(c, std::move(rows));
}

// `queue`: the store's own employee ids in the new reference order, each once.
Json setRefQueue(Call& c) {
  const auto queue = needJson(c.form(), QStringLiteral("queue"), QStringLiteral("基准排钟"));
  if (!queue) return queue.failure();
  if (!queue->is_array()) return badRequest(QStringLiteral("基准排钟无效"));
  Json ids = Json::array();
  QSet<qint64> seen;
  for (const Json& id : *queue) {
    if (!id.is_number_integer()) return badRequest(QStringLiteral("基准排钟无效"));
    const auto e = ownRecord(c, QStringLiteral("employee"), id.get<qint64>());
    if (!e) return e.failure();
    if (seen.contains(e->id)) return badRequest(QStringLiteral("基准排钟中员工重复"));
    seen.insert(e->id);
    ids.push_back(e->id);
  }
  c.ctx.db.transaction([&] {
    if (auto stored = refQueueRecord(c)) {
      stored->json["queue"] = ids;
      c.ctx.records.replace(kRefQueue, stored->id, stored->json);
    } else {
      c.ctx.records.create(kRefQueue, c.storeId, c.cloudId, Json{{"storeId", c.storeId}, {"queue", ids}});
    }
  });
  return changed(c, okEnvelope(QStringLiteral("设置成功")), change::kQueue, false);
}

}  // namespace

void registerQueueApi(StoreRoutes& routes) {
  routes.describe(QStringLiteral("queue2"), {.changeBits = change::kQueue});
  routes.add(endpoints::kQueue2Getcurrentqueue, currentQueue, kAnyMember);
  routes.add(endpoints::kQueue2Setcurrentqueue, setCurrentQueue, {.right = AllAuth::adjust_turn});
  routes.add(endpoints::kQueue2Adjust, adjustTurns, {.right = AllAuth::fr});
  // Stopping, resuming and overtime are offered to everyone who sees the queue.
  routes.add(endpoints::kEmployeeLeave, leaveQueue, kAnyMember);
  routes.add(endpoints::kEmployeeSuspension, suspendQueue, kAnyMember);
  routes.add(endpoints::kCircleJoinCircleQueue, joinCircleQueue, kAnyMember);
  // The reference order is the turn-queue settings' own.
  routes.add(endpoints::kQueue2Getrefqueue, refQueue, {.page = Functions::TurnQueueMain});
  routes.add(endpoints::kQueue2Setrefqueue, setRefQueue, {.page = Functions::TurnQueueMain});
}

}  // namespace tallora::standin
