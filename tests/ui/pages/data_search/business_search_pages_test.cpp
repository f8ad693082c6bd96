// The business takings: whom the list asks for and how it names them, the take's checks in
// their order, the form it posts once (the password only as its digest, no empty remark),
// the row lowered in place after "提取成功", and a take whose answer was lost asked of the
// server before it goes again.

#include "core/utils/money.h"
#include "core/utils/string_ex.h"
#include "support/ui/page_kit.h"
#include "ui/framework/money_request.h"
#include "ui/pages/data_search/business_search_pages.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Follows a take from the staff list to the server and back. The list opens the take page with a
// copy of the holder, the take page checks amount and password, asks for confirmation and posts,
// and its result is the amount that the list subtracts from the row. The tests script the staff,
// take and booked-records answers separately, so each can count how often a take was really sent.
// Takes without a known outcome live in MoneyRequest beyond the page, which is why the fixture
// drops them after each test.
const char* kTakingsStaff = "api/employee/querylistbyboss.do";
const char* kTakingsTake = "api/cashier/takeby.do";
const char* kTakingsBooked = "api/cashier/querycashierlist.do";

// Id 3 comes back in the tests as the employeeid of the posted form and in the criteria that look
// for a booked take.
EmployeeItemEntity takingsHolder(double cash) {
  EmployeeItemEntity e;
  e.id = 3;
  e.name = QStringLiteral("张收银");
  e.role = RoleEnum::CASHIER;
  e.storeId = 2;
  e.cash = Money::fromYuan(cash);
  return e;
}

class BusinessSearchPagesTest : public PageTest {
 protected:
  // Pending takes are static state: one left by the lost-answer test would otherwise meet the next
  // test's take for the same person.
  void TearDown() override {
    MoneyRequest::forgetPending();
    PageTest::TearDown();
  }
  BusinessSearchEditPage* openTake(double cash) {
    return open<BusinessSearchEditPage>("/businessSearchExtract", QVariant::fromValue(takingsHolder(cash)));
  }
  // Setting the amount also recalculates the remainder, as typing does.
  static void fill(BusinessSearchEditPage* p, const char* amount, const char* password) {
    p->field("remove_money")->setText(QString::fromUtf8(amount));
    p->field("pass")->setText(QString::fromUtf8(password));
  }
};

}  // namespace

TEST_F(BusinessSearchPagesTest, TheListAsksForTheStaffButEmployeesAndBossesAndNamesTheManagerShopLeader) {
  server.on(kTakingsStaff, Reply::json(rowsAnswer(json(R"([{"id":2,"name":"李店长","role":"MANAGER","storeId":2},
      {"id":3,"name":"张收银","role":"CASHIER","storeId":2,"cash":300}])"))));
  auto* page = open<BusinessSearchPage>("/businessSearch");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 2; }));
  const RecordedRequest r = server.requestsTo(kTakingsStaff).first();
  EXPECT_EQ(r.field("criteria"), "(({alias}.role != 0) and ({alias}.role != 3))");
  // The field must be absent altogether; an empty order would fail here too.
  EXPECT_FALSE(r.fieldNames().contains("order"));
  const QHash<QString, QString> manager = page->tableCells(*page->rowAt(0));
  EXPECT_EQ(manager.value(page->columns.at(1).column), "店长");
  // The manager's row came without a cash key and reads as zero, not as an empty cell.
  EXPECT_EQ(manager.value(page->columns.at(2).column), "0元");
  EXPECT_EQ(page->tableCells(*page->rowAt(1)).value(page->columns.at(0).column), "张收银");

  // A take of 100 from the 300 she holds: 200 in her row, no new list.
  PageRecorder opened({"BusinessSearchEditPage"});
  page->onTapEdit(*page->rowAt(1), 1);
  ASSERT_EQ(opened.opened.size(), 1);
  EXPECT_EQ(opened.opened[0].values.args<EmployeeItemEntity>().id, 3);
  // The take page's result is the amount taken, not the remainder, so the list itself works out
  // 300 - 100 = 200.
  opened.answer(QVariant::fromValue(Money::fromYuan(100)));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1)->cash == Money::fromYuan(200); }));
  EXPECT_EQ(page->tableCells(*page->rowAt(1)).value(page->columns.at(2).column), "200元");
  // The single request is the opening one, which shows that the row was changed in memory.
  EXPECT_EQ(server.requestsTo(kTakingsStaff).size(), 1);
}

TEST_F(BusinessSearchPagesTest, TakingsBeyondTheRangeShowAsSuchAndNoneIsTakenFromThem) {
  server.on(kTakingsStaff, Reply::json(rowsAnswer(json(R"([{"id":3,"name":"张收银","role":"CASHIER","storeId":2,"cash":1e20}])"))));
  auto* page = open<BusinessSearchPage>("/businessSearch");
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.at(2).column), "金额超出范围");
  // The take of that row: nothing to take from.
  auto* take = open<BusinessSearchEditPage>("/businessSearchExtract", QVariant::fromValue(*page->rowAt(0)));
  EXPECT_EQ(take->field("money")->getText(), "金额超出范围");
  // 40 would be a fair amount for an ordinary holder, so the refusal can only come from the cash
  // that is out of range.
  fill(take, "40", "secret1");
  EXPECT_EQ(take->field("after_money")->getText(), "金额超出范围");
  runDetached(take->take(), "test take");
  EXPECT_EQ(toast(), "提取人员提取金额不能大于当前剩余金额");
  EXPECT_EQ(server.requestsTo(kTakingsTake).size(), 0);
}

TEST_F(BusinessSearchPagesTest, TheTakeIsCheckedInOrderAndTheRemainderFollowsTheTypedAmount) {
  auto* page = openTake(100);
  EXPECT_EQ(page->field("money")->getText(), "100");
  page->field("remove_money")->setText(QStringLiteral("40.5"));
  // 100 - 40.5 = 59.5, recalculated as soon as the text changes.
  EXPECT_EQ(page->field("after_money")->getText(), "59.5");
  page->field("remove_money")->setText(QStringLiteral("abc"));
  EXPECT_EQ(page->field("after_money")->getText(), "59.5");  // not a number: it stays
  page->field("remove_money")->setText(QString());
  // An emptied field counts as nothing taken, 100 - 0, unlike "abc", which leaves the last
  // remainder standing.
  EXPECT_EQ(page->field("after_money")->getText(), "100");
  struct Case {
    const char* amount;
    const char* password;
    const char* said;
  };
  // 100.01 is one fen too many and is refused, while exactly 100 passes the amount check and gets
  // as far as the missing password. The whole of the cash may therefore be taken.
  for (const Case& c : {Case{"", "secret1", "请输入提取金额"}, Case{"0", "secret1", "请输入提取金额"},
                        Case{"100.01", "secret1", "提取人员提取金额不能大于当前剩余金额"},
                        Case{"100", "", "请输入老板账号密码"}}) {
    fill(page, c.amount, c.password);
    runDetached(page->take(), "test take");
    EXPECT_EQ(toast(), QString::fromUtf8(c.said)) << c.amount;
  }
  EXPECT_EQ(server.requestsTo(kTakingsTake).size(), 0);
  // Declined: nothing is sent.
  server.on(kTakingsBooked, Reply::json(failAnswer(9004, "没有数据")));
  fill(page, "100", "secret1");
  // take() is started without waiting for its end, because it goes on only after the dialog that
  // the next line answers.
  runDetached(page->take(), "test take");
  EXPECT_EQ(confirm(false), "确定要提取100元吗？");
  EXPECT_EQ(server.requestsTo(kTakingsTake).size(), 0);
}

TEST_F(BusinessSearchPagesTest, ATakePostsTheDigestOnceAndClosesWithTheAmountAfterItsTip) {
  server.on(kTakingsBooked, Reply::json(failAnswer(9004, "没有数据")));
  server.on(kTakingsTake, Reply::json(okAnswer()));
  QVariant result;
  auto* page = push(new BusinessSearchEditPage({.person = takingsHolder(300)}), [&](const QVariant& r) { result = r; });
  // A QPointer turns null when the page is deleted, so the closing can be checked without holding
  // a dangling pointer.
  QPointer<BaseHotKeyPage> held(page);
  fill(page, "100", "secret1");
  runDetached(page->take(), "test take");
  EXPECT_EQ(confirm(), "确定要提取100元吗？");
  EXPECT_EQ(toast(), "提取成功");
  EXPECT_TRUE(closes(held));
  ASSERT_EQ(server.requestsTo(kTakingsTake).size(), 1);
  // The form is compared as an ordered list of pairs, so an extra field, such as an empty remark,
  // would fail as surely as a wrong value.
  EXPECT_EQ(pageForm(server.requestsTo(kTakingsTake).first()),
            (QList<QPair<QString, QString>>{{"password", StringEx::md5String(QStringLiteral("secret1"))},
                                            {"money", "100"},
                                            {"employeeid", "3"}}));
  // The type is checked first, since value<Money>() on another type could quietly give a default
  // amount.
  ASSERT_EQ(result.metaType(), QMetaType::fromType<Money>());
  EXPECT_EQ(result.value<Money>(), Money::fromYuan(100));

  // A remark of spaces goes as it is, first.
  auto* again = openTake(300);
  fill(again, "1", "secret1");
  // Two spaces are not empty and are not trimmed, so the remark is sent.
  again->remark = QStringLiteral("  ");
  runDetached(again->take(), "test take");
  confirm();
  toast();
  // The server keeps the first take's request as well, hence two.
  ASSERT_EQ(server.requestsTo(kTakingsTake).size(), 2);
  EXPECT_EQ(pageForm(server.requestsTo(kTakingsTake).last()).value(0), (QPair<QString, QString>{"remark", "  "}));
}

TEST_F(BusinessSearchPagesTest, ATakeWhoseAnswerWasLostIsAskedOfTheServerBeforeItGoesAgain) {
  server.on(kTakingsBooked, Reply::json(failAnswer(9004, "没有数据")));
  // Only the next take loses its connection; the request itself is still recorded, as the wait
  // below relies on.
  server.onNext(kTakingsTake, Reply::close());
  auto* page = openTake(300);
  QPointer<BaseHotKeyPage> held(page);
  fill(page, "100", "secret1");
  runDetached(page->take(), "test take");
  confirm();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kTakingsTake).size() == 1; }));
  // Reads this toast away so that the later toast() call gets the message of the second press.
  toast();  // the unknown outcome, as said
  // The server booked it: the next press finds it and sends nothing.
  server.on(kTakingsBooked, Reply::json(rowsAnswer(json(R"([{"id":77,"action":"TAKEBY","employeeId":3,"cash":100}])"))));
  // No confirmation is answered this time: the page settles the earlier take before it would ask
  // again.
  runDetached(page->take(), "test take");
  toast();
  EXPECT_TRUE(closes(held));
  // Still the one request of the first press; a second would have taken the 100 twice.
  EXPECT_EQ(server.requestsTo(kTakingsTake).size(), 1);
  const RecordedRequest asked = server.requestsTo(kTakingsBooked).last();
  // Action 4 is the code under which the scripted TAKEBY record is searched, narrowed to the
  // holder.
  EXPECT_EQ(asked.field("criteria"), "(({alias}.action = 4) and ({alias}.employeeId = 3))");
}

TEST_F(BusinessSearchPagesTest, OnlyTheBossOpensTheTakingsAndTheTake) {
  signIn(RoleEnum::MANAGER);
  for (const char* route : {"/businessSearch", "/businessSearchExtract"}) {
    NavigatorUtils::push(w->rootPage, QString::fromLatin1(route));
    EXPECT_EQ(toast(), "无此权限") << route;
  }
  // Not even a list request went out, so the right is checked before either page loads anything.
  EXPECT_EQ(server.count(), 0);
}
