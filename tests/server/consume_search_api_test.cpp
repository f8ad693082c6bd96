// The data searches' reads of the bills: their service lines of a period, and the bills an
// employee served a line of.

#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

class ConsumeSearchApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  QString token;
};

const QString kEver = QStringLiteral("4102444800000");  // 2100-01-01

}  // namespace

TEST_F(ConsumeSearchApiTest, TheDetailListsTheLinesOfThePeriodsBillsWithTheirTimeAndMember) {
  const Json all = store(QStringLiteral("api/excel/queryconsumedetaillog.do"), token,
                         {{"start", "0"}, {"end", kEver}, {"page", "-1"}});
  ASSERT_EQ(all.value("code", 0), 200) << dumpJson(all);
  const Json items = all.value("items", Json::array());
  ASSERT_FALSE(items.empty());
  const Json line = items.at(0);
  EXPECT_GT(line.value("cdate", qint64(0)), 0);
  EXPECT_TRUE(line.contains("sname"));
  EXPECT_TRUE(line.contains("cname"));

  // A period before every bill: the empty answer.
  const Json none = store(QStringLiteral("api/excel/queryconsumedetaillog.do"), token,
                          {{"start", "0"}, {"end", "1"}, {"page", "-1"}});
  EXPECT_TRUE(none.value("items", Json::array()).empty()) << dumpJson(none);
}

TEST_F(ConsumeSearchApiTest, TheEmployeesBillsAreThoseSheServedALineOf) {
  const Json lines = store(QStringLiteral("api/excel/queryconsumedetaillog.do"), token,
                           {{"start", "0"}, {"end", kEver}, {"page", "-1"}});
  ASSERT_FALSE(lines.value("items", Json::array()).empty()) << dumpJson(lines);
  qint64 employee = 0;
  for (const Json& l : lines["items"])
    if (employee == 0) employee = l.value("employeeId", qint64(0));
  ASSERT_GT(employee, 0) << "no seeded line names its employee";
  const Json bills = store(QStringLiteral("api/consume/querylistbyemployee.do"), token,
                           {{"start", "0"}, {"end", kEver}, {"employeeid", QString::number(employee)}, {"page", "-1"}});
  ASSERT_FALSE(bills.value("items", Json::array()).empty()) << dumpJson(bills);
  for (const Json& bill : bills["items"]) {
    bool served = false;
    for (const Json& l : bill.value("consumeDetail", Json::array())) served |= l.value("employeeId", qint64(0)) == employee;
    EXPECT_TRUE(served) << dumpJson(bill);
  }
  const Json nobody = store(QStringLiteral("api/consume/querylistbyemployee.do"), token,
                            {{"start", "0"}, {"end", kEver}, {"employeeid", "999999"}, {"page", "-1"}});
  EXPECT_TRUE(nobody.value("items", Json::array()).empty()) << dumpJson(nobody);
}

}  // namespace tallora::standin::test
