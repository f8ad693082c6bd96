// The desk's records: what "收银记录查询" asks for its operator, action and payment, what its
// rows open; the action picker's codes; the till's records by kind with their columns.

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/data_search/cashier_record_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Runs the desk's search, its action picker and the till's records against scripted answers. The
// desk page keeps the action and payment chosen so far, so each search is built from both, behind
// the period and the operator; tests therefore step through choices in a fixed order. A row either
// opens the page behind it at once or first fetches its bill, and a result from that page loads
// the list again. The till page also swaps its columns with the kind of record, but only when the
// answer arrives.
const char* kDeskLogs = "api/query/querylist.do";
const char* kTill = "api/cashier/querycashierlist.do";

// Taken from the dialog's own result, so the expected period follows the day of the run.
QString deskToday() {
  const auto r = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  return r ? std::get<QString>(r->second) : QString();
}

class CashierRecordPagesTest : public PageTest {
 protected:
  // The answer is scripted before the page opens, because opening already sends the first search.
  // Returns when as many rows as were scripted are in and the loading dialog is gone.
  CashierMainPage* openDesk(const Json& items) {
    server.on(kDeskLogs, Reply::json(rowsAnswer(items)));
    auto* page = open<CashierMainPage>("/CashierMain");
    const qsizetype rows = qsizetype(items.size());
    EXPECT_TRUE(waitFor([page, rows] { return page->provider.size() == rows && !page->isShowDialog(); }));
    return page;
  }
  // After a choice the picker closes and the condition list has to be on top again; only its own
  // confirm button starts the search.
  void confirmConditions() {
    ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
    topContent<ListSelectDialog>(*w)->frame()->confirmButton()->click();
  }
};

}  // namespace

TEST_F(CashierRecordPagesTest, TheDeskSearchIsTheOperatorsWithTheChosenActionAndPayment) {
  // Must be set before the page opens, as the first search already names the operator.
  GlobalInfo::store->ownerId = 88;  // the boss's "我"
  auto* page = openDesk(Json::array({Json{{"id", 1}, {"action", "OPEN"}}}));
  // The first list gives the operator's id as text, a search as a number.
  const QString me = QStringLiteral("({alias}.operatorId = 88)");
  const RecordedRequest first = server.requestsTo(kDeskLogs).first();
  EXPECT_EQ(first.field("criteria"), CriterionUtils::and_({deskToday(), QStringLiteral("({alias}.operatorId = '88')")}));
  EXPECT_EQ(first.field("nvm"), "1");
  EXPECT_EQ(page->getTitle(), "收银记录查询");
  EXPECT_EQ(page->getSubTitle(), "我-所有记录-不指定");  // the operator's own, as asked

  // The terms of a case are what the search holds after it, including what earlier cases chose, so
  // the cases cannot be reordered.
  struct Case {
    const char* item;    // the condition tapped in "更多条件"
    const char* choice;  // the row chosen in its picker
    QStringList terms;   // what the search adds beside the operator
    const char* subTitle;
  };
  const QString differ = QStringLiteral("({alias}.fee1 <> {alias}.fee2)");
  const QString cash = QStringLiteral("({alias}.paymentId = -1)");
  // Cash joins the difference chosen before it and stands in front; "全部" then removes the
  // difference but keeps cash, and "不指定" removes cash, which leaves period and operator only.
  const QList<Case> cases = {
      {"收银记录", "应收实收差异", {differ}, "我-应收实收差异-不指定"},
      {"支付方式", "现金支付", {cash, differ}, "我-应收实收差异-现金支付"},
      {"收银记录", "全部", {cash}, "我-全部-现金支付"},
      {"支付方式", "不指定", {}, "我-全部-不指定"},
  };
  for (const Case& c : cases) {
    // Earlier searches stay recorded, so each case waits for one more than there were before.
    const qsizetype before = server.requestsTo(kDeskLogs).size();
    page->onTapAdd();
    chooseFromMenu(c.item);
    chooseFromMenu(c.choice);
    confirmConditions();
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(kDeskLogs).size() == before + 1; })) << c.choice;
    EXPECT_EQ(server.requestsTo(kDeskLogs).last().field("criteria"), CriterionUtils::and_(QStringList{deskToday(), me} + c.terms))
        << c.choice;
    EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == c.subTitle; })) << page->getSubTitle().toStdString();
  }
  // With nothing changed: the subtitle of a search with the start's choices.
  page = openDesk(Json::array({Json{{"id", 1}}}));
  page->onTapAdd();
  confirmConditions();
  EXPECT_TRUE(waitFor([&] { return page->getSubTitle() == "我-所有记录-不指定"; }));
}

TEST_F(CashierRecordPagesTest, AnotherRolesOperatorIsTheSignedInEmployee) {
  signIn(RoleEnum::CASHIER, 1, {grantedName(RoleEnum::CASHIER, AllAuth::el_cl)});
  // The owner's id is set here too, to show that it is not used: the search must name employee 7,
  // not 88.
  GlobalInfo::store->ownerId = 88;
  EmployeeItemEntity me;
  me.id = 7;
  GlobalInfo::employee = me;
  openDesk(Json::array({Json{{"id", 1}}}));
  EXPECT_EQ(server.requestsTo(kDeskLogs).first().field("criteria"),
            CriterionUtils::and_({deskToday(), QStringLiteral("({alias}.operatorId = '7')")}));
}

TEST_F(CashierRecordPagesTest, ARowOpensTheBillOrRechargeBehindItAndAResultReloads) {
  PageRecorder pages({"TempConsumeEditPage", "ConsumeOnceCardEditPage", "CustomerRechargeEditPage"});
  // Four kinds of row: a grade change with nothing behind it, a bill that can be fetched, a
  // renewal, and a bill the server will refuse.
  auto* page = openDesk(Json::array({Json{{"id", 1}, {"action", "GRADE"}},
                                     Json{{"id", 2}, {"action", "CONSUME"}, {"consumeId", 1}},
                                     Json{{"id", 3}, {"action", "RENEW"}},
                                     Json{{"id", 4}, {"action", "CONSUME"}, {"consumeId", 9}}}));
  page->onTapEdit(*page->rowAt(0), 0);
  // Gives a page or request started by mistake the time to show up before their absence is
  // checked.
  drainEvents();
  EXPECT_TRUE(pages.opened.isEmpty());
  EXPECT_TRUE(server.requestsTo("api/consume/query.do").isEmpty());

  // The bill is marked both temperory and ONCE_CARD; the first mark wins, so the temporary bill's
  // page opens and not the once-card one.
  server.onNext("api/consume/query.do",
                Reply::json(okAnswer(Json{{"id", 1}, {"temperory", 1}, {"pointGrade", "ONCE_CARD"}})));
  page->onTapEdit(*page->rowAt(1), 1);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(pages.routes().last(), routeText(TempConsumeEditRoute{.action = PageMode::kViewing}));
  EXPECT_EQ(server.requestsTo("api/consume/query.do").first().field("id"), "1");
  // Counted before the answer, because the answer is what sets off the reload.
  const qsizetype loads = server.requestsTo(kDeskLogs).size();
  pages.answer(true);
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kDeskLogs).size() == loads + 1; }));

  // The reload brought the same four rows, so row 2 is still the renewal. It opens the recharge
  // page directly, without asking for a bill.
  page->onTapEdit(*page->rowAt(2), 2);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 2; }));
  {
    const auto edit = routeFrom<CustomerRechargeEditRoute>(pages.opened.last().values);
    EXPECT_EQ(edit.action, PageMode::kViewing);
    EXPECT_EQ(edit.renew, 1);
  }

  // A bill that cannot be fetched opens nothing and says nothing.
  server.onNext("api/consume/query.do", Reply::json(failAnswer(500, "账单不存在")));
  page->onTapEdit(*page->rowAt(3), 3);
  // Two bill requests in all, one for each CONSUME row tapped; the grade change and the renewal
  // added none.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/consume/query.do").size() == 2; }));
  expectNoToast();
  // The count has stayed at two, the temporary bill and the renewal.
  EXPECT_EQ(pages.opened.size(), 2);
}

TEST_F(CashierRecordPagesTest, ThePickerReturnsTheActionsCode) {
  struct Case {
    const char* text;
    qint64 code;
  };
  // The first two entries are no recorded actions and have negative codes; the real actions start
  // at 0.
  for (const Case& c : {Case{"全部", -2}, Case{"应收实收差异", -1}, Case{"开卡", 0}, Case{"修改消费记录时间", 39}}) {
    // Stays empty until the page's callback has run, which is what the wait below looks for.
    std::optional<ObjectItemEntity> result;
    ObjectItemEntity item(1, QStringLiteral("收银记录"));
    auto* page = push(new CashierTypePage({.item = item}), [&](const QVariant& r) { result = r.value<ObjectItemEntity>(); });
    ASSERT_TRUE(waitFor([page] { return page->provider.size() == 42; }));
    EXPECT_EQ(page->getTitle(), "收银记录");
    // The row is found by its text, so the test does not depend on where the entry stands among
    // the 42.
    for (int i = 0; i < page->provider.size(); ++i)
      if (page->rowAt(i)->item == c.text) page->onTapEdit(*page->rowAt(i), i);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); })) << c.text;
    // The result carries the code in index and the chosen text in description, while item keeps
    // the name of the condition it was opened for.
    EXPECT_EQ(result->index, c.code) << c.text;
    EXPECT_EQ(result->description, c.text);
    EXPECT_EQ(result->item, "收银记录");
  }
}

TEST_F(CashierRecordPagesTest, TheTillsRecordsStartWithTheHandOversAndFollowTheKindChosen) {
  server.on(kTill, Reply::json(rowsAnswer(Json::array({Json{{"id", 1}, {"action", "ONDUTY"}}}))));
  auto* page = open<CashierExchangeRecordPage>("/ExchangeCashier");
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 1 && !page->isShowDialog(); }));
  const RecordedRequest first = server.requestsTo(kTill).first();
  EXPECT_EQ(first.field("criteria"), CriterionUtils::and_({deskToday(), QStringLiteral("({alias}.action = 0)")}));
  EXPECT_EQ(first.field("nvm"), "1");
  EXPECT_EQ(first.field("total"), "0");
  EXPECT_EQ(page->getSubTitle(), "交班记录");
  // Hand-overs have seven columns; the kinds chosen below have five and six, so each change can be
  // seen from the count alone.
  EXPECT_EQ(page->columns.size(), 7);

  struct Case {
    const char* kind;
    int action;
    QStringList columns;
  };
  const QList<Case> cases = {
      {"放款记录", 3, {"放款人员", "放款金额", "放款后剩余金额", "放款日期", "备注"}},
      {"老板提款记录", 4, {"被提款人员", "当班员工", "提款金额", "提款后剩余金额", "提款日期", "备注"}},
  };
  for (const Case& c : cases) {
    const qsizetype before = server.requestsTo(kTill).size();
    page->onTapAdd();
    chooseFromMenu(c.kind);
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(kTill).size() == before + 1; })) << c.kind;
    EXPECT_EQ(server.requestsTo(kTill).last().field("criteria"),
              CriterionUtils::and_({deskToday(), QStringLiteral("({alias}.action = %1)").arg(c.action)}));
    // The columns change after the request, together with the rows, so they have to be waited for:
    // 7 to 5, then 5 to 6.
    ASSERT_TRUE(waitFor([&] { return page->columns.size() == c.columns.size(); })) << c.kind;
    QStringList titles;
    for (const ColumnEntity& col : page->columns) titles << col.name;
    EXPECT_EQ(titles, c.columns);
    EXPECT_EQ(page->getSubTitle(), c.kind);
  }
  // A refused search keeps the columns of the rows shown.
  server.on(kTill, Reply::json(failAnswer(500, "服务器忙")));
  page->onTapAdd();
  chooseFromMenu("交班记录");
  EXPECT_EQ(toast(), "服务器忙");
  // Six belong to "老板提款记录", the last kind loaded; the refused hand-overs would have brought seven.
  EXPECT_EQ(page->columns.size(), 6);
}
