// The member reports and period summaries on the scripted store server: what each sends
// (the summary's one page, the period's one shape, the operated store), the rows they show,
// the commission column by viewer and the exports.

#include <gtest/gtest.h>

#include <QTest>

#include "core/global/global_info.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/statistics/member_stat_pages.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Stamps are sent as decimal milliseconds, so expected fields are built from the same number the
// page uses.
QString ms(qint64 v) { return QString::number(v); }

// The fields of a request but the session's, in the order sent.
QStringList sentFields(const RecordedRequest& r) {
  QStringList out;
  for (const auto& [name, value] : r.textFields())
    if (name != "token" && name != "storeid") out << name + "=" + value;
  return out;
}

// Works for any page with a `provider` and a `rowAt`, and reads the titles in display order, which
// lets a test check that the total comes first.
template <class P>
QStringList titlesOf(P* page) {
  QStringList out;
  for (int i = 0; i < page->provider.size(); ++i) out << page->rowAt(i)->getItem();
  return out;
}

// A page may have no column list. That reads as no titles, so a `contains` check on it is false
// and needs no separate test.
QStringList columnTitles(const std::optional<QList<ColumnEntity>>& columns) {
  QStringList out;
  for (const ColumnEntity& c : columns.value_or(QList<ColumnEntity>())) out << c.name;
  return out;
}

// Fixes the time at the morning of 5 March 2024 for every report. Relative choices such as 今天, 昨天
// and 上月 then have known stamps and months.
class MemberStatPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
  }
  ScopedFixedClock clock{localTime(2024, 3, 5, 10, 0)};
  // The period a report sends when it opens on today. The day runs from hour 3 to hour 3 of the
  // next date, so 5 March ends on the 6th and the two bounds are always a full day apart.
  const QString today = "start=" + ms(at(2024, 3, 5, 3)) + "|end=" + ms(at(2024, 3, 6, 3));
};

TEST_F(MemberStatPagesTest, TheMemberSummaryAsksForItsOnePageAndPutsTheTotalFirst) {
  const QString url = QStringLiteral("api/query/querycustomeraudit.do");
  server.on(url, Reply::json(okAnswer(json(R"({"count":3,"money":100,"auditGrade":[
      {"id":1,"name":"金卡","count":3,"money":100,"bonus":20,"points":5}]})"))));
  auto* page = open<CustomerCountPage>(QStringLiteral("/customerCount"));
  // One grade in the answer gives two rows, because the total is added in front of it.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  // The whole request is the page number; this summary sends no period.
  EXPECT_EQ(sentFields(server.requestsTo(url).last()), QStringList{"page=1"});
  EXPECT_EQ(titlesOf(page), (QStringList{u("总计，3人"), u("金卡，3人")}));

  // A further page asks for the same page; the rows are replaced, not added.
  page->listPresenter()->requestData(2);
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(url).size() == 2; }));
  EXPECT_EQ(sentFields(server.requestsTo(url).last()), QStringList{"page=1"});
  // The wait above ends when the request is recorded, which may be before its answer is handled.
  // Draining the events makes the row count below describe the list after the second answer;
  // adding instead of replacing would give 4.
  drainEvents();
  EXPECT_EQ(page->provider.size(), 2);

  // No members at all: an empty list, said by nobody.
  server.on(url, Reply::json(failAnswer(9004, u("数据为空"))));
  page->listPresenter()->requestData(1);
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 0; }));
  expectNoToast();
}

TEST_F(MemberStatPagesTest, TheServiceSummaryShowsCommissionOnlyToItsViewersAndExportsTheMonth) {
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  const QString url = QStringLiteral("api/excel/servicestat.do");
  // A single service with a commission of 12. Both roles get this same answer, so any difference
  // in what they see is made on this side and not by the server.
  server.on(url, Reply::json(rowsAnswer(json(R"([{"name":"足疗","times":1,"hours":1,"count":1,"shouldPay":100,
      "realPay":80,"fixDeduct":12,"totalMoney":0}])"))));
  struct Case {
    RoleEnum role;
    bool commission;
  } cases[] = {{RoleEnum::BOSS, true}, {RoleEnum::CASHIER, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    // The role is set before the page is created, so the page is built for the viewer under test.
    signIn(c.role);
    // Pushed directly: the route's own right is not what this case is about.
    auto* page = push(new BvAuditServicePage());
    ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
    // The viewer rule has to hold in two places, the column here and the row's description below.
    // Hiding only one of them would still reveal the commission.
    EXPECT_EQ(columnTitles(page->findColumnEntity()).contains(u("提成")), c.commission);
    EXPECT_EQ(page->rowAt(1)->getDescription().contains(u("提成12元")), c.commission);
    EXPECT_EQ(page->rowAt(0)->getItem(), u("总计，累计人次1，累计次数1次，累计钟数1钟"));
    // The pointer turns null when the page is destroyed, so `closes` can wait for the real end of
    // the page. The next role then doesn't start with this page still open.
    QPointer<BaseHotKeyPage> held(page);
    NavigatorUtils::goBack(page);
    ASSERT_TRUE(closes(held));
  }
  signIn(RoleEnum::BOSS);
  // Opened by its route this time, as the boss, for the period and export checks.
  auto* page = open<BvAuditServicePage>(QStringLiteral("/serviceStat"));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  EXPECT_EQ(sentFields(server.requestsTo(url).last()).join("|"), today + "|page=1");

  // A month: sent alone, and the export sends it too.
  page->onSearch();
  chooseFromMenu(u("上月"));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：上月"); }));
  // `month` takes the place of `start` and `end`; the two shapes are never sent together. Last
  // month counted from March 2024 is 202402.
  EXPECT_EQ(sentFields(server.requestsTo(url).last()), (QStringList{"month=202402", "page=1"}));
  // The export uses the list's own address, told apart by `xls=true`, so the answer there is
  // switched from rows to a workbook.
  server.on(url, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  ASSERT_TRUE(page->findChild<ExportFooter*>());
  // Focus goes to the button first so that the Return key reaches it. This exercises the keyboard
  // way of exporting.
  page->findChild<ExportFooter*>()->button()->setFocus();
  QTest::keyClick(page->findChild<ExportFooter*>()->button(), Qt::Key_Return);
  // The file name carries the moment of the export, here the fixed 10:00:00, and not the month
  // that was exported.
  EXPECT_EQ(confirm(false), u("2024年03月05日 10时00分00秒服务综合统计导出成功，是否打开？"));
  // The export keeps the list's filter, puts `xls` in front and asks for page -1 in place of a
  // numbered page.
  EXPECT_EQ(sentFields(server.requestsTo(url).last()), (QStringList{"xls=true", "month=202402", "page=-1"}));

  // No rows: no total either.
  server.on(url, Reply::json(rowsAnswer(Json::array())));
  page->listPresenter()->requestData(1);
  // An empty answer leaves the list empty. A total over nothing would be one row.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 0; }));
}

TEST_F(MemberStatPagesTest, TheGoodsAndMemberSummariesSendOnePeriodShape) {
  server.on(QStringLiteral("api/excel/goodstat.do"),
            Reply::json(rowsAnswer(json(R"([{"name":"精油","count":1,"shouldPay":50,"realPay":45.5}])"))));
  auto* goods = open<BvAuditSupplyPage>(QStringLiteral("/goodLog"));
  // The goods report shows its rows alone: one item in the answer, one row in the list, no total.
  ASSERT_TRUE(waitFor([&] { return goods->provider.size() == 1; }));
  // Worked out from the two amounts, as the answer holds no discount: 50 - 45.5 = 4.5.
  EXPECT_EQ(gridCell(goods, 0, u("折扣金额")), u("4.5元"));
  EXPECT_EQ(goods->appBar()->searchHint(), u("时间：今天"));

  const QString url = QStringLiteral("api/excel/customerstat.do");
  server.on(url, Reply::json(rowsAnswer(json(R"([{"customerName":"林小雨","gradeName":"金卡"}])"))));
  auto* members = open<BvAuditCustomerPage>(QStringLiteral("/customerStat"));
  ASSERT_TRUE(waitFor([&] { return members->provider.size() == 1; }));
  EXPECT_EQ(titlesOf(members), QStringList{u("林小雨，金卡")});
  EXPECT_EQ(sentFields(server.requestsTo(url).last()).join("|"), today + "|page=1");
  members->onSearch();
  chooseFromMenu(u("上月"));
  ASSERT_TRUE(waitFor([&] { return members->appBar()->searchHint() == u("时间：上月"); }));
  EXPECT_EQ(sentFields(server.requestsTo(url).last()), (QStringList{"month=202402", "page=1"}));
  members->onSearch();
  // Going from a month back to a day must drop `month` again. Yesterday is hour 3 of 4 March to
  // hour 3 of 5 March, which ends exactly where today begins.
  chooseFromMenu(u("昨天"));
  ASSERT_TRUE(waitFor([&] { return members->appBar()->searchHint() == u("时间：昨天"); }));
  EXPECT_EQ(sentFields(server.requestsTo(url).last()),
            (QStringList{"start=" + ms(at(2024, 3, 4, 3)), "end=" + ms(at(2024, 3, 5, 3)), "page=1"}));
}

TEST_F(MemberStatPagesTest, TheRechargeAndConsumptionDetailFiltersByOperatedStoreAndMarksItsRows) {
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  // Signs in with two stores, so the store menu has something to choose from. The second is named
  // on the next line because the menu and the subtitle show that name.
  signIn(RoleEnum::BOSS, 2);
  GlobalInfo::stores[1].shopName = u("Tallora二店");
  const QString url = QStringLiteral("api/excel/customerlog.do");
  server.on(url, Reply::json(rowsAnswer(json(R"([{"id":1,"type":"other"}])"))));
  auto* page = open<CustomerLogPage>(QStringLiteral("/customerLog"));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  // The store choice is sent from the first request on, between the period and the page. The page
  // opens on 演示店, which sends 2; 全部 sends 0.
  EXPECT_EQ(sentFields(server.requestsTo(url).last()).join("|"), today + "|storeType=2|page=1");
  // Shown as a detail row whatever kind the answer gave it.
  EXPECT_EQ(page->tableCells(*page->rowAt(0)), page->rowAt(0)->crDetailCells());
  EXPECT_EQ(page->getSubTitle(), u("演示店"));

  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{u("演示店"), u("Tallora二店"), u("全部")}));
  chooseFromMenu(u("全部"));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(url).size() == 2; }));
  EXPECT_EQ(sentFields(server.requestsTo(url).last()).join("|"), today + "|storeType=0|page=1");
  // Waits until the subtitle shows the new choice, so the failed search below starts from a
  // settled 全部.
  ASSERT_TRUE(waitFor([&] { return page->appBar()->subTitle() == u("全部"); }));

  // A refused search puts the store choice back with the period.
  server.onNext(url, Reply::json(failAnswer(500, u("服务器忙"))));
  page->onTapAdd();
  chooseFromMenu(u("Tallora二店"));
  EXPECT_EQ(toast(), u("服务器忙"));
  // The filter must be back at 0, the choice that was last accepted. The fallback of -1 differs
  // from 0, so a filter that was removed instead of restored fails as well.
  EXPECT_EQ(page->queryPresenter()->filters().value("storeType", qint64(-1)), 0);

  // The export sends the store choice as the list does.
  server.on(url, Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  page->findChild<ExportFooter*>()->button()->setFocus();
  QTest::keyClick(page->findChild<ExportFooter*>()->button(), Qt::Key_Return);
  // The question about opening the file has to be answered, but its text isn't what this test is
  // about.
  confirm(false);
  EXPECT_EQ(sentFields(server.requestsTo(url).last()).join("|"), "xls=true|" + today + "|storeType=0|page=-1");
}

TEST_F(MemberStatPagesTest, TheBranchMemberReportAsksForEveryRowAndTakesMonthsAsStamps) {
  const QString url = QStringLiteral("api/query/querycustomerdatabystore.do");
  server.on(url, Reply::json(rowsAnswer(json(R"([{"storeFrom":3,"storeFromName":"Tallora二店","allRecharge":10}])"))));
  auto* page = open<ConsumeRechargeGroupStorePage>(QStringLiteral("/consumeRechargeGroupStore"));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  // Unlike the other reports here, this one opens with page -1 and not page 1.
  EXPECT_EQ(sentFields(server.requestsTo(url).last()).join("|"), today + "|page=-1");
  // The answer names only the members' home store. The other name is missing, so the title falls
  // back to 未知店铺.
  EXPECT_EQ(titlesOf(page), QStringList{u("【Tallora二店】会员在【未知店铺】")});
  EXPECT_FALSE(page->isGridLayout());

  page->onSearch();
  chooseFromMenu(u("本月"));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->searchHint() == u("时间：本月"); }));
  const QStringList sent = sentFields(server.requestsTo(url).last());
  // Must stop the test on a mismatch, because the next lines index the list.
  ASSERT_EQ(sent.size(), 3);
  EXPECT_TRUE(sent[0].startsWith("start=")) << sent.join("|").toStdString();
  EXPECT_TRUE(sent[1].startsWith("end="));
  // 本月 goes out as start and end stamps, where the summaries above send `month=`. The search also
  // asks for page 1, while the opening request asked for -1.
  EXPECT_EQ(sent[2], "page=1");
}

}  // namespace
