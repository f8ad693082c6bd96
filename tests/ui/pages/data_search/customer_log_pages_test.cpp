// "会员日志" and its detail: what the hub's log and a member's list ask, the totals row of a
// member's recharges, the row menus by action and card type, printing a member's list, and
// the detail's rows and the record behind it.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/printer/ble_printer.h"
#include "support/fake_time.h"
#include "support/recording_devices.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/customer_log_pages.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The hub's log and a member's list share this address; the criteria, customerid and total fields
// tell the two requests apart.
const char* kMemberLogs = "api/query/querylist.do";

// With 0 as the second argument the dialog's result is a criteria text, not a pair of bounds. A
// choice without a result gives an empty string, and the criteria comparisons then fail.
QString logDay() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// The grade id is what matters: it has to match a cached grade for the card type to be found,
// while the name stays the same for every id. Without wx the member counts as not bound to WeChat,
// and sending a WeChat message again is refused.
Json logMember(qint64 grade, bool wx = false) {
  return Json{{"id", 5}, {"name", "孙倩"}, {"serial", "8005"}, {"wx", wx}, {"grade", {{"id", grade}, {"name", "金卡"}}}};
}

// Wraps the items as a single last page (hasNext false), so the list has nothing further to load
// and the request counts in the tests stay exact.
QByteArray logAnswer(Json items) {
  return answerText(Json{{"code", 200}, {"result", ""}, {"items", std::move(items)},
                         {"page", {{"page", 1}, {"hasNext", false}, {"pages", 1}}}});
}

// Five recharges of the member with the server's totals row among them.
Json memberRecharges(bool withTotals) {
  // Ids run from 71 to 75, and the fees add up to 500, 450 and 50, the same sums as in the
  // server's totals row.
  Json items = Json::array();
  for (int i = 1; i <= 5; ++i)
    items.push_back(Json{{"id", 70 + i}, {"action", "RECHARGE"}, {"fee1", 100}, {"fee2", 90}, {"fee4", 10},
                         {"customer", logMember(5)}, {"cdate", 1714532400000}});
  // The totals go in at index 2, between the recharges, and are known by id 0. The page has to
  // find the row and move it to the top; a totals row already in front would not show that.
  if (withTotals)
    items.insert(items.begin() + 2, Json{{"id", 0}, {"action", "RECHARGE"}, {"fee1", 500}, {"fee2", 450}, {"fee4", 50}});
  return items;
}

CustomerGradeEntity logGrade(qint64 id, qint64 readonly) {
  CustomerGradeEntity g;
  g.id = id;
  g.name = QStringLiteral("卡%1").arg(id);
  g.readonly = readonly;
  return g;
}

// Each test starts with the two grades in the global cache, because the row menus look up the card
// type there.
class CustomerLogPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    cacheGrades();
  }
  // Grade 1 the walk-ins' (read-only), 5 a member's card.
  static void cacheGrades() { GlobalInfo::grades = QList<CustomerGradeEntity>{logGrade(1, 1), logGrade(5, 0)}; }

  // The answer is registered before the page opens, as opening sends the first request. The
  // criteria parameter overwrites whatever the route held. The wait needs at least one row and a
  // closed loading dialog, so an empty list would time out here; even then the page is returned,
  // since a failed EXPECT does not stop the test.
  CustomerLogPage1* openLog(CustomerLogRoute route, const Json& items, const QString& criteria = QString()) {
    server.on(kMemberLogs, Reply::json(logAnswer(items)));
    route.criteria = criteria;
    auto* page = open<CustomerLogPage1>(route);
    EXPECT_TRUE(waitFor([page] { return page->provider.size() > 0 && !page->isShowDialog(); }));
    return page;
  }
};

}  // namespace

TEST_F(CustomerLogPagesTest, TheHubsLogIsTodaysOfTheStoresMembersAndTheActionChoiceNarrowsIt) {
  auto* page = openLog({}, Json::array({Json{{"id", 1}, {"action", "OPEN"}}}));
  EXPECT_EQ(page->getTitle(), "会员日志");
  EXPECT_EQ(page->getMenuTitle(), "");
  EXPECT_EQ(page->getSubTitle(), "全部");
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  // The {alias} placeholder is part of the text that is sent; the client does not replace it.
  const QString members = QStringLiteral("({alias}.customerId > 0)");
  const QString store = QStringLiteral("({alias}.storeId = 2)");
  const RecordedRequest first = server.requestsTo(kMemberLogs).first();
  // Criteria are compared as text, so the nesting counts: period and members are joined first, and
  // the store is added around that pair.
  const QString period = CriterionUtils::and_({logDay(), members});
  EXPECT_EQ(first.field("criteria"), CriterionUtils::and_({period, store}));
  EXPECT_FALSE(first.hasField("customerid"));
  EXPECT_FALSE(first.hasField("total"));

  page->onTapAdd();
  EXPECT_FALSE(menuRows().contains("应收实收差异"));
  chooseFromMenu("会员充值");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kMemberLogs).size() == 2; }));
  // The chosen action takes the place of the members' clause and is not added to it; the period
  // and the store stay.
  const QString recharges =
      CriterionUtils::and_({CriterionUtils::and_({period, QStringLiteral("({alias}.action = 5)")}), store});
  EXPECT_EQ(server.requestsTo(kMemberLogs).last().field("criteria"), recharges);
  EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == "会员充值"; }));

  // A refused search keeps the rows' search: "全部" is asked again from the kept criteria.
  server.on(kMemberLogs, Reply::json(failAnswer(500, "服务器忙")));
  page->onTapAdd();
  chooseFromMenu("全部");
  EXPECT_EQ(toast(), "服务器忙");
  EXPECT_EQ(server.requestsTo(kMemberLogs).last().field("criteria"), CriterionUtils::and_({period, store}));
  // The presenter still holds the recharges' criteria after the failure, so a later page or
  // refresh would belong to the rows on screen.
  EXPECT_EQ(page->queryPresenter()->criteria, recharges);
}

TEST_F(CustomerLogPagesTest, TheStoresLogNeedsItsRightAMembersListDoesNot) {
  signIn(RoleEnum::MANAGER, 1, {});
  // Pushed directly and not through openLog, which would wait for rows that a refused page never
  // shows.
  NavigatorUtils::push(w->rootPage, QStringLiteral("/CustomerLog"));
  EXPECT_EQ(toast(), "无此权限");
  signIn(RoleEnum::MANAGER, 1, {grantedName(RoleEnum::MANAGER, AllAuth::el_vl)});
  EXPECT_EQ(openLog({}, Json::array({Json{{"id", 1}}}))->getTitle(), "会员日志");
  signIn(RoleEnum::MANAGER, 1, {});
  // The manager has no rights again here, so the page opens because of the member's route and not
  // because of an earlier grant.
  EXPECT_EQ(openLog({.all = true, .type = 2, .customerid = 5}, Json::array({Json{{"id", 1}}}), "c")->getTitle(),
            "会员消费记录");
}

TEST_F(CustomerLogPagesTest, AMembersRechargesAskWithTheOpenersCriteriaAndStartWithTheirTotals) {
  const QString opener = QStringLiteral("(({alias}.customerId = 5) and ({alias}.action = 5))");
  auto* page = openLog({.all = true, .type = 1, .customerid = 5}, memberRecharges(true), opener);
  const RecordedRequest first = server.requestsTo(kMemberLogs).first();
  EXPECT_EQ(first.field("customerid"), "5");
  EXPECT_EQ(first.field("total"), "1");
  EXPECT_EQ(first.field("nvm"), "1");
  // The opener's criteria are sent unchanged: no period and no store clause is wrapped around
  // them.
  EXPECT_EQ(first.field("criteria"), opener);
  EXPECT_EQ(page->getTitle(), "会员充值记录");
  EXPECT_EQ(page->getMenuTitle(), "打印全部");
  EXPECT_EQ(page->getSubTitle(), "");
  EXPECT_EQ(page->getSearchHint(), "");
  // Five recharges and the totals row; the totals are a row of the list, so indexes of real
  // records start at 1.
  ASSERT_EQ(page->provider.size(), 6);
  const SecureLogEntity* totals = page->rowAt(0);
  EXPECT_EQ(totals->id, 0);
  // The count comes from the recharges and leaves out the totals row itself.
  EXPECT_EQ(totals->entryCount, 5);
  EXPECT_EQ(totals->consume, "共5笔充值，总充值500元，总实充450元，总赠送50元");
  EXPECT_EQ(page->columns.at(2).name, "操作描述");
  // The totals row opens nothing; a recharge its menu.
  page->onTapEdit(*totals, 0);
  // Pending events are handled first, so that a dialog opened with a delay would be there to be
  // found.
  drainEvents();
  EXPECT_FALSE(topContent<ListSelectDialog>(*w));
  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"查看充值记录", "补发充值短信", "补发充值微信消息", "打印票据"}));
  chooseFromMenu("补发充值微信消息");
  EXPECT_EQ(toast(), "会员未绑定微信，无法补发微信消息");

  // Without the server's totals the client sums the recharges itself.
  page = openLog({.all = true, .type = 1, .customerid = 5}, memberRecharges(false), opener);
  ASSERT_EQ(page->provider.size(), 6);
  EXPECT_EQ(page->rowAt(0)->id, 0);
  // The sums are 5 × 100, 5 × 90 and 5 × 10. This text has no leading count, unlike the one built
  // from the server's row.
  EXPECT_EQ(page->rowAt(0)->consume, "总充值500元，总实充450元，总赠送50元");
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(0).column), "");
}

TEST_F(CustomerLogPagesTest, TheRowMenuFollowsTheActionTheCardTypeAndTheKind) {
  // Records the pages opened under this name, so the test can count them and read their routes.
  PageRecorder pages({"CustomerLogLookPage"});
  const Json logs = Json::array({Json{{"id", 1}, {"action", "POINTS"}, {"customer", logMember(5)}},
                                 Json{{"id", 2}, {"action", "OPEN"}, {"customer", logMember(5)}},
                                 Json{{"id", 3}, {"action", "POINTS"}, {"customer", logMember(1)}},
                                 Json{{"id", 4}, {"action", "BACKMONEY"}}});
  auto* page = openLog({}, logs);
  page->onTapEdit(*page->rowAt(0), 0);
  EXPECT_EQ(menuRows(), (QStringList{"查看明细", "补发赠送积分短信"}));
  // The menu is closed before the next tap, so the next menu read is not this one.
  pressKey(Qt::Key_Escape);
  // Only the detail to offer: it opens at once; so on a read-only card type.
  for (int row : {1, 2}) {
    // The row index doubles as the expected number of opened pages: row 1 opens the first, row 2
    // the second.
    page->onTapEdit(*page->rowAt(row), row);
    ASSERT_TRUE(waitFor([&] { return pages.opened.size() == row; })) << row;
  }
  EXPECT_EQ(pages.routes(), (QStringList{"/CustomerLogDetail", "/CustomerLogDetail"}));
  // A refund without member (no card type: messageable) has no one to print for.
  page->onTapEdit(*page->rowAt(3), 3);
  EXPECT_EQ(menuRows(), (QStringList{"查看明细", "补发退费短信", "打印票据"}));
  chooseFromMenu("打印票据");
  EXPECT_EQ(toast(), "会员不存在，无法打印");

  // A sale among a member's consumptions: no notices to send again.
  page = openLog({.all = true, .type = 2, .customerid = 5},
                 Json::array({Json{{"id", 0}, {"fee1", 30}}, Json{{"id", 9}, {"action", "SELL"}, {"sellId", 21}}}), "c");
  // Index 1 is the sale, since the totals row with id 0 stands first.
  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"查看消费记录", "打印票据"}));
  pressKey(Qt::Key_Escape);

  // The accountant sees the detail at once.
  signIn(RoleEnum::ACCOUNTING, 1, {grantedName(RoleEnum::ACCOUNTING, AllAuth::el_vl)});
  // The grades are cached again after signing in, so the direct opening is due to the role and not
  // to a missing card type.
  cacheGrades();
  page = openLog({}, logs);
  page->onTapEdit(*page->rowAt(0), 0);
  // The third page after the two opened above; the same row gave the boss a menu of two entries.
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 3; }));
}

TEST_F(CustomerLogPagesTest, PrintAllPrintsTheConsumptionsOneAfterTheOtherSkippingABillNotFound) {
  // The pause between records runs on this clock, so it ends when the test advances the time and
  // not by real waiting.
  ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(14, 0)));
  time.install();
  SheetPrinter spooler;
  const Json logs = Json::array({Json{{"id", 0}, {"fee1", 30}},
                                 Json{{"id", 11}, {"action", "CONSUME"}, {"consumeId", 1}, {"cdate", 1714532400000}},
                                 Json{{"id", 12}, {"action", "CONSUME"}, {"consumeId", 2}, {"cdate", 1714532400000}},
                                 Json{{"id", 13}, {"action", "CONSUME"}, {"consumeId", 3}, {"cdate", 1714532400000}}});
  auto* page = openLog({.all = true, .type = 2, .customerid = 5}, logs, "c");
  const Json bill{{"id", 1}, {"cname", "孙倩"}, {"gradeId", 5}, {"realPay", 30}, {"shouldPay", 30},
                  {"moneyAfterConsume", 70}, {"consumeDetail", Json::array()}};
  // Answers are used up in order: a bill, a failure, a bill. The failure sits in the middle to
  // show that printing goes on after it.
  server.onNext("api/consume/query.do", Reply::json(okAnswer(bill)));
  server.onNext("api/consume/query.do", Reply::json(failAnswer(500, "账单不存在")));
  server.onNext("api/consume/query.do", Reply::json(okAnswer(bill)));
  page->onTapAdd();
  EXPECT_EQ(confirm(true), "确定要打印全部票据吗？");
  // The first bill prints without any advance of the clock; the pause comes after a record, not
  // before it.
  ASSERT_TRUE(waitFor([&] { return spooler.jobs.size() == 1 && !page->isShowDialog(); }));
  // Each step of 2000 ms releases exactly one further request, and the failed bill takes its pause
  // like a printed one. The dialog must be closed before the clock moves again, or the advance
  // could come before the next pause has started.
  for (int asked = 2; asked <= 3; ++asked) {
    time.advance(2000);  // the pause after each record
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/consume/query.do").size() == asked; })) << asked;
    ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); })) << asked;
  }
  // Three requests lead to two jobs: the first and the third bill.
  ASSERT_TRUE(waitFor([&] { return spooler.jobs.size() == 2; }));
  expectNoToast();  // the bill not found is skipped silently
  // The bill is asked by the log's consumeId 2, not by the log's own id 12.
  EXPECT_EQ(server.requestsTo("api/consume/query.do").at(1).field("id"), "2");
  // Runs out the pause after the last record, so no timer is left waiting when the page and the
  // clock go away.
  time.advance(2000);
  drainEvents();
}

TEST_F(CustomerLogPagesTest, TheDetailLabelsTheMoneyByActionAndOpensTheRecordBehind) {
  struct Case {
    const char* action;
    QStringList labels;  // the money and points rows shown
    bool behind;         // "查看记录"
  };
  // Labels are listed in the order of the fee fields, with points last in a recharge. RENEW shows
  // no money row and still leads to a record.
  const QList<Case> cases = {
      {"CHANGE", {"换卡前余额", "换卡费用", "换卡后余额"}, false},
      {"RECHARGE", {"充值前余额", "充值金额", "实际费用", "充值后余额", "赠送金额", "充值欠款", "充值获取积分"}, true},
      {"REPAYCHARGE", {"应还款金额", "实际还款金额"}, false},
      {"RENEW", {}, true},
  };
  PageRecorder pages({"CustomerRechargeEditPage", "ConsumeEditPage"});
  for (const Case& c : cases) {
    // Only fee0 has a value, yet a recharge is expected to show seven rows: the action decides
    // which rows appear, not the amounts.
    SecureLogEntity log = SecureLogEntity::fromJson(Json{{"id", 7}, {"action", c.action}, {"fee0", 12.5}});
    auto* page = open<CustomerLogLookPage>("/CustomerLogDetail", QVariant::fromValue(log));
    QStringList shown;
    // Rows are looked up by object name from fee0 to fee7 and missing ones are skipped. The result
    // follows the fee numbers, so it says nothing about the position on the screen.
    for (int fee = 0; fee < 8; ++fee)
      if (auto* row = page->findChild<ClickItem*>(QStringLiteral("fee%1").arg(fee))) shown << row->title();
    EXPECT_EQ(shown, c.labels) << c.action;
    // The log has no console, and the row shows "未知" instead of staying blank.
    EXPECT_EQ(page->findChild<ClickItem*>("console")->content(), "未知") << c.action;
    if (QString(c.action) == "CHANGE") {
      EXPECT_EQ(page->findChild<ClickItem*>("fee0")->content(), "12.5元");
    }
    EXPECT_EQ(page->getActionName(), c.behind ? "查看记录" : "") << c.action;
    if (QString(c.action) == "RENEW") {
      page->onTapMenu();
      ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
      // A renewal opens the recharge page, and the route must ask for viewing with renew set, or
      // it would come up as a plain recharge.
      const auto edit = routeFrom<CustomerRechargeEditRoute>(pages.opened.first().values);
      EXPECT_EQ(edit.action, PageMode::kViewing);
      EXPECT_EQ(edit.renew, 1);
    }
  }
  // A bill record without a bill asks nothing.
  SecureLogEntity consume = SecureLogEntity::fromJson(Json{{"id", 8}, {"action", "CONSUME"}, {"consumeId", 0}});
  auto* page = open<CustomerLogLookPage>("/CustomerLogDetail", QVariant::fromValue(consume));
  // The action is offered even without a bill, so the check on consumeId 0 has to happen on the
  // tap.
  EXPECT_EQ(page->getActionName(), "查看记录");
  page->onTapMenu();
  drainEvents();
  EXPECT_TRUE(server.requestsTo("api/consume/query.do").isEmpty());
  // Still the one page opened by the renewal above; the tap added none.
  EXPECT_EQ(pages.opened.size(), 1);
}
