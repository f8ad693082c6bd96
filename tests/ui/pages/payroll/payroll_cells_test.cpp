// The ledger's and the payroll's grid cells: a record's columns as "title=text" in the grid's
// order, so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/payroll/payroll_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The fake session knows payment -1 under two names, which shows the source each cell reads:
// ledger entries print 现金 from the payment itself, advances print 现金支付 from the name table. Each
// test turns an entity into cells and compares the whole list, so a missing or extra column fails
// as well.
class PayrollCellsTest : public ::testing::Test {
 protected:
  FakeRecordContext session;
  void SetUp() override {
    session.paymentNames = {{-1, u("现金支付")}};
    session.payments = {PaymentEntity::fromJson(json(R"({"id":-1,"name":"现金"})"))};
    session.install();
  }
};

}  // namespace

TEST_F(PayrollCellsTest, LedgerItemsAndEntries) {
  EXPECT_EQ(shownCells(payroll_cells::balanceItems(),
                       BalanceItemEntity::fromJson(json(R"({"name":"房租","type":"EXPENSE","remark":"月付"})"))),
            utf8List({"名称=房租", "类型=支出", "描述=月付"}));
  // An item without a type leaves the cell empty, whereas an entry whose item has no type is shown
  // as income below.
  EXPECT_EQ(shownCells(payroll_cells::balanceItems(), BalanceItemEntity()), utf8List({"名称=", "类型=", "描述="}));
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"money":12.5,"paymentId":-1,"remark":"三月","cdate":1710466205000,
           "balanceItem":{"name":"房租","type":"EXPENSE"},"operator":{"name":"店长","storeId":2}})",
       utf8List({"名称=房租", "类型=支出", "金额=12.5元", "支付方式=现金", "操作员=店长", "日期=2024年03月15日 09:30:05",
                 "备注=三月"})},
      // An entry of no direction counts as income; without a time none is shown.
      {R"({"balanceItem":{"name":"杂项"}})",
       utf8List({"名称=杂项", "类型=收入", "金额=0元", "支付方式=", "操作员=", "日期=", "备注="})},
  };
  // The trace adds the row's JSON to a failure, which tells the cases apart.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(payroll_cells::balanceEntries(), BalanceEntity::fromJson(json(k.json))), k.cells);
  }
}

TEST_F(PayrollCellsTest, SalaryAdvances) {
  // The employee has both an item text and a name; the cell takes the name, so 8号 does not appear.
  LoanEntity l = LoanEntity::fromJson(json(R"({"month":202403,"money":500,"paymentId":-1,
      "employee":{"item":"8号，李四","name":"李四"},"remark":"急用"})"));
  l.cdate = at(2024, 3, 5, 14, 30);
  EXPECT_EQ(shownCells(payroll_cells::loans(), l),
            utf8List({"员工=李四", "预提月份=2024年3月", "预提金额=500元", "支付方式=现金支付",
                      "记录时间=2024-03-05 14:30", "备注=急用"}));
  // An unset month gives an empty cell, but an unset time is not left out: it is the epoch, which
  // reads 08:00 in UTC+8.
  EXPECT_EQ(shownCells(payroll_cells::loans(), LoanEntity()),
            utf8List({"员工=", "预提月份=", "预提金额=0元", "支付方式=", "记录时间=1970-01-01 08:00", "备注="}));
}

TEST_F(PayrollCellsTest, AddMinusItemsAndTheirLog) {
  // The sign of the value decides between 加项 and 减项: 50.5 is an addition, -20 a deduction whose
  // amount is shown as 20元 without the sign.
  AddMinusItemEntity add =
      AddMinusItemEntity::fromJson(json(R"({"name":"全勤奖","value":50.5,"type":"ALL_STUFF_PER_MONTH"})"));
  add.cdate = at(2024, 3, 1, 9);
  AddMinusItemEntity minus = AddMinusItemEntity::fromJson(json(R"({"name":"迟到","value":-20,
      "type":"SINGLE_STUFF_CURRENT_MONTH","employee":{"name":"李四"},"remark":"两次"})"));
  minus.cdate = at(2024, 3, 1, 9);
  // With an update time set, the record time shows it (10:00 on the 2nd) while the month column
  // keeps the creation date, the 1st. The addition above has no update time and falls back to its
  // creation time, 09:00.
  minus.udate = at(2024, 3, 2, 10);
  // `booked` selects the columns of the log instead of those of the items. The log titles the date
  // 月份 and prints the day even for a single month; the items title it 日期 and print 每月 for a
  // monthly type.
  struct Case {
    bool booked;
    AddMinusItemEntity row;
    QStringList cells;
  } cases[] = {
      {false, add,
       utf8List({"名称=全勤奖", "类型=所有员工每月加项", "日期=每月", "金额=50.5元", "员工姓名=所有员工",
                 "记录时间=2024年03月01日 09:00:00", "备注="})},
      {true, minus,
       utf8List({"名称=迟到", "类型=个别员工单月减项", "月份=2024年03月01日", "金额=20元", "员工姓名=李四",
                 "记录时间=2024年03月02日 10:00:00", "备注=两次"})},
      // Without an amount the items show "0", the log "0元".
      {false, AddMinusItemEntity(),
       utf8List({"名称=", "类型=减项", "日期=1970年01月01日", "金额=0", "员工姓名=所有员工",
                 "记录时间=1970年01月01日 08:00:00", "备注="})},
      {true, AddMinusItemEntity(),
       utf8List({"名称=", "类型=减项", "月份=1970年01月01日", "金额=0元", "员工姓名=所有员工",
                 "记录时间=1970年01月01日 08:00:00", "备注="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.booked);
    EXPECT_EQ(shownCells(payroll_cells::addMinus(k.booked), k.row), k.cells);
  }
}

TEST_F(PayrollCellsTest, SalariesOfAMonthAndTheTotalRow) {
  // The sums in the first case: commissions are 30 + 4 + 8 = 42, and the month's pay is 3000 still
  // owed + 1000 paid + 500 advanced = 4500. So totalSalary is the part still to pay, not the whole
  // wage. The refId 12 differs from the employeeId 30, and the name gets the mark 跨店.
  struct Case {
    const char* what;
    const char* json;
    QStringList cells;
  } cases[] = {
      {"an employee of another store: her month, commissions summed, what is still to pay",
       R"({"name":"刘芳","refId":12,"employeeId":30,"shopName":"一店","month":202401,"baseSalary":2000,"deductSalary":30,
           "sale":4,"cardDeductSalary":8,"addSalary":5,"minusSalary":2,"totalSalary":3000,"paidSalary":1000,"loan":500})",
       utf8List({"员工=刘芳（跨店）", "门店=一店", "时间=2024年01月", "基本工资=2000元", "总提成=42元", "加项=5元",
                 "减项=2元", "当月应发=4500元", "工资预提=500元", "已发工资=1000元", "待发工资=3000元"})},
      {"the total row without a month: zeros, no time", "{}",
       utf8List({"员工=总计", "门店=", "时间=", "基本工资=0元", "总提成=0元", "加项=0元", "减项=0元", "当月应发=0元",
                 "工资预提=0元", "已发工资=0元", "待发工资=0元"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty object has employeeId 0, which is what makes it the total row named 总计.
    EXPECT_EQ(shownCells(payroll_cells::salaries(), AuditEmployeeEntity::fromJson(json(c.json))), c.cells);
  }
}
