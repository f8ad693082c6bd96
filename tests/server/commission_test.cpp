// What work earns its employee: the schemes of a job title as the title editor saves them,
// and a new shop's day through the stand-in (a title, an employee, a work order settled by
// card, a clock-off, a goods sale), whose commission every staff report shows once.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "lib/api/commission.h"
#include "lib/context.h"
#include "server_test_text.h"
#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;
using tallora::serverTest::codeOf;

namespace {

// One row of the scheme table: the rules of a title, the line being paid, the work done before it,
// and the commission expected for that line alone.
struct SchemeCase {
  const char* what;
  const char* rules;  // as the title editor writes them, digit-only keys bare
  ServiceWork work;
  EarlierWork earlier;
  // The rules write amounts with decimals and the result is in hundredths of them: 30.0 in the
  // rules is 3000 here.
  qint64 fen;
};

// Fills ServiceWork by position, so the arguments must follow the order of its fields. The three
// sums are in fen and stay 0 for the schemes that pay by count or by hour.
ServiceWork work(qint64 service, const char* assign, double count, double hours, qint64 should = 0, qint64 real = 0,
                 qint64 principal = 0) {
  return {service, QString::fromLatin1(assign), count, hours, should, real, principal};
}

// The work already done before the line, which places it on a ladder: counts by service id, hours,
// and appointed counts. A case names only the figure its ladder reads, as in earlier({}, 29.5).
EarlierWork earlier(QHash<qint64, double> counts, double hours = 0, double appointed = 0) {
  EarlierWork e;
  e.countOf = std::move(counts);
  e.hours = hours;
  e.appointCount = appointed;
  return e;
}

}  // namespace

// The ratio rows share one line with three different sums so that the base shows in the result:
// 20% of 14000 is 2800, of the received 12000 is 2400, of the principal 10000 is 2000. With both
// flags set, the principal is the base.
TEST(CommissionSchemes, EachSchemePaysTheLineByItsAssignTypeItsIncomeOrItsPlaceOnTheLadder) {
  // Ladder rows, worked out. Step by step: after 9, two more counts are the tenth at 20.0 and the
  // eleventh at 30.0, together 5000. With aggressive, the eleventh is paid 11 * 3000 - 10 * 2000 =
  // 13000, as it also lifts the ten before it. Pooled: 4 of service 2 at 50 percent count as 2, so
  // the next one is already past step 2. Hours: from 29.5, half an hour at 20.0 and half at 25.0.
  const SchemeCase cases[] = {
      {"fixed per service, a turn", R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeduct":{ 1:30.0, 2:0.0}})",
       work(1, "QUEUE", 1, 1), {}, 3000},
      {"fixed per service, appointed twice", R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeductEx":{ 1:40.0}})",
       work(1, "APPOINT", 2, 2), {}, 8000},
      {"fixed per service, a service the rules do not name",
       R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeduct":{ 2:30.0}})", work(1, "QUEUE", 1, 1), {}, 0},
      {"fixed per clock, added time", R"({"type":"FIXED_DEDUCT_PER_HOUR","allHourFixedDeduct":10.0,"allHourFixedDeductAdd":20.0})",
       work(3, "ADD", 1, 1.5), {}, 3000},
      {"ladder per service, each count at its step",
       R"({"type":"LADDER_DEDUCT_PER_SERVICE","perServiceLadderDeduct":{ 1:{"aggressive":false,"ladders":{ 0:20.0, 10:30.0}}}})",
       work(1, "QUEUE", 2, 2), earlier({{1, 9}}), 2000 + 3000},
      {"ladder per service, every count at the step reached",
       R"({"type":"LADDER_DEDUCT_PER_SERVICE","perServiceLadderDeduct":{ 1:{"aggressive":true,"ladders":{ 0:20.0, 10:30.0}}}})",
       work(1, "QUEUE", 1, 1), earlier({{1, 10}}), 11 * 3000 - 10 * 2000},
      {"ladder per service, a pooled service counts at half",
       R"({"type":"LADDER_DEDUCT_PER_SERVICE","perServiceLadderDeduct":{ 1:{"aggressive":false,"ladders":{ 0:10.0, 2:20.0}}},)"
       R"("perServiceLadderDeductServiceGroup2":{ 1:[{"serviceId":2,"count":50}]}})",
       work(1, "QUEUE", 1, 1), earlier({{2, 4}}), 2000},
      {"ladder of clocks, the line across a step",
       R"({"type":"LADDER_DEDUCT_FOR_HOURS","allHourLadderDeduct":{"aggressive":false,"ladders":{ 0:20.0, 30:25.0, 60:30.0}}})",
       work(5, "QUEUE", 2, 1), earlier({}, 29.5), 1000 + 1250},
      {"ratio per service of the receivable",
       R"({"type":"RATIO_DEDUCT_PER_SERVICE","perServiceRatioDeduct":{ 1:20.0},"ratioOnRealPay":false,"ratioOnRealMoney":0})",
       work(1, "QUEUE", 1, 1, 14000, 12000, 10000), {}, 2800},
      {"ratio per service of what was received",
       R"({"type":"RATIO_DEDUCT_PER_SERVICE","perServiceRatioDeduct":{ 1:20.0},"ratioOnRealPay":true,"ratioOnRealMoney":0})",
       work(1, "QUEUE", 1, 1, 14000, 12000, 10000), {}, 2400},
      {"ratio per service of the card's principal",
       R"({"type":"RATIO_DEDUCT_PER_SERVICE","perServiceRatioDeduct":{ 1:20.0},"ratioOnRealPay":true,"ratioOnRealMoney":1})",
       work(1, "QUEUE", 1, 1, 14000, 12000, 10000), {}, 2000},
      {"ratio of every service, appointed", R"({"type":"RATIO_DEDUCT_FOR_PRICE","allPriceRatioDeduct":10.0,"allPriceRatioDeductEx":12.5})",
       work(4, "APPOINT", 1, 1.5, 8000, 8000), {}, 1000},
      {"amount or ratio, a percentage",
       R"({"type":"RATIO_PAIR_DEDUCT_FOR_PRICE","perServiceRatioPairDeduct":{ 1:{"ratio":true,"value":10.0}}})",
       work(1, "QUEUE", 1, 1, 14000, 14000), {}, 1400},
      {"amount or ratio, an amount per time",
       R"({"type":"RATIO_PAIR_DEDUCT_FOR_PRICE","perServiceRatioPairDeductTemp":{ 1:{"ratio":false,"value":25.0}}})",
       work(1, "TEMP", 2, 2, 14000, 14000), {}, 5000},
      {"the appointment ladder pays an appointed service",
       R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeductEx":{ 1:40.0},"ladderExEnable":true,)"
       R"("allServiceLadderDeductEx":{"aggressive":false,"ladders":{"0":15.0,"5":25.0}}})",
       work(1, "APPOINT", 1, 1), earlier({}, 0, 5), 2500},
      {"the appointment ladder switched off",
       R"({"type":"FIXED_DEDUCT_PER_SERVICE","perServiceFixedDeductEx":{ 1:40.0},"ladderExEnable":false,)"
       R"("allServiceLadderDeductEx":{"aggressive":false,"ladders":{"0":15.0,"5":25.0}}})",
       work(1, "APPOINT", 1, 1), earlier({}, 0, 5), 4000},
      {"no scheme", R"({"perServiceFixedDeduct":{ 1:30.0}})", work(1, "QUEUE", 1, 1), {}, 0},
  };
  for (const SchemeCase& c : cases) {
    // Puts the row's description into any failure below, as the rows share the same assertions.
    SCOPED_TRACE(c.what);
    // Bare digit keys such as 1:30.0 are not valid JSON, so the texts must go through this reader
    // and not through a plain parser.
    const auto rules = readTitleRules(QString::fromUtf8(c.rules));
    ASSERT_TRUE(rules);
    // Whole fen are compared, so a rounding slip of a single fen fails the row.
    EXPECT_EQ(serviceCommissionFen(*rules, c.work, c.earlier), c.fen);
  }
}

TEST(CommissionSchemes, TheLinesOfAMonthOnALadderAddUpToWhatTheMonthsCountEarns) {
  // Every count at the step reached: the eleventh count lifts the ten before it.
  const auto rules = readTitleRules(QStringLiteral(
      R"({"type":"LADDER_DEDUCT_PER_SERVICE","perServiceLadderDeduct":{ 1:{"aggressive":true,"ladders":{ 0:20.0, 10:30.0}}}})"));
  ASSERT_TRUE(rules);
  // Holds only the lines before the current one and grows with the loop, as a month does.
  EarlierWork done;
  qint64 sum = 0;
  for (int i = 0; i < 11; ++i) {
    const ServiceWork one = work(1, "QUEUE", 1, 1);
    sum += serviceCommissionFen(*rules, one, done);
    // Added only after the line has been paid. Added before, the line would count as its own
    // predecessor and reach the step one too early.
    done.add(one);
  }
  // The first ten lines pay 2000 each and the eleventh pays 13000: 20000 + 13000 = 33000, the same
  // as eleven at 3000.
  EXPECT_EQ(sum, 11 * 3000);
}

namespace {

// Local time, in the milliseconds that the server's dates use.
qint64 march5(int hour) { return QDateTime(QDate(2024, 3, 5), QTime(hour, 0)).toMSecsSinceEpoch(); }

// Runs the shop on a fixed day, 5 March 2024 at 10:00, and offers the steps of a working day as
// helpers: hire a technician, open an order, settle it, read the reports. The helpers act with the
// boss's token and go through the API, so each needs the server that SetUp starts.
class StandinCommissionTest : public StandinFixture {
 protected:
  void SetUp() override {
    // Set before the base SetUp so that the clock is in place when the server comes up. With the
    // time fixed, dates can be compared exactly and the March payroll month is known.
    _clock = [] { return march5(10); };
    StandinFixture::SetUp();
    boss = signIn(demo::kBossLogin);
  }

  // The business day from 3:00 to 3:00 the next morning, 86'400'000 ms later, which contains the
  // clock's 10:00. Each call returns a new list, so callers may append their own fields.
  Fields today() const { return {{"start", QString::number(march5(3))}, {"end", QString::number(march5(3) + 86'400'000)}}; }

  // A title of the scheme and rules, and a new technician who has it.
  qint64 technician(const char* name, const char* scheme, const char* rules) {
    // The rules travel as text inside data, and the scheme's name is given twice, in the title and
    // as a field of its own. The salary of 2000 is the base of the payroll figure checked later.
    const Json title{{"accumulation", 1}, {"deduct", scheme}, {"name", name}, {"salary", "2000"}, {"data", rules}};
    const Json made = store(QStringLiteral("api/title/create.do"), boss,
                            {{"title", toQString(dumpJson(title))}, {"deduct", QString::fromLatin1(scheme)}});
    // The helpers use EXPECT because gtest's ASSERT macros only work in functions returning void.
    // After a failure here the title id falls back to 0 and the test goes on.
    EXPECT_EQ(codeOf(made), 200) << dumpJson(made);
    const Json e = store(QStringLiteral("api/employee/create.do"), boss,
                         {{"titleid", QString::number(made["object"].value("id", qint64(0)))},
                          {"employee", toQString(dumpJson(Json{{"name", name}, {"sn", "20"}, {"role", "EMPLOYEE"}}))}});
    EXPECT_EQ(codeOf(e), 200) << dumpJson(e);
    return e["object"].value("id", qint64(0));
  }

  // A work order with one turn of 足疗 by the employee; answers the order.
  Json openOrder(qint64 employeeId) {
    const Json line{{"goodId", 0},       {"serviceCount", 1.0},
                    {"assignType", "QUEUE"}, {"service", Json{{"id", 1}, {"name", "足疗"}, {"hours", 1.0}}},
                    {"employee", Json{{"id", employeeId}}}};
    const Json made = store(QStringLiteral("api/order/create.do"), boss,
                            {{"workorder", toQString(dumpJson(Json{{"orderDetail", Json::array({line})}}))}});
    EXPECT_EQ(codeOf(made), 200) << dumpJson(made);
    // The server's version of the order, which has the ids of the order and its lines that later
    // calls need.
    return made["object"];
  }

  // Member 周建国's card pays `amount` for the order's 足疗, as the checkout sends it.
  Json checkout(const Json& order, qint64 employeeId, double amount) {
    // The serial comes from the order's id, for example order-7, so two orders settled in one test
    // never share a serial; a repeated one would get the first bill back instead of a new one.
    const Json bill{{"customerId", 2},
                    {"majorPaymentId", -2},
                    {"majorPaymentValue", amount},
                    {"realPay", amount},
                    {"shouldPay", amount},
                    {"sn", "order-" + std::to_string(order.value("id", 0))},
                    {"consumeDetail", Json::array({Json{{"serviceId", 1},
                                                        {"sname", "足疗"},
                                                        {"employeeId", employeeId},
                                                        {"assignType", "QUEUE"},
                                                        {"serviceCount", 1.0},
                                                        {"shouldPay", amount},
                                                        {"realPay", amount}}})}};
    // The order to settle is named beside the bill, as a list with its id, such as [7]. Without it
    // the bill would have no link to the order.
    const Json paid = store(QStringLiteral("api/consume/create.do"), boss,
                            {{"consume", toQString(dumpJson(bill))},
                             {"ordercriteria", QStringLiteral("[%1]").arg(order.value("id", 0))}});
    EXPECT_EQ(codeOf(paid), 200) << dumpJson(paid);
    return paid["object"];
  }

  // The employee's row of a list answer.
  static Json rowOf(const Json& answer, const char* idKey, qint64 employeeId) {
    // The key differs between reports, so the caller names it. The first matching row wins.
    for (const Json& r : answer.value("items", Json::array()))
      if (r.value(idKey, qint64(0)) == employeeId) return r;
    // No row gives an empty object. Indexing it yields null, which equals no expected number, so a
    // missing employee fails the check without a crash.
    return Json::object();
  }

  // Queries the report again each time, so a test can compare the figures before and after a step.
  Json flowRow(qint64 employeeId) {
    return rowOf(store(QStringLiteral("api/audit2/queryemployeeaudit.do"), boss, today()), "employeeId", employeeId);
  }

  QString boss;
};

}  // namespace

TEST_F(StandinCommissionTest, AWorkOrderSettledByCardReachesEveryStaffFigureOnce) {
  // Service 1 pays 20% and both real-pay flags are off, so the base is the receivable.
  const qint64 her = technician("新技师", "RATIO_DEDUCT_PER_SERVICE",
                                R"({"perServiceRatioDeduct":{ 1:20.0, 2:0.0},"ratioOnRealPayEx":false,)"
                                R"("ratioOnRealPay":false,"ratioOnRealMoney":0,"type":"RATIO_DEDUCT_PER_SERVICE"})");
  const Json order = openOrder(her);
  // 20% of 140 is 28.0, the one figure that the money reports below must all agree on.
  checkout(order, her, 140);
  // The settled order has left the open ones.
  EXPECT_EQ(store(QStringLiteral("api/order/query.do"), boss, {{"id", QString::number(order.value("id", 0))}}).value("code", 0),
            9003);

  Json flow = flowRow(her);  // 员工流量统计
  EXPECT_EQ(flow["queueCount"], 1.0) << dumpJson(flow);
  EXPECT_EQ(flow["deductSalary"], 28.0);

  Fields day = today();
  // This report is asked for one employee, so her id joins the period in the request.
  day.append({QStringLiteral("employeeid"), QString::number(her)});
  Json days = store(QStringLiteral("api/query/queryemployeeworkauditcashier.do"), boss, day);
  ASSERT_EQ(days["items"].size(), 1u) << dumpJson(days);
  EXPECT_EQ(days["items"][0]["queueCommission"], 28.0);

  Fields all = today();
  all.append({QStringLiteral("page"), QStringLiteral("-1")});
  Json counted = rowOf(store(QStringLiteral("api/excel/servicecountstat.do"), boss, all), "employeeId", her);
  EXPECT_EQ(counted["serviceId"], 1);  // 服务次数统计
  EXPECT_EQ(counted["totalCount"], 1.0);

  Json record = rowOf(store(QStringLiteral("api/query/queryallemployeelist.do"), boss, today()), "employeeId", her);
  EXPECT_EQ(record["queueCount"], 1.0);  // 员工服务记录: 总钟数1次1钟，提成28元
  EXPECT_EQ(record["deductSalary"], 28.0);

  Fields summary = today();
  summary.append({QStringLiteral("page"), QString()});
  Json income = store(QStringLiteral("api/query/queryworksummarylist.do"), boss, summary);
  Json hers;
  // Here the employee is an object inside the row, so rowOf, which looks at a plain key, cannot
  // find it.
  for (const Json& r : income.value("items", Json::array()))
    if (r["serviceEmployee"].value("id", qint64(0)) == her) hers = r;
  EXPECT_EQ(hers["serviceCount"], 1.0) << dumpJson(income);  // 员工创收统计
  EXPECT_EQ(hers["realPay"], 140.0);
  EXPECT_EQ(hers["fixDeduct"], 28.0);

  // Her work record: once, at the checkout, for the member who paid.
  Json works = store(QStringLiteral("api/query/queryworklist.do"), boss,
                           {{"page", "-1"}, {"criteria", QStringLiteral("{alias}.employeeid = %1").arg(her)}});
  // Exactly one record: the order and its checkout must not each leave one.
  ASSERT_EQ(works["items"].size(), 1u) << dumpJson(works);
  EXPECT_EQ(works["items"][0]["fixDeduct"], 28.0);
  // Equal to the fixed clock to the millisecond, so the record bears the time of the checkout.
  EXPECT_EQ(works["items"][0]["cdate"], march5(10));
  EXPECT_EQ(works["items"][0]["cname"], "周建国");

  // 工资发放: the month's 总提成 and what is still to pay.
  Json payroll = rowOf(store(QStringLiteral("api/audit2/queryemployeeaudit.do"), boss, {{"month", "202403"}}),
                             "employeeId", her);
  EXPECT_EQ(payroll["deductSalary"], 28.0);
  // The title's salary of 2000 plus the commission of 28.
  EXPECT_EQ(payroll["totalSalary"], 2028.0);
}

TEST_F(StandinCommissionTest, AClockOffEarnsOnceAndTheCheckoutAfterItDoesNotCountItAgain) {
  const qint64 him = technician("定额技师", "FIXED_DEDUCT_PER_SERVICE",
                                R"({"perServiceFixedDeduct":{ 1:30.0, 2:30.0},"ratioOnRealPay":false,)"
                                R"("ratioOnRealPayEx":false,"ratioOnRealMoney":0,"type":"FIXED_DEDUCT_PER_SERVICE"})");
  const Json order = openOrder(him);
  const QString line = QString::number(order["orderDetail"][0].value("id", qint64(0)));
  const QString id = QString::number(order.value("id", 0));
  // The line is started before it is clocked off. Both calls need the order's id and the line's.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/order/assign.do"), boss, {{"detailid", line}, {"id", id}})), 200);
  Json off = store(QStringLiteral("api/order/off.do"), boss, {{"detailid", line}, {"id", id}});
  ASSERT_EQ(codeOf(off), 200) << dumpJson(off);
  EXPECT_EQ(off["object"]["orderDetail"][0]["deduct"], 30.0);
  // Read before any bill exists: the clock-off alone has earned the 30.0.
  EXPECT_EQ(flowRow(him)["deductSalary"], 30.0);

  // The order saved again (as the client sends its lines back) keeps what the line earned.
  Json sent = off["object"];
  // The client does not send the earned amount back, so the server must keep its own figure and
  // not take the missing field as zero.
  sent["orderDetail"][0].erase("deduct");
  sent["remark"] = "改备注";
  ASSERT_EQ(codeOf(store(QStringLiteral("api/order/update.do"), boss, {{"workorder", toQString(dumpJson(sent))}, {"id", id}})),
            200);
  EXPECT_EQ(flowRow(him)["deductSalary"], 30.0);

  // Only the order's id is used from this older copy, so it does not matter that it predates the
  // clock-off. The scheme is a fixed amount, so the 98 has no influence on the commission.
  checkout(order, him, 98);
  Json flow = flowRow(him);
  EXPECT_EQ(flow["queueCount"], 1.0) << dumpJson(flow);
  // Still one turn and 30.0; counting the line at both the clock-off and the checkout would give 2
  // and 60.0.
  EXPECT_EQ(flow["deductSalary"], 30.0);
}

TEST_F(StandinCommissionTest, OneLineSettledAloneStaysOnItsOpenOrderAndIsNotSettledTwice) {
  const qint64 him = technician("定额技师", "FIXED_DEDUCT_PER_SERVICE",
                                R"({"perServiceFixedDeduct":{ 1:30.0},"type":"FIXED_DEDUCT_PER_SERVICE"})");
  const Json line{{"goodId", 0},       {"serviceCount", 1.0},
                  {"assignType", "QUEUE"}, {"service", Json{{"id", 1}, {"name", "足疗"}, {"hours", 1.0}}},
                  {"employee", Json{{"id", him}}}};
  // The same line twice: the server's own ids are the only thing that tells the two apart.
  const Json made = store(QStringLiteral("api/order/create.do"), boss,
                          {{"workorder", toQString(dumpJson(Json{{"orderDetail", Json::array({line, line})}}))}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  const QString id = QString::number(made["object"].value("id", 0));
  const QString first = QString::number(made["object"]["orderDetail"][0].value("id", qint64(0)));
  // A walk-in bill: customer 0 and payment -1, so no card is involved.
  const QString bill = toQString(dumpJson(Json{{"customerId", 0},
                                               {"majorPaymentId", -1},
                                               {"majorPaymentValue", 98.0},
                                               {"realPay", 98.0},
                                               {"shouldPay", 98.0},
                                               {"sn", "one-line"},
                                               {"consumeDetail", Json::array({Json{{"serviceId", 1},
                                                                                   {"employeeId", him},
                                                                                   {"serviceCount", 1.0},
                                                                                   {"shouldPay", 98.0},
                                                                                   {"realPay", 98.0}}})}}));
  // orderitemId names a single line, where ordercriteria in the checkout helper names whole
  // orders.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/consume/create.do"), boss, {{"consume", bill}, {"orderitemId", first}})), 200);
  Json open = store(QStringLiteral("api/order/query.do"), boss, {{"id", id}})["object"];
  // The order can still be queried and has both lines; an order settled as a whole answers 9003 to
  // the same query.
  ASSERT_EQ(open["orderDetail"].size(), 2u) << dumpJson(open);
  // The settled line is marked by its bill, its finish time and its commission, though it was
  // never clocked off. The other line must stay without a bill.
  EXPECT_GT(open["orderDetail"][0].value("consumeId", qint64(0)), 0);
  EXPECT_GT(open["orderDetail"][0].value("fdate", qint64(0)), 0);
  EXPECT_EQ(open["orderDetail"][0]["deduct"], 30.0);
  EXPECT_EQ(open["orderDetail"][1].value("consumeId", qint64(0)), 0);
  QString again = bill;
  // The serial has to change: with the old one the server would answer the first bill again, and
  // the check on the line would not be reached.
  again.replace(QStringLiteral("one-line"), QStringLiteral("one-line-again"));
  EXPECT_EQ(codeOf(store(QStringLiteral("api/consume/create.do"), boss, {{"consume", again}, {"orderitemId", first}})), 9003);
  EXPECT_EQ(flowRow(him)["queueCount"], 1.0);
  // The refused second bill must leave no trace in the report: one turn, 30.0 and not 60.0.
  EXPECT_EQ(flowRow(him)["deductSalary"], 30.0);
}

TEST_F(StandinCommissionTest, AGoodsSaleCarriesItsSellersCommission) {
  // The rules name no service amounts, so any commission she shows can only come from the sale.
  const qint64 her = technician("新技师", "FIXED_DEDUCT_PER_SERVICE", R"({"type":"FIXED_DEDUCT_PER_SERVICE"})");
  // The commission is stated on the sale line by the client, as the text 10.0000, and the reports
  // give it back as the number 10.0.
  const Json sale{{"customerId", 0},
                  {"majorPaymentId", -1},
                  {"majorPaymentValue", 98.0},
                  {"shouldPay", 98.0},
                  {"supplyExpenses", Json::array({Json{{"goodId", 2},
                                                       {"gname", "薰衣草精油"},
                                                       {"goodCount", 1},
                                                       {"shouldPay", 98.0},
                                                       {"realPay", 98.0},
                                                       {"employeeId", her},
                                                       {"ename", "新技师"},
                                                       {"commission", "10.0000"}}})}};
  const Json sold = store(QStringLiteral("api/expense/sell.do"), boss, {{"expense", toQString(dumpJson(sale))}});
  ASSERT_EQ(codeOf(sold), 200) << dumpJson(sold);
  // 商品销售提成
  Json groups = store(QStringLiteral("api/query/queryemployeesellgroup.do"), boss, today());
  EXPECT_EQ(rowOf(groups, "employeeId", her)["commission"], 10.0) << dumpJson(groups);
  // Sales commission has its own column in the staff report, apart from deductSalary for services.
  EXPECT_EQ(flowRow(her)["sellDeductSalary"], 10.0);
}

TEST_F(StandinCommissionTest, TheSeededWorkCarriesWhatItsSchemesGive) {
  // 陈静 (技师: 30 a turn of 中式推拿) finished order 2's hour, settled by walk-in bill 22.
  Fields day = today();
  day.append({QStringLiteral("employeeid"), QStringLiteral("5")});
  Json days = store(QStringLiteral("api/query/queryemployeeworkauditcashier.do"), boss, day);
  ASSERT_EQ(days["items"].size(), 1u) << dumpJson(days);
  // The loop alone would pass if service 2 were not listed at all, so the flag records that its
  // figures were really checked.
  bool pushed = false;
  for (const Json& s : days["items"][0]["services"])
    if (s["serviceId"] == 2) {
      pushed = true;
      EXPECT_EQ(s["queueCount"], 1.0);
      EXPECT_EQ(s["queueCommission"], 30.0);
    }
  EXPECT_TRUE(pushed) << dumpJson(days);
  // 刘芳 sold one 薰衣草精油 at 10 today.
  EXPECT_EQ(rowOf(store(QStringLiteral("api/query/queryemployeesellgroup.do"), boss, today()), "employeeId", 4)["commission"],
            10.0);
}

TEST_F(StandinCommissionTest, TheWorkSummaryIsReadOnEitherPageThatAsksForIt) {
  // Either right is enough for the summary, and only the lack of both is refused. The rows set
  // both rights explicitly, so none depends on the role's defaults.
  const struct {
    const char* what;
    Json rights;
    int code;
  } cases[] = {
      {"员工服务记录 without the statistics", Json{{"c_el_es", 1}, {"c_vstat", 0}}, 200},
      {"员工创收统计 without the data search", Json{{"c_el_es", 0}, {"c_vstat", 1}}, 200},
      {"neither", Json{{"c_el_es", 0}, {"c_vstat", 0}}, 4003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written straight into the server's context, before the sign-in below, so that the cashier's
    // new session starts with this row's rights.
    _server->context()->rights.set(demo::kStoreId, QStringLiteral("role"), QStringLiteral("CASHIER"), c.rights);
    Fields asked = today();
    asked.append({QStringLiteral("page"), QString()});
    const int code = codeOf(store(QStringLiteral("api/query/queryworksummarylist.do"), signIn(demo::kCashierLogin), asked));
    // An allowed request may find no work that day and answer 9004, which still proves the right
    // was granted. For the refused row the code has to be exactly 4003.
    EXPECT_TRUE(c.code == 200 ? code == 200 || code == 9004 : code == c.code) << code;
  }
}
