// The chain's report exports on the scripted store server, on a fixed clock in May 2024 with
// a temporary Downloads folder: the period rows, the checks in their order, the form of each
// kind, the saved file's name and its replacement by a repeat.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/ui/page_kit.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/statistics/bv_export_page.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The body of a successful download. The saved file is compared with it byte for byte, and the
// repeated export appends "again" so that the second file can be told from the first.
const QByteArray kBvWorkbook = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray("tracking");

// The fields of a request but the session's, in the order sent.
QStringList bvSentFields(const RecordedRequest& r) {
  QStringList out;
  // The order of the fields is kept, so comparing the result with a list checks names, values,
  // order and the absence of extra fields at once.
  for (const auto& [name, value] : r.textFields())
    if (name != "token" && name != "storeid") out << name + "=" + value;
  return out;
}

// Sets up a fixed time, a temporary Downloads folder and a recorder for opened files around the
// page kit. `SetUp` runs the base first, then installs the clock, then creates the folders; the
// tests open their page after that, so its default month comes from the fixed time.
class BvExportPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
    folders.emplace();
  }
  QString downloads() const { return folders->downloads(); }
  BvExportDataPage* openPage() { return open<BvExportDataPage>(QStringLiteral("bvExportData")); }
  // The id is used as a position in `reportKinds()`, so reordering that list changes which report
  // each test exports.
  static ObjectItemEntity kind(qint64 id) { return BvExportDataPage::reportKinds().at(id); }
  // Reads a row by its title as the user would see it. A row that doesn't exist and a row that is
  // hidden both give "(hidden)", so only a content check proves that the row is there.
  static QString row(BvExportDataPage* page, const char* title) {
    auto* r = page->findChild<ClickItem*>(QString::fromUtf8(title));
    // `isHidden` looks at the row's own state. `isVisible` would also depend on whether the page
    // around it is on screen.
    return r && !r->isHidden() ? r->content() : QStringLiteral("(hidden)");
  }

  // The middle of May makes the defaults easy to tell apart: the month is 2024年05月 and the range
  // runs from the 1st to the 31st, neither of them the current day.
  ScopedFixedClock clock{localTime(2024, 5, 15, 10, 0)};
  // Optional so that the folders are made in `SetUp`, after the base has run, and not while the
  // fixture is being constructed.
  std::optional<ScopedTempFolders> folders;
  RecordingUrlLauncher urls;
};

TEST_F(BvExportPageTest, OpensByMonthOnTheCurrentMonthAndKeepsTheRangeWhenSwitched) {
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(row(page, "时间类型"), u("按月"));
  EXPECT_EQ(row(page, "统计月份"), u("2024年05月"));
  EXPECT_EQ(row(page, "开始时间"), u("(hidden)"));
  EXPECT_EQ(BvExportDataPage::reportKinds().size(), 5);
  EXPECT_EQ(kind(4).item.value_or(QString()), u("合并导出"));

  page->findChild<ClickItem*>(u("时间类型"))->tap();
  EXPECT_EQ(menuRows(), (QStringList{u("按月"), u("按时间段")}));
  chooseFromMenu(u("按时间段"));
  EXPECT_EQ(row(page, "统计月份"), u("(hidden)"));
  // The range starts out as the whole current month, from its first day to its last, before
  // anything is chosen.
  EXPECT_EQ(row(page, "开始时间"), u("2024年05月01日"));
  EXPECT_EQ(row(page, "结束时间"), u("2024年05月31日"));

  // A range chosen, back by month and again by range: nothing was lost.
  page->setStart(at(2024, 5, 3));
  page->setTimeType(0);
  page->setTimeType(1);
  EXPECT_EQ(row(page, "开始时间"), u("2024年05月03日"));
}

TEST_F(BvExportPageTest, ARangeReportSendsMonthAndRangeAndARepeatReplacesItsFile) {
  const QString url = u("api/bvexport/businesstracking.do");
  server.on(url, Reply::bytes(kBvWorkbook, "application/vnd.ms-excel"));
  auto* page = openPage();
  ASSERT_TRUE(page);
  page->setTimeType(1);
  whileOpen(page, page->onTapEdit(kind(3)));
  // `confirm()` accepts the question and returns its text. An export asks twice: before anything
  // is sent, and after the file is saved, whether to open it.
  EXPECT_EQ(confirm(), u("确定要导出各店业绩追踪表吗？"));
  EXPECT_EQ(confirm(), u("各店业绩追踪表导出成功，是否打开？"));
  ASSERT_EQ(server.requestsTo(url).size(), 1);
  // A range report sends the month as well as the range. The end is the stamp of the 31st itself,
  // not of the day after.
  EXPECT_EQ(bvSentFields(server.requestsTo(url).last()),
            (QStringList{"month=202405", "start=" + QString::number(at(2024, 5, 1)),
                         "end=" + QString::number(at(2024, 5, 31))}));
  const QString name = u("Brevik2024年05月01日-2024年05月31日各店业绩追踪表.xls");
  EXPECT_EQ(QDir(downloads()).entryList(QDir::Files), QStringList{name});
  ASSERT_EQ(urls.opened.size(), 1);

  // The same report again: one file, the new workbook in it; declining opens nothing.
  server.on(url, Reply::bytes(kBvWorkbook + "again", "application/vnd.ms-excel"));
  whileOpen(page, page->onTapEdit(kind(3)));
  EXPECT_EQ(confirm(), u("确定要导出各店业绩追踪表吗？"));
  EXPECT_EQ(confirm(false), u("各店业绩追踪表导出成功，是否打开？"));
  // Still one entry under the same name: the repeat overwrites the file and doesn't add a numbered
  // copy.
  EXPECT_EQ(QDir(downloads()).entryList(QDir::Files), QStringList{name});
  QFile saved(QDir(downloads()).filePath(name));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), kBvWorkbook + "again");
  // The one opening is from the first export, whose question was accepted.
  EXPECT_EQ(urls.opened.size(), 1);
}

TEST_F(BvExportPageTest, MonthOnlyReportsSendMonthAndAgainAndAreRefusedByRange) {
  const QString url = u("api/bvexport/analysisstore.do");
  server.on(url, Reply::bytes(kBvWorkbook, "application/vnd.ms-excel"));
  server.on(u("api/bvexport/summarystatistics.do"), Reply::bytes(kBvWorkbook, "application/vnd.ms-excel"));
  auto* page = openPage();
  ASSERT_TRUE(page);

  // Asked first, then refused: nothing sent.
  page->setTimeType(1);
  struct Case {
    qint64 kind;
    const char* question;
    const char* refusal;
  };
  // Two month-only kinds, each tried while the page is set to a range. The refusal comes after the
  // first question has been accepted, unlike the check of start against end, which comes before
  // any question.
  for (const Case& c : {Case{0, "确定要导出各店数据分析吗？", "各店数据分析只能指定月份"},
                        Case{4, "确定要导出合并导出吗？", "合并导出只能指定月份"}}) {
    whileOpen(page, page->onTapEdit(kind(c.kind)));
    EXPECT_EQ(confirm(), u(c.question));
    EXPECT_EQ(toast(), u(c.refusal));
  }
  // Counts requests to every address, so it also shows that opening the page and switching the
  // time type send nothing.
  EXPECT_EQ(server.count(), 0);

  page->setTimeType(0);
  page->findChild<CheckBoxButton*>(u("重新统计"))->toggle();
  // The test waits for the page to take over the tick before exporting, otherwise the request
  // could go out without `again`.
  ASSERT_TRUE(waitFor([&] { return page->again(); }));
  whileOpen(page, page->onTapEdit(kind(0)));
  EXPECT_EQ(confirm(), u("确定要导出各店数据分析吗？"));
  EXPECT_EQ(confirm(false), u("各店数据分析导出成功，是否打开？"));
  ASSERT_EQ(server.requestsTo(url).size(), 1);
  // By month there is no start or end, and `again` follows the month. The range export above, with
  // the box unticked, sent no `again` field at all.
  EXPECT_EQ(bvSentFields(server.requestsTo(url).last()), (QStringList{"month=202405", "again=true"}));
  EXPECT_EQ(QDir(downloads()).entryList(QDir::Files), QStringList{u("Brevik2024年05月各店数据分析.xls")});
}

TEST_F(BvExportPageTest, AStartAfterTheEndOrACancelSendsNothing) {
  auto* page = openPage();
  ASSERT_TRUE(page);
  page->setTimeType(1);
  // Only the start moves. The end is still 31 May, so 2 June lies after it.
  page->setStart(at(2024, 6, 2));
  whileOpen(page, page->onTapEdit(kind(2)));
  EXPECT_EQ(toast(), u("开始时间不能大于结束时间"));
  expectNoQuestion();

  // The start is still 2 June, yet the question now appears: by month the range isn't checked.
  page->setTimeType(0);
  whileOpen(page, page->onTapEdit(kind(2)));
  EXPECT_EQ(confirm(false), u("确定要导出跨店结算表吗？"));
  // Lets pending work finish first, so that a request sent late would still be counted below.
  drainEvents();
  EXPECT_EQ(server.count(), 0);
}

TEST_F(BvExportPageTest, AFailedOrEmptyDownloadSavesNothing) {
  const QString url = u("api/bvexport/goodsell.do");
  auto* page = openPage();
  ASSERT_TRUE(page);
  struct Case {
    QByteArray answer;
    const char* shown;
  };
  // The first answer is a failure, and the server's own message is shown. The second is a success
  // without a workbook, where the page supplies the message; JSON must not end up saved as an .xls
  // file.
  for (const Case& c : {Case{failAnswer(5000, u("报表生成失败")), "报表生成失败"},
                        Case{okAnswer(), "导出失败，服务器未返回表格文件"}}) {
    server.on(url, Reply::json(c.answer));
    whileOpen(page, page->onTapEdit(kind(1)));
    EXPECT_EQ(confirm(), u("确定要导出各门店销售商品汇总吗？"));
    EXPECT_EQ(toast(), u(c.shown));
  }
  EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty());
}

// The right is checked when the route is pushed, so a cashier gets the message and no request is
// made.
TEST_F(BvExportPageTest, TheRouteNeedsTheReportsRight) {
  signIn(RoleEnum::CASHIER, 1, {});
  NavigatorUtils::push(w->rootPage, u("bvExportData"));
  EXPECT_EQ(toast(), u("无此权限"));
  EXPECT_EQ(server.count(), 0);
}

}  // namespace
