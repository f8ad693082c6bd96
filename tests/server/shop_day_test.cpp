// The day a new shop plays on the demo store, each step posting the form its page posts: the
// boss sets up a service, a job title paying 20 % of it and an employee; the cashier opens a
// card for a new member with a cash recharge, opens a work order for the new service and
// employee, settles it by card, sells goods in cash and hands the shift over. Then the boss
// reads the day's reports as their pages ask for them, and every figure agrees with what was
// taken. The servers' clock runs on a Wednesday evening, after the demo data's events of the
// day and outside the lunch-time offer.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "server_test_text.h"
#include "standin_fixture.h"
#include "support/fake_record_context.h"

// A namespace of its own: the unity build puts this file beside other tests of the folder.
namespace tallora::standin::test::shop_day {

using tallora::serverTest::codeOf;

QDateTime dayAt(int hour, int minute) { return QDateTime(QDate(2024, 3, 13), QTime(hour, minute)); }
QString text(const Json& j) { return QString::fromStdString(dumpJson(j)); }
QString num(qint64 v) { return QString::number(v); }
QString str(const Json& j, const char* key) {
  const auto v = j.find(key);
  return v != j.end() && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
}
double real(const Json& j, const char* key) {
  const auto v = j.find(key);
  return v != j.end() && v->is_number() ? v->get<double>() : 0.0;
}
qint64 idOf(const Json& j) { return j.value("id", qint64(0)); }
// The rows of a list answer, none for a failed one.
Json rowsOf(const Json& answer) {
  const auto items = answer.find("items");
  return items != answer.end() && items->is_array() ? *items : Json::array();
}
// The first row whose `key` is `value`; null when none is.
Json rowWith(const Json& rows, const char* key, qint64 value) {
  for (const Json& r : rows)
    if (r.is_object() && r.value(key, qint64(-1)) == value) return r;
  return Json();
}

// The business day the report pages mean by "今天": 03:00 to 03:00.
QDateTime dayStart() { return dayAt(3, 0); }
QDateTime dayEnd() { return dayAt(3, 0).addDays(1); }
Fields today() {
  return {{"start", num(dayStart().toMSecsSinceEpoch())}, {"end", num(dayEnd().toMSecsSinceEpoch())}};
}
// The criteria of a data search over today on `cdate`, with its own terms.
QString todayAnd(const QStringList& terms) {
  return CriterionUtils::and_(QStringList{CriterionUtils::betweenEq(QStringLiteral("cdate"), dayStart(), dayEnd())} + terms);
}
const QString kNewestFirst = QStringLiteral(R"({"direction":1,"field":"cdate"})");

// What the day brings, and what the reports must show of it.
constexpr double kServicePrice = 140;  // 头疗 on the member's card type
constexpr double kCommission = 28;     // 20 % of it
constexpr double kRecharge = 1000, kGift = 200;
constexpr qint64 kGoodsId = 3, kGoodsCount = 2;  // 草本足浴包 at the walk-in price of 30
constexpr double kGoodsCash = 60;
constexpr double kSeededTill = 250;  // 张收银's till in the demo data
constexpr qint64 kCashierId = 3, kSuccessorId = 2;  // 张收银 hands over to 李店长
const QString kCardPassword = QStringLiteral("654321");

// The payment types of a business audit by name: their total and the parts sold (services
// and goods, recharges aside).
struct PaymentFigures {
  double total = 0, sales = 0, charge = 0;
};
QMap<QString, PaymentFigures> byPayment(const Json& audit) {
  QMap<QString, PaymentFigures> out;
  for (const Json& p : audit.value("payments", Json::array())) {
    PaymentFigures& f = out[str(p, "name")];
    f.total = real(p, "total");
    f.sales = real(p, "consume") + real(p, "secondaryConsume") + real(p, "sell") + real(p, "secondarySell");
    f.charge = real(p, "charge");
  }
  return out;
}

class ShopDayTest : public StandinFixture {
 protected:
  void SetUp() override {
    _clock = [this] { return now.toMSecsSinceEpoch(); };
    StandinFixture::SetUp();
    context.boss = true;  // the boss reads the commissions
    context.install();
  }
  void at(int hour, int minute) { now = dayAt(hour, minute); }
  // A step's answer, which must be a success.
  Json done(const Json& answer, const char* step) {
    EXPECT_EQ(codeOf(answer), 200) << step << ": " << dumpJson(answer);
    return answer.value("object", Json::object());
  }

  // ---- the boss sets the shop up

  // 服务项目 (添加服务): 168 for walk-ins, 140 on the stored-value and points cards; the
  // discount card has a row without a price, the once and time cards none. The editor then
  // clears the new service's half-service settings.
  Json addService() {
    const Json service = done(
        store(QStringLiteral("api/service/create.do"), boss,
              {{"price", "{1: 168.0, 2: 140.0, 3: 140.0, 4: 0.0, 5: 0, 6: 140.0, 7: 0}"},
               {"points", "{1: 0, 2: 0, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}"},
               {"service",
                R"({"name":"头疗","hours":"1.0","deduct":"0.0","duration":"60","py":"","remark":"","flag":0,"turnCount":1,"halfTurnCount":1})"}}),
        "服务项目");
    done(store(QStringLiteral("api/service/halfprice.do"), boss, {{"id", num(idOf(service))}, {"price", ""}}), "半次服务");
    return service;
  }

  // 职位 (添加职位): base salary and commission, "每个服务按收入比例提成" on the amount due,
  // 20 % of the new service however its employee is assigned (the editor's six maps, each
  // holding the one service it was given).
  Json addRatioTitle(qint64 serviceId) {
    QString data = QStringLiteral("{");
    for (const char* assign : {"", "Ex", "Temp", "Cond", "Add", "AddWork"})
      data += QStringLiteral("\"perServiceRatioDeduct%1\":{ %2:20.0},").arg(QLatin1String(assign)).arg(serviceId);
    data += QStringLiteral(R"("ratioOnRealPayEx":false,"ratioOnRealPay":false,"ratioOnRealMoney":0,)"
                           R"("type":"RATIO_DEDUCT_PER_SERVICE","minorItemMin":null})");
    Json title = Json::object();
    title["accumulation"] = 1;
    title["deduct"] = "RATIO_DEDUCT_PER_SERVICE";
    title["name"] = "头疗师";
    title["salary"] = "2000";
    title["data"] = data.toStdString();
    return done(store(QStringLiteral("api/title/create.do"), boss,
                      {{"title", text(title)}, {"deduct", "RATIO_DEDUCT_PER_SERVICE"}}),
                "职位");
  }

  // 员工 (添加员工): a technician with that title.
  Json addEmployee(qint64 titleId) {
    Json e = Json::object();
    for (const auto& [key, value] : {std::pair{"sn", "06"}, std::pair{"name", "林小雨"}, std::pair{"identity", ""},
                                     std::pair{"tel", "13700137008"}, std::pair{"address", ""},
                                     std::pair{"gender", "FEMALE"}, std::pair{"location", ""}})
      e[key] = value;
    e["titleid"] = titleId;
    e["role"] = "EMPLOYEE";
    e["forbidden"] = 1;
    e["remark"] = "";
    return done(store(QStringLiteral("api/employee/create.do"), boss, {{"titleid", num(titleId)}, {"employee", text(e)}}),
                "员工");
  }

  // ---- the cashier's day

  // 新建会员 with its charge: a 普通会员卡 with a card password, created, then charged under
  // the first activity the page offers the card type ("充值1000送200", the cashier may not
  // charge without one), paid in cash.
  Json openCardWithRecharge(const QString& cashier) {
    Json customer{{"name", "宋佳"},
                  {"tel", "13500135020"},
                  {"serial", "8020"},
                  {"identity", ""},
                  {"organization", ""},
                  {"gender", "FEMALE"},
                  {"month", 0},
                  {"day", 0},
                  {"passwd", md5Hex(kCardPassword).toStdString()},
                  {"smsPolicy", 1},
                  {"grade", Json{{"id", 2}, {"name", "普通会员卡"}, {"cardType", "NORMAL"}}}};
    const Json member = done(store(QStringLiteral("api/customer/create.do"), cashier, {{"customer", text(customer)}}), "新建会员");
    done(store(QStringLiteral("api/customer/charge.do"), cashier,
               {{"realpay", "1000.0"},
                {"bonus", "200.0"},
                {"owCharge", "0.0"},
                {"sendWx", "false"},
                {"deduct", "0.0"},
                {"remark", ""},
                {"points", "0"},
                {"money", "1000.0"},
                {"paymentid", "-1"},
                {"id", num(idOf(member))}}),
         "会员充值");
    return member;
  }

  // 开单: one line of the new service by the new employee, asked for by name (点钟), in
  // the VIP room with hand token 003; then "直接上钟" (yes).
  qint64 openWorkOrder(const QString& cashier) {
    const Json line{{"id", 0},
                    {"goodId", nullptr},
                    {"serviceCount", 1.0},
                    {"assignType", "APPOINT"},
                    {"duration", 60},
                    {"detailId", nullptr},
                    {"consumeId", nullptr},
                    {"service", service},
                    {"employee", employee},
                    {"bed", Json{{"id", 5}, {"name", "贵宾床"}}},
                    {"room", Json{{"id", 3}, {"name", "VIP"}}},
                    {"tokenId", nullptr}};
    const Json order{{"id", nullptr}, {"orderDetail", Json::array({line})}, {"token", Json{{"id", 3}}}, {"remark", ""}};
    const qint64 orderId =
        idOf(done(store(QStringLiteral("api/order/create.do"), cashier, {{"id", ""}, {"workorder", text(order)}}), "开单"));
    done(store(QStringLiteral("api/order/assignall.do"), cashier, {{"id", num(orderId)}}), "上钟");
    return orderId;
  }

  // 结账 of the work order on the member's card, with her card password.
  Json checkoutByCard(const QString& cashier, qint64 orderId) {
    const Json line{{"serviceId", idOf(service)}, {"sname", "头疗"},         {"employeeId", idOf(employee)},
                    {"ename", "林小雨"},          {"serviceCount", 1.0},     {"shouldPay", kServicePrice},
                    {"realPay", kServicePrice},   {"points", 0},             {"assignType", "APPOINT"},
                    {"notUseOnceCard", false},    {"payRemark", ""},         {"stMoney", 0.0},
                    {"lastServiceId", 0}};
    const Json record{{"customerId", idOf(member)},
                    {"majorPaymentId", -2},
                    {"majorPaymentType", "VIP"},
                    {"points", 0},
                    {"majorPaymentValue", kServicePrice},
                    {"shouldPay", kServicePrice},
                    {"remark", ""},
                    {"realPay", kServicePrice},
                    {"sn", "5f3c8a2e-e14f-11ee-9a1c-0242ac120002"},
                    {"secondaryPaymentId", 0},
                    {"secondaryPaymentValue", 0.0},
                    {"pointPaymentValue", 0},
                    {"consumeDetail", Json::array({line})}};
    return done(store(QStringLiteral("api/consume/create.do"), cashier,
                      {{"gradeid", "2"},
                       {"cash", "1"},
                       {"force", "0"},
                       {"miniprogram", "false"},
                       {"sendWx", "false"},
                       {"sms", "0"},
                       {"ordercriteria", QStringLiteral("[%1]").arg(orderId)},
                       {"consume", text(record)},
                       {"password", md5Hex(kCardPassword)}}),
                "结账");
  }

  // 商品销售 to a walk-in, in cash, without a seller.
  void sellGoodsInCash(const QString& cashier) {
    const Json goods{{"commission", "0.0000"}, {"employeeId", nullptr}, {"goodCount", kGoodsCount},
                     {"goodId", kGoodsId},      {"points", 0}};
    const Json expense{{"majorPaymentId", -1},   {"majorPaymentValue", kGoodsCash}, {"pointPaymentValue", 0},
                       {"points", 0},            {"remark", ""},                    {"secondaryPaymentId", 0},
                       {"secondaryPaymentValue", 0}, {"shouldPay", kGoodsCash},
                       {"supplyExpenses", Json::array({goods})}};
    done(store(QStringLiteral("api/expense/sell.do"), cashier, {{"cash", "1"}, {"expense", text(expense)}}), "商品销售");
  }

  // 交接班's till: what the page reads as "当前剩余金额".
  double till(const QString& token, qint64 employeeId) {
    return real(done(store(QStringLiteral("api/employee/query.do"), token, {{"id", num(employeeId)}}), "剩余金额"), "cash");
  }
  // 交接班: she takes nothing and leaves the whole till to the successor, who confirms it
  // with the successor's own password.
  void handOver(const QString& cashier, double remaining) {
    done(store(QStringLiteral("api/cashier/duty.do"), cashier,
               {{"password", md5Hex(demo::kPassword)},
                {"money", doubleEx::toStrWithSuffix(remaining)},
                {"employeeid", num(kSuccessorId)}}),
         "交班");
  }

  // ---- the reports, as the boss's pages ask for them

  // 营业状况统计 of today.
  Json businessAudit() {
    return done(store(QStringLiteral("api/audit2/querybusinessaudit.do"), boss, today()), "营业状况统计");
  }

  // 员工流量统计 (today) and 工资发放 (this month): her one service and its commission.
  void expectStaffFigures(const char* page, const Fields& period) {
    SCOPED_TRACE(page);
    const Json row = rowWith(rowsOf(store(QStringLiteral("api/audit2/queryemployeeaudit.do"), boss, period)),
                             "employeeId", idOf(employee));
    ASSERT_TRUE(row.is_object()) << "the new employee has a row";
    const AuditEmployeeEntity audit = AuditEmployeeEntity::fromJson(row);
    EXPECT_EQ(audit.findTotalCount(), 1.0) << "services: " << dumpJson(row);
    EXPECT_EQ(audit.appointCount.value_or(0), 1.0) << "点钟: " << dumpJson(row);
    EXPECT_EQ(real(row, "deductSalary"), kCommission) << "服务提成: " << dumpJson(row);
  }

  // 服务次数统计: the new service, once, by appointment.
  void expectServiceCount() {
    const Json rows = rowsOf(store(QStringLiteral("api/excel/servicecountstat.do"), boss, today() + Fields{{"page", "-1"}}));
    const Json row = rowWith(rows, "serviceId", idOf(service));
    ASSERT_TRUE(row.is_object()) << "服务次数统计 lists 头疗: " << dumpJson(rows);
    EXPECT_EQ(str(row, "sname"), "头疗");
    EXPECT_EQ(row.value("employeeId", qint64(0)), idOf(employee)) << dumpJson(row);
    const Json appointed = row.value("countAndHoursMap", Json::object()).value("APPOINT", Json::object());
    EXPECT_EQ(real(appointed, "count"), 1.0) << "服务次数: " << dumpJson(row);
    EXPECT_EQ(real(appointed, "hours"), 1.0) << "钟数: " << dumpJson(row);
  }

  // 员工服务记录: her row as the page describes it.
  void expectServiceRecord() {
    const Json row = rowWith(
        rowsOf(store(QStringLiteral("api/query/queryallemployeelist.do"), boss, today() + Fields{{"page", "1"}})),
        "employeeId", idOf(employee));
    ASSERT_TRUE(row.is_object()) << "员工服务记录 lists the new employee";
    EXPECT_EQ(AuditEmployeeEntity::fromJson(row).getEmployeeServiceDescription().toStdString(),
              "点钟1次1钟，总钟数1次1钟，提成28元")
        << dumpJson(row);
  }

  // 消费记录: the card bill as the checkout booked it.
  void expectBill() {
    const Json rows = rowsOf(store(QStringLiteral("api/consume/querylist.do"), boss,
                                   {{"page", "1"},
                                    {"criteria", todayAnd({QStringLiteral("({alias}.temperory = 0)")})},
                                    {"order", kNewestFirst}}));
    const Json row = rowWith(rows, "id", idOf(bill));
    ASSERT_TRUE(row.is_object()) << "消费记录 lists the card bill: " << dumpJson(rows);
    EXPECT_EQ(row.value("customerId", qint64(0)), idOf(member));
    EXPECT_EQ(row.value("majorPaymentId", qint64(0)), -2);
    EXPECT_EQ(real(row, "majorPaymentValue"), kServicePrice);
    EXPECT_EQ(real(row, "realPay"), kServicePrice);
  }

  // 会员充值记录: the opening recharge.
  void expectRecharge() {
    const Json rows = rowsOf(store(QStringLiteral("api/query/querylist.do"), boss,
                                   {{"nvm", "1"},
                                    {"total", "1"},
                                    {"page", "1"},
                                    {"criteria", todayAnd({CriterionUtils::eq(QStringLiteral("action"), 5),
                                                           CriterionUtils::eq(QStringLiteral("storeId"), demo::kStoreId)})},
                                    {"order", kNewestFirst}}));
    const Json row = rowWith(rows, "customerId", idOf(member));
    ASSERT_TRUE(row.is_object()) << "会员充值记录 lists the recharge: " << dumpJson(rows);
    EXPECT_EQ(real(row, "fee1"), kRecharge) << dumpJson(row);
    EXPECT_EQ(real(row, "fee4"), kGift) << dumpJson(row);
    EXPECT_EQ(row.value("paymentId", qint64(0)), -1) << dumpJson(row);
  }

  // 收银记录查询 of 张收银 (the boss picks her as 收银员): the member's recharge and card
  // bill, each with its amount and payment type.
  void expectCashierRecords() {
    const Json rows = rowsOf(store(QStringLiteral("api/query/querylist.do"), boss,
                                   {{"nvm", "1"},
                                    {"page", "1"},
                                    {"criteria", todayAnd({CriterionUtils::eq(QStringLiteral("operatorId"), kCashierId)})},
                                    {"order", kNewestFirst}}));
    const struct {
      const char* action;
      double fee1;
      qint64 paymentId;
    } expected[] = {{"RECHARGE", kRecharge, -1}, {"CONSUME", kServicePrice, -2}};
    for (const auto& e : expected) {
      bool found = false;
      for (const Json& r : rows)
        found = found || (str(r, "action") == QLatin1String(e.action) && real(r, "fee1") == e.fee1 &&
                          r.value("paymentId", qint64(0)) == e.paymentId);
      EXPECT_TRUE(found) << "收银记录查询 has the " << e.action << " of " << e.fee1 << ": " << dumpJson(rows);
    }
  }

  // The till went to the successor, and 交班记录查询 shows the hand-over.
  void expectHandOver(const QDateTime& handedAt, double handed) {
    EXPECT_EQ(till(boss, kCashierId), 0.0) << "交接班: her till after the hand-over";
    EXPECT_EQ(till(boss, kSuccessorId), handed) << "交接班: the successor's till";
    const Json rows = rowsOf(store(QStringLiteral("api/cashier/querycashierlist.do"), boss,
                                   {{"nvm", "1"},
                                    {"total", "0"},
                                    {"page", "1"},
                                    {"criteria", todayAnd({QStringLiteral("({alias}.action = 0)")})},
                                    {"order", kNewestFirst}}));
    const Json r = rowWith(rows, "cdate", handedAt.toMSecsSinceEpoch());
    ASSERT_TRUE(r.is_object()) << "交班记录查询 lists the hand-over: " << dumpJson(rows);
    EXPECT_EQ(str(r, "name"), "李店长") << "接班员工: " << dumpJson(r);
    EXPECT_EQ(str(r.value("operator", Json::object()), "name"), "张收银") << "当班员工: " << dumpJson(r);
    EXPECT_EQ(real(r, "cash"), handed) << "留给接班人员金额: " << dumpJson(r);
    EXPECT_EQ(real(r, "cash1"), 0.0) << "当班人员取走金额: " << dumpJson(r);
    EXPECT_EQ(real(r, "cash2"), handed) << "接班人员剩余金额: " << dumpJson(r);
  }

  // 营业状况统计: what the day added is what it took by payment type, her service and its
  // commission, each type's total is its parts, and 资金流统计's day sold what its payment
  // types sold.
  void expectBusinessFigures(const Json& before) {
    const Json after = businessAudit();
    const QMap<QString, PaymentFigures> was = byPayment(before), is = byPayment(after);
    EXPECT_EQ(is.value("会员卡").total - was.value("会员卡").total, kServicePrice) << "会员卡: " << dumpJson(after);
    EXPECT_EQ(is.value("现金").total - was.value("现金").total, kRecharge + kGoodsCash) << "现金: " << dumpJson(after);
    EXPECT_EQ(is.value("现金").charge - was.value("现金").charge, kRecharge) << "现金充值: " << dumpJson(after);
    EXPECT_EQ(real(after, "realPay") - real(before, "realPay"), kServicePrice) << "服务实收";
    EXPECT_EQ(real(after, "sellRealPay") - real(before, "sellRealPay"), kGoodsCash) << "商品实收";
    EXPECT_EQ(real(after, "chargeMoney") - real(before, "chargeMoney"), kRecharge) << "充值金额";
    EXPECT_EQ(real(after, "deduct") - real(before, "deduct"), kCommission) << "员工服务总提成";
    EXPECT_EQ(real(after, "serviceCount") - real(before, "serviceCount"), 1.0) << "总服务次数";
    double taken = 0;
    for (const Json& p : after.value("payments", Json::array())) {
      EXPECT_EQ(real(p, "total"), is.value(str(p, "name")).sales + real(p, "charge") + real(p, "memberFee"))
          << "a type's total is its parts: " << dumpJson(p);
      taken += real(p, "total");
    }
    // The cashiers' lines: every record names its cashier, so that their receipts are what
    // the payment types took, the demo data's day included.
    double received = 0;
    for (const Json& k : after.value("cashierBuinesses", Json::array())) received += real(k, "receipt_money");
    EXPECT_EQ(received, taken) << "收银员总收款: " << dumpJson(after.value("cashierBuinesses", Json::array()));

    const Json flow = rowsOf(store(QStringLiteral("api/audit2/auditbusinessbyday.do"), boss, today() + Fields{{"page", "1"}}));
    ASSERT_EQ(flow.size(), 1u) << "资金流统计: " << dumpJson(flow);
    const Json& day = flow[0];
    EXPECT_EQ(real(day, "serviceSale"), real(after, "realPay")) << "资金流统计 服务消费: " << dumpJson(day);
    EXPECT_EQ(real(day, "supplySale"), real(after, "sellRealPay")) << "资金流统计 商品消费: " << dumpJson(day);
    QStringList sold, flowed;
    for (auto it = is.cbegin(); it != is.cend(); ++it)
      if (it->sales != 0) sold << it.key() + QStringLiteral("：") + doubleEx::toMoney(it->sales);
    for (const Json& p : day.value("payments", Json::array())) flowed << str(p, "item");
    sold.sort();
    flowed.sort();
    EXPECT_EQ(flowed.join(QStringLiteral("，")).toStdString(), sold.join(QStringLiteral("，")).toStdString())
        << "资金流统计's payments: " << dumpJson(day);
  }

  // What the day made, for the reports to find.
  QString boss;
  Json service, employee, member, bill;

  QDateTime now = dayAt(19, 0);
  tallora::test::FakeRecordContext context;
};

TEST_F(ShopDayTest, EveryReportOfTheDayAgreesWithWhatTheDayTook) {
  boss = signIn(demo::kBossLogin);
  const Json before = businessAudit();  // the demo data's day so far

  service = addService();
  const Json title = addRatioTitle(idOf(service));
  employee = addEmployee(idOf(title));
  ASSERT_GT(idOf(service), 0);
  ASSERT_GT(idOf(employee), 0);

  at(19, 10);
  const QString cashier = signIn(demo::kCashierLogin);
  member = openCardWithRecharge(cashier);
  ASSERT_GT(idOf(member), 0);
  at(19, 15);
  const qint64 orderId = openWorkOrder(cashier);
  at(20, 20);
  bill = checkoutByCard(cashier, orderId);
  at(20, 25);
  sellGoodsInCash(cashier);
  at(20, 30);
  const QDateTime handedAt = now;
  const double remaining = till(cashier, kCashierId);
  // Nothing was paid out of the till.
  EXPECT_EQ(remaining, kSeededTill + kRecharge + kGoodsCash) << "交接班: 剩余金额 = 250 + the cash taken";
  handOver(cashier, remaining);

  at(20, 40);
  expectStaffFigures("员工流量统计", today() + Fields{{"page", "1"}, {"order", R"({"direction":0,"field":"cdate"})"}});
  expectStaffFigures("工资发放", {{"month", "202403"}, {"liliang", "0"}, {"xls", "false"}, {"page", "1"}});
  expectServiceCount();
  expectServiceRecord();
  expectBill();
  expectRecharge();
  expectCashierRecords();
  expectHandOver(handedAt, remaining);
  expectBusinessFigures(before);
}

}  // namespace tallora::standin::test::shop_day
