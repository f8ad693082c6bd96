// The official account's broadcasts on the account server: the chain's own list and count,
// the limit of four a month, and who may send.

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

class WxBroadcastApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    _clock = [this] { return now.toMSecsSinceEpoch(); };
    StandinFixture::SetUp();
  }
  // The fields are taken by value, since the token and the store are appended to them. The store
  // can be given to ask for one the caller has no part in.
  Json wxb(const QString& endpoint, const QString& token, Fields fields = {},
           const QString& storeId = QString::number(demo::kStoreId)) {
    fields.append({QStringLiteral("token"), token});
    fields.append({QStringLiteral("storeid"), storeId});
    return account(endpoint, fields);
  }
  // The count is the bare number in "object". An answer without one gives -1, which no test
  // expects.
  qint64 countOf(const QString& token, const char* month) {
    const Json j = wxb(QStringLiteral("api/wx/querybroadcastcount.do"), token, {{"month", month}});
    EXPECT_EQ(codeOrZero(j), 200) << dumpJson(j);
    return j.value("object", Json(-1)).get<qint64>();
  }

  // Lies in 202603, the month of the seeded broadcasts.
  QDateTime now{QDate(2026, 3, 20), QTime(10, 0)};
};

}  // namespace

TEST_F(WxBroadcastApiTest, TheSeededMonthHoldsThreeAndTheFourthIsTheLastOneSent) {
  const QString boss = signIn(demo::kBossLogin);
  EXPECT_EQ(countOf(boss, "202603"), 3);
  EXPECT_EQ(countOf(boss, "202602"), 0);
  const Json list = wxb(QStringLiteral("api/wx/querybroadcastlist.do"), boss,
                        {{"page", "1"}, {"order", R"({"direction":1,"field":"cdate"})"}});
  ASSERT_EQ(codeOrZero(list), 200) << dumpJson(list);
  ASSERT_EQ(list["items"].size(), 3u);
  EXPECT_EQ(list["items"][0]["id"], 9352);  // newest first
  EXPECT_EQ(list["items"][2]["id"], 9350);

  const Json sent = wxb(QStringLiteral("api/wx/broadcast.do"), boss, {{"message", "周末八折"}});
  ASSERT_EQ(codeOrZero(sent), 200) << dumpJson(sent);
  EXPECT_EQ(sent["object"]["content"], "周末八折");
  EXPECT_EQ(sent["object"]["month"], 202603);
  EXPECT_EQ(sent["object"]["cdate"], now.toMSecsSinceEpoch());
  EXPECT_EQ(countOf(boss, "202603"), 4);

  // With four already sent the next is refused, and neither the count nor the list may grow.
  const Json fifth = wxb(QStringLiteral("api/wx/broadcast.do"), boss, {{"message", "再来一条"}});
  EXPECT_EQ(codeOrZero(fifth), 4000);
  EXPECT_EQ(fifth["result"], "每月最多群发4条消息");
  EXPECT_EQ(countOf(boss, "202603"), 4);
  EXPECT_EQ(wxb(QStringLiteral("api/wx/querybroadcastlist.do"), boss, {{"page", "1"}})["items"].size(), 4u);

  // A new month starts again from none.
  now = QDateTime(QDate(2026, 4, 1), QTime(0, 5));
  // April begins at 0, so the message goes out although March is full, and March keeps its 4. The
  // token from the sign-in of 20 March still serves here.
  EXPECT_EQ(codeOrZero(wxb(QStringLiteral("api/wx/broadcast.do"), boss, {{"message", "四月新品"}})), 200);
  EXPECT_EQ(countOf(boss, "202604"), 1);
  EXPECT_EQ(countOf(boss, "202603"), 4);
}

TEST_F(WxBroadcastApiTest, OnlyTheBossOfTheStoresOwnChainReadsAndSendsWithAWellFormedForm) {
  const QString boss = signIn(demo::kBossLogin);
  // The codes part three kinds of refusal: 4003 for a caller or a store without the right, 4001
  // for a field that is missing or only blanks, 4000 for a value that is there but out of bounds,
  // such as month 13 or a text of 501 characters.
  const struct {
    QString login;
    const char* endpoint;
    Fields fields;
    QString storeId;
    int code;
  } refusals[] = {
      {demo::kManagerLogin, "api/wx/broadcast.do", {{"message", "x"}}, QString::number(demo::kStoreId), 4003},
      {demo::kEmployeeLogin, "api/wx/querybroadcastlist.do", {{"page", "1"}}, QString::number(demo::kStoreId), 4003},
      {demo::kBossLogin, "api/wx/querybroadcastcount.do", {{"month", "202603"}}, QStringLiteral("999"), 4003},
      {demo::kBossLogin, "api/wx/broadcast.do", {}, QString::number(demo::kStoreId), 4001},
      {demo::kBossLogin, "api/wx/broadcast.do", {{"message", "  "}}, QString::number(demo::kStoreId), 4001},
      {demo::kBossLogin, "api/wx/broadcast.do", {{"message", QString(501, u'字')}}, QString::number(demo::kStoreId), 4000},
      {demo::kBossLogin, "api/wx/querybroadcastcount.do", {{"month", "202613"}}, QString::number(demo::kStoreId), 4000},
      {demo::kBossLogin, "api/wx/querybroadcastcount.do", {}, QString::number(demo::kStoreId), 4001},
  };
  for (const auto& r : refusals) {
    // The boss's token is used again for her rows; the other roles sign in when their row comes.
    const QString token = r.login == demo::kBossLogin ? boss : signIn(r.login);
    const Json j = wxb(QString::fromLatin1(r.endpoint), token, r.fields, r.storeId);
    EXPECT_EQ(codeOrZero(j), r.code) << r.endpoint << " " << r.login.toStdString() << " " << dumpJson(j);
  }
  EXPECT_EQ(countOf(boss, "202603"), 3);  // nothing refused was kept
}
