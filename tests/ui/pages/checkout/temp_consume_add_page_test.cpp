// The quick checkout (F4) over a scripted store server that books the bill and never answers:
// the cashier hears that the outcome is unknown, and Ctrl+S again asks the server first.

#include <gtest/gtest.h>

#include <QPointer>

#include "core/global/global_info.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/framework/money_request.h"
#include "ui/pages/checkout/temp_consume_add_page.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const QString kCheckout = QStringLiteral("api/consume/tempconsume.do");
const QString kBills = QStringLiteral("api/consume/querylist.do");

// 陈晓梅, 3700 on her stored-value card, no card password.
const char* kMember = R"({"id":2,"name":"陈晓梅","serial":"8002","money":3200,"bonus":500,"points":120,
  "grade":{"id":2,"name":"普通会员卡","item":"普通会员卡","cardType":"NORMAL"}})";

QByteArray bills(const char* items) { return QByteArray(R"({"code":200,"result":"","items":)") + items + "}"; }
// The bill the server booked for the 100 yuan taken from her card.
const char* kBooked =
    R"([{"id":55,"temperory":1,"customerId":2,"majorPaymentId":-2,"majorPaymentValue":100.0,"pointsAfterConsume":130}])";

class TempConsumeAddPageTest : public PageTest {
 protected:
  TempConsumeAddPageTest() { role = RoleEnum::CASHIER; }
  void SetUp() override {
    MoneyRequest::forgetPending();
    PageTest::SetUp();
    answersGiveUpAfterASecond();
  }
  void TearDown() override {
    PageTest::TearDown();
    MoneyRequest::forgetPending();
  }

  // The page with 100 yuan on 陈晓梅's card typed in; the payment picker it opens first is closed.
  TempConsumeAddPage* open() {
    auto* page = qobject_cast<TempConsumeAddPage*>(Router::shared().buildPage(QStringLiteral("/TempConsumeAdd")));
    if (!page) return nullptr;
    w->nav->pushPage(page);
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    EXPECT_TRUE(waitFor([this] { return w->topDialog() != nullptr; }));
    w->topDialog()->closeWith();
    drainEvents();
    TempConsumeForm& f = page->form();
    f.chooseMajor(TempConsumeForm::kMemberCard, QStringLiteral("会员卡"));
    page->setCustomerInfo(CustomerEntity::fromJson(Json::parse(kMember)));
    f.split(QStringLiteral("100"), false);
    page->redraw();
    return page;
  }
  // Answers "确认结账" with yes.
  void confirmCheckout() {
    const QString asked = confirm();
    EXPECT_TRUE(asked.endsWith(QStringLiteral("您确认要结账吗？"))) << asked.toStdString();
  }

};

}  // namespace

// The server books the checkout and its answer is lost: it never comes, or the connection
// closes after the server read the request (which the network stack must not send again).
TEST_F(TempConsumeAddPageTest, AfterTheServerBookedAndNeverAnsweredCtrlSShowsTheBillDoneAndTakesNothingTwice) {
  for (const LostAnswer& c : kLostAnswers) {
    SCOPED_TRACE(c.name);
    MoneyRequest::forgetPending();
    server.clearRequests();
    TempConsumeAddPage* page = open();
    ASSERT_TRUE(page);
    QPointer<TempConsumeAddPage> alive(page);
    server.onNext(kBills, Reply::json(bills("[]")));
    server.on(kCheckout, c.reply);
    page->keyCtrlS2SaveData();
    confirmCheckout();
    EXPECT_EQ(toast(), QStringLiteral("结账结果未知，请核对后再试"));
    ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
    drainEvents();
    EXPECT_EQ(server.requestsTo(kCheckout).size(), 1);
    ASSERT_TRUE(alive) << "the page stays for the next try";

    // Ctrl+S again: the server is asked first and shows the bill booked; no question, no second bill.
    server.onNext(kBills, Reply::json(bills(kBooked)));
    page->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QStringLiteral("上次结账已成功，不再重复结账"));
    EXPECT_EQ(toast(), QStringLiteral("恭喜您，结账成功，客户本次消费100元，卡内余额3600元，会员积分130"));
    ASSERT_TRUE(waitFor([&] { return !alive; })) << "done: the page closes";
    EXPECT_EQ(server.requestsTo(kCheckout).size(), 1);
    const auto asked = server.requestsTo(kBills);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].field(QStringLiteral("criteria")),
              QStringLiteral("(({alias}.temperory = 1) and ({alias}.customerId = 2))"));
  }
}

TEST_F(TempConsumeAddPageTest, WhenTheServerShowsNoBillTheCheckoutIsAskedAndSentAgain) {
  TempConsumeAddPage* page = open();
  ASSERT_TRUE(page);
  QPointer<TempConsumeAddPage> alive(page);
  server.onNext(kBills, Reply::json(bills("[]")));
  server.onNext(kCheckout, Reply::never());
  page->keyCtrlS2SaveData();
  confirmCheckout();
  EXPECT_EQ(toast(), QStringLiteral("结账结果未知，请核对后再试"));
  ASSERT_TRUE(waitFor([page] { return !page->saving(); }));

  // The server still cannot be reached: nothing is asked of the cashier, nothing is sent.
  server.onNext(kBills, Reply::never());
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), QStringLiteral("上次结账结果仍未知，请稍后再试"));
  ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
  EXPECT_EQ(server.requestsTo(kCheckout).size(), 1);

  // It answers now, without the bill: the checkout goes on as a new one.
  server.on(kBills, Reply::json(bills("[]")));
  server.onNext(kCheckout,
                Reply::json(R"({"code":200,"result":"结账成功","object":{"id":56,"pointsAfterConsume":130}})"));
  page->keyCtrlS2SaveData();
  confirmCheckout();
  EXPECT_EQ(toast(), QStringLiteral("恭喜您，结账成功，客户本次消费100元，卡内余额3600元，会员积分130"));
  ASSERT_TRUE(waitFor([&] { return !alive; }));
  const auto sent = server.requestsTo(kCheckout);
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[1].textFields(), sent[0].textFields());
}
