// The stand-in's payroll: the month's audit rows per employee and store, and the salary
// payments with the operator's till.

#include <gtest/gtest.h>

#include <QDate>

#include "lib/context.h"
#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

class PayrollApiTest : public StandinFixture {
 protected:
  QString month() const {
    const QDate today = QDate::currentDate();
    return QString::number(today.year() * 100 + today.month());
  }
  Json audit(const QString& token) {
    return store(QStringLiteral("api/audit2/queryemployeeaudit.do"), token,
                 {{"month", month()}, {"liliang", "0"}, {"xls", "false"}, {"page", "1"}});
  }
  // The row of the employee named in the store.
  static Json rowOf(const Json& answer, const char* name, qint64 storeId) {
    for (const Json& r : answer["items"])
      if (r.value("name", "") == name && r.value("storeId", 0) == storeId) return r;
    return Json();
  }
  Fields payment(qint64 employeeId, qint64 fen, qint64 paymentId, int cash) {
    return {{"money", QString::number(fen)},        {"month", month()}, {"remark", "发工资"},
            {"paymentid", QString::number(paymentId)}, {"payTime", QString::number(QDateTime::currentMSecsSinceEpoch())},
            {"employeeId", QString::number(employeeId)}, {"cash", QString::number(cash)}};
  }
  // The business cash in the till of the employee (yuan).
  double till(qint64 employeeId) {
    return _server->context()->records.get(QStringLiteral("employee"), employeeId)->json.value("cash", 0.0);
  }
  // The month's payment with that id as the records page lists it; null when not listed.
  Json listedPayment(const QString& token, qint64 id) {
    const Json listed = store(QStringLiteral("api/employeePayRoll/querylist.do"), token, {{"month", month()}});
    for (const Json& p : listed["object"])
      if (p.value("id", qint64(0)) == id) return p;
    return Json();
  }
};

}  // namespace

TEST_F(PayrollApiTest, TheMonthHasATotalFirstAndAnEmployeeOfBothStoresUnderOneRefId) {
  const QString boss = signIn(demo::kBossLogin);
  // 黄小梅 of the second store is copied here under her reference.
  const Json there = store(QStringLiteral("api/employee/querylistbystore.do"), boss, {{"targetstoreid", "3"}, {"page", "-1"}});
  const QString id = QString::number(there["items"][0]["id"].get<qint64>());
  ASSERT_EQ(store(QStringLiteral("api/employee/dispatch.do"), boss, {{"titleid", "1"}, {"id", id}, {"sn", "09"}}).value("code", 0), 200);
  const Json a = audit(boss);
  ASSERT_EQ(a.value("code", 0), 200) << dumpJson(a);
  // The manager works in the demo store only: she lists the copy, not the second store's row.
  const Json managers = audit(signIn(demo::kManagerLogin));
  EXPECT_TRUE(rowOf(managers, "黄小梅", 2).is_object() && !rowOf(managers, "黄小梅", 3).is_object());
  EXPECT_EQ(a["items"][0]["employeeId"], 0);
  EXPECT_FALSE(a["items"][0].contains("name"));
  const Json home = rowOf(a, "黄小梅", 3);
  const Json copy = rowOf(a, "黄小梅", 2);
  ASSERT_TRUE(home.is_object() && copy.is_object()) << dumpJson(a);
  EXPECT_EQ(home["refId"], copy["refId"]);
  EXPECT_NE(home["employeeId"], copy["employeeId"]);
  EXPECT_EQ(home["shopName"], "Tallora二店");
  EXPECT_EQ(copy["baseSalary"], 3000.0);  // the title 技师 she was copied with
  EXPECT_EQ(rowOf(a, "周会计", 2)["baseSalary"], 4000.0);
  // 刘芳 was paid 3000 this month and had an advance of 500; what is left to pay includes her
  // commissions (her services, the goods she sold, the card opening she recommended).
  const Json her = rowOf(a, "刘芳", 2);
  EXPECT_EQ(her["paidSalary"], 3000.0);
  EXPECT_EQ(her["loan"], 500.0);
  EXPECT_GT(her["deductSalary"].get<double>(), 0.0);
  EXPECT_EQ(her["sellDeductSalary"], 10.0);
  EXPECT_EQ(her["cardDeductSalary"], 20.0);
  double commissions = 0;
  for (const char* k : {"deductSalary", "sellDeductSalary", "cardDeductSalary", "chargeDeductSalary", "debtDeductSalary", "sale"})
    commissions += her[k].get<double>();
  EXPECT_DOUBLE_EQ(her["totalSalary"].get<double>(), 4000.0 + her["addSalary"].get<double>() +
                                                         her["minusSalary"].get<double>() - 500.0 - 3000.0 + commissions);
}

TEST_F(PayrollApiTest, APaymentMovesStillToPayAndACashOneNeedsTheTill) {
  const QString token = signIn(demo::kManagerLogin);
  const qint64 id = rowOf(audit(token), "周会计", 2)["employeeId"];
  // The manager's till is empty.
  const Json refused = store(QStringLiteral("api/employeePayRoll/send.do"), token, payment(id, 50000, -1, 1));
  EXPECT_EQ(refused.value("code", 0), 4000);
  EXPECT_EQ(refused.value("result", ""), "当前营业款不足，无法现金发放工资");
  const Json sent = store(QStringLiteral("api/employeePayRoll/send.do"), token, payment(id, 123456, -5, 0));
  ASSERT_EQ(sent.value("code", 0), 200) << dumpJson(sent);
  EXPECT_EQ(sent["object"]["money"], 123456);
  const Json after = rowOf(audit(token), "周会计", 2);
  EXPECT_EQ(after["paidSalary"], 1234.56);
  EXPECT_DOUBLE_EQ(after["totalSalary"].get<double>(), 2765.44);
  const Json listed = store(QStringLiteral("api/employeePayRoll/querylist.do"), token,
                            {{"month", month()}, {"employeeId", QString::number(id)}});
  ASSERT_EQ(listed["object"].size(), 1u) << dumpJson(listed);
  const Json all = store(QStringLiteral("api/employeePayRoll/querylist2.do"), token, {{"month", month()}});
  EXPECT_EQ(all["items"].size(), 2u);  // hers and 刘芳's
  const QString paymentId = QString::number(sent["object"]["id"].get<qint64>());
  ASSERT_EQ(store(QStringLiteral("api/employeePayRoll/delete.do"), token, {{"id", paymentId}, {"cash", "0"}}).value("code", 0), 200);
  EXPECT_EQ(rowOf(audit(token), "周会计", 2)["paidSalary"], 0.0);
}

TEST_F(PayrollApiTest, ATechnicianNeitherReadsThePayrollNorPays) {
  const QString token = signIn(demo::kEmployeeLogin);
  EXPECT_NE(audit(token).value("code", 0), 200);
  EXPECT_NE(store(QStringLiteral("api/employeePayRoll/send.do"), token, payment(4, 100, -5, 0)).value("code", 0), 200);
}

// An edit replaces the payment as sent; a cash one gives the old amount back to the till and
// takes the new one, and one the till cannot pay changes nothing.
TEST_F(PayrollApiTest, AnEditedPaymentReadsBackAndMovesTheTillByItsDifference) {
  const QString token = signIn(demo::kManagerLogin);
  constexpr qint64 kManager = 2, kLiu = 4;
  Json me = _server->context()->records.get(QStringLiteral("employee"), kManager)->json;
  me["cash"] = 1000.0;
  _server->context()->records.replace(QStringLiteral("employee"), kManager, me);
  const Json sent = store(QStringLiteral("api/employeePayRoll/send.do"), token, payment(kLiu, 20000, -1, 1));
  ASSERT_EQ(sent.value("code", 0), 200) << dumpJson(sent);
  const qint64 id = sent["object"]["id"];
  EXPECT_EQ(till(kManager), 800.0);
  const auto edit = [&](qint64 fen, qint64 paymentId, int cash, const char* remark) {
    Fields f = payment(kLiu, fen, paymentId, cash);
    f[2].second = QString::fromUtf8(remark);
    f.append({"id", QString::number(id)});
    return store(QStringLiteral("api/employeePayRoll/update.do"), token, f);
  };
  struct Step {
    qint64 fen;
    qint64 paymentId;
    int cash;
    const char* remark;
    int code;
    double till;      // after the step
    qint64 kept;      // the payment's money after the step
    qint64 keptPayment;
  };
  const Step steps[] = {
      {15000, -1, 1, "少发50", 200, 850.0, 15000, -1},
      {15000, -5, 0, "改转账", 200, 1000.0, 15000, -5},
      {200000, -1, 1, "超出营业款", 4000, 1000.0, 15000, -5},
      {30000, -1, 1, "现金300", 200, 700.0, 30000, -1},
      {120000, -1, 1, "现金1200", 4000, 700.0, 30000, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.remark);
    const Json answer = edit(s.fen, s.paymentId, s.cash, s.remark);
    EXPECT_EQ(answer.value("code", 0), s.code) << dumpJson(answer);
    EXPECT_EQ(till(kManager), s.till);
    const Json p = listedPayment(token, id);
    EXPECT_EQ(p.value("money", qint64(0)), s.kept);
    EXPECT_EQ(p.value("paymentId", qint64(0)), s.keptPayment);
    if (s.code == 200) {
      EXPECT_EQ(p.value("remark", ""), s.remark);
    }
  }
  // The payroll counts the edited amount beside the 3000 paid before.
  EXPECT_EQ(rowOf(audit(token), "刘芳", 2)["paidSalary"], 3300.0);

  // A deleted payment is not edited back.
  ASSERT_EQ(store(QStringLiteral("api/employeePayRoll/delete.do"), token, {{"id", QString::number(id)}, {"cash", "1"}}).value("code", 0), 200);
  EXPECT_EQ(till(kManager), 1000.0);
  EXPECT_EQ(edit(10000, -5, 0, "删后再改").value("code", 0), 9004);
  EXPECT_TRUE(listedPayment(token, id).is_null());
  EXPECT_EQ(rowOf(audit(token), "刘芳", 2)["paidSalary"], 3000.0);
}
