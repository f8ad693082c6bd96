#include "lib/api/schedule_api.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include "core/endpoints/attendance_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

// Named, not anonymous: the stand-in compiles in unity batches.
namespace schedule_api {

const QString kShift = QStringLiteral("shift");
const QString kCircle = QStringLiteral("circle");
const QString kSchedule = QStringLiteral("schedule");
constexpr qint64 kDaySeconds = 86400;
// A schedule range: from 1 January 2000 to the end of 2099, at most 62 days.
constexpr qint64 kEarliestMs = 946656000000;
constexpr qint64 kLatestMs = 4102444800000;
constexpr qint64 kMaxRangeDays = 62;

// name, arrive and leave (seconds after midnight; an end past midnight up to a day later).
Result<Json> segmentFields(const Call& c, Json record) {
  const auto name = needText(c.form(), QStringLiteral("name"), QStringLiteral("时间段名称"), kMaxNameText);
  if (!name) return Failure{name.failure()};
  const auto arrive = needInt(c.form(), QStringLiteral("arrive"), QStringLiteral("上班时间"), 0, kDaySeconds - 1);
  if (!arrive) return Failure{arrive.failure()};
  const auto leave = needInt(c.form(), QStringLiteral("leave"), QStringLiteral("下班时间"), 0, 2 * kDaySeconds - 1);
  if (!leave) return Failure{leave.failure()};
  if (*leave < *arrive || *leave - *arrive > kDaySeconds) return badRequest(QStringLiteral("下班时间无效"));
  record["name"] = toStd(*name);
  record["item"] = toStd(*name);
  record["arriveTime"] = *arrive;
  record["leaveTime"] = *leave;
  return record;
}

// name and circleday (the days: idx and segments, a null list for a rest day).
Result<Json> rotationFields(const Call& c, Json record) {
  const auto name = needText(c.form(), QStringLiteral("name"), QStringLiteral("班次名称"), kMaxNameText);
  if (!name) return Failure{name.failure()};
  const auto days = needJson(c.form(), QStringLiteral("circleday"), QStringLiteral("循环周期"));
  if (!days) return Failure{days.failure()};
  if (!days->is_array() || days->empty()) return badRequest(QStringLiteral("循环周期格式错误"));
  Json data = Json::array();
  for (qsizetype i = 0; i < qsizetype(days->size()); ++i) {
    const Json& day = (*days)[i];
    if (!day.is_object()) return badRequest(QStringLiteral("循环周期格式错误"));
    const Json shifts = day.contains("shiftList") ? day["shiftList"] : Json(nullptr);
    if (!shifts.is_null() && !shifts.is_array()) return badRequest(QStringLiteral("循环周期格式错误"));
    data.push_back(Json{{"idx", i}, {"shiftList", shifts}});
  }
  record["name"] = toStd(*name);
  record["item"] = toStd(*name);
  record["data"] = data;
  return record;
}

template <Result<Json> (*Fields)(const Call&, Json)>
Json createWith(Call& c) {
  auto record = Fields(c, Json{{"storeId", c.storeId}, {"cdate", c.ctx.nowMs()}});
  if (!record) return record.failure();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, *record); });
  return changed(c, objectAnswer(stored, QStringLiteral("创建成功")));
}

template <Result<Json> (*Fields)(const Call&, Json)>
Json updateWith(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  auto record = Fields(c, row->json);
  if (!record) return record.failure();
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, *record); });
  return changed(c, objectAnswer(*record, QStringLiteral("修改成功")));
}

// start (the first day of the cycle), id (the rotation), employeeid.
Json assign(Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"), kEarliestMs, kLatestMs);
  if (!start) return start.failure();
  const auto circleId = needInt(c.form(), QStringLiteral("id"), QStringLiteral("班次"));
  if (!circleId) return circleId.failure();
  const auto circle = ownRecord(c, kCircle, *circleId);
  if (!circle) return badRequest(QStringLiteral("请设置班次"));
  const auto employeeId = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("员工"));
  if (!employeeId) return employeeId.failure();
  const auto employee = ownRecord(c, QStringLiteral("employee"), *employeeId);
  if (!employee) return employee.failure();
  Json e = employee->json;
  e["circleId"] = circle->id;
  e["circleName"] = toStd(jsonText(circle->json, "name"));
  e["circleDate"] = *start;
  c.ctx.db.transaction([&] { c.ctx.records.replace(QStringLiteral("employee"), employee->id, e); });
  return changed(c, objectAnswer(e, QStringLiteral("保存成功")), 0, false);
}

qint64 digitalDate(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// The days a range of times covers: those whose noon lies within it, so that a month asked
// in business days (the 1st at 03:00 to the next 1st at 03:00) is that month's days only.
std::pair<QDate, QDate> coveredDays(qint64 startMs, qint64 endMs) {
  const QTime noon(12, 0);
  QDate first = QDateTime::fromMSecsSinceEpoch(startMs).date();
  if (QDateTime(first, noon).toMSecsSinceEpoch() < startMs) first = first.addDays(1);
  QDate last = QDateTime::fromMSecsSinceEpoch(endMs - 1).date();
  if (QDateTime(last, noon).toMSecsSinceEpoch() >= endMs) last = last.addDays(-1);
  return {first, last};
}

// The days from start to end (local dates), one per assigned employee (all for employeeid
// 0): the rotation's day counted from its start, with the days changed by hand over it.
Json queryDays(Call& c) {
  const auto start = needInt(c.form(), QStringLiteral("start"), QStringLiteral("开始时间"), kEarliestMs, kLatestMs);
  if (!start) return start.failure();
  const auto end = needInt(c.form(), QStringLiteral("end"), QStringLiteral("结束时间"), kEarliestMs, kLatestMs);
  if (!end) return end.failure();
  const auto who = intOr(c.form(), QStringLiteral("employeeid"), 0, QStringLiteral("员工"));
  if (!who) return who.failure();
  const auto [first, last] = coveredDays(*start, *end);
  if (last < first || first.daysTo(last) > kMaxRangeDays) return badRequest(QStringLiteral("查询时间无效"));
  QHash<qint64, Json> circles;
  for (const StoredRecord& r : c.ctx.records.list(kCircle, storeScope(c))) circles.insert(r.id, r.json);
  QHash<QString, Json> adjusted;
  for (const StoredRecord& r : c.ctx.records.list(kSchedule, storeScope(c)))
    adjusted.insert(QStringLiteral("%1/%2").arg(jsonInt(r.json, "employeeId")).arg(jsonInt(r.json, "digitalDate")), r.json);
  QList<Json> rows;
  for (const StoredRecord& e : c.ctx.records.list(QStringLiteral("employee"), storeScope(c))) {
    if (*who != 0 && e.id != *who) continue;
    const Json circle = circles.value(jsonInt(e.json, "circleId"));
    const qint64 since = jsonInt(e.json, "circleDate");
    const Json days = circle.is_object() && circle.contains("data") ? circle["data"] : Json::array();
    if (since <= 0 || !days.is_array() || days.empty()) continue;
    const QDate cycleStart = QDateTime::fromMSecsSinceEpoch(since).date();
    for (QDate d = first; d <= last; d = d.addDays(1)) {
      const qint64 offset = cycleStart.daysTo(d);
      if (offset < 0) continue;
      const Json& day = days[static_cast<size_t>(offset % qint64(days.size()))];
      Json row{{"employeeId", e.id}, {"digitalDate", digitalDate(d)},
               {"shiftList", day.contains("shiftList") && day["shiftList"].is_array() ? day["shiftList"] : Json::array()},
               {"date", QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch()}, {"adjust", false}, {"id", nullptr}};
      const QString key = QStringLiteral("%1/%2").arg(e.id).arg(digitalDate(d));
      if (adjusted.contains(key)) {
        const Json& a = adjusted[key];
        row["shiftList"] = a["shiftList"];
        row["adjust"] = true;
        row["id"] = a["id"];
      }
      rows.append(row);
    }
  }
  return listAnswer(c, std::move(rows));
}

// Days one adjustment may change: every day of a year for a few employees; the page holds
// each changed day once.
constexpr qsizetype kMaxAdjustDays = 1000;
// Segments of one day: the store's segments, each at most once, are far fewer.
constexpr qsizetype kMaxDaySegments = 24;

// `schedule`: the changed days of the employee `employeeid`, each kept over the rotation's;
// a day sent twice keeps its last segments, and a day kept before is replaced.
Json adjust(Call& c) {
  const auto employeeId = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("员工"));
  if (!employeeId) return employeeId.failure();
  if (!ownRecord(c, QStringLiteral("employee"), *employeeId)) return badRequest(QStringLiteral("请先选择员工"));
  const auto days = needJson(c.form(), QStringLiteral("schedule"), QStringLiteral("班次调整"));
  if (!days) return days.failure();
  if (!days->is_array() || days->empty()) return badRequest(QStringLiteral("班次调整格式错误"));
  if (qsizetype(days->size()) > kMaxAdjustDays)
    return badRequest(QStringLiteral("一次最多调整%1天的班次").arg(kMaxAdjustDays));
  QList<qint64> order;              // the days in the order first sent
  QHash<qint64, Json> segmentsOf;   // digitalDate → its last segments
  for (const Json& d : *days) {
    if (!d.is_object() || jsonInt(d, "employeeId") != *employeeId || !d.contains("shiftList") || !d["shiftList"].is_array())
      return badRequest(QStringLiteral("班次调整格式错误"));
    const qint64 date = jsonInt(d, "digitalDate");
    if (!QDate::fromString(QString::number(date), QStringLiteral("yyyyMMdd")).isValid())
      return badRequest(QStringLiteral("日期无效"));
    if (qsizetype(d["shiftList"].size()) > kMaxDaySegments) return badRequest(QStringLiteral("当天班次时间段过多"));
    // A segment keeps what the page sends of it.
    Json segments = Json::array();
    for (const Json& segment : d["shiftList"]) {
      if (!segment.is_object() || jsonText(segment, "name").size() > kMaxNameText)
        return badRequest(QStringLiteral("班次调整格式错误"));
      segments.push_back(Json{{"name", toStd(jsonText(segment, "name"))},
                              {"arriveTime", jsonInt(segment, "arriveTime")},
                              {"leaveTime", jsonInt(segment, "leaveTime")}});
    }
    if (!segmentsOf.contains(date)) order.append(date);
    segmentsOf.insert(date, std::move(segments));
  }
  c.ctx.db.transaction([&] {
    // The employee's days kept before, by date.
    QMultiHash<qint64, qint64> kept;
    for (const StoredRecord& r : c.ctx.records.list(kSchedule, storeScope(c)))
      if (jsonInt(r.json, "employeeId") == *employeeId) kept.insert(jsonInt(r.json, "digitalDate"), r.id);
    for (const qint64 date : order) {
      Json day{{"storeId", c.storeId}, {"employeeId", *employeeId}, {"digitalDate", date},
               {"shiftList", segmentsOf.value(date)}, {"adjust", true}};
      const QList<qint64> ids = kept.values(date);
      if (ids.isEmpty()) {
        c.ctx.records.create(kSchedule, c.storeId, c.cloudId, day);
        continue;
      }
      for (const qint64 id : ids) {
        day["id"] = id;
        c.ctx.records.replace(kSchedule, id, day);
      }
    }
  });
  return objectAnswer(Json::object(), QStringLiteral("保存成功"));
}

}  // namespace schedule_api

void registerScheduleApi(StoreRoutes& routes) {
  using namespace schedule_api;
  routes.describe(kShift, {.writePage = Functions::shiftManage});
  routes.describe(kCircle, {.writePage = Functions::shiftManage});
  routes.add(endpoints::kShiftQuerylist, [](Call& c) { return queryRecords(c, false); }, kAnyMember);
  routes.add(endpoints::kShiftCreate, createWith<segmentFields>, {.page = Functions::shiftManage});
  routes.add(endpoints::kShiftUpdate, updateWith<segmentFields>, {.page = Functions::shiftManage});
  routes.add(endpoints::kShiftDelete, deleteRecord, {.page = Functions::shiftManage});
  routes.add(endpoints::kCircleQuerylist, [](Call& c) { return queryRecords(c, false); }, kAnyMember);
  routes.add(endpoints::kCircleCreate, createWith<rotationFields>, {.page = Functions::shiftManage});
  routes.add(endpoints::kCircleUpdate, updateWith<rotationFields>, {.page = Functions::shiftManage});
  routes.add(endpoints::kCircleDelete, deleteRecord, {.page = Functions::shiftManage});
  // Qualified: the order API has an assign() of its own, and the two may share a batch.
  routes.add(endpoints::kCircleAssign, schedule_api::assign, {.page = Functions::shiftManage});
  routes.addRead(endpoints::kScheduleQuerylist, queryDays, {.page = Functions::shiftManage});
  routes.add(endpoints::kScheduleAdjust, adjust, {.page = Functions::shiftManage});
}

}  // namespace tallora::standin
