/*
 * Turns the JSON answer of a list or report call into a sheet: one array of column titles and one
 * array of cells per row. pageSheet looks up a layout function by the call's module and operation,
 * and passes it the answer's rows with the caller's right to see commissions. A layout may first
 * fold, sort or total the rows. It then declares its columns on a SheetColumns, whose over() runs
 * every column's cell function on every row. The cell functions read rows through the small sheet*
 * readers, which turn a missing or mistyped field into null, 0 or empty text, so a sparse row
 * still fills its place in the sheet.
 */
#include "lib/api/sheet_layouts.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/auth.h"
#include "core/enums/card_type.h"
#include "core/enums/zelto.h"
#include "lib/amounts.h"
#include "lib/api/audit_api.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

// ---- reading a row ----------------------------------------------------------------------

const Json& sheetField(const Json& row, std::initializer_list<const char*> path) {
  // One shared null stands for every missing field, so the function can return a reference instead
  // of a copy. Any other result points into `row` and is valid only as long as that row lives
  // unchanged.
  static const Json none;
  const Json* at = &row;
  for (const char* key : path) {
    // A step into null, text or a number counts as missing: {"customer", "grade", "name"} on a row
    // whose customer is null ends here with the shared null.
    if (!at->is_object()) return none;
    const auto it = at->find(key);
    if (it == at->end()) return none;
    at = &*it;
  }
  return *at;
}

// Whole numbers are written in decimal, so a serial stored as 12 or as "12" reads the same.
// Fractions, booleans, objects and null give empty text.
QString sheetText(const Json& row, std::initializer_list<const char*> path) {
  const Json& v = sheetField(row, path);
  if (v.is_string()) return toQString(v.get<std::string>());
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  return {};
}

// Only a JSON number counts; a figure sent as text, such as "12", reads as 0, like a missing one.
double sheetReal(const Json& row, std::initializer_list<const char*> path) {
  const Json& v = sheetField(row, path);
  return v.is_number() ? v.get<double>() : 0.0;
}

// An amount in yuan, to the fen.
double sheetYuan(double v) { return std::round(v * 100.0) / 100.0; }
// Rounding here hides binary remainders: 0.1 + 0.2 shows as 0.3. A missing amount becomes 0, so a
// money column shows 0 where a text column would show an empty cell.
Json sheetMoney(const Json& row, const char* key) { return sheetYuan(sheetReal(row, {key})); }

// 1 and 1.5 as "1" and "1.5".
QString sheetFigure(double v) { return QString::number(v, 'g', 12); }
QString sheetAmount(double v) { return sheetFigure(sheetYuan(v)) + QStringLiteral("元"); }

// Takes milliseconds since the epoch and formats them in the server's local time zone. Zero, a
// negative value or a missing field gives empty text, so an unset time is not printed as a date in
// 1970.
QString sheetTime(const Json& row, std::initializer_list<const char*> path, const QString& format) {
  const Json& v = sheetField(row, path);
  if (!v.is_number() || v.get<double>() <= 0) return {};
  return QDateTime::fromMSecsSinceEpoch(v.get<qint64>()).toString(format);
}
const QString kSheetSeconds = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");
const QString kSheetMinutes = QStringLiteral("yyyy年MM月dd日 HH:mm");

// The title of an enumeration value sent by name (or by position).
template <class E>
QString sheetEnumTitle(const Json& v) {
  // A name or position the enumeration does not have falls through to the empty text at the end,
  // which over() turns into an empty cell.
  if (v.is_string())
    if (const auto e = enumByName<E>(v.get<std::string>())) return enumTitle(*e);
  if (v.is_number_integer())
    if (const auto e = enumAt<E>(int(v.get<qint64>()))) return enumTitle(*e);
  return {};
}

// Reads the store's record on each call, so a column using it does one lookup per row. A store
// without a record gives empty text.
QString sheetStoreName(const Call& c, qint64 storeId) {
  const auto store = c.ctx.records.get(QStringLiteral("store"), storeId);
  return store ? jsonText(store->json, "shopName") : QString();
}

// ---- the sheet --------------------------------------------------------------------------

using SheetCell = std::function<Json(const Json& row)>;

// The page's columns in the page's order; a column the caller may not see is left out.
class SheetColumns {
 public:
  // A hidden column is never stored, so its title and its cells disappear together and the
  // remaining ones stay aligned. Returning *this is what lets the layouts chain their columns.
  SheetColumns& add(const char* title, SheetCell cell, bool shown = true) {
    if (shown) _columns.append({QString::fromUtf8(title), std::move(cell)});
    return *this;
  }

  // The header is written even when there are no rows, so an empty list still gives a sheet with
  // titles. Header and cells walk the same column list, which keeps cell n under title n.
  Json over(const QList<Json>& rows) const {
    Json header = Json::array();
    for (const auto& [title, cell] : _columns) header.push_back(title.toStdString());
    Json out = Json::array();
    for (const Json& row : rows) {
      Json cells = Json::array();
      for (const auto& [title, cell] : _columns) {
        Json v = cell(row);
        // Empty text becomes null here, in one place, so cell functions may return an empty string
        // for "nothing to show" without checking it themselves.
        if (v.is_string() && v.get<std::string>().empty()) v = nullptr;
        cells.push_back(std::move(v));
      }
      out.push_back(std::move(cells));
    }
    return Json{{"header", std::move(header)}, {"rows", std::move(out)}};
  }

 private:
  QList<QPair<QString, SheetCell>> _columns;
};

Json textCell(const QString& s) { return s.toStdString(); }
// The braced list's array lives only until the end of the caller's expression, so the keys are
// copied into a vector that the returned function owns. Only the pointers are copied: the keys
// themselves must be string literals or otherwise outlive the sheet.
SheetCell textOf(std::initializer_list<const char*> path) {
  const std::vector<const char*> keys(path);
  return [keys](const Json& row) {
    const Json* at = &row;
    for (const char* k : keys) {
      // The test must come before the [] below, because indexing a const JSON object with an
      // absent key is undefined behaviour.
      if (!at->is_object() || !at->contains(k)) return Json();
      at = &(*at)[k];
    }
    // The value keeps its JSON type, so a numeric id stays a number in the sheet, unlike with
    // sheetText. Objects, arrays and booleans give an empty cell.
    return at->is_string() || at->is_number() ? *at : Json();
  };
}
// The function keeps the bare pointer, so `key` must be a string literal; the same holds for
// numberOf and secondsOf.
SheetCell moneyOf(const char* key) {
  return [key](const Json& row) { return sheetMoney(row, key); };
}
// The figure is passed on unrounded, as counts and clock units are not amounts; a missing one is
// 0.
SheetCell numberOf(const char* key) {
  return [key](const Json& row) { return Json(sheetReal(row, {key})); };
}
SheetCell textBy(QString (*text)(const Json&)) {
  return [text](const Json& row) { return textCell(text(row)); };
}
// A moment to the second.
SheetCell secondsOf(const char* key) {
  return [key](const Json& row) { return textCell(sheetTime(row, {key}, kSheetSeconds)); };
}

// Holds a reference to the call, so it must not outlive it. Layouts may let their cell functions
// capture that call by reference because over() has run them all before the layout returns.
struct SheetCall {
  const Call& c;
  // The commission columns: the right to see commissions, or the boss.
  bool commission = false;
};

// A totals row is the record with id 0 (or, in the employee audit, employee 0).
bool isTotalsRow(const Json& row, const char* key = "id") {
  // A row without the key is not a totals row: null is not a number, so the comparison with 0 is
  // never reached.
  const Json& id = sheetField(row, {key});
  return id.is_number() && id.get<qint64>() == 0;
}

// ---- the statistics pages ---------------------------------------------------------------

// 员工流量统计: the answer's first row is the totals (employee 0).
Json employeeFlowSheet(const SheetCall& s, QList<Json> rows) {
  // A month above 0 in the form adds the three pay columns that only make sense for a whole month;
  // without it, or with 0, they are left out.
  const bool month = s.c.form().integer(QStringLiteral("month")).value_or(0) > 0;
  // Adds the same six kinds that have a column of their own, so the total equals the sum of the
  // clock columns beside it. A new kind needs both a column and an entry here.
  const auto hours = [](const Json& r) {
    double sum = 0;
    for (const char* k : {"queueHour", "appointHour", "conditionHour", "tempHour", "addHour", "addWorkHour"})
      sum += sheetReal(r, {k});
    return Json(sum);
  };
  // Counts have only this total and no column per kind; the kinds must match those in `hours`.
  const auto counts = [](const Json& r) {
    double sum = 0;
    for (const char* k : {"queueCount", "appointCount", "conditionCount", "tempCount", "addCount", "addWorkCount"})
      sum += sheetReal(r, {k});
    return Json(sum);
  };
  SheetColumns cols;
  cols.add("员工名称",
           [](const Json& r) { return isTotalsRow(r, "employeeId") ? textCell(QStringLiteral("总计")) : textOf({"name"})(r); })
      .add("店名", textOf({"shopName"}))
      .add("服务提成", moneyOf("deductSalary"), s.commission)
      .add("加项总额", moneyOf("addSalary"))
      .add("减项总额", moneyOf("minusSalary"))
      .add("办卡充值提成",
           [](const Json& r) { return Json(sheetYuan(sheetReal(r, {"cardDeductSalary"}) + sheetReal(r, {"chargeDeductSalary"}))); },
           s.commission)
      .add("服务销售提成", moneyOf("sale"), s.commission)
      .add("商品销售提成", moneyOf("sellDeductSalary"), s.commission)
      .add("预提工资", moneyOf("loan"))
      .add("轮钟数", numberOf("queueHour"))
      .add("点钟数", numberOf("appointHour"))
      .add("选钟数", numberOf("conditionHour"))
      .add("加钟数", numberOf("addHour"))
      .add("不排钟数", numberOf("tempHour"))
      .add("加班钟数", numberOf("addWorkHour"))
      .add("总钟数", hours)
      .add("总次数", counts)
      .add("保底工资", moneyOf("baseSalary"), month)
      // What the month pays: what is still to pay, what was paid, and the advances.
      .add("应发工资",
           [](const Json& r) {
             // With 3000 still to pay, 500 paid and 200 advanced, this shows 3700. Rounding once,
             // after the addition, keeps the parts' remainders from adding up.
             return Json(sheetYuan(sheetReal(r, {"totalSalary"}) + sheetReal(r, {"paidSalary"}) + sheetReal(r, {"loan"})));
           },
           month)
      .add("剩余应发", moneyOf("totalSalary"), month);
  return cols.over(rows);
}

// 员工创收统计: one row per employee (her rows of the period added up), under the totals.
Json employeeIncomeSheet(const SheetCall& s, QList<Json> rows) {
  // `folded` keeps employees in the order they first appear, and `at` maps an employee's id to her
  // index in it.
  QList<Json> folded;
  QHash<qint64, qsizetype> at;
  for (const Json& r : rows) {
    const qint64 id = jsonInt(sheetField(r, {"serviceEmployee"}), "id");
    const auto found = at.constFind(id);
    if (found == at.constEnd()) {
      at.insert(id, folded.size());
      folded.append(r);
      continue;
    }
    // Only the five figures below are added up; any other field keeps the value of the employee's
    // first row. Rows with 2 and 1.5 hours become one row with 3.5.
    Json& into = folded[*found];
    for (const char* k : {"serviceCount", "hours", "realPay", "realMoney", "fixDeduct"})
      into[k] = sheetReal(into, {k}) + sheetReal(r, {k});
    // The latest row's employee record replaces the earlier one, so the number, name and store
    // shown come from the last row read.
    into["serviceEmployee"] = r.value("serviceEmployee", Json());
  }
  Json total{{"total", true}};
  // Summed before the totals row is put in front, so it does not count itself. With no rows the
  // figures stay absent and read as 0, and the sheet still has a totals line.
  for (const Json& r : folded)
    for (const char* k : {"serviceCount", "hours", "realPay", "realMoney", "fixDeduct"})
      total[k] = sheetReal(total, {k}) + sheetReal(r, {k});
  // This shifts every index kept in `at`, which must not be used after this point.
  folded.prepend(total);
  const qint64 session = s.c.storeId;
  const Call& c = s.c;
  SheetColumns cols;
  cols.add("分店",
           [&c, session](const Json& r) {
             // The totals row has no id of its own; the "total" flag set above is what marks it.
             if (r.value("total", false)) return textCell(QStringLiteral("总计"));
             const qint64 store = jsonInt(sheetField(r, {"serviceEmployee"}), "storeId");
             // An employee record without a positive store id is shown under the store the call
             // was made for.
             return textCell(sheetStoreName(c, store > 0 ? store : session));
           })
      .add("工号",
           [](const Json& r) {
             const QString sn = sheetText(r, {"serviceEmployee", "sn"});
             // The suffix is added only to a real number, so the totals row and employees without
             // one get an empty cell and not a lone "号".
             return textCell(sn.isEmpty() ? sn : sn + QStringLiteral("号"));
           })
      .add("姓名", textOf({"serviceEmployee", "name"}))
      .add("次数", numberOf("serviceCount"))
      .add("钟数", numberOf("hours"))
      .add("金额", moneyOf("realPay"))
      .add("赠金", [](const Json& r) { return Json(sheetYuan(sheetReal(r, {"realPay"}) - sheetReal(r, {"realMoney"}))); })
      .add("本金", moneyOf("realMoney"))
      .add("提成", moneyOf("fixDeduct"), s.commission)
      // The commission per yuan of principal, in percent.
      .add("创收率", [](const Json& r) {
        const double principal = sheetYuan(sheetReal(r, {"realMoney"}));
        // Without principal the rate is 0 rather than a division by zero. A commission of 30 on a
        // principal of 120 gives "25%".
        const double rate = principal == 0 ? 0 : sheetYuan(sheetReal(r, {"fixDeduct"})) / principal * 100.0;
        return textCell(QString::number(rate, 'g', 6) + QStringLiteral("%"));
      });
  return cols.over(folded);
}

// 收银员每日收款统计.
Json cashierDailySheet(const SheetCall&, QList<Json> rows) {
  // Rows are shown one to one in the answer's order; nothing is folded or totalled here.
  SheetColumns cols;
  cols.add("日期", textOf({"date"}))
      .add("员工", textOf({"operatorName"}))
      .add("结账方式", textOf({"paymentName"}))
      .add("营收类型", textOf({"reason"}))
      .add("金额", moneyOf("money"));
  return cols.over(rows);
}

// 收银员收款方式统计: each row under the period asked, by cashier and then the larger sum first.
Json cashierByPaymentSheet(const SheetCall& s, QList<Json> rows) {
  const FormData& f = s.c.form();
  QString period;
  // The month is a number of the form yyyyMM: 202405 splits into 2024 and 5, padded to "2024年05月".
  // Without a positive month the text is built from the form's start and end times instead.
  if (const qint64 month = f.integer(QStringLiteral("month")).value_or(0); month > 0) {
    period = QStringLiteral("%1年%2月").arg(month / 100, 4, 10, QLatin1Char('0')).arg(month % 100, 2, 10, QLatin1Char('0'));
  } else {
    const auto at = [&f](const char* key) {
      return QDateTime::fromMSecsSinceEpoch(f.integer(QString::fromLatin1(key)).value_or(0))
          .toString(QStringLiteral("yyyy年MM月dd日 HH时mm分"));
    };
    period = at("start") + QStringLiteral("至") + at("end");
  }
  // Rows without a cashier come first, then cashiers by ascending id, each with the larger sums
  // first. Cashier 3 with 50 and 80, cashier 2 with 10 and a row without cashier come out as: no
  // cashier, 2 with 10, 3 with 80, 3 with 50. The stable sort leaves equal rows in the answer's
  // order.
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    const bool ah = a.contains("operatorId"), bh = b.contains("operatorId");
    // Comparing presence before ids keeps the ordering consistent: a row with a cashier never
    // sorts before one without.
    if (ah != bh) return !ah;
    if (ah && jsonInt(a, "operatorId") != jsonInt(b, "operatorId")) return jsonInt(a, "operatorId") < jsonInt(b, "operatorId");
    return sheetReal(a, {"money"}) > sheetReal(b, {"money"});
  });
  SheetColumns cols;
  // The period is the same text in every row, captured by value.
  cols.add("时间", [period](const Json&) { return textCell(period); })
      .add("员工", textOf({"operatorName"}))
      .add("支付类型", textOf({"paymentName"}))
      .add("实收", moneyOf("money"))
      .add("本金", moneyOf("realMoney"));
  return cols.over(rows);
}

// 服务次数统计: one row per service, its employees' counts and clock units added up.
Json serviceCountSheet(const SheetCall&, QList<Json> rows) {
  // Each pair is a key of countAndHoursMap and its column title, and the order here is the order
  // of the columns.
  static const char* const kTypes[][2] = {{"QUEUE", "轮钟"}, {"APPOINT", "点钟"}, {"CONDITION", "选钟"},
                                          {"TEMP", "不排钟"}, {"ADD", "加钟"},    {"ADDWORK", "加班钟"}};
  QList<Json> services;
  QHash<qint64, qsizetype> at;
  for (const Json& r : rows) {
    const qint64 id = jsonInt(r, "serviceId");
    auto found = at.constFind(id);
    if (found == at.constEnd()) {
      // The index is taken before the append, so it is the position the new service is about to
      // get. Its name comes from the first row seen.
      found = at.insert(id, services.size());
      services.append(Json{{"sname", r.value("sname", Json())}, {"count", Json::object()}, {"hours", Json::object()}});
    }
    Json& into = services[*found];
    const Json& map = sheetField(r, {"countAndHoursMap"});
    // A row without figures has still created its service above, which is then listed with "0次0钟"
    // unless other rows add to it.
    if (!map.is_object()) continue;
    for (auto it = map.begin(); it != map.end(); ++it) {
      // A key not seen before reads as 0, so the first row starts the sum. Two employees with 2
      // and 1 QUEUE counts and 3 and 1 hours give "3次4钟" for that type.
      into["count"][it.key()] = sheetReal(into["count"], {it.key().c_str()}) + sheetReal(it.value(), {"count"});
      into["hours"][it.key()] = sheetReal(into["hours"], {it.key().c_str()}) + sheetReal(it.value(), {"hours"});
    }
  }
  const auto both = [](double count, double hours) {
    return textCell(sheetFigure(count) + QStringLiteral("次") + sheetFigure(hours) + QStringLiteral("钟"));
  };
  SheetColumns cols;
  cols.add("服务项目", textOf({"sname"}));
  // Adds every key found in the map, including any that has no column in kTypes, so the total can
  // exceed the sum of the columns shown.
  cols.add("总计", [both](const Json& r) {
    double count = 0, hours = 0;
    // get<double>() needs no check here, as the loop above stored every value as a number.
    for (const auto& [k, v] : r["count"].items()) count += v.get<double>();
    for (const auto& [k, v] : r["hours"].items()) hours += v.get<double>();
    return both(count, hours);
  });
  for (const auto& type : kTypes) {
    const char* key = type[0];
    cols.add(type[1], [both, key](const Json& r) {
      return both(sheetReal(r["count"], {key}), sheetReal(r["hours"], {key}));
    });
  }
  return cols.over(services);
}

// 销售提成明细.
Json saleLogSheet(const SheetCall& s, QList<Json> rows) {
  SheetColumns cols;
  cols.add("服务ID", textOf({"consumeId"}))
      .add("服务名称", textOf({"serviceName"}))
      .add("服务次数", numberOf("serviceCount"))
      .add("单价", moneyOf("servicePrice"))
      .add("应收", moneyOf("shouldPay"))
      .add("实收", moneyOf("realPay"))
      .add("每单提成", moneyOf("deduct"), s.commission)
      .add("提成金额", moneyOf("money"), s.commission)
      .add("销售员工号", textOf({"employee", "sn"}))
      .add("销售人员", textOf({"employee", "name"}))
      .add("结账时间", [](const Json& r) { return textCell(sheetTime(r, {"cdate"}, kSheetMinutes)); })
      .add("消费编号", textOf({"sn"}));
  return cols.over(rows);
}

// 服务综合统计: the services under their totals; the discount is what was not paid.
Json serviceSummarySheet(const SheetCall& s, QList<Json> rows) {
  // The totals row is added only above real rows; an empty answer gives the titles alone. It
  // carries a name and the sums, and its discount comes from the same cell function as the others:
  // 300 due and 260 paid show 40.
  if (!rows.isEmpty()) {
    Json total{{"name", "总计"}};
    for (const Json& r : rows)
      for (const char* k : {"times", "hours", "count", "shouldPay", "realPay", "fixDeduct"})
        total[k] = sheetReal(total, {k}) + sheetReal(r, {k});
    rows.prepend(total);
  }
  SheetColumns cols;
  cols.add("项目", textOf({"name"}))
      .add("数量", numberOf("times"))
      .add("钟数", numberOf("hours"))
      .add("人数", numberOf("count"))
      .add("应收款", moneyOf("shouldPay"))
      .add("折扣金额", [](const Json& r) { return Json(sheetYuan(sheetReal(r, {"shouldPay"}) - sheetReal(r, {"realPay"}))); })
      .add("实收款", moneyOf("realPay"))
      .add("提成", moneyOf("fixDeduct"), s.commission);
  return cols.over(rows);
}

// 商品综合统计.
Json goodsSummarySheet(const SheetCall&, QList<Json> rows) {
  // Unlike the service summary, no totals row is added here; the rows go out as answered.
  SheetColumns cols;
  cols.add("商品名称", textOf({"name"}))
      .add("数量", numberOf("count"))
      .add("应收款", moneyOf("shouldPay"))
      .add("实收款", moneyOf("realPay"))
      .add("折扣金额", [](const Json& r) { return Json(sheetYuan(sheetReal(r, {"shouldPay"}) - sheetReal(r, {"realPay"}))); });
  return cols.over(rows);
}

// 会员充值消费明细.
Json memberLogSheet(const SheetCall& s, QList<Json> rows) {
  const Call& c = s.c;
  SheetColumns cols;
  cols.add("操作分店", textOf({"shopName"}))
      .add("操作时间", secondsOf("cdate"))
      .add("客户姓名", textOf({"customer", "name"}))
      .add("会员卡号", textOf({"customer", "serial"}))
      .add("卡类型", textOf({"customer", "grade", "name"}))
      .add("注册分店",
           [&c](const Json& r) {
             // This is the store of the customer's own record, which may differ from the store of
             // the operation in the first column. Without a positive id the cell stays empty and
             // no record is read.
             const qint64 store = jsonInt(sheetField(r, {"customer"}), "storeId");
             return textCell(store > 0 ? sheetStoreName(c, store) : QString());
           })
      .add("注册日期", [](const Json& r) { return textCell(sheetTime(r, {"customer", "cdate"}, kSheetSeconds)); })
      .add("账户类型",
           [](const Json& r) { return textCell(sheetEnumTitle<CardType>(sheetField(r, {"customer", "grade", "cardType"}))); })
      .add("操作", [](const Json& r) { return textCell(sheetEnumTitle<CustomerActionType>(sheetField(r, {"action"}))); })
      .add("原卡值", moneyOf("fee0"))
      .add("操作金额（本金）", moneyOf("fee1"))
      .add("操作金额（赠金）", moneyOf("fee4"))
      .add("充值消费余额", moneyOf("fee3"))
      .add("操作员", textOf({"operatorName"}))
      .add("支付方式", textOf({"paymentName"}))
      .add("备注", textOf({"remark"}));
  return cols.over(rows);
}

// ---- the record lists -------------------------------------------------------------------

// 会员充值记录 / 会员续费记录: the totals row (id 0) first, as the list answers it.
Json rechargeLogSheet(const SheetCall& s, QList<Json> rows) {
  // The word boundaries make the whole number match: "action = 37" does, "action=370" does not.
  // Being static, the pattern is built once.
  static const QRegularExpression renewal(QStringLiteral("\\baction\\s*=\\s*37\\b"));
  // Only the title of the content column depends on this; a form without criteria gets the
  // recharge title.
  const bool renew = renewal.match(s.c.form().text(QStringLiteral("criteria")).value_or(QString())).hasMatch();
  // Leaves the totals row out, so the "共…笔" text gives the number of real entries.
  const qsizetype entries = std::count_if(rows.begin(), rows.end(), [](const Json& r) { return !isTotalsRow(r); });
  const auto content = [entries](const Json& r) {
    const QString action = sheetEnumTitle<CustomerActionType>(sheetField(r, {"action"}));
    // The sum is the totals row's own fee1, not one computed here. With three entries, 500 in fee1
    // and an action titled X, the text is "共3笔X，总X500元".
    if (isTotalsRow(r))
      return textCell(QStringLiteral("共") + QString::number(entries) + QStringLiteral("笔") + action +
                      QStringLiteral("，总") + action + sheetAmount(sheetReal(r, {"fee1"})));
    QString out = action + QStringLiteral("：本金") + sheetAmount(sheetReal(r, {"fee1"}));
    if (sheetReal(r, {"fee4"}) > 0) out += QStringLiteral("，赠金") + sheetAmount(sheetReal(r, {"fee4"}));
    if (sheetReal(r, {"fee5"}) > 0) out += QStringLiteral("，欠费") + sheetAmount(sheetReal(r, {"fee5"}));
    // The balance depends on the field being there and not on its value, so a balance of 0 is
    // still printed, whereas a bonus or debt of 0 is left out.
    if (r.contains("fee3")) out += QStringLiteral("，余额") + sheetAmount(sheetReal(r, {"fee3"}));
    return textCell(out);
  };
  SheetColumns cols;
  cols.add("会员姓名",
           [](const Json& r) {
             if (isTotalsRow(r)) return textCell(QStringLiteral("总计"));
             const QString name = sheetText(r, {"customer", "name"});
             // A row whose customer is missing or has no name is shown as a non-member.
             return textCell(name.isEmpty() ? QStringLiteral("非会员") : name);
           })
      .add("会员卡类型", textOf({"customer", "grade", "name"}))
      .add(renew ? "续费内容" : "充值内容", content)
      .add("支付方式", textOf({"paymentName"}))
      .add("操作员", textOf({"operatorName"}))
      .add("时间", secondsOf("cdate"))
      .add("备注", textOf({"remark"}));
  return cols.over(rows);
}

// What a bill or a sale took: its services and goods, what was due and what was paid.
QString billContent(const Json& r) {
  QStringList parts;
  // A missing list reads as null, and looping over a JSON null runs no steps, so a row without
  // services needs no test.
  for (const Json& line : sheetField(r, {"consumeDetail"}))
    parts << sheetText(line, {"sname"}) + sheetFigure(sheetReal(line, {"serviceCount"})) + QStringLiteral("次");
  // Goods lines can sit on the row itself or on the sales nested in its "supplys", so the same
  // reader is used for both.
  const auto goods = [&parts](const Json& sale) {
    for (const Json& line : sheetField(sale, {"supplyExpenses"}))
      parts << sheetText(line, {"gname"}) + QStringLiteral("数量") + sheetFigure(sheetReal(line, {"goodCount"}));
  };
  goods(r);
  for (const Json& sale : sheetField(r, {"supplys"})) goods(sale);
  parts << QStringLiteral("应收") + sheetAmount(sheetReal(r, {"shouldPay"}));
  // realPay wins whenever the field is present, even at 0; only a row without it falls back to
  // majorPaymentValue.
  const double paid = r.contains("realPay") ? sheetReal(r, {"realPay"}) : sheetReal(r, {"majorPaymentValue"});
  QString pay = QStringLiteral("实收") + sheetAmount(paid);
  if (const QString way = sheetText(r, {"majorPaymentName"}); !way.isEmpty()) pay += QStringLiteral("，") + way;
  parts << pay;
  // Two times service X, 200 due and 180 paid by way W read "X2次，应收200元，实收180元，W".
  return parts.join(QStringLiteral("，"));
}

// Joins whichever of the two names is not empty, so no stray comma appears; with neither, the cell
// is empty.
QString billOperator(const Json& r) {
  QStringList op;
  for (const char* k : {"oname", "console"})
    if (const QString t = sheetText(r, {k}); !t.isEmpty()) op << t;
  return op.join(QStringLiteral("，"));
}

// 消费记录: the totals row (id 0) first, as the list answers it.
Json consumeLogSheet(const SheetCall&, QList<Json> rows) {
  SheetColumns cols;
  cols.add("会员姓名",
           [](const Json& r) {
             // Only this column treats the totals row specially; its content is built by
             // billContent like any other row's, from its own due and paid amounts.
             if (isTotalsRow(r)) return textCell(QStringLiteral("总计"));
             const QString name = sheetText(r, {"cname"});
             return textCell(name.isEmpty() ? QStringLiteral("匿名") : name);
           })
      .add("会员卡类型", textOf({"gradeName"}))
      .add("消费内容", textBy(billContent))
      .add("操作员", textBy(billOperator))
      .add("时间", secondsOf("cdate"))
      .add("备注", textOf({"remark"}));
  return cols.over(rows);
}

// 商品销售记录: the page's rows, the buyer and what the sale took.
Json goodsSaleSheet(const SheetCall&, QList<Json> rows) {
  SheetColumns cols;
  cols.add("会员",
           [](const Json& r) {
             // A customer id below 1 means the buyer is not a member. For a member, the name, card
             // number and card type that are not empty are joined.
             if (jsonInt(r, "customerId") < 1) return textCell(QStringLiteral("非会员"));
             QStringList who;
             for (const char* k : {"cname", "serial", "gradeName"})
               if (const QString t = sheetText(r, {k}); !t.isEmpty()) who << t;
             return textCell(who.join(QStringLiteral("，")));
           })
      .add("销售内容", textBy(billContent))
      .add("操作员", textBy(billOperator))
      .add("销售时间", secondsOf("cdate"))
      .add("备注", textOf({"remark"}));
  return cols.over(rows);
}

// 加减项记录.
Json addMinusSheet(const SheetCall&, QList<Json> rows) {
  const auto monthly = [](const Json& r) {
    const Json& t = sheetField(r, {"type"});
    std::optional<AddminusType> type;
    if (t.is_string()) type = enumByName<AddminusType>(t.get<std::string>());
    if (t.is_number_integer()) type = enumAt<AddminusType>(int(t.get<qint64>()));
    // An unknown type counts as not monthly; testing `type` first keeps an empty optional from
    // being used to index the table.
    return type && kAddminusTypeMonthly[enumIndex(*type)];
  };
  SheetColumns cols;
  cols.add("名称", textOf({"name"}))
      .add("类型",
           [](const Json& r) {
             // The sign of the value decides the word, with 0 counted as a deduction. The amount
             // column then drops the sign: -50 shows as "减项" and 50.
             return textCell(sheetEnumTitle<AddminusType>(sheetField(r, {"type"})) +
                             (sheetReal(r, {"value"}) > 0 ? QStringLiteral("加项") : QStringLiteral("减项")));
           })
      .add("月份",
           [monthly](const Json& r) {
             // A monthly entry belongs to no single date, so its creation date is shown only for
             // the other types.
             return textCell(monthly(r) ? QStringLiteral("每月") : sheetTime(r, {"cdate"}, QStringLiteral("yyyy年MM月dd日")));
           })
      .add("金额", [](const Json& r) { return Json(sheetYuan(std::abs(sheetReal(r, {"value"})))); })
      .add("员工姓名",
           [](const Json& r) {
             const QString name = sheetText(r, {"employee", "name"});
             // An entry without an employee object applies to all employees; one whose employee
             // has no name gets an empty cell instead.
             return textCell(r.contains("employee") && r["employee"].is_object() ? name : QStringLiteral("所有员工"));
           })
      .add("记录时间",
           [](const Json& r) { return textCell(sheetTime(r, {r.contains("udate") ? "udate" : "cdate"}, kSheetSeconds)); })
      .add("备注", textOf({"remark"}));
  return cols.over(rows);
}

// 收支记录: the period's entries.
Json balanceSheet(const SheetCall& s, QList<Json> rows) {
  const Call& c = s.c;
  SheetColumns cols;
  cols.add("名称", textOf({"balanceItem", "name"}))
      .add("类型",
           [](const Json& r) {
             // Only "EXPENSE" is an expense; any other type, or none, is shown as income.
             return textCell(sheetText(r, {"balanceItem", "type"}) == QLatin1String("EXPENSE") ? QStringLiteral("支出")
                                                                                              : QStringLiteral("收入"));
           })
      .add("金额", moneyOf("money"))
      .add("支付方式", [&c](const Json& r) { return textCell(auditPaymentName(c, jsonInt(r, "paymentId"))); })
      .add("操作员", textOf({"operator", "name"}))
      .add("日期", secondsOf("cdate"))
      .add("备注", textOf({"remark"}));
  return cols.over(rows);
}

using SheetLayout = Json (*)(const SheetCall&, QList<Json>);

// The table is built on the first call, so it does not depend on the order in which static objects
// are set up across source files. A page gets a sheet only through an entry here, whose key must
// equal the "module/op" text pageSheet builds.
const QHash<QString, SheetLayout>& sheetLayouts() {
  static const QHash<QString, SheetLayout> layouts{
      {endpoints::kAudit2Queryemployeeaudit.routeKey(), employeeFlowSheet},
      {endpoints::kQueryQueryworksummarylist.routeKey(), employeeIncomeSheet},
      {endpoints::kExcelCashierstat.routeKey(), cashierDailySheet},
      {endpoints::kExcelCashierallstat.routeKey(), cashierByPaymentSheet},
      {endpoints::kExcelServicecountstat.routeKey(), serviceCountSheet},
      {endpoints::kExcelSalelog.routeKey(), saleLogSheet},
      {endpoints::kExcelServicestat.routeKey(), serviceSummarySheet},
      {endpoints::kExcelGoodstat.routeKey(), goodsSummarySheet},
      {endpoints::kExcelCustomerlog.routeKey(), memberLogSheet},
      {endpoints::kExcelQueryrechargelog.routeKey(), rechargeLogSheet},
      {endpoints::kExcelQueryconsumelog.routeKey(), consumeLogSheet},
      {endpoints::kExcelQueryselllog.routeKey(), goodsSaleSheet},
      {endpoints::kAddminusQuerylistlog.routeKey(), addMinusSheet},
      {endpoints::kBalanceQuerylist.routeKey(), balanceSheet},
  };
  return layouts;
}

}  // namespace

// Gives no sheet, rather than an empty one, when the call has no layout, its answer's code is not
// 200, or "items" is not an array; the caller must handle that case. An empty "items" array does
// give a sheet.
std::optional<Json> pageSheet(const Call& c, const Json& answer) {
  const auto layout = sheetLayouts().constFind(c.module + u'/' + c.op);
  if (layout == sheetLayouts().constEnd()) return std::nullopt;
  if (answer.value("code", 0) != 200 || !answer.contains("items") || !answer["items"].is_array()) return std::nullopt;
  QList<Json> rows;
  // Items that are not objects are dropped, because the layouts call value() on rows, which throws
  // on anything but an object.
  for (const Json& r : answer["items"])
    if (r.is_object()) rows.append(r);
  // Settled once for the whole sheet, so all commission columns appear or vanish together.
  const SheetCall s{c, memberHolds(c.ctx, c.member, AllAuth::lued) || memberRole(c.ctx, c.member) == RoleEnum::BOSS};
  return (*layout)(s, std::move(rows));
}

}  // namespace tallora::standin
