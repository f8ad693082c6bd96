// The sale commissions and the partner bills: what each list asks at start, the detail's
// rows lifted from their sales, the settlement's rights, question and request, and a
// settle price changed only through the server.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/fake_time.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/jump_consume_page.h"
#include "ui/pages/data_search/sale_commission_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Signs in with chosen rights, opens a commission or partner list on a scripted answer and
// compares the first and later requests with criteria built here. The partner bills share one set
// of three bills, one stored settle price and one partner, all placed in GlobalInfo before the
// page opens. Settling and price changes go from a row or a choice to a post, and a successful one
// is followed by a reload of the list. Requests are counted from the opening one, so a test's
// first search is number two.
const char* kJump = "api/consume/querylist.do";
const char* kSettle = "api/consume/settle.do";

// Taken from the date dialog itself, so the expected text follows the current day; empty if the
// dialog gives no range.
QString todayCriteria() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// A partner has two numbers: its own id, sent as "aliasid", and its cloudId, which the bills carry
// as customerBossId. Mixing them up would ask for the wrong store.
Store partner(qint64 id, qint64 cloudId) {
  Store s;
  s.id = id;
  s.item = QStringLiteral("合作足道馆");
  s.cloudId = cloudId;
  return s;
}

// Two unsettled bills (12: service 1 twice; 15: service 2) and a settled one, after the
// server's totals row.
QByteArray partnerBills() {
  // Four entries, of which the page shows three, as it drops the totals row. Bill 16 is settled
  // and has service 1 as well, so a sum that wrongly took it in would show.
  return rowsAnswer(json(R"([{"id":0,"item":"总计"},
      {"id":12,"cname":"甲","settled":false,"customerBossId":88,"consumeDetail":[
        {"serviceId":1,"sname":"足疗","serviceCount":1,"storeId":2},{"serviceId":1,"sname":"足疗","serviceCount":2,"storeId":2}]},
      {"id":15,"cname":"乙","settled":false,"customerBossId":88,"consumeDetail":[
        {"serviceId":2,"sname":"推拿","serviceCount":1,"storeId":2}]},
      {"id":16,"cname":"丙","settled":true,"customerBossId":88,"consumeDetail":[
        {"serviceId":1,"sname":"足疗","serviceCount":1,"storeId":2}]}])"));
}

// Takes the price in fen, while the server's "benefit" is in yuan: 3000 here is 30 there.
ServiceSettlePriceEntity price(qint64 id, qint64 serviceId, qint64 fen) {
  ServiceSettlePriceEntity p;
  p.id = id;
  p.serviceId = serviceId;
  p.benefit = Money::fromFen(fen);
  p.storeId = 2;
  return p;
}

class SaleCommissionPagesTest : public PageTest {
 protected:
  // The page on `bills`, which show `rows` rows.
  JumpShopConsumePage* openJump(const char* route, QList<AllAuth> rights, const QByteArray& bills = partnerBills(),
                                int rows = 3) {
    // Rights are handed to signIn as the names granted to the role. The partner and the price are
    // set after it, and before the page opens and asks.
    QStringList names;
    rights << AllAuth::e_fm << AllAuth::e_fs;  // the tiles' rights
    for (AllAuth a : rights) names << grantedName(RoleEnum::MANAGER, a);
    signIn(RoleEnum::MANAGER, 1, names);
    GlobalInfo::aliasStores = {partner(5, 88)};
    // Service 1 has a price of 30 yuan, service 2 has none; the totals and the refused price
    // change below depend on that gap.
    GlobalInfo::serviceSettlePrices = {price(301, 1, 3000)};
    server.on(kJump, Reply::json(bills));
    auto* page = open<JumpShopConsumePage>(route);
    // The loading dialog has to be gone too, or the next tap could come while it still covers the
    // page.
    EXPECT_TRUE(page && waitFor([&] { return page->provider.size() == rows && !page->isShowDialog(); }));
    return page;
  }
  // Confirms the list of conditions on top ("更多条件").
  void confirmConditions() {
    // A fatal check here leaves this helper and not the test that called it, which then fails at
    // its next wait.
    ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
    topContent<ListSelectDialog>(*w)->frame()->confirmButton()->click();
  }
};

}  // namespace

TEST_F(SaleCommissionPagesTest, TheDetailAsksForOneEmployeesPeriodAndShowsEachLineWithItsSalesPayment) {
  const char* url = "api/expense/queryselllist.do";
  // The first sale has two lines and the second none. The list therefore shows two rows, both with
  // the first sale's payment -2, and the -1 of the second appears nowhere.
  server.on(url, Reply::json(rowsAnswer(json(R"([{"id":1,"majorPaymentId":-2,"supplyExpenses":[
      {"goodId":1,"gname":"矿泉水","goodCount":1,"employeeId":7},{"goodId":2,"gname":"精油","goodCount":2,"employeeId":7}]},
      {"id":2,"majorPaymentId":-1,"supplyExpenses":[]}])"))));
  DateEntity range;
  range.start = 1709233200000;  // 2024-03-01 03:00
  range.end = 1711911600000;    // 2024-04-01 03:00
  auto* page = open<SupplySellCommissionDetailPage>(SellCommissionDetailRoute{.employeeid = 7, .range = range});
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  const RecordedRequest r = server.requestsTo(url).first();
  EXPECT_EQ(r.field("employeeId"), "7");
  // The employee goes as a field of its own; the criteria hold the period alone.
  EXPECT_FALSE(r.field("criteria").contains("employeeId"));
  EXPECT_EQ(r.field("criteria"), CriterionUtils::betweenEq("cdate", QDateTime::fromMSecsSinceEpoch(*range.start),
                                                           QDateTime::fromMSecsSinceEpoch(*range.end)));
  // Direction 1 here, 0 in the summary: the two lists run in opposite order.
  EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(page->rowAt(0)->paymentId, -2);
  EXPECT_EQ(page->rowAt(1)->paymentId, -2);
}

TEST_F(SaleCommissionPagesTest, TheSummaryListsOldestFirstAndHandsItsBoundsToTheDetail) {
  const char* url = "api/query/queryemployeesellgroup.do";
  server.on(url, Reply::json(rowsAnswer(json(R"([{"employeeId":7,"ename":"小王","sn":"08","goodCount":3,"commission":6}])"))));
  auto* page = open<SellCommisionPage>("/SellCommision");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const RecordedRequest r = server.requestsTo(url).first();
  EXPECT_EQ(r.field("order"), R"({"direction":0,"field":"cdate"})");
  // The bounds go as two separate fields in milliseconds, not as criteria.
  const QList<qint64> today = DateTimeExUtils::dayCriteriaWithStamp(0);
  EXPECT_EQ(r.field("start"), QString::number(today.value(0)));
  EXPECT_EQ(r.field("end"), QString::number(today.value(1)));
  PageRecorder recorder({"SupplySellCommissionDetailPage"});
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(routeFrom<SellCommissionDetailRoute>(recorder.opened.first().values).employeeid, 7);
  // The period travels beside the route's own values, so it is read with args and not from the
  // route.
  const DateEntity handed = recorder.opened.first().values.args<DateEntity>();
  EXPECT_EQ(handed.start, today.value(0));
  EXPECT_EQ(handed.end, today.value(1));
}

TEST_F(SaleCommissionPagesTest, AnEmployeesRecommendedSalesAreThoseOfTheSettlementMonth) {
  const char* url = "api/bvsale/querylist.do";
  server.on(url, Reply::json(rowsAnswer(json(R"([{"id":1,"serviceName":"足疗","deduct":10}])"))));
  DateEntity march;
  // Only the month is given, without start or end, so the page has to work out the bounds.
  march.month = 202403;
  auto* page = open<BvSaleRecordPage>(RecommentBvSaleRoute{.employeeId = 7, .range = march});
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  const QList<qint64> bounds =
      DateTimeExUtils::monthCriteriaWithDateTimeStamp(DateTimeExUtils::dateTimeWithMonth(202403), true);
  // March runs from 3:00 on the 1st to 3:00 on 1 April, the day beginning at 3 and not at
  // midnight.
  EXPECT_EQ(server.requestsTo(url).first().field("criteria"),
            CriterionUtils::and_({CriterionUtils::eq("employeeId", 7),
                                  CriterionUtils::betweenEq("cdate", QDateTime(QDate(2024, 3, 1), QTime(3, 0)),
                                                            QDateTime(QDate(2024, 4, 1), QTime(3, 0)))}));
  // Checks that the helper gives the same first bound as the one written out above.
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(bounds.value(0)), QDateTime(QDate(2024, 3, 1), QTime(3, 0)));
  EXPECT_FALSE(page->isShowSearch());

  // Opened without an employee, the same page asks for today and shows its search, which the
  // employee's view hides.
  auto* hub = open<BvSaleRecordPage>("/RecommentBvSale");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(url).size() == 2; }));
  EXPECT_EQ(server.requestsTo(url).last().field("criteria"), todayCriteria());
  EXPECT_EQ(hub->getSearchHint(), "时间：今天");
  EXPECT_TRUE(hub->isShowSearch());
}

TEST_F(SaleCommissionPagesTest, APartnersBillsAreToldByItsBossAndOursByThePartnerAsked) {
  auto* other = openJump("/OtherJumpConsume", {AllAuth::e_s});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->provider.size(), 3);  // no totals row
  // Shop 5 is the partner's id; the request must carry its cloudId, 88, as customerBossId.
  other->searchFilters(Json{{"search", 1}, {"shop", 5}});
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kJump).size() == 2; }));
  const RecordedRequest mine = server.requestsTo(kJump).last();
  EXPECT_EQ(mine.field("criteria"), CriterionUtils::and_({"({alias}.settled = false)", todayCriteria(),
                                                          CriterionUtils::eq("customerBossId", 88)}));
  EXPECT_FALSE(mine.hasField("aliasid"));

  auto* ours = openJump("/JumpConsume", {AllAuth::e_s});
  ASSERT_TRUE(ours);
  // The last request on a list shared by both pages, hence the one sent by the page just opened.
  const RecordedRequest theirs = server.requestsTo(kJump).last();
  // Here the partner is named by its own id and stays out of the criteria, the reverse of the page
  // above.
  EXPECT_EQ(theirs.field("aliasid"), "5");
  EXPECT_EQ(theirs.field("criteria"), todayCriteria());
}

TEST_F(SaleCommissionPagesTest, MoreConditionsSearchOnceOnConfirmAndAFailedSearchKeepsTheChoices) {
  auto* page = openJump("/OtherJumpConsume", {AllAuth::e_s});
  ASSERT_TRUE(page);
  Store second = partner(6, 99);
  second.item = QStringLiteral("二店");
  // Added when the page is already open, so the store menu has to read the list at the tap.
  GlobalInfo::aliasStores.append(second);
  EXPECT_EQ(page->appBar()->subTitle(), "全部-合作足道馆");

  // Each pick only shows in the list; "确定" asks once, with both.
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"消费记录", "店面"}));
  chooseFromMenu("消费记录");
  EXPECT_EQ(menuRows(), (QStringList{"全部", "未结算", "已结算"}));
  chooseFromMenu("未结算");
  chooseFromMenu("店面");
  chooseFromMenu("二店");
  drainEvents();
  // Still the opening request: neither pick has searched by itself.
  EXPECT_EQ(server.requestsTo(kJump).size(), 1);
  confirmConditions();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kJump).size() == 2; }));
  // 99 is the second store's cloudId, not its id 6.
  EXPECT_EQ(server.requestsTo(kJump).last().field("criteria"),
            CriterionUtils::and_({"({alias}.settled = false)", todayCriteria(), CriterionUtils::eq("customerBossId", 99)}));
  ASSERT_TRUE(waitFor([&] { return page->appBar()->subTitle() == "未结算-二店"; }));

  // Refused: the bar and a refresh stay with the last search, the next "确定" asks again.
  server.onNext(kJump, Reply::json(failAnswer(500, "服务器忙")));
  // The reload of the last search must be over before the next tap on the button.
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  page->onTapAdd();
  chooseFromMenu("消费记录");
  chooseFromMenu("已结算");
  confirmConditions();
  EXPECT_EQ(toast(), "服务器忙");
  // The bar changes after a successful search, so a refusal leaves the earlier words standing.
  EXPECT_EQ(page->appBar()->subTitle(), "未结算-二店");
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kJump).size() == 4; }));
  // The refresh is request four (opening, search, refusal, refresh), and it repeats the search
  // that succeeded and not the refused one.
  EXPECT_TRUE(server.requestsTo(kJump).last().field("criteria").contains("settled = false"));
  ASSERT_TRUE(waitFor([&] { return !page->isShowDialog(); }));
  page->onTapAdd();
  // Nothing is picked this time: "settled = true" below can come only from the choice kept since
  // the refusal.
  confirmConditions();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kJump).size() == 5; }));
  EXPECT_TRUE(server.requestsTo(kJump).last().field("criteria").contains("settled = true"));
  EXPECT_TRUE(waitFor([&] { return page->appBar()->subTitle() == "已结算-二店"; }));
}

TEST_F(SaleCommissionPagesTest, SettlingTheSearchWithNothingUnsettledSaysSoAndSendsNothing) {
  struct Case {
    const char* bills;
    int rows;
    const char* tip;
  };
  // Two different reasons for having nothing to settle, told apart by the tip: no rows at all, and
  // rows that are all settled.
  const Case cases[] = {
      {R"([])", 0, "请先点击查询后再点击结算"},
      {R"([{"id":16,"cname":"丙","settled":true,"consumeDetail":[]}])", 1, "没有待结算的记录"},
  };
  for (const Case& c : cases) {
    auto* page = openJump("/OtherJumpConsume", {AllAuth::e_s}, rowsAnswer(json(c.bills)), c.rows);
    ASSERT_TRUE(page);
    if (c.rows > 0) {
      // Called directly because a tap on a settled bill opens no menu, as the next test checks.
      page->showMenu(*page->rowAt(0), 0);  // a settled bill's menu, as the grid opens it
      chooseFromMenu("结算搜索结果中的记录");
    } else {
      // With no rows there is no bill to open a menu on, so the action is called itself.
      page->settleShown();
    }
    EXPECT_EQ(toast(), c.tip);
  }
  // Checked after both cases, since neither may post.
  EXPECT_TRUE(server.requestsTo(kSettle).isEmpty());
}

TEST_F(SaleCommissionPagesTest, SettlingAsksTheTotalOfOnePricePerLineAndReloadsEveryRow) {
  auto* page = openJump("/OtherJumpConsume", {AllAuth::e_s});
  ASSERT_TRUE(page);
  // Without s_sp: only the two settle items; a settled bill opens nothing.
  page->onTapEdit(*page->rowAt(0), 0);
  EXPECT_EQ(menuRows(), (QStringList{"结算选中项目", "结算搜索结果中的记录"}));
  server.on(kSettle, Reply::json(okAnswer()));
  chooseFromMenu("结算搜索结果中的记录");
  // The price counts once for a line, whatever its serviceCount: bill 12 has counts 1 and 2 and
  // still costs 30 + 30 = 60, not 90. Service 2 has no stored price and adds 0, and bill 16 is
  // already settled.
  EXPECT_EQ(confirm(), "结算总价为：60元，是否确认结算？");  // 30 + 30 for bill 12, none for 15
  EXPECT_EQ(toast(), "结算成功");
  const RecordedRequest sent = server.requestsTo(kSettle).first();
  EXPECT_EQ(sent.field("settle"), "1");
  // Bill 15 is settled along with 12 although it adds nothing to the total.
  EXPECT_EQ(sent.field("ids"), "[12, 15]");
  // The reload asks for page -1, where a search asks for a single page.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kJump).last().field("page") == "-1"; }));

  // Row 2 is the settled bill 16.
  page->onTapEdit(*page->rowAt(2), 2);
  expectNoMenu();
}

TEST_F(SaleCommissionPagesTest, ASettlePriceChangesOnlyThroughTheServer) {
  auto* page = openJump("/OtherJumpConsume", {AllAuth::e_s, AllAuth::s_sp});
  ASSERT_TRUE(page);
  const auto choices = page->priceChoices();
  // One choice for a service, not for a line: 1 + 2 = 3.0 for service 1. The settled bill's line
  // is left out, or the text would say 4.0.
  ASSERT_EQ(choices.size(), 2);
  EXPECT_EQ(choices[0].text, "足疗(3.0)次，单次结算金额：30元");
  // The id of the stored price, which the update sends back as "id".
  EXPECT_EQ(choices[0].settleId, 301);
  EXPECT_EQ(choices[1].text, "推拿(1.0)次，单次结算金额：0元");

  // No stored price for the service: nothing is posted.
  runDetached(page->updatePrice(choices[1], "25"), "test price");
  EXPECT_FALSE(toast().isEmpty());
  EXPECT_TRUE(server.requestsTo("api/settleprice/update.do").isEmpty());

  server.on("api/settleprice/update.do", Reply::json(failAnswer(500, "服务器忙")));
  runDetached(page->updatePrice(choices[0], "35"), "test price");
  EXPECT_EQ(toast(), "服务器忙");
  // The price in memory keeps its 3000 fen when the server refuses, so later totals still match
  // what the server holds.
  EXPECT_EQ(GlobalInfo::serviceSettlePrices.first().benefit.fen(), 3000);

  server.on("api/settleprice/update.do", Reply::json(okAnswer()));
  // After a successful update the prices are fetched again, and memory takes the 35 from this
  // answer.
  server.on("api/settleprice/querylist.do",
            Reply::json(rowsAnswer(json(R"([{"id":301,"serviceId":1,"benefit":35,"storeId":2}])"))));
  runDetached(page->updatePrice(choices[0], "35"), "test price");
  // 35 yuan from the server is 3500 fen in memory. The update runs detached, so its end has to be
  // waited for.
  ASSERT_TRUE(waitFor([&] { return GlobalInfo::serviceSettlePrices.first().benefit.fen() == 3500; }));
  const RecordedRequest saved = server.requestsTo("api/settleprice/update.do").last();
  EXPECT_EQ(saved.field("id"), "301");
  EXPECT_EQ(saved.field("serviceId"), "1");
  EXPECT_EQ(Money::fromText(saved.field("benefit")), Money::fromFen(3500));
  // Asked for store 2, the store the price belongs to.
  EXPECT_EQ(server.requestsTo("api/settleprice/querylist.do").first().field("aliasid"), "2");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kJump).last().field("page") == "-1"; }));
}

TEST_F(SaleCommissionPagesTest, ThePartnerBillsOpenOnlyForAManagerOrBossOfAStoreWithPartners) {
  struct Case {
    RoleEnum role;
    bool partners;
  };
  // Each case breaks one condition: the cashier has partners but the wrong role, the manager has
  // the role but no partners. Both hold the rights for the tile and for settling, so those cannot
  // be the cause of the refusal.
  for (const Case& c : {Case{RoleEnum::CASHIER, true}, Case{RoleEnum::MANAGER, false}}) {
    signIn(c.role, 1, {grantedName(c.role, AllAuth::e_fm), grantedName(c.role, AllAuth::e_s)});
    // The partner list is no part of the session that signIn empties.
    GlobalInfo::aliasStores.clear();
    if (c.partners) GlobalInfo::aliasStores = {partner(5, 88)};
    // Pushed by route name, the way that passes the check on who may open the page.
    NavigatorUtils::push(w->rootPage, QStringLiteral("/OtherJumpConsume"));
    EXPECT_EQ(toast(), "无此权限") << int(c.role);
  }
  // The refusal comes before the page could ask for its list.
  EXPECT_TRUE(server.requestsTo(kJump).isEmpty());
}
