/*
 * Checks which functions, setting titles and phone tiles a session is offered, given its role,
 * linked accounts, store options and preferences. The tests write that state straight into the
 * static GlobalInfo, the store options or the preferences and then ask the catalogue functions, so
 * no login or server takes part. Since the state is static, the fixture clears it before and after
 * each test. Inside one test it builds up from step to step, so the order of the lines matters.
 */
#include "core/global/session_catalogue.h"
#include "core/utils/prefs/home_prefs.h"

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "core/enums/zelki_option.h"
#include "core/utils/sp_util_helper.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"

using namespace tallora;

namespace {

class SessionCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }

  // Changes the role and empties the rights, nothing else. A wxBoss, account, option or preference
  // set earlier in the same test stays in force after a change of role.
  static void as(RoleEnum role) {
    GlobalInfo::role = role;
    GlobalInfo::myAuths.clear();
  }
  test::ScopedMemoryPrefs prefs;
};

}  // namespace

TEST_F(SessionCatalogueTest, RoleScopesAndTheOfficialAccount) {
  as(RoleEnum::CASHIER);
  EXPECT_FALSE(functionOffered(Functions::StoreManager));
  EXPECT_FALSE(functionOffered(Functions::branchManage));
  as(RoleEnum::MANAGER);
  EXPECT_TRUE(functionOffered(Functions::StoreManager));
  EXPECT_FALSE(functionOffered(Functions::branchManage));
  as(RoleEnum::BOSS);
  EXPECT_TRUE(functionOffered(Functions::branchManage));
  EXPECT_FALSE(functionOffered(Functions::WechatAppointment));
  EXPECT_FALSE(functionOffered(Functions::login));
  EXPECT_FALSE(functionOffered(Functions::RemoteMain));
  // A default-constructed entity is enough: the offer turns on its presence, while the role stays
  // BOSS.
  GlobalInfo::wxBoss = WxBossEntity{};
  EXPECT_TRUE(functionOffered(Functions::WechatAppointment));
  EXPECT_TRUE(offeredFunctions().contains(Functions::WechatAppointment));
  // Nobody signed in: only what needs neither role nor right.
  GlobalInfo::clearData();
  EXPECT_FALSE(functionOffered(Functions::serviceMain));
  EXPECT_TRUE(functionOffered(Functions::workOrder));
}

TEST_F(SessionCatalogueTest, SettingTitlesFollowRoleRightsAndAccount) {
  as(RoleEnum::BOSS);
  // The boss gets 10 titles here and the manager 9 further down, so adding or removing a basic
  // setting has to be matched in both counts.
  EXPECT_EQ(FunctionsSettingExtension::findValues(FunctionsSetting::basicSetting).size(), 10);
  EXPECT_EQ(FunctionsSettingExtension::findValues(FunctionsSetting::wxsetting).size(), 1);
  GlobalInfo::wxBoss = WxBossEntity{};
  EXPECT_EQ(FunctionsSettingExtension::findValues(FunctionsSetting::wxsetting).size(), 6);
  as(RoleEnum::MANAGER);
  EXPECT_EQ(FunctionsSettingExtension::findValues(FunctionsSetting::basicSetting).size(), 9);
  as(RoleEnum::EMPLOYEE);
  EXPECT_TRUE(FunctionsSettingExtension::findValues(FunctionsSetting::printSetting).isEmpty());
  EXPECT_FALSE(FunctionsSettingExtension::findValues(FunctionsSetting::customerOperationSetting).isEmpty());
}

TEST_F(SessionCatalogueTest, PhoneTilesReadOptionsPreferencesAndTheAccount) {
  for (RoleEnum r : {RoleEnum::BOSS, RoleEnum::MANAGER, RoleEnum::CASHIER, RoleEnum::EMPLOYEE}) {
    as(r);
    EXPECT_FALSE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A18)) << enumName(r);
  }
  // With no option stored, the tile was refused to all four roles above. The stored text "false"
  // turns it on for the cashier, yet still not for the employee.
  test::setStoreOption(ZELKIOption::QUEUE_EVERYDAY_RESET_ENABLE, "false");
  as(RoleEnum::CASHIER);
  EXPECT_TRUE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A18));
  as(RoleEnum::EMPLOYEE);
  EXPECT_FALSE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A18));

  EXPECT_FALSE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A28));
  test::setStoreOption(ZELKIOption::ENABLE_TOKEN, "true");
  EXPECT_TRUE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A28));

  EXPECT_FALSE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A30));
  SpUtil::set(Prefs::linkageShow, true);
  EXPECT_TRUE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A30));

  as(RoleEnum::MANAGER);
  EXPECT_FALSE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A8));
  as(RoleEnum::BOSS);
  // The boss's tile also depends on the account id: it is hidden for 4080 and shown for 12, with
  // nothing else changed between the two checks.
  AccountEntity account;
  account.id = 4080;
  GlobalInfo::account = account;
  EXPECT_FALSE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A8));
  GlobalInfo::account->id = 12;
  EXPECT_TRUE(PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum::A8));
}
