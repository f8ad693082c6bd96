// Registration, account log-off and joining a store on the stand-in, with the codes it
// prints in place of text messages.

#include <QRegularExpression>

#include "standin_fixture.h"
#include "support/log_capture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

const QString kNewcomer = QStringLiteral("13900139000");  // an employee of the second store without a login

class AccountJoinTest : public StandinFixture {
 protected:
  // Asks for a code and reads it from the console line the stand-in prints.
  QString code(const QString& mobile, const char* ct) {
    // Without this an older line for the same number and purpose would match first and a spent
    // code would be returned.
    console.clear();
    const Json j = account(QStringLiteral("api/sms/verifycode.do"), {{"mobile", mobile}, {"ct", ct}});
    EXPECT_EQ(j.value("code", 0), 200) << dumpJson(j);
    for (const QString& line : console.lines()) {
      // The pattern holds both the number and the purpose, so a code for another phone or another
      // ct is passed over.
      const auto m = QRegularExpression(QStringLiteral("verification code for %1 \\(ct %2\\): (\\d{4})")
                                            .arg(mobile, QString::fromLatin1(ct)))
                         .match(line);
      if (m.hasMatch()) return m.captured(1);
    }
    // Empty when no line matched, four digits otherwise; the first test asserts the length before
    // it goes on.
    return {};
  }
  // The password travels as the MD5 digest of "abcd", the same password the tests later give to
  // accountToken() as plain text.
  Json registerAs(const QString& mobile, const QString& c) {
    return account(QStringLiteral("api/auth/register.do"),
                   {{"login", mobile}, {"password", md5Hex(QStringLiteral("abcd"))}, {"code", c}});
  }
  tallora::test::LogCapture console;
};

}  // namespace

TEST_F(AccountJoinTest, ARegisteredNewcomerBindsToHisEmployeeWithACodeAndThenSignsInThere) {
  // Registration takes the code once; a registered number gets no second one.
  const QString c = code(kNewcomer, "0");
  ASSERT_EQ(c.size(), 4);
  EXPECT_EQ(registerAs(kNewcomer, c).value("code", 0), 200);
  EXPECT_NE(account(QStringLiteral("api/sms/verifycode.do"), {{"mobile", kNewcomer}, {"ct", "0"}}).value("code", 0), 200);
  const QString token = accountToken(kNewcomer, QStringLiteral("abcd"));
  ASSERT_FALSE(token.isEmpty());
  const Json before = store(QStringLiteral("api/auth/login.do"), token);
  // The token is good for the account, yet with no employee bound to it the answer names no role.
  EXPECT_FALSE(before.contains("role"));

  // The boss's stores, as the choice lists them.
  const Json stores = store(QStringLiteral("api/store/querylist.do"), token,
                            {{"nan_storeid", "true"}, {"page", "1"}, {"criteria", "({alias}.cloudId = 1)"}});
  ASSERT_EQ(stores.value("code", 0), 200) << dumpJson(stores);
  EXPECT_EQ(names(stores, "shopName"), (QStringList{"Tallora演示店", "Tallora二店"}));

  // In the first store nobody has that phone: the application is offered (9003).
  const Json refused = store(QStringLiteral("api/employee/bind.do"), token,
                             {{"mobile", kNewcomer}, {"code", code(kNewcomer, "3")}, {"storeid", "2"}, {"accountid", "0"}});
  EXPECT_EQ(refused.value("code", 0), 4003);  // another account id than the caller's
  const QString accountId = QString::number(account(QStringLiteral("api/auth/getbylogin.do"),
                                                    {{"login", kNewcomer}, {"token", token}})["object"]["id"].get<qint64>());
  // A new code is asked for this attempt, so that the refusal comes from the store having no such
  // employee and not from a code already used.
  const Json noEmployee = store(QStringLiteral("api/employee/bind.do"), token,
                                {{"mobile", kNewcomer}, {"code", code(kNewcomer, "3")}, {"storeid", "2"}, {"accountid", accountId}});
  EXPECT_EQ(noEmployee.value("code", 0), 9003);
  // A wrong code binds nothing.
  EXPECT_EQ(store(QStringLiteral("api/employee/bind.do"), token,
                  {{"mobile", kNewcomer}, {"code", "0000x"}, {"storeid", "3"}, {"accountid", accountId}})
                .value("code", 0),
            4000);
  // The store is now the second one, whose employee record has this phone. The refused code above,
  // "0000x", could not match by chance, since a real code is four digits.
  const Json bound = store(QStringLiteral("api/employee/bind.do"), token,
                           {{"mobile", kNewcomer}, {"code", code(kNewcomer, "3")}, {"storeid", "3"}, {"accountid", accountId}});
  ASSERT_EQ(bound.value("code", 0), 200) << dumpJson(bound);

  // The token from before the binding is used again: the role, the store and the employee appear
  // without a new account sign-in.
  const Json after = store(QStringLiteral("api/auth/login.do"), token);
  EXPECT_EQ(after["role"], "EMPLOYEE");
  EXPECT_EQ(after["store"]["shopName"], "Tallora二店");
  EXPECT_EQ(after["employee"]["name"], "黄小梅");
}

TEST_F(AccountJoinTest, AnApplicationIsKeptForTheBossWithoutEchoingTheIdentityNumber) {
  ASSERT_EQ(registerAs(kNewcomer, code(kNewcomer, "0")).value("code", 0), 200);
  const QString token = accountToken(kNewcomer, QStringLiteral("abcd"));
  // The form travels as JSON text inside one field, with the identity number in it; the answer
  // returns the record without that key.
  const Json sent = store(QStringLiteral("api/applicant/create.do"), token,
                          {{"storeid", "2"},
                           {"applicant", R"({"id":null,"name":"黄小梅","tel":"13900139000","identity":"310101199001011234",)"
                                         R"("gender":"SECRET","remark":""})"}});
  ASSERT_EQ(sent.value("code", 0), 200) << dumpJson(sent);
  EXPECT_EQ(sent["object"]["state"], "NOT_HANDLED");
  EXPECT_FALSE(sent["object"].contains("identity"));
  EXPECT_EQ(store(QStringLiteral("api/applicant/create.do"), token, {{"storeid", "2"}, {"applicant", R"({"name":""})"}})
                .value("code", 0),
            4001);
}

TEST_F(AccountJoinTest, LoggingOffNeedsThePasswordAndTheCodeAndEndsTheAccount) {
  ASSERT_EQ(registerAs(kNewcomer, code(kNewcomer, "0")).value("code", 0), 200);
  // One code serves all three attempts: a wrong password and then a wrong code must be refused
  // without spending it, or the last call could not succeed.
  const QString c = code(kNewcomer, "8");
  const auto logoff = [&](const char* password, const QString& withCode) {
    return account(QStringLiteral("api/auth/logoff.do"),
                   {{"login", kNewcomer}, {"password", md5Hex(QString::fromLatin1(password))}, {"code", withCode}})
        .value("code", 0);
  };
  EXPECT_EQ(logoff("wrong", c), 4100);
  // 9999 is the wrong guess unless it happens to be the code that was drawn; then 9998 is sent.
  EXPECT_EQ(logoff("abcd", QStringLiteral("9999") == c ? QStringLiteral("9998") : QStringLiteral("9999")), 4000);
  EXPECT_EQ(logoff("abcd", c), 200);
  EXPECT_TRUE(accountToken(kNewcomer, QStringLiteral("abcd")).isEmpty());
  // An unregistered number gets no log-off code.
  EXPECT_NE(account(QStringLiteral("api/sms/verifycode.do"), {{"mobile", kNewcomer}, {"ct", "8"}}).value("code", 0), 200);
}

TEST_F(AccountJoinTest, FiveWrongGuessesUseACodeUp) {
  const QString right = code(kNewcomer, "0");
  const QString wrong = right == QStringLiteral("0000") ? QStringLiteral("0001") : QStringLiteral("0000");
  // Each miss is answered 4000 and counted; after the fifth the code is dead, so even the right
  // one gets 4000 and no account comes into being.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(registerAs(kNewcomer, wrong).value("code", 0), 4000) << i;
  EXPECT_EQ(registerAs(kNewcomer, right).value("code", 0), 4000);
  EXPECT_TRUE(accountToken(kNewcomer, QStringLiteral("abcd")).isEmpty());
  // A new code for the number works again.
  EXPECT_EQ(registerAs(kNewcomer, code(kNewcomer, "0")).value("code", 0), 200);
}

// A new account that works in no store opens its first one, in a chain of its own, and then
// signs in there as its boss; a refused form opens nothing.
TEST_F(AccountJoinTest, ANewcomerWithoutAStoreOpensHisFirstStoreAndSignsInThereAsBoss) {
  ASSERT_EQ(registerAs(kNewcomer, code(kNewcomer, "0")).value("code", 0), 200);
  const QString token = accountToken(kNewcomer, QStringLiteral("abcd"));
  ASSERT_FALSE(token.isEmpty());
  // arg() fills the lowest marker first, so the day goes to sdate and the next call's text to
  // shopName: arg(5) gives "sdate":"5".
  const QString shop = R"({"address":"","location":"上海市","remark":"","sdate":"%1","shopName":"%2","tel":"021"})";
  const auto create = [&](const QString& store) {
    // The parameter hides the fixture's store() method, hence this->.
    return this->store(QStringLiteral("api/store/create.do"), token, {{"store", store}, {"storeid", "true"}});
  };
  // Three forms are refused: a day of 29, an empty name and a list where a record is expected. The
  // login after them shows that no store was opened.
  EXPECT_EQ(create(shop.arg(29).arg(QStringLiteral("我的店"))).value("code", 0), 4000);
  EXPECT_EQ(create(shop.arg(5).arg(QString())).value("code", 0), 4001);
  EXPECT_EQ(create(QStringLiteral("[]")).value("code", 0), 4000);
  EXPECT_FALSE(store(QStringLiteral("api/auth/login.do"), token).contains("role"));

  const Json made = create(shop.arg(5).arg(QStringLiteral("我的店")));
  ASSERT_EQ(made.value("code", 0), 200) << dumpJson(made);
  // A missing cloudId reads as 0 and fails the check that follows.
  const qint64 chain = made["object"].value("cloudId", qint64(0));
  // Neither the demo chain nor the partner's.
  EXPECT_GT(chain, 0);
  EXPECT_NE(chain, 1);
  EXPECT_NE(chain, 8);

  const Json login = store(QStringLiteral("api/auth/login.do"), token);
  EXPECT_EQ(login.value("role", std::string()), "BOSS");
  EXPECT_EQ(login["store"].value("shopName", std::string()), "我的店");
  EXPECT_EQ(login["stores"].size(), 1u);
  const QString id = QString::number(made["object"].value("id", qint64(0)));
  // Asking by the new store's id lists its whole chain, and finding that store alone shows that
  // the chain is its own.
  const Json chainStores = store(QStringLiteral("api/store/querylistbycloudid.do"), token, {{"storeid", id}});
  ASSERT_EQ(chainStores.value("code", 0), 200) << dumpJson(chainStores);
  EXPECT_EQ(names(chainStores, "shopName"), QStringList{QStringLiteral("我的店")});
}
