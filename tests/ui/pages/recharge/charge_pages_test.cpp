/*
 * Runs the recharge, create-and-charge, commission and activity list pages as widgets, built by
 * the router from route strings and answered by a scripted server. A test scripts the replies,
 * opens a page, waits until it is mounted or loaded, changes its form or calls its save, and then
 * reads the recorded requests, the toasts, the dialogs and the value handed back. Replies are
 * scripted by path and can be replaced during a test, so the moment of a `server.on` call decides
 * which request gets which answer. Rights, stores, grades and activities sit in the static
 * GlobalInfo, which the tests fill before they open a page.
 */
#include "support/ui/page_kit.h"
#include "ui/pages/recharge/card_deduct_edit_page.h"
#include "ui/pages/recharge/customer_charge_add_page.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/pages/recharge/recharge_activity_main_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/enums/auth.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "support/recording_devices.h"
#include "support/recording_hooks.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/wait.h"
#include "ui/framework/money_request.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/checkout/consume_edit_state.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Builds the query answer for customer 1. The grade is passed as JSON text and nested as an
// object, so one member can hold a normal card or a time card. Money and bonus are yuan and add up
// to the member's total: `member(kNormal, 200, 40)` is read back as 240 yuan.
QByteArray member(const char* grade, double money = 100, double bonus = 20) {
  Json g = Json::parse(grade);
  Json m{{"id", 1}, {"name", "陈晓梅"}, {"serial", "8001"}, {"money", money}, {"bonus", bonus}, {"wx", true},
         {"grade", g}};
  return okAnswer(m);
}

// The grade that can be recharged. CreatePageTest puts it first in the grade list and expects the
// create page to start on its id 2.
const char* kNormal = R"({"id":2,"name":"普通会员卡","cardType":"NORMAL","rechargeable":1})";
// The TIME_CARD type is what turns the save button into a renewal.
const char* kTimeCard = R"({"id":7,"name":"月卡","cardType":"TIME_CARD","fee":300})";

// A signed-in cashier, the route tables and a scripted store server; the checkout and the
// member picker are recorded instead of opened.
class ChargePageTest : public PageTest {
 protected:
  // gtest constructs the fixture before it calls SetUp, so the role and the cloud id are already
  // in place when PageTest::SetUp runs.
  ChargePageTest() {
    role = RoleEnum::CASHIER;
    cloudId = 7;
  }
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::store->id = 3;
    // Grants `cr` but not `al_dr`. Tests that charge a typed amount without an activity add
    // `al_dr` themselves, and the refused renewal depends on its absence, so granting it here
    // would break that test.
    GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::cr);
    // Without this entry a page opened without a customer would bring up the real picker instead
    // of leaving a route in `recorded.opened`.
    recorded.record({QStringLiteral("CustomerMainPage")});
    // Default answers for a recharge that succeeds. A test that needs a failure or another balance
    // scripts the same path again.
    server.on(QStringLiteral("api/customer/query.do"), Reply::json(member(kNormal)));
    // The log id 31 comes back as the id of the log row in the test of the lost answer.
    server.on(QStringLiteral("api/customer/charge.do"),
              Reply::json(R"({"code":200,"result":"充值成功","logId":31})"));
    server.on(QStringLiteral("api/customer/chargesmsv2.do"), Reply::json(R"({"code":200,"result":"ok"})"));
    // The member's log, read before a charge goes: nothing yet.
    server.on(QStringLiteral("api/query/querylist.do"), Reply::json(R"({"code":9004,"result":"暂无数据"})"));
  }

  // Builds the page through the router, as the application would, and returns null if the route
  // leads to a page of another type; callers must check before using it. It returns once the page
  // is mounted, which does not mean that the member has been loaded.
  CustomerChargeAddPage* open(const QString& route) {
    auto* page = qobject_cast<CustomerChargeAddPage*>(Router::shared().buildPage(route, nullptr, {}));
    if (!page) return nullptr;
    // The callback runs when the page hands a value back, which is how a test learns that the page
    // has finished.
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // The member loaded and applied.
  CustomerChargeAddPage* openLoaded(const QString& route) {
    CustomerChargeAddPage* page = open(route);
    if (page) {
      // The query answer arrives after mounting. A save made before it would find no customer in
      // the form, so tests that charge start from here and not from open().
      EXPECT_TRUE(waitFor([page] { return page->form().customer.has_value(); }));
    }
    return page;
  }
  RecordingUiHooks hooks;  // records the way home
  RecordingSpooler spooler;
  PageRecorder recorded;  // the member picker
  // Empty until the callback given to pushPage runs, so `has_value()` tells "nothing handed back
  // yet" from a page that has finished.
  std::optional<QVariant> result;
};

}  // namespace

// The route carries no customerId, so the page has nobody to load and goes to the picker by
// itself. Leaving the picker must not close the recharge page, and a save afterwards must stop at
// the toast before any charge request.
TEST_F(ChargePageTest, WithoutAMemberThePickerOpensAndSavingAsksForOne) {
  CustomerChargeAddPage* page = open(QStringLiteral("/ChargeActivityAdd"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([this] { return !recorded.opened.isEmpty(); }));
  EXPECT_EQ(recorded.routes().first(), "/CustomerMain?selectType=1&charge=true");
  w->nav->maybePop();  // back from the picker without a member
  // Lets the pop and its callbacks finish, so that the save below meets the page as it is after
  // the picker has gone.
  drainEvents();
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择会员");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("api/customer/charge.do")).isEmpty());
}

// With a time card the page offers a renewal. There is no activity to choose and the cashier has
// no direct-charge right, so the save has to stop before a request.
TEST_F(ChargePageTest, ARenewalWithoutTheDirectRightIsRefused) {
  // Scripted before the page opens, because the page reads the member while loading and the grade
  // decides the button text.
  server.on(QStringLiteral("api/customer/query.do"), Reply::json(member(kTimeCard)));
  CustomerChargeAddPage* page = openLoaded(QStringLiteral("/ChargeActivityAdd?customerId=1&layer=1"));
  ASSERT_TRUE(page);
  QStringList buttons;
  for (auto* b : page->findChildren<MyButton*>()) buttons << b->text();
  EXPECT_TRUE(buttons.contains(QStringLiteral("续费(Ctrl+S)"))) << buttons.join(" ").toStdString();
  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择充值活动，当前权限不允许直充");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("api/customer/charge.do")).isEmpty());
}

// Follows a direct charge from the question to the closed page: 100 yuan plus 20 bonus go out
// once, the member is read again, and the new balance reaches the caller as the page's result and
// other listeners as an event.
TEST_F(ChargePageTest, AConfirmedRechargeIsSentOnceAndHandsTheReloadedMemberBack) {
  // With `al_dr` and no activity in the cache the form starts as a direct charge, which the
  // activity text confirms below.
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::al_dr);
  std::optional<CustomerInfoEvent> event;
  // Subscribed before the page opens so that the event cannot be missed. The handler writes to a
  // local variable by reference, so the subscription has to be cancelled before the test returns.
  auto sub = EventBus::instance().subscribe<CustomerInfoEvent>(w->nav, [&](const CustomerInfoEvent& e) { event = e; });
  CustomerChargeAddPage* page = openLoaded(QStringLiteral("/ChargeActivityAdd?action=0&customerId=1&tag=1&layer=1"));
  ASSERT_TRUE(page);
  ChargeForm& f = page->form();
  EXPECT_EQ(f.activityText, "直充");
  f.moneyText = QStringLiteral("100");
  f.bonusText = QStringLiteral("20");
  // The amounts were written straight into the form, past the text fields, so the page is told to
  // show them.
  page->redraw();
  page->keyCtrlS2SaveData();
  ConfirmDialog* ask = question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->contentText()->text(), "陈晓梅，普通会员卡，本次充值100元，赠送20元，是否确认充值？");
  // While the question is open a second save does nothing.
  page->keyCtrlS2SaveData();
  ask->frame()->confirmButton()->click();
  // Replaced after the first load and before the wait below, so the page opened on 100 + 20 and
  // the reload that follows the charge reads 200 + 40.
  server.on(QStringLiteral("api/customer/query.do"), Reply::json(member(kNormal, 200, 40)));
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  const auto charges = server.requestsTo(QStringLiteral("api/customer/charge.do"));
  // Two saves were made, one of them while the question was open; a size of 2 would mean that the
  // member was charged twice.
  ASSERT_EQ(charges.size(), 1);
  // In a direct charge the amount paid and the amount credited are the same 100 yuan; the bonus
  // travels in a field of its own.
  EXPECT_EQ(charges[0].field(QStringLiteral("realpay")).toDouble(), 100.0);
  EXPECT_EQ(charges[0].field(QStringLiteral("money")).toDouble(), 100.0);
  EXPECT_EQ(charges[0].field(QStringLiteral("bonus")).toDouble(), 20.0);
  EXPECT_EQ(charges[0].field(QStringLiteral("sendWx")), "false");
  EXPECT_EQ(charges[0].field(QStringLiteral("id")), "1");
  // Checked first because QVariant::value() gives a default-constructed object for another type,
  // which would make the next failure hard to read.
  ASSERT_EQ(result->metaType(), QMetaType::fromType<CustomerEntity>());
  // 200 money + 40 bonus from the reload; 120 would mean that the member loaded at the start was
  // handed back.
  EXPECT_EQ(result->value<CustomerEntity>().getTotalMoney(), Money::fromYuan(240));
  // Waited for separately, so the test does not depend on whether the event or the result comes
  // first.
  ASSERT_TRUE(waitFor([&] { return event.has_value(); }));
  EXPECT_EQ(event->type, OperationType::CHARGE);
  EXPECT_EQ(event->id, 1);
  EventBus::instance().cancel(sub);
}

// The fixture's cashier lacks the direct-charge right, so the amounts have to come from the
// activity and typing must not change them.
TEST_F(ChargePageTest, UnderAnActivityTheAmountsAreTheActivitysAndTheGiftsNameTheStore) {
  // With the confirmation switched off a save goes on to the server without a dialog to answer.
  SpUtil::set(kRechargeCheckoutConfirm, false);
  GlobalInfo::store->shopName = QStringLiteral("Tallora演示店");
  // The gift lines are a JSON text inside the JSON object, hence the escaped quotes. Their
  // shopName is null on purpose: the request must carry the current store's name in its place.
  GlobalInfo::chargeActivities << ChargeActivityEntity::fromJson(Json::parse(
      R"({"id":9,"name":"充500送50","onceCard":false,"chargeValue":500,"addValue":50,"gradeId":0,"termType":"NONE",
          "addOnceCardInfos":"[{\"serviceId\":7,\"num\":20,\"shopName\":null,\"serviceName\":\"足疗\",\"vDuration\":0,\"vTime\":0,\"newPrice\":0}]"})"));
  CustomerChargeAddPage* page = openLoaded(QStringLiteral("/ChargeActivityAdd?action=0&customerId=1&tag=1&layer=1"));
  ASSERT_TRUE(page);
  // The test never picks an activity; the page has chosen the cached one by itself.
  ASSERT_TRUE(page->form().activityChosen);
  // A cashier without the direct-charge right types into the gift field: it takes nothing.
  for (TextFieldItem* row : page->findChildren<TextFieldItem*>()) {
    // Some rows may have no controller or no text field, and both are needed to read the title and
    // to type.
    if (!row->controller() || !row->field()) continue;
    const QString title = row->controller()->title();
    // The two amounts are found by their titles; other rows, such as a remark, may well accept
    // text and are left alone.
    if (title != QStringLiteral("充值金额") && title != QStringLiteral("赠送金额")) continue;
    row->field()->editor()->setFocus();
    QTest::keyClicks(row->field()->editor(), "9999");
    EXPECT_NE(row->controller()->getText(), "9999") << title.toStdString();
  }
  // If typing had reached the form, the 9999 would show up in the amounts checked below.
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo(QStringLiteral("api/customer/charge.do")).isEmpty(); }));
  const RecordedRequest sent = server.requestsTo(QStringLiteral("api/customer/charge.do")).first();
  EXPECT_EQ(sent.field(QStringLiteral("money")).toDouble(), 500.0);
  EXPECT_EQ(sent.field(QStringLiteral("bonus")).toDouble(), 50.0);
  // The field is a text that holds a JSON array, so it is parsed a second time after the request
  // itself was read.
  const Json gifts = Json::parse(sent.field(QStringLiteral("addOnceCardInfos")).toStdString());
  ASSERT_TRUE(gifts.is_array() && gifts.size() == 1);
  EXPECT_EQ(gifts[0].value("shopName", std::string()), "Tallora演示店");
  // The 20 is the stored number of the gift line and passes through unchanged; filling in the
  // store name must not touch the rest of the line.
  EXPECT_EQ(gifts[0].value("num", 0), 20);
}

// The charge succeeds but the member cannot be read again. The page still has to close, since
// staying open would invite a second charge; it shows the server's message and prints nothing.
TEST_F(ChargePageTest, AFailedReloadAfterTheChargeClosesThePageWithoutReceipt) {
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::al_dr);
  SpUtil::set(kRechargeCheckoutConfirm, false);
  CustomerChargeAddPage* page = openLoaded(QStringLiteral("/ChargeActivityAdd?action=0&customerId=1&tag=1&layer=1"));
  ASSERT_TRUE(page);
  // The page may be deleted once it has closed; the QPointer then turns null instead of dangling.
  QPointer<CustomerChargeAddPage> alive(page);
  page->form().moneyText = QStringLiteral("100");
  // The delay keeps the charge unanswered while the second save is made; with an instant answer
  // that save might come too late to prove anything.
  server.on(QStringLiteral("api/customer/charge.do"),
            Reply::json(R"({"code":200,"result":"充值成功","logId":31})").delayed(200));
  // Must come after openLoaded(), which needs the good answer to fill the form.
  server.on(QStringLiteral("api/customer/query.do"), Reply::json(R"({"code":4000,"result":"查询失败"})"));
  page->keyCtrlS2SaveData();
  page->keyCtrlS2SaveData();  // while the charge runs
  // Closing can show in three ways: a value was handed back, the page was deleted, or the
  // navigator no longer holds it. The test accepts whichever comes first.
  ASSERT_TRUE(waitFor([&] { return result.has_value() || !alive || !w->nav->contains(alive); }));
  EXPECT_EQ(server.requestsTo(QStringLiteral("api/customer/charge.do")).size(), 1);
  EXPECT_TRUE(hooks.toasts.contains(QStringLiteral("查询失败"))) << hooks.calls.join(" ").toStdString();
  EXPECT_TRUE(spooler.jobs.isEmpty());
}

// The store server books the charge and its answer is lost (it never comes, or the
// connection closes after the server read the request, which the network stack must not send
// again): the cashier hears that the outcome is unknown, and the next Ctrl+S finds the charge
// in the member's log instead of charging again.
TEST_F(ChargePageTest, AChargeWhoseAnswerWasLostIsFoundInTheMembersLogAndNotSentAgain) {
  // A typed amount without an activity needs this right, and the log row below has to match that
  // amount.
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::al_dr);
  SpUtil::set(kRechargeCheckoutConfirm, false);
  // One of the lost answers never comes, so the wait for it has to be cut short to fit into the
  // 8000 allowed for the toast below.
  answersGiveUpAfterASecond();
  for (const LostAnswer& c : kLostAnswers) {
    SCOPED_TRACE(c.name);
    // The pending charge is kept outside the page and the fixture. Left over from the previous
    // round, it would make this round's first save look like a retry.
    MoneyRequest::forgetPending();
    // The counts below, one charge and two log reads, are per round and need an empty request
    // list.
    server.clearRequests();
    hooks.toasts.clear();
    result.reset();
    // The previous round ended with 200 + 20 scripted; this round starts again from the balance
    // before the charge.
    server.on(QStringLiteral("api/customer/query.do"), Reply::json(member(kNormal)));
    CustomerChargeAddPage* page = openLoaded(QStringLiteral("/ChargeActivityAdd?action=0&customerId=1&tag=1&layer=1"));
    ASSERT_TRUE(page);
    page->form().moneyText = QStringLiteral("100");
    page->redraw();
    server.on(QStringLiteral("api/customer/charge.do"), c.reply);
    page->keyCtrlS2SaveData();
    // The toast must say that the result is unknown and not that the charge failed, because the
    // server may have booked it.
    ASSERT_TRUE(waitFor([&] { return hooks.toasts.contains(QStringLiteral("充值结果未知，请核对后再试")); }, 8000));
    // The toast can appear while the save is still finishing. A Ctrl+S made then would be ignored,
    // and the retry below would test nothing.
    ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
    // With the outcome open the page stays, so that the cashier can check and try again from the
    // same form.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(server.requestsTo(QStringLiteral("api/customer/charge.do")).size(), 1);

    // The row the retry has to recognise: a RECHARGE of customer 1 with fee1 100, the amount typed
    // above.
    server.onNext(
        QStringLiteral("api/query/querylist.do"),
        Reply::json(
            R"({"code":200,"result":"","items":[{"id":31,"action":"RECHARGE","customer":{"id":1},"fee1":100}]})"));
    // The balance after the booked charge: 100 + 100 money and the old bonus of 20, which gives
    // the 220 checked below.
    server.on(QStringLiteral("api/customer/query.do"), Reply::json(member(kNormal, 200, 20)));
    page->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QStringLiteral("上次充值已成功，不再重复充值"));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    // Still the one charge from the first attempt: the retry read the log and sent nothing to
    // charge.do.
    EXPECT_EQ(server.requestsTo(QStringLiteral("api/customer/charge.do")).size(), 1);
    const auto asked = server.requestsTo(QStringLiteral("api/query/querylist.do"));
    // The first read came before the original charge and found nothing; the second came with the
    // retry and found the row.
    ASSERT_EQ(asked.size(), 2);
    // The `{alias}` goes out literally; the page does not replace it.
    EXPECT_EQ(asked[1].field(QStringLiteral("criteria")), QStringLiteral("({alias}.customerId = 1)"));
    ASSERT_EQ(result->metaType(), QMetaType::fromType<CustomerEntity>());
    EXPECT_EQ(result->value<CustomerEntity>().getTotalMoney(), Money::fromYuan(220));
    // Lets outstanding requests end here, so that they are not counted in the next round after the
    // list is cleared.
    settleStoreRequests();
  }
  // Leaves no pending charge behind for the tests that run later in the same process.
  MoneyRequest::forgetPending();
}

// ------------------------------------------------------------------ create and charge

namespace {

// The counterpart of kNormal: it cannot be recharged but has a fee of 50, which has to be paid
// when the card is created.
const char* kPointsGrade = R"({"id":6,"name":"积分卡","cardType":"POINTS","fee":50,"rechargeable":0})";

// Adds to the recharge fixture what creating a member needs: the rights, two grades and the
// answers for the search and the creation. The charge answer is inherited, so a test overrides it
// only to make the charge fail.
class CreatePageTest : public ChargePageTest {
 protected:
  void SetUp() override {
    ChargePageTest::SetUp();
    GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::ac) << grantedName(RoleEnum::CASHIER, AllAuth::al_dr);
    // The order matters: the page is expected to start on the first chargeable grade, and a test
    // takes the points card as `grades[1]`.
    GlobalInfo::grades = {CustomerGradeEntity::fromJson(Json::parse(kNormal)),
                          CustomerGradeEntity::fromJson(Json::parse(kPointsGrade))};
    SpUtil::set(kRechargeCheckoutConfirm, false);
    server.on(QStringLiteral("api/customer/querylist.do"), Reply::json(R"({"code":9004,"result":"数据为空"})"));
    // The created member comes back as customer 1 with an empty balance; money is added by the
    // charge that follows.
    server.on(QStringLiteral("api/customer/create.do"), Reply::json(member(kNormal, 0, 0)));
  }
  // Pushes without a result callback, because these tests judge the outcome by the routes taken,
  // the dialogs and the requests.
  CustomerCreateAndChargePage* openCreate() {
    auto* page = qobject_cast<CustomerCreateAndChargePage*>(
        Router::shared().buildPage(QStringLiteral("/CustomerCreateAndCharge"), nullptr, {}));
    if (!page) return nullptr;
    w->nav->pushPage(page);
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // Sets the text of the controllers that have this field key. A key that matches none is passed
  // over silently, so a misspelled key shows up later as an empty field and not here.
  static void type(CustomerCreateAndChargePage* page, const char* key, const QString& text) {
    for (auto* c : page->findChildren<TextEditController*>())
      if (c->fieldKey() == QString::fromUtf8(key)) c->setText(text);
  }
};

}  // namespace

// The fee is part of the create request, so a separate charge would take it twice. Afterwards the
// page goes to the main page and offers the checkout there.
TEST_F(CreatePageTest, APointsCardPaysItsFeeWithTheCreationAndSendsNoCharge) {
  CustomerCreateAndChargePage* page = openCreate();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->record().grade->id, 2);  // the first chargeable grade
  // Changing the grade has to rewrite the form: the amount becomes the fee of 50 and the activity
  // text says that a card is being opened.
  page->setGrade(GlobalInfo::grades[1]);
  EXPECT_EQ(page->form().moneyText, "50");
  EXPECT_EQ(page->form().activityText, "开卡");
  type(page, "name", u("王芳"));
  type(page, "tel", QStringLiteral("13900000001"));
  type(page, "passwd", QStringLiteral("123456"));
  type(page, "againpasswd", QStringLiteral("123456"));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo(QStringLiteral("api/customer/create.do")).isEmpty(); }));
  const auto create = server.requestsTo(QStringLiteral("api/customer/create.do")).first();
  EXPECT_EQ(create.field(QStringLiteral("money")).toDouble(), 50.0);
  // The payment method is compared with the page's own choice, so the test does not depend on
  // which one is the default.
  EXPECT_EQ(create.field(QStringLiteral("paymentid")).toLongLong(), page->form().payment.value);
  const Json customer = Json::parse(create.field(QStringLiteral("customer")).toStdString());
  EXPECT_EQ(customer["name"], "王芳");
  EXPECT_EQ(customer["passwd"], "e14fcd72fc01736928c70c08a0328de5");  // only the digest travels
  EXPECT_FALSE(customer.contains("wxpasswd"));
  // The fee travels in the request's own `money` field; inside the customer object it could be
  // taken for a balance.
  EXPECT_FALSE(customer.contains("money"));
  // The main page, the blind one in the accessible mode.
  ASSERT_TRUE(waitFor([this] { return !hooks.routes.isEmpty() && hooks.routes.last().startsWith("/main_"); }))
      << hooks.calls.join(" ").toStdString();
  ConfirmDialog* offer = question();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->contentText()->text(), "会员充值成功，是否立即结账？");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("api/customer/charge.do")).isEmpty());
}

// Creating and charging are two requests. When the second fails the member already exists, so the
// page must not create it again but offers to continue on the recharge page.
TEST_F(CreatePageTest, AFailedChargeOffersToGoOnOnTheRechargePage) {
  server.on(QStringLiteral("api/customer/charge.do"), Reply::json(R"({"code":4000,"result":"充值失败"})"));
  CustomerCreateAndChargePage* page = openCreate();
  ASSERT_TRUE(page);
  // No activity means a direct charge, so the amount below counts as typed.
  page->form().chooseActivity(std::nullopt);
  page->form().moneyText = QStringLiteral("100");
  // The form's money was written directly, so the payment amount has to be brought into line
  // before the save.
  page->form().syncPaymentAmount();
  type(page, "name", u("王芳"));
  type(page, "tel", QStringLiteral("13900000001"));
  page->keyCtrlS2SaveData();
  ConfirmDialog* ask = nullptr;
  // The condition also acts: while a toast is on top and no question is shown, it takes the toast
  // away so that the question can come up. Waiting without that could run into the time limit.
  ASSERT_TRUE(waitFor([&] {
    auto* d = topContent<ConfirmDialog>(*w);
    if (d && d->contentText()->text().startsWith(u("会员已创建"))) ask = d;
    if (!d && topContent<ToastDialog>(*w)) takeToast(*w);  // the server's failure message
    return ask != nullptr;
  }));
  EXPECT_EQ(ask->contentText()->text(), "会员已创建，但充值失败。是否立即前往会员充值页面继续处理？");
  // The failed charge is not repeated by itself; going on is left to the cashier's answer.
  EXPECT_EQ(server.requestsTo(QStringLiteral("api/customer/charge.do")).size(), 1);
}

// ------------------------------------------------------------------ card deduct settings

TEST_F(ChargePageTest, CommissionSettingsSaveOnlyWhatIsOnAndRelabelByMode) {
  // The fixture signs in a cashier, so the role is changed before the page is built.
  GlobalInfo::role = RoleEnum::BOSS;
  server.on(QStringLiteral("api/store/setoptions.do"), Reply::json(R"({"code":200,"result":"ok"})"));
  // Built by hand because open() casts to the recharge page and would return null for this one.
  auto* page = qobject_cast<CardDeductEditPage*>(Router::shared().buildPage(QStringLiteral("/CardDeductEdit"), nullptr, {}));
  ASSERT_TRUE(page);
  w->nav->pushPage(page);
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  // A store that never saved the options: card-opening commission on by percentage.
  EXPECT_TRUE(page->cardEnable);
  EXPECT_FALSE(page->chargeEnable);
  EXPECT_EQ(page->cardValue()->title(), "推荐用户办卡提成百分比");
  // Mode 1 is a fixed amount instead of a percentage. Only the card-opening label may change; the
  // one for recharges has its own mode.
  page->setCardMode(1);
  EXPECT_EQ(page->cardValue()->title(), "推荐用户办卡提成额度");
  EXPECT_EQ(page->chargeValue()->title(), "推荐用户充值提成百分比");
  page->cardValue()->setText(QString());
  // While the card commission is on, its value is the third changed option. Once it is switched
  // off below, the list shrinks to the two switches.
  EXPECT_EQ(page->changedOptions()[2].value, "0.0");  // an empty value saves 0

  // Now both commissions are off, so the save must leave out modes and values.
  page->setCardEnable(false);
  QPointer<CardDeductEditPage> alive(page);
  // The save runs on without being waited for; the waits below keep the event loop going until its
  // request has arrived.
  runDetached(page->save(), "test save");
  ASSERT_TRUE(server.waitForRequests(1));
  // Compared as text, so the order of the keys, the quoted "false" and the null cloudId are all
  // part of the check.
  EXPECT_EQ(server.last().field(QStringLiteral("option")),
            R"([{"key":"card_deduct_enable","value":"false","cloudId":null},)"
            R"({"key":"recommend_deduct_enable","value":"false","cloudId":null}])");
  EXPECT_EQ(toast(), "修改成功");
  ASSERT_TRUE(waitFor([&] { return !alive || !w->nav->contains(alive); }));
  // A successful save also updates the local options, so that code reading them later need not ask
  // the server.
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CARD_ENABLE).toBool(), false);
}

// ------------------------------------------------------------------ activity list

TEST_F(ChargePageTest, MovedRowsSaveTheirOrderAndOnlyThenTheirPriorities) {
  GlobalInfo::role = RoleEnum::BOSS;
  // Ids 1, 2, 3 get the priorities 0, 1, 2, so a changed order can be told from the original
  // numbering.
  for (int i = 1; i <= 3; ++i)
    GlobalInfo::chargeActivities << ChargeActivityEntity::fromJson(
        Json{{"id", i}, {"name", "活动" + std::to_string(i)}, {"onceCard", false}, {"priority", i - 1}});
  // The first save is refused, to show that the page and the result stay untouched until the
  // server agrees.
  server.on(QStringLiteral("api/chargeactivity/sort.do"), Reply::json(R"({"code":4000,"result":"保存失败"})"));
  auto* page = qobject_cast<RechargeActivityMainPage*>(
      Router::shared().buildPage(QStringLiteral("/RechargeActivityMain?sort=true"), nullptr, {}));
  ASSERT_TRUE(page);
  w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([page] { return page->mounted() && page->provider.size() == 3; }));
  EXPECT_EQ(page->getMenuTitle(), "保存位置");
  // The second argument is a direction, 0 up and 1 down. From 1,2,3 the first call lifts row 1 and
  // gives 2,1,3; the second lowers row 1 and gives 2,3,1.
  page->move(1, 0);
  page->move(1, 1);
  QList<qint64> shown;
  for (int i = 0; i < 3; ++i) shown << page->provider.at(i)->id.value_or(0);
  EXPECT_EQ(shown, (QList<qint64>{2, 3, 1}));

  // A refused order keeps the page open.
  runDetached(page->saveOrder(), "test order");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field(QStringLiteral("ids")), "[2,3,1]");
  // The refused save has to be over before the next one starts, or the second call could meet a
  // page that is still saving.
  ASSERT_TRUE(waitFor([page] { return !page->saving(); }));
  EXPECT_FALSE(result.has_value());

  server.on(QStringLiteral("api/chargeactivity/sort.do"), Reply::json(R"({"code":200,"result":"ok"})"));
  runDetached(page->saveOrder(), "test order");
  EXPECT_EQ(toast(), "位置保存成功");
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(result->value<OperationType>(), OperationType::REFRESH);
  // After the accepted save the cache follows the new order and is renumbered: activity 1 is now
  // last and its priority went from 0 to 2.
  EXPECT_EQ(GlobalInfo::chargeActivities[0].id, 2);
  EXPECT_EQ(GlobalInfo::chargeActivities[2].priority, 2);
}
