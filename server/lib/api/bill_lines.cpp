/*
 * Checks the lines of a bill or goods sale field by field and answers with the first refusal
 * found. checkedLines and checkedServiceLines hand a record's list to checkedLineList, which runs
 * one line check on its elements and stops at the first failure. The line checks rest on two
 * helpers, one for whole-number fields and one for amounts; both let an absent or null field pass,
 * so a required field is tested for presence separately. Nothing is changed or stored here.
 */
#include "lib/api/bill_lines.h"

#include "lib/api/store_rules.h"
#include "lib/checked_math.h"

namespace tallora::standin {

namespace {

bool lineFieldAbsent(const Json& line, const char* key) {
  const auto it = line.find(key);
  return it == line.end() || it->is_null();
}

// Each of `keys` absent, null or a whole number within [min, max].
bool lineWholeFields(const Json& line, std::initializer_list<const char*> keys, qint64 min, qint64 max) {
  for (const char* key : keys)
    if (!lineFieldAbsent(line, key) && !wholeIn(line[key], min, max)) return false;
  return true;
}

// Reads the other way round from its neighbours: a value means refused, nullopt means the amounts
// could be read. jsonFen takes an absent or null amount as 0, so such a field passes.
std::optional<Failure> lineAmountRefusal(const Json& line, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (const auto fen = jsonFen(line, key, QStringLiteral("账单明细金额")); !fen) return Failure{fen.failure()};
  return std::nullopt;
}

Result<bool> checkedLineList(const Json& record, const char* key, Result<bool> (*check)(const Json&)) {
  if (lineFieldAbsent(record, key)) return true;
  const Json& lines = record[key];
  if (!lines.is_array()) return badRequest(QStringLiteral("账单明细格式错误"));
  for (const Json& line : lines)
    if (const auto ok = check(line); !ok) return ok;
  return true;
}

}  // namespace

Result<bool> checkedServiceLine(const Json& line) {
  if (!line.is_object()) return badRequest(QStringLiteral("账单明细格式错误"));
  if (!lineWholeFields(line, {"serviceId", "employeeId", "saleId"}, 0, kMaxWholeNumber))
    return badRequest(QStringLiteral("账单明细格式错误"));
  // Both may be fractions, so they are compared as reals instead of going through wholeIn: 1.5
  // passes, while -0.5 and the text "2" are refused.
  for (const char* key : {"serviceCount", "hours"}) {
    if (lineFieldAbsent(line, key)) continue;
    const Json& v = line[key];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > kMaxServiceCount)
      return badRequest(key == std::string("hours") ? QStringLiteral("服务钟数无效") : QStringLiteral("服务次数无效"));
  }
  if (!lineWholeFields(line, {"points"}, 0, kMaxPoints)) return badRequest(QStringLiteral("积分无效"));
  if (!lineWholeFields(line, {"onceCardCount"}, 0, kMaxOnceCardTenths)) return badRequest(QStringLiteral("次数抵扣格式错误"));
  if (const auto bad = lineAmountRefusal(line, {"price", "shouldPay", "realPay", "oncePrice", "halfPrice"})) return *bad;
  return true;
}

Result<bool> checkedGoodsLine(const Json& line) {
  if (!line.is_object()) return badRequest(QStringLiteral("账单明细格式错误"));
  // lineWholeFields lets an absent field pass, so presence is asked first; without that a line
  // lacking goodId would be accepted.
  if (lineFieldAbsent(line, "goodId") || !lineWholeFields(line, {"goodId"}, 1, kMaxWholeNumber))
    return badRequest(QStringLiteral("商品不存在"));
  if (lineFieldAbsent(line, "goodCount") || !lineWholeFields(line, {"goodCount"}, 1, kMaxGoodsCount))
    return badRequest(QStringLiteral("商品数量无效"));
  if (!lineWholeFields(line, {"employeeId"}, 0, kMaxWholeNumber)) return badRequest(QStringLiteral("销售人员无效"));
  if (!lineWholeFields(line, {"points"}, 0, kMaxPoints)) return badRequest(QStringLiteral("积分无效"));
  if (const auto bad = lineAmountRefusal(line, {"price", "shouldPay", "realPay"})) return *bad;
  // The counter sends the seller's commission as text with four decimals.
  if (!lineFieldAbsent(line, "commission") && !realIn(line["commission"], double(kMaxAmountFen) / 100))
    return badRequest(QStringLiteral("销售提成无效"));
  return true;
}

Result<bool> checkedServiceLines(const Json& record, const char* key) {
  return checkedLineList(record, key, checkedServiceLine);
}

Result<bool> checkedLines(const Json& record) {
  if (const auto ok = checkedLineList(record, "consumeDetail", checkedServiceLine); !ok) return ok;
  return checkedLineList(record, "supplyExpenses", checkedGoodsLine);
}

// Does not refuse anything: 3 and 3.0 count as 3, while 2.5, -1 or the text "3" get no value from
// wholeIn and count as 0.
qint64 storedGoodsCount(const Json& line) {
  if (!line.is_object() || lineFieldAbsent(line, "goodCount")) return 0;
  return wholeIn(line["goodCount"], 0, kMaxGoodsCount).value_or(0);
}

}  // namespace tallora::standin
