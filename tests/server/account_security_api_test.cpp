// The signed-in user's own account on the stand-in: the profile, the PC binding and policy,
// the password (changed by the old one, reset by a code), the security and login phones,
// and the log of sign-ins. Every change carries its proof: the password digest or codes.

#include <QRegularExpression>

#include "standin_fixture.h"
#include "support/log_capture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

const QString kManager = demo::kManagerLogin;

// Calls the account endpoints, mostly as the demo manager. post() adds the session token to a
// request, proof() supplies the login and password digest that a change demands, and loginAnswer()
// signs in anew so that a test can read what was stored.
class AccountSecurityApiTest : public StandinFixture {
 protected:
  // Asks for a code for the purpose `ct` and reads it from the line the stand-in prints; the
  // answer's code when it was refused.
  QString code(const QString& mobile, const char* ct, const QString& token = {}) {
    console.clear();
    Fields f{{"mobile", mobile}, {"ct", ct}};
    // Some purposes need a session, others such as the password reset work without one, so the
    // token is sent when given.
    if (!token.isEmpty()) f += Fields{{"token", token}};
    const Json j = account(QStringLiteral("api/sms/verifycode.do"), f);
    // A refusal comes back as its code in text, so a test can compare with "4000" or "9000"
    // directly.
    if (j.value("code", 0) != 200) return QString::number(j.value("code", 0));
    for (const QString& line : console.lines()) {
      const auto m = QRegularExpression(QStringLiteral("verification code for %1 \\(ct %2\\): (\\d{4})")
                                            .arg(mobile, QString::fromLatin1(ct)))
                         .match(line);
      if (m.hasMatch()) return m.captured(1);
    }
    return {};
  }
  // The fields are taken by value: the token is added to a copy and the caller can send the same
  // set again, as is done with bind for binding and unbinding.
  Json post(const char* endpoint, const QString& token, Fields f) {
    f += Fields{{"token", token}};
    return account(QString::fromLatin1(endpoint), f);
  }
  // The model name sent here is what the sign-in log later shows as the description.
  Json loginAnswer(const QString& login, const QString& password = demo::kPassword) {
    return account(QStringLiteral("api/auth/login.do"), {{"login", login}, {"password", md5Hex(password)}, {"model", "PC-1"}});
  }
  Fields proof(const QString& password = demo::kPassword) { return {{"login", kManager}, {"password", md5Hex(password)}}; }
  tallora::test::LogCapture console;
};

}  // namespace

TEST_F(AccountSecurityApiTest, EveryChangeOfTheProfileAndPolicyNeedsTheRightDigestAndShowsAtTheNextLogin) {
  const QString token = accountToken(kManager);
  Fields wrong = proof(QStringLiteral("654321"));
  wrong += Fields{{"name", "别人"}};
  EXPECT_EQ(post("api/auth/update.do", token, wrong).value("code", 0), 4100);
  // Another account's login with its right password is no proof for this session.
  EXPECT_EQ(post("api/auth/update.do", token, {{"login", demo::kBossLogin}, {"password", md5Hex(demo::kPassword)}})
                .value("code", 0),
            4100);

  Fields update = proof();
  update += Fields{{"name", "李店长新"}, {"identity", "31010419900101123X"}};
  EXPECT_EQ(post("api/auth/update.do", token, update).value("code", 0), 200);
  Fields policy = proof();
  policy += Fields{{"policy", "1"}};
  EXPECT_EQ(post("api/auth/setpolicy.do", token, policy).value("code", 0), 200);
  Fields bind = proof();
  bind += Fields{{"sn", "PC0001"}};
  EXPECT_EQ(post("api/auth/bindpc.do", token, bind).value("code", 0), 200);

  // The three changes are read from a new login: the policy sent as "1" comes back as the number
  // 1, and the binding shows as bindMode 2 until unbindpc.do sets it to 0.
  const Json a = loginAnswer(kManager)["object"];
  EXPECT_EQ(a["name"], "李店长新");
  EXPECT_EQ(a["identity"], "31010419900101123X");
  EXPECT_EQ(a["loginPolicy"], 1);
  EXPECT_EQ(a["bindMode"], 2);
  EXPECT_EQ(post("api/auth/unbindpc.do", token, bind).value("code", 0), 200);
  EXPECT_EQ(loginAnswer(kManager)["object"]["bindMode"], 0);

  // The proof is right here, so the 4000 is about the policy value and not about the password.
  Fields badPolicy = proof();
  badPolicy += Fields{{"policy", "2"}};
  EXPECT_EQ(post("api/auth/setpolicy.do", token, badPolicy).value("code", 0), 4000);
}

TEST_F(AccountSecurityApiTest, APasswordChangesByTheOldOneOrByACodeToTheLoginPhoneAndOnlyAsADigest) {
  const QString token = accountToken(kManager);
  Fields change = proof(QStringLiteral("000000"));
  change += Fields{{"newpassword", md5Hex(QStringLiteral("abc123"))}};
  EXPECT_EQ(post("api/auth/password.do", token, change).value("code", 0), 4100);
  // The old password is right but the new one is plain text instead of a digest, which gives 4000.
  // Neither refusal may change anything, as the next call still proves itself with the old
  // password.
  Fields clear = proof();
  clear += Fields{{"newpassword", "abc123"}};
  EXPECT_EQ(post("api/auth/password.do", token, clear).value("code", 0), 4000);
  change = proof();
  change += Fields{{"newpassword", md5Hex(QStringLiteral("abc123"))}};
  EXPECT_EQ(post("api/auth/password.do", token, change).value("code", 0), 200);
  // Both sides are checked: the old password stops working and the new one starts.
  EXPECT_NE(loginAnswer(kManager).value("code", 0), 200);
  EXPECT_EQ(loginAnswer(kManager, QStringLiteral("abc123")).value("code", 0), 200);

  // The reset: before any sign-in, by a code sent to the registered login phone only.
  EXPECT_EQ(code(QStringLiteral("13912345678"), "1"), "4000");
  // No reset code has been sent to this phone yet, so "0000" is refused whatever code is drawn
  // afterwards.
  const Fields wrongCode{{"login", kManager}, {"code", "0000"}, {"password", md5Hex(QStringLiteral("zz99"))}};
  EXPECT_EQ(account(QStringLiteral("api/auth/reset.do"), wrongCode).value("code", 0), 4000);
  const QString c = code(kManager, "1");
  ASSERT_EQ(c.size(), 4);
  // Goes through account() without a token: the phone and the code stand in for a session.
  EXPECT_EQ(account(QStringLiteral("api/auth/reset.do"), {{"login", kManager}, {"code", c}, {"password", md5Hex(QStringLiteral("zz99"))}})
                .value("code", 0),
            200);
  EXPECT_EQ(loginAnswer(kManager, QStringLiteral("zz99")).value("code", 0), 200);
  // The code is used up.
  EXPECT_EQ(account(QStringLiteral("api/auth/reset.do"), {{"login", kManager}, {"code", c}, {"password", md5Hex(QStringLiteral("yy88"))}})
                .value("code", 0),
            4000);
}

TEST_F(AccountSecurityApiTest, TheLoginPhoneMovesWithACodeToAnOwnPhoneAndOneToTheUnusedNewPhone) {
  const QString token = accountToken(kManager);
  const QString security = QStringLiteral("13912340000");
  const QString moved = QStringLiteral("13712340000");

  // The security phone: one code to the login phone, one to the new phone.
  EXPECT_EQ(code(security, "9"), "9000");  // no session
  // c1 goes to the login phone and c2 to the new one; they are sent in swapped places below to
  // show that each code counts for its own phone.
  const QString c1 = code(kManager, "9", token);
  const QString c2 = code(security, "9", token);
  EXPECT_EQ(post("api/auth/setemergency.do", token, {{"login", kManager}, {"phone", security}, {"code1", c2}, {"code2", c1}})
                .value("code", 0),
            4000);
  // New codes are asked for both phones, so the success does not depend on whether the refused
  // attempt used up the first pair.
  EXPECT_EQ(post("api/auth/setemergency.do", token,
                 {{"login", kManager}, {"phone", security}, {"code1", code(kManager, "9", token)}, {"code2", code(security, "9", token)}})
                .value("code", 0),
            200);
  EXPECT_EQ(loginAnswer(kManager)["object"]["emContact"], toStd(security));

  // The account code goes to the account's own phones alone; the new phone must be unused.
  EXPECT_EQ(code(QStringLiteral("13612340000"), "11", token), "4000");
  // Purpose 10 wants an unused phone, and the boss's number is already a login.
  EXPECT_EQ(code(demo::kBossLogin, "10", token), "4000");
  const QString own = code(security, "11", token);
  ASSERT_EQ(own.size(), 4);
  const QString fresh = code(moved, "10", token);
  ASSERT_EQ(fresh.size(), 4);
  // Both codes are right, but the login named is not a phone of this account. The next call reuses
  // the same pair, so a refusal here must leave them valid.
  EXPECT_EQ(post("api/auth/changePhone.do", token, {{"login", QStringLiteral("13612340000")}, {"phone", moved}, {"code1", own}, {"code2", fresh}})
                .value("code", 0),
            4000);
  // The security phone is enough to name the account, and its code to prove it; no code from the
  // login phone is asked for.
  EXPECT_EQ(post("api/auth/changePhone.do", token, {{"login", security}, {"phone", moved}, {"code1", own}, {"code2", fresh}})
                .value("code", 0),
            200);
  // The login moves as a whole: the old number stops signing in and the new one takes over the
  // unchanged password.
  EXPECT_NE(loginAnswer(kManager).value("code", 0), 200);
  EXPECT_EQ(loginAnswer(moved).value("code", 0), 200);
}

TEST_F(AccountSecurityApiTest, TheSignInLogListsTheAccountsOwnSignInsNewestFirstForItsDigest) {
  // This sign-in and the one in accountToken() make the two entries expected below; as the older
  // one, this is items[1].
  loginAnswer(kManager);
  const QString token = accountToken(kManager);
  EXPECT_EQ(post("api/auth/secuelog.do", token, proof(QStringLiteral("000000"))).value("code", 0), 4100);
  Fields f = proof();
  f += Fields{{"page", "1"}, {"order", R"({"direction":1,"field":"cdate"})"}};
  const Json log = post("api/auth/secuelog.do", token, f);
  ASSERT_EQ(log.value("code", 0), 200) << dumpJson(log);
  ASSERT_EQ(log["items"].size(), 2u);
  // Not strictly greater, since both sign-ins can fall in the same millisecond.
  EXPECT_GE(log["items"][0]["cdate"].get<qint64>(), log["items"][1]["cdate"].get<qint64>());
  EXPECT_EQ(log["items"][1]["description"], "PC-1");
  EXPECT_FALSE(log["page"]["hasNext"].get<bool>());
}

TEST_F(AccountSecurityApiTest, AStaffMemberLeavesOnlyHerOwnPlaceAndTheBossCannotLeave) {
  const QString leaver = QStringLiteral("13800138006");
  const QString token = signIn(leaver);
  const Json login = store(QStringLiteral("api/auth/login.do"), token);
  ASSERT_EQ(login["role"], "CASHIER") << dumpJson(login);
  const qint64 own = login["employee"]["id"].get<qint64>();
  // own + 1 is an id that is not hers, which gives 4003; the boss naming his own record gets 4000
  // instead.
  EXPECT_EQ(store(QStringLiteral("api/employee/unlink.do"), token, {{"id", QString::number(own + 1)}}).value("code", 0), 4003);
  const QString boss = signIn(demo::kBossLogin);
  const Json bossLogin = store(QStringLiteral("api/auth/login.do"), boss);
  EXPECT_EQ(store(QStringLiteral("api/employee/unlink.do"), boss,
                  {{"id", QString::number(bossLogin["employee"]["id"].get<qint64>())}})
                .value("code", 0),
            4000);

  EXPECT_EQ(store(QStringLiteral("api/employee/unlink.do"), token, {{"id", QString::number(own)}}).value("code", 0), 200);
  EXPECT_FALSE(store(QStringLiteral("api/auth/login.do"), token).contains("role"));
  // The employee record stays in the store, without a login.
  const Json employees = store(QStringLiteral("api/employee/querylist.do"), boss, {{"page", "-1"}});
  // Stays false when the record is gone and also when it still has a login, so one check covers
  // both.
  bool found = false;
  for (const auto& e : employees["items"])
    if (e.value("id", 0) == own) found = e["login"].is_null();
  EXPECT_TRUE(found);
}

TEST_F(AccountSecurityApiTest, TheStoresFinanceLogIsTheBossesNewestFirst) {
  const Json log = store(QStringLiteral("api/op/querylist.do"), signIn(demo::kBossLogin), {{"page", "1"}});
  ASSERT_EQ(log.value("code", 0), 200) << dumpJson(log);
  QStringList actions;
  for (const auto& r : log["items"]) actions << toQString(r["action"].get<std::string>());
  EXPECT_EQ(actions, (QStringList{"CHARGESMS", "REWARDSTORE", "CHARGESTORE"}));
  EXPECT_EQ(store(QStringLiteral("api/op/querylist.do"), signIn(demo::kCashierLogin), {{"page", "1"}}).value("code", 0), 4003);
}

// The store's WeChat QR code: the address of a picture the stand-in draws, for a chain the
// caller works in only.
TEST_F(AccountSecurityApiTest, TheStoresWechatQrCodeIsAPictureForItsOwnChainOnly) {
  const QString token = accountToken(kManager);
  // bossid carries the chain's id, not a person's.
  const Json answer = post("wx/querywxqr.do", token, {{"bossid", QString::number(demo::kCloudId)}});
  ASSERT_EQ(answer.value("code", 0), 200) << dumpJson(answer);
  const QString url = toQString(answer.value("result", std::string()));
  EXPECT_EQ(url, _server->storeBaseUrl() + QStringLiteral("qrcode/store_1.png"));
  // The address is really fetched, and the body is checked for the eight-byte PNG signature.
  QNetworkReply* reply = _nam.get(QNetworkRequest{QUrl(url)});
  ASSERT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
  EXPECT_TRUE(reply->readAll().startsWith("\x89PNG\r\n\x1a\n"));
  reply->deleteLater();

  // The partner's chain, a chain of no store and a missing field.
  EXPECT_EQ(post("wx/querywxqr.do", token, {{"bossid", "8"}}).value("code", 0), 4003);
  EXPECT_EQ(post("wx/querywxqr.do", token, {{"bossid", "0"}}).value("code", 0), 4003);
  // No field at all is 4001, unlike a chain the caller has no place in, which is 4003; without a
  // token the answer is 9000.
  EXPECT_EQ(post("wx/querywxqr.do", token, {}).value("code", 0), 4001);
  EXPECT_EQ(account(QStringLiteral("wx/querywxqr.do"), {{"bossid", "1"}}).value("code", 0), 9000);
}
