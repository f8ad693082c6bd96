/*
 * Runs the presenter's SMS and WeChat notice flows against a scripted server and checks the
 * questions asked, the requests posted and the tip shown at the end. A test starts a flow, answers
 * its dialogs with confirm(), then hands the task to runToEnd(), which closes toasts until the
 * flow finishes. Store options steer the flows: in these tests "1" asks first, "0" sends without
 * asking, and "2" for SMS sends nothing. The SMS goes before the WeChat message, to the same path,
 * and the sendWx field tells them apart. Options are global, so the fixture clears them around
 * each test.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "core/entity/zelto/customer_entity.h"
#include "core/global/global_info.h"
#include "support/fake_http_server.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using tallora::test::FakeHttpServer;
using tallora::test::Reply;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

const QByteArray kOk = R"({"code":200,"result":"ok"})";

// The reason is pasted into the JSON as it is, so it must not contain quotes or backslashes.
QByteArray refusal(const char* why) {
  return QByteArray(R"({"code":4000,"result":")") + why + R"("})";
}

class NoticePage : public BasePage {
 public:
  BasePagePresenter* p() const { return presenterAs<BasePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
};

// An smsPolicy of 0 is a member who refuses SMS, and 1 one who accepts it; wx says whether she is
// bound to WeChat.
CustomerEntity notifiedMember(qint64 smsPolicy, bool wx, qint64 id = 6) {
  CustomerEntity c;
  c.id = id;
  c.smsPolicy = smsPolicy;
  c.wx = wx;
  return c;
}

// A page on a window, the store server a scripted fake, SMS sent by the server.
class NoticeTest : public test::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Options left by other tests would change which questions appear, so each test starts from
    // none and sets what it needs.
    GlobalInfo::storeOptions.clear();
    test::setStoreOption(ZELKIOption::SMS_NOTIFY_CHENNAL, "1");
    // With "false" a bound member still gets the SMS as well as the WeChat message; the tests of
    // WeChat alone turn it on.
    test::setStoreOption(ZELKIOption::SMS_IGNORE_BINDED_WECHAT, "false");
    page = new NoticePage();
    w->nav->pushPage(page);
    ASSERT_TRUE(waitFor([this] { return page->mounted(); }));
  }
  void TearDown() override {
    PageTest::TearDown();
    GlobalInfo::storeOptions.clear();
  }

  void policies(std::initializer_list<ZELKIOption> options, const char* value) {
    for (ZELKIOption o : options) test::setStoreOption(o, value);
  }

  // Runs a flow to its end and returns the tip it showed (closed after reading).
  QString runToEnd(QCoro::Task<> task) {
    // Shared with the wrapper coroutine, because the loop below can give up while the flow is
    // still suspended and the wrapper may then set the flag after this function has returned.
    auto done = std::make_shared<bool>(false);
    QString tip;
    // Task and flag are passed as parameters and not captured: the lambda object is gone after
    // this statement, while parameters live in the coroutine's frame.
    [](QCoro::Task<> t, std::shared_ptr<bool> d) -> QCoro::Task<> {
      co_await t;
      *d = true;
    }(std::move(task), done);
    // Each pass waits for the end of the flow or for a toast. Taking the toast closes it, which
    // lets a flow that waits on it go on. A later tip replaces an earlier one, and a flow stuck on
    // an unanswered question ends the loop at the timeout and fails the check below.
    while (!*done) {
      if (!waitFor([&] { return *done || test::topContent<ToastDialog>(*w); })) break;
      if (!*done) tip = test::takeToast(*w);
    }
    EXPECT_TRUE(*done);
    // A message shown as the flow ends.
    test::drainEvents();
    // The flow may end without waiting for its last toast, so the loop can leave with that toast
    // still open. With no toast at all the result is an empty string.
    if (test::topContent<ToastDialog>(*w)) tip = test::takeToast(*w);
    return tip;
  }

  QList<test::RecordedRequest> posts() const { return server.requests(); }
  NoticePage* page = nullptr;
};

TEST_F(NoticeTest, AChangedBillAsksBothAndReportsTheWeChatFailure) {
  policies({ZELKIOption::SMS_NOTIFY_CONSUME_MODIFY, ZELKIOption::WECHAT_NOTIFY_CONSUME_MODIFY_DELETE}, "1");
  // Both notices use this path, so the answers are queued in posting order: the first is for the
  // SMS, the second for WeChat.
  server.onNext("api/consume/sendsms.do", Reply::json(kOk));
  server.onNext("api/consume/sendsms.do", Reply::json(refusal("会员未绑定微信")));
  NoticeKind kind;
  // A default NoticeKind stands for a new record, as the tests passing {} rely on, so create has
  // to be switched off for a change.
  kind.create = false;
  kind.modify = true;
  // QCoro tasks run as soon as they are called, so the first question can come up before anything
  // awaits the flow.
  auto flow = page->p()->sendSmsOrWx(page, 0, 88, notifiedMember(1, true), kind);
  EXPECT_EQ(confirm(true), QStringLiteral("是否给客户发送短信消息？"));
  EXPECT_EQ(confirm(true), QStringLiteral("是否给客户发送微信消息？"));
  // The server's reason for refusing WeChat is not passed on; the tip has a fixed text for it.
  EXPECT_EQ(runToEnd(std::move(flow)), QStringLiteral("短信发送成功，微信发送失败。"));
  const auto sent = posts();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[0].path.endsWith("api/consume/sendsms.do"));
  EXPECT_EQ(sent[0].field("id"), "88");
  EXPECT_EQ(sent[0].field("modify"), "1");
  EXPECT_EQ(sent[0].field("sendWx"), "false");
  // A flag that does not apply is left out of the request, not sent as "0".
  EXPECT_FALSE(sent[0].hasField("delete"));
  EXPECT_EQ(sent[1].field("sendWx"), "true");
  EXPECT_EQ(sent[1].field("id"), "88");
}

TEST_F(NoticeTest, ANewBillSentWithoutAskingTipsOnlyOnAFailure) {
  struct Case {
    const char* name;
    QByteArray smsAnswer;
    QByteArray wxAnswer;
    QString tip;
  };
  // Nobody was asked, so full success stays silent. Once either notice fails the tip reports both,
  // with the server's own reason for the SMS and a fixed text for WeChat.
  const Case cases[] = {
      {"both sent", kOk, kOk, QString()},
      {"sms refused", refusal("短信余额不足"), kOk, QStringLiteral("短信余额不足，微信发送成功。")},
      {"wx refused", kOk, refusal("x"), QStringLiteral("短信发送成功，微信发送失败。")},
  };
  policies({ZELKIOption::SMS_NOTIFY_CONSUME, ZELKIOption::WECHAT_NOTIFY_CONSUME}, "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.onNext("api/consume/sendsms.do", Reply::json(c.smsAnswer));
    server.onNext("api/consume/sendsms.do", Reply::json(c.wxAnswer));
    EXPECT_EQ(runToEnd(page->p()->sendSmsOrWx(page, 0, 90, notifiedMember(1, true), {})), c.tip);
    // With the policy at "0" no question may be left on the window.
    EXPECT_EQ(test::topContent<ConfirmDialog>(*w), nullptr);
    EXPECT_EQ(posts().size(), 2);
  }
}

TEST_F(NoticeTest, NoNoticeGoesWhereTheMemberOrThePolicySaysNo) {
  struct Case {
    const char* name;
    CustomerEntity customer;
    const char* smsPolicy;
    bool ignoreBound;
    int posts;
  };
  // In the first case the member refuses SMS though the store would send it; in the second the
  // store's policy stops it. Neither member is bound, so WeChat is out as well. In the third the
  // store skips SMS for bound members, which leaves one WeChat post.
  const Case cases[] = {
      {"no sms, not bound", notifiedMember(0, false), "0", false, 0},
      {"policy 2 is never", notifiedMember(1, false), "2", false, 0},
      {"bound member gets WeChat only", notifiedMember(1, true), "0", true, 1},
  };
  test::setStoreOption(ZELKIOption::WECHAT_NOTIFY_CONSUME, "0");
  server.on("api/consume/sendsms.do", Reply::json(kOk));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    test::setStoreOption(ZELKIOption::SMS_NOTIFY_CONSUME, c.smsPolicy);
    test::setStoreOption(ZELKIOption::SMS_IGNORE_BINDED_WECHAT, c.ignoreBound ? "true" : "false");
    EXPECT_EQ(runToEnd(page->p()->sendSmsOrWx(page, 0, 91, c.customer, {})), QString());
    // Asserted and not just expected, because the next check indexes the first request.
    ASSERT_EQ(posts().size(), c.posts);
    if (c.posts) {
      EXPECT_EQ(posts()[0].field("sendWx"), "true");
    }
  }
  // No member at all ends the flow quietly, without a tip.
  EXPECT_EQ(runToEnd(page->p()->sendSmsOrWx(page, 0, 91, std::nullopt, {})), QString());
}

// A bound member whose store sends her WeChat only: a failure is told on its own, not as the
// tail of an SMS report that never came.
TEST_F(NoticeTest, AWeChatOnlyFailureIsToldOnItsOwn) {
  test::setStoreOption(ZELKIOption::SMS_NOTIFY_CONSUME, "0");
  test::setStoreOption(ZELKIOption::WECHAT_NOTIFY_CONSUME, "0");
  test::setStoreOption(ZELKIOption::SMS_IGNORE_BINDED_WECHAT, "true");
  // Unlike onNext(), this one answer serves any number of requests to the path.
  server.on("api/consume/sendsms.do", Reply::json(refusal("x")));
  EXPECT_EQ(runToEnd(page->p()->sendSmsOrWx(page, 0, 92, notifiedMember(1, true), {})),
            QStringLiteral("微信发送失败。"));
  ASSERT_EQ(posts().size(), 1);
  EXPECT_EQ(posts()[0].field("sendWx"), "true");
}

TEST_F(NoticeTest, ANewRechargeAsksWithThePrefixOnlyBeforeTheSms) {
  policies({ZELKIOption::SMS_NOTIFY_RECHARGE, ZELKIOption::WECHAT_NOTIFY_RECHARGE}, "1");
  server.on("api/customer/chargesmsv2.do", Reply::json(kOk));
  auto flow = page->p()->sendChargeSmsOrWx(QStringLiteral("充值成功！"), page, 501, notifiedMember(1, true), {});
  // For a new recharge the prefix reports the recharge itself, so it opens the first question and
  // is not repeated in the second.
  EXPECT_EQ(confirm(true), QStringLiteral("充值成功！是否给客户发送短信消息？"));
  EXPECT_EQ(confirm(true), QStringLiteral("是否给客户发送微信消息？"));
  // Both were sent and the tip still appears, unlike for a bill sent without asking.
  EXPECT_EQ(runToEnd(std::move(flow)), QStringLiteral("短信发送成功，微信发送成功。"));
  const auto sent = posts();
  ASSERT_EQ(sent.size(), 2);
  for (const auto& r : sent) {
    EXPECT_TRUE(r.path.endsWith("api/customer/chargesmsv2.do"));
    EXPECT_EQ(r.field("logid"), "501");
  }
  EXPECT_EQ(sent[0].field("sendWx"), "false");
  EXPECT_EQ(sent[1].field("sendWx"), "true");
}

// Right moves to "取消" and Enter presses it: neither question sends anything.
TEST_F(NoticeTest, RightThenEnterOnTheQuestionsSendsNothing) {
  policies({ZELKIOption::SMS_NOTIFY_RECHARGE, ZELKIOption::WECHAT_NOTIFY_RECHARGE}, "1");
  server.on("api/customer/chargesmsv2.do", Reply::json(kOk));
  auto flow = page->p()->sendChargeSmsOrWx(QStringLiteral("充值成功！"), page, 501, notifiedMember(1, true), {});
  for (const char* question : {"充值成功！是否给客户发送短信消息？", "是否给客户发送微信消息？"}) {
    ConfirmDialog* d = nullptr;
    ASSERT_TRUE(waitFor([&] { return (d = test::topContent<ConfirmDialog>(*w)) != nullptr; })) << question;
    EXPECT_EQ(d->contentText()->text(), QString::fromUtf8(question));
    // Keys go to the focused widget, so pressing them before the dialog has taken focus would miss
    // it.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->contentText(); }));
    test::pressKey(Qt::Key_Right);
    test::pressKey(Qt::Key_Return);
    // Lets the answered dialog close, so that the next pass does not find it again instead of the
    // second question.
    test::drainEvents();
  }
  // Needed before the count: a post still on its way would otherwise be missed.
  runToEnd(std::move(flow));
  EXPECT_TRUE(posts().isEmpty());
}

TEST_F(NoticeTest, AChangedRechargeKeepsThePrefixOnBothQuestions) {
  policies({ZELKIOption::SMS_NOTIFY_RECHARGE_MODIFY, ZELKIOption::WECHAT_NOTIFY_RECHARGE_MODIFY_DELETE}, "1");
  NoticeKind kind;
  kind.create = false;
  kind.del = true;
  auto flow = page->p()->sendChargeSmsOrWx(QStringLiteral("删除成功！"), page, 502, notifiedMember(1, true), kind);
  // The SMS is declined here, and the second question still comes, with the prefix again.
  // Declining both ends the flow with no tip and no request.
  EXPECT_EQ(confirm(false), QStringLiteral("删除成功！是否给客户发送短信消息？"));
  EXPECT_EQ(confirm(false), QStringLiteral("删除成功！是否给客户发送微信消息？"));
  EXPECT_EQ(runToEnd(std::move(flow)), QString());
  EXPECT_EQ(posts().size(), 0);
}

TEST_F(NoticeTest, PointsGiftSmsSendsOrResendsAfterTheQuestion) {
  struct Case {
    bool isFix;
    QString question;
    QString tip;
  };
  const Case cases[] = {
      {false, QStringLiteral("确认要发送短信吗？"), QStringLiteral("发送短信成功")},
      {true, QStringLiteral("确认要补发短信吗？"), QStringLiteral("补发短信成功")},
  };
  server.on("api/customer/chargesmsv2.do", Reply::json(kOk));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isFix);
    // Drops the recorded requests only; the answer set before the loop stays in force for the
    // second case.
    server.clearRequests();
    auto flow = page->p()->fixGivePointsSendSmsOrWx(page, notifiedMember(1, false, 12), 77, 30, c.isFix);
    EXPECT_EQ(confirm(true), c.question);
    EXPECT_EQ(runToEnd(std::move(flow)), c.tip);
    ASSERT_EQ(posts().size(), 1);
    const auto r = posts()[0];
    EXPECT_TRUE(r.path.endsWith("api/customer/chargesmsv2.do"));
    EXPECT_EQ(r.field("logid"), "77");
    EXPECT_EQ(r.field("customerId"), "12");
    EXPECT_EQ(r.field("points"), "30");
    // The field is present only on a resend and missing on a first send, so its presence is
    // checked, not its value.
    EXPECT_EQ(r.hasField("fixSend"), c.isFix);
  }
}

TEST_F(NoticeTest, ResendingChecksTheMemberBeforeAsking) {
  struct Case {
    const char* name;
    std::optional<CustomerEntity> customer;
    bool isWx;
    QString tip;
  };
  const Case cases[] = {
      {"no member", std::nullopt, true, QStringLiteral("会员不存在，无法补发微信消息")},
      {"not bound", notifiedMember(1, false), true, QStringLiteral("会员未绑定微信，无法补发微信消息")},
      {"refuses sms", notifiedMember(0, true), false, QStringLiteral("该会员设置了不接受短信")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No confirm() comes first: the flow has to end by itself with the tip. A question asked
    // before these checks would leave it hanging and fail in runToEnd().
    EXPECT_EQ(runToEnd(page->p()->fixChargeSendSmsOrWx(page, c.customer, 40, c.isWx)), c.tip);
  }
  // The refund flow words the missing member differently when the message is an SMS.
  EXPECT_EQ(runToEnd(page->p()->fixBackMoneySendSmsOrWx(page, std::nullopt, 41, false)),
            QStringLiteral("会员不存在，无法发送短信消息"));
  EXPECT_EQ(posts().size(), 0);
}

TEST_F(NoticeTest, ResendingABillsWeChatPostsItAndSaysSo) {
  server.on("api/consume/sendsms.do", Reply::json(kOk));
  auto flow = page->p()->fixSendSmsOrWx(page, 88, true);
  EXPECT_EQ(confirm(true), QStringLiteral("确认要补发微信吗？"));
  EXPECT_EQ(runToEnd(std::move(flow)), QStringLiteral("补发微信成功"));
  ASSERT_EQ(posts().size(), 1);
  EXPECT_EQ(posts()[0].field("id"), "88");
  EXPECT_EQ(posts()[0].field("sendWx"), "true");
  // Unlike the points gift resend, a bill's resend carries no fixSend field.
  EXPECT_FALSE(posts()[0].hasField("fixSend"));
}

TEST_F(NoticeTest, WithoutTheServersChannelNoSmsIsPosted) {
  test::setStoreOption(ZELKIOption::SMS_NOTIFY_CHENNAL, "0");
  std::optional<std::pair<int, QString>> failed;
  SmsSend o;
  o.onError = [&](int code, const QString& message) { failed = {code, message}; };
  // Starts as true, so the false checked below must have come from the finished task.
  bool sent = true;
  [](QCoro::Task<bool> t, bool* out) -> QCoro::Task<> { *out = co_await t; }(
      page->p()->sendConsumeSms({}, Json{{"id", 1}}, o), &sent);
  ASSERT_TRUE(waitFor([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->first, 9001);
  EXPECT_EQ(failed->second, QStringLiteral("本地无法发送短信"));
  EXPECT_FALSE(sent);
  // The failure is raised locally, before any request is made.
  EXPECT_EQ(posts().size(), 0);
}

}  // namespace
