#include <gtest/gtest.h>

#include <QSet>

#include "core/enums/auth.h"

using namespace tallora;

namespace {

TEST(Auth, FamilyCounts) {
  EXPECT_EQ(enumCount<AllAuth>(), 113u);
  EXPECT_EQ(enumCount<ManageAuth>(), 118u);
  EXPECT_EQ(enumCount<CashierAuth>(), 93u);
  EXPECT_EQ(enumCount<EmployeeAuth>(), 3u);
}

TEST(Auth, IndicesSkipTheUnusedOnes) {
  EXPECT_EQ(allAuthIndex(AllAuth::as), 0);
  EXPECT_EQ(allAuthIndex(AllAuth::cr), 20);
  EXPECT_EQ(allAuthIndex(AllAuth::dc), 22);
  EXPECT_EQ(allAuthIndex(AllAuth::prv), 118);
  for (int unused : {21, 55, 87, 88, 89, 92}) EXPECT_EQ(allAuthAtIndex(unused), std::nullopt);
  EXPECT_EQ(allAuthAtIndex(-1), std::nullopt);
  EXPECT_EQ(allAuthAtIndex(119), std::nullopt);
  for (AllAuth a : enumValues<AllAuth>()) EXPECT_EQ(allAuthAtIndex(allAuthIndex(a)), a);
}

TEST(Auth, NamesAndTitles) {
  EXPECT_EQ(enumNameQ(AllAuth::asm_), "asm");
  EXPECT_EQ(allAuthByName("asm"), AllAuth::asm_);
  EXPECT_EQ(allAuthByName("asm_"), std::nullopt);
  EXPECT_EQ(allAuthByName("LUED"), std::nullopt);
  EXPECT_EQ(enumText(AllAuth::store_options), "AllAuth.store_options");
  EXPECT_EQ(enumTitle(AllAuth::store_options), "修改店内设置");
  EXPECT_EQ(enumTitle(AllAuth::prv), "允许查看Pravel");
  EXPECT_EQ(enumTitle(ManageAuth::m_prv), "Pravel");
  EXPECT_EQ(enumTitle(AllAuth::ac), "新增会员");
  EXPECT_EQ(enumTitle(ManageAuth::m_ac), "添加会员");
  EXPECT_EQ(enumTitle(ManageAuth::m_easm), "服务项目管理 ");
  EXPECT_EQ(enumTitle(ManageAuth::m_dc), "能够删除会员");
  EXPECT_EQ(enumTitle(CashierAuth::c_dc), "删除会员");
  EXPECT_EQ(enumTitle(CashierAuth::c_wqm), "排钟管理");
  EXPECT_EQ(enumTitle(EmployeeAuth::e_c_pause_workorder), "暂停/继续工单");
}

TEST(Auth, GrantedNamesByRole) {
  EXPECT_EQ(grantedName(RoleEnum::MANAGER, AllAuth::lued), "m_lued");
  EXPECT_EQ(grantedName(RoleEnum::CASHIER, AllAuth::lued), "c_lued");
  EXPECT_EQ(grantedName(RoleEnum::EMPLOYEE, AllAuth::wq), "e_wq");
  EXPECT_EQ(grantedName(RoleEnum::MANAGER, AllAuth::asm_), "m_asm");
  for (RoleEnum r : {RoleEnum::BOSS, RoleEnum::ACCOUNTING, RoleEnum::GOODMANAGER, RoleEnum::unkonw}) {
    EXPECT_TRUE(grantedName(r, AllAuth::lued).isEmpty());
    EXPECT_TRUE(authFamilyNames(r).isEmpty());
  }
}

TEST(Auth, FamiliesInDeclarationOrder) {
  const QStringList m = authFamilyNames(RoleEnum::MANAGER);
  ASSERT_EQ(m.size(), 118);
  EXPECT_EQ(m.front(), "m_s_current_three_day");
  EXPECT_EQ(m.at(15), "m_wqm");
  EXPECT_EQ(m.back(), "m_prv");
  const QStringList c = authFamilyNames(RoleEnum::CASHIER);
  ASSERT_EQ(c.size(), 93);
  EXPECT_EQ(c.at(32), "c_wqm");
  EXPECT_EQ(c.back(), "c_adjust_turn");
  EXPECT_EQ(authFamilyNames(RoleEnum::EMPLOYEE),
            (QStringList{"e_wq", "e_an", "e_c_pause_workorder"}));

  QStringList points;
  for (CashierAuth a : enumValues<CashierAuth>())
    if (enumTitle(a).contains("积分")) points << enumNameQ(a);
  EXPECT_EQ(points, (QStringList{"c_cp", "c_cap", "c_csp", "c_ap"}));
}

// A family code that names no checked code can never be granted by a check, and a checked
// code missing from every family could never be held: the families and AllAuth must agree.
TEST(Auth, FamiliesAndCheckedCodesAgree) {
  QSet<QString> managerStems;
  QStringList onlyInFamilies;
  for (ManageAuth a : enumValues<ManageAuth>()) {
    managerStems.insert(authStem(a));
    if (!allAuthOf(a)) onlyInFamilies << authStem(a);
  }
  EXPECT_EQ(onlyInFamilies, (QStringList{"uci", "smassage", "cwa_log", "cwa_log_search",
                                         "cwa_log_modify", "cwa_card", "wxapp_manager"}));
  for (CashierAuth a : enumValues<CashierAuth>()) EXPECT_TRUE(managerStems.contains(authStem(a)));
  QStringList notManager;
  for (AllAuth a : enumValues<AllAuth>())
    if (!managerStems.contains(enumNameQ(a))) notManager << enumNameQ(a);
  EXPECT_EQ(notManager, (QStringList{"store_options", "wq"}));
  EXPECT_EQ(allAuthOf(EmployeeAuth::e_c_pause_workorder), AllAuth::c_pause_workorder);
  EXPECT_EQ(allAuthOf(ManageAuth::m_asm), AllAuth::asm_);
}

}  // namespace
