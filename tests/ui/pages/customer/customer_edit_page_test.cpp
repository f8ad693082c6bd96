// The member form against a scripted server: its checks, what adding, editing, a new card
// from an existing member and deleting post, and how the page ends.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/eventbus/event_bus.h"
#include "core/global/global_info.h"
#include "core/utils/string_ex.h"
#include "support/recording_hooks.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/customer/customer_edit_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {


// Drives the member form in a test window and checks what it sends, asks and hands back. The
// fixture signs in, fills the process-wide grade and payment lists, then subscribes to member
// events. A test scripts the answers it needs, opens the form, types into fields by key and saves.
// Saving runs asynchronously, so the tests wait for a number of requests, a question or the page's
// result before they compare. Where nothing may happen, they drain the event queue first and then
// look at the request count or for a dialog.
CustomerGradeEntity grade(const char* json) { return CustomerGradeEntity::fromJson(test::json(json)); }

// The two cards differ where the create flow branches. This one is rechargeable and has no fee, so
// no money is posted and a recharge question follows; the points card below costs 50 and is not
// rechargeable, so it is the other way round.
const char* kStored = R"({"id":1,"name":"储值卡","cardType":"NORMAL","rechargeable":1})";
const char* kPoints = R"({"id":6,"name":"积分卡","cardType":"POINTS","fee":50})";

class CustomerEditTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::BOSS);
    // Assigned anew for each test because the list is global and some tests replace it. A form
    // opened for a new member shows the stored-value card, the first one here.
    GlobalInfo::grades = {grade(kStored), grade(kPoints)};
    PaymentEntity cash;
    // This id comes back as paymentid in the points card test, where the form has a payment
    // without one being picked.
    cash.id = 1;
    cash.name = u("现金");
    GlobalInfo::payments = {cash};
    w = std::make_unique<TestWindow>(QSize(1400, 900));
    Router::shared().clear();
    // The lambda writes into the fixture through this, so it must not be called once the fixture
    // is gone.
    EventBus::instance().subscribe<CustomerInfoEvent>(&owner, [this](const CustomerInfoEvent& e) { events.append(e); });
  }
  void TearDown() override {
    PageTest::TearDown();
    Router::shared().clear();
  }

  // Returns only once the page is mounted, so callers can reach its fields at once. A timeout is
  // recorded as a failure but still returns the page. Adding with a member and oldNew set is the
  // case of a new card made from an existing member.
  CustomerEditPage* open(PageMode action, std::optional<CustomerEntity> member = {}, bool oldNew = false) {
    auto* page = new CustomerEditPage(CustomerEditRoute{action, oldNew, std::move(member)});
    w->nav->pushPage(page, [this](const QVariant& v) { result = v; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // Fields are found by their key, such as "passwd", while rows are looked up by the label shown
  // to the user.
  void type(CustomerEditPage* page, const char* key, const char* text) { page->field(u(key))->setText(u(text)); }
  // The member travels as JSON text inside one form field, beside plain fields such as oldId. It
  // reads the latest request, so call it only while the create is the last one sent.
  Json sentCustomer() const { return Json::parse(server.last().field("customer").toStdString()); }
  RecordingUiHooks hooks;
  QObject owner;
  QList<CustomerInfoEvent> events;
  // Stays empty until the pushed page closes with a value, which is how the tests tell a finished
  // page from an open one.
  std::optional<QVariant> result;
};

// Points 40 and money 100 are deliberately not zero, so that a value carried to a new card can be
// told from one that was dropped. The password is already a digest.
CustomerEntity member() {
  return CustomerEntity::fromJson(test::json(
      R"({"id":3,"name":"吴婷","tel":"13800000003","serial":"8003","points":40,"money":100,"vdate":0,"smsPolicy":1,
          "passwd":"e14fcd72fc01736928c70c08a0328de5","grade":{"id":1,"name":"储值卡","cardType":"NORMAL","rechargeable":1}})"));
}

}  // namespace

// Each row still has the faults that later checks would report, so the message proves the order.
// The first row lacks name and phone and has passwords "1" and "2", yet only the name is
// complained about.
TEST_F(CustomerEditTest, SaveChecksComeInTheirOrderAndSendNothing) {
  struct Case {
    const char *name, *tel, *pw, *again, *refusal;
    bool grades;
  } cases[] = {
      {"", "", "1", "2", "会员姓名不能为空！", true},
      {"张三", "", "1", "2", "会员联系方式不能为空！", true},
      {"张三", "139", "1", "2", "会员卡类型不能为空！", false},
      {"张三", "139", "1", "2", "两次密码不一致！", true},
  };
  for (const Case& c : cases) {
    // Set before the form opens, because the form takes its first card type from this list; the
    // empty list gives the third row its missing card type.
    GlobalInfo::grades = c.grades ? QList<CustomerGradeEntity>{grade(kStored)} : QList<CustomerGradeEntity>{};
    auto* page = open(PageMode::kAdd);
    type(page, "name", c.name);
    type(page, "tel", c.tel);
    type(page, "passwd", c.pw);
    type(page, "againpasswd", c.again);
    page->onSaveOrUpdate();
    EXPECT_EQ(toast(), u(c.refusal)) << c.refusal;
    // The count is not reset between rows, so zero here also covers the rows before.
    EXPECT_EQ(server.count(), 0);
    EXPECT_TRUE(w->nav->contains(page));
  }
}

// Follows one save through its whole chain: look up the phone, ask, create, close with the new
// member, then offer a recharge.
TEST_F(CustomerEditTest, AddingAsksAboutAKnownPhoneAndSendsThePasswordDigestOnly) {
  // One item in the answer is enough to make the phone a known one.
  server.on("api/customer/querylist.do", Reply::json(R"({"code":200,"result":"ok","items":[{"id":9}]})"));
  server.on("api/customer/create.do", Reply::json(okAnswer(test::json(R"({"id":11,"name":"张三","serial":"",
      "grade":{"id":1,"name":"储值卡","cardType":"NORMAL","rechargeable":1}})"))));
  auto* page = open(PageMode::kAdd);
  EXPECT_EQ(page->titleText(), u("新增会员"));
  EXPECT_EQ(page->row(u("会员卡类型"))->content(), u("储值卡"));
  EXPECT_TRUE(page->field(u("passwd"))->obscureText());
  type(page, "name", "张三");
  type(page, "tel", "13900139001");
  type(page, "passwd", "123456");
  type(page, "againpasswd", "123456");
  page->onSaveOrUpdate();
  // The number counts from the start of the test: one is the lookup, two is the create.
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().path, "/store/api/customer/querylist.do");
  // The {alias} part goes out literally; the form puts only the phone into the text.
  EXPECT_EQ(server.last().field("criteria"), u("({alias}.tel = '13900139001')"));
  EXPECT_EQ(server.last().field("page"), u("1"));
  // Fetched before confirm() answers it, since the button texts can only be read while the dialog
  // is there.
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->frame()->confirmButton()->text(), u("继续创建会员"));
  EXPECT_EQ(q->frame()->cancelButton()->text(), u("取消创建"));
  EXPECT_EQ(confirm(), u("该号码系统中已有会员，是否继续创建会员?"));
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().path, "/store/api/customer/create.do");
  const Json m = sentCustomer();
  EXPECT_EQ(m.value("passwd", ""), "e14fcd72fc01736928c70c08a0328de5");
  EXPECT_FALSE(m.contains("againpasswd"));
  EXPECT_FALSE(m.contains("wxpasswd"));
  // The fallback of -1 makes a missing key fail the check instead of passing as zero. The same
  // holds for the other fallbacks used on the sent member.
  EXPECT_EQ(m.value("month", -1), 0);
  EXPECT_EQ(m.value("day", -1), 0);
  EXPECT_EQ(m.value("gender", ""), "SECRET");
  EXPECT_EQ(m.value("smsPolicy", -1), 1);
  EXPECT_FALSE(m.contains("points"));
  // This card type names no term, which is sent as FOREVER with term 0.
  EXPECT_EQ(server.last().field("field"), u("FOREVER"));
  EXPECT_EQ(server.last().field("term"), u("0"));
  EXPECT_FALSE(server.last().hasField("money"));  // a stored-value card has no fee
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  // The id is the one the server gave, so the page returns the answered member and not its own
  // form data.
  EXPECT_EQ(result->value<CustomerEntity>().id, 11);
  EXPECT_EQ(confirm(false), u("会员新建成功，是否立即充值？"));
}

TEST_F(CustomerEditTest, DecliningTheKnownPhoneQuestionCreatesNothing) {
  server.on("api/customer/querylist.do", Reply::json(R"({"code":200,"result":"ok","items":[{"id":9}]})"));
  auto* page = open(PageMode::kAdd);
  type(page, "name", "张三");
  type(page, "tel", "13900139001");
  page->onSaveOrUpdate();
  EXPECT_EQ(confirm(false), u("该号码系统中已有会员，是否继续创建会员?"));
  // Lets a create that was wrongly queued reach the server before the count is read; the one
  // request is the lookup.
  drainEvents();
  EXPECT_EQ(server.count(), 1);
  EXPECT_TRUE(w->nav->contains(page));
}

// With a phone nobody has, no question stands between the lookup and the create, so two requests
// arrive without an answer from the test.
TEST_F(CustomerEditTest, APointsCardWithAFeeIsPaidWithTheCreateAndLeadsToRecharge) {
  server.on("api/customer/querylist.do", Reply::json(R"({"code":200,"result":"ok","items":[]})"));
  server.on("api/customer/create.do", Reply::json(okAnswer(test::json(R"({"id":12,"name":"李四",
      "grade":{"id":6,"name":"积分卡","cardType":"POINTS","fee":50}})"))));
  auto* page = open(PageMode::kAdd);
  // Choosing the card fills the fee from its price, 50 becoming "50.0", and starts the deduction
  // at "0.0".
  page->setGrade(grade(kPoints));
  EXPECT_EQ(page->field(u("fee"))->getText(), u("50.0"));
  EXPECT_EQ(page->field(u("fee"))->title(), u("会费"));
  EXPECT_EQ(page->field(u("deduct"))->getText(), u("0.0"));
  ASSERT_TRUE(page->payment());
  type(page, "name", "李四");
  type(page, "tel", "13900139002");
  page->onSaveOrUpdate();
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("money"), u("50.0"));
  EXPECT_EQ(server.last().field("paymentid"), u("1"));
  // Neither was filled in, and both are left out instead of being sent empty.
  EXPECT_FALSE(server.last().hasField("referid"));
  EXPECT_FALSE(server.last().hasField("commission"));
  // The fee goes out twice, as the request's money and as text inside the member, hence the text
  // fallback.
  EXPECT_EQ(sentCustomer().value("fee", ""), "50.0");
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  // Not rechargeable: no question follows.
  drainEvents();
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
}

// The checkout offered after creating a member opens the one member checkout that the
// recharge pages open too.
TEST_F(CustomerEditTest, ATimeCardMemberIsOfferedTheMemberCheckout) {
  const char* timeCard = R"({"id":7,"name":"时效卡","cardType":"TIME_CARD"})";
  // The card type alone decides the question here: this card has neither a fee nor the
  // rechargeable mark.
  GlobalInfo::grades = {grade(kStored), grade(timeCard)};
  server.on("api/customer/querylist.do", Reply::json(R"({"code":200,"result":"ok","items":[]})"));
  server.on("api/customer/create.do", Reply::json(okAnswer(test::json(R"({"id":14,"name":"周七",
      "grade":{"id":7,"name":"时效卡","cardType":"TIME_CARD"}})"))));
  auto* page = open(PageMode::kAdd);
  page->setGrade(grade(timeCard));
  type(page, "name", "周七");
  type(page, "tel", "13900139007");
  page->onSaveOrUpdate();
  EXPECT_EQ(confirm(), u("会员新建成功，是否立即结账？"));
  // Waits for a route with a name on top, as the checkout is opened only after the question is
  // answered.
  ASSERT_TRUE(waitFor([this] { return w->nav->routeNameOf(w->nav->top()) != QString(); }));
  EXPECT_EQ(w->nav->routeNameOf(w->nav->top()), routeText(ConsumeEditRoute{.type = 1}));
}

TEST_F(CustomerEditTest, EditingSendsTheProfileFieldsOnlyAndReturnsTheChangedMember) {
  server.on("api/customer/update.do", Reply::json(okAnswer()));
  auto* page = open(PageMode::kViewing, member());
  EXPECT_EQ(page->titleText(), u("查看会员"));
  page->onSaveOrUpdate();  // viewing: nothing
  drainEvents();
  EXPECT_EQ(server.count(), 0);
  page->onTapMenu();  // "编辑"
  EXPECT_EQ(page->pageMode, BaseUpdateChangeDateState::kEditing);
  EXPECT_EQ(page->titleText(), u("编辑会员"));
  // A password cannot be changed from this form, so editing does not show its row.
  EXPECT_FALSE(page->rowLabels().contains(u("会员密码")));
  type(page, "name", "吴婷婷");
  page->onSaveOrUpdate();
  ASSERT_TRUE(server.waitForRequests(1));
  const auto& r = server.last();
  EXPECT_EQ(r.path, "/store/api/customer/update.do");
  // The whole set of keys is compared, so posting one more field fails the test. That keeps
  // balance, points, password and card type out of a profile edit. Both lists are sorted because
  // the order of the fields does not matter.
  QStringList keys = r.fieldNames();
  keys.removeAll(u("storeid"));  // the session's, added to every request
  keys.sort();
  QStringList want{"id", "name", "tel", "identity", "remark", "address", "organization", "month", "day", "lunar", "gender", "sms"};
  want.sort();
  EXPECT_EQ(keys, want);
  EXPECT_EQ(r.field("id"), u("3"));
  EXPECT_EQ(r.field("name"), u("吴婷婷"));
  EXPECT_EQ(r.field("sms"), u("1"));
  EXPECT_EQ(r.field("lunar"), u("false"));
  EXPECT_EQ(toast(), u("修改成功！"));
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  // The server's answer carries no member, so the new name must come from what was typed.
  EXPECT_EQ(result->value<CustomerEntity>().name, u("吴婷婷"));
}

TEST_F(CustomerEditTest, ANewCardKeepingTheNumberRetiresTheOldCardAndClosesThreeRoutes) {
  server.on("api/customer/create.do", Reply::json(okAnswer(test::json(R"({"id":13,"name":"吴婷","serial":"8003",
      "grade":{"id":1,"name":"储值卡","cardType":"NORMAL","rechargeable":0}})"))));
  // Two plain pages stand below the form for the routes that close together with it.
  auto* below1 = new QWidget();
  auto* below2 = new QWidget();
  w->nav->pushPage(below1);
  w->nav->pushPage(below2);
  // Taken after the two pushes. If the stack held n pages before them, this is n + 2, the form
  // makes it n + 3, and depth - 2 is n again.
  const int depth = w->nav->depth();
  auto* page = open(PageMode::kAdd, member(), true);
  EXPECT_EQ(page->titleText(), u("原资料办新卡"));
  // The stored digest is no password to show or type again.
  EXPECT_EQ(page->field(u("passwd"))->getText(), QString());
  EXPECT_EQ(page->row(u("会员卡类型"))->content(), u("储值卡"));
  EXPECT_TRUE(page->rowLabels().contains(u("是否转移积分")));
  // The number 8003 is left as it was, which brings up the warning. No phone lookup is made in
  // this mode, so the create is the first request.
  page->onSaveOrUpdate();
  EXPECT_EQ(confirm(), u("您正在进行原资料办新卡操作，该会员您没有更换会员卡号，该操作将会导致原卡作废，原卡余额也将作废，是否继续进行操作？"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().path, "/store/api/customer/create.do");
  EXPECT_EQ(server.last().field("transPoint"), u("false"));
  EXPECT_EQ(server.last().field("oldId"), u("3"));
  const Json m = sentCustomer();
  // The new card is sent without an id, and the old member travels beside it as oldId.
  EXPECT_EQ(m.value("id", -1), 0);
  EXPECT_EQ(m.value("passwd", ""), "e14fcd72fc01736928c70c08a0328de5");  // kept, not digested again
  EXPECT_FALSE(m.contains("points"));
  // The old balance of 100 is not taken along.
  EXPECT_EQ(m.value("money", -1.0), 0.0);
  ASSERT_TRUE(waitFor([this] { return !events.isEmpty(); }));
  EXPECT_EQ(events.last().type, OperationType::DELETE_SINGLE);
  // The event names the retired member 3, not the new member 13.
  EXPECT_EQ(events.last().id, 3);
  ASSERT_TRUE(waitFor([&] { return w->nav->depth() == depth - 2; }));
}

// A changed card number raises no question, so the create follows the save directly. With the
// transfer switched on, the 40 points go along in the member too.
TEST_F(CustomerEditTest, ANewCardWithTypedPasswordsSendsTheirDigest) {
  server.on("api/customer/create.do", Reply::json(okAnswer(test::json(R"({"id":14,"serial":"9001"})"))));
  auto* page = open(PageMode::kAdd, member(), true);
  type(page, "serial", "9001");
  type(page, "passwd", "654321");
  type(page, "againpasswd", "654321");
  page->setTransferPoints(true);
  page->onSaveOrUpdate();
  ASSERT_TRUE(server.waitForRequests(1));
  const Json m = sentCustomer();
  EXPECT_EQ(m.value("passwd", ""), StringEx::md5String(u("654321")).toStdString());
  EXPECT_EQ(m.value("points", -1), 40);
  EXPECT_EQ(server.last().field("transPoint"), u("true"));
}

TEST_F(CustomerEditTest, DeletingSendsTheSessionStoreAndLeavesWithDelete) {
  server.on("api/customer/delete.do", Reply::json(okAnswer()));
  // A store id that differs from the session's. The request must carry 2, which shows that the
  // preference is not what the delete reads.
  w->prefs.putInt("storeid", 9);
  auto* page = open(PageMode::kViewing, member());
  // The shortcut is a key press, so the page needs the focus before Ctrl+Z is sent.
  page->setFocus();
  pressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(confirm(), u("确定要删除会员“吴婷”吗？"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().path, "/store/api/customer/delete.do");
  EXPECT_EQ(server.last().field("id"), u("3"));
  EXPECT_EQ(server.last().field("storeid"), u("2"));
  EXPECT_EQ(toast(), u("删除成功"));
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  // After a delete the page closes with an operation and not with a member, so an opener has to
  // look at which of the two it got.
  EXPECT_EQ(result->value<OperationType>(), OperationType::DELETE);
}

TEST_F(CustomerEditTest, TheTwoLineRowsDrawTheirValueUnderTheirTitle) {
  auto* page = open(PageMode::kViewing, member());
  drainEvents();
  int checked = 0;
  for (ClickMultipleItem* row : page->findChildren<ClickMultipleItem*>()) {
    if (row->title() != u("会员卡有效期") && row->title() != u("家庭住址")) continue;
    // Geometry means nothing before the layout has run, so the row must be visible and have a
    // height first.
    ASSERT_TRUE(waitFor([row] { return row->isVisible() && row->height() > 0; })) << row->title().toStdString();
    const QList<QLabel*> labels = row->findChildren<QLabel*>();
    QLabel* title = nullptr;
    QLabel* value = nullptr;
    for (QLabel* l : labels) {
      // The labels are told apart by their text alone; empty ones are passed over.
      if (l->text() == row->title()) title = l;
      else if (!l->text().isEmpty() && l->text() == row->subTitle()) value = l;
    }
    ASSERT_TRUE(title && value) << row->title().toStdString();
    EXPECT_GE(row->height(), row->sizeHint().height()) << row->title().toStdString();
    // The value must start below the title's line of text: with a title at 8 and a font height of
    // 20, at 28 or lower.
    EXPECT_GE(value->geometry().top(), title->geometry().top() + title->fontMetrics().height())
        << row->title().toStdString() << " is drawn over its value";
    ++checked;
  }
  // Without this count a renamed or missing row would let the loop check nothing and still pass.
  EXPECT_EQ(checked, 2);
}

TEST_F(CustomerEditTest, WithoutTheRightsThePhoneIsHiddenAndNothingIsDeleted) {
  // Replaces the boss session of the setup before the page opens, with an empty list of rights.
  signIn(RoleEnum::CASHIER, 1, {});
  auto* page = open(PageMode::kViewing, member());
  EXPECT_FALSE(page->rowLabels().contains(u("联系方式")));
  EXPECT_FALSE(page->menuHasDeleteAuth());
  pressKey(Qt::Key_Z, Qt::ControlModifier);
  drainEvents();
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
  // Without a store of the session there is no delete either.
  signIn(RoleEnum::BOSS);
  // With the boss signed in again, the missing store is what this check is about.
  GlobalInfo::store.reset();
  EXPECT_FALSE(page->menuHasDeleteAuth());
}
