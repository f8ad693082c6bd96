/*
 * Checks two sides of customer notices on the demo store: what happens to a posted notice, and
 * which settings and member fields a client reads before sending one. The first test posts a table
 * of notices, compares each answer's code, then reads the stored posts straight from the server's
 * records. The second reads the store's options and two members over the API. Both sign in as the
 * boss first and pass that token to each call.
 */
#include "lib/context.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

class NoticeApi : public StandinFixture {};

TEST_F(NoticeApi, EveryPostIsKeptAndWeChatNeedsABoundMember) {
  const QString token = signIn(demo::kBossLogin);
  struct Case {
    const char* endpoint;
    Fields fields;
    int code;
  };
  // Member 1 is bound to WeChat, member 2 is not; the demo bill 1 and recharge log 1 are member 1's.
  const Case cases[] = {
      {"api/consume/sendsms.do", {{"id", "1"}, {"modify", "1"}, {"sendWx", "false"}}, 200},
      {"api/consume/sendsms.do", {{"id", "1"}, {"sendWx", "true"}}, 200},
      {"api/customer/chargesmsv2.do", {{"logid", "1"}, {"sendWx", "true"}}, 200},
      {"api/customer/chargesmsv2.do", {{"logid", "9"}, {"customerId", "2"}, {"points", "30"}}, 200},
      {"api/customer/chargesmsv2.do", {{"logid", "9"}, {"customerId", "2"}, {"sendWx", "true"}}, 4000},
      {"api/expense/sendsms.do", {{"id", "404"}, {"sendWx", "true"}}, 4000},
      {"api/expense/sendsms.do", {{"sendWx", "false"}}, 4001},
  };
  int kept = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    const Json answer = store(QString::fromLatin1(c.endpoint), token, c.fields);
    EXPECT_EQ(answer.value("code", 0), c.code) << dumpJson(answer);
    // A post answered with 4000 is still kept; one answered with 4001 is not. Seven cases thus
    // leave six records.
    if (c.code != 4001) ++kept;
  }
  const auto posts = _server->context()->records.list(QStringLiteral("noticepost"), RecordScope{RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId});
  // Stops the test on a wrong count, so the indexes below stay in range.
  ASSERT_EQ(posts.size(), kept);
  // Posts are listed in the order sent, and the endpoint is stored without "api/" and ".do".
  EXPECT_EQ(posts[0].json.value("endpoint", std::string()), "consume/sendsms");
  EXPECT_EQ(posts[0].json.value("modify", std::string()), "1");
  EXPECT_EQ(posts[3].json.value("points", std::string()), "30");
  EXPECT_FALSE(posts[0].json.contains("token"));
}

TEST_F(NoticeApi, TheDemoStoreSendsSmsByTheServerAndAsksFirst) {
  const QString token = signIn(demo::kBossLogin);
  const Json options = store(QStringLiteral("api/store/getoptions.do"), token);
  QMap<QString, QString> byKey;
  for (const auto& o : options["items"]) byKey[toQString(o.value("key", std::string()))] = toQString(o.value("value", std::string()));
  EXPECT_EQ(byKey.value("sendbycloud_sms"), "1");
  EXPECT_EQ(byKey.value("wechat_after_consume"), "1");
  const Json bound = store(QStringLiteral("api/customer/query.do"), token, {{"id", "1"}});
  EXPECT_EQ(bound["object"].value("wx", false), true) << dumpJson(bound);
  const Json noSms = store(QStringLiteral("api/customer/query.do"), token, {{"id", "5"}});
  // The fallback of -1 makes a missing field fail instead of passing for 0.
  EXPECT_EQ(noSms["object"].value("smsPolicy", -1), 0);
}

}  // namespace
}  // namespace tallora::standin::test
