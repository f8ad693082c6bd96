// The tiles of the phone-size main frame's tabs: the home tab's order, visibility and split,
// the settings tiles by role and rights, the statistics and the data-search sections.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "support/scoped_prefs.h"
#include "ui/pages/main/phone_main_page.h"
#include "ui/pages/main/phone_menus.h"

using namespace tallora;

namespace {

QStringList titles(const QList<HomeItem>& tiles) {
  QStringList out;
  for (const HomeItem& t : tiles) out << t.title.value_or(QString());
  return out;
}

const auto kEveryTile = [](PhoneMainDisplayEnum) { return true; };

class PhoneMenusTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }
  test::ScopedMemoryPrefs prefs;
};

}  // namespace

TEST_F(PhoneMenusTest, TheHomeTilesFollowTheOrderThenTheChoicesThenTheSplitThenTheCheck) {
  // No preferences: the declared order, the hidden-by-default tiles left out.
  PhoneHomeTiles t = phone_menus::homeTiles(QString(), Json::object(), kEveryTile, 3);
  EXPECT_EQ(titles(t.top), (QStringList{"开单", "结账", "会员结账", "会员管理"}));
  for (const char* hidden : {"会员高级查询", "群发短信", "单位集体办卡"})
    EXPECT_FALSE(titles(t.lower).contains(QString::fromUtf8(hidden))) << hidden;
  EXPECT_TRUE(titles(t.lower).contains(QStringLiteral("微信客服(3)")));  // the unread count, in the lower group

  // Names put first (unknown ones skipped); A6 in the top group carries no count.
  t = phone_menus::homeTiles(QStringLiteral(R"(["A6","nope","A1"])"), Json::object(), kEveryTile, 3);
  EXPECT_EQ(titles(t.top), (QStringList{"微信客服", "开单", "结账", "会员结账"}));
  // An unreadable order counts as none; choices override the defaults both ways.
  t = phone_menus::homeTiles(QStringLiteral("[broken"), Json{{"A1", false}, {"A20", true}}, kEveryTile, 0);
  EXPECT_EQ(titles(t.top), (QStringList{"结账", "会员结账", "会员管理", "Pravel"}));
  EXPECT_TRUE(titles(t.lower).contains(QStringLiteral("会员高级查询")));

  // A refused tile among the first four leaves a gap: nothing moves up.
  t = phone_menus::homeTiles(QStringLiteral(R"(["A24"])"), Json::object(),
                             [](PhoneMainDisplayEnum e) { return e != PhoneMainDisplayEnum::A24; }, 0);
  EXPECT_EQ(titles(t.top), (QStringList{"开单", "结账", "会员结账"}));
  EXPECT_EQ(titles(t.lower).value(0), QStringLiteral("会员管理"));

  // Three visible tiles: all on top, the lower grid empty.
  Json onlyThree = Json::object();
  for (PhoneMainDisplayEnum e : enumValues<PhoneMainDisplayEnum>()) onlyThree[std::string(enumName(e))] = false;
  onlyThree["A1"] = onlyThree["A2"] = onlyThree["A4"] = true;
  t = phone_menus::homeTiles(QString(), onlyThree, kEveryTile, 0);
  EXPECT_EQ(titles(t.top), (QStringList{"开单", "结账", "会员管理"}));
  EXPECT_TRUE(t.lower.isEmpty());
}

TEST_F(PhoneMenusTest, ACashierNeverSeesTheBossTilesWhateverTheChoices) {
  GlobalInfo::role = RoleEnum::CASHIER;
  SpUtil::set(PrefKey<Json>(QStringLiteral("phone_main_display"), "{}"), Json{{"A6", true}, {"A7", true}});
  const PhoneHomeTiles t = phone_menus::sessionHomeTiles();
  const QStringList all = titles(t.top) + titles(t.lower);
  EXPECT_FALSE(all.contains(QStringLiteral("微信客服")) || all.contains(QStringLiteral("微信客服(0)")));
  EXPECT_FALSE(all.contains(QStringLiteral("微信营销")));
}

TEST_F(PhoneMenusTest, SettingsAndStatisticsTilesFollowTheRoleTheRightsAndTheStores) {
  GlobalInfo::role = RoleEnum::CASHIER;
  QStringList settings = titles(phone_menus::settingTiles());
  EXPECT_EQ(settings.value(0), QStringLiteral("店内设置"));
  // 店内公告 is the manager's and the boss's page: no tile that would answer "无此权限".
  for (const char* absent : {"店面管理", "我是老板", "考勤管理", "微信预约配置", "店内公告"})
    EXPECT_FALSE(settings.contains(QString::fromUtf8(absent))) << absent;
  EXPECT_EQ(settings.value(settings.size() - 1), QStringLiteral("退出登录"));

  // A cashier granted nothing: no statistics right either.
  GlobalInfo::myAuths.clear();
  auto sections = phone_menus::statisticsSections();
  ASSERT_EQ(sections.size(), 1);
  EXPECT_EQ(sections[0].first, QStringLiteral("营业统计"));
  EXPECT_EQ(titles(sections[0].second), QStringList{"我的服务统计"});

  GlobalInfo::role = RoleEnum::BOSS;
  settings = titles(phone_menus::settingTiles());
  EXPECT_EQ(settings.mid(0, 2), (QStringList{"店面管理", "我是老板"}));
  EXPECT_TRUE(settings.contains(QStringLiteral("店内公告")));
  for (int stores : {1, 2}) {
    GlobalInfo::stores = QList<Store>(stores);
    sections = phone_menus::statisticsSections();
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[2].first, QStringLiteral("会员相关统计"));
    EXPECT_EQ(sections[2].second.size(), stores == 1 ? 2 : 3);
  }
}

TEST_F(PhoneMenusTest, TheFrameHasItsFiveTabs) {
  EXPECT_EQ(MainPage::tabTitles(), (QStringList{"首页", "营业状态", "数据查询", "数据统计", "设置"}));
}

TEST_F(PhoneMenusTest, TheDataSearchTilesFollowTheRightsTheRoleThePartnersAndTheWeChatSettings) {
  const auto grant = [](RoleEnum role, std::initializer_list<AllAuth> auths) {
    GlobalInfo::role = role;
    GlobalInfo::myAuths.clear();
    for (AllAuth a : auths) GlobalInfo::myAuths << grantedName(role, a);
  };
  using Titles = QList<QPair<QString, QStringList>>;
  const auto shown = [] {
    Titles out;
    for (const auto& [group, tiles] : phone_menus::dataSearchSections()) out << qMakePair(group, titles(tiles));
    return out;
  };
  // The store operation log is the manager's and the boss's, whatever a cashier is granted.
  grant(RoleEnum::CASHIER, {AllAuth::el_c, AllAuth::el_vr, AllAuth::s_operation_log});
  EXPECT_EQ(shown(), (Titles{{"服务相关查询", {"消费记录"}}, {"会员操作相关查询", {"会员充值记录", "会员续费记录"}}}));
  EXPECT_EQ(phone_menus::dataSearchSections().at(1).second.at(1).routeName, "/CustomerRecharge?isRenew=true");
  grant(RoleEnum::MANAGER, {AllAuth::s_operation_log});
  EXPECT_EQ(shown(), (Titles{{"店内操作相关查询", {"店内操作日志"}}}));

  // The boss holds every right: no partners and no WeChat settings leave out their tiles.
  // (The partner stores outlive a session's data: another test's sign-in may have left some.)
  GlobalInfo::aliasStores.clear();
  grant(RoleEnum::BOSS, {});
  Titles all = shown();
  ASSERT_EQ(all.size(), 5);
  EXPECT_EQ(all.last().first, "商品操作相关查询");
  EXPECT_FALSE(all[1].second.contains("会员微信消费记录") || all[1].second.contains("会员微信充值记录"));
  GlobalInfo::aliasStores = QList<Store>(1);
  GlobalInfo::wxBoss = WxBossEntity{};
  all = shown();
  ASSERT_EQ(all.size(), 6);
  EXPECT_EQ(all.last(), qMakePair(QStringLiteral("跨店消费相关查询"),
                                  QStringList{"他店会员在我店消费记录", "我店会员在他店消费记录"}));
  EXPECT_TRUE(all[1].second.contains("会员微信消费记录") && all[1].second.contains("会员微信充值记录"));
  // Partners alone do not give a cashier the cross-store tiles.
  grant(RoleEnum::CASHIER, {AllAuth::e_fm, AllAuth::e_fs});
  EXPECT_TRUE(shown().isEmpty());
  GlobalInfo::aliasStores.clear();
}
