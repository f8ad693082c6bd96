#pragma once

// What a handler of the stand-in works with: the call (session, store, module, form), typed
// form fields that answer 4001 when missing and 4000 when malformed, the answers of lists,
// objects and changes, and the look-up of the caller's own records.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "lib/amounts.h"
#include "lib/api/routes.h"
#include "lib/context.h"
#include "lib/criteria.h"
#include "lib/envelope.h"
#include "lib/module_catalog.h"

namespace tallora::standin {

// ---- results ----------------------------------------------------------------------------

// The envelope to answer instead of a value; a handler may return it as its answer.
struct Failure {
  Json answer;
  operator Json() const { return answer; }
};

inline Failure failure(int code, const QString& why) { return {envelope(code, why)}; }
inline Failure badRequest(const QString& why) { return failure(code::kBadRequest, why); }
inline Failure missingField(const QString& why) { return failure(code::kMissingField, why); }
inline Json unknownOperation() { return envelope(code::kUnknownOperation, QStringLiteral("暂不支持该操作")); }

// A value, or the failure envelope to answer instead:
//   const auto id = needInt(c.form(), "id", "员工编号");
//   if (!id) return id.failure();
template <class T>
class Result {
 public:
  Result(T value) : _value(std::move(value)) {}
  Result(Failure f) : _failure(std::move(f.answer)) {}

  explicit operator bool() const { return _value.has_value(); }
  T& operator*() { return *_value; }
  const T& operator*() const { return *_value; }
  T* operator->() { return &*_value; }
  const T* operator->() const { return &*_value; }
  const Json& failure() const { return _failure; }

 private:
  std::optional<T> _value;
  Json _failure;
};

// ---- the call ---------------------------------------------------------------------------

// One call of the store server. Before the store is settled (endpoints added with
// addBeforeStore) `member` and `store` are empty and the ids are the session's.
struct Call {
  StandinContext& ctx;
  const StoreRoutes& routes;
  const ApiRequest& req;
  // The caller's session as the call found it; changes go through ctx.sessions.
  Session session;
  Membership member;
  qint64 storeId = 0;
  qint64 cloudId = 0;
  Json store;
  QString module;
  QString op;
  ModuleInfo info;  // of `module`

  const FormData& form() const { return req.form; }
};

// One call of the account server; `session` is empty only for endpoints that need none.
struct AccountCall {
  StandinContext& ctx;
  const ApiRequest& req;
  std::optional<Session> session;

  const FormData& form() const { return req.form; }
};

// ---- form fields ------------------------------------------------------------------------
// `what` names the field in the answer: "缺少<what>" (4001) when absent, "<what>无效" or
// "<what>格式错误" (4000) when it cannot be read.

// Integers are whole decimal numbers within ±(2^53 − 1) (kMaxWholeNumber); a field that
// feeds a computation (a count, a duration, a date) names the range it may take, and one
// outside answers "<what>无效".
Result<qint64> needInt(const FormData& form, const QString& name, const QString& what);
Result<qint64> needInt(const FormData& form, const QString& name, const QString& what, qint64 min, qint64 max);
// The field's integer, or `fallback` when the field is absent.
Result<qint64> intOr(const FormData& form, const QString& name, qint64 fallback, const QString& what);
Result<qint64> intOr(const FormData& form, const QString& name, qint64 fallback, const QString& what, qint64 min,
                     qint64 max);
// An amount of yuan as whole fen (lib/amounts.h): "<what>无效" when it is not a decimal of at
// most two places within the limit, or negative where `sign` allows none.
Result<qint64> needFen(const FormData& form, const QString& name, const QString& what, Sign sign = Sign::NotNegative);
// The same, 0 when the field is absent or blank.
Result<qint64> fenOr0(const FormData& form, const QString& name, const QString& what, Sign sign = Sign::NotNegative);
// "true"/"1" or "false"/"0".
Result<bool> needBool(const FormData& form, const QString& name, const QString& what);
// The text with surrounding blanks removed; a blank text counts as missing.
Result<QString> needText(const FormData& form, const QString& name, const QString& what);
// The same, "<what>不能超过<max>个字" (4000) when longer than `max` characters. Where the
// client's field has no limit of its own, a text's kind bounds it: a name, a remark, a text
// of paragraphs.
constexpr qsizetype kMaxNameText = 255;
constexpr qsizetype kMaxRemarkText = 500;
constexpr qsizetype kMaxLongText = 2000;
Result<QString> needText(const FormData& form, const QString& name, const QString& what, qsizetype max);
// An optional text as sent (a remark): empty when absent or blank; "<what>不能超过<max>个字"
// when longer.
Result<QString> textOr(const FormData& form, const QString& name, const QString& what, qsizetype max);
// A record about to be stored with texts as sent: 4000 "<what>不能超过<max>个字" for the
// first of its names (kMaxNameText) or remarks (kMaxRemarkText) that is longer.
std::optional<Json> overlongText(const Json& record);
// The field's text parsed as JSON (any shape; the caller checks the one it wants).
Result<Json> needJson(const FormData& form, const QString& name, const QString& what);
// A map whose integer keys stand without quotes, as the client sends a value per card type
// or per service ("{1: 100.0, 2: 0}"): its entries in text order, each value a number.
// Nothing (an empty list) when the field is absent or blank; "<what>格式错误" otherwise.
Result<QList<QPair<qint64, Json>>> intKeyMapOr0(const FormData& form, const QString& name, const QString& what);

// Form fields that carry the session and the list controls, never record data.
bool isControlField(const QString& name);

// ---- JSON values ------------------------------------------------------------------------

// The one JSON parse of the stand-in for what a request carries: nothing for malformed text
// or nesting deeper than kMaxRequestJsonDepth.
constexpr int kMaxRequestJsonDepth = 32;
std::optional<Json> parseJsonText(const QString& text);
// A whole number or numeric text under `key` within ±kMaxWholeNumber, else `fallback`.
qint64 jsonInt(const Json& j, const char* key, qint64 fallback = 0);
// A sent record's amount under `key` as whole fen: 0 when absent or null, else the amount or
// "<what>无效".
Result<qint64> jsonFen(const Json& j, const char* key, const QString& what, Sign sign = Sign::NotNegative);
// A text under `key`, else an empty text.
QString jsonText(const Json& j, const char* key);
// A finite number under `key`, else `fallback`; a flag (true, or the text "true"), else
// false. Records a client wrote may hold anything under any key.
double jsonReal(const Json& j, const char* key, double fallback = 0.0);
bool jsonFlag(const Json& j, const char* key);
// A number, or the text of one as a form field sends it, within [0, max]; nothing otherwise.
std::optional<double> realIn(const Json& v, double max);
// A JSON number that is a whole number (2 or 2.0) within [min, max]; nothing otherwise (a
// text, null, 2.5, 1e308).
std::optional<qint64> wholeIn(const Json& v, qint64 min, qint64 max);

// ---- answers ----------------------------------------------------------------------------

// The items as a list answer; 9004 when there are none.
Json itemsAnswer(Json items);
Json objectAnswer(Json object, const QString& result = QString());
Json jsonOf(const QList<StoredRecord>& rows);  // the records' JSON as an array

// The rows as a list answer, with the form's criteria, order and paging ("page" -1 for all
// rows, else pages of "pageSize" with a page block): 9004 when no row is left, 4000 when a
// control is malformed. Enumerated fields are those of the call's module unless given.
Json listAnswer(const Call& c, QList<Json> rows);
Json listAnswer(const Call& c, QList<Json> rows, const EnumFields* enums);

// Marks the change for the other sessions of the store (or of the whole chain) and puts
// the bits, with any notices keyed by their bit, into the caller's answer.
Json changed(Call& c, Json answer, qint64 bits, bool chainWide, const QMap<qint64, QString>& notices = {});
// The same with the change bits and reach of the call's module.
Json changed(Call& c, Json answer);
// Notices as the answers' "notifyInfo": the bit's decimal text → the notice.
Json noticesJson(const QMap<qint64, QString>& notices);

// ---- records ----------------------------------------------------------------------------

RecordScope storeScope(const Call& c);
RecordScope chainScope(const Call& c);
// The rows of a module that the call sees: the chain's for chain-wide modules, else the store's.
QList<StoredRecord> visibleRows(const Call& c, const QString& module);

// The row of the call's module (or of `module`) with that id, when the caller's store, or
// chain for chain-wide modules, owns it: 4001 without an id, 9004 when there is no such row.
Result<StoredRecord> ownRecord(const Call& c, qint64 id);
Result<StoredRecord> ownRecord(const Call& c, const QString& module, qint64 id);

// The employee record a membership points at, when it belongs to that store.
std::optional<Json> employeeOf(StandinContext& ctx, const Membership& m);
// The caller's employee name, for the operator fields of records.
QString operatorName(const Call& c);

// ---- money records ----------------------------------------------------------------------
// Every record that moves money (a bill, a quick checkout, a goods sale, an entry of the
// member account log, a ledger entry, a salary payment or advance, a till record) is kept
// with its store and its operator, as the searches filter them: `storeId`, `shopName`,
// `operatorId` (the store's owner for its boss, as the client names the boss), `operatorName`
// and `oname`, and `operator` (id, name, store, role). Its kind is the handler's to set.

constexpr qint64 kCashPayment = -1;

// Who books a money record, and where.
struct MoneyOperator {
  qint64 storeId = 0;
  std::string shopName;
  qint64 operatorId = 0;
  Json employee;  // the operator's short record; null when the caller has none in the store
};
// The caller; or an employee of a store (a boss named by the store's owner id).
MoneyOperator moneyOperator(const Call& c);
MoneyOperator moneyOperator(qint64 storeId, const Json& store, const std::optional<Json>& employee, bool boss);
// Writes the stamp into the record; with `onlyMissing` it keeps the fields the record has.
void stampMoney(Json& record, const MoneyOperator& op, bool onlyMissing = false);

// The cash a bill, quick checkout or goods sale took: its cash payments, the major one less
// what it left owed.
qint64 cashTakenFen(const Json& paid);

// The caller's till is the `cash` of her employee record in this store. A boss pays out of
// the business, not out of a till (her salary payments carry no cash either).
// Whether the till holds `fen` (above 0) to pay out; always for a boss or a caller without one.
bool tillHolds(const Call& c, qint64 fen);
// Moves the till by `fen` (in above 0, out below); false, moving nothing, when a pay-out is
// more than it holds or a take-in more than it has room for. Inside the write's transaction.
bool moveTill(Call& c, qint64 fen);
// The answer to a cash pay-out the till cannot make.
Failure tillShortfall(const QString& what);
// Whether the till has room for `fen` (above 0) taken in: it never holds more than an amount
// may be (kMaxAmountFen), which it could not read back. Always for a caller without one.
bool tillTakes(const Call& c, qint64 fen);
// The answer to cash the till has no room for.
Failure tillFull();

// Stamps and stores a money record and moves the caller's till by `tillFen`, checked before
// with tillHolds. Inside the write's transaction; returns the stored record.
Json bookMoney(Call& c, const QString& module, Json record, qint64 tillFen = 0);

// An entry of the member account log (module `query`) booked with bookMoney: the member as
// she is after the operation, without her password digests (`customerId`, `customer`), the
// operation `action` (a CustomerActionType name), `cdate` now, and `fee1` from `money` when
// the entry names no fee1.
Json bookMemberLog(Call& c, Json entry, const char* action, const Json& member, qint64 tillFen = 0);
// The member's balance, principal and gift: the account log's `fee0` before and `fee3` after.
qint64 memberBalanceFen(const Json& member);

}  // namespace tallora::standin
