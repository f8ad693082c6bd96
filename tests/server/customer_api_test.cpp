// The member endpoints of the stand-in beyond the generic ones, and the kinds of member the
// demo store seeds for the member list.

#include "standin_fixture.h"

namespace tallora::standin::test {

TEST_F(StandinFixture, ClearingAPasswordNeedsItsRightAndSendsNoDigestBack) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  const QString employee = signIn(QStringLiteral("13800138003"));
  const QString one = QStringLiteral("1");
  Json refused = store(QStringLiteral("api/customer/password.do"), employee, {{QStringLiteral("id"), one}});
  EXPECT_NE(refused.value("code", 0), 200) << dumpJson(refused);

  const Json cleared = store(QStringLiteral("api/customer/password.do"), boss, {{QStringLiteral("id"), one}});
  ASSERT_EQ(cleared.value("code", 0), 200) << dumpJson(cleared);
  EXPECT_EQ(cleared.value("result", std::string()), "密码清除成功");
  EXPECT_FALSE(cleared["object"].contains("passwd"));
  const Json after = store(QStringLiteral("api/customer/query.do"), boss, {{QStringLiteral("id"), one}});
  EXPECT_TRUE(after["object"].value("passwd", Json()).is_null()) << dumpJson(after);
  EXPECT_EQ(after["object"].value("serial", std::string()), "8001");  // nothing else changed

  const Json missing = store(QStringLiteral("api/customer/wxpassword.do"), boss, {});
  EXPECT_EQ(missing.value("code", 0), 4001);
  const Json none = store(QStringLiteral("api/customer/wxpassword.do"), boss, {{QStringLiteral("id"), QStringLiteral("999")}});
  EXPECT_EQ(none.value("code", 0), 9004);
}

TEST_F(StandinFixture, TheDemoMembersCoverTheListsCases) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  const Json all = store(QStringLiteral("api/customer/querylist.do"), boss, {{QStringLiteral("page"), QStringLiteral("-1")}});
  ASSERT_EQ(all.value("code", 0), 200);
  bool noCard = false, lost = false, points = false, time = false, bothDebts = false;
  for (const Json& m : all["items"]) {
    EXPECT_TRUE(m.value("ldate", Json()).is_number()) << dumpJson(m);
    noCard |= m.value("serial", std::string("x")).empty();
    lost |= m.value("vs", std::string()) == "LOSS";
    const Json& grade = m["grade"];
    points |= grade.value("cardType", std::string()) == "POINTS";
    time |= grade.value("cardType", std::string()) == "TIME_CARD" && grade.value("onceCardRepeatBuy", false);
    bothDebts |= m.value("owConsume", 0.0) > 0 && m.value("owCharge", 0.0) > 0;
  }
  EXPECT_TRUE(noCard && lost && points && time && bothDebts);
}

}  // namespace tallora::standin::test
