/*
 * Reads what a request sends and builds what it gets back, with the record and till bookkeeping in
 * between. Form fields and JSON values become numbers, amounts and texts, or a failure that the
 * caller can return as it stands. Lists go through listAnswer, which filters, sorts and cuts one
 * page from the rows it is handed. The record functions keep a call to its own store or, for
 * chain-wide modules, to its own cloudId. The money functions stamp a record with its operator and
 * move cash on the employee's row, calculating in fen.
 */
#include "lib/api/call.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/api/rights.h"
#include "lib/checked_math.h"

namespace tallora::standin {

namespace {

constexpr int kDefaultPageSize = 20;
// Bounds pageSize only: a request with page -1, or with no page at all, gets every matching row
// however many there are.
constexpr int kMaxPageSize = 1000;

bool isIdentifier(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return re.match(s).hasMatch();
}

Failure missing(const QString& what) { return missingField(QStringLiteral("缺少") + what); }
Failure invalid(const QString& what) { return badRequest(what + QStringLiteral("无效")); }

// Defaults stand for a request that sends no controls: an empty orderField leaves the rows in the
// order given, and page -1 means unpaged. Real pages count from 1.
struct ListControls {
  std::optional<Criteria> criteria;
  QString orderField;
  bool descending = false;
  qint64 page = -1;
  qint64 pageSize = kDefaultPageSize;
};

Result<ListControls> listControls(const FormData& form) {
  ListControls lc;
  QString error;
  lc.criteria = Criteria::parse(form.text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!lc.criteria) return badRequest(QStringLiteral("查询条件格式错误：") + error);
  const QString orderText = form.text(QStringLiteral("order")).value_or(QString()).trimmed();
  if (!orderText.isEmpty()) {
    const auto order = parseJsonText(orderText);
    if (!order || !order->is_object()) return badRequest(QStringLiteral("排序格式错误"));
    lc.orderField = jsonText(*order, "field");
    // 0 is ascending and 1 descending. A missing or unreadable direction becomes -1, which the
    // next check refuses, so an order has to name its direction.
    const qint64 direction = jsonInt(*order, "direction", -1);
    if (!isIdentifier(lc.orderField) || (direction != 0 && direction != 1))
      return badRequest(QStringLiteral("排序格式错误"));
    lc.descending = direction == 1;
  }
  if (form.has(QStringLiteral("page"))) {
    const auto page = form.integer(QStringLiteral("page"));
    if (!page || (*page != -1 && *page < 1)) return badRequest(QStringLiteral("页码无效"));
    lc.page = *page;
  }
  // Both spellings are accepted. When both are sent, each must be valid and "pagesize", read last,
  // decides.
  for (const QString& name : {QStringLiteral("pageSize"), QStringLiteral("pagesize")}) {
    if (!form.has(name)) continue;
    const auto size = form.integer(name);
    if (!size || *size < 1 || *size > kMaxPageSize) return badRequest(QStringLiteral("每页条数无效"));
    lc.pageSize = *size;
  }
  // A page whose first row lies beyond any count of rows is no page.
  if (lc.page > 1 && lc.page - 1 > std::numeric_limits<qint64>::max() / lc.pageSize)
    return badRequest(QStringLiteral("页码无效"));
  return lc;
}

}  // namespace

// ---- form fields ------------------------------------------------------------------------

Result<qint64> needInt(const FormData& form, const QString& name, const QString& what) {
  // An absent field and an unreadable one give different failures: missingField for the first,
  // badRequest for the second.
  if (!form.has(name)) return missing(what);
  const auto v = form.integer(name);
  if (!v) return invalid(what);
  return *v;
}

// The fallback stands in only for a field that was not sent; one that was sent but is no integer
// is still refused.
Result<qint64> intOr(const FormData& form, const QString& name, qint64 fallback, const QString& what) {
  if (!form.has(name)) return fallback;
  return needInt(form, name, what);
}

Result<qint64> needInt(const FormData& form, const QString& name, const QString& what, qint64 min, qint64 max) {
  const auto v = needInt(form, name, what);
  if (!v) return v;
  if (*v < min || *v > max) return invalid(what);
  return v;
}

// The fallback is returned without being held against min and max, so a caller may use a value
// outside them to recognise an absent field.
Result<qint64> intOr(const FormData& form, const QString& name, qint64 fallback, const QString& what, qint64 min,
                     qint64 max) {
  if (!form.has(name)) return fallback;
  return needInt(form, name, what, min, max);
}

Result<qint64> needFen(const FormData& form, const QString& name, const QString& what, Sign sign) {
  const auto text = form.text(name);
  if (!text) return missing(what);
  const auto fen = fenFromText(*text, sign);
  if (!fen) return invalid(what);
  return *fen;
}

// Absent and blank both count as 0 and must be caught here, since needFen would refuse an absent
// field as missing.
Result<qint64> fenOr0(const FormData& form, const QString& name, const QString& what, Sign sign) {
  if (form.text(name).value_or(QString()).trimmed().isEmpty()) return qint64(0);
  return needFen(form, name, what, sign);
}

// Only these four spellings count, after trimming and in lower case: "TRUE" or "yes" is refused as
// invalid.
Result<bool> needBool(const FormData& form, const QString& name, const QString& what) {
  const auto text = form.text(name);
  if (!text) return missing(what);
  const QString t = text->trimmed();
  if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
  if (t == QLatin1String("false") || t == QLatin1String("0")) return false;
  return invalid(what);
}

// A text of nothing but spaces is treated as missing; otherwise the trimmed text is returned.
Result<QString> needText(const FormData& form, const QString& name, const QString& what) {
  const QString t = form.text(name).value_or(QString()).trimmed();
  if (t.isEmpty()) return missing(what);
  return t;
}

// The limit applies to the trimmed text and counts UTF-16 units, so a character outside the basic
// plane, such as most emoji, counts as two.
Result<QString> needText(const FormData& form, const QString& name, const QString& what, qsizetype max) {
  auto t = needText(form, name, what);
  if (t && t->size() > max) return badRequest(QStringLiteral("%1不能超过%2个字").arg(what).arg(max));
  return t;
}

// Unlike needText, this keeps and counts the surrounding spaces: with a max of 3, " ab " is
// refused here, while needText would return "ab".
Result<QString> textOr(const FormData& form, const QString& name, const QString& what, qsizetype max) {
  const QString t = form.text(name).value_or(QString());
  if (t.trimmed().isEmpty()) return QString();
  if (t.size() > max) return badRequest(QStringLiteral("%1不能超过%2个字").arg(what).arg(max));
  return t;
}

// Returns the finished refusal for the first overlong text, or nullopt when there is none. Only
// the record's own top-level fields are looked at, and a value that is not text passes.
std::optional<Json> overlongText(const Json& record) {
  struct Kind {
    const char* key;
    const char* what;
    qsizetype max;
  };
  static const Kind kinds[] = {{"name", "名称", kMaxNameText},       {"item", "名称", kMaxNameText},
                               {"remark", "备注", kMaxRemarkText},   {"note", "备注", kMaxRemarkText},
                               {"memo", "备注", kMaxRemarkText},     {"reason", "原因", kMaxRemarkText},
                               {"description", "说明", kMaxRemarkText}};
  if (!record.is_object()) return std::nullopt;
  for (const Kind& k : kinds)
    if (const auto it = record.find(k.key); it != record.end() && it->is_string() &&
                                            toQString(it->get<std::string>()).size() > k.max)
      return badRequest(QStringLiteral("%1不能超过%2个字").arg(QString::fromUtf8(k.what)).arg(k.max)).answer;
  return std::nullopt;
}

Result<Json> needJson(const FormData& form, const QString& name, const QString& what) {
  const auto text = form.text(name);
  if (!text) return missing(what);
  auto j = parseJsonText(*text);
  if (!j) return badRequest(what + QStringLiteral("格式错误"));
  return std::move(*j);
}

// Reads an object whose keys may be bare integers, which JSON does not allow. Absent or blank text
// gives an empty list, and one bad key or value refuses the whole map.
Result<QList<QPair<qint64, Json>>> intKeyMapOr0(const FormData& form, const QString& name, const QString& what) {
  const QString text = form.text(name).value_or(QString()).trimmed();
  if (text.isEmpty()) return QList<QPair<qint64, Json>>();
  // The keys are quoted where they follow "{" or ",", then the text is read as JSON; every
  // value must be a number, so no text inside a value can have been touched.
  static const QRegularExpression bareKey(QStringLiteral("([{,]\\s*)(-?\\d{1,15})\\s*:"));
  QString quoted = text;
  // For example {3:1.5, 7:2} becomes {"3":1.5, "7":2}. Keys that are already quoted do not match,
  // because the pattern wants a digit or minus sign right after the brace or comma and any spaces.
  quoted.replace(bareKey, QStringLiteral("\\1\"\\2\":"));
  const auto j = parseJsonText(quoted);
  if (!j || !j->is_object()) return badRequest(what + QStringLiteral("格式错误"));
  QList<QPair<qint64, Json>> out;
  for (auto it = j->begin(); it != j->end(); ++it) {
    bool ok = false;
    // Quoted keys arrive here as they were sent, so one like "abc", or one too large for 64 bits,
    // is caught by ok.
    const qint64 key = toQString(it.key()).toLongLong(&ok);
    if (!ok || !it->is_number()) return badRequest(what + QStringLiteral("格式错误"));
    out.append(qMakePair(key, *it));
  }
  return out;
}

// The comparison is case-sensitive, which is why both spellings of the page size are listed.
bool isControlField(const QString& name) {
  static const QStringList names{QStringLiteral("token"),    QStringLiteral("storeid"),
                                 QStringLiteral("nan_storeid"), QStringLiteral("criteria"),
                                 QStringLiteral("order"),    QStringLiteral("page"),
                                 QStringLiteral("pageSize"), QStringLiteral("pagesize")};
  return names.contains(name);
}

// ---- JSON values ------------------------------------------------------------------------

namespace {

// Whether the text nests no deeper than the limit, read without parsing it.
bool shallowEnough(std::string_view text, int limit) {
  // Counts open brackets outside strings. With a limit of 2, [[1]] passes and [[[1]]] is refused
  // at its third bracket. Going byte by byte works on UTF-8, since no byte of a multi-byte
  // character equals a quote, backslash or bracket.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and expose the brackets behind it.
      if (ch == '\\') ++i;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') inString = true;
    else if ((ch == '[' || ch == '{') && ++depth > limit) return false;
    else if (ch == ']' || ch == '}') --depth;
  }
  return true;
}

}  // namespace

// The depth is checked before parsing, so the parser is not given text nested deeper than
// kMaxRequestJsonDepth. Too deep and unparsable both give nullopt.
std::optional<Json> parseJsonText(const QString& text) {
  const std::string utf8 = text.toStdString();
  if (!shallowEnough(utf8, kMaxRequestJsonDepth)) return std::nullopt;
  Json j = parseJsonLenient(utf8);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// The forgiving reader: takes whole numbers, reals cut toward zero (2.9 gives 2) and integer text
// ("12" gives 12). Everything else, including a value beyond kMaxWholeNumber either way, gives the
// fallback. Use wholeIn where a bad value must be noticed.
qint64 jsonInt(const Json& j, const char* key, qint64 fallback) {
  if (!j.is_object()) return fallback;
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  auto bounded = [fallback](qint64 v) { return v > kMaxWholeNumber || v < -kMaxWholeNumber ? fallback : v; };
  // Unsigned comes first because is_number_integer is also true for it. The comparison is made as
  // quint64, since a value above the signed range would turn negative once converted.
  if (it->is_number_unsigned()) return it->get<quint64>() > quint64(kMaxWholeNumber) ? fallback : it->get<qint64>();
  if (it->is_number_integer()) return bounded(it->get<qint64>());
  if (it->is_number()) {
    // A real outside the integers (1e300, NaN) would not convert soundly.
    const double d = it->get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(kMaxWholeNumber) ? static_cast<qint64>(d) : fallback;
  }
  if (it->is_string()) {
    bool ok = false;
    const qint64 v = toQString(it->get<std::string>()).toLongLong(&ok);
    return ok ? bounded(v) : fallback;
  }
  return fallback;
}

// Takes numbers only; a number sent as text gives the fallback, unlike in jsonInt.
double jsonReal(const Json& j, const char* key, double fallback) {
  if (!j.is_object()) return fallback;
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  const double d = it->get<double>();
  return std::isfinite(d) ? d : fallback;
}

// Accepts a number or its text, so 1.25 and " 1.25 " both give 1.25. The range runs from 0 to max,
// both included.
std::optional<double> realIn(const Json& v, double max) {
  double d = 0;
  if (v.is_number()) {
    d = v.get<double>();
  } else if (v.is_string()) {
    bool ok = false;
    d = toQString(v.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // NaN is neither below 0 nor above max, so the finiteness test is what stops it.
  if (!std::isfinite(d) || d < 0 || d > max) return std::nullopt;
  return d;
}

// The strict counterpart of jsonInt: 3 and 3.0 give 3, while 3.5, the text "3" and anything
// outside the range give nullopt, with no rounding or clamping.
std::optional<qint64> wholeIn(const Json& v, qint64 min, qint64 max) {
  qint64 n = 0;
  if (v.is_number_unsigned()) {
    // Checked while still unsigned, because the conversion to qint64 could otherwise wrap to a
    // negative number.
    if (v.get<quint64>() > quint64(kMaxWholeNumber)) return std::nullopt;
    n = qint64(v.get<quint64>());
  } else if (v.is_number_integer()) {
    n = v.get<qint64>();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // Compared as reals first: a real outside the integers would not convert soundly.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(min) || d > double(max)) return std::nullopt;
    n = qint64(d);
  } else {
    return std::nullopt;
  }
  if (n < min || n > max) return std::nullopt;
  return n;
}

// Only the boolean true and the exact text "true" count; the number 1 and the text "1" do not,
// although needBool accepts "1" in a form.
bool jsonFlag(const Json& j, const char* key) {
  if (!j.is_object()) return false;
  const auto it = j.find(key);
  return it != j.end() &&
         ((it->is_boolean() && it->get<bool>()) || (it->is_string() && it->get<std::string>() == "true"));
}

// Absent or null means 0, but an amount that is there and cannot be read is a failure, so a
// mistyped price is not booked as nothing.
Result<qint64> jsonFen(const Json& j, const char* key, const QString& what, Sign sign) {
  if (!j.is_object()) return qint64(0);
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return qint64(0);
  const auto fen = fenFromJson(*it, sign);
  if (!fen) return invalid(what);
  return *fen;
}

QString jsonText(const Json& j, const char* key) {
  if (!j.is_object()) return {};
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

// ---- answers ----------------------------------------------------------------------------

Json itemsAnswer(Json items) {
  // A list without entries is answered with the empty envelope rather than with an empty "items".
  if (!items.is_array() || items.empty()) return emptyEnvelope();
  Json j = okEnvelope();
  j["items"] = std::move(items);
  return j;
}

Json objectAnswer(Json object, const QString& result) {
  Json j = okEnvelope(result);
  j["object"] = std::move(object);
  return j;
}

Json jsonOf(const QList<StoredRecord>& rows) {
  Json items = Json::array();
  for (const auto& r : rows) items.push_back(r.json);
  return items;
}

Json listAnswer(const Call& c, QList<Json> rows) { return listAnswer(c, std::move(rows), c.info.enums); }

// Filters first, then sorts, then cuts the page, so the total and the page count refer to the
// matching rows and a page is taken from the sorted whole.
Json listAnswer(const Call& c, QList<Json> rows, const EnumFields* enums) {
  const auto lc = listControls(c.form());
  if (!lc) return lc.failure();
  QList<Json> hits;
  for (auto& r : rows)
    if (lc->criteria->matches(r, enums)) hits.append(std::move(r));
  if (!lc->orderField.isEmpty()) {
    const std::string field = lc->orderField.toStdString();
    // Being stable, the sort keeps rows with equal values in the order they came, also when
    // descending, since a tie is false either way. A row without the field is compared as null;
    // contains is asked first because reading an absent key of a const object is undefined.
    std::stable_sort(hits.begin(), hits.end(), [&](const Json& a, const Json& b) {
      const Json& x = a.contains(field) ? a[field] : Json();
      const Json& y = b.contains(field) ? b[field] : Json();
      const int cmp = compareForOrder(x, y);
      return lc->descending ? cmp > 0 : cmp < 0;
    });
  }
  const qint64 total = hits.size();
  Json j = okEnvelope();
  Json items = Json::array();
  if (lc->page == -1) {
    for (auto& h : hits) items.push_back(std::move(h));
  } else {
    // A page past the last is empty; asking first whether it is keeps a huge page number
    // from overflowing the offset.
    const qint64 pages = (total + lc->pageSize - 1) / lc->pageSize;
    if (lc->page <= pages) {
      const qint64 first = (lc->page - 1) * lc->pageSize;
      for (qint64 i = first; i < total && i < first + lc->pageSize; ++i) items.push_back(std::move(hits[i]));
    }
    j["page"] = Json{{"page", lc->page},          {"pageSize", lc->pageSize},
                     {"hasNext", lc->page < pages}, {"hasPrev", lc->page > 1},
                     {"total", total},            {"pages", pages}};
  }
  // A page past the end, or a filter that matches nothing, drops the page block as well and
  // answers with the empty envelope alone.
  if (items.empty()) return emptyEnvelope();
  j["items"] = std::move(items);
  return j;
}

// Reports the change to the sessions together with the caller's token, and puts the same bits into
// the caller's own answer as "cn". Notices go both ways too, but "notifyInfo" appears only when
// there are some.
Json changed(Call& c, Json answer, qint64 bits, bool chainWide, const QMap<qint64, QString>& notices) {
  c.ctx.sessions.changed(c.storeId, c.cloudId, chainWide, bits, c.session.token, notices);
  answer["cn"] = bits;
  if (!notices.isEmpty()) answer["notifyInfo"] = noticesJson(notices);
  return answer;
}

// JSON keys are text, so the numeric keys are written in decimal: 5 becomes "5".
Json noticesJson(const QMap<qint64, QString>& notices) {
  Json info = Json::object();
  for (auto it = notices.begin(); it != notices.end(); ++it) info[QString::number(it.key()).toStdString()] = toStd(it.value());
  return info;
}

// Takes the bits and the chain-wide reach declared for the called route; use the longer form when
// a call changes something else.
Json changed(Call& c, Json answer) {
  return changed(c, std::move(answer), c.info.changeBits, c.info.chainWide);
}

// ---- records ----------------------------------------------------------------------------

RecordScope storeScope(const Call& c) { return {RecordScope::Kind::Store, c.storeId, c.cloudId}; }
RecordScope chainScope(const Call& c) { return {RecordScope::Kind::Chain, c.storeId, c.cloudId}; }

// The scope follows the module asked for, not the route being called, so a store-only route still
// sees chain-wide rows of a chain-wide module.
QList<StoredRecord> visibleRows(const Call& c, const QString& module) {
  return c.ctx.records.list(module, c.routes.moduleInfo(module).chainWide ? chainScope(c) : storeScope(c));
}

Result<StoredRecord> ownRecord(const Call& c, qint64 id) { return ownRecord(c, c.module, id); }

// Fetches by id alone and compares the owner afterwards: cloudId for a chain-wide module, storeId
// otherwise. A row of another owner gets the same answer as one that does not exist.
Result<StoredRecord> ownRecord(const Call& c, const QString& module, qint64 id) {
  if (id <= 0) return missingField(QStringLiteral("缺少记录编号"));
  auto row = c.ctx.records.get(module, id);
  const bool chain = c.routes.moduleInfo(module).chainWide;
  if (!row || (chain ? row->cloudId != c.cloudId : row->storeId != c.storeId))
    return failure(code::kEmpty, QStringLiteral("查询失败:记录不存在"));
  return std::move(*row);
}

// The employee row must belong to the membership's store; otherwise there is no employee, and
// callers have to cope with nullopt.
std::optional<Json> employeeOf(StandinContext& ctx, const Membership& m) {
  const auto e = ctx.records.get(QStringLiteral("employee"), m.employeeId);
  if (!e || e->storeId != m.storeId) return std::nullopt;
  return e->json;
}

QString operatorName(const Call& c) {
  const auto e = employeeOf(c.ctx, c.member);
  return e ? jsonText(*e, "name") : QString();
}

// ---- money records ----------------------------------------------------------------------

MoneyOperator moneyOperator(qint64 storeId, const Json& store, const std::optional<Json>& employee, bool boss) {
  MoneyOperator op;
  op.storeId = storeId;
  op.shopName = toStd(jsonText(store, "shopName"));
  op.operatorId = employee ? jsonInt(*employee, "id") : 0;
  if (employee)
    op.employee = Json{{"id", op.operatorId},
                       {"storeId", storeId},
                       {"name", employee->value("name", Json(""))},
                       {"role", employee->value("role", Json())}};
  // A boss is recorded under the store's ownerId in place of his employee id, while op.employee
  // keeps describing his employee row if he has one. Without a positive ownerId the employee id
  // stays.
  if (boss && jsonInt(store, "ownerId") > 0) op.operatorId = jsonInt(store, "ownerId");
  return op;
}

MoneyOperator moneyOperator(const Call& c) {
  return moneyOperator(c.storeId, c.store, employeeOf(c.ctx, c.member), memberRole(c.ctx, c.member) == RoleEnum::BOSS);
}

// With onlyMissing, values already in the record stay and only absent or null ones are filled;
// without it they are overwritten.
void stampMoney(Json& record, const MoneyOperator& op, bool onlyMissing) {
  const auto put = [&](const char* key, Json value) {
    if (!onlyMissing || !record.contains(key) || record[key].is_null()) record[key] = std::move(value);
  };
  // With no employee both name fields are still written, as empty text, whereas "operator" is left
  // out.
  const Json name = op.employee.is_object() ? op.employee.value("name", Json("")) : Json("");
  put("storeId", op.storeId);
  put("shopName", op.shopName);
  put("operatorId", op.operatorId);
  put("operatorName", name);
  put("oname", name);
  if (op.employee.is_object()) put("operator", op.employee);
}

// The debt is taken off the major payment only, and only when that is cash: 10000 fen with a debt
// of 3000 gives 7000. A debt larger than the cash gives 0, not a negative amount.
qint64 cashTakenFen(const Json& paid) {
  qint64 fen = 0;
  if (jsonInt(paid, "majorPaymentId") == kCashPayment)
    fen += storedFen(paid, "majorPaymentValue") - storedFen(paid, "debt");
  if (jsonInt(paid, "secondaryPaymentId") == kCashPayment) fen += storedFen(paid, "secondaryPaymentValue");
  return std::max<qint64>(fen, 0);
}

namespace {

// The caller's till record, when a pay-out of `fen` (or any take-in) is booked on one.
std::optional<Json> tillOf(const Call& c, qint64 fen) {
  // The sign decides: a negative amount is a pay-out, and a boss's pay-outs touch no till, while
  // his take-ins go on his employee row like anyone's.
  if (fen < 0 && memberRole(c.ctx, c.member) == RoleEnum::BOSS) return std::nullopt;
  return employeeOf(c.ctx, c.member);
}

}  // namespace

// Takes the pay-out as a positive amount and negates it for tillOf. Zero or less, or a caller
// without a till, always passes.
bool tillHolds(const Call& c, qint64 fen) {
  const auto till = fen > 0 ? tillOf(c, -fen) : std::nullopt;
  return !till || storedFen(*till, "cash") >= fen;
}

bool tillTakes(const Call& c, qint64 fen) {
  const auto till = fen > 0 ? tillOf(c, fen) : std::nullopt;
  return !till || fenSum(storedFen(*till, "cash"), fen).has_value();
}

Failure tillFull() { return badRequest(QStringLiteral("当前营业款已达上限，请先交班或提取营业款")); }

// Takes a signed amount and is all or nothing: if the sum cannot be formed or would fall below
// zero, it returns false and the row stays as it was. Having no till to move counts as success.
bool moveTill(Call& c, qint64 fen) {
  auto till = fen != 0 ? tillOf(c, fen) : std::nullopt;
  if (!till) return true;
  const auto after = fenSum(storedFen(*till, "cash"), fen);
  if (!after || *after < 0) return false;
  (*till)["cash"] = yuanOf(*after);
  // The whole row is written back, which keeps the other fields because tillOf has just read it in
  // full.
  c.ctx.records.replace(QStringLiteral("employee"), c.member.employeeId, *till);
  return true;
}

Failure tillShortfall(const QString& what) {
  return badRequest(QStringLiteral("当前营业款不足，无法现金") + what);
}

// The record is created whatever moveTill answers, so a caller needs to ask tillHolds or tillTakes
// before booking.
Json bookMoney(Call& c, const QString& module, Json record, qint64 tillFen) {
  stampMoney(record, moneyOperator(c));
  moveTill(c, tillFen);
  return c.ctx.records.create(module, c.storeId, c.cloudId, std::move(record));
}

// Stores a copy of the member as it is at this moment, so pass the member with the new balances if
// the log is to show them.
Json bookMemberLog(Call& c, Json entry, const char* action, const Json& member, qint64 tillFen) {
  Json customer = member;
  // Both password fields are removed from the copy before it goes into the log; erasing a key that
  // is not there does nothing.
  customer.erase("passwd");
  customer.erase("wxpasswd");
  // The member's own id wins; the entry's customerId serves only when the member carries no usable
  // one.
  const qint64 id = jsonInt(member, "id", jsonInt(entry, "customerId"));
  customer["id"] = id;
  entry["customerId"] = id;
  entry["customer"] = std::move(customer);
  entry["action"] = action;
  entry["cdate"] = c.ctx.nowMs();
  // An entry that gives no fee1 takes its money amount for it; a fee1 set by the caller is kept.
  if (!entry.contains("fee1") && entry.contains("money")) entry["fee1"] = entry["money"];
  return bookMoney(c, QStringLiteral("query"), std::move(entry), tillFen);
}

qint64 memberBalanceFen(const Json& member) { return storedFen(member, "money") + storedFen(member, "bonus"); }

}  // namespace tallora::standin
