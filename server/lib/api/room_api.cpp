#include "lib/api/room_api.h"

#include <QSet>
#include <algorithm>

#include "core/endpoints/catalogue_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

namespace {

// Work orders, the room status and the announcements show a room and a bed by the texts the
// store gives them; they follow the names, whatever texts the client sent back.
void nameShown(Json& record, std::string (*shownAs)(const std::string&)) {
  const std::string name = toStd(jsonText(record, "name"));
  record["item"] = shownAs(name);
  record["description"] = name;
}

// Beds are kept inside their room; a bed sent with id 0 is new and gets the next id of the
// store's beds, one after the highest any room holds.
void keepRoom(const Call& c, Json& room) {
  nameShown(room, roomShownAs);
  if (!room.contains("bedList") || !room["bedList"].is_array()) {
    room["bedList"] = Json::array();
    return;
  }
  qint64 highest = 0;
  for (const StoredRecord& r : c.ctx.records.list(QStringLiteral("room"), storeScope(c)))
    for (const Json& b : r.json.value("bedList", Json::array())) highest = std::max(highest, jsonInt(b, "id"));
  for (Json& b : room["bedList"]) {
    if (!b.is_object()) continue;
    if (jsonInt(b, "id") <= 0) b["id"] = ++highest;
    b["storeId"] = c.storeId;
    if (!b.contains("busy") || b["busy"].is_null()) b["busy"] = false;
    nameShown(b, bedShownAs);
  }
}

Json createRoom(Call& c) {
  const auto sent = sentRecord(c);
  if (!sent) return sent.failure();
  if (!*sent) return missingField(QStringLiteral("缺少房间"));
  Json room = **sent;
  if (jsonText(room, "name").trimmed().isEmpty()) return missingField(QStringLiteral("请输入房间名称"));
  room.erase("id");
  keepRoom(c, room);
  room["storeId"] = c.storeId;
  room["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(room)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

Json updateRoom(Call& c) {
  return updateRecord(c, [&](const StoredRecord&, Json& merged, QMap<qint64, QString>&) { keepRoom(c, merged); });
}

// ---- hand tokens ----

// The tokens an open work order holds.
QSet<qint64> busyTokens(const Call& c) {
  QSet<qint64> busy;
  for (const StoredRecord& o : c.ctx.records.list(QStringLiteral("order"), storeScope(c)))
    if (o.json.contains("token") && o.json["token"].is_object()) busy.insert(jsonInt(o.json["token"], "id"));
  return busy;
}

Json tokenRecord(const Call& c, const QString& name) {
  return Json{{"name", toStd(name)}, {"item", toStd(name)}, {"remark", ""}, {"busy", false},
              {"storeId", c.storeId}, {"cdate", c.ctx.nowMs()}};
}

Json createToken(Call& c) {
  const auto name = needText(c.form(), QStringLiteral("name"), QStringLiteral("手牌名称"));
  if (!name) return name.failure();
  if (name->trimmed().isEmpty()) return missingField(QStringLiteral("缺少手牌名称"));
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, tokenRecord(c, *name)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// `count` tokens named `prefix` + number + `suffix`, numbered from `start`; names the store
// has already are left out.
Json createTokenSeries(Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始号码"), 0, 999);
  if (!start) return start.failure();
  const auto count = needInt(c.form(), QStringLiteral("count"), QStringLiteral("数量"), 1, 999);
  if (!count) return count.failure();
  const QString prefix = c.form().text(QStringLiteral("prefix")).value_or(QString());
  const QString suffix = c.form().text(QStringLiteral("suffix")).value_or(QString());
  if (prefix.size() > 6 || suffix.size() > 6) return badRequest(QStringLiteral("手牌名称前缀或后缀过长"));
  QSet<QString> names;
  for (const StoredRecord& t : visibleRows(c, c.module)) names.insert(jsonText(t.json, "name"));
  c.ctx.db.transaction([&] {
    for (qint64 i = 0; i < *count; ++i) {
      const QString name = prefix + QString::number(*start + i) + suffix;
      if (names.contains(name)) continue;
      names.insert(name);
      c.ctx.records.create(c.module, c.storeId, c.cloudId, tokenRecord(c, name));
    }
  });
  return changed(c, okEnvelope(QStringLiteral("批量添加成功")));
}

// Every token with `busy` while an open work order holds it.
Json tokenStates(Call& c) {
  const QSet<qint64> busy = busyTokens(c);
  QList<Json> rows;
  for (const StoredRecord& t : visibleRows(c, c.module)) {
    Json j = t.json;
    j["busy"] = busy.contains(t.id);
    rows.append(std::move(j));
  }
  return listAnswer(c, std::move(rows));
}

}  // namespace

std::string roomShownAs(const std::string& name) { return name + "房"; }
std::string bedShownAs(const std::string& name) { return "床位：" + name; }

void registerRoomApi(StoreRoutes& routes) {
  // Beds travel inside their room's "bedList"; tokens set no change bit.
  routes.describe(QStringLiteral("room"), {.changeBits = change::kRooms, .writePage = Functions::RoomMain});
  routes.describe(QStringLiteral("token"), {.writePage = Functions::TokenMain});
  routes.add(endpoints::kRoomCreate, createRoom, {.page = Functions::RoomMain});
  routes.add(endpoints::kRoomUpdate, updateRoom, {.page = Functions::RoomMain});
  routes.add(endpoints::kTokenCreate, createToken, {.page = Functions::TokenMain});
  routes.add(endpoints::kTokenCreatearray, createTokenSeries, {.page = Functions::TokenMain});
  routes.add(endpoints::kTokenQuerystatuslist, tokenStates, kAnyMember);
}

}  // namespace tallora::standin
