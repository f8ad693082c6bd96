/*
 * Runs the checkout pages in a test window against a scripted server, from the opening of a route
 * to the result handed back when the page closes. Time is faked, so delayed work such as loading
 * the member or telling an order it was paid happens when a test advances the clock, while answers
 * and dialogs are awaited with waitFor(). The first fixture covers opening, rights and deletion.
 * CheckoutSaveTest builds on it to settle priced bills and count what was sent, above all that
 * nothing is charged twice.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <optional>

#include "core/audio/audio_player_utils.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "support/counting_uuids.h"
#include "support/fake_time.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/consume_add_service_page.h"
#include "ui/pages/checkout/consume_edit_page.h"
#include "ui/pages/checkout/temp_consume_edit_page.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/work_order/work_order_edit_page.h"
#include "ui/shell/key_options.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/consume_confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A signed-in user, the route tables, a scripted store server and recording line and
// member pages; the clock and timers move only when the test says.
class ConsumeEditPageTest : public PageTest {
 protected:
  // Set in the constructor so that both values are in place when PageTest::SetUp() runs.
  ConsumeEditPageTest() {
    role = RoleEnum::CASHIER;
    cloudId = 7;
  }
  void SetUp() override {
    PageTest::SetUp();
    // Installed before any test opens a page, so the pages' timers are started under the fake
    // clock.
    time.install();
    // Routes to these two pages are recorded, which lets a test see what the first frame opened.
    recorded.record({QStringLiteral("CustomerMainPage"), QStringLiteral("ConsumeAddServicePage")});
    // The default member answer. Tests that need a password, a WeChat binding or another balance
    // register their own for the same path.
    server.on(QStringLiteral("api/customer/query.do"),
              Reply::json(R"({"code":200,"result":"ok","object":{"id":5,"bossId":7,"name":"林芳","money":300}})"));
  }

  // Goes through the router so that the route's query is parsed as usual. It returns null when the
  // route builds some other page, hence the ASSERT at the callers. On return the page is mounted
  // and its queued events have run, but work waiting on the clock has not.
  ConsumeEditPage* open(const QString& route, const QVariant& bill = {}) {
    QWidget* built = Router::shared().buildPage(route, nullptr, bill);
    auto* page = qobject_cast<ConsumeEditPage*>(built);
    if (!page) return nullptr;
    w->nav->pushPage(page);
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    drainEvents();
    return page;
  }
  static QString title(ConsumeEditPage* p) { return p->findChild<MyAppBar*>()->titleText()->text(); }
  // Compares the end of the path, so whatever the server address puts in front does not matter.
  bool asked(const char* path) const {
    for (const auto& r : server.requests())
      if (r.path.endsWith(QString::fromUtf8(path))) return true;
    return false;
  }

  ScopedFakeTime time{QDateTime(QDate(2024, 3, 13), QTime(12, 0))};
  PageRecorder recorded;  // the member picker and the line page
};

TEST_F(ConsumeEditPageTest, ABillNamingAMemberLoadsItHalfASecondAfterTheFirstFrame) {
  ConsumeEntity bill;
  bill.customerId = 5;
  ConsumeEditPage* page = open(QStringLiteral("/ConsumeEdit?type=0"), QVariant::fromValue(bill));
  ASSERT_TRUE(page);
  EXPECT_EQ(title(page), "会员结账");
  EXPECT_TRUE(recorded.opened.isEmpty());  // no picker: the bill names its member
  // Nothing has been asked yet because the load waits on the fake clock; 500 ms later it goes out.
  EXPECT_FALSE(asked("api/customer/query.do"));
  time.advance(500);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field(QStringLiteral("id")), "5");
  ASSERT_TRUE(waitFor([page] { return page->state().customer.has_value(); }));
  EXPECT_EQ(page->state().customerRow.value, 5);
  time.advance(100);  // the member's short pause before the service line ends
}

TEST_F(ConsumeEditPageTest, TheFirstFrameOpensThePickerOrTheServiceLine) {
  ASSERT_TRUE(open(QStringLiteral("/ConsumeEdit?type=1")));
  ASSERT_TRUE(waitFor([this] { return !recorded.opened.isEmpty(); }));
  EXPECT_EQ(recorded.routes().last(), routeText(CustomerMainRoute{.selectType = 1, .notOnceCard = true, .consume = true}));
  // Emptied so that the wait below cannot be satisfied by the picker the first page opened.
  recorded.opened.clear();
  ASSERT_TRUE(open(QStringLiteral("/ConsumeEdit")));
  ASSERT_TRUE(waitFor([this] { return !recorded.opened.isEmpty(); }));
  EXPECT_EQ(recorded.routes().last(), routeText(ConsumeAddServiceRoute{}));
}

TEST_F(ConsumeEditPageTest, BossCheckoutIsTheBosssOnly) {
  GlobalInfo::role = RoleEnum::BOSS;
  ConsumeEditPage* boss = open(QStringLiteral("/ConsumeEdit?type=1&boss=true"));
  ASSERT_TRUE(boss);
  EXPECT_EQ(title(boss), "老板结账");
  EXPECT_TRUE(boss->state().args.boss);
  GlobalInfo::role = RoleEnum::CASHIER;
  // The route still asks for boss mode. The role overrules it: the title is the ordinary member
  // one and the flag is gone from the state.
  ConsumeEditPage* cashier = open(QStringLiteral("/ConsumeEdit?type=1&boss=true"));
  ASSERT_TRUE(cashier);
  EXPECT_EQ(title(cashier), "会员结账");
  EXPECT_FALSE(cashier->state().args.boss);
}

TEST_F(ConsumeEditPageTest, StoredBillActionFollowsTheRight) {
  ConsumeEntity bill = ConsumeEntity::fromJson(Json::parse(R"({"id":8,"cdate":1710302400000})"));
  ConsumeEditPage* page = open(QStringLiteral("/ConsumeEdit?action=2"), QVariant::fromValue(bill));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getActionName(), "");
  // Without the right, edit, delete and save do nothing: no mode change, no question, no request.
  const int dialogs = w->dialogCount();
  auto pressesDoNothing = [&](ConsumeEditPage* p) {
    for (Qt::Key key : {Qt::Key_E, Qt::Key_Z, Qt::Key_S}) {
      SCOPED_TRACE(QTest::keyToAscii(key));
      QTest::keyClick(p, key, Qt::ControlModifier);
      // Lets queued work run first; otherwise the checks could pass simply because the key had not
      // been handled yet.
      drainEvents();
      EXPECT_EQ(p->pageMode, PageMode::kViewing);
      EXPECT_EQ(w->dialogCount(), dialogs);
      EXPECT_FALSE(asked("api/consume/delete.do"));
    }
  };
  pressesDoNothing(page);

  // Granted while the page is open: the menu name appears without reopening, since getActionName()
  // looks at the rights when called.
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
  EXPECT_EQ(page->getActionName(), "菜单");
  // The right is read when the key is pressed, not when the page opened.
  GlobalInfo::myAuths.clear();
  pressesDoNothing(page);
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
  // With it the same key edits.
  QTest::keyClick(page, Qt::Key_E, Qt::ControlModifier);
  drainEvents();
  EXPECT_NE(page->pageMode, PageMode::kViewing);
  // With deletion hidden, editing is the one action left, so the button names it directly instead
  // of offering a menu.
  ConsumeEditPage* hidden = open(QStringLiteral("/ConsumeEdit?action=2&hideDelete=true"), QVariant::fromValue(bill));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->getActionName(), "编辑");
}

TEST_F(ConsumeEditPageTest, CtrlSSavesTheServiceLineAndItsDeleteAnswersAtOnce) {
  GlobalInfo::store_services = {ServiceItemEntity::fromJson(Json::parse(R"({"id":7,"name":"足疗"})"))};
  GlobalInfo::employees = {EmployeeItemEntity::fromJson(Json::parse(R"({"id":1,"name":"小王"})"))};
  // With 0 stored the page returns a single ConsumeDetailEntity; a list of lines would fail the
  // type check below.
  SpUtil::set(PrefKey<qint64>{QStringLiteral("menu_function_add_item_method_mode_1"), 1}, 0);
  KeyOptions::initCtrlSKey();
  QVariant result;
  // Constructed directly, because the route for this page is being recorded by the fixture.
  auto* page = new ConsumeAddServicePage({});
  w->nav->pushPage(page, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  drainEvents();
  QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  // Checked before the value is read: QVariant::value() gives a default object when the type does
  // not convert, which would hide a wrong result.
  ASSERT_EQ(result.metaType(), QMetaType::fromType<ConsumeDetailEntity>());
  EXPECT_EQ(result.value<ConsumeDetailEntity>().serviceId, 7);

  // Cleared so that the next wait sees the second page's answer and not the first one's.
  result = {};
  AddServiceBindData data;
  data.item = ConsumeDetailEntity::fromJson(Json::parse(R"({"id":3,"serviceId":7,"serviceCount":1})"));
  auto* edit = new ConsumeAddServicePage({.action = 1, .data = data});
  w->nav->pushPage(edit, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([edit] { return edit->mounted(); }));
  // For an existing line the app bar's button deletes. No dialog is answered here; the click alone
  // yields DELETE.
  edit->findChild<MyAppBar*>()->actionButton()->click();
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
}

TEST_F(ConsumeEditPageTest, ADeletedBillIsToldToTheMemberBeforeThePageClosesAndTheQueueReloads) {
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
  // These options, together with the member's SMS policy and WeChat binding in the answer below,
  // open both channels, so two notices are expected.
  setStoreOption(ZELKIOption::SMS_NOTIFY_CHENNAL, QStringLiteral("1"));
  setStoreOption(ZELKIOption::SMS_IGNORE_BINDED_WECHAT, QStringLiteral("false"));
  // Both notices of a changed or deleted bill go without asking.
  setStoreOption(ZELKIOption::SMS_NOTIFY_CONSUME_MODIFY, QStringLiteral("0"));
  setStoreOption(ZELKIOption::WECHAT_NOTIFY_CONSUME_MODIFY_DELETE, QStringLiteral("0"));
  const char* ok = R"({"code":200,"result":"ok","object":{}})";
  server.on(QStringLiteral("api/consume/delete.do"), Reply::json(ok));
  server.on(QStringLiteral("api/consume/sendsms.do"), Reply::json(ok));
  server.on(QStringLiteral("api/queue2/getcurrentqueue.do"), Reply::json(R"({"code":200,"result":"ok","object":[]})"));
  // A member who takes SMS and has WeChat bound.
  server.on(QStringLiteral("api/customer/query.do"),
            Reply::json(R"({"code":200,"result":"ok","object":{"id":5,"bossId":7,"name":"林芳","smsPolicy":1,"wx":true}})"));

  ConsumeEntity bill = ConsumeEntity::fromJson(Json::parse(R"({"id":8,"customerId":5,"cdate":1710302400000})"));
  // Pushed by hand instead of through open(), since this test needs the callback that receives the
  // page's result.
  auto* page = qobject_cast<ConsumeEditPage*>(
      Router::shared().buildPage(QStringLiteral("/ConsumeEdit?action=2"), nullptr, QVariant::fromValue(bill)));
  ASSERT_TRUE(page);
  QVariant result;
  w->nav->pushPage(page, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  drainEvents();
  // The member has to be loaded before the deletion starts, because the notices depend on the
  // member's settings.
  time.advance(500);
  ASSERT_TRUE(waitFor([page] { return page->state().customer.has_value(); }));

  page->onTapDeleteWithCallback(8, {});
  InputDialog* reason = nullptr;
  // topContent() gives null until the dialog is on top, so the wait both finds it and stores the
  // pointer.
  ASSERT_TRUE(waitFor([&] { return (reason = topContent<InputDialog>(*w)) != nullptr; }));
  reason->controller()->setText(QStringLiteral("重复录入"));
  reason->confirm();
  ToastDialog* tip = nullptr;
  ASSERT_TRUE(waitFor([&] { return (tip = topContent<ToastDialog>(*w)) != nullptr; }));
  EXPECT_EQ(tip->messageText()->text(), "账单删除成功");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("api/consume/sendsms.do")).isEmpty());  // not before the tip closes
  tip->frame()->confirmButton()->click();

  // The queue reload is the last request in the chain, so once it has arrived the whole order can
  // be compared.
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo(QStringLiteral("api/queue2/getcurrentqueue.do")).isEmpty(); }));
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
  QStringList order;
  // Keeps the last two parts of each path and skips the member queries, whose place among the
  // others is not what is being tested.
  for (const auto& r : server.requests())
    if (!r.path.endsWith(QStringLiteral("api/customer/query.do"))) order << r.path.section('/', -2);
  EXPECT_EQ(order, (QStringList{"consume/delete.do", "consume/sendsms.do", "consume/sendsms.do", "queue2/getcurrentqueue.do"}));
  const auto sms = server.requestsTo(QStringLiteral("api/consume/sendsms.do"));
  ASSERT_EQ(sms.size(), 2);
  EXPECT_EQ(sms[0].field(QStringLiteral("id")), "8");
  EXPECT_EQ(sms[0].field(QStringLiteral("delete")), "1");
  // The first notice carries the bill's id and the delete mark; the second is the one flagged for
  // WeChat.
  EXPECT_EQ(sms[1].field(QStringLiteral("sendWx")), "true");
}


// A signed-in cashier settling bills; each bill has one priced 足疗 line by 3 and cash as
// the walk-in's payment.
class CheckoutSaveTest : public ConsumeEditPageTest {
 protected:
  void SetUp() override {
    ConsumeEditPageTest::SetUp();
    // Replaces the whole payment list, so cash with id 12 is the one payment a walk-in can get.
    GlobalInfo::payments = {PaymentEntity::fromJson(Json::parse(R"({"id":12,"name":"现金"})"))};
    // Turns off the plain confirmation. A save then goes straight to the server unless a member's
    // password is needed.
    SpUtil::set(kRechargeCheckoutConfirm, false);
    server.on(QStringLiteral("api/queue2/getcurrentqueue.do"), Reply::json(R"({"code":200,"result":"ok","object":[]})"));
    // Answers a read of the saved bill; the id matches the 77 that create.do returns.
    server.on(QStringLiteral("api/consume/query.do"),
              Reply::json(R"({"code":200,"result":"ok","object":{"id":77,"realPay":100,"debt":0}})"));
    // The audio player is a singleton that outlives the test, so its setting is remembered here
    // and put back in TearDown.
    voiceWas = AudioPlayerUtils::getInstance().voiceOpen;
  }
  void TearDown() override {
    AudioPlayerUtils::getInstance().voiceOpen = voiceWas;
    ConsumeEditPageTest::TearDown();
  }
  static ConsumeDetailEntity footLine() {
    return ConsumeDetailEntity::fromJson(Json::parse(R"({"serviceId":7,"sname":"足疗","serviceCount":1,"employeeId":3})"));
  }
  // Opened with a line (no line page opens first) and its result kept.
  ConsumeEditPage* openBill(const QString& route, ConsumeEntity bill) {
    // Overwrites whatever lines the caller's bill had.
    bill.consumeDetail = {footLine()};
    auto* page = qobject_cast<ConsumeEditPage*>(Router::shared().buildPage(route, nullptr, QVariant::fromValue(bill)));
    if (!page) return nullptr;
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    drainEvents();
    return page;
  }
  // Writes the amounts into the state instead of running the pricing, for which this fixture loads
  // no prices. The line, the service totals, the computed pay and the typed texts all get the same
  // amount, because a bill whose parts disagree would not be the one under test.
  static void price(ConsumeEditPage* p, double amount) {
    ConsumeEditState& s = p->state();
    ConsumeDetailEntity l = footLine();
    l.realPay = Money::fromYuan(amount);
    l.shouldPay = l.realPay;
    s.consumeDetail = {l};
    s.serviceShouldPay = s.serviceRealPay = s.computedRealPay = Money::fromYuan(amount);
    s.shouldPayText = s.realPayText = s.majorText = QString::number(amount);
    p->redraw();
  }
  ConsumeEditPage* memberBill(const QString& route, const char* member) {
    // Registered before the page opens, since the query goes out once the clock has moved 500 ms.
    server.on(QStringLiteral("api/customer/query.do"), Reply::json(member));
    ConsumeEntity bill;
    bill.customerId = 5;
    ConsumeEditPage* page = openBill(route, bill);
    if (!page) return nullptr;
    time.advance(500);
    EXPECT_TRUE(waitFor([page] { return page->state().customer.has_value(); }));
    // Priced last, so anything that loading the member did to the amounts is replaced by the 100.
    price(page, 100);
    return page;
  }
  QList<RecordedRequest> creates() const { return server.requestsTo(QStringLiteral("api/consume/create.do")); }
  // The boss saves 林芳's bill of 100元 on `route`: the tip it answers with, or none.
  ToastDialog* bossSavesMemberBill(const QString& route);

  // Makes serials predictable, as sn-1 and so on, and counts how many were made.
  CountingUuids uuids;
  // Empty means the page has not closed yet. A bare QVariant could not tell that from a page that
  // closed without a value.
  std::optional<QVariant> result;
  bool voiceWas = true;
};

const char* kSaved = R"({"code":200,"result":"ok","object":{"id":77}})";

// The member has a password on file, so reaching the tip without answering a dialog already shows
// that the boss was not asked. A wait that times out leaves the pointer null, which the callers
// assert on.
ToastDialog* CheckoutSaveTest::bossSavesMemberBill(const QString& route) {
  GlobalInfo::role = RoleEnum::BOSS;
  ConsumeEditPage* page = memberBill(route, R"({"code":200,"result":"ok","object":{"id":5,"bossId":7,"name":"林芳",
                                        "money":300,"passwd":"e14fcd72fc01736928c70c08a0328de5"}})");
  if (!page) return nullptr;
  server.on(QStringLiteral("api/consume/create.do"), Reply::json(kSaved));
  page->keyCtrlS2SaveData();
  ToastDialog* tip = nullptr;
  waitFor([&] { return (tip = topContent<ToastDialog>(*w)) != nullptr; });
  return tip;
}

TEST_F(CheckoutSaveTest, ABillIsSentOnceAndAFailedSaveLeavesItForARetryWithTheSameSerial) {
  ConsumeEditPage* page = openBill(QStringLiteral("/ConsumeEdit?action=0"), {});
  ASSERT_TRUE(page);
  price(page, 100);
  // The delay keeps the first save running long enough for the second Ctrl+S to fall into it.
  server.on(QStringLiteral("api/consume/create.do"), Reply::json(R"({"code":4000,"result":"网络繁忙"})").delayed(300));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([this] { return creates().size() == 1; }));
  page->keyCtrlS2SaveData();  // while the first one runs
  // Counted after the first save has ended, so a second press that was merely queued would be
  // noticed too.
  ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
  EXPECT_EQ(creates().size(), 1);
  // A refused save must leave amounts, lines and page as they were, or the retry would send a
  // different bill.
  const ConsumeEditState& s = page->state();
  EXPECT_EQ(s.majorText, "100");
  EXPECT_EQ(s.secondaryText, "0");
  EXPECT_EQ(s.consumeDetail.size(), 1);
  EXPECT_EQ(s.consumeDetail[0].realPay, Money::fromYuan(100));
  EXPECT_FALSE(result.has_value());

  server.on(QStringLiteral("api/consume/create.do"), Reply::json(kSaved));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  const auto sent = creates();
  ASSERT_EQ(sent.size(), 2);
  const Json first = Json::parse(sent[0].field(QStringLiteral("consume")).toStdString());
  const Json second = Json::parse(sent[1].field(QStringLiteral("consume")).toStdString());
  // Both attempts carry one serial and the generator ran once, which is how the server can tell a
  // retry from a second bill.
  EXPECT_EQ(first["sn"], "sn-1");
  EXPECT_EQ(second["sn"], "sn-1");
  EXPECT_EQ(uuids.made, 1);
  EXPECT_EQ(second["majorPaymentId"], 12);
  EXPECT_EQ(second["realPay"], 100.0);
  EXPECT_EQ(sent[1].field(QStringLiteral("cash")), "1");
  // A walk-in bill has no member, so no password field may be sent at all.
  EXPECT_FALSE(sent[1].hasField(QStringLiteral("password")));
  ASSERT_EQ(result->metaType(), QMetaType::fromType<ConsumeEntity>());
  EXPECT_EQ(result->value<ConsumeEntity>().id, 77);
}

TEST_F(CheckoutSaveTest, TheTypedPasswordTravelsAsItsDigestAndTheResultShowsWithVoiceOff) {
  // With the voice off the result has to reach the cashier on screen.
  AudioPlayerUtils::getInstance().voiceOpen = false;
  std::optional<CustomerInfoEvent> refreshed;
  // The handler writes to a local variable, so the subscription is cancelled before the test
  // returns.
  auto sub = EventBus::instance().subscribe<CustomerInfoEvent>(w->nav, [&](const CustomerInfoEvent& e) { refreshed = e; });
  ConsumeEditPage* page = memberBill(QStringLiteral("/ConsumeEdit?action=0&type=1"),
                                     R"({"code":200,"result":"ok","object":{"id":5,"bossId":7,"name":"林芳",
                                        "money":300,"passwd":"e14fcd72fc01736928c70c08a0328de5"}})");
  ASSERT_TRUE(page);
  server.on(QStringLiteral("api/consume/create.do"), Reply::json(kSaved));
  page->keyCtrlS2SaveData();
  ConsumeConfirmDialog* ask = nullptr;
  ASSERT_TRUE(waitFor([&] { return (ask = topContent<ConsumeConfirmDialog>(*w)) != nullptr; }));
  EXPECT_FALSE(ask->tipsText()->text().endsWith(QStringLiteral("，"))) << ask->tipsText()->text().toStdString();
  // The dialog is up but unanswered, and nothing may have been sent by then.
  EXPECT_TRUE(creates().isEmpty());
  ask->passwordController()->setText(QStringLiteral("123456"));
  ask->confirm();
  ToastDialog* tip = nullptr;
  ASSERT_TRUE(waitFor([&] { return (tip = topContent<ToastDialog>(*w)) != nullptr; }));
  // The balance of 300 less the 100 spent leaves 200.
  EXPECT_EQ(tip->messageText()->text(), "结账成功，本次消费100元，卡内余额200元");
  ASSERT_EQ(creates().size(), 1);
  // What is sent equals the digest in the member's record, not the text typed into the dialog.
  EXPECT_EQ(creates()[0].field(QStringLiteral("password")), "e14fcd72fc01736928c70c08a0328de5");
  const Json bill = Json::parse(creates()[0].field(QStringLiteral("consume")).toStdString());
  EXPECT_EQ(bill["customerId"], 5);
  EXPECT_EQ(bill["majorPaymentType"], "VIP");
  // Closing the tip lets the page finish: it hands back its result, and the member pages are told
  // to refresh.
  tip->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  ASSERT_TRUE(waitFor([&] { return refreshed.has_value(); }));
  EXPECT_EQ(refreshed->type, OperationType::REFRESH);
  EXPECT_EQ(refreshed->id, 0);
  EventBus::instance().cancel(sub);
}

TEST_F(CheckoutSaveTest, TheBossIsNotAskedForTheMembersPassword) {
  ToastDialog* tip = bossSavesMemberBill(QStringLiteral("/ConsumeEdit?action=0&type=1&boss=true"));
  ASSERT_TRUE(tip);
  tip->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  ASSERT_EQ(creates().size(), 1);
  // The field is missing altogether, not merely empty.
  EXPECT_FALSE(creates()[0].hasField(QStringLiteral("password")));
}

// With the announcements on, the member's bill still says on screen that it was settled and
// what the card holds, as the quick checkout does, before the customer is told by SMS.
TEST_F(CheckoutSaveTest, TheResultShowsWithVoiceOnToo) {
  AudioPlayerUtils::getInstance().voiceOpen = true;
  // The same bill as above, now also tied to order 5, with the voice on.
  ToastDialog* tip = bossSavesMemberBill(QStringLiteral("/ConsumeEdit?action=0&type=1&boss=true&orderId=5"));
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->messageText()->text(), "结账成功，本次消费100元，卡内余额200元");
  EXPECT_FALSE(result.has_value()) << "the page waits until the result was read";
  tip->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
}

TEST_F(CheckoutSaveTest, MergedOrdersLeaveTheCacheAndTheOrderHearsOfItLater) {
  // Order 11 is not part of the merge and has to survive it.
  for (qint64 id : {5, 7, 9, 11}) {
    WorkOrderEntity o;
    o.id = id;
    GlobalInfo::orders.append(o);
  }
  std::optional<WorkOrderEvent> heard;
  auto sub = EventBus::instance().subscribe<WorkOrderEvent>(w->nav, [&](const WorkOrderEvent& e) { heard = e; });
  ConsumeEditPage* page = openBill(QStringLiteral("/ConsumeEdit?action=0&orderId=5"), {});
  ASSERT_TRUE(page);
  // The route names one order; the merged ones are put into the state directly.
  page->state().orderIds = {5, 7, 9};
  price(page, 100);
  server.on(QStringLiteral("api/consume/create.do"), Reply::json(kSaved));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(creates()[0].field(QStringLiteral("ordercriteria")), "[5,7,9]");
  QList<qint64> left;
  for (const auto& o : GlobalInfo::orders) left << o.id.value_or(0);
  EXPECT_EQ(left, (QList<qint64>{11}));  // the bill's own order is paid as a whole too
  // The page has closed, but the event waits on a 200 ms timer. As the clock stands still until
  // advanced, this check does not depend on how fast the test runs.
  EXPECT_FALSE(heard.has_value());
  time.advance(200);
  ASSERT_TRUE(waitFor([&] { return heard.has_value(); }));
  EXPECT_EQ(heard->orderId, 5);
  EXPECT_EQ(heard->type, 2);
  EXPECT_EQ(heard->extra1, 0);
  EXPECT_EQ(heard->extra2, 0);
  EventBus::instance().cancel(sub);
}

// Two rows of 足疗 by employee 3 on order 5; settled ones carry the bill's id.
Json workOrder(std::optional<qint64> consumeId) {
  Json rows = Json::array();
  for (qint64 id : {51, 52}) {
    Json d{{"id", id},
           {"orderId", 5},
           {"serviceCount", 1.0},
           {"assignType", "QUEUE"},
           {"duration", 60},
           {"cdate", 1710300000000},
           {"service", Json{{"id", 7}, {"name", "足疗"}, {"item", "足疗"}}},
           {"employee", Json{{"id", 3}, {"sn", "03"}, {"name", "小李"}, {"item", "03号，小李"}}}};
    // An open row has no consumeId at all; a settled one carries the bill's id. allSettled() is
    // later expected to hold once both rows have it.
    if (consumeId) d["consumeId"] = *consumeId;
    rows.push_back(d);
  }
  return Json{{"id", 5}, {"remark", ""}, {"orderDetail", rows}};
}

TEST_F(CheckoutSaveTest, AWorkOrderSettledAtCheckoutLeavesTheOpenOrdersAndIsNotOfferedAgain) {
  const auto answer = [](const Json& order) {
    return Reply::json(okAnswer(order));
  };
  // At first the server describes the order as open, with no bill id on its rows.
  server.on(QStringLiteral("api/order/query.do"), answer(workOrder(std::nullopt)));
  server.on(QStringLiteral("api/order/querylist.do"), Reply::json(R"({"code":9004,"result":"没有数据"})"));
  server.on(QStringLiteral("api/consume/create.do"), Reply::json(kSaved));
  // Put among the open orders, so that its removal can be seen after the checkout.
  GlobalInfo::orders = {WorkOrderEntity::fromJson(workOrder(std::nullopt))};
  pushRoute(w->rootPage, WorkOrderEditRoute{.action = PageMode::kViewing, .order = WorkOrderEntity::fromJson(workOrder(std::nullopt))});
  // QPointer turns null when the page is destroyed, so the later checks cannot touch a deleted
  // widget.
  QPointer<WorkOrderEditPage> order;
  QPointer<QWidget> orderEntry;  // the page, or the box it shows in
  ASSERT_TRUE(waitFor([&] {
    for (QWidget* e : w->nav->entries()) {
      auto* p = qobject_cast<WorkOrderEditPage*>(e);
      if (!p) p = e->findChild<WorkOrderEditPage*>();
      if (p && p->mounted()) {
        order = p;
        orderEntry = e;
      }
    }
    // Ready once the page has asked for its order and shows no dialog any more; the settle button
    // is looked up after that.
    return order && !server.requestsTo(QStringLiteral("api/order/query.do")).isEmpty() && !order->isShowDialog();
  }));
  const auto settleButton = [&]() -> MyButton* {
    // isVisibleTo() asks whether the button would show if the page did, so the answer holds even
    // when the page itself is covered.
    for (auto* b : order->findChildren<MyButton*>())
      if (b->text() == QStringLiteral("普通结账") && b->isVisibleTo(order)) return b;
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return settleButton() != nullptr; }));

  settleButton()->click();
  ConsumeEditPage* bill = nullptr;
  ASSERT_TRUE(waitFor([&] {
    QWidget* top = w->nav->top();
    // The bill page may be the top entry itself or sit inside a box, so both are tried.
    bill = qobject_cast<ConsumeEditPage*>(top);
    if (!bill && top) bill = top->findChild<ConsumeEditPage*>();
    return bill && bill->mounted();
  }));
  // The order id in the arguments is what ties the bill to the order. price() below swaps the
  // lines but leaves it alone.
  EXPECT_EQ(bill->state().args.orderId, 5);
  // The server books the bill and settles the order's rows.
  server.on(QStringLiteral("api/order/query.do"), answer(workOrder(77)));
  price(bill, 200);
  bill->keyCtrlS2SaveData();
  // The bill page has closed and the order's page is on top again.
  ASSERT_TRUE(waitFor([&] { return w->nav->top() == orderEntry.data(); }));
  EXPECT_EQ(creates().size(), 1);
  EXPECT_TRUE(GlobalInfo::orders.isEmpty()) << "the paid order left the open orders at once";
  time.advance(200);  // the order's page hears of it
  ASSERT_TRUE(waitFor([&] {
    const auto& rows = order->order().orderDetail;
    return rows && !rows->isEmpty() && rows->first().consumeId.value_or(0) == 77 && !order->isShowDialog();
  }));  // the reload's answer is in
  drainEvents();
  // The waits above read through this pointer; it must still be alive for the direct calls that
  // follow.
  ASSERT_TRUE(order);
  EXPECT_TRUE(order->allSettled());
  EXPECT_FALSE(settleButton()) << "no 普通结账 on a settled order";
  EXPECT_TRUE(GlobalInfo::orders.isEmpty()) << "the reload does not bring the paid order back";
  order->settleAccount(10);  // even asked directly: no second bill
  drainEvents();
  EXPECT_EQ(w->nav->top(), orderEntry.data());
  EXPECT_EQ(creates().size(), 1);
}

// A goods sale carries no serial: its answer lost after the server booked it, Ctrl+S again
// finds the sale in the server's list and sells nothing twice.
TEST_F(CheckoutSaveTest, AGoodsSaleWhoseAnswerWasLostIsFoundInTheSalesAndNotSentAgain) {
  const QString sell = QStringLiteral("api/expense/sell.do"), sales = QStringLiteral("api/expense/queryselllist.do");
  ConsumeEditPage* page = openBill(QStringLiteral("/ConsumeEdit?action=0"), {});
  ASSERT_TRUE(page);
  // Turns null when the page is destroyed, which is the sign used below that it has left.
  QPointer<ConsumeEditPage> alive(page);
  ConsumeEditState& s = page->state();
  // Turns the bill into a pure goods sale: the service line and its totals go, one item at 30
  // comes in, and the totals and texts follow. Such a sale is sent to sell.do.
  s.consumeDetail.clear();
  s.serviceShouldPay = s.serviceRealPay = Money();
  SupplyDetailEntity goods = SupplyDetailEntity::fromJson(Json::parse(R"({"goodId":4,"gname":"精油","goodCount":1})"));
  goods.shouldPay = goods.realPay = Money::fromYuan(30);
  s.supplyDetail = {goods};
  s.goodsShouldPay = s.goodsRealPay = s.computedRealPay = Money::fromYuan(30);
  s.shouldPayText = s.realPayText = s.majorText = QStringLiteral("30");
  page->redraw();

  // Queued for one request: the first look at the sales list finds nothing, so the sale is sent.
  server.onNext(sales, Reply::json(R"({"code":9004,"result":"暂无数据"})"));
  server.on(sell, Reply::close());  // read, carried out, never answered
  page->keyCtrlS2SaveData();
  // A lost answer is neither success nor failure, so the message asks to check first, and the page
  // stays open.
  EXPECT_EQ(toast(), QStringLiteral("结账结果未知，请核对后再试"));
  ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
  ASSERT_EQ(server.requestsTo(sell).size(), 1);
  const Json sent = Json::parse(server.requestsTo(sell)[0].field(QStringLiteral("expense")).toStdString());
  EXPECT_EQ(sent["majorPaymentValue"], 30.0);

  // Now the list holds a sale with the same customer, payment and amount as the one sent: 0, 12
  // and 30. That match lets the page treat the sale as done.
  server.onNext(sales, Reply::json(R"({"code":200,"result":"ok","items":[
    {"id":41,"customerId":0,"majorPaymentId":12,"majorPaymentValue":30.0}]})"));
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), QStringLiteral("上次结账已成功，不再重复结账"));
  ASSERT_TRUE(waitFor([&] { return !alive; })) << "done: the page leaves as after its own sale";
  // Still the one request from the first attempt.
  EXPECT_EQ(server.requestsTo(sell).size(), 1);
  const auto asked = server.requestsTo(sales);
  ASSERT_EQ(asked.size(), 2);
  // A walk-in is looked up as customer 0, the same value the listed sale carries.
  EXPECT_EQ(asked[1].field(QStringLiteral("criteria")), QStringLiteral("({alias}.customerId = 0)"));
}

TEST_F(ConsumeEditPageTest, AQuickRecordIsCorrectedOnlyWithTheRightAndSendsBothAmountsAsItsPay) {
  GlobalInfo::payments = {PaymentEntity::fromJson(Json::parse(R"({"id":12,"name":"现金"})"))};
  const ConsumeEntity record = ConsumeEntity::fromJson(Json::parse(
      R"({"id":40,"temperory":1,"majorPaymentId":12,"majorPaymentValue":80,"cdate":1710302400000})"));
  // A page class of its own, so the open() helper, which casts to ConsumeEditPage, cannot be used.
  auto* page = qobject_cast<TempConsumeEditPage*>(
      Router::shared().buildPage(QStringLiteral("/TempConsumeEdit?action=2"), nullptr, QVariant::fromValue(record)));
  ASSERT_TRUE(page);
  QVariant result;
  w->nav->pushPage(page, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  EXPECT_EQ(page->getActionName(), "");
  // The record names no customer, so there is nobody to load.
  EXPECT_FALSE(asked("api/customer/query.do"));  // no member on the record
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
  EXPECT_EQ(page->getActionName(), "菜单");

  server.on(QStringLiteral("api/consume/updatev2.do"),
            Reply::json(R"({"code":200,"result":"ok","object":{"id":40,"realPay":95}})"));
  page->setPageMode(PageMode::kEditing);
  page->edit().majorText = QStringLiteral("95");
  // save() waits for the dialogs that are answered further down, so it is started without being
  // waited for.
  runDetached(page->save(), "test save");
  ConfirmDialog* ask = nullptr;
  ASSERT_TRUE(waitFor([&] { return (ask = topContent<ConfirmDialog>(*w)) != nullptr; }));
  EXPECT_EQ(ask->contentText()->text(), "确定要修改该快速结账记录吗？");
  ask->frame()->confirmButton()->click();
  ToastDialog* tip = nullptr;
  ASSERT_TRUE(waitFor([&] { return (tip = topContent<ToastDialog>(*w)) != nullptr; }));
  EXPECT_EQ(tip->messageText()->text(), "快速消费记录修改成功");
  const auto sent = server.requestsTo(QStringLiteral("api/consume/updatev2.do"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].field(QStringLiteral("id")), "40");
  EXPECT_EQ(sent[0].field(QStringLiteral("sendWx")), "0");
  const Json consume = Json::parse(sent[0].field(QStringLiteral("consume")).toStdString());
  // The 95 typed as the main payment becomes both the price and the pay, in place of the stored
  // 80.
  EXPECT_EQ(consume["shouldPay"], 95.0);
  EXPECT_EQ(consume["realPay"], 95.0);
  // The page edits its own copy; the opener's record still says 80.
  EXPECT_EQ(record.majorPaymentValue, Money::fromYuan(80));  // the opener's record is untouched
  // The result arrives after the tip has been closed, and it carries the id of the corrected
  // record.
  tip->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  EXPECT_EQ(result.value<ConsumeEntity>().id, 40);
}

}  // namespace
