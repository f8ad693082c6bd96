// The month's payroll rows: how the answer's rows are combined, and how a payment is followed
// on the shown rows and on a detail.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/test_util.h"
#include "ui/pages/payroll/payroll_rows.h"

using namespace tallora;

namespace {

// Money counts in fen, 100 to the yuan, so 300 yuan is held as 30000.
Money wholeYuan(qint64 y) { return Money::fromFen(y * 100); }

// A store row: employee, refId (0: none), store, still to pay and paid in yuan.
AuditEmployeeEntity row(qint64 employee, qint64 ref, qint64 store, qint64 owed, qint64 paid = 0, const char* name = "") {
  AuditEmployeeEntity r;
  r.employeeId = employee;
  // A ref of 0 leaves refId empty here. A row that carries an explicit 0 has to go through
  // refIdZero, so both forms of "none" can be tested.
  if (ref != 0) r.refId = ref;
  r.storeId = store;
  r.name = QString::fromUtf8(name);
  // Store 2 is the one the tests pass to groupRows as the current store. Any other id gets the
  // second name, so stores 3 and 4 read alike.
  r.shopName = store == 2 ? QStringLiteral("演示店") : QStringLiteral("二店");
  r.totalSalary = wholeYuan(owed);
  r.paidSalary = wholeYuan(paid);
  return r;
}

AuditEmployeeEntity refIdZero(AuditEmployeeEntity r) {
  r.refId = 0;
  return r;
}

// Employee 0 marks the all-stores total. Name, shop and refId stay unset, which is why the lists
// below show it with an empty shop and no store rows.
AuditEmployeeEntity total(qint64 owed, qint64 paid = 0) {
  AuditEmployeeEntity r;
  r.employeeId = 0;
  r.totalSalary = wholeYuan(owed);
  r.paidSalary = wholeYuan(paid);
  return r;
}

// What the list shows of a row: employee, shop, still to pay and how many store rows it has.
struct Shown {
  qint64 employeeId;
  QString shop;
  qint64 owed;
  qsizetype storeRows;
  // The defaulted comparison lets EXPECT_EQ compare whole lists, so a wrong order fails just as a
  // wrong amount does.
  bool operator==(const Shown&) const = default;
};

// Unset fields become 0 or empty text before the comparison. The division by 100 drops any odd
// fen, which loses nothing as the rows here hold whole yuan.
QList<Shown> shownOf(const QList<AuditEmployeeEntity>& rows) {
  QList<Shown> out;
  for (const auto& r : rows)
    out << Shown{r.employeeId.value_or(0), r.shopName.value_or(QString()), r.totalSalary.value_or(Money()).fen() / 100,
                 r.storeRows.size()};
  return out;
}

class PayrollRowsTest : public ::testing::Test {
 protected:
  // GlobalInfo is shared by the tests, so it is cleared before and after each one. The cached
  // employee 9 is named differently from the "周" in the rows, which shows where a combined row's
  // name came from.
  void SetUp() override {
    GlobalInfo::clearData();
    EmployeeItemEntity e;
    e.id = 9;
    e.item = QStringLiteral("周会计");
    GlobalInfo::employees = {e};
  }
  void TearDown() override { GlobalInfo::clearData(); }
};

}  // namespace

// In the first case 300 and 200 share refId 9 and become one row of 500 under 所有分店, led by
// employee 3, whose store row has more to pay. The total, last in the answer, moves to the front.
// A one-store row still counts itself, hence 1.
TEST_F(PayrollRowsTest, RowsOfOneRefIdCombineUnderAllStoresTotalFirst) {
  struct Case {
    const char* what;
    QList<AuditEmployeeEntity> answer;
    QList<Shown> shown;
  };
  const QList<Case> cases = {
      {"one refId in two stores, the total last in the answer",
       {row(5, 0, 2, 100), row(3, 9, 3, 300), row(9, 9, 2, 200), total(600)},
       {{0, "", 600, 0}, {3, "所有分店", 500, 2}, {5, "演示店", 100, 1}}},
      {"rows without refId stay apart",
       {row(5, 0, 2, 100), row(6, 0, 2, 50)},
       {{5, "演示店", 100, 1}, {6, "演示店", 50, 1}}},
      {"the first row joins a later one of its refId",
       {row(3, 9, 3, 300), row(9, 9, 2, 200)},
       {{3, "所有分店", 500, 2}}},
      {"a refId of 0 is none",
       {refIdZero(row(5, 0, 2, 100)), refIdZero(row(6, 0, 3, 50))},
       {{5, "演示店", 100, 1}, {6, "二店", 50, 1}}},
  };
  for (const Case& c : cases) {
    const QList<AuditEmployeeEntity> shown = payroll::groupRows(c.answer, 202401, 2);
    EXPECT_EQ(shownOf(shown), c.shown) << c.what;
    // row() and total() never set a month, so the value found here was put on by groupRows.
    for (const auto& r : shown) EXPECT_EQ(r.month, 202401) << c.what;
  }
}

TEST_F(PayrollRowsTest, ACombinedRowSumsItsStoresAndTakesItsNameFromTheCurrentStoresRow) {
  // Employee 3 of store 3 leads with 300 and employee 9 of store 2 joins it. Base salaries add up
  // as 1000 + 800 = 1800 and paid amounts as 10 + 20 = 30.
  QList<AuditEmployeeEntity> answer = {row(3, 9, 3, 300, 10, "周会计二店"), row(9, 9, 2, 200, 20, "周")};
  answer[0].baseSalary = wholeYuan(1000);
  answer[1].baseSalary = wholeYuan(800);
  const auto shown = payroll::groupRows(answer, 202401, 2);
  // An assertion rather than an expectation, as shown[0] must not be read from an empty list.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].name, "周会计");  // the cache's, as the current store's row joined
  EXPECT_EQ(shown[0].baseSalary, wholeYuan(1800));
  EXPECT_EQ(shown[0].paidSalary, wholeYuan(30));
  // Only another store's row joining keeps the first row's name.
  const auto other = payroll::groupRows({row(9, 9, 2, 300, 0, "周"), row(3, 9, 3, 200, 0, "周二店")}, 202401, 2);
  EXPECT_EQ(other[0].name, "周");
}

// sourceRows turns the shown list back into rows that groupRows accepts, the total included.
// Employee 9 leads with 200 until employee 3 arrives with 300; then 3 leads the combined 500.
TEST_F(PayrollRowsTest, AFurtherPageRegroupsEveryRowLoaded) {
  const auto first = payroll::groupRows({total(500), row(9, 9, 2, 200), row(5, 0, 2, 100)}, 202401, 2);
  QList<AuditEmployeeEntity> all = payroll::sourceRows(first);
  all << row(3, 9, 3, 300);
  const auto shown = payroll::groupRows(all, 202401, 2);
  // Sorted again over every row: the store row with more still to pay leads its group.
  EXPECT_EQ(shownOf(shown), (QList<Shown>{{0, "", 500, 0}, {3, "所有分店", 500, 2}, {5, "演示店", 100, 1}}));
}

namespace {

// All a shown row says: employee, shop, name, still to pay, paid and its store rows' employees.
struct Whole {
  qint64 employeeId;
  QString shop;
  QString name;
  qint64 owed;
  qint64 paid;
  // Employee ids in their shown order, so two lists also differ when the same store rows stand in
  // another order.
  QList<qint64> storeRows;
  bool operator==(const Whole&) const = default;
};

QList<Whole> wholeOf(const QList<AuditEmployeeEntity>& rows) {
  QList<Whole> out;
  for (const auto& r : rows) {
    QList<qint64> stores;
    for (const auto& b : r.storeRows) stores << b.employeeId.value_or(0);
    out << Whole{r.employeeId.value_or(0), r.shopName.value_or(QString()), r.name.value_or(QString()),
                 r.totalSalary.value_or(Money()).fen() / 100, r.paidSalary.value_or(Money()).fen() / 100, stores};
  }
  return out;
}

}  // namespace

// The expected list is not written out: regrouping all rows is the measure, and addPage must reach
// the same result on the shown list. In the first case 300 joins 200 and employee 3 takes the
// lead; in the second 50 joins 200 and employee 9 keeps it.
TEST_F(PayrollRowsTest, AFurtherPageJoinsTheRowsShownAsRegroupingEveryRowWould) {
  struct Case {
    const char* what;
    QList<AuditEmployeeEntity> first;
    QList<AuditEmployeeEntity> page;
    std::optional<PayRollInfoEvent> paidBefore;  // a payment followed on the rows shown first
  };
  const QList<Case> cases = {
      {"a store row leading its employee's row moves it up",
       {total(500), row(9, 9, 2, 200), row(5, 0, 2, 100)}, {row(3, 9, 3, 300)}, std::nullopt},
      {"a store row below the leader joins in place",
       {total(500), row(9, 9, 2, 200), row(5, 0, 2, 100)}, {row(3, 9, 3, 50)}, std::nullopt},
      {"equal amounts: the rows shown first",
       {row(9, 9, 2, 200), row(5, 0, 2, 100)}, {row(6, 0, 2, 200), row(3, 9, 3, 200), row(7, 0, 3, 100)},
       std::nullopt},
      {"new employees between and after, one of them in two stores",
       {total(900), row(9, 9, 2, 400), row(5, 0, 2, 100)},
       {row(11, 11, 2, 250), row(12, 11, 3, 300), row(6, 0, 2, 20), total(50)}, std::nullopt},
      {"a total on a further page follows the first",
       {total(100), row(5, 0, 2, 100)}, {total(30), row(6, 0, 2, 30)}, std::nullopt},
      {"after a payment changed the order",
       {total(600), row(9, 9, 2, 500), row(5, 0, 2, 100)}, {row(3, 9, 3, 50), row(6, 0, 2, 200)},
       PayRollInfoEvent{9, wholeYuan(450), std::nullopt, wholeYuan(450)}},
      {"an empty page", {total(100), row(5, 0, 2, 100)}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    QList<AuditEmployeeEntity> shown = payroll::groupRows(c.first, 202401, 2);
    // The payment goes in before the rows are taken out, so both ways start from the same figures.
    // Employee 9 falls from 500 to 50, below the 100 of employee 5, and the shown order no longer
    // matches the amounts when the page arrives.
    if (c.paidBefore) payroll::applyPayment(shown, *c.paidBefore, false);
    // Taken before addPage changes the shown list in place; afterwards the page's rows would be
    // counted twice.
    QList<AuditEmployeeEntity> all = payroll::sourceRows(shown);
    all.append(c.page);
    const QList<AuditEmployeeEntity> regrouped = payroll::groupRows(all, 202401, 2);
    payroll::addPage(shown, c.page, 202401, 2);
    EXPECT_EQ(wholeOf(shown), wholeOf(regrouped)) << c.what;
    for (const auto& r : shown) EXPECT_EQ(r.month, 202401) << c.what;
  }
}

// An event holds the employee, the new paid amount of that store row, a flag for paying every
// store, and the sum paid now. A payment of 50 to employee 3 is found inside the combined row: 500
// becomes 450 there and 600 becomes 550 on the total.
TEST_F(PayrollRowsTest, APaymentMovesStillToPayIntoPaidOnItsRowAndTheTotal) {
  struct Case {
    const char* what;
    PayRollInfoEvent event;
    bool branchList;
    // Still to pay and paid of each shown row afterwards; the indexes changed.
    QList<std::pair<qint64, qint64>> after;
    QList<int> changed;
  };
  const QList<Case> cases = {
      {"100 on a one-store row", {5, wholeYuan(100), std::nullopt, wholeYuan(100)}, false,
       {{500, 100}, {500, 0}, {0, 100}}, {0, 2}},
      {"the second store of a combined row", {3, wholeYuan(50), std::nullopt, wholeYuan(50)}, false,
       {{550, 50}, {450, 50}, {100, 0}}, {0, 1}},
      {"every store row at once", {9, std::nullopt, true, wholeYuan(500)}, false,
       {{100, 500}, {0, 500}, {100, 0}}, {0, 1}},
      {"another store's employee", {77, wholeYuan(50), std::nullopt, wholeYuan(50)}, false,
       {{600, 0}, {500, 0}, {100, 0}}, {}},
  };
  for (const Case& c : cases) {
    // Built anew for each case because applyPayment changes the list it is given. Index 0 is the
    // total, 1 the combined row and 2 the one-store row. With no matching employee, as for 77, the
    // total stays as it was too.
    auto shown = payroll::groupRows({total(600), row(9, 9, 2, 200), row(3, 9, 3, 300), row(5, 0, 2, 100)}, 202401, 2);
    const QList<int> changed = payroll::applyPayment(shown, c.event, c.branchList);
    EXPECT_EQ(changed, c.changed) << c.what;
    QList<std::pair<qint64, qint64>> after;
    for (const auto& r : shown) after << std::pair{r.totalSalary->fen() / 100, r.paidSalary->fen() / 100};
    EXPECT_EQ(after, c.after) << c.what;
  }
}

// The combined row starts at 200 + 100 − 20 = 280. Paying all stores moves 300 into paid and
// leaves the −20 standing, so still to pay ends below 0, while the total goes from 300 to 0.
TEST_F(PayrollRowsTest, PayingEveryStoreSkipsARowWithNothingToPay) {
  auto shown = payroll::groupRows({total(300), row(9, 9, 2, 200), row(3, 9, 3, 100), row(4, 9, 4, -20)}, 202401, 2);
  payroll::applyPayment(shown, {9, std::nullopt, true, wholeYuan(300)}, false);
  EXPECT_EQ(shown[1].paidSalary, wholeYuan(300));
  EXPECT_EQ(shown[1].totalSalary, wholeYuan(-20));
  EXPECT_EQ(shown[0].totalSalary, wholeYuan(0));
}

// These are plain store rows without grouping or a total. Employee 3 goes from 300 to pay and 0
// paid to 180 and 120. The row of employee 9 shares the refId but keeps its 10, as the match is on
// the employee.
TEST_F(PayrollRowsTest, ABranchListRowTakesTheNewPaidAmount) {
  QList<AuditEmployeeEntity> branch = {row(9, 9, 2, 200, 10), row(3, 9, 3, 300)};
  EXPECT_EQ(payroll::applyPayment(branch, {3, wholeYuan(120), std::nullopt, wholeYuan(120)}, true), QList<int>{1});
  EXPECT_EQ(branch[1].totalSalary, wholeYuan(180));
  EXPECT_EQ(branch[1].paidSalary, wholeYuan(120));
  EXPECT_EQ(branch[0].paidSalary, wholeYuan(10));
}

// The detail belongs to employee 3 with refId 9, and an event for 9 still reaches it. Its new paid
// amount of 150 replaces the 100, and the 50 paid now comes off the 300. The total takes in
// employee 4, who has no row here.
TEST_F(PayrollRowsTest, ADetailFollowsOnlyItsEmployeeAndTheTotalEveryOne) {
  AuditEmployeeEntity mine = row(3, 9, 3, 300, 100);
  EXPECT_FALSE(payroll::applyPaymentToDetail(mine, false, {4, wholeYuan(50), std::nullopt, wholeYuan(50)}));
  EXPECT_EQ(mine.paidSalary, wholeYuan(100));
  EXPECT_TRUE(payroll::applyPaymentToDetail(mine, false, {9, wholeYuan(150), std::nullopt, wholeYuan(50)}));
  EXPECT_EQ(mine.paidSalary, wholeYuan(150));
  EXPECT_EQ(mine.totalSalary, wholeYuan(250));
  AuditEmployeeEntity sum = total(600, 0);
  EXPECT_TRUE(payroll::applyPaymentToDetail(sum, true, {4, wholeYuan(80), std::nullopt, wholeYuan(80)}));
  EXPECT_EQ(sum.paidSalary, wholeYuan(80));
  EXPECT_EQ(sum.totalSalary, wholeYuan(520));
}

// The payee is the refId where the row has one, else the employee: 3 with refId 9 gives 9, and 5
// without one gives 5.
TEST_F(PayrollRowsTest, ARecordsPageAddsUnderTheRefIdOfAnotherStoresEmployee) {
  EXPECT_EQ(payroll::payeeOf(row(3, 9, 3, 0)), 9);
  EXPECT_EQ(payroll::payeeOf(row(9, 9, 2, 0)), 9);
  EXPECT_EQ(payroll::payeeOf(row(5, 0, 2, 0)), 5);
}
