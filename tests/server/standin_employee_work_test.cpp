#include <gtest/gtest.h>

#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

class StandinEmployeeWorkTest : public StandinFixture {};

}  // namespace

TEST_F(StandinEmployeeWorkTest, TheTechnicianAddsTimeQuicklyToHerRunningLineOnly) {
  const QString token = signIn(demo::kEmployeeLogin);
  // Her seeded line 11 runs in order 1; line 12 of order 1 is still waiting.
  const Json added = store(QStringLiteral("api/order/quickadd.do"), token, {{"detailId", "11"}});
  ASSERT_EQ(added.value("code", 0), 200) << dumpJson(added);
  EXPECT_EQ(added["cn"], 0x200);
  const Json& rows = added["object"]["orderDetail"];
  ASSERT_EQ(rows.size(), 3u);
  const Json& extra = rows[2];
  EXPECT_EQ(extra["assignType"], "ADD");
  EXPECT_EQ(extra["detailId"], 11);
  EXPECT_EQ(extra["serviceCount"], 1.0);
  EXPECT_EQ(extra["duration"], rows[0]["service"]["duration"]);
  EXPECT_EQ(extra["employee"]["id"], rows[0]["employee"]["id"]);
  EXPECT_FALSE(extra.contains("cdate"));
  EXPECT_GT(extra["id"].get<qint64>(), 12);

  // A waiting line answers 4000, an id no line has 9003, and a form without detailId 4001.
  EXPECT_EQ(store(QStringLiteral("api/order/quickadd.do"), token, {{"detailId", "12"}}).value("code", 0), 4000);
  EXPECT_EQ(store(QStringLiteral("api/order/quickadd.do"), token, {{"detailId", "999"}}).value("code", 0), 9003);
  EXPECT_EQ(store(QStringLiteral("api/order/quickadd.do"), token).value("code", 0), 4001);
}

TEST_F(StandinEmployeeWorkTest, HerSalaryAuditHasATotalRowFromTheLinesSheFinishedAndIsAlwaysHers) {
  const QString token = signIn(demo::kEmployeeLogin);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 day = QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch();
  // The day asked naming another employee: hers, whatever the form says.
  auto ask = [&] {
    return store(QStringLiteral("api/audit2/queryemployeesalary.do"), token,
                 {{"start", QString::number(day)}, {"end", QString::number(day + 86400000)}, {"employeeid", "5"}});
  };
  // Row 0 is her own and row 1 the total. The count is read before the clock-off, so the later
  // check holds whatever was already finished today.
  const double before = ask()["items"][1]["queueCount"].get<double>();
  // Line 11 is hers and runs: clock it off.
  ASSERT_EQ(store(QStringLiteral("api/order/off.do"), token, {{"detailid", "11"}, {"id", "1"}}).value("code", 0), 200);
  const Json audit = ask();
  ASSERT_EQ(audit.value("code", 0), 200) << dumpJson(audit);
  ASSERT_EQ(audit["items"].size(), 2u);
  const Json& total = audit["items"][1];
  EXPECT_EQ(total["employeeId"], 0);
  EXPECT_EQ(total["queueCount"].get<double>(), before + 1);
  EXPECT_EQ(total["deductSalary"].get<double>(), audit["items"][0]["deductSalary"].get<double>());
  EXPECT_EQ(total["addSalary"], 50.0);     // the seeded 全勤奖 of the day
  EXPECT_EQ(total["minusSalary"], -35.5);  // and 迟到扣款
  EXPECT_EQ(audit["items"][0]["employeeId"], 4);  // her own, whatever the form says
  // This period starts 24 hours from now and lasts one hour (90000000 - 86400000 ms); with nothing
  // finished in it, the total row still comes at index 1, counting 0.
  const Json none = store(QStringLiteral("api/audit2/queryemployeesalary.do"), token,
                          {{"start", QString::number(now + 86400000)}, {"end", QString::number(now + 90000000)}});
  EXPECT_EQ(none["items"][1]["queueCount"], 0.0);
}
