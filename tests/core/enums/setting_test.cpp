/*
 * Checks the tables behind the configurable display: which tiles, lists and controls exist, what
 * each shows by default, and which shortcut keys can be assigned. Tile visibility is tested by
 * building a PhoneTileAccess, changing one condition and calling check again, so that each answer
 * can be traced to a role, a right, an option or an account. The key code test ties stored codes
 * to labels and to Qt's key and modifier values.
 */
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include "core/enums/setting.h"

using namespace tallora;

namespace {

using T = PhoneMainDisplayEnum;

// Rights are all or nothing here, because the tile tests only need to tell a role's refusal from a
// missing right. Fields not set keep their defaults, which leaves the daily queue reset switched
// on.
PhoneTileAccess tileAccess(RoleEnum role, bool holdsEverything = true) {
  PhoneTileAccess a;
  a.role = role;
  a.hasAuth = [holdsEverything](AllAuth) { return holdsEverything; };
  return a;
}

TEST(DisplayEnums, CountsAndNames) {
  EXPECT_EQ(enumCount<PhoneMainDisplayEnum>(), 31u);
  EXPECT_EQ(enumCount<PcMainDisplayEnum>(), 11u);
  EXPECT_EQ(enumCount<PcListDisplayEnum>(), 5u);
  EXPECT_EQ(enumCount<PcCustomerDisplayEnum>(), 6u);
  EXPECT_EQ(enumCount<PcAddCustomerDisplayEnum>(), 10u);
  EXPECT_EQ(enumCount<SettingKeyCode>(), 23u);
  // The numbers in the names have gaps: A10 does not exist although A11 does. A name must not be
  // computed from a position, nor a position from a name.
  EXPECT_EQ(enumByName<PcMainDisplayEnum>(std::string_view("A10")), std::nullopt);
  EXPECT_EQ(enumByName<PcMainDisplayEnum>(std::string_view("A11")), PcMainDisplayEnum::A11);
  EXPECT_EQ(enumTitle(PcMainDisplayEnum::A11), "数据查询");
  EXPECT_EQ(enumText(PhoneMainDisplayEnum::A31), "PhoneMainDisplayEnum.A31");
  // Declared in the table's order, not by number.
  EXPECT_EQ(enumAt<PhoneMainDisplayEnum>(2), T::A5);

  EXPECT_EQ(enumTitle(T::A31), "Pravel");
  EXPECT_EQ(phoneMainDisplayRoute(T::A31), "__tlq_pravel_miniprogram__");
  EXPECT_EQ(phoneMainDisplayIcon(T::A19), "tab/生日会员");
  EXPECT_EQ(phoneMainDisplaySecondIcon(T::A19), "main/开单");
  // Counts the tiles switched off by default, so 28 of the 31 are shown until the user changes
  // them.
  int hidden = 0;
  for (T t : enumValues<T>())
    if (!phoneMainDisplayInfo(t).shownByDefault) ++hidden;
  EXPECT_EQ(hidden, 3);  // A20, A8, A15
  EXPECT_FALSE(phoneMainDisplayInfo(T::A20).shownByDefault);

  int shownControls = 0;
  for (PcAddCustomerDisplayEnum c : enumValues<PcAddCustomerDisplayEnum>())
    if (pcAddCustomerDisplayShownByDefault(c)) ++shownControls;
  EXPECT_EQ(shownControls, 5);
  EXPECT_TRUE(pcAddCustomerDisplayShownByDefault(PcAddCustomerDisplayEnum::A10));
  EXPECT_FALSE(pcAddCustomerDisplayShownByDefault(PcAddCustomerDisplayEnum::A1));

  // The tab text carries a shortcut after the title, such as "[Q]", so the title is searched for
  // inside the text instead of being compared whole. A tab that belongs to no list gives nullopt.
  EXPECT_EQ(pcListDisplayInTitle("当前排钟状态[Q]"), PcListDisplayEnum::A1);
  EXPECT_EQ(pcListDisplayInTitle("当前房间床位[R]"), PcListDisplayEnum::A5);
  EXPECT_EQ(pcListDisplayInTitle("首    页  [E]"), std::nullopt);
}

TEST(PhoneTiles, CheckFollowsRoleRightsOptionsAndPreferences) {
  using PhoneMainDisplayEnumExtension::check;
  // A18 is hidden from every role as long as the daily reset is on, even with all rights held; A1
  // is visible throughout.
  for (RoleEnum r : enumValues<RoleEnum>()) {
    PhoneTileAccess a = tileAccess(r);
    EXPECT_FALSE(check(T::A18, a)) << enumName(r);  // daily reset on by default
    EXPECT_TRUE(check(T::A1, a));
  }
  PhoneTileAccess cashier = tileAccess(RoleEnum::CASHIER);
  cashier.queueEverydayResetEnabled = false;
  EXPECT_TRUE(check(T::A18, cashier));
  PhoneTileAccess employee = tileAccess(RoleEnum::EMPLOYEE);
  employee.queueEverydayResetEnabled = false;
  // The option is off and all rights are held, so the employee role itself is what keeps A18 and
  // A13 hidden.
  EXPECT_FALSE(check(T::A18, employee));
  EXPECT_FALSE(check(T::A13, employee));

  EXPECT_FALSE(check(T::A8, tileAccess(RoleEnum::MANAGER)));
  PhoneTileAccess boss = tileAccess(RoleEnum::BOSS);
  EXPECT_TRUE(check(T::A8, boss));
  // The boss sees A8 until the account id becomes 4080. Nothing else changes between the two
  // checks.
  boss.accountId = 4080;
  EXPECT_FALSE(check(T::A8, boss));

  const PhoneTileAccess nothingHeld = tileAccess(RoleEnum::CASHIER, false);
  for (T t : {T::A3, T::A31, T::A12, T::A13, T::A15, T::A20, T::A26})
    EXPECT_FALSE(check(t, nothingHeld)) << enumName(t);
  EXPECT_FALSE(check(T::A24, nothingHeld));
  EXPECT_FALSE(check(T::A28, nothingHeld));
  EXPECT_FALSE(check(T::A30, nothingHeld));
  // A copy still without any right. With the three flags set, the tiles refused above appear, so
  // they depend on flags and not on rights.
  PhoneTileAccess flags = nothingHeld;
  flags.isBv = flags.tokenEnabled = flags.linkageShow = true;
  EXPECT_TRUE(check(T::A24, flags));
  EXPECT_TRUE(check(T::A28, flags));
  EXPECT_TRUE(check(T::A30, flags));
}

TEST(SettingKeyCodes, CodesLabelsAndToolkitKeys) {
  struct Case {
    SettingKeyCode key;
    int code;
    const char* label;
    int qtKey;
    int modifiers;
  };
  // Codes are contiguous: F1 to F12 take 1 to 12, and Ctrl with a digit takes 13 plus the digit,
  // so Ctrl+9 is 22. Key and modifier are kept apart, which is why CTRL_0 gives plain Key_0
  // together with ControlModifier.
  const Case cases[] = {
      {SettingKeyCode::NONE, 0, "无", 0, Qt::NoModifier},
      {SettingKeyCode::F1, 1, "F1", Qt::Key_F1, Qt::NoModifier},
      {SettingKeyCode::F12, 12, "F12", Qt::Key_F12, Qt::NoModifier},
      {SettingKeyCode::CTRL_0, 13, "Ctrl+0", Qt::Key_0, Qt::ControlModifier},
      {SettingKeyCode::CTRL_9, 22, "Ctrl+9", Qt::Key_9, Qt::ControlModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.key).data());
    EXPECT_EQ(settingKeyCodeCode(c.key), c.code);
    EXPECT_EQ(settingKeyCodeLabel(c.key), QString::fromUtf8(c.label));
    EXPECT_EQ(settingKeyCodeQtKey(c.key), c.qtKey);
    EXPECT_EQ(settingKeyCodeQtModifiers(c.key), c.modifiers);
  }
  // 23 entries occupy positions 0 to 22, so 23 is the first position out of range.
  EXPECT_EQ(enumAt<SettingKeyCode>(23), std::nullopt);
}

}  // namespace
