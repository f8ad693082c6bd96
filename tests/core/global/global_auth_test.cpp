/*
 * Checks what GlobalInfo::hasAuth and hasAuths answer from two shared statics: the current role
 * and the granted names in myAuths. A test sets both, either directly or through grantFromMap, and
 * then asks for codes. Granted names carry the prefix of their family, c_ for cashiers, m_ for
 * managers and e_ for employees, and count only for a role of that family. Because the statics
 * outlive a test, the session is cleared before and after each one.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"

using namespace tallora;

namespace {

class AuthTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalInfo::clearData(); }
  void TearDown() override { GlobalInfo::clearData(); }

  // The granted list as the rights loading builds it from a server map: every name of the
  // role's family that the map lacks or maps to a value other than 0.
  static void grantFromMap(RoleEnum role, const QHash<QString, int>& map) {
    GlobalInfo::role = role;
    QStringList granted;
    for (const QString& name : authFamilyNames(role))
      if (map.value(name, 1) != 0) granted.append(name);
    // Replaces the whole list, so a second call in one test starts afresh: the employee names
    // granted first are gone when the manager's map is applied.
    GlobalInfo::myAuths = granted;
  }
};

}  // namespace

TEST_F(AuthTest, NoRoleOrUnknownRoleHoldsNothing) {
  // Grants of all three families are present, so a refusal below can only come from the role.
  GlobalInfo::myAuths = {QStringLiteral("m_lued"), QStringLiteral("c_lued"), QStringLiteral("e_wq")};
  for (std::optional<RoleEnum> role : {std::optional<RoleEnum>{}, std::optional<RoleEnum>{RoleEnum::unkonw}}) {
    GlobalInfo::role = role;
    for (AllAuth a : enumValues<AllAuth>()) EXPECT_FALSE(GlobalInfo::hasAuth(a)) << enumName(a);
    // An empty request is met even without a role, since it holds no code that could be refused.
    EXPECT_TRUE(GlobalInfo::hasAuths({}));
    EXPECT_FALSE(GlobalInfo::hasAuths({AllAuth::store_options}));
  }
}

TEST_F(AuthTest, BossAccountantAndGoodsManagerHoldEveryCodeWithoutRights) {
  for (RoleEnum role : {RoleEnum::BOSS, RoleEnum::ACCOUNTING, RoleEnum::GOODMANAGER}) {
    GlobalInfo::role = role;
    for (AllAuth a : enumValues<AllAuth>()) EXPECT_TRUE(GlobalInfo::hasAuth(a)) << enumName(role) << enumName(a);
    EXPECT_TRUE(GlobalInfo::hasAuths(enumValues<AllAuth>()));
  }
}

TEST_F(AuthTest, FamiliesHoldOnlyTheirPrefixedGrants) {
  struct Case {
    const char* name;
    RoleEnum role;
    QStringList myAuths;
    AllAuth auth;
    bool expected;
  } cases[] = {
      {"cashier, no rights: store options", RoleEnum::CASHIER, {}, AllAuth::store_options, true},
      {"cashier, no rights: lued", RoleEnum::CASHIER, {}, AllAuth::lued, false},
      {"cashier granted lued", RoleEnum::CASHIER, {"c_lued"}, AllAuth::lued, true},
      {"cashier with a manager's grant", RoleEnum::CASHIER, {"m_lued"}, AllAuth::lued, false},
      {"manager, no rights: store options", RoleEnum::MANAGER, {}, AllAuth::store_options, true},
      {"manager granted easm", RoleEnum::MANAGER, {"m_easm"}, AllAuth::easm, true},
      {"manager: asm keeps its name", RoleEnum::MANAGER, {"m_asm"}, AllAuth::asm_, true},
      {"employee, no rights: store options", RoleEnum::EMPLOYEE, {}, AllAuth::store_options, false},
      {"employee granted wq", RoleEnum::EMPLOYEE, {"e_wq"}, AllAuth::wq, true},
      {"employee with a cashier's grant", RoleEnum::EMPLOYEE, {"c_lued"}, AllAuth::lued, false},
  };
  for (const Case& c : cases) {
    GlobalInfo::role = c.role;
    // Role and grants are both rewritten for each row. Store options come with the cashier and
    // manager roles themselves, without any grant, but not with the employee role.
    GlobalInfo::myAuths = c.myAuths;
    EXPECT_EQ(GlobalInfo::hasAuth(c.auth), c.expected) << c.name;
  }
}

TEST_F(AuthTest, ServerMapsSwitchRightsOffOnlyByZero) {
  grantFromMap(RoleEnum::EMPLOYEE, {{QStringLiteral("e_wq"), 0}});
  EXPECT_FALSE(GlobalInfo::hasAuth(AllAuth::wq));
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::an));
  // The c_ belongs to the code's own name here and doesn't tie it to cashiers.
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::c_pause_workorder));
  EXPECT_FALSE(GlobalInfo::hasAuth(AllAuth::lued));  // not in the employee family
  // One missing code is enough to refuse the set: an is held, wq is not.
  EXPECT_FALSE(GlobalInfo::hasAuths({AllAuth::an, AllAuth::wq}));

  // A role map that switches everything off leaves a manager with the store options alone.
  QHash<QString, int> allOff;
  for (const QString& name : authFamilyNames(RoleEnum::MANAGER)) allOff.insert(name, 0);
  grantFromMap(RoleEnum::MANAGER, allOff);
  for (AllAuth a : enumValues<AllAuth>()) EXPECT_EQ(GlobalInfo::hasAuth(a), a == AllAuth::store_options) << enumName(a);
}
