// The pieces every stand-in handler is built from: endpoint keys, the endpoint tables, typed
// form fields and the demo seed's dates.

#include <gtest/gtest.h>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/wx_endpoints.h"
#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/routes.h"
#include "lib/seed/demo_seed.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;

// Exercises the handler building blocks in process, without a running server. splitEndpoint turns
// a posted path into a module and a key such as room/query, and the route tables find their
// entries by that same key. The form readers give either a typed value or a finished error answer,
// and DemoSeed derives its dates from the clock in its context. The handlers registered here are
// stubs; the tests look at the route entries and not at what a handler answers.
TEST(EndpointKey, SplitsApiPathsAndRejectsOtherShapes) {
  const auto k = splitEndpoint(QStringLiteral("api/auth/getSmsSignStatus.do"));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->key(), QStringLiteral("auth/getSmsSignStatus"));
  EXPECT_EQ(k->module, QStringLiteral("auth"));
  // Capitals inside a name and a digit at its end are allowed.
  EXPECT_EQ(splitEndpoint(QStringLiteral("api/employeePayRoll/querylist2.do"))->key(),
            QStringLiteral("employeePayRoll/querylist2"));
  // Each path breaks the shape in its own way: a module starting with a capital, no .do, text
  // after .do, a module starting with an underscore, a hyphen, no api/ prefix, and an empty path.
  for (const char* bad : {"api/Auth/login.do", "api/auth/login", "api/auth/login.do/x", "api/_finance/querylist.do",
                          "api/auth/lo-gin.do", "auth/login.do", ""})
    EXPECT_FALSE(splitEndpoint(QString::fromUtf8(bad))) << bad;
}

TEST(EndpointTables, RefuseASecondHandlerOrDescriptionForOneNameAndAnEndpointWithoutItsRight) {
  StoreRoutes store;
  // Default deny: an endpoint that names neither a page, a right nor every member is a mistake.
  EXPECT_THROW(store.add(endpoints::kRoomCreate, [](Call&) { return okEnvelope(); }, {}), std::logic_error);
  // The refused add must leave no entry behind.
  EXPECT_FALSE(store.find(QStringLiteral("room/create")));
  store.add(endpoints::kRoomQuery, [](Call&) { return okEnvelope(); }, kAnyMember);
  EXPECT_THROW(store.add(endpoints::kRoomQuery, [](Call&) { return okEnvelope(); }, kAnyMember), std::logic_error);
  // Both ways of adding share one set of names, so a name taken by add is refused here too. The
  // beforeStore check below shows that the first entry was not changed.
  EXPECT_THROW(store.addBeforeStore(endpoints::kRoomQuery, [](Call&) { return okEnvelope(); }), std::logic_error);
  ASSERT_TRUE(store.find(QStringLiteral("room/query")));
  EXPECT_FALSE(store.find(QStringLiteral("room/query"))->beforeStore);
  // Lookup needs the whole key; room/query does not answer for room/querylist.
  EXPECT_FALSE(store.find(QStringLiteral("room/querylist")));

  // A description belongs to the module, not to one endpoint, and can be given once. After the
  // refused second call the first change bits still stand.
  store.describe(QStringLiteral("room"), {.changeBits = change::kRooms});
  EXPECT_THROW(store.describe(QStringLiteral("room"), {}), std::logic_error);
  EXPECT_EQ(store.moduleInfo(QStringLiteral("room")).changeBits, change::kRooms);
  EXPECT_EQ(store.moduleInfo(QStringLiteral("nosuch")).changeBits, 0);  // undescribed: per store, no bit
  EXPECT_FALSE(store.moduleInfo(QStringLiteral("nosuch")).chainWide);

  AccountRoutes account;
  account.addWithoutSession(endpoints::account::kAuthLogin, [](AccountCall&) { return okEnvelope(); });
  EXPECT_THROW(account.add(endpoints::account::kAuthLogin, [](AccountCall&) { return okEnvelope(); }),
               std::logic_error);
  // Still false after the refused add, so the entry made without a session was not replaced.
  EXPECT_FALSE(account.find(QStringLiteral("auth/login"))->needsSession);
  EXPECT_FALSE(account.find(QStringLiteral("auth/login"))->withoutApiPrefix);
  // The constant's form decides how the operation is posted.
  account.add(endpoints::account::kWxQuerywxqr, [](AccountCall&) { return okEnvelope(); });
  EXPECT_TRUE(account.find(QStringLiteral("wx/querywxqr"))->withoutApiPrefix);
}

TEST(EndpointTables, RefuseAnEndpointOfTheOtherServerOrAPlainGet) {
  StoreRoutes store;
  AccountRoutes account;
  // Fits the store table only, since account handlers take an AccountCall; those are written out
  // below.
  const auto run = [](Call&) { return okEnvelope(); };
  // kAnyMember is given, so a missing right cannot be what makes this throw.
  EXPECT_THROW(store.add(endpoints::account::kAuthLogin, run, kAnyMember), std::logic_error);
  EXPECT_THROW(store.addBeforeStore(endpoints::account::kWxKf, run), std::logic_error);
  // Both servers have a kAuthLogin constant. The account table accepts its own in the test above
  // and refuses the store's here.
  EXPECT_THROW(account.add(endpoints::kAuthLogin, [](AccountCall&) { return okEnvelope(); }), std::logic_error);
  // An account constant refused by the account table: this is the plain GET case, not the wrong
  // server.
  EXPECT_THROW(account.add(endpoints::account::kAdminLogin, [](AccountCall&) { return okEnvelope(); }),
               std::logic_error);
  EXPECT_TRUE(store.keys().isEmpty());
  EXPECT_TRUE(account.keys().isEmpty());
}

TEST(FormFields, ReadTypedValuesOr4001WhenMissingAnd4000WhenMalformed) {
  FormData form;
  form.add(QStringLiteral("id"), " 42 ");
  form.add(QStringLiteral("bad"), "4x");
  form.add(QStringLiteral("price"), "12.50");
  form.add(QStringLiteral("inf"), "inf");
  form.add(QStringLiteral("on"), "1");
  form.add(QStringLiteral("off"), "false");
  form.add(QStringLiteral("blank"), "  ");
  form.add(QStringLiteral("name"), " 足疗 ");
  form.add(QStringLiteral("json"), R"({"a":[1,2]})");
  form.add(QStringLiteral("broken"), "{\"a\":");
  // The label put into the messages: 缺少 and 编号 give 缺少编号 for a missing field.
  const QString what = QStringLiteral("编号");

  // Surrounding blanks are dropped, so " 42 " reads as 42.
  EXPECT_EQ(*needInt(form, QStringLiteral("id"), what), 42);
  // The default serves an absent field only. A malformed one, such as 4x in the table below, is
  // still refused with 4000 instead of becoming 7.
  EXPECT_EQ(*intOr(form, QStringLiteral("absent"), 7, what), 7);
  EXPECT_EQ(*intOr(form, QStringLiteral("id"), 7, what), 42);
  // Yuan text becomes whole fen: 12.50 gives 1250.
  EXPECT_EQ(*needFen(form, QStringLiteral("price"), what), 1250);
  EXPECT_TRUE(*needBool(form, QStringLiteral("on"), what));
  EXPECT_FALSE(*needBool(form, QStringLiteral("off"), what));
  EXPECT_EQ(*needText(form, QStringLiteral("name"), what), QStringLiteral("足疗"));
  EXPECT_EQ((*needJson(form, QStringLiteral("json"), what))["a"][1], 2);

  // Each row holds the error answer a reader produced, with the code and message it must carry. A
  // text of blanks counts as missing (4001), 12.50 is no integer, and inf is refused as an amount
  // although number parsers commonly accept it. Broken JSON has a message of its own.
  const struct {
    Json answer;
    int code;
    const char* result;
  } failures[] = {
      {needInt(form, QStringLiteral("absent"), what).failure(), 4001, "缺少编号"},
      {needInt(form, QStringLiteral("bad"), what).failure(), 4000, "编号无效"},
      {needInt(form, QStringLiteral("price"), what).failure(), 4000, "编号无效"},
      {intOr(form, QStringLiteral("bad"), 7, what).failure(), 4000, "编号无效"},
      {needFen(form, QStringLiteral("bad"), what).failure(), 4000, "编号无效"},
      {needFen(form, QStringLiteral("inf"), what).failure(), 4000, "编号无效"},
      {needBool(form, QStringLiteral("name"), what).failure(), 4000, "编号无效"},
      {needBool(form, QStringLiteral("absent"), what).failure(), 4001, "缺少编号"},
      {needText(form, QStringLiteral("blank"), what).failure(), 4001, "缺少编号"},
      {needJson(form, QStringLiteral("broken"), what).failure(), 4000, "编号格式错误"},
      {needJson(form, QStringLiteral("absent"), what).failure(), 4001, "缺少编号"},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(codeOf(f.answer), f.code) << dumpJson(f.answer);
    EXPECT_EQ(f.answer["result"], f.result);
  }
}

TEST(DemoSeedDates, AreRelativeToTheDayTheFileIsMade) {
  StandinContext ctx;
  // 23:30 on the last day of February of a leap year, Shanghai time.
  const QDateTime made(QDate(2024, 2, 29), QTime(23, 30));
  // Set before the seed is built, because the seed takes its day from this clock. The lambda
  // refers to the local variable made, which has to outlive its use.
  ctx.clock = [&] { return made.toMSecsSinceEpoch(); };
  const DemoSeed seed(ctx);
  EXPECT_EQ(seed.made, made);
  // Thirty days before 29 February is 30 January 2024, at the same 23:30.
  EXPECT_EQ(seed.openedMs, made.addDays(-30).toMSecsSinceEpoch());
  // The offset counts calendar days and the given time replaces 23:30. One day on crosses into
  // March, and 29 days back lands on 31 January.
  const struct {
    int days;
    QTime at;
    const char* text;
  } cases[] = {
      {0, QTime(14, 30), "2024-02-29 14:30:00"},  // earlier the same day
      {1, QTime(9, 0), "2024-03-01 09:00:00"},
      {-1, QTime(0, 0), "2024-02-28 00:00:00"},
      {-29, QTime(20, 15), "2024-01-31 20:15:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(DemoSeed::text(seed.onDay(c.days, c.at)), c.text) << c.days;
}

}  // namespace
}  // namespace tallora::standin::test
