/*
 * Exercises the catalogue of functions and the settings groups: how an entry is found by name or
 * route, and when it is offered, searchable or allowed to open. Tests describe a user with
 * accessFor, pass that value to the rule under test and compare the answer. Role, held rights and
 * the WeChat account are varied one at a time where possible, so that a refusal can be put down to
 * a single cause. Several expectations are exact counts, which must be updated together with the
 * tables.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/enums/functions.h"

using namespace tallora;

namespace {

// By default every right is held, so a refusal then comes from the role or the WeChat account. To
// test rights, pass holdsEverything as false and list the held ones; with it left true, the list
// has no effect.
CatalogueAccess accessFor(RoleEnum role, bool hasWxBoss = false, QSet<AllAuth> held = {},
                          bool holdsEverything = true) {
  CatalogueAccess a;
  a.role = role;
  a.hasWxBoss = hasWxBoss;
  // The parameters are captured by value because the check is called after this function has
  // returned, when references to them would dangle.
  a.hasAuth = [held, holdsEverything](AllAuth code) { return holdsEverything || held.contains(code); };
  return a;
}

TEST(FunctionsCatalogue, EntriesAndLookUps) {
  // A later test derives its expected number of offered functions from this 160, so a new entry
  // changes both places.
  EXPECT_EQ(enumCount<Functions>(), 160u);
  EXPECT_EQ(enumCount<FunctionsSetting>(), 12u);
  EXPECT_EQ(functionsFindByName("RemoteMain"), Functions::RemoteMain);
  EXPECT_EQ(functionsFindByName("remotemain"), std::nullopt);
  // The wire name has no underscore; the spelling used in C++ is not accepted as a name.
  EXPECT_EQ(functionsFindByName("register"), Functions::register_);
  EXPECT_EQ(functionsFindByName("register_"), std::nullopt);
  EXPECT_EQ(functionsFindByName(""), std::nullopt);
  EXPECT_EQ(enumText(Functions::register_), "Functions.register");

  // Two entries share the path /ConsumeEdit, and the query tells them apart: type=1 leads to
  // CustomerConsumeEdit, no query to ConsumeEdit.
  EXPECT_EQ(functionsFindByRoute("/ConsumeEdit?type=1"), Functions::CustomerConsumeEdit);
  EXPECT_EQ(functionsFindByRoute("RoomStatusMain"), Functions::RoomStatusMain);
  // This look-up treats the leading "/" as part of the route, unlike routeAllowed, which is tested
  // further down with both spellings.
  EXPECT_EQ(functionsFindByRoute("/RoomStatusMain"), std::nullopt);
  EXPECT_EQ(functionsFindByRoute("/nowhere"), std::nullopt);
  // The page that opened a catalogue page does not make it another page.
  EXPECT_EQ(functionsFindByRoute("SettingBaseMain?from=StoreSetting"), Functions::SettingBaseMain);
  // "from" is dropped before the comparison, so what remains is type=1. Other keys count:
  // select=true below turns a known page into an unknown one.
  EXPECT_EQ(functionsFindByRoute("/ConsumeEdit?from=x&type=1"), Functions::CustomerConsumeEdit);
  EXPECT_EQ(functionsFindByRoute("/RoomStatusMain?from=x"), std::nullopt);
  EXPECT_EQ(functionsFindByRoute("SettingBaseMain?select=true"), std::nullopt);
  // A route written from its struct leaves keys at their defaults out and orders its keys
  // its own way: it is still the catalogue's page.
  EXPECT_EQ(functionsFindByRoute("/ConsumeEdit"), Functions::ConsumeEdit);
  EXPECT_EQ(functionsFindByRoute("/ConsumeEdit?boss=false&type=1"), Functions::CustomerConsumeEdit);
  // 2 is neither a default nor a catalogued value, and the look-up does not fall back to the plain
  // ConsumeEdit entry.
  EXPECT_EQ(functionsFindByRoute("/ConsumeEdit?type=2"), std::nullopt);

  EXPECT_EQ(functionTitle(Functions::workOrder), "开单");
  EXPECT_EQ(functionRoute(Functions::workOrder), "/WorkWorkEdit");
  EXPECT_EQ(functionInitials(Functions::workOrder), "kd");
  EXPECT_EQ(functionKeywords(Functions::CustomerEdit), "新增会员、添加会员");
  EXPECT_TRUE(functionKeywords(Functions::CustomerMain).isEmpty());
  EXPECT_EQ(functionRights(Functions::SettingCustomerValidMain),
            (QList<AllAuth>{AllAuth::store_options, AllAuth::svipsurvivetime}));
  EXPECT_TRUE(functionRights(Functions::CustomerMain).isEmpty());
  // Scope 2 admits the manager and the boss, scope 1 the boss alone; the next test shows both with
  // roles.
  EXPECT_EQ(functionInfo(Functions::StoreManager).roleScope, 2);
  EXPECT_EQ(functionInfo(Functions::branchManage).roleScope, 1);
}

TEST(FunctionsCatalogue, RoleScopeAndWeChat) {
  struct Case {
    RoleEnum role;
    bool storeManager;
    bool branchManage;
  };
  // All four roles hold every right here, so role scope alone decides. The cashier is refused both
  // functions in spite of holding all rights.
  for (const Case& c : {Case{RoleEnum::CASHIER, false, false}, Case{RoleEnum::MANAGER, true, false},
                        Case{RoleEnum::BOSS, true, true}, Case{RoleEnum::unkonw, false, false}}) {
    SCOPED_TRACE(enumName(c.role).data());
    const CatalogueAccess a = accessFor(c.role);
    EXPECT_EQ(functionOffered(Functions::StoreManager, a), c.storeManager);
    EXPECT_EQ(functionOffered(Functions::branchManage, a), c.branchManage);
  }

  const QList<Functions> noWx = offeredFunctions(accessFor(RoleEnum::BOSS, false));
  const QList<Functions> withWx = offeredFunctions(accessFor(RoleEnum::BOSS, true));
  // Checks the whole list and not just one known entry, so any function needing WeChat that slips
  // through is named in the failure.
  for (Functions f : noWx) EXPECT_FALSE(functionInfo(f).needsWeChat) << enumName(f);
  EXPECT_FALSE(noWx.contains(Functions::WechatAppointment));
  EXPECT_TRUE(withWx.contains(Functions::WechatAppointment));
  // A boss with everything: all but the four unsearchable and the three refused values.
  EXPECT_EQ(withWx.size(), 160 - 4 - 3);
  // The size above says how many are left out but not which, so five of the seven are checked by
  // name.
  for (Functions f : {Functions::login, Functions::apply, Functions::BlePrinterSetting,
                      Functions::BleInputSetting, Functions::RemoteMain})
    EXPECT_FALSE(withWx.contains(f)) << enumName(f);
  // The remote page is refused even to a boss with every right, while its settings page passes the
  // same check.
  EXPECT_FALSE(FunctionEnumExtension::check(Functions::RemoteMain));
  EXPECT_TRUE(FunctionEnumExtension::check(Functions::RemoteSettingMain));
}

// Routes are judged by their path, with or without the leading "/": a function's own query
// picks its row among those of one path, the WeChat account and the role count.
TEST(FunctionsCatalogue, RoutesAreJudgedByThePathOfTheirFunction) {
  // This cashier holds el_vr and nothing else, and has no WeChat account.
  const CatalogueAccess cashier = accessFor(RoleEnum::CASHIER, false, {AllAuth::el_vr}, false);
  const CatalogueAccess boss = accessFor(RoleEnum::BOSS, false);
  const QMap<QString, QStringList> none;
  const QMap<QString, QStringList> renew{{QStringLiteral("isRenew"), {QStringLiteral("true")}}};
  EXPECT_TRUE(routeAllowed(QStringLiteral("/CustomerRecharge"), renew, cashier));
  EXPECT_FALSE(routeAllowed(QStringLiteral("/RoomMain"), none, cashier));
  // The renewal query does not help a path that is refused anyway, and leaving out the "/" does
  // not get round the refusal.
  EXPECT_FALSE(routeAllowed(QStringLiteral("RoomMain"), renew, cashier));
  EXPECT_FALSE(routeAllowed(QStringLiteral("/WechatAppointment"), none, boss));  // no official account
  EXPECT_TRUE(routeAllowed(QStringLiteral("/WechatAppointment"), none, accessFor(RoleEnum::BOSS, true)));
  // A route that matches no function is let through: the catalogue restricts only the pages it
  // lists.
  EXPECT_TRUE(routeAllowed(QStringLiteral("/nowhere"), none, cashier));
  EXPECT_TRUE(functionInfo(Functions::StoreSetting).opensForAll);
  // An employee without a single right gets in, because opensForAll outweighs role and rights.
  EXPECT_TRUE(routeAllowed(QStringLiteral("/StoreSetting"), none, accessFor(RoleEnum::EMPLOYEE, false, {}, false)));
}

// The goods manager's home opens the two goods catalogues for him, though the catalogue keeps
// them for the boss and the manager; another role outside that scope is still refused them.
TEST(FunctionsCatalogue, TheGoodsManagersHomeRowsOpenForHim) {
  const QMap<QString, QStringList> none;
  // Both users hold every right, which leaves the role as the only difference between being let in
  // and refused.
  const CatalogueAccess goodsManager = accessFor(RoleEnum::GOODMANAGER);
  const CatalogueAccess accountant = accessFor(RoleEnum::ACCOUNTING);
  for (const char* route : {"GoodsMain", "StoreGoodsMain"}) {
    SCOPED_TRACE(route);
    EXPECT_TRUE(routeAllowed(QString::fromLatin1(route), none, goodsManager));
    EXPECT_FALSE(routeAllowed(QString::fromLatin1(route), none, accountant));
  }
  // The exception is limited to his home rows: RoomMain stays closed to him although he holds
  // every right.
  EXPECT_FALSE(routeAllowed(QStringLiteral("/RoomMain"), none, goodsManager));
}

// The store-settings hub opens each option page by that row's rights, for any role holding
// them; the same route opened directly keeps the catalogue's roles.
TEST(FunctionsCatalogue, TheSettingsHubOpensItsPagesByTheirRightsAlone) {
  // The hub marks its links with from=StoreSetting, and this query is what switches the judgement
  // from roles to rights.
  const QMap<QString, QStringList> fromHub{{QStringLiteral("from"), {QStringLiteral("StoreSetting")}}};
  const QMap<QString, QStringList> none;
  const CatalogueAccess accountant = accessFor(RoleEnum::ACCOUNTING);
  // Three users separate the causes: the accountant has all rights but the wrong role, this
  // cashier has just the options right, and the next one has none.
  const CatalogueAccess optionsOnly = accessFor(RoleEnum::CASHIER, false, {AllAuth::store_options}, false);
  const CatalogueAccess nothing = accessFor(RoleEnum::CASHIER, false, {}, false);
  // A false in the first flag means the page needs a further right. SettingCustomerValidMain, for
  // one, also asks for svipsurvivetime, so the options right alone does not open it.
  const struct {
    const char* route;
    bool optionsOnly;  // needs no right beyond the options right
    bool opensForAll;
  } pages[] = {
      {"SettingCustomerValidMain", false, false},
      {"SettingCustomerOperationMain", true, false},
      {"SettingCustomerNotifyMain", false, false},
      {"SettingCustomerTipMain", true, false},
      {"SettingWxMain", true, false},
      {"SettingWorkOrderMain", false, false},
      {"SettingPrinterMain", false, false},
      {"SettingVoiceMain", false, false},
      {"RemoteSettingMain", false, false},
      {"SettingBaseMain", true, false},
      {"SettingDisplayMain", true, true},
      {"SettingKeyCodeMain", true, true},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.route);
    const QString route = QString::fromLatin1(p.route);
    EXPECT_TRUE(routeAllowed(route, fromHub, accountant));
    EXPECT_EQ(routeAllowed(route, fromHub, optionsOnly), p.optionsOnly);
    EXPECT_EQ(routeAllowed(route, fromHub, nothing), p.opensForAll);
    // Without the hub's query the role counts again, so even the accountant with every right is
    // refused, save for the pages open to all.
    EXPECT_EQ(routeAllowed(route, none, accountant), p.opensForAll);
    EXPECT_EQ(routeAllowed(route, none, optionsOnly), p.opensForAll);
  }
  // Another opener is no purpose.
  const QMap<QString, QStringList> fromElsewhere{{QStringLiteral("from"), {QStringLiteral("menu")}}};
  EXPECT_FALSE(routeAllowed(QStringLiteral("SettingBaseMain"), fromElsewhere, accountant));
}

TEST(FunctionsCatalogue, RightsMustAllBeHeld) {
  const Functions valid = Functions::SettingCustomerValidMain;
  // Rights are joined by "and": holding store_options without svipsurvivetime is refused, and
  // adding the second right is enough to be offered the page.
  EXPECT_FALSE(functionOffered(valid, accessFor(RoleEnum::MANAGER, false, {AllAuth::store_options}, false)));
  EXPECT_TRUE(functionOffered(
      valid, accessFor(RoleEnum::MANAGER, false, {AllAuth::store_options, AllAuth::svipsurvivetime}, false)));

  // CustomerEdit needs a right and is refused, whereas CustomerMain lists no rights and is still
  // offered. A missing check must therefore count as "not held" and must not stop the evaluation.
  CatalogueAccess noCheck;  // no rights check supplied: no code is held
  noCheck.role = RoleEnum::CASHIER;
  EXPECT_FALSE(functionOffered(Functions::CustomerEdit, noCheck));
  EXPECT_TRUE(functionOffered(Functions::CustomerMain, noCheck));
}

TEST(FunctionsCatalogue, SearchIsCaseSensitiveOverTitleAndInitials) {
  const QList<Functions> all = enumValues<Functions>();
  // Collects matches in declaration order, so a result can be compared with a whole list.
  auto search = [&](const QString& text) {
    QList<Functions> out;
    for (Functions f : all)
      if (functionMatches(f, text)) out << f;
    return out;
  };
  EXPECT_TRUE(search("kd").contains(Functions::workOrder));
  EXPECT_TRUE(search("KD").isEmpty());
  // Empty text matches every function, which lets an empty search box show the full list.
  EXPECT_EQ(search("").size(), all.size());
  EXPECT_TRUE(search("开单").contains(Functions::workOrder));
  // Matching one function exactly also proves that no other title or set of initials contains this
  // text.
  EXPECT_EQ(search("hyqfdx"), QList<Functions>{Functions::CustomerMassSms});
  EXPECT_TRUE(search("Tallora").contains(Functions::exportTlqData));
  EXPECT_TRUE(search("tallora").isEmpty());
}

TEST(FunctionsSettings, FindValuesByRoleRightsAndWeChat) {
  using S = FunctionsSetting;
  using FunctionsSettingExtension::findValues;
  const CatalogueAccess boss = accessFor(RoleEnum::BOSS);
  const CatalogueAccess manager = accessFor(RoleEnum::MANAGER);
  const CatalogueAccess bare = accessFor(RoleEnum::CASHIER, false, {}, false);

  // The group has 12 rows. A boss without WeChat sees 10, and the manager loses one more, the
  // salary row, giving 9.
  EXPECT_EQ(functionsSettingItems(S::basicSetting).size(), 12);
  EXPECT_EQ(findValues(S::basicSetting, boss).size(), 10);
  EXPECT_EQ(findValues(S::basicSetting, manager).size(), 9);
  EXPECT_FALSE(findValues(S::basicSetting, manager).contains("工资发放归属"));
  EXPECT_FALSE(findValues(S::basicSetting, boss).contains("员工状态颜色配置"));

  EXPECT_EQ(findValues(S::customerTipSetting, accessFor(RoleEnum::BOSS, false)).size(), 20);
  const QStringList tipWx = findValues(S::customerTipSetting, accessFor(RoleEnum::BOSS, true));
  // A WeChat account removes a row here, 20 becoming 19, while in the WeChat group below it adds
  // rows, 1 becoming 6. The condition works in both directions.
  EXPECT_EQ(tipWx.size(), 19);
  EXPECT_FALSE(tipWx.contains("微信可预约时间设置"));

  EXPECT_EQ(findValues(S::wxsetting, accessFor(RoleEnum::BOSS, false)), QStringList{"微信客服消息提示设置"});
  EXPECT_EQ(findValues(S::wxsetting, accessFor(RoleEnum::BOSS, true)).size(), 6);
  EXPECT_EQ(findValues(S::displaySetting, bare).size(), 6);
  EXPECT_EQ(findValues(S::keyCodeSetting, bare), (QStringList{"最小化热键", "主界面搜索热键", "功能键设置"}));

  // The printing group hangs on one right: nothing is shown without sprint, and nine rows appear
  // once it is held, even for a cashier.
  EXPECT_TRUE(findValues(S::printSetting, bare).isEmpty());
  EXPECT_EQ(findValues(S::printSetting, accessFor(RoleEnum::CASHIER, false, {AllAuth::sprint}, false)).size(), 9);
  EXPECT_EQ(findValues(S::customerOperationSetting, bare).size(), 8);
  for (S s : {S::memberNotificationSetting, S::customerValidSetting, S::voiceSetting,
              S::remoteSetting, S::workordersetting})
    EXPECT_TRUE(findValues(s, bare).isEmpty()) << enumName(s);

  // Each group's page is the route of that page's catalogue function.
  for (S s : enumValues<S>())
    EXPECT_TRUE(functionsFindByRoute(functionsSettingPage(s)).has_value()) << enumName(s);
}

}  // namespace
