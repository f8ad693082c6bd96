// The stand-in's employee statistics over the demo's finished work: 陈静's hour of order 2,
// settled in walk-in bill 22 ten minutes before the data was made, and her services of
// today's bills 401, 403, 451 and 9856.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

class StaffStatApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    // The demo's "today" and the reports' business day (from 03:00) part in the night's first
    // hours: the servers' clock runs from midday of today, whenever the test runs.
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    const qint64 noon = QDateTime(QDate::currentDate(), QTime(12, 0)).toMSecsSinceEpoch();
    _clock = [=] { return noon + (QDateTime::currentMSecsSinceEpoch() - started); };
    StandinFixture::SetUp();
    token = signIn(demo::kManagerLogin);
  }
  Fields today() const {
    const qint64 day = QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch();
    return {{"start", QString::number(day)}, {"end", QString::number(day + 86'400'000)}};
  }
  QString month() const {
    const QDate d = QDate::currentDate();
    return QString::number(d.year() * 100 + d.month());
  }
  QString token;
};

}  // namespace

TEST_F(StaffStatApiTest, HerDaysAndTheFlowCountTheLinesSheFinished) {
  Fields asked = today();
  asked.append(qMakePair(QStringLiteral("employeeid"), QStringLiteral("5")));
  const Json days = store(QStringLiteral("api/query/queryemployeeworkauditcashier.do"), token, asked);
  ASSERT_EQ(days.value("code", 0), 200) << dumpJson(days);
  ASSERT_EQ(days["items"].size(), 1u);
  const Json& day = days["items"][0];
  const QDate d = QDate::currentDate();
  EXPECT_EQ(day["day"], d.year() * 10000 + d.month() * 100 + d.day());
  EXPECT_EQ(day["queueCount"], 5.0);  // the order's line once, though a bill settled it
  ASSERT_EQ(day["services"].size(), 3u);
  EXPECT_EQ(day["services"][1]["serviceId"], 2);
  EXPECT_EQ(day["services"][1]["queueCount"], 1.0);

  const Json flow = store(QStringLiteral("api/audit2/queryemployeeaudit.do"), token, today());
  ASSERT_EQ(flow.value("code", 0), 200) << dumpJson(flow);
  double everyone = 0, total = -1;
  for (const Json& r : flow["items"]) {
    if (r.value("employeeId", 0) == 5) {
      EXPECT_EQ(r["queueCount"], 5.0);
      EXPECT_EQ(r["queueHour"], 6.0);  // two of them 泰式按摩, of 1.5 clocks
      EXPECT_FALSE(r.contains("month"));
    }
    if (r.value("employeeId", 0) == 0) total = r["queueCount"].get<double>();
    else everyone += r["queueCount"].get<double>();
  }
  EXPECT_EQ(total, everyone);
}

TEST_F(StaffStatApiTest, TheRankingsOrderWhatTheyAskFor) {
  const Json employees = store(QStringLiteral("api/audit2/rankemployee.do"), token,
                               {{"month", month()}, {"order", R"({"direction":1,"field":"times"})"}});
  ASSERT_EQ(employees.value("code", 0), 200) << dumpJson(employees);
  EXPECT_EQ(employees["items"][0]["item"], "陈静");
  EXPECT_EQ(employees["items"][0]["serviceCount"], 5.0);
  const Json days = store(QStringLiteral("api/audit2/rankdaily.do"), token,
                          {{"month", month()}, {"order", R"({"direction":1,"field":"hours"})"}});
  ASSERT_EQ(days.value("code", 0), 200) << dumpJson(days);
  EXPECT_EQ(days["items"][0]["date"], QDate::currentDate().toString(Qt::ISODate).toStdString());
  const Json members = store(QStringLiteral("api/audit2/rankcustomer.do"), token,
                             {{"month", month()}, {"order", R"({"direction":1,"field":"cost"})"}});
  EXPECT_TRUE(members.value("code", 0) == 200 || members.value("code", 0) == 9004) << dumpJson(members);
  EXPECT_EQ(store(QStringLiteral("api/audit2/rankdaily.do"), token, {{"month", "202413"}}).value("code", 0), 4000);
}

TEST_F(StaffStatApiTest, TheWorkSummaryListsTheBillsLinesPerEmployeeAndAllWithoutAPageNumber) {
  Fields asked = today();
  asked.append(qMakePair(QStringLiteral("page"), QString()));
  const Json summary = store(QStringLiteral("api/query/queryworksummarylist.do"), token, asked);
  ASSERT_EQ(summary.value("code", 0), 200) << dumpJson(summary);
  bool hers = false;
  for (const Json& r : summary["items"])
    if (r["serviceEmployee"].value("id", 0) == 5) {
      hers = true;
      // One row per bill line of hers (the demo data holds several bills of hers today).
      EXPECT_GT(r["serviceCount"].get<double>(), 0.0);
      EXPECT_EQ(r["realMoney"], r["realPay"]);
    }
  EXPECT_TRUE(hers);
}

TEST_F(StaffStatApiTest, ATechnicianReadsNoneOfIt) {
  const QString her = signIn(demo::kEmployeeLogin);
  EXPECT_NE(store(QStringLiteral("api/audit2/queryemployeeaudit.do"), her, today()).value("code", 0), 200);
  EXPECT_NE(store(QStringLiteral("api/audit2/rankemployee.do"), her, {{"month", month()}}).value("code", 0), 200);
}
