// "消费详单" and "员工消费明细记录", declared query lists: what they ask, the period as two
// bounds, the commission column by who may see commissions, the employee's texts kept.

#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/consume_record_pages.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const char* kDetail = "api/excel/queryconsumedetaillog.do";
const char* kByEmployee = "api/consume/querylistbyemployee.do";

// The line carries a commission (fixDeduct 12), so a missing commission column comes from the
// viewer's rights and not from absent data.
QByteArray oneLine() {
  return rowsAnswer(json(R"([{"id":7,"ename":"刘芳","sname":"足疗","serviceCount":1,"hours":1,"fixDeduct":12,
      "shouldPay":98,"realPay":88,"realMoney":80,"cname":"陈晓梅","cdate":1714532400000}])"));
}

// Computes the expected bounds with the dialog's own rule, so no date is hard-coded. With 1 as the
// second argument the result is read as a list of two numbers. A choice without a result gives an
// empty list, which is why the caller checks the size before indexing.
QList<qint64> boundsOf(DateSearchDialog::Code code) {
  const auto r = DateSearchDialog::resultOf(code, 1, "cdate", true);
  return r ? std::get<QList<qint64>>(r->second) : QList<qint64>();
}

QStringList titles(const QList<ColumnEntity>& columns) {
  QStringList out;
  for (const ColumnEntity& c : columns) out << c.name;
  return out;
}

class ConsumeRecordPagesTest : public PageTest {};

}  // namespace

TEST_F(ConsumeRecordPagesTest, TheDetailAsksForTodaysBoundsAndAChosenMonthForItsSettlementBounds) {
  server.on(kDetail, Reply::json(oneLine()));
  auto* page = open<ConsumeDetailPage>("/ConsumeDetail");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const QList<qint64> today = boundsOf(DateSearchDialog::kToday);
  ASSERT_EQ(today.size(), 2);
  const RecordedRequest first = server.requestsTo(kDetail).first();
  // The first four fields are pinned in this order; fields after them are left open.
  EXPECT_EQ(first.fieldNames().mid(0, 4), (QStringList{"start", "end", "page", "order"}));
  EXPECT_FALSE(first.fieldNames().contains("criteria"));
  EXPECT_EQ(first.field("start"), QString::number(today[0]));
  EXPECT_EQ(first.field("end"), QString::number(today[1]));
  EXPECT_EQ(first.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  // The line is tagged on arrival: its full cells.
  const QHash<QString, QString> cells = page->tableCells(*page->rowAt(0));
  // The indexes count on the commission column being present: the customer is tenth of eleven
  // columns, and with ten columns would stand at index 8.
  EXPECT_EQ(cells.value(page->columns.at(0).column), "刘芳");
  EXPECT_EQ(cells.value(page->columns.at(9).column), "陈晓梅");

  page->onSearch();
  EXPECT_FALSE(menuRows().contains("全部"));  // no two bounds to send
  chooseFromMenu("本月");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kDetail).size() == 2; }));
  // value() yields 0 for a missing bound, so an empty month fails the comparison instead of
  // reading out of range.
  const QList<qint64> month = boundsOf(DateSearchDialog::kThisMonth);
  EXPECT_EQ(server.requestsTo(kDetail).last().field("start"), QString::number(month.value(0)));
  EXPECT_EQ(server.requestsTo(kDetail).last().field("end"), QString::number(month.value(1)));
  EXPECT_TRUE(waitFor([&] { return page->getSearchHint() == "时间：本月"; }));
}

TEST_F(ConsumeRecordPagesTest, TheCommissionColumnIsShownOnlyToWhoMaySeeCommissions) {
  struct Case {
    RoleEnum role;
    bool canViewCommission;
    bool shown;
  };
  // The boss sees the column even with the flag off; for a manager the flag alone decides, so both
  // of his settings are tried.
  for (const Case& c : {Case{RoleEnum::BOSS, false, true}, Case{RoleEnum::MANAGER, false, false},
                        Case{RoleEnum::MANAGER, true, true}}) {
    signIn(c.role);
    GlobalInfo::canViewCommission = c.canViewCommission;
    server.on(kDetail, Reply::json(oneLine()));
    auto* page = push(new ConsumeDetailPage());
    // The titles are read right after the push without a wait, so the role and the flag must be
    // set before the page is built.
    const QStringList shown = titles(page->columns);
    EXPECT_EQ(shown.contains("提成"), c.shown) << int(c.role) << c.canViewCommission;
    // Eleven against ten: hiding the commission removes that one column and leaves no blank in its
    // place.
    EXPECT_EQ(shown.size(), c.shown ? 11 : 10);
  }
}

TEST_F(ConsumeRecordPagesTest, TheEmployeesBillsAreAskedWithTheTextsTheRouteGave) {
  server.on(kByEmployee, Reply::json(rowsAnswer(json(R"([{"id":3,"customerId":5,"cname":"陈晓梅","serial":"8001",
      "realPay":98,"cdate":1714532400000,"consumeDetail":[]}])"))));
  auto* page = open<EmployeeConsumeRecordPage>(
      EmployeeConsumeRecordRoute{.start = "1714500000000", .end = "1714586400000", .employeeid = "07"});
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const RecordedRequest r = server.requestsTo(kByEmployee).first();
  EXPECT_EQ(r.field("start"), "1714500000000");
  EXPECT_EQ(r.field("end"), "1714586400000");
  // The leading zero shows that the id travels as text; a trip through a number would send "7".
  EXPECT_EQ(r.field("employeeid"), "07");
  EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_FALSE(page->isGridLayout());  // phone rows on every window
  // No hint at all is expected here, which differs from a hint with an empty text.
  EXPECT_FALSE(page->getSearchHint());
}
