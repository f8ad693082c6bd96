// Rights loading: the personal setting, else the role's, else all of the role's family.

#include "startup_fixture.h"

namespace tallora::test {
namespace {

using RightsTest = StartupTest;

// Keeps the family's own order. The tests compare whole lists, so the loaded rights have to come
// in that order too, not just hold the same names.
QStringList allBut(RoleEnum role, const QStringList& off) {
  QStringList names = authFamilyNames(role);
  for (const QString& n : off) names.removeAll(n);
  return names;
}

TEST_F(RightsTest, PersonalThenRoleThenAllRights) {
  struct Case {
    const char* name;
    RoleEnum role;
    std::optional<QByteArray> personal;  // the object of the personal answer (none: 9004)
    std::optional<QByteArray> byRole;    // the object of the role's answer (none: no object)
    QStringList granted;
    bool personalAuths;
    bool roleAsked;
  };
  // The object of a real setting is a JSON string that itself holds JSON text, hence the double
  // quoting. A right missing from the setting stays granted. In the second row "0" as text, false
  // and 2 switch nothing off; only m_ds with the integer 0 is removed. An empty setting, a bare
  // object or unreadable text counts as no personal setting, and the role's setting is asked for
  // instead.
  const QList<Case> cases = {
      {"personal setting", RoleEnum::MANAGER, R"("{\"m_as\":0,\"m_us\":1}")", std::nullopt,
       allBut(RoleEnum::MANAGER, {"m_as"}), true, false},
      {"only the integer 0 switches off", RoleEnum::MANAGER,
       R"("{\"m_as\":\"0\",\"m_us\":false,\"m_ds\":0,\"m_sm\":2}")", std::nullopt,
       allBut(RoleEnum::MANAGER, {"m_ds"}), true, false},
      {"empty personal, role setting", RoleEnum::CASHIER, R"("{}")", R"("{\"c_lued\":0}")",
       allBut(RoleEnum::CASHIER, {"c_lued"}), false, true},
      {"empty personal and role", RoleEnum::MANAGER, R"("{}")", R"("{}")", authFamilyNames(RoleEnum::MANAGER),
       false, true},
      {"no role object", RoleEnum::EMPLOYEE, R"("{}")", std::nullopt, authFamilyNames(RoleEnum::EMPLOYEE), false,
       true},
      {"personal object not a text", RoleEnum::MANAGER, R"({"m_as":0})", R"("{\"m_us\":0}")",
       allBut(RoleEnum::MANAGER, {"m_us"}), false, true},
      {"personal text not JSON", RoleEnum::MANAGER, R"("m_as=0")", R"("{}")", authFamilyNames(RoleEnum::MANAGER),
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rights, the personal flag and both request logs are cleared for each row; otherwise a role
    // request from an earlier row would be counted in this one.
    resetSession();
    sent->sent.clear();
    server.clearRequests();
    signIn(c.role);
    // Each row must give a personal answer, since the optional is dereferenced unchecked. The
    // refused personal answer has its own test below.
    server.on("api/employee/getauthority.do", object(*c.personal));
    // An answer with code 200 but no object grants the whole family. That differs from a refused
    // role answer, which leaves the rights empty, as the next test shows.
    if (c.byRole) server.on("api/employee/getroleauthority.do", object(*c.byRole));
    else server.on("api/employee/getroleauthority.do", Reply::json(R"({"code":200,"result":"ok"})"));

    EXPECT_FALSE(run(CommonService::getMyAuths()));
    EXPECT_EQ(GlobalInfo::myAuths, c.granted);
    EXPECT_EQ(GlobalInfo::personalAuths, c.personalAuths);
    EXPECT_EQ(GlobalInfo::canViewCommission, GlobalInfo::hasAuth(AllAuth::lued));
    EXPECT_EQ(sent->to(QStringLiteral("api/employee/getroleauthority.do")).size(), c.roleAsked ? 1 : 0);
    if (c.roleAsked) {
      EXPECT_EQ(ownFields("api/employee/getroleauthority.do"),
                (QList<QPair<QString, QString>>{{"storeid", "2"}, {"role", enumNameQ(c.role)}}));
    }
  }
  // Pins the size of the manager's family, so adding or removing a manager right means changing
  // this number as well.
  EXPECT_EQ(authFamilyNames(RoleEnum::MANAGER).size(), 118);
}

TEST_F(RightsTest, RefusedAndUnreadableAnswers) {
  signIn(RoleEnum::MANAGER);
  // Both requests are answered with code 9004 by the fixture's default. The single seeded right
  // tells the outcomes apart: still there means untouched, gone means cleared.
  GlobalInfo::myAuths = {"m_as"};

  // A refused personal answer leaves the rights as they were and asks nothing more.
  EXPECT_FALSE(run(CommonService::getMyAuths()));
  EXPECT_EQ(GlobalInfo::myAuths, QStringList{"m_as"});
  EXPECT_TRUE(sent->to(QStringLiteral("api/employee/getroleauthority.do")).isEmpty());

  // A refused role answer leaves them cleared.
  server.on("api/employee/getauthority.do", object(R"("{}")"));
  EXPECT_FALSE(run(CommonService::getMyAuths()));
  EXPECT_TRUE(GlobalInfo::myAuths.isEmpty());

  // A role object that is not a JSON object text fails the load.
  GlobalInfo::myAuths = {"m_as"};
  server.on("api/employee/getroleauthority.do", object(R"("[1,2]")"));
  // The text "[1,2]" is valid JSON but an array, and that is reported as a failure with code 1001.
  // The seeded right does not come back: the rights have been cleared by then.
  const LoadResult failed = run(CommonService::getMyAuths());
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->code, 1001);
  EXPECT_TRUE(GlobalInfo::myAuths.isEmpty());
}

TEST_F(RightsTest, OtherRolesAskForNothingAndHoldEverything) {
  for (RoleEnum role : {RoleEnum::BOSS, RoleEnum::ACCOUNTING, RoleEnum::GOODMANAGER}) {
    SCOPED_TRACE(enumName(role));
    sent->sent.clear();
    signIn(role);
    GlobalInfo::myAuths = {"m_as"};
    EXPECT_FALSE(run(CommonService::getMyAuths()));
    // An empty list does not mean no rights for these three roles. The seeded name is removed
    // without any request, and hasAuth() still grants.
    EXPECT_TRUE(GlobalInfo::myAuths.isEmpty());
    EXPECT_TRUE(sent->sent.isEmpty());
    EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::lued));
  }
}

TEST_F(RightsTest, ARoleWideSaveLeavesPersonalRightsAlone) {
  signIn(RoleEnum::CASHIER);
  // The first argument marks the setting as a personal one: it sets personalAuths, and that flag
  // is what makes the role-wide save below leave the rights alone.
  CommonService::formatAuths(true, Json{{"c_cr", 0}});
  const QStringList personal = allBut(RoleEnum::CASHIER, {"c_cr"});
  EXPECT_EQ(GlobalInfo::myAuths, personal);
  EXPECT_TRUE(GlobalInfo::hasAuth(AllAuth::store_options));

  CommonService::formatAuths(false, Json{{"c_lued", 0}}, false, true);
  EXPECT_EQ(GlobalInfo::myAuths, personal);
  EXPECT_TRUE(GlobalInfo::personalAuths);

  // A personal save replaces them.
  CommonService::formatAuths(true, Json{{"c_lued", 0}});
  EXPECT_EQ(GlobalInfo::myAuths, allBut(RoleEnum::CASHIER, {"c_lued"}));
  EXPECT_FALSE(GlobalInfo::canViewCommission);

  // Without personal rights a role-wide save applies.
  GlobalInfo::personalAuths = false;
  CommonService::formatAuths(false, Json::object(), false, true);
  EXPECT_EQ(GlobalInfo::myAuths, authFamilyNames(RoleEnum::CASHIER));
  EXPECT_TRUE(GlobalInfo::canViewCommission);
}

}  // namespace
}  // namespace tallora::test
