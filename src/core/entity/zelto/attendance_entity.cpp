/*
 * Converts the four attendance records to and from JSON. Most members are listed as plain fields;
 * the overtime list and the keyed rule maps go through the helper functions here because single
 * entries in them may be nothing. A value of the wrong outer shape throws `JsonTypeError`, while a
 * single entry that does not convert is kept as nothing. Null and empty stay distinct in both
 * directions: null is an unset member, and `[]` or `{}` a set but empty one.
 */
#include "core/entity/zelto/attendance_entity.h"

namespace tallora {

namespace {

using WorkAddtimes = QList<std::optional<WorkAddtimeEntity>>;

// The day's overtime: a list or null; its elements convert leniently.
void decodeWorkAddTimes(AttendanceEntity& r, const Json& v) {
  // Null leaves the member as it was, which is unset on a fresh record.
  if (v.is_null()) return;
  if (!v.is_array()) throw JsonTypeError("list expected for workAddTimes");
  WorkAddtimes out;
  // Each element keeps its place: a list of one object, a null and a number gives three entries,
  // the last two holding nothing.
  for (const auto& el : v) out.push_back(convert<WorkAddtimeEntity>(el, "workAddTimes"));
  // Assigned only once the whole list is built, so an exception on the way leaves the record's old
  // list in place.
  r.workAddTimes = std::move(out);
}

Json encodeWorkAddTimes(const AttendanceEntity& r) {
  // An unset list is written as null, not as `[]`, so reading it back gives unset again.
  if (!r.workAddTimes) return nullptr;
  Json arr = Json::array();
  // Entries holding nothing are written as null, which keeps the list's length and positions. One
  // that failed to convert is therefore written back as null, not as its original value.
  for (const auto& el : *r.workAddTimes) arr.push_back(el ? el->toJson() : Json(nullptr));
  return arr;
}

// A map value of an options object: an object or null, anything else fails the record.
template <class V, class Conv>
std::optional<KeyedValues<V>> decodeKeyed(const Json& v, const char* key, Conv conv) {
  // Null means that the rule map is unset; `{}` passes both checks and gives a set map without
  // entries.
  if (v.is_null()) return std::nullopt;
  if (!v.is_object()) throw JsonTypeError(std::string("map expected for ") + key);
  KeyedValues<V> out;
  // Null values become nothing before `conv` is called, so a converter never has to handle null.
  // The key is kept either way: `{"600": 1, "900": null}` gives two pairs, the second without a
  // value.
  for (auto it = v.begin(); it != v.end(); ++it)
    out.push_back({toQString(it.key()), it.value().is_null() ? std::nullopt : conv(it.value(), key)});
  return out;
}

template <class V>
Json encodeKeyed(const std::optional<KeyedValues<V>>& m) {
  if (!m) return nullptr;
  Json obj = Json::object();
  // Assigning by key means that if the list held the same key twice, the later pair would win.
  for (const auto& [k, val] : *m) obj[toStd(k)] = toJsonValue(val);
  return obj;
}

// This and `leaveKind` share one signature so that `decodeKeyed` can take either as its converter.
std::optional<qint64> pointValue(const Json& v, const char* key) { return convert<qint64>(v, key); }

// Keeps the kind as text instead of matching it against known kinds; the key is not needed here.
std::optional<QString> leaveKind(const Json& v, const char*) { return json_detail::textForm(v); }

// Builds the decoder and encoder for one point map, with the member chosen at compile time, so the
// five maps share one body. The decoder keeps the bare `key` pointer, so callers must pass text
// that outlives the codec, such as a string literal.
template <auto Member>
auto pointMap(const char* key) {
  return std::pair{
      [key](AttendanceOptionEntity& r, const Json& v) { r.*Member = decodeKeyed<qint64>(v, key, pointValue); },
      [](const AttendanceOptionEntity& r) { return encodeKeyed(r.*Member); }};
}

}  // namespace

using AE = AttendanceEntity;
using AS = AttendanceSignEntity;
using AT = AttendanceStateEntity;
using AO = AttendanceOptionEntity;

TALLORA_RECORD_CODEC(AttendanceEntity,
  c.field("employeeId", &AE::employeeId)
   .field("employeeName", &AE::employeeName)
   .field("arriveDate", &AE::arriveDate)
   .field("leaveDate", &AE::leaveDate)
   .field("lateSecond", &AE::lateSecond)
   .field("retreatSecond", &AE::retreatSecond)
   .field("extraSecond", &AE::extraSecond)
   .field("adjust", &AE::adjust)
   .field("shiftList", &AE::shiftList)
   .field("cdate", &AE::cdate)
   .field("day", &AE::day)
   .field("full", &AE::full)
   .field("rest", &AE::rest)
   .field("absenteeism", &AE::absenteeism)
   .field("fixSign", &AE::fixSign)
   .field("point", &AE::point)
   .field("leaveList", &AE::leaveList)
   .custom("workAddTimes", decodeWorkAddTimes, encodeWorkAddTimes);
)

TALLORA_RECORD_CODEC(AttendanceSignEntity,
  c.field("employeeId", &AS::employeeId)
   .field("employeeName", &AS::employeeName)
   .field("opId", &AS::opId)
   .field("opName", &AS::opName)
   .field("day", &AS::day)
   .field("cdate", &AS::cdate);
)

TALLORA_RECORD_CODEC(AttendanceStateEntity,
  c.field("month", &AT::month)
   .field("employeeId", &AT::employeeId)
   .field("employeeName", &AT::employeeName)
   .field("lateSecond", &AT::lateSecond)
   .field("retreatSecond", &AT::retreatSecond)
   .field("extraSecond", &AT::extraSecond)
   .field("leaves", &AT::leaves)
   .field("restLeaves", &AT::restLeaves)
   .field("outLeaves", &AT::outLeaves)
   .field("fixSign", &AT::fixSign)
   .field("absenteeism", &AT::absenteeism)
   .field("point", &AT::point)
   .field("full", &AT::full)
   .field("pointExchange", &AT::pointExchange)
   .field("pointEnabled", &AT::pointEnabled);
)

TALLORA_RECORD_CODEC(AttendanceOptionEntity,
  auto [lateD, lateE] = pointMap<&AO::late>("late");
  auto [retreatD, retreatE] = pointMap<&AO::retreat>("retreat");
  auto [leavesD, leavesE] = pointMap<&AO::leaves>("leaves");
  auto [extraD, extraE] = pointMap<&AO::extra>("extra");
  auto [absD, absE] = pointMap<&AO::absenteeism>("absenteeism");
  c.custom("late", lateD, lateE)
   .custom("retreat", retreatD, retreatE)
   .custom("leaves", leavesD, leavesE)
   .custom("extra", extraD, extraE)
   .custom("absenteeism", absD, absE)
   .custom("leaveReason",
           [](AO& r, const Json& v) { r.leaveReason = decodeKeyed<QString>(v, "leaveReason", leaveKind); },
           [](const AO& r) { return encodeKeyed(r.leaveReason); })
   .field("lateCompletion", &AO::lateCompletion)
   .field("retreatCompletion", &AO::retreatCompletion)
   .field("fullAward", &AO::fullAward)
   .field("retreatExtra", &AO::retreatExtra)
   .field("pointExchange", &AO::pointExchange)
   .field("pointEnabled", &AO::pointEnabled);
)

}  // namespace tallora
