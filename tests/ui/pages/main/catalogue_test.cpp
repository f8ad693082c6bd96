/*
 * Checks which titles, menu tiles, quick functions and home lists MainPcProvider offers for a
 * role, its rights, its number of stores and the stored switches. Each test signs in first and
 * then asks for the lists, which are worked out from the session and preferences of that moment,
 * so asking again after a change shows its effect. The main titles are static and refilled by
 * constructing a provider, so they describe the one built last. The final test goes on to open
 * menu tiles in a window and follows them to their pages.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/enums/auth.h"
#include "core/enums/setting.h"
#include "core/global/store_option_util.h"
#include "support/store_session.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pc/pc_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// GoogleTest makes a new fixture object for each test, so prefs starts anew each time; the static
// session data outlives the object and is cleared by hand.
class CatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override { GlobalInfo::clearData(); }
  ScopedMemoryPrefs prefs;
};

// Matches the whole title, including a count or key in its caption: 微信客服(0) and 微信客服(3) are
// different titles.
bool has(const QList<HomeItem>& items, const QString& title) { return titlesOf(items).contains(title); }

}  // namespace

TEST_F(CatalogueTest, TitlesFollowTheRoleAndTheFrame) {
  signIn(RoleEnum::BOSS);
  // Built for its effect on main_titles, which the next lines read.
  MainPcProvider boss;
  EXPECT_EQ(titlesOf(MainPcProvider::main_titles),
            (QStringList{"首    页  [E]", "店面管理[D]", "营业管理[Y]", "我是老板[L]", "设   置   [S]", "帮   助   [H]"}));
  QList<int> letters;
  // A title without a key gives 0, so it shows up as a difference in the comparison instead of
  // being skipped.
  for (const HomeItem& t : MainPcProvider::main_titles) letters << t.shortcutKey.value_or(0);
  EXPECT_EQ(letters, (QList<int>{Qt::Key_E, Qt::Key_D, Qt::Key_Y, Qt::Key_L, Qt::Key_S, Qt::Key_H}));

  signIn(RoleEnum::CASHIER);
  MainPcProvider cashier;
  EXPECT_EQ(titlesOf(MainPcProvider::main_titles), (QStringList{"首    页  [E]", "营业管理[Y]", "设   置   [S]", "帮   助   [H]"}));
  // Blind mode leaves out the home title, so every later menu moves one position forward.
  MainPcProvider blindCashier(true);
  EXPECT_EQ(titlesOf(MainPcProvider::main_titles), (QStringList{"营业管理[Y]", "设   置   [S]", "帮   助   [H]"}));
  // In blind mode position 0 is the first menu, not the home lists.
  EXPECT_TRUE(has(blindCashier.findItemsByIndex(0), "开单"));

  signIn(RoleEnum::MANAGER);
  MainPcProvider manager;
  EXPECT_EQ(MainPcProvider::main_titles.size(), 5);
  EXPECT_EQ(titlesOf(manager.findItemsByIndex(1)), titlesOf(MainPcProvider::store_mananger_items));
  EXPECT_EQ(titlesOf(manager.findItemsByIndex(3)), titlesOf(MainPcProvider::setting_manager_items));
  // The manager has five titles, so 9 is out of range and falls back to the home lists.
  EXPECT_EQ(titlesOf(manager.findItemsByIndex(9)), titlesOf(MainPcProvider::home_mananger_items));
  MainPcProvider blindManager(true);
  // The store menu, at 1 in the normal frame, is at 0 here.
  EXPECT_EQ(titlesOf(blindManager.findItemsByIndex(0)), titlesOf(MainPcProvider::store_mananger_items));
}

TEST_F(CatalogueTest, ItemsFollowRightsStoresAndOptions) {
  // The second argument is the number of stores. With one store the boss can switch from the boss
  // menu only; with two, further down, the store menu offers it as well.
  signIn(RoleEnum::BOSS, 1);
  // While the daily reset is off, the queue is started by hand and the tile for it shows; turning
  // the option on below removes the tile.
  setStoreOption(ZELKIOption::QUEUE_EVERYDAY_RESET_ENABLE, QStringLiteral("false"));
  EXPECT_TRUE(has(MainPcProvider::findBossManagerItems(), "切换店铺"));
  EXPECT_FALSE(has(MainPcProvider::findStoreManagerItems(), "切换店铺"));
  EXPECT_TRUE(has(MainPcProvider::findBossManagerItems(), "微信客服(0)"));
  EXPECT_TRUE(has(MainPcProvider::findStoreManagerItems(), "公告管理"));
  EXPECT_FALSE(has(MainPcProvider::findConsumeManagerItems(), "查看店内公告"));
  EXPECT_FALSE(has(MainPcProvider::findConsumeManagerItems(), "预派手牌"));
  EXPECT_FALSE(has(MainPcProvider::findConsumeManagerItems(), "Brevik数据导出"));
  EXPECT_FALSE(has(MainPcProvider::findStoreManagerItems(), "合作店面管理"));  // aliasId absent counts as 0
  EXPECT_TRUE(has(MainPcProvider::findConsumeManagerItems(), "开始今日排钟"));
  // Any partner tile depends on this id being other than 0, and the unread count set next is
  // written into the customer service title.
  GlobalInfo::store->aliasId = 5;
  GlobalInfo::unreadKfCount = 3;
  EXPECT_TRUE(has(MainPcProvider::findStoreManagerItems(), "合作店面管理"));
  EXPECT_TRUE(has(MainPcProvider::findBossManagerItems(), "微信客服(3)"));
  // One switch brings both tiles, and the boss needs no granted right for either.
  prefs.putBool(QStringLiteral("bv"), true);
  EXPECT_TRUE(has(MainPcProvider::findConsumeManagerItems(), "预派手牌"));
  EXPECT_TRUE(has(MainPcProvider::findConsumeManagerItems(), "Brevik数据导出"));
  prefs.remove(QStringLiteral("bv"));
  setStoreOption(ZELKIOption::QUEUE_EVERYDAY_RESET_ENABLE, QStringLiteral("true"));
  EXPECT_FALSE(has(MainPcProvider::findConsumeManagerItems(), "开始今日排钟"));

  signIn(RoleEnum::BOSS, 2);
  EXPECT_TRUE(has(MainPcProvider::findStoreManagerItems(), "切换店铺"));
  signIn(RoleEnum::MANAGER, 2);
  EXPECT_TRUE(has(MainPcProvider::findStoreManagerItems(), "切换店铺"));
  EXPECT_FALSE(has(MainPcProvider::findStoreManagerItems(), "员工管理"));  // the right is missing
  // The same role and stores as before, so the staff tile can only come from the added right.
  signIn(RoleEnum::MANAGER, 2, {QStringLiteral("m_em")});
  EXPECT_TRUE(has(MainPcProvider::findStoreManagerItems(), "员工管理"));
  signIn(RoleEnum::CASHIER, 2);
  // Two stores are not enough: a cashier may not switch at all.
  EXPECT_FALSE(MainPcProvider::hasSelectShop());
  EXPECT_FALSE(has(MainPcProvider::findConsumeManagerItems(), "新增会员"));
  // No tile whose page then answers "无此权限": these pages are the manager's and the boss's
  // (the announcements) or the boss's (the mass SMS), whatever the rights.
  QStringList rights;
  for (AllAuth a : {AllAuth::store_options, AllAuth::svipsurvivetime, AllAuth::sprint, AllAuth::svoice})
    rights << grantedName(RoleEnum::CASHIER, a);
  // The rights are granted in the cashier's own naming, so the tiles below are missing because of
  // the role and not for want of a right.
  signIn(RoleEnum::CASHIER, 2, rights);
  for (const char* t : {"查看店内公告", "群发短信"})
    EXPECT_FALSE(has(MainPcProvider::findConsumeManagerItems(), t)) << t;
  EXPECT_EQ(MainPcProvider::findHelpManagerItems().size(), 6);
}

// The settings menu lists the hub's option pages by the hub's rights for each, whatever the
// role, in the menu's own words and order.
TEST_F(CatalogueTest, TheSettingsMenuShowsEachOptionPageByTheHubsRights) {
  const QStringList all = {"我的信息",     "会员有效期相关设置", "会员操作相关设置", "会员通知消息设置",
                           "会员预约设置", "微信相关设置",       "工单相关设置",     "打印相关设置",
                           "语音相关设置", "快捷键设置",         "联动模式设置",     "基础设置",
                           "显示设置",     "退出登录"};
  // The cashier and manager cases complement each other: the three pages opened by the cashier's
  // grants are the ones missing for the manager, and the other way round. So each of the six pages
  // with a right of its own is seen both shown and hidden.
  const struct {
    RoleEnum role;
    QList<AllAuth> granted;
    QStringList rows;
  } cases[] = {
      {RoleEnum::BOSS, {}, all},
      {RoleEnum::ACCOUNTING, {}, all},
      // Without the options right only the four rows that need none.
      {RoleEnum::EMPLOYEE, {}, {"我的信息", "快捷键设置", "显示设置", "退出登录"}},
      // A cashier holds the options right always, the others as granted.
      {RoleEnum::CASHIER,
       {AllAuth::svipsurvivetime, AllAuth::sprint, AllAuth::svoice},
       {"我的信息", "会员有效期相关设置", "会员操作相关设置", "会员预约设置", "微信相关设置", "打印相关设置",
        "语音相关设置", "快捷键设置", "基础设置", "显示设置", "退出登录"}},
      {RoleEnum::MANAGER,
       {AllAuth::smss, AllAuth::s_wo, AllAuth::slinkage},
       {"我的信息", "会员操作相关设置", "会员通知消息设置", "会员预约设置", "微信相关设置", "工单相关设置",
        "快捷键设置", "联动模式设置", "基础设置", "显示设置", "退出登录"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enumName(c.role).data());
    // Signing in again replaces the role and rights of the case before.
    signIn(c.role, 1, grantedNames(c.role, c.granted));
    EXPECT_EQ(titlesOf(MainPcProvider::findSetttingManagerItems()), c.rows);
  }
}

TEST_F(CatalogueTest, TheQuickBarShowsTheBoundFunctionsTheSwitchesAllow) {
  signIn(RoleEnum::BOSS);
  MainPcProvider p;
  // quickItems returns the list of the last update, so a changed preference shows only after
  // another call.
  p.updateQuickItems();
  const QStringList all{"开单[F1]", "结账[F2]",   "会员结账[F3]", "快速结账[F4]", "新增会员[F5]",  "会员充值[F6]",
                        "会员管理[F7]", "今日营业[F8]", "设置[F9]",     "数据查询[F10]", "数据统计[F11]"};
  EXPECT_EQ(titlesOf(p.quickItems()), all);

  int notified = 0;
  // Connected after the first update, so the count covers only the one that follows.
  QObject::connect(&p, &MainPcProvider::changed, [&] { ++notified; });
  // Functions the stored text does not mention stay visible: with only A2 set to false, just 结账
  // disappears.
  prefs.putString(QStringLiteral("pc_main_display"), QStringLiteral(R"({"A2":false})"));
  p.updateQuickItems();
  QStringList withoutCheckout = all;
  withoutCheckout.removeAll(QStringLiteral("结账[F2]"));
  EXPECT_EQ(titlesOf(p.quickItems()), withoutCheckout);
  EXPECT_EQ(notified, 1);

  // A rebound key shows in the caption; a function without a default key never shows.
  prefs.putString(QStringLiteral("pc_main_display"), QString());
  // The preference holds the position of the key in the enum, not a Qt key code.
  prefs.putInt(QStringLiteral("functionkey_open_bill"), enumIndex(SettingKeyCode::CTRL_1));
  prefs.putInt(QStringLiteral("functionkey_shift"), enumIndex(SettingKeyCode::F12));
  p.updateQuickItems();
  EXPECT_EQ(titlesOf(p.quickItems()).first(), QStringLiteral("开单[Ctrl+1]"));
  EXPECT_FALSE(has(MainPcProvider::findQuickItems(), "交接班[F12]"));
}

TEST_F(CatalogueTest, HomeListsFollowTheirDisplaySwitches) {
  signIn(RoleEnum::CASHIER);
  // With no switches stored, all five lists show.
  EXPECT_EQ(MainPcProvider::findHomeManagerItem().size(), 5);
  // A2 set to false removes one of the five; A4 set to true changes nothing, as a list shows
  // unless switched off.
  prefs.putString(QStringLiteral("pc_main_list_display"), QStringLiteral(R"({"A2":false,"A4":true})"));
  const QList<HomeItem> lists = MainPcProvider::findHomeManagerItem();
  EXPECT_EQ(titlesOf(lists), (QStringList{"当前排钟状态[Q]", "预约用户列表[U]", "今日生日会员[B]", "当前房间床位[R]"}));
  EXPECT_EQ(lists[1].icon, QStringLiteral("tab/预约列表"));
  // The key must agree with the letter in the caption, here [U].
  EXPECT_EQ(lists[1].shortcutKey, Qt::Key_U);
}

namespace {
// Opening tiles needs a window with a root page, which PageTest provides as w.
class SettingsMenuTest : public PageTest {};
}  // namespace

// An accountant opens every option page of the settings menu, as from the hub; the same page
// opened by its bare route stays the boss and manager's.
TEST_F(SettingsMenuTest, AnAccountantOpensEveryOptionPageFromTheMenu) {
  signIn(RoleEnum::ACCOUNTING);
  const struct {
    const char* title;
    const char* route;
    const char* page;
  } rows[] = {
      {"会员有效期相关设置", "SettingCustomerValidMain", "SettingCustomerValidEditPage"},
      {"会员操作相关设置", "SettingCustomerOperationMain", "SettingCustomerOperationEditPage"},
      {"会员通知消息设置", "SettingCustomerNotifyMain", "SettingCustomerNotifyEditPage"},
      {"会员预约设置", "SettingCustomerTipMain", "SettingCustomerTipEditPage"},
      {"微信相关设置", "SettingWxMain", "SettingWxEditPage"},
      {"工单相关设置", "SettingWorkOrderMain", "SettingWorkOrderEditPage"},
      {"打印相关设置", "SettingPrinterMain", "SettingPrintEditPage"},
      {"语音相关设置", "SettingVoiceMain", "SettingVoiceEditPage"},
      {"快捷键设置", "SettingKeyCodeMain", "SettingKeyCodeEditPage"},
      {"联动模式设置", "RemoteSettingMain", "SettingRemoteEditPage"},
      {"基础设置", "SettingBaseMain", "SettingBasicEditPage"},
      {"显示设置", "SettingDisplayMain", "SettingDisplayMainPage"},
  };
  // The page names have to be registered before the first tile is opened, because the loop below
  // learns of an opening only through this recorder.
  PageRecorder pages;
  for (const auto& r : rows) pages.record({QString::fromLatin1(r.page)});
  const QList<HomeItem> menu = MainPcProvider::findSetttingManagerItems();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.title);
    const auto item = std::find_if(menu.begin(), menu.end(), [&](const HomeItem& i) { return i.title == r.title; });
    // Also guards the dereference below, which would be invalid if the title were not in the menu.
    ASSERT_NE(item, menu.end());
    const qsizetype before = pages.opened.size();
    MainPcProvider::openItem(*item, w->rootPage);
    // The page may open only after the event loop has run, so the test waits for exactly one more
    // entry before it reads the last one.
    ASSERT_TRUE(waitFor([&] { return pages.opened.size() == before + 1; }));
    EXPECT_EQ(pages.opened.last().values.page, QString::fromLatin1(r.page));
    // The from parameter marks the page as opened from the settings hub; it is what sets these
    // routes apart from the bare one at the end.
    EXPECT_EQ(pages.opened.last().values.route, QString::fromLatin1(r.route) + QStringLiteral("?from=StoreSetting"));
    EXPECT_EQ(takeToast(*w), QString());  // the route's refusal toasts as it opens
  }
  // Opened by its bare route (not as the hub opens it) an option page needs the manager.
  NavigatorUtils::push(w->rootPage, QStringLiteral("SettingBaseMain"));
  // The accountant who has just opened this very page from the menu is refused here, so the
  // difference lies in the route and not in the role alone.
  EXPECT_EQ(toast(), QStringLiteral("无此权限"));
}
