// The login road against the stand-in servers: both logins as the login page makes them,
// then the start-up load of each demo role from the seeded demo store.

#include <QCryptographicHash>
#include <QTemporaryDir>

#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/record_context.h"
#include "core/global/account_view_model.h"
#include "lib/seed.h"
#include "lib/standin_server.h"
#include "startup_fixture.h"

namespace tallora::test {
namespace {

class RoadTest : public StartupWorld {
 protected:
  void SetUp() override {
    time.install();
    ASSERT_TRUE(dir.isValid());
    standin::StandinOptions options;
    options.dataPath = dir.filePath(QStringLiteral("standin.sqlite"));
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
    // address is known only after start() and is read from accountBaseUrl().
    options.httpPort = 0;
    options.relayPort = 0;
    QString error;
    ASSERT_TRUE(standin.start(options, &error)) << error.toStdString();
    // Only the account server's address is set here, with no base URL for the store server and no
    // token. A test therefore has to go through signIn() before it makes any store request.
    DioConfig c;
    c.baseZelraUrl = standin.accountBaseUrl();
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    configDio(c);
    DioUtils::zelraDio().refreshZELRA();
    qputenv("TALLORA_HELP_URL", standin.accountBaseUrl().toUtf8());
    resetStartupSession();
  }

  void TearDown() override {
    // Loads still running would write into the session after it is reset, or lose their server
    // when the fixture is destroyed. The limit is 15 seconds because the whole demo store is
    // loaded over HTTP.
    EXPECT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }, 15000));
    resetStartupSession();
    qunsetenv("TALLORA_HELP_URL");
  }

  // The account login, the store login and the start-up load.
  void signIn(const QString& login) {
    // The callback keeps its own share of this holder, so the place it writes to exists for as
    // long as the call holds the callback. It stays empty if the login does not succeed, which the
    // first ASSERT catches.
    auto account = std::make_shared<std::optional<AccountEntity>>();
    NetworkCall<AccountEntity> call;
    call.params = Json{{"login", toStd(login)},
                       {"password", QCryptographicHash::hash(standin::demo::kPassword.toUtf8(), QCryptographicHash::Md5)
                                        .toHex()
                                        .toStdString()}};
    call.onSuccess = [account](const std::optional<AccountEntity>& a) { *account = a; };
    QCoro::waitFor(DioUtils::zelraDio().requestNetwork<AccountEntity>(QStringLiteral("api/auth/login.do"), call));
    ASSERT_TRUE(*account);
    ASSERT_TRUE(AccountLogin::applyAccountLogin(**account));
    const NetResult<std::optional<LoginResponseEntity>> store = QCoro::waitFor(AccountLogin::storeLogin());
    ASSERT_TRUE(store.ok() && store.value());
    AccountViewModel::setLoginData(*store.value());
    const LoadResult failed = QCoro::waitFor(CommonService::init());
    ASSERT_FALSE(failed) << failed->message.toStdString();
    // Lists that init() started without awaiting may still be coming in after it returns. The
    // tests compare exact counts, so they have to wait for the last of them.
    ASSERT_TRUE(waitFor([] { return CommonService::loadsUnderWay() == 0; }, 15000));
  }

  // Members are destroyed in reverse order, so the server goes before the directory that holds its
  // database file. Keep dir declared first.
  QTemporaryDir dir;
  standin::StandinServer standin;
};

// What every role but the employee holds of the demo store.
void expectStoreLists() {
  EXPECT_EQ(GlobalInfo::services.size(), 6);
  EXPECT_EQ(GlobalInfo::store_services.size(), 6);
  EXPECT_EQ(GlobalInfo::grades.size(), 7);
  EXPECT_EQ(GlobalInfo::allGoods.size(), 4);  // 玫瑰精油 is not sold in the store
  EXPECT_EQ(GlobalInfo::goods.size(), 3);
  EXPECT_EQ(GlobalInfo::payments.size(), 4);
  EXPECT_EQ(GlobalInfo::rooms.size(), 4);
  EXPECT_EQ(GlobalInfo::tokens.size(), 5);
  EXPECT_EQ(GlobalInfo::titles.size(), 3);
  EXPECT_EQ(GlobalInfo::employees.size(), 10);  // seven, the accountant, the goods manager, a second cashier
  EXPECT_EQ(GlobalInfo::queueEmployees.size(), 4);
  EXPECT_FALSE(GlobalInfo::servicePrices.isEmpty());
  EXPECT_FALSE(GlobalInfo::goodPrices.isEmpty());
  EXPECT_FALSE(GlobalInfo::storeOptions.isEmpty());
  EXPECT_FALSE(GlobalInfo::stores.isEmpty());
  EXPECT_EQ(GlobalInfo::orders.size(), 2);  // the demo's two open work orders
  ASSERT_TRUE(GlobalInfo::store);
  EXPECT_EQ(GlobalInfo::store->shopName, standin::demo::kStoreName);
  // The titles carry their decoded commission rules.
  for (const TitleEntity& t : GlobalInfo::titles) EXPECT_TRUE(t.deductEntity.type) << t.name->toStdString();
}

TEST_F(RoadTest, BossLoadsTheWholeStore) {
  signIn(standin::demo::kBossLogin);
  expectStoreLists();
  EXPECT_EQ(GlobalInfo::unreadKfCount, 3);  // the demo follower's three unread messages
  // The boss gets no list of rights, and an empty one is the normal state for this role.
  EXPECT_TRUE(GlobalInfo::myAuths.isEmpty());
  EXPECT_TRUE(RecordContext::instance().pointsEnabled());
  EXPECT_TRUE(ClientCacheHelper::instance().heartBeatTimer.has_value());
}

TEST_F(RoadTest, ManagerHoldsEveryRightOfTheRoleButTheDataRestore) {
  signIn(standin::demo::kManagerLogin);
  expectStoreLists();
  // The seeded role setting switches off this one right. That personalAuths is false shows the
  // rights came by way of the role, not from a setting of the manager's own.
  QStringList rights = authFamilyNames(RoleEnum::MANAGER);
  rights.removeOne(QStringLiteral("m_dr"));
  EXPECT_EQ(GlobalInfo::myAuths, rights);
  EXPECT_FALSE(GlobalInfo::personalAuths);
  EXPECT_TRUE(GlobalInfo::canViewCommission);
}

TEST_F(RoadTest, CashierCannotSeeCommissions) {
  signIn(standin::demo::kCashierLogin);
  expectStoreLists();
  EXPECT_EQ(GlobalInfo::role, RoleEnum::CASHIER);
  EXPECT_FALSE(GlobalInfo::myAuths.contains(QStringLiteral("c_lued")));
  EXPECT_FALSE(GlobalInfo::myAuths.contains(QStringLiteral("c_al_dr")));  // nor a recharge without an activity
  // Together with the two checks above, the size proves that these two rights are off and no
  // others.
  EXPECT_EQ(GlobalInfo::myAuths.size(), authFamilyNames(RoleEnum::CASHIER).size() - 2);
  EXPECT_FALSE(GlobalInfo::canViewCommission);
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::store_options));
}

TEST_F(RoadTest, EmployeeLoadsOnlyItsFiveLists) {
  signIn(standin::demo::kEmployeeLogin);
  EXPECT_EQ(GlobalInfo::role, RoleEnum::EMPLOYEE);
  EXPECT_EQ(GlobalInfo::store_services.size(), 6);
  EXPECT_EQ(GlobalInfo::payments.size(), 4);
  EXPECT_FALSE(GlobalInfo::storeOptions.isEmpty());
  EXPECT_FALSE(GlobalInfo::bossOptions.isEmpty());
  // Here services stays empty although store_services was filled above: they are separate lists,
  // and an employee loads only the second. The full family of rights means that nothing is
  // switched off for this role.
  EXPECT_TRUE(GlobalInfo::services.isEmpty());
  EXPECT_TRUE(GlobalInfo::titles.isEmpty());
  EXPECT_TRUE(GlobalInfo::queueEmployees.isEmpty());
  EXPECT_TRUE(GlobalInfo::employees.isEmpty());
  EXPECT_EQ(GlobalInfo::myAuths, authFamilyNames(RoleEnum::EMPLOYEE));
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::wq));
}

}  // namespace
}  // namespace tallora::test
