// The quick checkout against the local stand-in, whose answer to the checkout is lost on the
// way back (a scripted server in between hands every request on and drops that one answer):
// the card is charged once, and the cashier's second Ctrl+S shows the bill the stand-in booked.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "support/fake_connectivity.h"
#include "support/fake_http_server.h"
#include "support/recording_voice.h"
#include "support/ui/road_client.h"
#include "support/store_session.h"
#include "ui/framework/money_request.h"
#include "ui/pages/account/login_page.h"
#include "ui/pages/checkout/temp_consume_add_page.h"
#include "ui/shell/shell_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/consume_confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Looks only at the top route and gives null when that is a page or a dialog with other content,
// so a dialog covered by another one is not found.
template <class T>
T* topOf(Navigator* nav) {
  auto* r = qobject_cast<ElasticDialogRoute*>(nav->top());
  return r ? qobject_cast<T*>(r->content()) : nullptr;
}

// Reads the text before closing the toast, then drains the events so that the next call finds the
// message after it. When no toast appears in time it returns an empty text, and the caller's
// comparison fails.
QString takeMessage(Navigator* nav) {
  ToastDialog* t = nullptr;
  if (!waitFor([&] { return (t = topOf<ToastDialog>(nav)) != nullptr; })) return {};
  const QString text = t->messageText()->text();
  closeDialogOf(t);
  drainEvents();
  return text;
}

// Asks the server, not the page, so it tells what was really booked. A failed request gives -1
// fen, which cannot be mistaken for an empty card.
Money balanceOf(qint64 id) {
  auto loading =
      DioUtils::instance().fetch<CustomerEntity>(QStringLiteral("api/customer/query.do"), {.params = Json{{"id", id}}});
  const NetResult<BaseEntity<CustomerEntity>> r = QCoro::waitFor(std::move(loading));
  return r.ok() && r.value().object ? r.value().object->getTotalMoney() : Money::fromFen(-1);
}

}  // namespace

TEST(QuickCheckoutStandin, AnAnswerLostAfterTheStandinBookedTheBillChargesTheCardOnceAndTheRetryShowsItDone) {
  RoadStandin road;
  QString error;
  ASSERT_TRUE(road.start(&error)) << error.toStdString();
  standin::StandinServer& standin = road.server;
  // Pending money requests outlive a single page and would carry over between tests, so they are
  // dropped here and again at the end.
  MoneyRequest::forgetPending();
  RoadClient client(road);
  ShellWindow& w = client.w;

  // The cashier signs in.
  QPointer<LoginPage> login = new LoginPage(LoginRoute{});
  w.nav()->setRootPage(login);
  ASSERT_TRUE(waitFor([&] { return login->entryDone(); }));
  login->accountText()->setText(QStringLiteral("13800138002"));
  login->passwordText()->setText(QStringLiteral("123456"));
  login->beginLogin();
  // The QPointer turns null when the login page is deleted, which marks the sign-in as finished.
  ASSERT_TRUE(waitFor([&] { return !login; }, 15000));
  ASSERT_EQ(GlobalInfo::role, RoleEnum::CASHIER);
  ASSERT_TRUE(settleStoreRequests(15000));

  // From now on the store server is reached through the scripted server in between.
  FakeHttpServer between;
  const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(standin.httpPort());
  between.on(QString(), Reply::forward(origin));
  pointStoreServerAt(between.baseUrl(QStringLiteral("/zelto/")));
  setDioTimeouts(Timeouts{5000, 1000, 5000});  // an answer is given up on after a second
  DioUtils::instance().refreshDio();
  // Proves that requests get through the server in between, and fixes the starting balance, before
  // anything is charged.
  ASSERT_EQ(balanceOf(2), Money::fromYuan(3700));

  auto* page = qobject_cast<TempConsumeAddPage*>(Router::shared().buildPage(QStringLiteral("/TempConsumeAdd")));
  ASSERT_TRUE(page);
  QPointer<TempConsumeAddPage> alive(page);
  w.nav()->pushPage(page);
  ASSERT_TRUE(waitFor([&] { return w.topDialog() != nullptr; }));  // the payment picker opens first
  // The picker is closed without a choice, since the payment is set on the form below.
  w.topDialog()->closeWith();
  drainEvents();
  auto loading =
      DioUtils::instance().fetch<CustomerEntity>(QStringLiteral("api/customer/query.do"), {.params = Json{{"id", 2}}});
  const NetResult<BaseEntity<CustomerEntity>> member = QCoro::waitFor(std::move(loading));
  ASSERT_TRUE(member.ok());
  page->form().chooseMajor(TempConsumeForm::kMemberCard, QStringLiteral("会员卡"));
  page->setCustomerInfo(*member.value().object);
  page->form().split(QStringLiteral("100"), false);
  page->redraw();

  // Holds for the next checkout request only. The request is still handed on, so the bill gets
  // booked while the page runs into its timeout.
  between.onNext(QStringLiteral("api/consume/tempconsume.do"), Reply::forward(origin).answerLost());
  page->keyCtrlS2SaveData();
  // Her card password (123456), then "确认结账".
  ASSERT_TRUE(waitFor(
      [&] {
        if (auto* d = topOf<ConsumeConfirmDialog>(w.nav())) {
          d->passwordController()->setText(QStringLiteral("123456"));
          d->confirm();
        } else if (auto* q = topOf<ConfirmDialog>(w.nav())) {
          q->frame()->confirmButton()->click();
        }
        return topOf<ToastDialog>(w.nav()) != nullptr;
      },
      15000));
  EXPECT_EQ(takeMessage(w.nav()), QStringLiteral("结账结果未知，请核对后再试"));
  // The second save must start after the first has ended, or it would not be a retry.
  ASSERT_TRUE(waitFor([&] { return !page->saving(); }));
  EXPECT_EQ(balanceOf(2), Money::fromYuan(3600)) << "the stand-in booked it";

  page->keyCtrlS2SaveData();
  EXPECT_EQ(takeMessage(w.nav()), QStringLiteral("上次结账已成功，不再重复结账"));
  // The first 20 characters end right after "100元，"; the rest of the message is not compared.
  EXPECT_EQ(takeMessage(w.nav()).left(20), QStringLiteral("恭喜您，结账成功，客户本次消费100元，"));
  ASSERT_TRUE(waitFor(
      [&] {
        // Declining the notice lets the page close, and alive then turns null.
        if (auto* d = topOf<ConfirmDialog>(w.nav())) d->frame()->cancelButton()->click();  // no notice
        return !alive;
      },
      15000));
  // One request over both saves: the retry was settled without sending the checkout again, and the
  // balance stays at 3700 - 100.
  EXPECT_EQ(between.requestsTo(QStringLiteral("api/consume/tempconsume.do")).size(), 1);
  EXPECT_EQ(balanceOf(2), Money::fromYuan(3600));
  // Requests still under way are finished first; then the timeouts and the signed-in data, shared
  // by the whole process, are reset for the next test.
  settleStoreRequests();
  setDioTimeouts(Timeouts{});
  DioUtils::instance().refreshDio();
  MoneyRequest::forgetPending();
  GlobalInfo::clearData();
}
