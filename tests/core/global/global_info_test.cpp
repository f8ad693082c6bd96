/*
 * Follows a session from login to its end: login data fills the GlobalInfo statics and the saved
 * store id, the two clear calls empty different parts of them, and the switches change shop or
 * account server while the session runs. The fixture swaps preferences, password protection and
 * the UI and session hooks for test objects, whose recorded calls show the order of steps. The
 * last test works without the fixture, on a real preferences file. Many checks depend on what ran
 * just before in the same test, so their order matters.
 */
#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/account_view_model.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/sp_util_helper.h"
#include "support/fake_http_server.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"

using namespace tallora;

namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    // Clearing can itself call the session hooks, so the record is emptied after it; otherwise
    // those calls would show up in the lists the tests compare.
    session.calls.clear();
  }
  void TearDown() override { GlobalInfo::clearData(); }

  static LoginResponseEntity login(const char* json) { return LoginResponseEntity::fromJson(Json::parse(json)); }

  // Puts one element into every cached list.
  static void fillEveryList() {
    // One element each lets a later size of 0 or 1 tell a cleared list from a kept one. A list
    // reported by cachedLists() has to be filled here too: if it should be kept, its expected size
    // of 1 fails, and if it should be cleared, the check would pass without proving anything.
    GlobalInfo::titles = {TitleEntity{}};
    GlobalInfo::grades = {CustomerGradeEntity{}};
    GlobalInfo::services = {ServiceItemEntity{}};
    GlobalInfo::store_services = {ServiceItemEntity{}};
    GlobalInfo::employees = {EmployeeItemEntity{}};
    GlobalInfo::queueEmployees = {EmployeeItemEntity{}};
    GlobalInfo::payments = {PaymentEntity{}};
    GlobalInfo::discounts = {StoreOfferActivityEntity{}};
    GlobalInfo::tokens = {WorkTokenEntity{}};
    GlobalInfo::rooms = {RoomEntity{}};
    GlobalInfo::goods = {SupplyGoodEntity{}};
    GlobalInfo::allGoods = {SupplyGoodEntity{}};
    GlobalInfo::allGoodsStatus = {SupplyExpenseEntity{}};
    GlobalInfo::storeOptions = {StoreOption{}};
    GlobalInfo::bossOptions = {StoreOption{}};
    GlobalInfo::chargeActivities = {ChargeActivityEntity{}};
    GlobalInfo::serviceSettlePrices = {ServiceSettlePriceEntity{}};
    GlobalInfo::serviceSettlePricesCMine = {ServiceSettlePriceEntity{}};
    GlobalInfo::myAuths = {QStringLiteral("e_x")};
    GlobalInfo::servicePrices = {GradeGoodPriceEntity{}};
    GlobalInfo::goodPrices = {GradeGoodPriceEntity{}};
    GlobalInfo::stores = {Store{}};
    GlobalInfo::aliasStores = {Store{}};
    GlobalInfo::shifts = {ShiftEntity{}};
    GlobalInfo::circles = {CircleEntity{}};
    GlobalInfo::balances = {BalanceItemEntity{}};
    GlobalInfo::orders = {WorkOrderEntity{}};
  }

  // As members these are built before SetUp and destroyed after TearDown, so both clearData calls
  // run while they are in place.
  test::ScopedMemoryPrefs prefs;
  test::ScopedMemoryProtector protector;
  test::RecordingUiHooks ui;
  test::RecordingSessionHooks session;
};

}  // namespace

// --- filling the session at login ---

TEST_F(SessionTest, ManagerGetsTheSavedStoreOfTheList) {
  // Has to be written before the login data is applied, because the store is chosen during that
  // call. The answer names store 5, but the saved 7 is in the list and wins; the shop name shows
  // that the list's full record is taken.
  SpUtilHelper::setStoreId(7);
  AccountViewModel::setLoginData(
      login(R"({"code":200,"role":"MANAGER","stores":[{"id":5},{"id":7,"shopName":"七店"}],"store":{"id":5}})"));
  ASSERT_TRUE(GlobalInfo::store);
  EXPECT_EQ(GlobalInfo::store->id, 7);
  EXPECT_EQ(GlobalInfo::store->shopName, QStringLiteral("七店"));
  EXPECT_EQ(SpUtilHelper::storeId(), 7);
  EXPECT_EQ(GlobalInfo::stores.size(), 2);
}

// For a boss the order of choice is the saved id if the list has it, then the answer's own store,
// then the first of the list, then none. With 9 saved and only 5 and 7 listed, the answer's 5 is
// taken. A cashier gets the answer's store even when the saved 7 is listed.
TEST_F(SessionTest, StoreChoiceByRoleAndSavedId) {
  struct Case {
    const char* name;
    std::optional<qint64> saved;
    const char* answer;
    std::optional<qint64> want;
  } cases[] = {
      {"boss, saved id missing", 9, R"({"role":"BOSS","stores":[{"id":5},{"id":7}],"store":{"id":5}})", 5},
      {"cashier ignores saved id", 7, R"({"role":"CASHIER","stores":[{"id":5},{"id":7}],"store":{"id":5}})", 5},
      {"never written means 2", std::nullopt, R"({"role":"BOSS","stores":[{"id":2},{"id":7}],"store":{"id":7}})", 2},
      {"no answer store: first", 9, R"({"role":"BOSS","stores":[{"id":5},{"id":7}]})", 5},
      {"nothing", 7, R"({"role":"BOSS"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Applying login data writes the chosen id back, so without this the row that was never
    // written would find the id of the row before.
    prefs.clear();
    if (c.saved) SpUtilHelper::setStoreId(*c.saved);
    AccountViewModel::setLoginData(login(c.answer));
    // The store's id is optional itself, so having no store can be compared directly with a wanted
    // nullopt.
    EXPECT_EQ(GlobalInfo::store ? GlobalInfo::store->id : std::nullopt, c.want);
    if (c.want) {
      EXPECT_EQ(SpUtilHelper::storeId(), *c.want);
    }
  }
}

TEST_F(SessionTest, MissingEmployeeAndRoleAreMadeUp) {
  // The answer has neither role nor employee. The role becomes unkonw, and the employee is built
  // from the store's owner, which gives the id 33. A miniProgram of 1 in the finance part is what
  // turns isBv() on.
  AccountViewModel::setLoginData(login(R"({"code":200,"store":{"id":5,"ownerId":33},"finance":{"miniProgram":1}})"));
  EXPECT_EQ(GlobalInfo::role, RoleEnum::unkonw);
  ASSERT_TRUE(GlobalInfo::employee);
  EXPECT_EQ(GlobalInfo::employee->id, 33);
  EXPECT_EQ(GlobalInfo::employee->gender, Gender::SECRET);
  EXPECT_EQ(GlobalInfo::employee->role, RoleEnum::unkonw);
  EXPECT_TRUE(GlobalInfo::stores.isEmpty());
  EXPECT_TRUE(GlobalInfo::isBv());

  // A second login on the same session: the answer has no finance part, so the one from before
  // must go rather than stay.
  AccountViewModel::setLoginData(login(R"({"role":"CASHIER","employee":{"id":8,"name":"小李"}})"));
  EXPECT_EQ(GlobalInfo::employee->id, 8);
  EXPECT_EQ(GlobalInfo::employee->name, QStringLiteral("小李"));
  EXPECT_FALSE(GlobalInfo::finance);

  // No employee and no store to take an owner from: the id is 0, not the 33 of the first login,
  // and the role is the answer's.
  AccountViewModel::setLoginData(login(R"({"role":"BOSS"})"));
  EXPECT_EQ(GlobalInfo::employee->id, 0);
  EXPECT_EQ(GlobalInfo::employee->role, RoleEnum::BOSS);
}

// --- ending and resetting the session ---

TEST_F(SessionTest, ClearStoreDataKeepsWhatTheAccountShares) {
  fillEveryList();
  GlobalInfo::remindShown = true;
  GlobalInfo::clearStoreData();
  // Each list entry carries its own name, size and clearing flags, so the loop holds the lists to
  // those flags. The named lists below fix a few results independently, in case a flag itself is
  // changed.
  for (const auto& l : GlobalInfo::cachedLists())
    EXPECT_EQ(l.size(), l.clearedByClearStoreData ? 0 : 1) << l.member;
  EXPECT_FALSE(GlobalInfo::remindShown);
  EXPECT_EQ(GlobalInfo::grades.size(), 1);
  EXPECT_EQ(GlobalInfo::servicePrices.size(), 1);
  EXPECT_EQ(GlobalInfo::myAuths.size(), 1);
  EXPECT_TRUE(GlobalInfo::employees.isEmpty());
  EXPECT_EQ(session.calls, QStringList{QStringLiteral("disposeRemote")});
}

TEST_F(SessionTest, ClearDataEmptiesTheSessionButKeepsItsLongLivedValues) {
  fillEveryList();
  AccountViewModel::setLoginData(login(R"({"role":"BOSS","store":{"id":5},"finance":{"sms":3}})"));
  GlobalInfo::account = AccountEntity{};
  GlobalInfo::signatureInfo = SignatureInfoEntity{};
  GlobalInfo::personalAuths = true;
  GlobalInfo::canViewCommission = true;
  GlobalInfo::sysNotice = SysNoticeEntity{};
  GlobalInfo::customerDisplaySettings = Json{{"A1", false}};
  SpUtilHelper::setToken(QStringLiteral("tk"));
  // Drops what the set-up above may have recorded, so that the comparison below sees the calls of
  // clearData alone.
  session.calls.clear();

  GlobalInfo::clearData();
  for (const auto& l : GlobalInfo::cachedLists())
    EXPECT_EQ(l.size(), l.clearedByClearData ? 0 : 1) << l.member;
  // These two survive even the full clearing, as do the system notice and the customer display
  // settings checked further down.
  EXPECT_EQ(GlobalInfo::aliasStores.size(), 1);
  EXPECT_EQ(GlobalInfo::serviceSettlePricesCMine.size(), 1);
  // All of these are optionals, so they are tested for presence and not for their content; a
  // single one left over fails the line.
  EXPECT_FALSE(GlobalInfo::store || GlobalInfo::account || GlobalInfo::employee || GlobalInfo::finance ||
               GlobalInfo::role || GlobalInfo::signatureInfo);
  EXPECT_FALSE(GlobalInfo::personalAuths || GlobalInfo::canViewCommission);
  EXPECT_TRUE(GlobalInfo::sysNotice);
  EXPECT_EQ(GlobalInfo::customerDisplaySettings["A1"], false);
  EXPECT_TRUE(SpUtilHelper::token().isEmpty());
  // The order counts: releaseCacheHelper comes before disposeRemote. Clearing only the store data
  // makes the second call alone.
  EXPECT_EQ(session.calls, (QStringList{"releaseCacheHelper", "disposeRemote"}));

  // Nothing loaded: nothing changes.
  GlobalInfo::clearData();
  GlobalInfo::clearStoreData();
}

TEST_F(SessionTest, LogoffAndGoHome) {
  SpUtilHelper::setToken(QStringLiteral("tk"));
  GlobalInfo::logoff();
  EXPECT_EQ(ui.routes, QStringList{QStringLiteral("/login?logoff=true")});
  EXPECT_TRUE(SpUtilHelper::token().isEmpty());

  // Blind mode is on until switched off.
  GlobalInfo::goHome();
  SpUtil::set(Prefs::blindMode, false);
  GlobalInfo::goHome();
  // The first route is the login page from logoff() above and is skipped. The first goHome ran
  // with the blind mode preference unset, the second with it set to false.
  EXPECT_EQ(ui.routes.mid(1), (QStringList{"/main_blind_pc_page", "/main_pc_page"}));

}

TEST_F(SessionTest, ChainEditionAndSignature) {
  EXPECT_FALSE(GlobalInfo::isBv());
  SpUtil::set(Prefs::bv, true);
  EXPECT_TRUE(GlobalInfo::isBv());
  SpUtil::set(Prefs::bv, false);
  // With the preference back to false, finance alone decides, and a miniProgram of 2 does not
  // count as 1 does.
  GlobalInfo::finance = Finance{};
  GlobalInfo::finance->miniProgram = 2;
  EXPECT_FALSE(GlobalInfo::isBv());

  EXPECT_FALSE(GlobalInfo::getSignature());
  GlobalInfo::signatureInfo = SignatureInfoEntity{};
  // A signature that is present but empty reads like no signature info at all, so callers only
  // need to test the optional.
  GlobalInfo::signatureInfo->signature = QString();
  EXPECT_FALSE(GlobalInfo::getSignature());
  GlobalInfo::signatureInfo->signature = QStringLiteral("【七店】");
  EXPECT_EQ(GlobalInfo::getSignature(), QStringLiteral("【七店】"));
}

// --- the saved password ---

TEST_F(SessionTest, SavedPasswordIsProtectedAndReadBack) {
  EXPECT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QStringLiteral("密码pw1"))));
  const QString stored = SpUtil::get(Prefs::password);
  // The readable part of the password must not appear in the preferences, while the stored text
  // stays JSON whose flags tell later reads how to undo it.
  EXPECT_FALSE(stored.contains(QStringLiteral("pw1")));
  const Json j = Json::parse(stored.toStdString());
  EXPECT_EQ(j["encode"], true);
  EXPECT_EQ(j["protected"], true);
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), QStringLiteral("密码pw1"));

  EXPECT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(QString())));
  // Saving an empty password stores an empty text and doesn't remove the key: the "?" would appear
  // if the key were absent.
  EXPECT_EQ(SpUtil::find(Prefs::password).value_or(QStringLiteral("?")), QString());
  EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), QString());
}

TEST_F(SessionTest, OlderPasswordFormsAreProtectedAtOnce) {
  struct Case {
    const char* name;
    QString stored;
    QString want;
  } cases[] = {
      {"encoded", QStringLiteral(R"({"password":"cHcxMjM=","encode":true})"), QStringLiteral("pw123")},
      {"plain", QStringLiteral("pw123"), QStringLiteral("pw123")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpUtil::set(Prefs::password, c.stored);
    // This read has two effects: it returns the password and rewrites the stored text in the
    // protected form. The second read below shows that the rewritten text still gives the same
    // password.
    EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), c.want);
    const QString now = SpUtil::get(Prefs::password);
    EXPECT_FALSE(now.contains(QStringLiteral("pw123")));
    EXPECT_FALSE(now.contains(QStringLiteral("cHcxMjM=")));
    EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), c.want);
  }
}

// Whatever goes wrong while undoing the stored form, whether it is marked as protected or only as
// encoded, the reader gets an empty text and no error.
TEST_F(SessionTest, UnreadablePasswordsGiveTheEmptyText) {
  for (const QString& stored : {QStringLiteral(R"({"password":"***","encode":true,"protected":true})"),
                                QStringLiteral(R"({"password":"bWVtOjk5","encode":true,"protected":true})"),
                                QStringLiteral(R"({"password":"%%","encode":true})")}) {
    SpUtil::set(Prefs::password, stored);
    EXPECT_EQ(QCoro::waitFor(GlobalInfo::findUserPassword()), QString()) << qPrintable(stored);
  }
  // When protection fails, saving reports false and leaves an empty text behind, so neither the
  // new password nor the value stored by the loop above remains.
  protector.setFailing(true);
  EXPECT_FALSE(QCoro::waitFor(GlobalInfo::saveUserPassword(QStringLiteral("pw"))));
  EXPECT_EQ(SpUtil::find(Prefs::password).value_or(QStringLiteral("?")), QString());
}

// --- the login callers and the switches ---

TEST_F(SessionTest, AccountLoginTakesTokenServerAndNotice) {
  AccountEntity a = AccountEntity::fromJson(Json::parse(
      R"({"id":1,"token":"tk9","server":{"id":3,"url":"https://s3.example.com/zelto/"},"notice":"停机维护","sys_notice_id":4})"));
  ASSERT_TRUE(AccountLogin::applyAccountLogin(a));
  EXPECT_EQ(SpUtilHelper::token(), QStringLiteral("tk9"));
  EXPECT_EQ(storeBaseUrl(), QStringLiteral("https://s3.example.com/zelto/"));
  // The client follows the account's server without a separate refresh by the caller; otherwise
  // requests would still go to the previous address.
  EXPECT_EQ(DioUtils::instance().client()->baseUrl(), QStringLiteral("https://s3.example.com/zelto/"));
  ASSERT_TRUE(GlobalInfo::account);
  ASSERT_TRUE(GlobalInfo::sysNotice);
  // The notice is put together from two separate fields of the account, the text and
  // sys_notice_id; the title stays empty.
  EXPECT_EQ(GlobalInfo::sysNotice->id, 4);
  EXPECT_EQ(GlobalInfo::sysNotice->title, QString());
  EXPECT_EQ(GlobalInfo::sysNotice->content, QStringLiteral("停机维护"));
}

TEST_F(SessionTest, AccountNamingAPlainHttpServerIsRefused) {
  // clearData keeps the notice, so one left by another test has to be dropped by hand.
  GlobalInfo::sysNotice.reset();
  // A plain http address and a missing server are refused alike. The refusal must come before
  // anything is stored: no token, no account, just one message.
  for (const char* json : {R"({"token":"tk9","server":{"url":"http://evil.example.com/"}})", R"({"token":"tk9"})"}) {
    ui.toasts.clear();
    const AccountEntity a = AccountEntity::fromJson(Json::parse(json));
    EXPECT_FALSE(AccountLogin::applyAccountLogin(a)) << json;
    EXPECT_TRUE(SpUtilHelper::token().isEmpty());
    EXPECT_FALSE(GlobalInfo::account);
    EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("服务器地址无效，无法登录！")});
  }
}

TEST_F(SessionTest, StoreLoginPostsTheConsoleAndDecodesTheAnswer) {
  test::FakeHttpServer server;
  server.on("api/auth/login.do",
            test::Reply::json(R"({"code":200,"result":"ok","role":"BOSS","stores":[{"id":5}],"store":{"id":5}})"));
  DioConfig c;
  c.baseUrl = server.baseUrl(QStringLiteral("/zelto/"));
  c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
  ASSERT_TRUE(configDio(c));
  DioUtils::instance().refreshDio();
  // Set before the request, whose body is expected to carry a token field besides console and
  // storeid.
  SpUtilHelper::setToken(QStringLiteral("tk"));
  auto r = QCoro::waitFor(AccountLogin::storeLogin());
  ASSERT_TRUE(r.ok());
  // ok() only tells that the request went through without an error; the value inside can still be
  // empty and is checked before it is read.
  ASSERT_TRUE(r.value());
  EXPECT_EQ(r.value()->role, RoleEnum::BOSS);
  EXPECT_EQ(server.last().path, QStringLiteral("/zelto/api/auth/login.do"));
  EXPECT_EQ(server.last().fieldNames(), (QStringList{"console", "token", "storeid"}));
  EXPECT_EQ(server.last().field("console"), QStringLiteral("Windows-NEW"));

  // The new reply takes the place of the first on the same path. Its code is 200, but a null among
  // the stores cannot be decoded, and the whole login then fails with error 1001 instead of
  // returning a partial answer.
  server.on("api/auth/login.do", test::Reply::json(R"({"code":200,"stores":[null]})"));
  auto bad = QCoro::waitFor(AccountLogin::storeLogin());
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().code, 1001);
}

TEST_F(SessionTest, ChangeShopRunsItsStepsInOrder) {
  GlobalInfo::stores = {Store::fromJson(Json::parse(R"({"id":5})")), Store::fromJson(Json::parse(R"({"id":7})"))};
  GlobalInfo::store = GlobalInfo::stores[0];
  GlobalInfo::grades = {CustomerGradeEntity{}};
  GlobalInfo::employees = {EmployeeItemEntity{}};
  QObject owner;
  QStringList published;
  EventBus::instance().subscribe<ChangeShopEvent>(&owner, [&](const ChangeShopEvent&) { published << "shop"; });
  EventBus::instance().subscribe<OperationType>(&owner, [&](const OperationType& t) {
    published << QString::fromLatin1(enumName(t));
  });
  // Runs in the middle of the switch. By the time initStore is called, the new store must be
  // current and saved and the old store's employees gone, while the grades, which clearing the
  // store data keeps, are still there.
  session.duringInitStore = [&] {
    EXPECT_EQ(GlobalInfo::store->id, 7);
    EXPECT_EQ(SpUtilHelper::storeId(), 7);
    EXPECT_TRUE(GlobalInfo::employees.isEmpty());
    EXPECT_EQ(GlobalInfo::grades.size(), 1);
  };
  bool calledBack = false;
  EXPECT_TRUE(QCoro::waitFor(SessionSwitch::changeShop(7, [&] { calledBack = true; })));
  EXPECT_TRUE(calledBack);
  EXPECT_EQ(session.calls, (QStringList{"disposeRemote", "initStore", "reservationNotify"}));
  EXPECT_EQ(ui.calls, (QStringList{"progress", "progressClosed", QStringLiteral("speak:店铺切换成功")}));
  // The events may arrive after changeShop has returned, so the test waits for both before it
  // compares their order.
  ASSERT_TRUE(test::waitFor([&] { return published.size() == 2; }));
  EXPECT_EQ(published, (QStringList{"shop", "REFRESH_MAIN_PAGE"}));

  session.calls.clear();
  // An id outside the stores list is turned down before any step runs: the current store stays 7
  // and no hook is called.
  EXPECT_FALSE(QCoro::waitFor(SessionSwitch::changeShop(99)));
  EXPECT_EQ(GlobalInfo::store->id, 7);
  EXPECT_TRUE(session.calls.isEmpty());
}

TEST_F(SessionTest, TestEnvironmentSwitchIsKept) {
  // Has to be set before the switch, which takes the test address from it. It is removed again
  // before switching back, so the later checks cannot pick it up.
  qputenv("TALLORA_ACCOUNT_TEST_URL", "https://test.example.com/test/zelra/");
  SessionSwitch::changeTestEnv(true);
  EXPECT_TRUE(GlobalInfo::isTest());
  EXPECT_EQ(accountBaseUrl(), QStringLiteral("https://test.example.com/test/zelra/"));
  EXPECT_EQ(DioUtils::zelraDio().client()->baseUrl(), QStringLiteral("https://test.example.com/test/zelra/"));
  qunsetenv("TALLORA_ACCOUNT_TEST_URL");
  SessionSwitch::changeTestEnv(false);
  EXPECT_FALSE(GlobalInfo::isTest());
  EXPECT_EQ(accountBaseUrl(), accountServerSetting(false));

  // Setting up the clients anew must not bring the test address back.
  initDio();
  EXPECT_EQ(accountBaseUrl(), accountServerSetting(false));
}

TEST(SpUtilHelperTest, TheSessionTokenStaysOutOfThePreferencesFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shared_preferences.json"));
  {
    // The inner block closes the file at its end, so the text is fully written before init reads
    // it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"token":"left-over","storeid":3})");
  }
  SpUtilHelper::init(path);
  EXPECT_TRUE(SpUtilHelper::token().isEmpty());
  EXPECT_EQ(SpUtilHelper::storeId(), 3);
  SpUtilHelper::setToken(QStringLiteral("tk-live"));
  SpUtilHelper::setStoreId(4);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray onDisk = f.readAll();
  EXPECT_FALSE(onDisk.contains("tk-live"));
  // The old token is not just ignored on reading; it is gone from the file once the store id has
  // been written.
  EXPECT_FALSE(onDisk.contains("left-over"));
  EXPECT_TRUE(onDisk.contains("\"storeid\":4"));
  // Lets go of the store while the temporary folder still exists; the folder is removed when dir
  // goes out of scope.
  PreferenceStore::setInstance(nullptr);
}
