// The stand-in's work and log searches: works and their sums per service by the criteria,
// an employee of two stores under one refId, the logs narrowed by kind and action, who may
// read them, and the boss's take of business money (her password, never more than held,
// booked as TAKEBY).

#include <QDateTime>

#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

// An answer without a code reads as -1, which equals none of the codes expected below.
int wlCodeOf(const Json& j) { return j.value("code", -1); }
QString wlMessageOf(const Json& j) { return toQString(j.value("result", std::string())); }

// The seeds' day (the local calendar day), as the client's criteria write a period.
QString wlTodayCriteria() {
  const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  // One arg() call fills both %1, since it replaces each occurrence of the lowest marker; {alias}
  // goes to the server as it stands. The lower bound is strict, so a row stamped exactly 00:00:00
  // falls outside the day.
  return QStringLiteral("(({alias}.cdate > '%1 00:00:00') and ({alias}.cdate <= '%1 23:59:59'))").arg(day);
}

class WorkLogApiTest : public StandinFixture {
 protected:
  // Asks the server anew on each call, so a comparison before and after a take sees the balance as
  // it stands then.
  double cashOf(const QString& token, qint64 employeeId) {
    const Json e = store(QStringLiteral("api/employee/query.do"), token, {{"id", QString::number(employeeId)}});
    return e["object"].value("cash", 0.0);
  }
};

}  // namespace

// Two endpoints are checked against each other under one criteria, so no seeded count is written
// here: the sums' counts must add up to the number of work rows, and the assign split to the same
// number.
TEST_F(WorkLogApiTest, ServiceSumsAreTheSelectedWorksPerServiceWithTheirAssignSplit) {
  const QString manager = signIn(demo::kManagerLogin);
  const Json sums = store(QStringLiteral("api/query/queryservicelist.do"), manager,
                          {{"criteria", wlTodayCriteria()}, {"page", "1"}});
  ASSERT_EQ(wlCodeOf(sums), 200) << dumpJson(sums);
  const Json works = store(QStringLiteral("api/query/queryworklist.do"), manager,
                           {{"criteria", wlTodayCriteria()}, {"page", "-1"}});
  ASSERT_EQ(wlCodeOf(works), 200) << dumpJson(works);
  double counted = 0, split = 0;
  // A service counted 3 and split 2 and 1 adds 3 to both totals. The counts are small whole
  // numbers, which a double holds exactly, so they can be compared with EXPECT_EQ.
  for (const Json& r : sums["items"]) {
    counted += r["serviceCount"].get<double>();
    for (const Json& a : r["assigns"]) split += a["count"].get<double>();
    EXPECT_TRUE(r.contains("flag"));
  }
  EXPECT_EQ(counted, double(works["items"].size()));
  EXPECT_EQ(split, counted);
  // One service of one employee.
  const Json one = works["items"][0];
  // Each arg() fills the lowest marker left: the criteria text takes %1 and, having no marker of
  // its own, leaves %2 and %3 for the two ids.
  const QString narrow = QStringLiteral("((%1 and ({alias}.serviceid = %2)) and ({alias}.employeeid = %3))")
                             .arg(wlTodayCriteria())
                             .arg(one["serviceId"].get<qint64>())
                             .arg(one["employeeId"].get<qint64>());
  const Json hers = store(QStringLiteral("api/query/queryworklist.do"), manager, {{"criteria", narrow}, {"page", "-1"}});
  ASSERT_EQ(wlCodeOf(hers), 200);
  for (const Json& w : hers["items"]) EXPECT_EQ(w["employeeId"], one["employeeId"]);
  // A day without bills.
  const Json none = store(QStringLiteral("api/query/queryservicelist.do"), manager,
                          {{"criteria", "({alias}.cdate <= '2001-01-01 00:00:00')"}, {"page", "1"}});
  // A search that finds nothing answers 9004, not 200 with an empty list.
  EXPECT_EQ(wlCodeOf(none), 9004);
  // The technician may read neither.
  const QString technician = signIn(demo::kEmployeeLogin);
  EXPECT_EQ(wlCodeOf(store(QStringLiteral("api/query/queryworklist.do"), technician, {{"page", "1"}})), 4003);
}

TEST_F(WorkLogApiTest, AnEmployeeOfTwoStoresHasTwoRowsOfOneRefId) {
  const QString boss = signIn(demo::kBossLogin);
  const Json there = store(QStringLiteral("api/employee/querylistbystore.do"), boss, {{"targetstoreid", "3"}, {"page", "-1"}});
  const qint64 id = there["items"][0]["id"].get<qint64>();
  // The employee is picked from store 3's own list and dispatched to the caller's store, which
  // gives the one person a place in both.
  ASSERT_EQ(wlCodeOf(store(QStringLiteral("api/employee/dispatch.do"), boss,
                         {{"titleid", "1"}, {"id", QString::number(id)}, {"sn", "09"}})),
            200);
  // The period is the 24 hours (86400000 ms) up to now.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const Json rows = store(QStringLiteral("api/query/queryallemployeelist.do"), signIn(demo::kManagerLogin),
                          {{"start", QString::number(now - 86400000)}, {"end", QString::number(now)}, {"page", "1"}});
  ASSERT_EQ(wlCodeOf(rows), 200) << dumpJson(rows);
  int hers = 0;
  for (const Json& r : rows["items"]) {
    EXPECT_NE(r.value("name", ""), "王老板");
    // The rows are matched by refId, not by their own id, as it is the refId that the two rows of
    // one person share.
    if (r.value("refId", 0) == id) ++hers;
  }
  EXPECT_EQ(hers, 2);
}

TEST_F(WorkLogApiTest, TheLogsAreNarrowedByKindAndActionAndOnlyForTheManagers) {
  const QString manager = signIn(demo::kManagerLogin);
  // Returns the ids in the order of the answer, so the comparisons below check the sorting too. A
  // search without a hit (9004) has no items and gives an empty list, which then fails at the
  // caller's comparison.
  const auto ids = [&](const char* url, const QString& criteria) {
    const Json j = store(QString::fromLatin1(url), manager,
                         {{"criteria", criteria}, {"page", "1"}, {"order", R"({"direction":1,"field":"cdate"})"}});
    QList<qint64> out;
    EXPECT_TRUE(j.value("code", 0) == 200 || j.value("code", 0) == 9004) << url << dumpJson(j);
    for (const Json& r : j.value("items", Json::array())) out << r["id"].get<qint64>();
    return out;
  };
  const QString day = wlTodayCriteria();
  EXPECT_EQ(ids("api/actionlog/querylist.do", day), (QList<qint64>{9502, 9501}));
  // Each added condition leaves one of the day's two entries, and not the same one: action 13
  // keeps 9501, type 1 keeps 9502. A server that ignored the condition would return both.
  EXPECT_EQ(ids("api/actionlog/querylist.do", "(" + day + " and ({alias}.action = 13))"), QList<qint64>{9501});
  EXPECT_EQ(ids("api/actionlog/querylist.do", "(" + day + " and ({alias}.type = 1))"), QList<qint64>{9502});
  EXPECT_EQ(ids("api/actionlog/queryworkorderloglist.do", "(" + day + " and ({alias}.action = 2))"),
            QList<qint64>{9512});
  EXPECT_EQ(ids("api/queue2/querylog.do", "(" + day + " and ({alias}.type = 7))"), QList<qint64>{9521});
  EXPECT_EQ(ids("api/reservation/queryrecordlist.do", day), (QList<qint64>{9532, 9531}));
  const QString cashier = signIn(demo::kCashierLogin);
  EXPECT_EQ(wlCodeOf(store(QStringLiteral("api/actionlog/querylist.do"), cashier, {{"page", "1"}})), 4003);
}

TEST_F(WorkLogApiTest, TheBossTakesWithHerPasswordNeverMoreThanHeldAndTheTakeIsBooked) {
  const QString boss = signIn(demo::kBossLogin);
  ASSERT_EQ(cashOf(boss, 3), 250.0);
  const QString right = md5Hex(demo::kPassword);
  struct Case {
    const char* employee;
    const char* money;
    QString password;
    const char* message;
  };
  // Each row is wrong in one thing only, so its message tells which check refused it. The first is
  // 0.01 above the 250 held.
  const Case refused[] = {
      {"3", "250.01", right, "提取人员提取金额不能大于当前剩余金额"},
      {"3", "10", md5Hex("654321"), "密码错误"},
      {"3", "0", right, "请输入提取金额"},
      {"4", "1", right, "提取人员不存在"},  // a technician holds no business money
  };
  for (const Case& c : refused) {
    const Json j = store(QStringLiteral("api/cashier/takeby.do"), boss,
                         {{"password", c.password}, {"money", c.money}, {"employeeid", c.employee}});
    EXPECT_EQ(wlCodeOf(j), 4000) << c.money;
    EXPECT_EQ(wlMessageOf(j), QString::fromUtf8(c.message)) << c.money;
  }
  // Four refusals later the balance is still the 250 it started from.
  EXPECT_EQ(cashOf(boss, 3), 250.0);
  const Json took = store(QStringLiteral("api/cashier/takeby.do"), boss,
                          {{"password", right}, {"money", "100"}, {"employeeid", "3"}, {"remark", "收款"}});
  ASSERT_EQ(wlCodeOf(took), 200) << dumpJson(took);
  EXPECT_EQ(wlMessageOf(took), "提取成功");
  EXPECT_EQ(cashOf(boss, 3), 150.0);
  // The entry holds the amount taken in cash and what is left in cash2: 250 - 100 = 150. Exactly
  // one entry also shows that the refused takes were not booked.
  const Json booked = store(QStringLiteral("api/cashier/querycashierlist.do"), boss,
                            {{"criteria", "(({alias}.action = 4) and ({alias}.employeeId = 3))"}, {"page", "1"}});
  ASSERT_EQ(booked["items"].size(), 1u) << dumpJson(booked);
  EXPECT_EQ(booked["items"][0]["cash"], 100.0);
  EXPECT_EQ(booked["items"][0]["cash2"], 150.0);
  EXPECT_EQ(booked["items"][0]["remark"], "收款");
  // Only the boss takes.
  const QString manager = signIn(demo::kManagerLogin);
  // The amount is within the 150 left and employee 3 is one the boss could take from, so the 4003
  // comes from the caller's role.
  EXPECT_EQ(wlCodeOf(store(QStringLiteral("api/cashier/takeby.do"), manager,
                         {{"password", right}, {"money", "1"}, {"employeeid", "3"}})),
            4003);
}
