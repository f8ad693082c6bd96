// The option pages' endpoints: the chain's WeChat official account on the account server,
// the booking hours of the caller's store, and the boss's own chain options.

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

// The tests reach two servers through the fixture: `store()` for the store's endpoints and
// `account()` for the `api/wx` and `api/auth` ones. Only the account server's requests need the
// wrapper below, which adds the session and the store to each.
class StandinStoreOptionsTest : public StandinFixture {
 protected:
  // An account-server request as the client sends it, with the session and the store.
  Json wx(const QString& endpoint, const QString& token, Fields fields = {}) {
    // `fields` is a copy of the caller's list, so a table row such as `r.fields` keeps its own
    // content when the two common fields are appended.
    fields.append({QStringLiteral("token"), token});
    fields.append({QStringLiteral("storeid"), QString::number(demo::kStoreId)});
    return account(endpoint, fields);
  }
};

}  // namespace

TEST_F(StandinStoreOptionsTest, TheOfficialAccountIsTheChainsAndItsSettingsNeedTheOptionsRight) {
  const QString boss = signIn(demo::kBossLogin);
  const Json record = wx(QStringLiteral("api/wx/queryoption.do"), boss);
  ASSERT_EQ(codeOrZero(record), 200) << dumpJson(record);
  EXPECT_EQ(record["object"]["cloudId"], demo::kCloudId);
  EXPECT_EQ(record["object"]["member"], true);
  // The key itself has to be missing; an empty `secret` would fail here too.
  EXPECT_FALSE(record["object"].contains("secret"));
  // Without the store it asks for, the caller sees no account.
  EXPECT_EQ(codeOrZero(account(QStringLiteral("api/wx/queryoption.do"), {{QStringLiteral("token"), boss}})), 9004);

  // The save and the record name one switch differently: `service` goes in and `showService` comes
  // back, while `member` and `welcome` keep their names. The markup in the welcome text has to
  // return unescaped.
  const Json saved = wx(QStringLiteral("api/wx/setoption.do"), boss,
                        {{"service", "true"}, {"member", "false"}, {"welcome", "<b>欢迎</b>"}});
  ASSERT_EQ(codeOrZero(saved), 200) << dumpJson(saved);
  const Json after = wx(QStringLiteral("api/wx/queryoption.do"), boss);
  EXPECT_EQ(after["object"]["member"], false);
  EXPECT_EQ(after["object"]["showService"], true);
  EXPECT_EQ(after["object"]["welcome"], "<b>欢迎</b>");

  // A field that is there but unusable answers 4000: a word that is no boolean, or a welcome of
  // 256 characters. A field left out answers 4001, as `service` is in the third row. The last row
  // is well formed, so its 4003 comes from the login alone.
  const struct {
    const char* login;
    Fields fields;
    int code;
  } refusals[] = {
      {"13800138000", {{"service", "true"}, {"member", "maybe"}, {"welcome", ""}}, 4000},
      {"13800138000", {{"service", "true"}, {"member", "true"}, {"welcome", QString(256, u'字')}}, 4000},
      {"13800138000", {{"member", "true"}, {"welcome", ""}}, 4001},
      {"13800138003", {{"service", "true"}, {"member", "true"}, {"welcome", ""}}, 4003},  // an employee
  };
  for (const auto& r : refusals) {
    const Json j = wx(QStringLiteral("api/wx/setoption.do"), signIn(QString::fromLatin1(r.login)), r.fields);
    EXPECT_EQ(codeOrZero(j), r.code) << r.login << " " << dumpJson(j);
  }
  // The refused rows carry an empty or overlong welcome, so a refusal that still wrote something
  // would have replaced the text of the save above. The loop's further sign-ins must leave the
  // `boss` session usable for this read.
  EXPECT_EQ(wx(QStringLiteral("api/wx/queryoption.do"), boss)["object"]["welcome"], "<b>欢迎</b>");
}

TEST_F(StandinStoreOptionsTest, TheBookingHoursAreThePlainFieldsOfTheCallersStore) {
  const QString manager = signIn(demo::kManagerLogin);
  // The request names no store. The server takes it from the manager's session, and the id in the
  // answer shows which one it changed.
  const Json j =
      store(QStringLiteral("api/store/update.do"), manager, {{"yuyueStart", "09:00"}, {"yuyueEnd", "凌晨02:00"}});
  ASSERT_EQ(codeOrZero(j), 200) << dumpJson(j);
  EXPECT_EQ(j["object"]["id"], demo::kStoreId);
  const Json stores = store(QStringLiteral("api/store/querylistbycloudid.do"), manager, {{"cloudId", "1"}});
  // Without this flag the test would pass with nothing compared if the list did not hold the store
  // at all.
  bool found = false;
  for (const auto& s : stores["items"]) {
    if (s["id"] != demo::kStoreId) continue;
    found = true;
    EXPECT_EQ(s["yuyueStart"], "09:00");
    EXPECT_EQ(s["yuyueEnd"], "凌晨02:00");
    EXPECT_NE(s.value("shopName", std::string()), "");  // the rest of the record stays
  }
  EXPECT_TRUE(found);

  // Either hour may be sent alone, but a request with neither answers 4001. As an end, 24:00 is
  // still accepted and 24:30 is not. The hour needs two digits, so 9:00 is refused where 09:00 was
  // saved above, and the prefix 凌晨 needs a time after it.
  const struct {
    Fields fields;
    int code;
  } cases[] = {{{{"yuyueEnd", "24:00"}}, 200},
               {{{"yuyueEnd", "24:30"}}, 4000},
               {{{"yuyueStart", "9:00"}}, 4000},
               {{{"yuyueStart", "凌晨"}}, 4000},
               {{}, 4001}};
  // The message shows the first value sent. The last row has no fields, and `first()` must not be
  // called on an empty list, hence the check before it.
  for (const auto& c : cases)
    EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/update.do"), manager, c.fields)), c.code)
        << (c.fields.isEmpty() ? std::string() : c.fields.first().second.toStdString());
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/update.do"), signIn(demo::kEmployeeLogin), {{"yuyueEnd", "23:00"}})),
            4003);
}

// The reservation options page saves its booking hours by its own rights, as its other
// options; the store record stays the branch management's and the shop profile its pages'.
TEST_F(StandinStoreOptionsTest, TheBookingHoursNeedTheirPagesRightsAndTheStoreRecordTheBranchManagement) {
  // Reads the store's record as the given session sees it. If the list lacks the store the result
  // is a null Json, which the `is_object()` check on `before` turns into a failure.
  const auto ownStore = [&](const QString& token) {
    const Json stores = store(QStringLiteral("api/store/querylistbycloudid.do"), token, {{"cloudId", "1"}});
    for (const Json& s : stores["items"])
      if (s["id"] == demo::kStoreId) return s;
    return Json();
  };
  const QString boss = signIn(demo::kBossLogin);
  const Json before = ownStore(boss);
  ASSERT_TRUE(before.is_object());
  const QString record = QStringLiteral(R"({"id":%1,"item":"改名店"})").arg(demo::kStoreId);
  // The order of the rows matters, because the two accepted ones build on each other. The
  // accountant saves 08:30 and 凌晨01:00, then the cashier sends an end only, so 23:30 replaces
  // 凌晨01:00 while 08:30 stays. Rows that mix hours with a shop field are refused as a whole, by
  // the right or the check belonging to that other field.
  const struct {
    const char* who;
    QString login;
    Fields fields;
    int code;
    const char* result;  // the refusal's text
  } cases[] = {
      {"a technician's hours", demo::kEmployeeLogin, {{"yuyueStart", "07:00"}, {"yuyueEnd", "21:00"}}, 4003,
       "无权使用“会员预约设置”"},
      {"the accountant's store record", QStringLiteral("13800138004"), {{"store", record}}, 4003,
       "无权使用“分店管理”"},
      {"the accountant's hours with the shop's name", QStringLiteral("13800138004"),
       {{"yuyueStart", "07:00"}, {"shopname", "改名店"}}, 4003, "无权使用“公众号商户信息设置”"},
      {"the cashier's hours with a malformed phone", demo::kCashierLogin,
       {{"yuyueEnd", "21:00"}, {"tel", QString(40, u'1')}}, 4000, "店面信息过长"},
      {"the accountant's hours", QStringLiteral("13800138004"), {{"yuyueStart", "08:30"}, {"yuyueEnd", "凌晨01:00"}},
       200, nullptr},
      {"the cashier's end", demo::kCashierLogin, {{"yuyueEnd", "23:30"}}, 200, nullptr},
  };
  for (const auto& c : cases) {
    const Json j = store(QStringLiteral("api/store/update.do"), signIn(c.login), c.fields);
    EXPECT_EQ(codeOrZero(j), c.code) << c.who << " " << dumpJson(j);
    // Accepted rows have a null `result`, which can't be compared with a string, so the text is
    // checked for refusals only.
    if (c.result) {
      EXPECT_EQ(j.value("result", std::string()), c.result) << c.who;
    }
  }
  const Json after = ownStore(boss);
  EXPECT_EQ(after["yuyueStart"], "08:30");
  EXPECT_EQ(after["yuyueEnd"], "23:30");
  // The refused rows tried to change the store's name and phone. A field absent from both records
  // compares as null with null and counts as unchanged.
  for (const char* kept : {"item", "shopName", "tel"}) EXPECT_EQ(after.value(kept, Json()), before.value(kept, Json())) << kept;
}

TEST_F(StandinStoreOptionsTest, TheMemberSearchModeIsTheBosssOwn) {
  // Both logins send this same option, so the different codes can only come from who is asking.
  const QString option = QStringLiteral(R"([{"value":"true","cloudId":1,"key":"search_customer_mode"}])");
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/op/setoptions.do"), signIn(demo::kManagerLogin),
                         {{"cloudid", "1"}, {"option", option}})),
            4003);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/op/setoptions.do"), signIn(demo::kBossLogin),
                         {{"cloudid", "1"}, {"option", option}})),
            200);
}

// The member notification page's save, as the page sends it: its store options, then its
// operator options. Whoever holds the page's rights saves it, whatever the role.
TEST_F(StandinStoreOptionsTest, AnOptionPageIsSavedByItsRightsNotByTheRole) {
  // The two options go to different endpoints: this one to the store's, with a null `cloudId`, and
  // the next to the operator's, where the chain is named both inside the option and in the
  // `cloudid` field beside it.
  const QString storeOption = QStringLiteral(R"([{"key":"sendbycloud_sms","value":"2","cloudId":null}])");
  const QString bossOption = QStringLiteral(R"([{"key":"wx_message_show_customer_name","value":"true","cloudId":1}])");
  // Gives an option's value as text. A missing key and a value that is not a string both give an
  // empty string; the type is tested first because `get<std::string>()` throws on anything else.
  const auto valueOf = [&](const QString& token, const char* endpoint, const char* key) {
    const Json options = store(QString::fromLatin1(endpoint), token);
    for (const Json& o : options["items"])
      if (o["key"] == key) return o["value"].is_string() ? o["value"].get<std::string>() : std::string();
    return std::string();
  };
  const QString boss = signIn(demo::kBossLogin);
  // The values are read before any save, so the check after the technician's refusals needs no
  // knowledge of what the demo data holds.
  const std::string storeBefore = valueOf(boss, "api/store/getoptions.do", "sendbycloud_sms");
  const std::string bossBefore = valueOf(boss, "api/op/getoptions.do", "wx_message_show_customer_name");

  // A technician holds no options right: nothing of hers is kept.
  const QString technician = signIn(demo::kEmployeeLogin);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/setoptions.do"), technician, {{"option", storeOption}})), 4003);
  EXPECT_EQ(
      codeOrZero(store(QStringLiteral("api/op/setoptions.do"), technician, {{"cloudid", "1"}, {"option", bossOption}})),
      4003);
  EXPECT_EQ(valueOf(boss, "api/store/getoptions.do", "sendbycloud_sms"), storeBefore);
  EXPECT_EQ(valueOf(boss, "api/op/getoptions.do", "wx_message_show_customer_name"), bossBefore);

  const QString accountant = signIn(QStringLiteral("13800138004"));
  const Json stored = store(QStringLiteral("api/store/setoptions.do"), accountant, {{"option", storeOption}});
  ASSERT_EQ(codeOrZero(stored), 200) << dumpJson(stored);
  const Json chained =
      store(QStringLiteral("api/op/setoptions.do"), accountant, {{"cloudid", "1"}, {"option", bossOption}});
  ASSERT_EQ(codeOrZero(chained), 200) << dumpJson(chained);
  // The boss reads back what the accountant saved, so the options belong to the store and the
  // chain and not to the session that wrote them.
  EXPECT_EQ(valueOf(boss, "api/store/getoptions.do", "sendbycloud_sms"), "2");
  EXPECT_EQ(valueOf(boss, "api/op/getoptions.do", "wx_message_show_customer_name"), "true");
}

TEST_F(StandinStoreOptionsTest, TheMenuIsKeptAsSentForTheCallersOwnAccountOnly) {
  const QString boss = signIn(demo::kBossLogin);
  const Json seeded = wx(QStringLiteral("api/wx/queryoption.do"), boss)["object"];
  // `menu` and `extraInfos` are strings that hold JSON, so each is parsed a second time before its
  // content can be looked at.
  const Json seededMenu = Json::parse(seeded["menu"].get<std::string>());
  EXPECT_EQ(seededMenu["menu"]["button"].size(), 2u);
  EXPECT_EQ(Json::parse(seeded["extraInfos"].get<std::string>())[0]["p_type"], "usercoupon");

  // The menu is compared as text, nulls and key order included. Parsing it and writing it out with
  // sorted keys would move `sub_button` ahead of `type` and fail the test.
  const QString menu = QStringLiteral(
      R"({"menu":{"button":[{"appid":null,"name":"会员","p_type":null,"pagepath":null,"type":null,"url":null,"sub_button":null}]}})");
  const Json saved = wx(QStringLiteral("api/auth/savewxmenuinfo.do"), boss,
                        {{"cloudId", "1"}, {"menu", menu}, {"extra", "null"}});
  ASSERT_EQ(codeOrZero(saved), 200) << dumpJson(saved);
  const Json after = wx(QStringLiteral("api/wx/queryoption.do"), boss)["object"];
  EXPECT_EQ(after["menu"], menu.toStdString());
  // The extra infos come back as the four-letter text that was sent, not as a JSON null.
  EXPECT_EQ(after["extraInfos"], "null");

  // A menu has to parse and have at least one button. The extra infos may be `null`, but an object
  // is refused.
  const struct {
    const char* login;
    Fields fields;
    int code;
  } refusals[] = {
      {"13800138000", {{"cloudId", "2"}, {"menu", menu}, {"extra", "null"}}, 4003},  // another account
      {"13800138003", {{"cloudId", "4"}, {"menu", menu}, {"extra", "null"}}, 4003},  // an employee
      {"13800138000", {{"cloudId", "1"}, {"menu", R"({"menu":{"button":[]}})"}, {"extra", "null"}}, 4000},
      {"13800138000", {{"cloudId", "1"}, {"menu", "{"}, {"extra", "null"}}, 4000},
      {"13800138000", {{"cloudId", "1"}, {"menu", menu}, {"extra", "{}"}}, 4000},
  };
  for (const auto& r : refusals) {
    const Json j = wx(QStringLiteral("api/auth/savewxmenuinfo.do"), signIn(QString::fromLatin1(r.login)), r.fields);
    EXPECT_EQ(codeOrZero(j), r.code) << r.login << " " << dumpJson(j);
  }
  EXPECT_EQ(wx(QStringLiteral("api/wx/queryoption.do"), boss)["object"]["menu"], menu.toStdString());
}

// The reply list starts with two entries; one is created and deleted again, so the count is back
// at two and only the text of reply 9401 differs.
TEST_F(StandinStoreOptionsTest, RepliesAreTheChainsAndTheUniversalOneKeepsNoKeyword) {
  const QString boss = signIn(demo::kBossLogin);
  const Json seeded = wx(QStringLiteral("api/wx/queryreplylist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(codeOrZero(seeded), 200) << dumpJson(seeded);
  ASSERT_EQ(seeded["items"].size(), 2u);

  const Json created = wx(QStringLiteral("api/wx/createreply.do"), boss, {{"keyword", "地址"}, {"content", "人民路1号"}});
  ASSERT_EQ(codeOrZero(created), 200) << dumpJson(created);
  EXPECT_EQ(created["object"]["keyWord"], "地址");
  // The deletion uses the id the server has just given out, so it can't hit one of the seeded
  // replies.
  const QString id = QString::number(created["object"]["id"].get<qint64>());
  // The universal reply's entry sends the content only: the keyword stays empty.
  EXPECT_EQ(codeOrZero(wx(QStringLiteral("api/wx/updatereply.do"), boss, {{"id", "9401"}, {"content", "稍等"}})), 200);
  EXPECT_EQ(codeOrZero(wx(QStringLiteral("api/wx/deletereply.do"), boss, {{"id", id}})), 200);
  const Json after = wx(QStringLiteral("api/wx/queryreplylist.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(after["items"].size(), 2u);
  for (const Json& r : after["items"])
    if (r["id"] == 9401) {
      EXPECT_EQ(r["keyWord"], "");
      EXPECT_EQ(r["content"], "稍等");
    }

  // Missing content answers 4001, content of 501 characters 4000, and an update of an id that
  // can't be found 9004. The employee's request is complete, so only her rights refuse it.
  const struct {
    const char* login;
    const char* endpoint;
    Fields fields;
    int code;
  } refusals[] = {
      {"13800138000", "api/wx/createreply.do", {{"keyword", "a"}}, 4001},
      {"13800138000", "api/wx/createreply.do", {{"keyword", "a"}, {"content", QString(501, u'字')}}, 4000},
      {"13800138000", "api/wx/updatereply.do", {{"id", "1"}, {"content", "x"}}, 9004},
      {"13800138003", "api/wx/createreply.do", {{"keyword", "a"}, {"content", "x"}}, 4003},  // an employee
  };
  for (const auto& r : refusals) {
    const Json j = wx(QString::fromLatin1(r.endpoint), signIn(QString::fromLatin1(r.login)), r.fields);
    EXPECT_EQ(codeOrZero(j), r.code) << r.endpoint << " " << dumpJson(j);
  }
}
