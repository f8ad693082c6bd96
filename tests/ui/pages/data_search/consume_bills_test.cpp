// "消费记录" and "快速结账记录": what each search asks, the totals row, a member's bills loaded
// whole and printed one after the other, the row menus by right and card, the export.

#include <QTest>

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/printer/ble_printer.h"
#include "support/fake_folders.h"
#include "support/fake_time.h"
#include "support/receipt_text.h"
#include "support/recording_devices.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/data_search/consume_record_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Checks two bill lists that share one address and are told apart by the temperory term. A search
// is built from the period, the chosen conditions and that term, and becomes the list's own only
// when the server accepts it. Opened for one member, the bills page instead uses the opener's
// criteria as they are and loads everything, so that all receipts can be printed in turn. Row 0 is
// always the totals row in the scripted answers, so bills start at row 1. Row menus depend on the
// signed-in role, its rights and the cached grades, which are therefore set before a row is
// tapped.
const char* kBills = "api/consume/querylist.do";
const QString kFull = QStringLiteral("({alias}.temperory = 0)");
const QString kQuick = QStringLiteral("({alias}.temperory = 1)");

// Taken from the same dialog the pages use, so the expected period matches the day or the clock
// the test sets.
QString todays() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// The totals row, a member's card bill (grade 5), a walk-in's bill (grade 1, read-only), and
// with `onceCard` a once-card bill; the paging block counts `total` bills.
QByteArray bills(qint64 total = 2, bool onceCard = false) {
  // The totals row has id 0 and sums the realPay of the two bills, 88 + 98 = 186, and their
  // shouldPay, 98 + 98 = 196.
  Json items = Json::array({
      Json{{"id", 0}, {"shouldPay", 196}, {"realPay", 186}},
      Json{{"id", 31}, {"customerId", 12}, {"cname", "陈晓梅"}, {"serial", "8001"}, {"gradeId", 5},
           {"gradeName", "金卡"}, {"realPay", 88}, {"shouldPay", 98}, {"cdate", 1714532400000}, {"remark", "加钟"},
           {"consumeDetail", Json::array()}},
      Json{{"id", 32}, {"cname", "散客"}, {"gradeId", 1}, {"gradeName", "散客"}, {"realPay", 98}, {"shouldPay", 98},
           {"cdate", 1714529000000}, {"consumeDetail", Json::array()}},
  });
  // Nothing paid and 5 owed: the receipt test relies on this pair of values.
  if (onceCard)
    items.push_back(Json{{"id", 33}, {"customerId", 12}, {"cname", "陈晓梅"}, {"gradeId", 7}, {"pointGrade", "ONCE_CARD"},
                         {"realPay", 0}, {"debt", 5}, {"shouldPay", 98}, {"cdate", 1714520000000}, {"consumeDetail", Json::array()}});
  Json e{{"code", 200}, {"result", ""}, {"items", items}};
  // hasNext is false so that no further page is asked for; total is separate from the number of
  // items and may differ from it.
  e["page"] = Json{{"page", 1}, {"hasNext", false}, {"total", total}, {"pages", 1}};
  return answerText(e);
}

// Without a type the cardType stays unset, which is how the walk-in and ordinary member grades are
// cached.
CustomerGradeEntity grade(qint64 id, qint64 readonly, std::optional<CardType> type = std::nullopt) {
  CustomerGradeEntity g;
  g.id = id;
  g.name = QStringLiteral("卡%1").arg(id);
  g.readonly = readonly;
  g.cardType = type;
  return g;
}

class ConsumeBillsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    cacheGrades();
  }
  // Grade 1 the walk-ins' (read-only), 5 a member's card, 7 a once-card.
  static void cacheGrades() {
    // The ids match the gradeId values of the scripted bills, so each bill finds its grade and
    // with it its menu.
    GlobalInfo::grades = QList<CustomerGradeEntity>{grade(1, 1), grade(5, 0), grade(7, 0, CardType::ONCE_CARD)};
  }
  // Rights are turned into the names granted to this role. The grades are cached again after
  // signing in, so the menus do not depend on what the sign-in leaves in GlobalInfo.
  void signInWith(RoleEnum role, const QList<AllAuth>& rights = {}) {
    QStringList names;
    for (AllAuth a : rights) names << grantedName(role, a);
    signIn(role, 1, names);
    cacheGrades();
  }
  // Scripts the plain answer, so it waits for exactly three rows: totals, member and walk-in.
  // Tests with the once-card bill have four rows and open their page themselves.
  template <class P>
  P* openBills(const QString& route, const QVariant& criteria = {}) {
    server.on(kBills, Reply::json(bills()));
    P* page = open<P>(route, criteria);
    EXPECT_TRUE(waitFor([page] { return page->provider.size() == 3 && !page->isShowDialog(); }));
    return page;
  }
  // Null when no list dialog is on top, so callers wait for it first.
  ListSelectDialog* topList() { return topContent<ListSelectDialog>(*w); }
  // Confirms the list dialog on top ("更多条件").
  void confirmList() {
    ASSERT_TRUE(waitFor([&] { return topList() != nullptr; }));
    topList()->frame()->confirmButton()->click();
  }
  // Needs at least one bill search to have been sent already.
  RecordedRequest lastBills() { return server.requestsTo(kBills).last(); }
};

}  // namespace

TEST_F(ConsumeBillsTest, TheBillsStartWithTodaysFullBillsAndEachConditionShapesTheSearch) {
  auto* page = openBills<ConsumeRecordPage>("/ConsumeRecord");
  const RecordedRequest first = server.requestsTo(kBills).first();
  EXPECT_EQ(first.field("page"), "1");
  EXPECT_EQ(first.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(first.field("criteria"), CriterionUtils::and_({todays(), kFull}));
  // With no condition chosen both fields are left out, not sent empty.
  EXPECT_FALSE(first.hasField("paymentid"));
  EXPECT_FALSE(first.hasField("gradeId"));
  EXPECT_EQ(page->getTitle(), "消费记录");
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  EXPECT_EQ(page->getSubTitle(), "所有消费记录");
  // The totals row counts the answer's bills.
  EXPECT_EQ(page->rowAt(0)->entryCount, 2);

  // An empty paymentid means that the field must be missing from the request.
  struct Case {
    const char* condition;
    const char* choice;
    const char* paymentid;  // "" when not sent
    QString term;
    const char* subTitle;
  };
  // The cash choice shows in two places: as the field paymentid = -1 and as a term that excludes
  // bills paid with points.
  const Case cases[] = {
      {"记录分类", "积分消费记录", "", QStringLiteral("({alias}.pointPaymentValue > 0)"), "积分消费记录"},
      {"记录分类", "现金消费记录", "-1", QStringLiteral("({alias}.pointPaymentValue = 0)"), "现金消费记录"},
  };
  for (const Case& c : cases) {
    page->onTapAdd();
    EXPECT_EQ(menuRows(), (QStringList{"记录分类", "按会员卡查", "按备注查"}));
    chooseFromMenu(c.condition);
    chooseFromMenu(c.choice);
    // Counted just before the confirm, which is what sends the search.
    const qsizetype before = server.requestsTo(kBills).size();
    confirmList();
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(kBills).size() == before + 1; }));
    const RecordedRequest r = lastBills();
    EXPECT_EQ(r.field("page"), "1");
    // Looks at the first character, which is NUL for an empty text; so a field sent empty is told
    // apart from one not sent.
    EXPECT_EQ(r.hasField("paymentid"), *c.paymentid != 0) << c.choice;
    if (*c.paymentid) {
      EXPECT_EQ(r.field("paymentid"), c.paymentid);
    }
    // The second choice replaces the points term instead of joining it, and the full-bill mark
    // stays last.
    EXPECT_EQ(r.field("criteria"), CriterionUtils::and_({todays(), c.term, kFull})) << c.choice;
    EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == c.subTitle; }));
  }

  // Any remark, on a card type: a search the server refuses keeps the cash search.
  server.on(kBills, Reply::json(failAnswer(500, "服务器忙")));
  page->onTapAdd();
  chooseFromMenu("按备注查");
  chooseFromMenu("所有备注查询");
  confirmList();
  EXPECT_EQ(toast(), "服务器忙");
  // The refused request did carry both cash and remark, so the conditions were combined before the
  // server declined them.
  EXPECT_EQ(lastBills().field("criteria"),
            CriterionUtils::and_({todays(), QStringLiteral("({alias}.pointPaymentValue = 0)"),
                                  QStringLiteral("({alias}.remark <> '')"), kFull}));
  server.on(kBills, Reply::json(bills()));
  // A refresh repeats the last accepted search: the remark term is gone while the cash payment id
  // is still there.
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([&] { return !lastBills().field("criteria").contains("remark"); }));
  EXPECT_EQ(lastBills().field("paymentid"), "-1");
}

TEST_F(ConsumeBillsTest, AMembersBillsLoadWholeWithTheOpenersCriteriaAndPrintOneAfterTheOther) {
  // The pause between two receipts runs on this clock, so the test moves it by hand instead of
  // waiting.
  ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(14, 0)));
  time.install();
  SheetPrinter spooler;
  const QString member = QStringLiteral("({alias}.customerId = 12)");
  // The paging block claims 99 bills while three are sent, to show which of the two numbers the
  // totals row uses.
  server.on(kBills, Reply::json(bills(99, true)));
  auto* page = open<ConsumeRecordPage>(ConsumeRecordRoute{.customerId = 12, .criteria = member});
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 4 && !page->isShowDialog(); }));
  const RecordedRequest first = server.requestsTo(kBills).first();
  // Page -1 asks for all bills at once, since printing needs the whole list.
  EXPECT_EQ(first.field("page"), "-1");
  // Neither today's period nor the full-bill mark is added to what the opener passed.
  EXPECT_EQ(first.field("criteria"), member);
  EXPECT_EQ(page->getTitle(), "会员消费记录");
  EXPECT_EQ(page->getSearchHint(), "打印全部");
  EXPECT_EQ(page->rowAt(0)->entryCount, 3);  // the bills received, not the paging's count
  page->onTapAdd();
  EXPECT_EQ(menuRows(), QStringList{"按备注查"});
  // Closes the menu, so that the next dialog on top is the print question.
  pressKey(Qt::Key_Escape);

  page->onSearch();
  EXPECT_EQ(confirm(true), "确定要打印全部票据吗？");
  // The first receipt goes out at once; only the following ones wait.
  ASSERT_TRUE(waitFor([&] { return spooler.jobs.size() == 1; }));
  page->onSearch();  // while printing: ignored
  drainEvents();
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
  // Before each step the job count must not have moved; 2000 ms later there is one more, so 1
  // becomes 2 and then 3.
  for (int printed = 2; printed <= 3; ++printed) {
    EXPECT_EQ(spooler.jobs.size(), printed - 1);  // the next waits its 2 seconds
    time.advance(2000);
    ASSERT_TRUE(waitFor([&] { return spooler.jobs.size() == printed; })) << printed;
  }
  // A further pause brings no fourth job: the three bills are printed and the totals row is not.
  time.advance(2000);
  drainEvents();
  EXPECT_EQ(spooler.jobs.size(), 3);
  EXPECT_TRUE(receiptLines(spooler.jobs[0].bytes).join('\n').contains("陈晓梅"));
  // The once-card bill owing 5: nothing paid, not less than nothing.
  const QStringList onceCard = receiptLines(spooler.jobs[2].bytes);
  // A plain 0 - 5 would print a negative amount; both lines stop at 0.0.
  EXPECT_TRUE(onceCard.contains("实收：0.0")) << onceCard.join('\n').toStdString();
  EXPECT_TRUE(onceCard.contains("会员卡支付：0.0")) << onceCard.join('\n').toStdString();
}

TEST_F(ConsumeBillsTest, TheRowMenuFollowsTheRightsAndTheCardAndOpensTheBillsPage) {
  PageRecorder pages({"ConsumeEditPage", "ConsumeOnceCardEditPage"});
  // The udcr right brings the two entries for changing a bill and its time; without it, further
  // down, both are missing.
  signInWith(RoleEnum::MANAGER, {AllAuth::udcr});
  // Scripted here and not through openBills, since the once-card bill makes four rows.
  server.on(kBills, Reply::json(bills(3, true)));
  auto* page = push(new ConsumeRecordPage());
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 4 && !page->isShowDialog(); }));
  page->onTapEdit(*page->rowAt(0), 0);  // the totals row opens nothing
  EXPECT_EQ(w->dialogCount(), 0);
  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"查看消费记录", "修改/删除消费记录", "修改消费时间", "补发消费记录短信",
                                     "补发消费记录微信消息", "打印票据"}));
  chooseFromMenu("修改/删除消费记录");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(pages.opened[0].values.page, "ConsumeEditPage");
  // The change entry passes action 1, the view entries below pass 2.
  EXPECT_EQ(pages.opened[0].values.integer("action"), 1);
  EXPECT_EQ(pages.opened[0].values.integer("model"), 1);
  pages.answer(QVariant());
  // A walk-in's bill on the read-only grade: no notices to send again.
  page->onTapEdit(*page->rowAt(2), 2);
  EXPECT_EQ(menuRows(), (QStringList{"查看消费记录", "修改/删除消费记录", "修改消费时间", "打印票据"}));
  pressKey(Qt::Key_Escape);

  // Without the right to change bills; the once-card bill opens its own page.
  signInWith(RoleEnum::MANAGER);
  // The page has stayed open across the sign-in, so the rights must be read when a row is tapped
  // and not when the page is built.
  page->onTapEdit(*page->rowAt(3), 3);
  EXPECT_EQ(menuRows(), (QStringList{"查看消费记录", "补发消费记录短信", "补发消费记录微信消息", "打印票据"}));
  chooseFromMenu("查看消费记录");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 2; }));
  EXPECT_EQ(pages.opened[1].values.page, "ConsumeOnceCardEditPage");
  // Viewing passes the same action whichever page the card type leads to.
  EXPECT_EQ(pages.opened[1].values.integer("action"), 2);
  pages.answer(QVariant());

  // The accountant opens the bill at once.
  signInWith(RoleEnum::ACCOUNTING);
  // For this role no menu is opened; the tap itself leads to the bill, for viewing.
  page->onTapEdit(*page->rowAt(1), 1);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 3; }));
  EXPECT_EQ(pages.opened[2].values.page, "ConsumeEditPage");
  EXPECT_EQ(pages.opened[2].values.integer("action"), 2);
}

TEST_F(ConsumeBillsTest, TheExportRefusesAnEmptyListAndNamesTheWorkbookAfterTheStore) {
  // The workbook's name contains the time to the second, so the clock has to stand still.
  ScopedFixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  clock.install();
  // Keeps the exported workbook in temporary folders.
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  server.on(kBills, Reply::json(failAnswer(9004, "数据为空")));
  auto* empty = push(new ConsumeRecordPage());
  // No rows will come, so the wait is for the request and for the loading dialog to go.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kBills).size() == 1 && !empty->isShowDialog(); }));
  empty->exportBills();
  EXPECT_EQ(toast(), "没有可导出的数据");
  EXPECT_TRUE(server.requestsTo("api/excel/queryconsumelog.do").isEmpty());

  // The slash cannot stand in a file name and becomes an underscore: "悦足/堂" is exported as "悦足_堂".
  GlobalInfo::store->shopName = QStringLiteral("悦足/堂");
  auto* page = openBills<ConsumeRecordPage>("/ConsumeRecord");
  server.on("api/excel/queryconsumelog.do", Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  auto* footer = page->findChild<ExportFooter*>();
  ASSERT_TRUE(footer);
  footer->button()->click();
  EXPECT_EQ(confirm(false), "2024年03月05日 10时00分00秒悦足_堂消费记录导出成功，是否打开？");
  const RecordedRequest sent = server.requestsTo("api/excel/queryconsumelog.do").first();
  EXPECT_EQ(sent.field("xls"), "true");
  // The list itself was loaded from page 1; the export asks for everything under the same
  // criteria.
  EXPECT_EQ(sent.field("page"), "-1");
  EXPECT_EQ(sent.field("criteria"), CriterionUtils::and_({todays(), kFull}));
}

TEST_F(ConsumeBillsTest, QuickCheckoutsAreSearchedWithTheirMarkAndOfferNoticesOnlyForMembers) {
  PageRecorder pages({"ConsumeEditPage"});
  signInWith(RoleEnum::MANAGER, {AllAuth::udcr, AllAuth::el_ec});
  auto* page = openBills<QuickConsumePage>("/QuickConsume");
  EXPECT_EQ(server.requestsTo(kBills).first().field("criteria"), CriterionUtils::and_({todays(), kQuick}));
  EXPECT_EQ(page->getSubTitle(), "不关心是否有备注");
  EXPECT_EQ(page->rowAt(0)->entryCount, 2);

  page->onTapAdd();
  // The remark choices come straight from the first menu here, with no list of conditions to
  // confirm afterwards.
  chooseFromMenu("所有备注查询");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kBills).size() == 2; }));
  // This page tests the length of the remark, where the full bills compare it with an empty text.
  EXPECT_EQ(lastBills().field("criteria"),
            CriterionUtils::and_({todays(), QStringLiteral("(length({alias}.remark) > 0)"), kQuick}));
  EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == "所有备注查询"; }));

  // The new search replaces the rows, so rowAt may be used only after they are in again.
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3 && !page->isShowDialog(); }));
  page->onTapEdit(*page->rowAt(1), 1);
  // The member's bill is on grade 5, which is not read-only, so both notices are offered.
  EXPECT_EQ(menuRows(),
            (QStringList{"查看详情", "修改为完整账单", "补发消费记录短信", "补发消费记录微信消息", "打印票据"}));
  pressKey(Qt::Key_Escape);
  // The walk-in's quick checkout, on the read-only grade, becomes a bill of type 0.
  page->onTapEdit(*page->rowAt(2), 2);
  EXPECT_EQ(menuRows(), (QStringList{"查看详情", "修改为完整账单", "打印票据"}));
  chooseFromMenu("修改为完整账单");
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  // The whole route is compared as text, so editing mode and the hidden delete button are both
  // checked.
  EXPECT_EQ(pages.routes(), QStringList{routeText(ConsumeEditRoute{.action = PageMode::kEditing, .hideDelete = true})});
}
