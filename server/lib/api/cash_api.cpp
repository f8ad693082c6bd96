#include "lib/api/cash_api.h"

#include "core/endpoints/payroll_endpoints.h"
#include "core/enums/zelto.h"

#include <QRegularExpression>

#include "lib/amounts.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/maintenance_api.h"
#include "lib/api/password_check.h"
#include "lib/api/rights.h"
#include "lib/api/store_rules.h"
#include "lib/criteria.h"

namespace tallora::standin {

namespace {

const EnumFields& balanceItemEnums() {
  static const EnumFields enums{{QStringLiteral("type"), enumNames<BalanceType>()}};
  return enums;
}

const QString kTillEmployee = QStringLiteral("employee");

// The password (its digest) of the employee who confirms a till act: her sign-in's.
std::optional<Json> tillPasswordRefusal(Call& c, const Json& employee, const QString& digest) {
  const Json wrong = envelope(code::kBadRequest, QStringLiteral("密码错误"));
  const QString login = jsonText(employee, "login");
  if (login.isEmpty()) return wrong;
  return passwordRefusal(
      c.ctx, login, c.req.peer, [&] { return c.ctx.accounts.checkPassword(login, digest); }, wrong);
}

// What every till act sends: the employee it names (of this store), the amount and the
// password of the person who confirms it.
struct TillAct {
  StoredRecord named;
  StoredRecord onDuty;
  qint64 fen = 0;
};

Result<TillAct> readTillAct(Call& c, const QString& personWhat) {
  const auto id = needInt(c.form(), QStringLiteral("employeeid"), personWhat);
  if (!id) return Failure{id.failure()};
  const auto named = ownRecord(c, kTillEmployee, *id);
  if (!named) return Failure{named.failure()};
  const auto onDuty = ownRecord(c, kTillEmployee, c.member.employeeId);
  if (!onDuty) return badRequest(QStringLiteral("未找到当班人员信息"));
  const auto fen = needFen(c.form(), QStringLiteral("money"), QStringLiteral("金额"));
  if (!fen) return Failure{fen.failure()};
  const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("密码"));
  if (!digest) return Failure{digest.failure()};
  if (const auto refused = tillPasswordRefusal(c, named->json, *digest)) return Failure{*refused};
  return TillAct{*named, *onDuty, *fen};
}

void setTillCash(Call& c, StoredRecord& e, qint64 fen) {
  e.json["cash"] = yuanOf(fen);
  c.ctx.records.replace(kTillEmployee, e.id, e.json);
}

// The record of a till act, for "交班记录查询": the other person (`employeeId`, `name`), the
// amounts as the act's kind names them (cash, cash1, cash2) and the on-duty employee as the
// operator.
void bookTillAct(Call& c, const TillAct& act, const char* action, qint64 cash, qint64 cash1, qint64 cash2) {
  bookMoney(c, QStringLiteral("cashierlog"),
            Json{{"action", action},
                 {"employeeId", act.named.id},
                 {"name", act.named.json.value("name", Json(""))},
                 {"cash", yuanOf(cash)},
                 {"cash1", yuanOf(cash1)},
                 {"cash2", yuanOf(cash2)},
                 {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
                 {"cdate", c.ctx.nowMs()}});
}

// The on-duty employee hands the till to `employeeid`, keeping what she took: `money` is
// what the successor receives, at most the till, on top of what she holds.
Json handOverTill(Call& c) {
  auto act = readTillAct(c, QStringLiteral("接班人员"));
  if (!act) return act.failure();
  const qint64 till = storedFen(act->onDuty.json, "cash");
  if (act->fen > till) return badRequest(QStringLiteral("当班人员取走金额不能大于当前剩余金额"));
  if (act->named.id == act->onDuty.id) return badRequest(QStringLiteral("接班人员不能是当班人员"));
  const auto successor = fenSum(storedFen(act->named.json, "cash"), act->fen);
  if (!successor) return badRequest(QStringLiteral("接班人员的营业款将超出上限"));
  c.ctx.db.transaction([&] {
    setTillCash(c, act->onDuty, 0);
    setTillCash(c, act->named, *successor);
    bookTillAct(c, *act, "ONDUTY", act->fen, till - act->fen, *successor);
  });
  return changed(c, okEnvelope(QStringLiteral("交班成功")));
}

// `employeeid` takes `money` out of the on-duty employee's till.
Json takeFromTill(Call& c) {
  auto act = readTillAct(c, QStringLiteral("提取人员"));
  if (!act) return act.failure();
  if (act->fen <= 0) return badRequest(QStringLiteral("请输入取走金额"));
  const qint64 till = storedFen(act->onDuty.json, "cash");
  if (act->fen > till) return badRequest(QStringLiteral("提取人员提取金额不能大于当前剩余金额"));
  c.ctx.db.transaction([&] {
    setTillCash(c, act->onDuty, till - act->fen);
    bookTillAct(c, *act, "TAKE", act->fen, till - act->fen, 0);
  });
  return changed(c, okEnvelope(QStringLiteral("提取成功")));
}

// The on-duty employee (`employeeid`, herself) adds `money` to her till.
Json supplyTill(Call& c) {
  auto act = readTillAct(c, QStringLiteral("当班人员"));
  if (!act) return act.failure();
  if (act->named.id != act->onDuty.id) return badRequest(QStringLiteral("只能补充当班人员的营业款"));
  if (act->fen <= 0) return badRequest(QStringLiteral("请输入取走金额"));
  const auto after = fenSum(storedFen(act->onDuty.json, "cash"), act->fen);
  if (!after) return tillFull();
  c.ctx.db.transaction([&] {
    setTillCash(c, act->onDuty, *after);
    bookTillAct(c, *act, "SUPPLY", act->fen, *after, *after);
  });
  return changed(c, okEnvelope(QStringLiteral("补充营业款成功")));
}

bool balanceItemNameTaken(const Call& c, const QString& name, qint64 except) {
  for (const StoredRecord& r : visibleRows(c, c.module))
    if (r.id != except && jsonText(r.json, "name") == name) return true;
  return false;
}

// `balanceitem`: the JSON of the new item (remark, name, type).
Json createBalanceItem(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("balanceitem"), QStringLiteral("收支项"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("收支项格式错误"));
  const QString name = jsonText(*sent, "name");
  if (name.isEmpty()) return missingField(QStringLiteral("收支项名称不能为空！"));
  if (!enumByName<BalanceType>(jsonText(*sent, "type"))) return badRequest(QStringLiteral("类型无效"));
  if (balanceItemNameTaken(c, name, 0)) return badRequest(QStringLiteral("相同名字的收支项已经存在"));
  Json item{{"storeId", c.storeId}, {"name", toStd(name)},  {"item", toStd(name)},
            {"remark", toStd(jsonText(*sent, "remark"))}, {"money", 0.0}, {"type", (*sent)["type"]}};
  if (const auto bad = overlongText(item)) return *bad;
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(c.module, c.storeId, c.cloudId, std::move(item)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功！")));
}

// `id`, `name`, `remark`; the type stays what it was created as.
Json updateBalanceItem(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("收支项编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  const auto name = needText(c.form(), QStringLiteral("name"), QStringLiteral("收支项名称"));
  if (!name) return name.failure();
  if (name->isEmpty()) return missingField(QStringLiteral("收支项名称不能为空！"));
  Json item = row->json;
  item["name"] = toStd(*name);
  item["item"] = toStd(*name);
  item["remark"] = toStd(c.form().text(QStringLiteral("remark")).value_or(QString()));
  if (const auto bad = overlongText(item)) return *bad;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, item); });
  return changed(c, objectAnswer(item, QStringLiteral("修改成功！")));
}

// One entry: `itemid`, `money` (yuan, 0 allowed), `paymentid`, `remark`.
Json createBalanceEntry(Call& c) {
  // "收支管理" offers its "添加" to every holder of the right but the accountant.
  if (memberRole(c.ctx, c.member) == RoleEnum::ACCOUNTING)
    return envelope(code::kForbidden, QStringLiteral("会计无权添加收支记录"));
  const auto itemId = needInt(c.form(), QStringLiteral("itemid"), QStringLiteral("收支项"));
  if (!itemId) return itemId.failure();
  const auto item = ownRecord(c, QStringLiteral("balanceitem"), *itemId);
  if (!item) return item.failure();
  const auto fen = needFen(c.form(), QStringLiteral("money"), QStringLiteral("金额"));
  if (!fen) return fen.failure();
  const auto pay = needInt(c.form(), QStringLiteral("paymentid"), QStringLiteral("支付方式"));
  if (!pay) return pay.failure();
  const auto payment = knownPayment(c, *pay);
  if (!payment) return payment.failure();
  if (*payment == 0) return missingField(QStringLiteral("支付方式不能为空！"));
  Json entry{{"balanceItem", item->json},
             {"money", yuanOf(*fen)},
             {"paymentId", *payment},
             {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))},
             {"cdate", c.ctx.nowMs()},
             {"mdate", c.ctx.nowMs()}};
  if (const auto bad = overlongText(entry)) return *bad;
  // A cash income goes into the till, a cash expense comes out of it.
  const bool expense = jsonText(item->json, "type") == QLatin1String("EXPENSE");
  const qint64 till = *payment == kCashPayment ? (expense ? -*fen : *fen) : 0;
  if (!tillHolds(c, -till)) return tillShortfall(QStringLiteral("支出"));
  if (!tillTakes(c, till)) return tillFull();
  Json stored;
  c.ctx.db.transaction([&] { stored = bookMoney(c, c.module, std::move(entry), till); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功！")));
}

// An entry as the ledger's lists filter it: with its item's id and kind (by name) beside the item.
Json balanceLedgerRow(const Json& entry) {
  Json row = entry;
  const Json item = entry.contains("balanceItem") && entry["balanceItem"].is_object() ? entry["balanceItem"] : Json::object();
  row["itemId"] = jsonInt(item, "id");
  row["type"] = item.contains("type") ? item["type"] : Json();
  return row;
}

QList<Json> balanceLedgerRows(const Call& c) {
  QList<Json> rows;
  for (const StoredRecord& r : visibleRows(c, QStringLiteral("balance"))) rows.append(balanceLedgerRow(r.json));
  return rows;
}

// The entries (`criteria` on cdate, type, itemId); with `xls` the workbook of them.
Json listBalanceEntries(Call& c) { return listAnswer(c, balanceLedgerRows(c), &balanceItemEnums()); }

// One total per item over the entries the criteria select, in the order the items first
// appear; no paging (a store has few items).
Json summarizeBalance(Call& c) {
  QString error;
  const auto criteria = Criteria::parse(c.form().text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!criteria) return badRequest(QStringLiteral("查询条件格式错误：") + error);
  QList<qint64> order;
  QHash<qint64, Json> items;
  QHash<qint64, qint64> fen;
  for (const Json& row : balanceLedgerRows(c)) {
    if (!criteria->matches(row, &balanceItemEnums())) continue;
    const qint64 id = jsonInt(row, "itemId");
    if (!items.contains(id)) {
      order.append(id);
      items.insert(id, row["balanceItem"]);
    }
    fen[id] += storedFen(row, "money");
  }
  Json out = Json::array();
  qint64 index = 1;
  for (const qint64 id : order) {
    const Json& item = items[id];
    Json balanceItem{{"id", id}, {"storeId", c.storeId}, {"name", toStd(jsonText(item, "name"))},
                     {"remark", toStd(jsonText(item, "remark"))}, {"type", toStd(jsonText(item, "type"))}};
    out.push_back(Json{{"id", id},
                       {"storeId", c.storeId},
                       {"balanceItem", balanceItem},
                       {"type", toStd(jsonText(item, "type"))},
                       {"money", yuanOf(fen[id])},
                       {"index", index++}});
  }
  return itemsAnswer(std::move(out));
}

// A booked entry's correction: `id`, `money` (yuan above 0), `remark`, `cdate` (ms); its
// item and payment stay.
Json updateBalanceEntry(Call& c) {
  const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("收支记录编号"));
  if (!id) return id.failure();
  const auto row = ownRecord(c, *id);
  if (!row) return row.failure();
  const auto fen = needFen(c.form(), QStringLiteral("money"), QStringLiteral("金额"));
  if (!fen) return fen.failure();
  if (*fen <= 0) return badRequest(QStringLiteral("请输入正确的金额"));
  Json entry = row->json;
  entry["money"] = yuanOf(*fen);
  entry["remark"] = toStd(c.form().text(QStringLiteral("remark")).value_or(QString()));
  if (c.form().has(QStringLiteral("cdate"))) {
    const auto ms = needInt(c.form(), QStringLiteral("cdate"), QStringLiteral("时间"), 946684800000LL, 4102444800000LL);
    if (!ms) return ms.failure();
    entry["cdate"] = *ms;
  }
  entry["mdate"] = c.ctx.nowMs();
  if (const auto bad = overlongText(entry)) return *bad;
  c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, entry); });
  return changed(c, objectAnswer(entry, QStringLiteral("更新成功")));
}

// `loan`: the JSON of the advance (money, month yyyyMM, remark, paymentId); `employeeid`.
Json createSalaryLoan(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("loan"), QStringLiteral("工资预提"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("工资预提格式错误"));
  const auto employeeId = needInt(c.form(), QStringLiteral("employeeid"), QStringLiteral("员工"));
  if (!employeeId) return employeeId.failure();
  const auto employee = ownRecord(c, kTillEmployee, *employeeId);
  if (!employee) return employee.failure();
  const auto fen = jsonFen(*sent, "money", QStringLiteral("预提金额"));
  if (!fen) return fen.failure();
  if (*fen <= 0) return badRequest(QStringLiteral("请输入预提金额"));
  static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
  const QString month = jsonText(*sent, "month");
  if (!sixDigits.match(month).hasMatch() || month.right(2).toInt() < 1 || month.right(2).toInt() > 12)
    return badRequest(QStringLiteral("预提月份无效"));
  const auto payment = knownPayment(c, jsonInt(*sent, "paymentId"));
  if (!payment) return payment.failure();
  if (*payment == 0) return missingField(QStringLiteral("请选择支付方式"));
  Json loan{{"employeeId", employee->id},   {"employee", employee->json},
            {"month", month.toLongLong()}, {"money", yuanOf(*fen)},
            {"paymentId", *payment},     {"remark", toStd(jsonText(*sent, "remark"))},
            {"vs", "VALID"},             {"cdate", c.ctx.nowMs()}};
  if (const auto bad = overlongText(loan)) return *bad;
  Json stored;
  c.ctx.db.transaction([&] { stored = bookMoney(c, c.module, std::move(loan)); });
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// The salary advances under the list's criteria: every one with the advances page's right,
// else the caller's own ("我的工资预提记录").
Json listSalaryLoans(Call& c) {
  const bool all = pageAllowed(c.ctx, c.member, Functions::LoanMain);
  if (all && asksDeleted(c)) return deletedRecords(c);
  QList<Json> rows;
  for (StoredRecord& r : visibleRows(c, c.module)) {
    // The employee's own list asks by `employeeId`, which older advances name only inside
    // `employee`.
    const qint64 employeeId = jsonInt(r.json, "employeeId", jsonInt(r.json.value("employee", Json::object()), "id"));
    r.json["employeeId"] = employeeId;
    if (all || (c.member.employeeId > 0 && employeeId == c.member.employeeId)) rows.append(std::move(r.json));
  }
  return listAnswer(c, std::move(rows));
}

}  // namespace

void registerCashApi(StoreRoutes& routes) {
  // The till is every front-desk role's; each act is confirmed by its person's password.
  routes.add(endpoints::kCashierDuty, handOverTill, {.page = Functions::DutyMain});
  routes.add(endpoints::kCashierTake, takeFromTill, {.page = Functions::DutyMain});
  routes.add(endpoints::kCashierSupply, supplyTill, {.page = Functions::DutyMain});

  routes.describe(QStringLiteral("balanceitem"), {.enums = &balanceItemEnums(), .writePage = Functions::BalanceList});
  // Every entry page picks from the items.
  routes.add(endpoints::kBalanceitemQuerylist, [](Call& c) { return queryRecords(c, false); }, kAnyMember);
  routes.add(endpoints::kBalanceitemCreate, createBalanceItem, {.page = Functions::BalanceList});
  routes.add(endpoints::kBalanceitemUpdate, updateBalanceItem, {.page = Functions::BalanceList});
  routes.add(endpoints::kBalanceitemDelete, deleteRecord, {.page = Functions::BalanceList});

  routes.describe(QStringLiteral("balance"), {.amounts = {{"money", QStringLiteral("金额")}}});
  // An entry is added with the right to add one; the reads are every member's, as a booking
  // whose answer was lost is looked up in the list.
  routes.add(endpoints::kBalanceCreate, createBalanceEntry, {.right = AllAuth::bea});
  routes.add(endpoints::kBalanceQuerylist, listBalanceEntries, kAnyMember);
  routes.add(endpoints::kBalanceQuerysummarylist, summarizeBalance, kAnyMember);
  routes.add(endpoints::kBalanceUpdate, updateBalanceEntry, {.right = AllAuth::bem});
  routes.add(endpoints::kBalanceDelete, deleteRecord, {.right = AllAuth::bed});

  // An advance is booked and deleted, never edited.
  routes.describe(QStringLiteral("loan"), {.writePage = Functions::LoanMain, .ownWritesOnly = true});
  // Every member reads her own advances; the advances page's right reads all (checked in the
  // handler).
  routes.add(endpoints::kLoanQuerylist, listSalaryLoans, kAnyMember);
  routes.add(endpoints::kLoanCreate, createSalaryLoan, {.page = Functions::LoanMain});
  routes.add(endpoints::kLoanDelete, deleteRecord, {.page = Functions::LoanMain});
}

}  // namespace tallora::standin
