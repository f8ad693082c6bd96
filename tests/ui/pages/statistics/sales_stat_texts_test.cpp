// The rows of the service-count, sale-commission and cashier reports: how the server's rows
// are grouped and sorted, and the texts and grid cells each row shows.

#include <gtest/gtest.h>

#include "core/entity/zelto/sales_stat_entity.h"
#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/statistics/statistics_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// How many of the columns carry `title`.
template <class T>
qsizetype gridTitleCount(const QList<ListColumn<T>>& columns, const QString& title) {
  // Counts and does not just look for the title, so a test can state that a column is absent by
  // expecting 0.
  return std::count_if(columns.begin(), columns.end(), [&](const ListColumn<T>& c) { return c.title == title; });
}

template <class T>
QList<T> rowsOf(const char* array) {
  // Reads each element of a JSON array through the record's own fromJson, in the array's order,
  // which the grouping and sorting tests rely on.
  QList<T> out;
  for (const Json& j : json(array)) out.append(T::fromJson(j));
  return out;
}

// "title | 总计 | 轮钟 | 加钟" of each row.
QStringList countLines(const QList<BvServiceCountEntity>& rows, bool byEmployee) {
  // One string per row, so that a whole grouping result can be compared with a list of expected
  // lines and both order and texts are covered at once.
  QStringList out;
  const auto columns = stat_cells::serviceCounts(byEmployee);
  // The flag chooses the name text together with the columns: findItem names the employee, getItem
  // the service. The total is printed with one decimal, as in 3.0次, the single types without
  // trailing zeros, as in 3次.
  for (const BvServiceCountEntity& r : rows)
    out << (byEmployee ? r.findItem() : r.getItem()) + " | " + cellUnder(columns, r, u("总计")) + " | " +
               cellUnder(columns, r, u("轮钟")) + " | " + cellUnder(columns, r, u("加钟"));
  return out;
}

// Groups in two steps, as the pages do: all rows by service, then the rows held by the first
// service by employee. Totals come from the entries of the maps, so a totalCount of 99 sent by the
// server must not show.
TEST(ServiceCountRows, GroupedPerServiceAndPerEmployeeFromTheMapsEntries) {
  struct Case {
    const char* name;
    const char* rows;
    QStringList services;
    // Only the first service is opened in each case, so these lines are the employees of the first
    // line of services.
    QStringList employeesOfFirst;
  } cases[] = {
      {"two employees of one service make one service row, two employee rows",
       R"([{"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":1,"hours":1}}},
           {"employeeId":2,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":1,"hours":0.5},"ADD":{"count":1,"hours":1}}}])",
       {"足疗，累计服务3次2.5钟 | 3.0次2.5钟 | 2次1.5钟 | 1次1钟"},
       {"小李，累计服务1次1钟 | 1.0次1.0钟 | 1次1钟 | 0次0钟", "小王，累计服务2次1.5钟 | 2.0次1.5钟 | 1次0.5钟 | 1次1钟"}},
      {"one employee twice in one service is one employee row, summed",
       R"([{"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":2,"hours":1.5}}},
           {"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":1,"hours":1.5}}}])",
       {"足疗，累计服务3次3钟 | 3.0次3.0钟 | 3次3钟 | 0次0钟"},
       {"小李，累计服务3次3钟 | 3.0次3.0钟 | 3次3钟 | 0次0钟"}},
      {"services in order of first appearance; the server's own totals are not used; the last name stands",
       R"([{"employeeId":1,"serviceId":6,"sname":"推拿","totalCount":99,"countAndHoursMap":{"ADD":{"count":1,"hours":1}}},
           {"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":1,"hours":1}}},
           {"employeeId":2,"serviceId":6,"sname":"推拿（新）","countAndHoursMap":{"ADD":{"count":2,"hours":2}}}])",
       {"推拿（新），累计服务3次3钟 | 3.0次3.0钟 | 0次0钟 | 3次3钟", "足疗，累计服务1次1钟 | 1.0次1.0钟 | 1次1钟 | 0次0钟"},
       {"小李，累计服务1次1钟 | 1.0次1.0钟 | 0次0钟 | 1次1钟", "小王，累计服务2次2钟 | 2.0次2.0钟 | 0次0钟 | 2次2钟"}},
      {"a type outside the six counts in the totals only; a missing or null figure is 0",
       R"([{"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"VIP":{"count":2,"hours":1},"QUEUE":null,"ADD":{"count":1}}}])",
       {"足疗，累计服务3次1钟 | 3.0次1.0钟 | 0次0钟 | 1次0钟"},
       {"小李，累计服务3次1钟 | 3.0次1.0钟 | 0次0钟 | 1次0钟"}},
      {"a row without a map lends its name and joins the detail; one without an employee is left out there",
       R"([{"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":1,"hours":1}}},
           {"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":4,"hours":4}}},
           {"employeeId":3,"serviceId":5,"sname":"足疗"}])",
       {"足疗，累计服务5次5钟 | 5.0次5.0钟 | 5次5钟 | 0次0钟"},
       {"小李，累计服务1次1钟 | 1.0次1.0钟 | 1次1钟 | 0次0钟", "，累计服务0次0钟 | 0.0次0.0钟 | 0次0钟 | 0次0钟"}},
      {"rows without a service share one row, apart from every service",
       R"([{"employeeId":1,"sname":"甲","countAndHoursMap":{"QUEUE":{"count":1,"hours":1}}},
           {"employeeId":1,"serviceId":0,"sname":"零","countAndHoursMap":{"QUEUE":{"count":1,"hours":1}}},
           {"employeeId":2,"sname":"乙","countAndHoursMap":{"QUEUE":{"count":1,"hours":1}}}])",
       {"乙，累计服务2次2钟 | 2.0次2.0钟 | 2次2钟 | 0次0钟", "零，累计服务1次1钟 | 1.0次1.0钟 | 1次1钟 | 0次0钟"},
       {"小李，累计服务1次1钟 | 1.0次1.0钟 | 1次1钟 | 0次0钟", "小王，累计服务1次1钟 | 1.0次1.0钟 | 1次1钟 | 0次0钟"}},
  };
  // Employee 3 is not among the cached employees: no name.
  const auto nameOf = [](qint64 id) { return id == 1 ? u("小李") : id == 2 ? u("小王") : QString(); };
  // In the VIP case the total is 2 + 1 = 3 counts and 1 + 0 = 1 hour, though no column shows VIP.
  // In the case without an employee the service adds 1 + 4 = 5, while its detail shows only the 1
  // that belongs to employee 1.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // An absent serviceId and serviceId 0 are different keys: the last case gives one row summing
    // 甲 and 乙, named after the later 乙, and a separate row for 零.
    const QList<BvServiceCountEntity> services = BvServiceCountEntity::groupByService(rowsOf<BvServiceCountEntity>(k.rows));
    EXPECT_EQ(countLines(services, false), k.services);
    // Stops the test before services[0] is read from an empty list.
    ASSERT_FALSE(services.isEmpty());
    // The grouping takes the names from the function passed in. An unknown id gives an empty name
    // but keeps its row, so employee 3 appears with zeros.
    EXPECT_EQ(countLines(BvServiceCountEntity::groupByEmployee(services[0].employeeRows, nameOf), true),
              k.employeesOfFirst);
  }
  // No rows give no groups, without a placeholder row, at both levels.
  EXPECT_TRUE(BvServiceCountEntity::groupByService({}).isEmpty());
  EXPECT_TRUE(BvServiceCountEntity::groupByEmployee({}, nameOf).isEmpty());
}

TEST(ServiceCountRows, TextsCellsAndTheirRecord) {
  // zeroed() supplies an empty map to insert into. A default-made record has none, as the last
  // check of this test shows, so the insert below depends on this start.
  BvServiceCountEntity r = BvServiceCountEntity::zeroed();
  r.sname = u("足疗");
  // The totals are set by hand and differ from the map, with 3 hours against 1.5, to show that 总计
  // prints the stored totals and 轮钟 the map's entry.
  r.totalCount = 2;
  r.totalHour = 3;
  r.countAndHoursMap->insert("QUEUE", Json{{"count", 2}, {"hours", 1.5}});
  EXPECT_EQ(cellUnder(stat_cells::serviceCounts(false), r, u("总计")), u("2.0次3.0钟"));
  EXPECT_EQ(cellUnder(stat_cells::serviceCounts(false), r, u("轮钟")), u("2次1.5钟"));
  EXPECT_EQ(cellUnder(stat_cells::serviceCounts(false), r, u("服务项目")), u("足疗"));
  EXPECT_EQ(r.getItem(), u("足疗，累计服务2次3钟"));
  // The description lists all six types in a fixed order, with zeros for those missing from the
  // map.
  EXPECT_EQ(r.getDescription(), u("轮钟2次1.5钟，点钟0次0钟，选钟0次0钟，不排钟0次0钟，加钟0次0钟，加班钟0次0钟"));

  // The map after the generated keys, its entries in order; the rows it sums are not written.
  r.employeeRows.append(r);
  // The record now holds a row in employeeRows, so the key list below would show it if it were
  // written.
  const Json written = r.toJson();
  QStringList keys;
  for (auto it = written.begin(); it != written.end(); ++it) keys << QString::fromStdString(it.key());
  // The keys are compared in the order they are written, which is not alphabetical, so the JSON
  // type has to keep insertion order.
  EXPECT_EQ(keys, (QStringList{"employeeId", "ename", "serviceId", "sname", "totalCount", "totalHour", "countAndHoursMap"}));
  EXPECT_EQ(written["countAndHoursMap"].begin().key(), "QUEUE");
  // Reading the written record back must give an equal map.
  EXPECT_EQ(BvServiceCountEntity::fromJson(written).countAndHoursMap, r.countAndHoursMap);
  // A null map is read as no map, and a record without a map writes null, so the two forms match
  // in both directions.
  EXPECT_TRUE(BvServiceCountEntity::fromJson(json(R"({"countAndHoursMap":null})")).countAndHoursMap == std::nullopt);
  EXPECT_TRUE(BvServiceCountEntity().toJson()["countAndHoursMap"].is_null());
}

TEST(SaleRows, SellerTextsShowCommissionsOnlyWhereTheyMayBeSeen) {
  // The cdate is in milliseconds and falls on 01:00 UTC; the expected 09:00 is the same moment in
  // the UTC+8 time these texts use.
  const BvSellEntity line = BvSellEntity::fromJson(json(R"({"consumeId":31,"serviceName":"足疗","serviceCount":2,
      "servicePrice":60,"shouldPay":120,"realPay":110.5,"deduct":12,"money":24,"sn":"X001","cdate":1709254800000,
      "employee":{"sn":"08","name":"小王"}})"));
  // Either flag alone is enough to show the commission: the second and third cases expect the same
  // text, and only the first, with neither flag, leaves out both commission parts.
  struct Case {
    bool commission, boss;
    const char* description;
  } cases[] = {
      {false, false, "服务项目：足疗2.0次，应收120元，实收110.5元，结账时间：2024年03月01日 09:00"},
      {true, false, "服务项目：足疗2.0次，应收120元，实收110.5元，每单提成12元，提成总金额24元，结账时间：2024年03月01日 09:00"},
      {false, true, "服务项目：足疗2.0次，应收120元，实收110.5元，每单提成12元，提成总金额24元，结账时间：2024年03月01日 09:00"},
  };
  for (const Case& k : cases) {
    // A new context is made and installed in every round, so no flag is carried over from the case
    // before.
    FakeRecordContext session;
    session.commissionVisible = k.commission;
    session.boss = k.boss;
    session.install();
    EXPECT_EQ(line.getDescription(), u(k.description));
  }
  // The name comes first and the number second here; BvSaleEntity, tested below, puts the number
  // first.
  EXPECT_EQ(line.getItem(), u("小王，08"));
  // The cells are read as the boss, because cell(none, "每单提成") below needs the commission column
  // to be there.
  FakeRecordContext boss;
  boss.boss = true;
  boss.install();
  const auto cell = [](const BvSellEntity& l, const char* title) { return cellUnder(stat_cells::soldServices(), l, u(title)); };
  EXPECT_EQ(cell(line, "服务ID"), "31");
  // The cell prints 2次 where the description above prints 2.0次 for the same count.
  EXPECT_EQ(cell(line, "服务次数"), u("2次"));
  EXPECT_EQ(cell(line, "实收"), u("110.5元"));
  EXPECT_EQ(cell(line, "销售员工号"), "08");
  EXPECT_EQ(cell(line, "销售人员"), u("小王"));
  EXPECT_EQ(cell(line, "结账时间"), u("2024年03月01日 09:00"));
  EXPECT_EQ(cell(line, "消费编号"), "X001");

  // Nothing known: empty texts, "0元", the time of epoch 0.
  const BvSellEntity none;
  // An unknown id stays empty while an unknown amount reads 0元, so only the amount is replaced by
  // zero. The time falls back to epoch 0, which is 08:00 in UTC+8.
  EXPECT_EQ(cell(none, "服务ID"), "");
  EXPECT_EQ(cell(none, "每单提成"), u("0元"));
  EXPECT_EQ(cell(none, "结账时间"), u("1970年01月01日 08:00"));
}

TEST(SaleRows, ARecommendedSaleNamesItsEmployeeAndAlwaysItsCommission) {
  // The comma stands only between two non-empty parts, so a missing or empty number leaves the
  // bare name. An employee of null gives an empty text.
  struct Case {
    const char* employee;
    const char* item;
  } cases[] = {
      {R"({"sn":"08","name":"小王"})", "08，小王"},
      {R"({"name":"小王"})", "小王"},
      {R"({"sn":"08"})", "08"},
      {R"({"sn":"","name":"小王"})", "小王"},
      {"null", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.employee);
    // The std::string in front makes the pieces concatenate, since two raw character pointers
    // cannot be added.
    const Json row = json((std::string(R"({"employee":)") + k.employee + "}").c_str());
    EXPECT_EQ(BvSaleEntity::fromJson(row).getItem(), u(k.item));
  }
  FakeRecordContext session;  // no commission right
  session.install();
  // The sale carries a deduct of 8.5 and the session has no commission right, yet both the
  // description and the cells must show 8.5元. Unlike the seller's rows, these texts print the
  // seconds too.
  const BvSaleEntity sale = BvSaleEntity::fromJson(
      json(R"({"serviceName":"足疗","serviceCount":1.5,"deduct":8.5,"cdate":1709254807000,"employee":{"name":"小王"}})"));
  EXPECT_EQ(sale.getDescription(), u("足疗1.5次，\n提成：8.5元，\n2024年03月01日 09:00:07"));
  EXPECT_EQ(shownCells(data_search_cells::recommendedSales(), sale),
            utf8List({"服务员=小王", "服务项目=足疗", "服务次数=1.5次", "服务提成=8.5元", "时间=2024年03月01日 09:00:07"}));
  // The employee goes last.
  const Json written = sale.toJson();
  // The last key is the one before end(), so a field written after the employee would fail here.
  EXPECT_EQ(std::prev(written.end()).key(), "employee");
}

// Writes each cashier as "name count [service and count, ...]", for example 甲 5单 [A3,B2], so the
// sum and the rows behind it are checked together.
QStringList cashierLines(const QList<AuditCashierEntity>& rows) {
  QStringList out;
  for (const AuditCashierEntity& r : rows) {
    QStringList child;
    // A record may have no list of children, which then counts as an empty one. value_or returns a
    // list by value, and the range-for keeps that temporary alive for the loop.
    for (const AuditCashierEntity& c : r.child.value_or(QList<AuditCashierEntity>()))
      child << c.serviceName.value_or(QString()) + c.countText();
    // With false the columns are those of the summed list; the service names show up only between
    // the brackets.
    const auto columns = stat_cells::cashierOrders(false);
    out << cellUnder(columns, r, u("员工")) + " " + cellUnder(columns, r, u("服务单数")) + " [" + child.join(",") + "]";
  }
  return out;
}

// Checks the grouping in one go and then page by page. Rows without an operatorId form one cashier
// even when another row stands between them, and they are kept apart from operatorId 0: A1 and B1
// give 2单, C1 stays alone.
TEST(CashierRows, OneRowPerCashierWithItsRowsPerService) {
  struct Case {
    const char* name;
    const char* rows;
    QStringList cashiers;
  } cases[] = {
      {"a cashier's rows are summed, in order of first appearance",
       R"([{"operatorId":7,"operatorName":"甲","serviceName":"A","serviceCount":3},
           {"operatorId":9,"operatorName":"乙","serviceName":"B","serviceCount":1},
           {"operatorId":7,"operatorName":"甲","serviceName":"B","serviceCount":2}])",
       {u("甲 5单 [A3,B2]"), u("乙 1单 [B1]")}},
      {"a cashier with one row shows that row in the detail",
       R"([{"operatorId":7,"operatorName":"甲","serviceName":"A","serviceCount":2.5}])", {u("甲 2.5单 [A2.5]")}},
      {"rows without a cashier are one cashier",
       R"([{"serviceName":"A","serviceCount":1},{"operatorId":0,"serviceName":"C","serviceCount":1},{"serviceName":"B","serviceCount":1}])",
       {u(" 2单 [A1,B1]"), u(" 1单 [C1]")}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QList<AuditCashierEntity> all = rowsOf<AuditCashierEntity>(k.rows);
    EXPECT_EQ(cashierLines(AuditCashierEntity::groupByCashier(all)), k.cashiers);
    // A further page added to the cashiers grouped so far, wherever it starts, gives the same.
    for (qsizetype at = 0; at <= all.size(); ++at) {
      // The split point runs from 0 to the size itself, so an empty first page and an empty
      // further page are both tried. Three rows give four splits.
      QList<AuditCashierEntity> shown = AuditCashierEntity::groupByCashier(all.first(at));
      // Adds to the list in place. Split after row 2 of the first case, shown holds 甲 3单 [A3] and
      // 乙 1单 [B1]; adding B2 turns 甲 into 5单 [A3,B2] and leaves the order as it was.
      AuditCashierEntity::addByCashier(shown, all.sliced(at));
      EXPECT_EQ(cashierLines(shown), k.cashiers) << "a page from row " << at;
    }
  }
  // The first row in the detail is the cashier's own first row, without children.
  const auto grouped = AuditCashierEntity::groupByCashier(rowsOf<AuditCashierEntity>(cases[0].rows));
  // The cashier's own count has become 5, but its first child must keep the 3 of the original row,
  // so the child has to be a copy taken apart from the sum.
  EXPECT_EQ(grouped[0].child->at(0).serviceCount, 3);
  // The child's list exists but is empty, so the nesting ends after one level.
  EXPECT_TRUE(grouped[0].child->at(0).child && grouped[0].child->at(0).child->isEmpty());
}

// The order is by cashier id upwards, then by amount downwards. In the second case b and e have no
// cashier and lead; a, without an amount, ties with the 0 of c and stays ahead of it, and d with
// -2 comes last.
TEST(CashierRows, CollectionsSortStablyByCashierThenLargestAmount) {
  struct Case {
    const char* name;
    const char* rows;
    QStringList order;  // paymentName of each row
  } cases[] = {
      {"cashier 3 before 5, each one's largest amount first",
       R"([{"operatorId":5,"paymentName":"a","money":10},{"operatorId":3,"paymentName":"b","money":5},
           {"operatorId":5,"paymentName":"c","money":30},{"operatorId":3,"paymentName":"d","money":50}])",
       {"d", "b", "c", "a"}},
      {"no cashier first; no amount counts as 0; equal rows keep the server's order",
       R"([{"operatorId":1,"paymentName":"a"},{"paymentName":"b","money":1},{"operatorId":1,"paymentName":"c","money":0},
           {"operatorId":1,"paymentName":"d","money":-2},{"paymentName":"e","money":1}])",
       {"b", "e", "a", "c", "d"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QList<BvAuditCashierEntity> all = rowsOf<BvAuditCashierEntity>(k.rows);
    // Sorting works in place, so a copy is sorted and the server's order stays in all for the page
    // splits below.
    QList<BvAuditCashierEntity> rows = all;
    BvAuditCashierEntity::sortByCashierAndAmount(rows);
    // The payment names are unique within a case, so they identify the rows and show how ties were
    // settled.
    const auto orderOf = [](const QList<BvAuditCashierEntity>& sorted) {
      QStringList order;
      for (const auto& r : sorted) order << r.paymentName.value_or(QString());
      return order;
    };
    EXPECT_EQ(orderOf(rows), k.order);
    // A further page merged into the rows sorted so far, wherever it starts, gives the same.
    for (qsizetype at = 0; at <= all.size(); ++at) {
      QList<BvAuditCashierEntity> shown = all.first(at);
      BvAuditCashierEntity::sortByCashierAndAmount(shown);
      // The shown rows are sorted already, while the further page comes in the server's order.
      // Split after row 2 of the first case, b, a is merged with c, d and must become d, b, c, a.
      // For equal rows the shown ones stay in front, as b before e.
      BvAuditCashierEntity::mergeByCashierAndAmount(shown, all.sliced(at));
      EXPECT_EQ(orderOf(shown), k.order) << "a page from row " << at;
    }
  }
}

TEST(CashierRows, CollectionTextsAndCellsByMode) {
  // A part with nothing to say disappears together with its comma: an empty reason, or a realMoney
  // of 0. The line break before the date stays even without a date, and an empty name reads 匿名
  // just like a missing one.
  struct Case {
    const char* row;
    const char* item;
    const char* description;
  } cases[] = {
      {R"({"operatorName":"甲","reason":"服务消费","paymentName":"现金","money":100,"realMoney":80,"date":"2024-03-01"})", "甲",
       "服务消费，现金实收100元，其中本金80元，\n2024-03-01"},
      {R"({"paymentName":"现金","money":12.5,"realMoney":0,"date":"d"})", "匿名", "现金实收12.5元，\nd"},
      {R"({"operatorName":"","reason":"","paymentName":"微信"})", "匿名", "微信实收0元，\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row);
    const BvAuditCashierEntity r = BvAuditCashierEntity::fromJson(json(k.row));
    EXPECT_EQ(r.getItem(), u(k.item));
    EXPECT_EQ(r.getDescription(), u(k.description));
  }
  const BvAuditCashierEntity r = BvAuditCashierEntity::fromJson(json(cases[0].row));
  // The flag picks the report: true gives the daily collections with 营收类型, false those by payment
  // type with 本金. Each of the two columns must be absent from the other report.
  const auto daily = stat_cells::cashierCollections(true);
  const auto byPayment = stat_cells::cashierCollections(false);
  EXPECT_EQ(cellUnder(daily, r, u("营收类型")), u("服务消费"));
  EXPECT_EQ(gridTitleCount(daily, u("本金")), 0);
  EXPECT_EQ(cellUnder(byPayment, r, u("本金")), u("80元"));
  EXPECT_EQ(gridTitleCount(byPayment, u("营收类型")), 0);
  // 匿名 belongs to the card text only; the cell of a nameless cashier is empty, and a missing
  // amount is shown as 0元.
  EXPECT_EQ(cellUnder(byPayment, BvAuditCashierEntity(), u("员工")), "");
  EXPECT_EQ(cellUnder(byPayment, BvAuditCashierEntity(), u("实收")), u("0元"));
}

// Each report's grid row: "title=text" in the grid's order, so a changed text, title or order fails.
TEST(SalesReportCells, EachRecordShowsItsCellsInTheGridsOrder) {
  FakeRecordContext session;  // no commission right
  session.install();
  // One server row with two types is grouped into one service: counts 2 + 1 = 3.0, hours 1.5 + 1 =
  // 2.5.
  BvServiceCountEntity service = BvServiceCountEntity::groupByService(rowsOf<BvServiceCountEntity>(
      R"([{"employeeId":1,"serviceId":5,"sname":"足疗","countAndHoursMap":{"QUEUE":{"count":2,"hours":1.5},"ADDWORK":{"count":1,"hours":1}}}])"))[0];
  // The name is set by hand, since this record was grouped by service; it is what the 员工 column
  // shows in the check by employee.
  service.ename = u("小李");
  // ADDWORK lands under 加班钟 and not under 加钟, which belongs to the separate type ADD and stays at
  // zero.
  EXPECT_EQ(shownCells(stat_cells::serviceCounts(false), service),
            utf8List({"服务项目=足疗", "总计=3.0次2.5钟", "轮钟=2次1.5钟", "点钟=0次0钟", "选钟=0次0钟", "不排钟=0次0钟",
                      "加钟=0次0钟", "加班钟=1次1钟"}));
  // The two forms differ in their first column, so only that cell is compared here.
  EXPECT_EQ(shownCells(stat_cells::serviceCounts(true), service).value(0), u("员工=小李"));

  const BvSellEntity sold = BvSellEntity::fromJson(json(R"({"consumeId":31,"serviceName":"足疗","serviceCount":1.5,
      "servicePrice":60,"shouldPay":90,"realPay":80,"deduct":12,"money":18,"sn":"X001","cdate":1709254800000,
      "employee":{"sn":"08","name":"小王"}})"));
  // The commission right adds two cells between 实收 and 销售员工号; the others keep their order and
  // texts.
  struct SoldCase {
    bool commission;
    QStringList cells;
  } soldCases[] = {
      {false, utf8List({"服务ID=31", "服务名称=足疗", "服务次数=1.5次", "单价=60元", "应收=90元", "实收=80元", "销售员工号=08",
                        "销售人员=小王", "结账时间=2024年03月01日 09:00", "消费编号=X001"})},
      {true, utf8List({"服务ID=31", "服务名称=足疗", "服务次数=1.5次", "单价=60元", "应收=90元", "实收=80元", "每单提成=12元",
                       "提成金额=18元", "销售员工号=08", "销售人员=小王", "结账时间=2024年03月01日 09:00", "消费编号=X001"})},
  };
  for (const SoldCase& k : soldCases) {
    SCOPED_TRACE(k.commission);
    session.commissionVisible = k.commission;
    // The changed session is installed again before the columns are built, as the list of columns
    // depends on the right in force at that moment.
    session.install();
    EXPECT_EQ(shownCells(stat_cells::soldServices(), sold), k.cells);
  }
  // For an empty record an unknown count leaves the bare unit 次, while an unknown amount is
  // written as 0元. The commission cell is there even though the right was last set by the loop
  // above for other columns.
  EXPECT_EQ(shownCells(data_search_cells::recommendedSales(), BvSaleEntity()),
            utf8List({"服务员=", "服务项目=", "服务次数=次", "服务提成=0元", "时间=1970年01月01日 08:00:00"}));

  const AuditCashierEntity orders = AuditCashierEntity::fromJson(
      json(R"({"operatorId":7,"operatorName":"甲","serviceName":"足疗","serviceCount":2.5})"));
  // The same record is read in both forms: with false the service name is left out, with true it
  // stands between the cashier and the count.
  EXPECT_EQ(shownCells(stat_cells::cashierOrders(false), orders), utf8List({"员工=甲", "服务单数=2.5单"}));
  EXPECT_EQ(shownCells(stat_cells::cashierOrders(true), orders), utf8List({"员工=甲", "服务名称=足疗", "服务单数=2.5单"}));

  const BvAuditCashierEntity paid = BvAuditCashierEntity::fromJson(json(
      R"({"operatorName":"甲","reason":"充值","paymentName":"现金","money":100,"realMoney":80,"date":"2024-03-01"})"));
  // The daily form heads the amount 金额 and shows the reason; the form by payment type heads the
  // same money 实收 and adds the 本金 of 80元.
  EXPECT_EQ(shownCells(stat_cells::cashierCollections(true), paid),
            utf8List({"日期=2024-03-01", "员工=甲", "结账方式=现金", "营收类型=充值", "金额=100元"}));
  // The 时间 cell prints whatever the record's date holds, here a plain day.
  EXPECT_EQ(shownCells(stat_cells::cashierCollections(false), paid),
            utf8List({"时间=2024-03-01", "员工=甲", "支付类型=现金", "实收=100元", "本金=80元"}));
}

}  // namespace
