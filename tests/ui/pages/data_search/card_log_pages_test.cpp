// The card searches: what "会员办卡记录", "会员换卡记录" and "次卡日志查询" ask for (the session's
// store in every search of the first two), the cells their rows get, and the card-change
// route's right.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/card_log_pages.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Opens each card search by its route, waits for the rows, changes one condition through the menus
// and compares the criteria of the first and the latest request. The expected period is taken from
// DateSearchDialog itself, so the tests hold on whatever day they run. Criteria are compared as
// whole strings, which makes the order of the terms part of what is checked. Card openings and
// changes share one address and differ by their action terms, while once-card logs have their own.
const char* kLogs = "api/query/querylist.do";
const QString kStore = QStringLiteral("({alias}.storeId = 2)");

// With 0 as its second argument resultOf yields the criteria text, so the variant is read as a
// QString; no result gives an empty string.
QString periodOf(DateSearchDialog::Code code) {
  const auto r = DateSearchDialog::resultOf(code, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// The second record lacks the old serial, the remark and the customer's serial, to show what a row
// makes of missing values.
QByteArray changes() {
  return rowsAnswer(json(R"([{"id":403,"action":"CHANGE","serialNew":"8107","serialOld":"8007","remark":"挂失后换卡",
      "customer":{"id":7,"name":"黄磊","serial":"8107"},"cdate":1714532400000},
      {"id":404,"action":"CHANGE","serialNew":"8110","customer":{"id":8,"name":"何静"},"cdate":1714532000000}])"));
}

class CardLogPagesTest : public PageTest {};

}  // namespace

TEST_F(CardLogPagesTest, CardChangesAreTheStoresActionThreeWithTheRemarkChosen) {
  server.on(kLogs, Reply::json(changes()));
  auto* page = open<ExchangeCardPage>("/ChangeCard");
  // Rows alone are not enough: the loading dialog must be gone too, or it would lie over the menu
  // opened later.
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  const RecordedRequest first = server.requestsTo(kLogs).first();
  EXPECT_EQ(first.field("criteria"),
            CriterionUtils::and_({periodOf(DateSearchDialog::kToday), kStore, QStringLiteral("({alias}.action = 3)")}));
  EXPECT_EQ(first.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(page->getSubTitle(), "不关心是否有备注");
  // The rows are tagged: the new and old card numbers, empty without an old one.
  QStringList titles;
  for (const ColumnEntity& c : page->columns) titles << c.name;
  EXPECT_EQ(titles, (QStringList{"会员姓名", "新卡号", "旧卡号", "操作员", "时间", "备注"}));
  // Cells are looked up by the column's key; its name is only the title shown.
  const QHash<QString, QString> cells = page->tableCells(*page->rowAt(1));
  EXPECT_EQ(cells.value(page->columns.at(1).column), "8110");
  EXPECT_EQ(cells.value(page->columns.at(2).column), "");

  page->onTapAdd();
  chooseFromMenu("所有备注查询");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLogs).size() == 2; }));
  // The remark term goes between the store and the action, and the period and store stay as they
  // were.
  EXPECT_EQ(server.requestsTo(kLogs).last().field("criteria"),
            CriterionUtils::and_({periodOf(DateSearchDialog::kToday), kStore, QStringLiteral("({alias}.remark <> '')"),
                                  QStringLiteral("({alias}.action = 3)")}));
  EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == "所有备注查询"; }));
  page->onTapEdit(*page->rowAt(0), 0);  // no row action
  // Lets pending events run first, so that a dialog opened late would be seen by the check below.
  drainEvents();
  EXPECT_FALSE(topContent<ListSelectDialog>(*w));

  // Without the right the route opens nothing.
  signIn(RoleEnum::MANAGER);
  NavigatorUtils::push(w->rootPage, QStringLiteral("/ChangeCard"));
  EXPECT_EQ(toast(), "无此权限");
}

TEST_F(CardLogPagesTest, CardOpeningsKeepTheStoreTermWhenThePeriodChanges) {
  server.on(kLogs, Reply::json(rowsAnswer(json(R"([{"id":401,"action":"OPEN","customer":{"id":3,"name":"吴婷",
      "serial":"8003","tel":"13900000003"},"cdate":1714532400000}])"))));
  auto* page = open<CreateCardRecordPage>("/CreatCardRecord");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 1 && !page->isShowDialog(); }));
  // The two actions are bracketed as one term; otherwise the period and the store would bind only
  // one side of the "or".
  const QString actions = QStringLiteral("(({alias}.action = 20) or ({alias}.action = 0))");
  const RecordedRequest first = server.requestsTo(kLogs).first();
  EXPECT_EQ(first.field("nvm"), "1");
  EXPECT_EQ(first.field("total"), "0");
  // Here the store comes after the actions, unlike in the card changes above.
  EXPECT_EQ(first.field("criteria"), CriterionUtils::and_({periodOf(DateSearchDialog::kToday), actions, kStore}));
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(0).column), "吴婷");

  page->onSearch();
  chooseFromMenu("昨天");
  // The server keeps every request, so the second one marks the new search, not the opening.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kLogs).size() == 2; }));
  // Only the period has moved to yesterday; actions and store are repeated unchanged.
  EXPECT_EQ(server.requestsTo(kLogs).last().field("criteria"),
            CriterionUtils::and_({periodOf(DateSearchDialog::kYesterday), actions, kStore}));
}

TEST_F(CardLogPagesTest, OnceCardLogsAskForThePeriodsBoundsAndNameTheirKind) {
  const char* url = "api/query/queryoncecardloglist.do";
  server.on(url, Reply::json(rowsAnswer(json(R"([{"id":1,"action":"CREATE","cdate":1714532400000},
      {"id":2,"action":"RECHARGE","cdate":1714532000000}])"))));
  auto* page = open<OnceCardLogPage>("/OnceCardLog");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  // This search sends no criteria at all; its period travels as two separate fields, checked
  // below.
  EXPECT_FALSE(server.requestsTo(url).first().hasField("criteria"));
  // The cell is worded from the record's action: CREATE and RECHARGE each give their own text.
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(0).column), "次卡创建日志");
  EXPECT_EQ(page->tableCells(*page->rowAt(1)).value(page->columns.at(0).column), "次卡充值日志");

  page->onSearch();
  chooseFromMenu("昨天");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(url).size() == 2; }));
  // With 1 instead of 0 the dialog yields two numbers, start and end, so the variant holds a list
  // here and not a text.
  const auto yesterday = DateSearchDialog::resultOf(DateSearchDialog::kYesterday, 1, "cdate", true);
  ASSERT_TRUE(yesterday);
  const auto bounds = std::get<QList<qint64>>(yesterday->second);
  EXPECT_EQ(server.requestsTo(url).last().field("start"), QString::number(bounds.value(0)));
  EXPECT_EQ(server.requestsTo(url).last().field("end"), QString::number(bounds.value(1)));
  EXPECT_TRUE(waitFor([&] { return page->getSearchHint() == "时间：昨天"; }));
}
