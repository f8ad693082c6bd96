// The stand-in's corrections of stored recharges, the commissions of a recharge and their
// totals per referrer, on the demo's recharges of today (logs 9201–9204).

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

const QString kRechargeBoss = QStringLiteral("13800138000");
const QString kRechargeTechnician = QStringLiteral("13800138003");

class RechargeLogApiTest : public StandinFixture {
 protected:
  Json member(const QString& token, const char* id) {
    return store(QStringLiteral("api/customer/query.do"), token, {{"id", id}})["object"];
  }
  Json log(const QString& token, const char* id) {
    return store(QStringLiteral("api/query/query.do"), token, {{"id", id}})["object"];
  }
  Json commissionsOf(const QString& token, qint64 recharge) {
    return store(QStringLiteral("api/commission/querylist.do"), token,
                 {{"page", "-1"}, {"criteria", QStringLiteral("({alias}.secureId = '%1')").arg(recharge)}});
  }
  static Fields correction(const char* id, const char* money, const char* bonus, const char* debt) {
    return {{"cdate", "1700000000000"}, {"money", money},   {"paymentid", "-1"}, {"bonus", bonus}, {"sendWx", "false"},
            {"points", "0"},            {"remark", "改正"}, {"id", id},          {"debt", debt}};
  }
};

}  // namespace

TEST_F(RechargeLogApiTest, ACorrectionMovesTheBalancesByItsDifference) {
  const QString boss = signIn(kRechargeBoss);
  // 陈晓梅 holds 1000 + 200; her recharge 9201 was 500 + 50. Booked as 400 + 80 with 30 owed:
  // 100 less money, 30 more gift, 30 more debt.
  const Json before = member(boss, "1");
  const Json done = store(QStringLiteral("api/cashier/update.do"), boss, correction("9201", "400", "80", "30"));
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  const Json after = member(boss, "1");
  EXPECT_EQ(after.value("money", 0.0), before.value("money", 0.0) - 100.0);
  EXPECT_EQ(after.value("bonus", 0.0), before.value("bonus", 0.0) + 30.0);
  EXPECT_EQ(after.value("owCharge", 0.0), before.value("owCharge", 0.0) + 30.0);
  const Json stored = log(boss, "9201");
  EXPECT_EQ(stored.value("fee1", 0.0), 400.0);
  EXPECT_EQ(stored.value("fee4", 0.0), 80.0);
  EXPECT_EQ(stored.value("fee5", 0.0), 30.0);
  EXPECT_EQ(stored.value("remark", std::string()), "改正");
  EXPECT_EQ(stored.value("cdate", qint64(0)), 1700000000000);

  // Refused without a change: a negative amount, a debt above the amount, the once-card
  // recharge's figures, a renewal's delete, and a technician's try.
  struct Refused {
    const char* what;
    QString token;
    Fields form;
  };
  const QString technician = signIn(kRechargeTechnician);
  for (const Refused& r : {Refused{"negative amount", boss, correction("9201", "-1", "80", "30")},
                           Refused{"debt above the amount", boss, correction("9201", "10", "80", "30")},
                           Refused{"once-card figures", boss, correction("9203", "1", "0", "0")},
                           Refused{"no right", technician, correction("9201", "1", "0", "0")}})
    EXPECT_NE(store(QStringLiteral("api/cashier/update.do"), r.token, r.form).value("code", 0), 200) << r.what;
  EXPECT_EQ(log(boss, "9201").value("fee1", 0.0), 400.0);
}

TEST_F(RechargeLogApiTest, AOnceCardRecordChangesItsTimePaymentAndRemarkOnly) {
  const QString boss = signIn(kRechargeBoss);
  const Json done = store(QStringLiteral("api/cashier/updateoncecard.do"), boss,
                          {{"cdate", "1700000000000"}, {"paymentid", "-5"}, {"sendWx", "false"}, {"remark", "补记"},
                           {"id", "9203"}});
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  const Json stored = log(boss, "9203");
  EXPECT_EQ(stored.value("paymentId", 0), -5);
  EXPECT_EQ(stored.value("remark", std::string()), "补记");
  EXPECT_EQ(stored.value("fee1", 0.0), 880.0);
}

TEST_F(RechargeLogApiTest, ADeleteTakesTheRechargeBackButARenewalStays) {
  const QString boss = signIn(kRechargeBoss);
  const Json before = member(boss, "2");
  // A reason is required.
  EXPECT_EQ(store(QStringLiteral("api/cashier/delete.do"), boss, {{"id", "9202"}, {"sendWx", "false"}}).value("code", 0),
            4001);
  const Json done =
      store(QStringLiteral("api/cashier/delete.do"), boss, {{"remark", "录错"}, {"id", "9202"}, {"sendWx", "false"}});
  ASSERT_EQ(done.value("code", 0), 200) << dumpJson(done);
  const Json after = member(boss, "2");
  EXPECT_EQ(after.value("money", 0.0), before.value("money", 0.0) - 1000.0);
  EXPECT_EQ(after.value("bonus", 0.0), before.value("bonus", 0.0) - 100.0);
  EXPECT_FALSE(log(boss, "9202").is_object());

  const Json renewal =
      store(QStringLiteral("api/cashier/delete.do"), boss, {{"remark", "录错"}, {"id", "9204"}, {"sendWx", "false"}});
  EXPECT_EQ(renewal.value("code", 0), 4000);
  EXPECT_EQ(renewal.value("result", std::string()), "续费记录不能删除");
  EXPECT_TRUE(log(boss, "9204").is_object());
}

TEST_F(RechargeLogApiTest, TheEditorSavesTheRechargesWholeCommissionList) {
  const QString boss = signIn(kRechargeBoss);
  ASSERT_EQ(commissionsOf(boss, 9201)["items"].size(), 1u);
  const qint64 kept = commissionsOf(boss, 9201)["items"][0].value("id", qint64(0));
  // The kept one changed, two added (one of them by the cross-store employee's id is
  // refused: she is no employee of this store).
  const QString data = QStringLiteral(R"([{"transFormedCommonTitle":"陈静","money":30,"referId":5,"id":%1,"type":"CHARGE"},
      {"transFormedCommonTitle":"刘芳","money":12.5,"referId":4,"id":null,"type":"CARD"}])")
                           .arg(kept);
  ASSERT_EQ(store(QStringLiteral("api/commission/updaterecharge.do"), boss, {{"rechargeId", "9201"}, {"data", data}})
                .value("code", 0),
            200);
  const Json items = commissionsOf(boss, 9201)["items"];
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].value("money", 0.0), 30.0);
  EXPECT_EQ(items[1].value("type", std::string()), "CARD");
  EXPECT_EQ(items[1]["refer"].value("id", 0), 4);

  // What the editor no longer lists goes; a zero amount, an unknown employee and a
  // commission of another recharge are refused.
  for (const QString& bad :
       {QStringLiteral(R"([{"money":0,"referId":4,"id":null,"type":"CARD"}])"),
        QStringLiteral(R"([{"money":5,"referId":9999,"id":null,"type":"CARD"}])"),
        QStringLiteral(R"([{"money":5,"referId":4,"id":9202,"type":"CARD"}])")})
    EXPECT_EQ(store(QStringLiteral("api/commission/updaterecharge.do"), boss, {{"rechargeId", "9201"}, {"data", bad}})
                  .value("code", 0),
              4000)
        << bad.toStdString();
  ASSERT_EQ(store(QStringLiteral("api/commission/updaterecharge.do"), boss,
                  {{"rechargeId", "9201"}, {"data", QStringLiteral(R"([{"money":5,"referId":4,"id":null,"type":"CARD"}])")}})
                .value("code", 0),
            200);
  EXPECT_EQ(commissionsOf(boss, 9201)["items"].size(), 1u);
}

TEST_F(RechargeLogApiTest, TheTotalsSumEachReferrersCommissionsOfThePeriod) {
  const QString boss = signIn(kRechargeBoss);
  const Json all = store(QStringLiteral("api/audit2/queryemployeerecommendcardaudit.do"), boss,
                         {{"start", "0"}, {"end", "32503680000000"}, {"xls", "false"}, {"page", "-1"}});
  ASSERT_EQ(all.value("code", 0), 200) << dumpJson(all);
  Json chenJing, zhao;
  for (const Json& r : all["items"]) {
    if (r.value("employeeId", 0) == 5) chenJing = r;
    if (r.value("employeeId", 0) == 9281) zhao = r;
  }
  ASSERT_TRUE(chenJing.is_object() && zhao.is_object()) << dumpJson(all);
  EXPECT_EQ(chenJing.value("chargeDeductCount", 0), 1);
  EXPECT_EQ(chenJing.value("chargeDeductMoney", 0.0), 500.0);
  EXPECT_EQ(chenJing.value("chargeDeductSalary", 0.0), 25.0);
  EXPECT_EQ(zhao.value("refId", 0), 9282);
  EXPECT_EQ(zhao.value("shopName", std::string()), "Tallora二店");

  // The commission corrected and then deleted; a period before the demo's has none.
  ASSERT_EQ(store(QStringLiteral("api/commission/update.do"), boss,
                  {{"money", "26.5"}, {"id", "9201"}, {"referid", "5"}, {"time", "1700000000000"}})
                .value("code", 0),
            200);
  EXPECT_EQ(store(QStringLiteral("api/commission/update.do"), boss,
                  {{"money", "1"}, {"id", "9201"}, {"referid", "9999"}, {"time", "1700000000000"}})
                .value("code", 0),
            4000);
  const Json then = store(QStringLiteral("api/audit2/queryemployeerecommendcardaudit.do"), boss,
                          {{"start", "1600000000000"}, {"end", "1700000000001"}, {"xls", "false"}, {"page", "-1"}});
  ASSERT_EQ(then["items"].size(), 1u) << dumpJson(then);
  EXPECT_EQ(then["items"][0].value("chargeDeductSalary", 0.0), 26.5);
  ASSERT_EQ(store(QStringLiteral("api/commission/delete.do"), boss, {{"id", "9201"}}).value("code", 0), 200);
  EXPECT_EQ(store(QStringLiteral("api/audit2/queryemployeerecommendcardaudit.do"), boss,
                  {{"start", "1600000000000"}, {"end", "1700000000001"}, {"xls", "false"}, {"page", "-1"}})
                .value("code", 0),
            9004);
}

}  // namespace tallora::standin::test
