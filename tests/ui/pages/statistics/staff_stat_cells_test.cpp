// The employee statistics' grid cells: for each report, a record's shown columns as
// "title=text" in the grid's order (commissions by viewer, the salary columns by period, the
// rankings by kind), so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/statistics/statistics_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

template <class T>
T staffRow(const char* text) {
  return T::fromJson(json(text));
}

// The texts of shown cells without their titles, joined by "|".
template <class T>
QString staffCellTexts(const QList<ListColumn<T>>& all, const T& row) {
  QStringList out;
  for (const QString& cell : shownCells(all, row)) out << cell.section(QLatin1Char('='), 1);
  return out.join(QLatin1Char('|'));
}

QList<IncomeCountEntity> incomeRows(const char* text) {
  QList<IncomeCountEntity> out;
  for (const Json& j : json(text)) out.append(IncomeCountEntity::fromJson(j));
  return out;
}

QString incomeLine(const IncomeCountEntity& r) { return staffCellTexts(stat_cells::employeeIncome(), r); }

class StaffStatCellsTest : public ::testing::Test {
 protected:
  FakeRecordContext session;
  void SetUp() override {
    session.install();
    Store here;
    here.shopName = u("本店");
    GlobalInfo::store = here;
  }
  void TearDown() override { GlobalInfo::store.reset(); }
};

}  // namespace

TEST_F(StaffStatCellsTest, EmployeeFlowByViewerAndPeriod) {
  const char* worked = R"({"name":"刘芳","refId":12,"employeeId":30,"shopName":"一店","deductSalary":30,"addSalary":5,
      "minusSalary":2,"cardDeductSalary":8,"chargeDeductSalary":2,"sale":4,"sellDeductSalary":6,"loan":100,
      "queueCount":2,"queueHour":1.5,"appointCount":1,"appointHour":1,"addHour":0.5,"totalSalary":3000,
      "paidSalary":1000,"baseSalary":2000})";
  struct Case {
    const char* what;
    const char* row;
    bool month;
    bool commission;
    QStringList cells;
  } cases[] = {
      {"a day, commissions hidden: the clock units under each type, nothing for a type without", worked, false, false,
       utf8List({"员工名称=刘芳（跨店）", "店名=一店", "加项总额=5元", "减项总额=2元", "预提工资=100元", "轮钟数=1.5",
                 "点钟数=1", "选钟数=", "加钟数=0.5", "不排钟数=", "加班钟数=", "总钟数=3", "总次数=3"})},
      {"a month, commissions shown: card and charge commissions as one, the salary columns last", worked, true, true,
       utf8List({"员工名称=刘芳（跨店）", "店名=一店", "服务提成=30元", "加项总额=5元", "减项总额=2元", "办卡充值提成=10元",
                 "服务销售提成=4元", "商品销售提成=6元", "预提工资=100元", "轮钟数=1.5", "点钟数=1", "选钟数=",
                 "加钟数=0.5", "不排钟数=", "加班钟数=", "总钟数=3", "总次数=3", "保底工资=2000元", "应发工资=4100元",
                 "剩余应发=3000元"})},
      {"the total row: no name, zeros", "{}", true, false,
       utf8List({"员工名称=总计", "店名=", "加项总额=0元", "减项总额=0元", "预提工资=0元", "轮钟数=", "点钟数=", "选钟数=",
                 "加钟数=", "不排钟数=", "加班钟数=", "总钟数=0", "总次数=0", "保底工资=0元", "应发工资=0元", "剩余应发=0元"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.commissionVisible = c.commission;
    EXPECT_EQ(shownCells(stat_cells::employeeFlow(c.month), staffRow<AuditEmployeeEntity>(c.row)), c.cells);
  }
}

TEST_F(StaffStatCellsTest, EmployeeDaysAndADaysServices) {
  session.serviceNames.insert(8, u("足疗"));
  const char* day = R"({"day":20240105,"serviceId":8,"queueCount":2.7,"queueHour":1.5,"queueCommission":30,
      "addWorkCount":1,"addWorkHour":1,"addWorkCommission":12.5})";
  struct Case {
    const char* what;
    bool services;
    bool commission;
    QStringList cells;
  } cases[] = {
      {"a day, commissions hidden", false, false,
       utf8List({"日期=2024-01-05", "轮钟次数=2.7", "轮钟钟数=1.5", "点钟次数=0", "点钟钟数=0", "选钟次数=0", "选钟钟数=0",
                 "不排钟次数=0", "不排钟钟数=0", "加钟次数=0", "加钟钟数=0", "加班次数=1", "加班钟数=1", "总次数=3.7",
                 "总钟数=2.5"})},
      {"a service of the day, commissions shown after each type's clock units", true, true,
       utf8List({"服务=足疗", "轮钟次数=2.7", "轮钟钟数=1.5", "轮钟提成=30", "点钟次数=0", "点钟钟数=0", "点钟提成=0",
                 "选钟次数=0", "选钟钟数=0", "选钟提成=0", "不排钟次数=0", "不排钟钟数=0", "不排钟提成=0", "加钟次数=0",
                 "加钟钟数=0", "加钟提成=0", "加班次数=1", "加班钟数=1", "加班提成=12.5", "总次数=3.7", "总钟数=2.5",
                 "总提成=42.5"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.commissionVisible = c.commission;
    EXPECT_EQ(shownCells(stat_cells::employeeDays(c.services), staffRow<EmployeeAuditCashier>(day)), c.cells);
  }
}

TEST_F(StaffStatCellsTest, RankCellsFollowTheRowsKind) {
  const char* row = R"({"date":"2024-01-05","serviceCount":12.0,"serviceHour":7.5,"item":"陈静","description":"服务12次"})";
  const struct {
    qint64 type;
    QStringList cells;
  } cases[] = {{0, utf8List({"名称=2024-01-05", "描述=12次"})}, {1, utf8List({"名称=2024-01-05", "描述=7.5钟"})},
               {2, utf8List({"名称=陈静", "描述=服务12次"})},     {3, utf8List({"名称=陈静", "描述=服务12次"})},
               {4, utf8List({"名称=陈静", "描述=服务12次"})},     {5, utf8List({"名称=陈静", "描述=服务12次"})},
               {9, utf8List({"名称=", "描述="})}};
  for (const auto& k : cases) {
    RankDailyEntity r = staffRow<RankDailyEntity>(row);
    r.type = k.type;
    EXPECT_EQ(shownCells(stat_cells::ranks(), r), k.cells) << k.type;
  }
}

TEST_F(StaffStatCellsTest, IncomeHidesTheCommissionFromWhoMayNotSeeIt) {
  const QList<IncomeCountEntity> folded = IncomeCountEntity::foldByEmployee(incomeRows(
      R"([{"serviceCount":3,"hours":2.5,"realPay":70,"realMoney":48,"fixDeduct":12,"serviceEmployee":{"id":7,"sn":"07","name":"李四"}}])"));
  ASSERT_EQ(folded.size(), 2);
  EXPECT_EQ(shownCells(stat_cells::employeeIncome(), folded[1]),
            utf8List({"分店=本店", "工号=07号", "姓名=李四", "次数=3次", "钟数=2.5钟", "金额=70元", "赠金=22元", "本金=48元",
                      "创收率=25.0000%"}));
}

TEST_F(StaffStatCellsTest, IncomeFoldsPerEmployeeUnderATotalRow) {
  session.storeNames.insert(3, u("二店"));
  session.commissionVisible = true;
  const struct {
    const char* name;
    const char* rows;
    QStringList lines;
  } cases[] = {
      {"no rows: no total either", "[]", {}},
      {"one employee's rows summed into her last row; 12 of 48 is a quarter",
       R"([{"serviceCount":1,"hours":1.5,"realPay":30,"realMoney":20,"fixDeduct":5,"serviceEmployee":{"id":7,"sn":"06","name":"李四"}},
           {"serviceCount":2,"hours":1,"realPay":40,"realMoney":28,"fixDeduct":7,"serviceEmployee":{"id":7,"sn":"07","name":"李四","storeId":3}}])",
       {"总计|||3次|2.5钟|70元|22元|48元|12元|25.0000%", "二店|07号|李四|3次|2.5钟|70元|22元|48元|12元|25.0000%"}},
      {"first appearance orders the rows; rows without an employee are one; no store: the session's",
       R"([{"serviceCount":1,"realPay":10,"realMoney":10,"fixDeduct":1,"serviceEmployee":{"id":9,"name":"王五"}},
           {"serviceCount":1,"realPay":5,"realMoney":5},
           {"serviceCount":1,"realPay":20,"realMoney":20,"fixDeduct":4,"serviceEmployee":{"id":2,"name":"赵六","storeId":3}},
           {"serviceCount":2,"realPay":6,"realMoney":0},
           {"serviceCount":1,"realPay":30,"realMoney":30,"fixDeduct":3,"serviceEmployee":{"id":9,"name":"王五"}}])",
       {"总计|||6次|0钟|71元|6元|65元|8元|12.3077%", "本店||王五|2次|0钟|40元|0元|40元|4元|10.0000%",
        "本店|||3次|0钟|11元|6元|5元|0元|0.00000%", "二店||赵六|1次|0钟|20元|0元|20元|4元|20.0000%"}},
      {"no principal: rate 0", R"([{"serviceCount":1,"realPay":8,"realMoney":0,"fixDeduct":2,"serviceEmployee":{"id":1}}])",
       {"总计|||1次|0钟|8元|8元|0元|2元|0.00000%", "本店|||1次|0钟|8元|8元|0元|2元|0.00000%"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QList<IncomeCountEntity> folded = IncomeCountEntity::foldByEmployee(incomeRows(k.rows));
    QStringList lines;
    for (const IncomeCountEntity& r : folded) lines << incomeLine(r);
    EXPECT_EQ(lines, k.lines);
    for (qsizetype i = 0; i < folded.size(); ++i) EXPECT_EQ(folded[i].index, i);
  }
}
