// The account server's help-menu endpoints: the update check and log, the system notices,
// the feedback topics of each account and the contact rows.

#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

// Asks the account server's help endpoints as one signed-in account and compares codes and single
// columns of the answers. ask adds the current token to each request, so a test changes account,
// or drops its session, just by changing the token member. values flattens one key of the answered
// rows into a string list for comparison. The feedback test builds on its own earlier posts, so
// its counts depend on the order of the calls.
class HelpDeskApi : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = accountToken(demo::kBossLogin);
  }
  Json ask(const QString& endpoint, Fields fields = {}) {
    // The fields are a copy, so the caller's list does not gain the token.
    fields.append({QStringLiteral("token"), token});
    return account(endpoint, fields);
  }
  static QStringList values(const Json& answer, const char* key) {
    QStringList out;
    // An answer without items gives an empty list. Strings are taken as they are and numbers as
    // decimal text; a row lacking the key adds "0", so the length still equals the number of rows.
    for (const auto& i : answer.value("items", Json::array()))
      out << (i.contains(key) && i[key].is_string() ? toQString(i[key].get<std::string>())
                                                    : QString::number(i.value(key, qint64(0))));
    return out;
  }
  QString token;
};

TEST_F(HelpDeskApi, TheUpdatesAreThisClientsDeployedVersionsNewestFirst) {
  const Json check = ask(QStringLiteral("api/update/checkupdate.do"), {{"vc", "10100"}, {"ut", "DESKTOP_WINDOWS_CLIENT"}});
  ASSERT_EQ(check.value("code", 0), 200) << dumpJson(check);
  // The client already reports 10100 and is still answered with 10100, so the endpoint names the
  // newest deployed version even when it is not newer.
  EXPECT_EQ(check["object"]["vc"], 10100);  // the undeployed 1.1.1 is not offered
  const Json none = ask(QStringLiteral("api/update/checkupdate.do"), {{"vc", "1"}, {"ut", "IOS_CLIENT"}});
  EXPECT_EQ(none.value("code", 0), 200);
  // No update may be shown by a missing object or by a null one.
  EXPECT_FALSE(none.contains("object") && !none["object"].is_null());

  // As the update log asks.
  const Json log = ask(QStringLiteral("api/update/querylist.do"),
                       {{"criteria", "(({alias}.deployed = 1) and ({alias}.ut = 17))"},
                        {"order", R"({"direction":1,"field":"vc"})"},
                        {"page", "1"}});
  ASSERT_EQ(log.value("code", 0), 200) << dumpJson(log);
  // Direction 1 on vc sorts the highest version first.
  EXPECT_EQ(values(log, "version"), (QStringList{"1.1.0", "1.0.90", "1.0.80"}));
  // Criteria cut off in the middle are refused as malformed, not ignored.
  EXPECT_EQ(ask(QStringLiteral("api/update/querylist.do"), {{"criteria", "(({alias}.deployed = "}}).value("code", 0), 4000);
}

TEST_F(HelpDeskApi, FeedbackBelongsToItsAccount) {
  const Json topics = ask(QStringLiteral("api/feedback/querysummarylist.do"));
  ASSERT_EQ(topics.value("code", 0), 200) << dumpJson(topics);
  // Stops the test here if there is no topic, as the next line reads the first one.
  ASSERT_EQ(topics["items"].size(), 1u);
  const QString topic = QString::number(topics["items"][0].value("id", qint64(0)));
  const Json seeded = ask(QStringLiteral("api/feedback/querylist.do"), {{"id", topic}});
  EXPECT_EQ(values(seeded, "name"), (QStringList{"王老板", "客服"}));

  // A further question joins the topic; blanks are a message; an empty text is refused.
  EXPECT_EQ(ask(QStringLiteral("api/feedback/create.do"), {{"content", "  "}, {"id", topic}}).value("code", 0), 200);
  EXPECT_EQ(ask(QStringLiteral("api/feedback/create.do"), {{"content", ""}, {"id", topic}}).value("code", 0), 4001);
  // The two seeded entries and the message of blanks; the refused empty text added nothing.
  EXPECT_EQ(values(ask(QStringLiteral("api/feedback/querylist.do"), {{"id", topic}}), "content").size(), 3);
  // Without an id the question opens a topic of its own, which makes two.
  EXPECT_EQ(ask(QStringLiteral("api/feedback/create.do"), {{"content", "新问题"}}).value("code", 0), 200);
  EXPECT_EQ(ask(QStringLiteral("api/feedback/querysummarylist.do"))["items"].size(), 2u);

  // Another account sees none of it and cannot write into it.
  token = accountToken(demo::kCashierLogin);
  EXPECT_EQ(ask(QStringLiteral("api/feedback/querysummarylist.do")).value("code", 0), 9004);
  // Reading a foreign topic looks like an empty list (9004), while writing into it is refused with
  // 4003.
  EXPECT_EQ(ask(QStringLiteral("api/feedback/querylist.do"), {{"id", topic}}).value("code", 0), 9004);
  EXPECT_EQ(ask(QStringLiteral("api/feedback/create.do"), {{"content", "x"}, {"id", topic}}).value("code", 0), 4003);
}

TEST_F(HelpDeskApi, NoticesAndContactRowsAreServed) {
  const Json notices = ask(QStringLiteral("api/notice/querysysnoticelist.do"), {{"page", "1"}});
  ASSERT_EQ(notices.value("code", 0), 200) << dumpJson(notices);
  EXPECT_EQ(notices["items"].size(), 2u);
  const Json contact = ask(QStringLiteral("api/contractme/querylist.do"));
  ASSERT_EQ(contact.value("code", 0), 200) << dumpJson(contact);
  EXPECT_EQ(values(contact, "name"), (QStringList{"客服热线", "技术支持"}));
  EXPECT_EQ(contact["items"][1]["content"], "工作日 9:00-18:00");
  // Without a session nothing is answered.
  token.clear();
  // The token field is still posted, but with an empty value.
  EXPECT_NE(ask(QStringLiteral("api/contractme/querylist.do")).value("code", 0), 200);
}

}  // namespace
}  // namespace tallora::standin::test
