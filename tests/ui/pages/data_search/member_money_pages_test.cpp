// "会员转账记录" and the WeChat payments: what the transfers ask and offer by card type and
// role; the payments' total asked before every list request, first on a first page only,
// and a refused total that asks for no rows.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/data_search/member_money_pages.h"
#include "ui/widgets/list_select_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const char* kTransfers = "api/query/querylist.do";
const char* kPaySums = "api/wxhpayorder/summoney.do";
const char* kPays = "api/wxhpayorder/querylist.do";

// Today's condition on cdate as text, taken from the search dialog itself; the argument 0 selects
// the text form that std::get<QString> expects. Without a result it returns a null string.
QString moneyDay() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

// An answer with paging data. hasNext is what makes the list ask for a further page; the page
// count stays at 2 whatever page is given.
QByteArray pagedRows(const Json& items, int page, bool hasNext) {
  return answerText(Json{{"code", 200}, {"result", ""}, {"items", items},
                         {"page", {{"page", page}, {"hasNext", hasNext}, {"pages", 2}}}});
}

// The readonly flag matters to the transfer menu: a customer is matched to a grade by id, and the
// flag of that grade decides which entries are offered.
CustomerGradeEntity moneyGrade(qint64 id, qint64 readonly) {
  CustomerGradeEntity g;
  g.id = id;
  g.readonly = readonly;
  return g;
}

class MemberMoneyPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::wxBoss = WxBossEntity();  // the shop's tiles need the store's WeChat account
  }
};

}  // namespace

TEST_F(MemberMoneyPagesTest, TransfersAreTheStoresMovesBetweenCardsWithTheirMenuByCardTypeAndRole) {
  // Grade 1 is flagged readonly and grade 5 is not. The two transfers below use one customer of
  // each, which is what separates their menus.
  GlobalInfo::grades = QList<CustomerGradeEntity>{moneyGrade(1, 1), moneyGrade(5, 0)};
  const Json transfers = Json::array(
      {Json{{"id", 81}, {"action", "TRANSFEROUT"}, {"transMoney", 50}, {"customer", {{"id", 5}, {"name", "孙倩"}, {"grade", {{"id", 5}}}}},
            {"targetName", "马丽"}},
       Json{{"id", 82}, {"action", "TRANSFERIN"}, {"customer", {{"id", 6}, {"name", "散客"}, {"grade", {{"id", 1}}}}}}});
  server.on(kTransfers, Reply::json(rowsAnswer(transfers)));
  auto* page = open<TranslateMoneyPage>("/TranslateMoney");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  EXPECT_EQ(page->getTitle(), "会员转账记录");
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  const QString moves = QStringLiteral("(({alias}.action = 8) or ({alias}.action = 9))");
  // Three terms in a fixed order: the period, the two transfer actions joined by "or", and the
  // store. The inner brackets keep the "or" from loosening the other two.
  EXPECT_EQ(server.requestsTo(kTransfers).first().field("criteria"),
            CriterionUtils::and_({moneyDay(), moves, QStringLiteral("({alias}.storeId = 2)")}));
  // This column shows the other side of the transfer, taken from targetName, not the row's own
  // customer 孙倩.
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value("c2"), "马丽");
  page->onTapEdit(*page->rowAt(0), 0);
  // The customer's grade 5 is not readonly, so both messages can be sent again besides printing.
  EXPECT_EQ(menuRows(), (QStringList{"补发短信", "补发微信消息", "打印票据"}));
  // Closes the open menu so that the next tap's menu is the one being read.
  pressKey(Qt::Key_Escape);
  page->onTapEdit(*page->rowAt(1), 1);
  // 散客 has the readonly grade 1: there is no message to resend and printing alone remains.
  EXPECT_EQ(menuRows(), QStringList{"打印票据"});
  pressKey(Qt::Key_Escape);

  // A period search keeps the action and store terms.
  page->searchPeriod(QStringLiteral("昨天"), QStringLiteral("({alias}.cdate > 1)"));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kTransfers).size() == 2; }));
  EXPECT_EQ(server.requestsTo(kTransfers).last().field("criteria"),
            CriterionUtils::and_({QStringLiteral("({alias}.cdate > 1)"), moves, QStringLiteral("({alias}.storeId = 2)")}));

  // Signs in with another role and opens the page anew, so that its rows and menu belong to that
  // role.
  signIn(RoleEnum::ACCOUNTING, 1, {grantedName(RoleEnum::ACCOUNTING, AllAuth::el_vtac)});
  page = open<TranslateMoneyPage>("/TranslateMoney");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  page->onTapEdit(*page->rowAt(0), 0);
  // Gives a queued menu the chance to appear before its absence is checked. For this role a tap on
  // the same row, which had three entries before, opens nothing.
  drainEvents();
  EXPECT_FALSE(topContent<ListSelectDialog>(*w));
}

TEST_F(MemberMoneyPagesTest, WechatConsumptionsAskTheirTotalFirstAndShowItOnTheFirstPageOnly) {
  // One answer holds both totals; this page takes "Order", and the 66 under "Activity" must not
  // show up.
  server.on(kPaySums, Reply::json(okAnswer(Json{{"Order", "128.50"}, {"Activity", "66"}})));
  // The two list answers are queued in order: page 1 with hasNext true, then page 2 with false,
  // which ends the loading.
  server.onNext(kPays, Reply::json(pagedRows(Json::array({Json{{"id", 1}, {"customerName", "孙倩"}, {"payMoney", 28.5},
                                                               {"summary", "足疗"}, {"cdate", 1714532400000}}}),
                                             1, true)));
  server.onNext(kPays, Reply::json(pagedRows(Json::array({Json{{"id", 2}, {"payMoney", 100}}}), 2, false)));
  auto* page = open<WXHRechargePage>("/WxhConsume");
  // The short first page offers more: the list asks for page 2 itself, the total first again.
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3 && !page->isShowDialog(); }));
  EXPECT_EQ(page->getTitle(), "会员微信消费记录");
  EXPECT_EQ(page->columns.at(2).name, "消费消费");
  // One total request for each of the two pages, although the total is displayed once.
  ASSERT_EQ(server.requestsTo(kPaySums).size(), 2);
  EXPECT_EQ(server.requestsTo(kPaySums).first().field("criteria"), moneyDay());
  const RecordedRequest list = server.requestsTo(kPays).first();
  EXPECT_EQ(list.field("style"), "Order");
  EXPECT_EQ(list.field("criteria"), moneyDay());
  EXPECT_EQ(server.requestsTo(kPays).last().field("page"), "2");
  const WxhOrderPayEntity* totals = page->rowAt(0);
  // The text keeps the server's digits, "128.50", while payMoney below holds the parsed amount,
  // equal to 128.5.
  EXPECT_EQ(totals->item, "会员消费总额128.50元");
  EXPECT_EQ(totals->customerName, "总计");
  EXPECT_EQ(totals->payMoney, Money::fromText("128.5"));
  // Page 2 adds its rows and no second total.
  EXPECT_EQ(page->rowAt(1)->id, 1);
  EXPECT_EQ(page->rowAt(2)->id, 2);

  // A refused total is a failed search: no rows asked, the period and its label kept.
  server.on(kPaySums, Reply::json(failAnswer(500, "服务器忙")));
  page->searchPeriod(QStringLiteral("昨天"), QStringLiteral("({alias}.cdate > 1)"));
  // The list count stays at 2 from the earlier search, and neither the label nor the presenter's
  // criteria takes on yesterday's period: a new period is adopted after its total succeeds.
  EXPECT_EQ(toast(), "服务器忙");
  EXPECT_EQ(server.requestsTo(kPays).size(), 2);
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  EXPECT_EQ(page->queryPresenter()->criteria, moneyDay());
}

TEST_F(MemberMoneyPagesTest, WechatRechargesReadTheirOwnTotalAndAMissingOneIsZero) {
  // Holds an "Order" total alone. The recharge page reads "Activity", so the 9 must not be used in
  // its place.
  server.on(kPaySums, Reply::json(okAnswer(Json{{"Order", "9"}})));
  server.on(kPays, Reply::json(rowsAnswer(Json::array({Json{{"id", 3}, {"payMoney", 200}}}))));
  // The same page class serves both routes; the route decides the title, the column name, the
  // style sent and the total read.
  auto* page = open<WXHRechargePage>("/WxhRecharge");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2 && !page->isShowDialog(); }));
  EXPECT_EQ(page->getTitle(), "会员微信充值记录");
  EXPECT_EQ(page->columns.at(2).name, "充值内容");
  EXPECT_EQ(server.requestsTo(kPays).first().field("style"), "Activity");
  // An absent total counts as zero and still gets its row, so the list has two rows for one
  // recharge.
  EXPECT_EQ(page->rowAt(0)->payMoney, Money());
  EXPECT_EQ(page->rowAt(0)->item, "会员充值总额0元");
}
