// The employee pages' endpoints on the stand-in: a new employee with its title, the saves
// that unlink, bind services and sign out, the cross-store copy, the join applications and
// the reference order of the queue.

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOf;

class StaffApiTest : public StandinFixture {
 protected:
  // A failed query is reported here but does not end the test. The caller then gets an empty
  // object, or whatever object the answer carried.
  Json employeeRecord(const QString& token, qint64 id) {
    const Json j = store(QStringLiteral("api/employee/query.do"), token, {{"id", QString::number(id)}});
    EXPECT_EQ(codeOf(j), 200) << dumpJson(j);
    return j.value("object", Json::object());
  }
  // A sign-out is read from the session's own heartbeat: it shows as a key inside notifyInfo. A
  // heartbeat without notifyInfo counts as still signed in, and that is tested first because beat
  // is const and must not be indexed by a missing key.
  bool signedOut(const QString& token) {
    const Json beat = store(QStringLiteral("api/store/heartbeat.do"), token);
    return beat.contains("notifyInfo") && beat["notifyInfo"].contains("1073741824");
  }
};

}  // namespace

TEST_F(StaffApiTest, ANewEmployeeTakesTheTitleItNamesAndNoPageMakesABoss) {
  const QString boss = signIn(demo::kBossLogin);
  // The title goes out twice, as the titleid field and inside the employee record, and both name
  // title 1 here.
  const Json made = store(QStringLiteral("api/employee/create.do"), boss,
                          {{"titleid", "1"},
                           {"employee", R"({"sn":"08","name":"林小雨","tel":"13900139008","gender":"SECRET","titleid":1,)"
                                        R"("role":"EMPLOYEE","forbidden":1,"remark":""})"}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  const Json e = made["object"];
  EXPECT_EQ(e["title"]["name"], "技师");
  EXPECT_EQ(e["item"], "林小雨");
  // Both keys were sent inside the employee record. The answer has neither: the title comes back
  // as an object with its name.
  EXPECT_FALSE(e.contains("forbidden"));
  EXPECT_FALSE(e.contains("titleid"));

  // Title 1 was good enough for the employee above, so it is not the title that earns this 4000.
  const Json boss2 = store(QStringLiteral("api/employee/create.do"), boss,
                           {{"titleid", "1"}, {"employee", R"({"name":"某人","role":"BOSS"})"}});
  EXPECT_EQ(codeOf(boss2), 4000);
  // No role is sent this time. Title 99 is not found, which answers 9004 and not the 4000 of a
  // refused value.
  const Json noTitle = store(QStringLiteral("api/employee/create.do"), boss,
                             {{"titleid", "99"}, {"employee", R"({"name":"某人"})"}});
  EXPECT_EQ(codeOf(noTitle), 9004);
}

TEST_F(StaffApiTest, AnUpdateUnlinksBindsServicesAndSignsOutOnlyWithForceExit) {
  const QString boss = signIn(demo::kBossLogin);
  // Employee 4's own session, opened before the saves below so that there is something for a
  // forced exit to end. The same token is asked after each of the two role changes.
  const QString employee = signIn(demo::kEmployeeLogin);
  // A role change without forceExit signs nobody out.
  Json r = store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"role", "CASHIER"}, {"titleid", "1"}});
  ASSERT_EQ(codeOf(r), 200) << dumpJson(r);
  EXPECT_FALSE(signedOut(employee));
  EXPECT_EQ(employeeRecord(boss, 4)["title"]["name"], "技师");
  // Sets the role back to EMPLOYEE, so the forced exit comes with a real change of role, as the
  // save without it did.
  r = store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"role", "EMPLOYEE"}, {"forceExit", "true"}});
  ASSERT_EQ(codeOf(r), 200) << dumpJson(r);
  EXPECT_TRUE(signedOut(employee));

  r = store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"bindServiceIds", "[1,2,3,4,5]"}});
  ASSERT_EQ(codeOf(r), 200) << dumpJson(r);
  // The services are sent as bindServiceIds and read back as bindServices, which holds the list as
  // text and not as a JSON array.
  EXPECT_EQ(employeeRecord(boss, 4)["bindServices"], "[1,2,3,4,5]");
  // The value has the brackets of a list but a is no JSON number, so the save is refused.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"bindServiceIds", "[a]"}})), 4000);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"role", "BOSS"}})), 4000);
  // The boss saved with his own role keeps it.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/update.do"), boss, {{"id", "1"}, {"role", "BOSS"}, {"name", "王老板"}})), 200);

  // forbidden 0 leaves the link, 1 removes it.
  r = store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"forbidden", "0"}});
  // While the link stands cloudId is a number. This is checked before the unlinking save, so the
  // null found afterwards is known to come from that save.
  EXPECT_TRUE(employeeRecord(boss, 4)["cloudId"].is_number());
  r = store(QStringLiteral("api/employee/update.do"), boss, {{"id", "4"}, {"forbidden", "1"}});
  ASSERT_EQ(codeOf(r), 200) << dumpJson(r);
  const Json unlinked = employeeRecord(boss, 4);
  // Unlinking keeps the cloudId key and sets it to null. The record is const here, so the key has
  // to be present for this index to be valid.
  EXPECT_TRUE(unlinked["cloudId"].is_null());
  // The flag works on the link and is not part of the record that is read back.
  EXPECT_FALSE(unlinked.contains("forbidden"));
}

TEST_F(StaffApiTest, AnEmployeeOfTheOtherStoreIsCopiedHereOnceWithItsReference) {
  const QString boss = signIn(demo::kBossLogin);
  const Json there = store(QStringLiteral("api/employee/querylistbystore.do"), boss, {{"targetstoreid", "3"}, {"page", "-1"}});
  ASSERT_EQ(codeOf(there), 200) << dumpJson(there);
  ASSERT_EQ(there["items"].size(), 1u);
  EXPECT_EQ(there["items"][0]["name"], "黄小梅");
  // The id is taken from the answer and turned into text, since form fields are strings. It is
  // both the source of the copy and the reference expected in it.
  const QString id = QString::number(there["items"][0]["id"].get<qint64>());
  // A store the boss may not read answers 4003, not an empty list.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/querylistbystore.do"), boss, {{"targetstoreid", "2"}})), 4003);

  const Json copy = store(QStringLiteral("api/employee/dispatch.do"), boss, {{"titleid", "1"}, {"id", id}, {"sn", "09"}});
  ASSERT_EQ(codeOf(copy), 200) << dumpJson(copy);
  // refId ties the copy to the employee it was made from, while sn and title come from the
  // request.
  EXPECT_EQ(QString::number(copy["object"]["refId"].get<qint64>()), id);
  EXPECT_EQ(copy["object"]["sn"], "09");
  EXPECT_EQ(copy["object"]["title"]["name"], "技师");
  // The second attempt sends sn 10 instead of 09, so a number already in use cannot be what causes
  // the refusal. The employee has been copied here before.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/dispatch.do"), boss, {{"titleid", "1"}, {"id", id}, {"sn", "10"}})),
            4000);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/dispatch.do"), boss, {{"titleid", "1"}, {"id", "5"}, {"sn", "10"}})),
            9004);  // one of this store
}

TEST_F(StaffApiTest, AnAcceptedApplicationLinksTheApplicantsAccountToTheEmployee) {
  const QString boss = signIn(demo::kBossLogin);
  const Json open = store(QStringLiteral("api/applicant/querylist.do"), boss, {{"page", "-1"}, {"criteria", "state=3"}});
  ASSERT_EQ(codeOf(open), 200) << dumpJson(open);
  ASSERT_EQ(open["items"].size(), 2u);
  // Both ids are kept before anything is decided, because a decided application no longer matches
  // state=3.
  const QString first = QString::number(open["items"][0]["id"].get<qint64>());
  const QString second = QString::number(open["items"][1]["id"].get<qint64>());

  // Employee 5 must have no login at this point, or the link would be refused as it is for
  // employee 4 below.
  Json r = store(QStringLiteral("api/applicant/updatestate.do"), boss, {{"id", first}, {"employeeid", "5"}, {"state", "ADDED"}});
  ASSERT_EQ(codeOf(r), 200) << dumpJson(r);
  EXPECT_EQ(employeeRecord(boss, 5)["login"], "13900139201");
  // The applicant now signs in to the store as that employee.
  EXPECT_FALSE(signIn(QStringLiteral("13900139201")).isEmpty());
  // An application that was accepted cannot be refused afterwards.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/applicant/updatestate.do"), boss, {{"id", first}, {"state", "REFUSED"}})), 4000);
  // An employee with a login takes no second one.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/applicant/updatestate.do"), boss,
                         {{"id", second}, {"employeeid", "4"}, {"state", "ADDED"}})),
            4000);
  // The failed link to employee 4 left this application open, so it can still be refused.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/applicant/updatestate.do"), boss, {{"id", second}, {"state", "REFUSED"}})), 200);
  // With one application accepted and the other refused none is open, and an empty result answers
  // 9004 instead of 200 with no items.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/applicant/querylist.do"), boss, {{"page", "-1"}, {"criteria", "state=3"}})),
            9004);
}

TEST_F(StaffApiTest, TheReferenceOrderKeepsTheStoresOwnEmployeesInTheOrderSent) {
  const QString boss = signIn(demo::kBossLogin);
  Json order = store(QStringLiteral("api/queue2/getrefqueue.do"), boss, {{"page", "-1"}});
  ASSERT_EQ(codeOf(order), 200) << dumpJson(order);
  EXPECT_EQ(order["items"][0]["name"], "陈静");
  // The queue is a JSON list of employee ids in the wanted order. 6 comes before 4 so that an
  // answer sorted by id would fail below.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/queue2/setrefqueue.do"), boss, {{"queue", "[6,4]"}})), 200);
  order = store(QStringLiteral("api/queue2/getrefqueue.do"), boss, {{"page", "-1"}});
  // Exactly the two ids sent come back, so the list replaces the earlier order and is not merged
  // into it.
  ASSERT_EQ(order["items"].size(), 2u);
  EXPECT_EQ(order["items"][0]["id"], 6);
  EXPECT_EQ(order["items"][1]["id"], 4);
  // An id given twice is a bad value, 4000, while an id the store does not know is 9004.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/queue2/setrefqueue.do"), boss, {{"queue", "[6,6]"}})), 4000);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/queue2/setrefqueue.do"), boss, {{"queue", "[99]"}})), 9004);
  // The employee's session is turned away with 4003, the code for a caller without the right.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/queue2/setrefqueue.do"), signIn(demo::kEmployeeLogin), {{"queue", "[]"}})),
            4003);
}
