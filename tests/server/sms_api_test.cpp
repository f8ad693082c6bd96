#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

class SmsApi : public StandinFixture {};

TEST_F(SmsApi, ABroadcastIsKeptUnreviewedAndListedNewestFirstWithTheChainsSignature) {
  // Mass SMS are the boss's page.
  EXPECT_EQ(store(QStringLiteral("api/customer/sendbroadcast.do"), signIn(demo::kCashierLogin),
                  {{"mobile", "13900139001"}, {"content", "x"}, {"number", "1"}})
                .value("code", 0),
            4003);
  const QString token = signIn(demo::kBossLogin);
  const Json sign = account(QStringLiteral("api/auth/getSmsSignStatus.do"), {{"token", token}, {"cloudId", "1"}});
  ASSERT_EQ(sign.value("code", 0), 200) << dumpJson(sign);
  EXPECT_EQ(sign["object"]["signature"], "Tallora");
  EXPECT_EQ(sign["object"]["status"], 1);

  struct Case {
    Fields fields;
    int code;
  };
  // Only the first case is accepted. The others give a five-digit number among the mobiles, no
  // content at all, and a number of 0. A missing field answers 4001, a field that is there with a
  // refused value 4000.
  const Case cases[] = {
      {{{"mobile", "13900139001,13900139002"}, {"content", " 本周六全场八折 "}, {"number", "4"}}, 200},
      {{{"mobile", "13900139001,12345"}, {"content", "本周六全场八折"}, {"number", "2"}}, 4000},
      {{{"mobile", "13900139001"}, {"number", "1"}}, 4001},
      {{{"mobile", "13900139001"}, {"content", "本周六全场八折"}, {"number", "0"}}, 4000},
  };
  for (const Case& c : cases) {
    const Json a = store(QStringLiteral("api/customer/sendbroadcast.do"), token, c.fields);
    EXPECT_EQ(a.value("code", 0), c.code) << dumpJson(a);
  }

  const Json log = account(QStringLiteral("api/inner/querysmsbroadcastlog.do"),
                           {{"token", token}, {"cloudId", "1"}, {"page", "1"}});
  ASSERT_EQ(log.value("code", 0), 200) << dumpJson(log);
  // Two demo rows and one accepted send make three, so neither the refused cases nor the cashier's
  // attempt left a record. It is an ASSERT because the rows are indexed below.
  ASSERT_EQ(log["items"].size(), 3u);  // the two of the demo data, then the new one first
  const Json& sent = log["items"][0];
  EXPECT_EQ(sent["mobile"], "13900139001,13900139002");
  EXPECT_EQ(sent["content"], " 本周六全场八折 ");  // as typed
  EXPECT_EQ(sent["smsCount"], 4);
  EXPECT_EQ(sent["examineStatus"], "status_0");
  EXPECT_EQ(log["items"][2]["examineStatus"], "status_2");
  EXPECT_FALSE(log["page"]["hasNext"].get<bool>());

  // Another chain's records are not the caller's.
  for (const char* endpoint : {"api/auth/getSmsSignStatus.do", "api/inner/querysmsbroadcastlog.do"})
    EXPECT_EQ(account(QString::fromLatin1(endpoint), {{"token", token}, {"cloudId", "99"}}).value("code", 0), 4003)
        << endpoint;
}

}  // namespace
}  // namespace tallora::standin::test

namespace tallora::standin::test {
namespace {

TEST_F(SmsApi, ASignatureApplicationNeedsItsPhotosAndIsRefusedOnceApproved) {
  const QString token = signIn(demo::kBossLogin);
  const Fields whole{{"token", token},
                     {"signature", "演示店"},
                     {"businessLicense", "http://x/a.jpg"},
                     {"legalPersonIdCardFront", "http://x/b.jpg"},
                     {"legalPersonIdCardBack", "http://x/c.jpg"}};
  Fields noBack = whole;
  // Drops whichever pair stands last, so legalPersonIdCardBack has to remain the final entry of
  // whole.
  noBack.removeLast();
  EXPECT_EQ(account(QStringLiteral("api/auth/applySmsSign.do"), noBack).value("code", 0), 4001);
  // The demo chain's signature is approved: nothing is applied for again.
  EXPECT_EQ(account(QStringLiteral("api/auth/applySmsSign.do"), whole).value("code", 0), 4000);
  // Reads the signature back to show that the refused application for 演示店 did not replace it.
  const Json sign = account(QStringLiteral("api/auth/getSmsSignStatus.do"), {{"token", token}, {"cloudId", "1"}});
  EXPECT_EQ(sign["object"]["signature"], "Tallora");
}

}  // namespace
}  // namespace tallora::standin::test
