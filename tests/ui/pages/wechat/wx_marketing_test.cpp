// The official account's broadcasts: the month's count and its limit of four, the sending
// (asked first, one post per press), a past broadcast shown only, and the list with its own
// words for an empty answer.

#include <QLabel>

#include "core/enums/role.h"
#include "support/fake_time.h"
#include "support/ui/page_kit.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wx_marketing_pages.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The server's answers and the records of its requests are both looked up by these paths.
const QString kWxbcCount = u("api/wx/querybroadcastcount.do");
const QString kWxbcSend = u("api/wx/broadcast.do");
const QString kWxbcList = u("api/wx/querybroadcastlist.do");
const QString kWxbcAsk = u("一旦发送不可在本软件中修改或撤销，如果是自有公众号，请到微信后台网页端进行修改或撤销操作，是否确认发送？");

class WxMarketingTest : public PageTest {
 protected:
  // The compose page once this month's count has been read.
  WxKfMarketingEditPage* compose(int count) {
    // The count is a bare number in the answer's data. It is set before the page opens, because
    // the page asks for it on opening.
    server.on(kWxbcCount, Reply::json(okAnswer(Json(count))));
    auto* page = open(WxMarketingEditRoute{});
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a pointer. The wait makes sure that a test does not press send while the count is
    // still unknown.
    EXPECT_TRUE(page && waitFor([&] { return page->provider() && page->provider()->count() == count; }));
    EXPECT_TRUE(server.waitForRequests(1));
    return page;
  }
  // Writes the message straight into the page and presses its button, so it starts at the page's
  // own checks and not at the text field.
  void send(WxKfMarketingEditPage* page, const QString& text) {
    page->message = text;
    page->actionButton()->click();
  }
  // Nothing asked (or said) by now.
  bool noQuestion() {
    // Pending events are run first; a dialog that was about to open would otherwise be missed and
    // its absence would prove nothing.
    drainEvents();
    return topContent<ConfirmDialog>(*w) == nullptr;
  }
  bool noToast() {
    drainEvents();
    return topContent<ToastDialog>(*w) == nullptr;
  }

  // The month asked for, the time of a new broadcast and the text of its row all follow from this
  // moment, so they can be compared exactly.
  ScopedFixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
  }
};

// A broadcast sent earlier in the clock's month, used to open the page for viewing.
WxBroadcastEntity wxbcPast(const char* content) {
  WxBroadcastEntity b;
  b.id = 9350;
  b.content = u(content);
  b.cdate = QDateTime(QDate(2026, 3, 1), QTime(9, 30)).toMSecsSinceEpoch();
  return b;
}

}  // namespace

TEST_F(WxMarketingTest, TheCountLineFollowsTheMonthsCountAskedForAsYearAndMonth) {
  auto* page = compose(3);
  const auto asked = server.requestsTo(kWxbcCount);
  ASSERT_EQ(asked.size(), 1);
  // Year and month are written together with a leading zero: March 2026 gives 202603.
  EXPECT_EQ(asked.first().field(u("month")), u("202603"));
  EXPECT_EQ(page->countLine(), u("您本月已经发送公众号消息 3 条，微信允许您每月最多发送 4 条公众号消息。"
                                 "用户可以在公众号历史消息中查看您曾经发送的公众号消息。"));
  // A screen reader gets the plain sentence, while the visible label is marked up and sets the
  // number between non-breaking spaces.
  EXPECT_EQ(page->countLabel()->accessibleName(), page->countLine());
  // Changing the count in the provider has to reach the label by itself; no request is made for it
  // here.
  page->provider()->initCount(2);
  EXPECT_TRUE(page->countLabel()->text().contains(u("&nbsp;2&nbsp;")));
  EXPECT_EQ(page->actionButton()->text().startsWith(u("发送")), true);
}

TEST_F(WxMarketingTest, AtFourTheQuestionComesFirstThenTheLimitAndNothingIsPosted) {
  auto* page = compose(4);
  send(page, u("周末八折"));
  // The limit is looked at after the user has confirmed: with a count of 4 the question still
  // appears, and its acceptance leads to the refusal instead of a post.
  EXPECT_EQ(confirm(true), kWxbcAsk);
  EXPECT_EQ(toast(), u("每月最多群发4条消息"));
  EXPECT_TRUE(server.requestsTo(kWxbcSend).isEmpty());
  EXPECT_EQ(page->message, u("周末八折"));

  // Refused before any question: an empty text, or blanks only.
  for (const QString& text : {QString(), u("  ")}) {
    // The text is checked before the question, so neither an empty message nor one of blanks gets
    // as far as the limit.
    send(page, text);
    EXPECT_EQ(toast(), u("请输入消息内容"));
    EXPECT_TRUE(noQuestion());
  }
}

TEST_F(WxMarketingTest, AtThreeOneMoreIsSentOnceAndTheNewBroadcastGoesBack) {
  QVariant result;
  server.on(kWxbcCount, Reply::json(okAnswer(Json(3))));
  // Pushed with a callback instead of opened by its route, so that the value the page hands back
  // on closing can be caught.
  auto* page = push(new WxKfMarketingEditPage(WxMarketingEditRoute{}), [&](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([&] { return page->provider()->count() == 3; }));
  // The post stays out for 300 ms, which leaves time for the save shortcut and another click while
  // it runs.
  server.on(kWxbcSend, Reply::json(okAnswer()).delayed(300));
  send(page, u("周末八折"));
  EXPECT_EQ(confirm(true), kWxbcAsk);
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo(kWxbcSend).isEmpty(); }));
  // A second press while the post is out does nothing.
  page->keyCtrlS2SaveData();
  page->actionButton()->click();
  EXPECT_TRUE(noQuestion());
  EXPECT_EQ(toast(), u("群发消息发送成功"));
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto sent = server.requestsTo(kWxbcSend);
  // One post for three presses: the first click, the shortcut and the second click.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().field(u("message")), u("周末八折"));
  const auto back = result.value<WxBroadcastEntity>();
  EXPECT_EQ(back.content, u("周末八折"));
  // The server's answer carries no broadcast, so the page builds the one it returns and stamps it
  // with the current time.
  EXPECT_EQ(back.cdate, clock.nowMs());
}

TEST_F(WxMarketingTest, AFailedCountLetsTheServerDecideAndARefusalKeepsTheText) {
  server.on(kWxbcCount, Reply::json(failAnswer(5000, u("服务器繁忙"))));
  auto* page = open(WxMarketingEditRoute{});
  ASSERT_TRUE(page && server.waitForRequests(1));
  // The count was asked for behind a waiting dialog, so its disappearance tells that the failed
  // answer has been dealt with.
  ASSERT_TRUE(waitFor([&] { return page->presenter() && !page->isShowDialog(); }));
  EXPECT_TRUE(noToast());  // the count's failure says nothing
  // With no count read the page goes on with 0, which is below its own limit of four, so the
  // message can still be posted and the server has the last word.
  EXPECT_TRUE(page->countLine().startsWith(u("您本月已经发送公众号消息 0 条")));
  server.on(kWxbcSend, Reply::json(failAnswer(4000, u("每月最多群发4条消息"))));
  send(page, u("新品到店"));
  EXPECT_EQ(confirm(true), kWxbcAsk);
  EXPECT_EQ(toast(), u("每月最多群发4条消息"));
  EXPECT_EQ(server.requestsTo(kWxbcSend).size(), 1);
  // After the server's refusal the page stays open with the text in it, so the user does not have
  // to write it again.
  EXPECT_TRUE(page->mounted());
  EXPECT_EQ(page->message, u("新品到店"));
}

TEST_F(WxMarketingTest, APastBroadcastIsShownOnlyAndNeverSentAgain) {
  server.on(kWxbcCount, Reply::json(okAnswer(Json(1))));
  auto* page = open(WxMarketingEditRoute{.action = PageMode::kViewing, .broadcast = wxbcPast("周末八折")});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pageMode, BaseUpdateChangeDateState::kViewing);
  EXPECT_FALSE(page->actionButton()->isVisible());
  EXPECT_EQ(page->input()->controller()->text(), u("周末八折"));
  EXPECT_FALSE(page->input()->field()->editor()->isEnabled());
  // Neither the edit shortcut nor the save shortcut may bring a past broadcast out of viewing, or
  // it could be sent a second time.
  pressKey(Qt::Key_E, Qt::ControlModifier);
  page->keyCtrlS2SaveData();
  EXPECT_EQ(page->pageMode, BaseUpdateChangeDateState::kViewing);
  EXPECT_TRUE(noQuestion());
  EXPECT_TRUE(server.requestsTo(kWxbcSend).isEmpty());
}

TEST_F(WxMarketingTest, TheListSaysAnEmptyAnswerInItsOwnWordsAndTakesTheSentBroadcast) {
  // Code 9004 means that nothing was found. The list puts its own sentence in place of the
  // server's, unlike for the 5000 further down, whose message is shown as it came.
  server.on(kWxbcList, Reply::json(failAnswer(9004, u("查询失败"))));
  auto* page = open(WxMarketingListRoute{});
  ASSERT_TRUE(page);
  EXPECT_EQ(toast(), u("没有找到营销消息记录"));
  const auto asked = server.requestsTo(kWxbcList);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first().field(u("page")), u("1"));
  EXPECT_EQ(asked.first().field(u("order")), u(R"({"direction":1,"field":"cdate"})"));
  EXPECT_EQ(page->provider.size(), 0);

  // The recorder takes the place of the compose page: it notes how the page was opened and lets
  // the test decide what it returns.
  PageRecorder rec({u("WxKfMarketingEditPage")});
  page->onTapAdd();
  ASSERT_TRUE(waitFor([&] { return !rec.opened.isEmpty(); }));
  EXPECT_EQ(rec.opened.first().values.integer(u("action")), 0);
  WxBroadcastEntity sent;
  sent.content = u("周末八折");
  sent.cdate = clock.nowMs();
  // The list request is still set to fail, so the row that appears can come only from this
  // returned broadcast.
  rec.answer(QVariant::fromValue(sent));
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  EXPECT_EQ(page->rowAt(0)->content, u("周末八折"));
  EXPECT_EQ(page->rowAt(0)->getDescription(), u("2026-03-05 10:00:00"));

  // Another failure is said with its own message; the rows stay.
  server.on(kWxbcList, Reply::json(failAnswer(5000, u("服务器繁忙"))));
  page->listPresenter()->onRefresh();
  EXPECT_EQ(toast(), u("服务器繁忙"));
  // A failed refresh must not empty the list, so the broadcast taken over above is still there.
  EXPECT_EQ(page->provider.size(), 1);
}

TEST_F(WxMarketingTest, TheListAndItsPageAreTheBosssOnly) {
  signIn(RoleEnum::MANAGER);
  // Both pages are recorded, so an empty record at the end shows that the refusal came before
  // either was opened.
  PageRecorder rec({u("WxKfMarketingListPage"), u("WxKfMarketingEditPage")});
  for (const QString& route : {routeText(WxMarketingListRoute{}), routeText(WxMarketingEditRoute{})}) {
    // The routes are pushed by their text, without the buttons that lead to them, so the refusal
    // has to come from the route itself.
    NavigatorUtils::push(w->rootPage, route, {});
    EXPECT_EQ(toast(), u("无此权限")) << route.toStdString();
  }
  EXPECT_TRUE(rec.opened.isEmpty());
}
