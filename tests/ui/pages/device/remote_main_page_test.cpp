// The linked-mode phone page over a scripted relay (it plays the PC's answers) and a
// scripted store server: the connection line, what each tile asks of the PC, which answers
// count, the retry question, the transfer refusals and the password change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/entity/zelto/customer_transfer_arguments.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/socket/remote_operation_intance.h"
#include "core/utils/string_ex.h"
#include "support/fake_relay.h"
#include "support/fake_time.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/device/remote_main_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/progress_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A page the test stands in for: it records how it was opened and stays until closed.
struct OpenedPage {
  QString page;
  RouteValues values;
  QPointer<QWidget> widget;
};

// The passwd value is the digest that 123456, typed on the PC, has to match in the password tests
// below.
const char* kMember = R"({"id":1,"name":"张三","serial":"8001","tel":"13800000001","money":100,"bonus":0,
  "passwd":"e14fcd72fc01736928c70c08a0328de5","grade":{"id":1,"name":"金卡","cardType":"NORMAL"}})";

// The parameter hides the helper of the same name, which is why the call is written test::json.
CustomerEntity member(const char* json = kMember) { return CustomerEntity::fromJson(test::json(json)); }
// Works on its own copy of the member and replaces the whole grade. With password false the stored
// digest is removed, and the transfer then asks for the target card without asking for a password
// first.
CustomerEntity withCard(CustomerEntity m, const char* cardType, bool password = true) {
  CustomerGradeEntity g;
  g.id = 9;
  g.cardType = enumByName<CardType>(std::string_view(cardType));
  m.grade = g;
  if (!password) m.passwd.reset();
  return m;
}

class RemoteMainPageTest : public PageTest {
 protected:
  void SetUp() override {
    time.install();
    PageTest::SetUp();
    signIn(RoleEnum::BOSS);
    // Replaces the window made by the base fixture with a wider one.
    w = std::make_unique<TestWindow>(QSize(1400, 900));
    for (const char* page : {"CustomerMainPage", "ConsumeEditPage", "ConsumeOnceCardEditPage", "WorkOrderMainPage",
                             "CustomerChargeAddPage", "CustomerCreateAndChargePage", "CustomerInfoPage"}) {
      const QString name = QString::fromUtf8(page);
      // Each factory puts an empty widget in place of the real page and notes the name, the route
      // values and the widget. Tests can then check how a page was opened and close it with a
      // chosen result, without running that page's own code. The name is captured by value because
      // the loop variable is gone by the time a page opens.
      recorders.emplace_back(std::make_unique<ScopedPageFactory>(name, [this, name](const RouteValues& v) -> QWidget* {
        auto* stand = new QWidget();
        opened.append({name, v, stand});
        return stand;
      }));
    }
  }
  void TearDown() override {
    // The window and its pages go first, while the factories and links they use still exist. Both
    // links are shared instances that outlive a test, so each is closed to the end and its active
    // pages are emptied before the base fixture tears down.
    w.reset();
    recorders.clear();
    for (RemoteOperationInstance* link : {&RemoteOperationInstance::phone(), &RemoteOperationInstance::instance()}) {
      auto closing = link->dispose();
      // dispose is a coroutine. Waiting here keeps the closing from running on into the next test.
      QCoro::waitFor(closing);
      link->activePages.clear();
    }
    PageTest::TearDown();
  }

  // Opens "/RemoteMain" and waits for its connection attempt to end.
  RemoteMainPage* open(bool expectLink = true) {
    NavigatorUtils::push(w->rootPage, u("/RemoteMain"));
    RemoteMainPage* p = nullptr;
    EXPECT_TRUE(waitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* c : top->findChildren<RemoteMainPage*>())
          if (c->mounted()) p = c;
      return p != nullptr;
    }));
    if (!p) return nullptr;
    // With expectLink false the wait for a peer is skipped, since none will come. The link still
    // has to report itself initialized, whether or not it connected.
    if (expectLink) {
      EXPECT_TRUE(waitFor([&] { return relay.hasPeer() && p->connected; }));
    }
    EXPECT_TRUE(waitFor([&] { return RemoteOperationInstance::phone().initialized(); }));
    drainEvents();
    return p;
  }
  // A member picked through the PC and the picker.
  void pick(RemoteMainPage* p, const CustomerEntity& m) {
    p->memberRow()->tap();
    ASSERT_TRUE(asked(24));
    relay.send(CommunicationItem(39, CommunicationItem::textPayload(m.serial)));
    OpenedPage* picker = waitOpened("CustomerMainPage");
    ASSERT_TRUE(picker);
    NavigatorUtils::goBackWithParams(picker->widget, QVariant::fromValue(m));
    ASSERT_TRUE(waitFor([&] { return p->customer.has_value(); }));
    opened.clear();
    relay.received.clear();
  }
  // The count covers everything since relay.received was last cleared, so times is a running total
  // and not a number of new requests. A second password request is asked(26, 2), even when the
  // first was checked before.
  bool asked(quint32 command, int times = 1) {
    return waitFor([&] { return relay.commands().count(command) >= times; });
  }
  // Plays the PC sending a typed password as plain text in a command 40. The digests appear only
  // in what the phone passes on.
  void answerPassword(const char* text) {
    relay.send(CommunicationItem(40, CommunicationItem::textPayload(u(text))));
  }
  // Returns the latest opened page of that name, or null after a timeout. The pointer leads into
  // the opened list, so use it before the list is cleared or another page is added.
  OpenedPage* waitOpened(const char* page) {
    OpenedPage* found = nullptr;
    waitFor([&] {
      for (auto& o : opened)
        if (o.page == u(page)) found = &o;
      return found != nullptr;
    });
    return found;
  }
  static QString progressText(RemoteMainPage* p) {
    // An empty result means that no progress dialog is up, so comparing with a hint text also
    // proves that the dialog is showing.
    if (!p->isShowDialog() || !p->progressDialog()) return {};
    auto* d = p->progressDialog()->findChild<ProgressDialog*>();
    return d ? d->hintText() : QString();
  }
  // The JSON of the common requests the PC got.
  QList<Json> commonRequests() const {
    QList<Json> out;
    for (const auto& f : relay.received)
      if (f.command == 50) out << f.parseData();
    return out;
  }

  ScopedFakeTime time{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
  FakeRelay relay;
  std::vector<std::unique_ptr<ScopedPageFactory>> recorders;
  QList<OpenedPage> opened;
};

}  // namespace

TEST_F(RemoteMainPageTest, OpensTheLinkAsThePhoneFollowsItsLossAndClosesItWithThePage) {
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->statusText(), u("当前连接状态：已连接"));
  EXPECT_EQ(p->memberRow()->subTitle(), u("尚未选择会员，点击远程请求"));
  EXPECT_EQ(RemoteOperationInstance::phone().currentActivePage(), u("RemoteMainPage"));
  drainEvents();
  // Checked after the events have run, so that a 22 sent late would be seen. The next test shows
  // the PC link sending that command.
  EXPECT_FALSE(relay.commands().contains(22)) << "the phone does not take the PC's place at the relay";

  // The loss is noticed without any clock movement. Only the reconnection needs the fake time to
  // advance.
  relay.dropPeer();
  ASSERT_TRUE(waitFor([&] { return !p->connected; }));
  EXPECT_EQ(p->statusText(), u("当前连接状态：未连接"));
  EXPECT_EQ(p->statusLabel()->accessibleName(), u("当前连接状态：未连接"));
  // The reconnection (on the link's clock) brings the line back.
  time.advance(30'000);
  time.advance(3'000);
  ASSERT_TRUE(waitFor([&] { return p->connected; }));
  EXPECT_EQ(p->statusText(), u("当前连接状态：已连接"));

  NavigatorUtils::goBack(p);
  // The page's link belongs to the page: going back has to uninitialize it, drop the connection
  // and leave no active page registered.
  ASSERT_TRUE(waitFor([&] { return !RemoteOperationInstance::phone().initialized(); }));
  EXPECT_TRUE(RemoteOperationInstance::phone().activePages.isEmpty());
  EXPECT_FALSE(RemoteOperationInstance::phone().connected());
}

// The store's PC linked through this client keeps its link while the page opens and closes.
TEST_F(RemoteMainPageTest, ThePageHasItsOwnLinkAndClosingItLeavesTheStoresLinkedPc) {
  RemoteOperationInstance& pc = RemoteOperationInstance::instance();
  // Started detached because initialize is a coroutine. The wait that follows is what tells the
  // test that the link is up and has announced itself to the relay with 22.
  runDetached(pc.initialize(LinkRole::pc), "pc link");
  ASSERT_TRUE(waitFor([&] { return pc.initialized() && pc.connected() && relay.commands().contains(22); }));
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  // One connection for the PC and one for the phone, so the page did not reuse the PC's link.
  EXPECT_EQ(relay.connections, 2);
  EXPECT_TRUE(pc.initialized());
  EXPECT_TRUE(pc.connected());
  NavigatorUtils::goBack(p);
  ASSERT_TRUE(waitFor([&] { return !RemoteOperationInstance::phone().initialized(); }));
  drainEvents();
  EXPECT_TRUE(pc.initialized());
  EXPECT_TRUE(pc.connected());
  // Still two in total: the PC's link stayed up the whole time, whereas a drop and a reconnection
  // would have made it three.
  EXPECT_EQ(relay.connections, 2);
}

TEST_F(RemoteMainPageTest, AFailedConnectionReadsNotConnected) {
  // The relay stops before the page opens, so its very first attempt fails.
  relay.stopListening();
  RemoteMainPage* p = open(false);
  ASSERT_TRUE(p);
  ASSERT_TRUE(waitFor([&] { return !p->isShowDialog(); }));
  EXPECT_FALSE(p->connected);
  EXPECT_EQ(p->statusText(), u("当前连接状态：未连接"));
  // A request that cannot reach the PC says so and leaves no wait behind.
  p->memberRow()->tap();
  EXPECT_EQ(toast(), u("未连接到服务器"));
  EXPECT_FALSE(p->isShowDialog());
}

TEST_F(RemoteMainPageTest, TilesWantAMemberFirstExceptNewMember) {
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  // An assertion, because the tiles are used by index from here on and a shorter list would be
  // read past its end.
  ASSERT_EQ(p->tiles().size(), 6);
  QStringList names;
  for (QWidget* t : p->tiles()) names << t->accessibleName();
  EXPECT_EQ(names, (QStringList{u("远程会员结账"), u("远程会员工单结账"), u("远程会员充值"), u("远程会员转账"),
                                u("远程新增会员"), u("远程会员修改密码")}));
  // Index 4, the new member tile, is left out: it is the one that works without a chosen member.
  for (int i : {0, 1, 2, 3, 5}) {
    static_cast<QAbstractButton*>(p->tiles()[i])->click();
    EXPECT_EQ(toast(), u("请先选择会员")) << i;
  }
  EXPECT_TRUE(opened.isEmpty());
  // By the keyboard alone: focus on the tile, Enter.
  QTest::keyClick(p->tiles()[4], Qt::Key_Return);
  ASSERT_TRUE(waitOpened("CustomerCreateAndChargePage"));
  EXPECT_EQ(opened.last().values.route, u("/CustomerCreateAndCharge"));
  EXPECT_TRUE(relay.commands().isEmpty()) << "nothing is asked of the PC";
}

TEST_F(RemoteMainPageTest, OnlyTheAwaitedKindOfAnswerCountsThenThePickerSearchesTheCard) {
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  p->memberRow()->tap();
  ASSERT_TRUE(asked(24));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入卡号..."));
  // A password while a card number is awaited: nothing happens, the wait goes on.
  answerPassword("123456");
  drainEvents();
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入卡号..."));
  EXPECT_TRUE(opened.isEmpty());

  relay.send(CommunicationItem(39, CommunicationItem::textPayload(u("8001"))));
  OpenedPage* picker = waitOpened("CustomerMainPage");
  ASSERT_TRUE(picker);
  EXPECT_FALSE(p->isShowDialog());
  // The route is read back into its struct, which also checks that the values survive the trip.
  // The serial from the PC becomes the search keyword, and withoutId 0 leaves nobody out.
  const CustomerMainRoute pick = routeFrom<CustomerMainRoute>(picker->values);
  EXPECT_TRUE(pick.emptyBack);
  EXPECT_EQ(pick.selectType, 1);
  EXPECT_EQ(pick.keyword, u("8001"));
  EXPECT_EQ(pick.withoutId, 0);
  const CustomerEntity m = member();
  NavigatorUtils::goBackWithParams(picker->widget, QVariant::fromValue(m));
  ASSERT_TRUE(waitFor([&] { return p->customer.has_value(); }));
  EXPECT_EQ(p->memberRow()->subTitle(), m.getViewTitle(2));

  // Nobody found: the member goes, the PC speaks, the user may ask again.
  relay.received.clear();
  opened.clear();
  p->memberRow()->tap();
  ASSERT_TRUE(asked(24));
  relay.send(CommunicationItem(39, CommunicationItem::textPayload(u("9999"))));
  picker = waitOpened("CustomerMainPage");
  ASSERT_TRUE(picker);
  // The picker reports an empty search with OperationType::EMPTY instead of a member. That clears
  // the member chosen earlier, as opposed to keeping it.
  NavigatorUtils::goBackWithParams(picker->widget, QVariant::fromValue(OperationType::EMPTY));
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), u("没有获取到会员，是否重新远程请求"));
  EXPECT_FALSE(p->customer.has_value());
  ASSERT_TRUE(asked(50));
  // value(0) gives an empty Json when nothing has arrived, so the comparison fails without reading
  // past the list.
  EXPECT_EQ(commonRequests().value(0), (Json{{"msg", "没有获取到会员"}, {"request", "speakTips"}}));
  q->frame()->confirmButton()->click();
  // The second 24 since the records were cleared: one for card 9999 and one for the retry.
  ASSERT_TRUE(asked(24, 2));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入卡号..."));
}

TEST_F(RemoteMainPageTest, AWrongPasswordIsSpokenOnThePcAndAskedAgainThenTheCheckoutOpens) {
  // Set before the page opens, and confirmed by the passwordOnPc assertion below, so that the
  // checkout takes the path through the PC.
  setStoreOption(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB, u("true"));
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->passwordOnPc);
  pick(p, member());
  static_cast<QAbstractButton*>(p->tiles()[0])->click();
  ASSERT_TRUE(asked(26));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入密码..."));
  // A card number while a password is awaited does not count.
  relay.send(CommunicationItem(39, CommunicationItem::textPayload(u("8002"))));
  answerPassword("000000");
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), u("密码错误，是否重新远程请求"));
  ASSERT_TRUE(asked(50));
  // Compares the whole list, so this also shows that the ignored card number caused no message on
  // the PC.
  EXPECT_EQ(commonRequests(), (QList<Json>{Json{{"msg", "密码错误"}, {"request", "speakTips"}}}));
  EXPECT_TRUE(opened.isEmpty());
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(asked(26, 2));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入密码..."));

  answerPassword("123456");
  OpenedPage* checkout = waitOpened("ConsumeEditPage");
  ASSERT_TRUE(checkout);
  // The password was already checked on the PC, so the checkout is told by noPassword not to ask
  // again. The next test expects the same route without that flag.
  EXPECT_EQ(checkout->values.route, routeText(ConsumeEditRoute{.noPassword = true, .type = 1}));
  EXPECT_EQ(checkout->values.args<ConsumeEntity>().customerId, 1);
}

TEST_F(RemoteMainPageTest, CheckoutWithoutThePcPasswordOptionAsksNothing) {
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  ASSERT_FALSE(p->passwordOnPc);
  // This member does have a password, so the missing request comes from the option and not from
  // the member.
  pick(p, member());
  static_cast<QAbstractButton*>(p->tiles()[0])->click();
  OpenedPage* checkout = waitOpened("ConsumeEditPage");
  ASSERT_TRUE(checkout);
  EXPECT_EQ(checkout->values.route, routeText(ConsumeEditRoute{.type = 1}));
  EXPECT_FALSE(relay.commands().contains(26));
}

TEST_F(RemoteMainPageTest, TransferRefusalsByCardType) {
  struct Case {
    const char* card;
    const char* target;  // none: the member's own card is refused
    const char* toast;
  };
  // The first three are refused for the member's own card, before any target is asked for. The
  // last two start from a NORMAL card, so the refusal can only come from the target's card type.
  const Case cases[] = {
      {"POINTS", nullptr, "积分卡不能转账！"},
      {"ONCE_CARD", nullptr, "计次卡不能转账！"},
      {"TIME_CARD", nullptr, "时效卡不能转账！"},
      {"NORMAL", "TIME_CARD", "不能转入时效卡！"},
      {"NORMAL", "POINTS", "不能转入积分卡！"},
  };
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // Sets the member directly instead of going through pick, and without a password, so the
    // transfer tile goes straight to the card type check or the target request.
    p->setCustomer(withCard(member(), c.card, false));
    // One page serves all the cases, so the records of the previous case are dropped. An old 24 or
    // an old picker would otherwise satisfy the waits.
    relay.received.clear();
    opened.clear();
    static_cast<QAbstractButton*>(p->tiles()[3])->click();
    if (c.target) {
      ASSERT_TRUE(asked(24));
      EXPECT_EQ(progressText(p), u("正在等待电脑端输入转入卡号..."));
      relay.send(CommunicationItem(39, CommunicationItem::textPayload(u("8002"))));
      OpenedPage* picker = waitOpened("CustomerMainPage");
      ASSERT_TRUE(picker);
      EXPECT_EQ(picker->values.integer(u("withoutId")), 1) << "the member cannot be its own target";
      CustomerEntity target = withCard(member(), c.target, false);
      // The target is built from the same JSON as the member and needs an id of its own to count
      // as another person.
      target.id = 2;
      NavigatorUtils::goBackWithParams(picker->widget, QVariant::fromValue(target));
    }
    EXPECT_EQ(toast(), u(c.toast));
    drainEvents();
    // The picker may be in the list, so only the transfer page itself is ruled out.
    for (const auto& o : opened) EXPECT_NE(o.page, u("CustomerInfoPage"));
  }
}

TEST_F(RemoteMainPageTest, TransferHandsTheTargetAndTheDigestOfThePcPasswordToTheTransferPage) {
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  pick(p, member());
  static_cast<QAbstractButton*>(p->tiles()[3])->click();
  ASSERT_TRUE(asked(26)) << "a member with a password is asked for it whatever the option says";
  answerPassword("123456");
  // The order matters: the target card is requested only after the password has been accepted.
  ASSERT_TRUE(asked(24));
  relay.send(CommunicationItem(39, CommunicationItem::textPayload(u("8002"))));
  OpenedPage* picker = waitOpened("CustomerMainPage");
  ASSERT_TRUE(picker);
  CustomerEntity target = member(R"({"id":2,"name":"李四","serial":"8002","grade":{"id":1,"cardType":"NORMAL"}})");
  NavigatorUtils::goBackWithParams(picker->widget, QVariant::fromValue(target));
  OpenedPage* transfer = waitOpened("CustomerInfoPage");
  ASSERT_TRUE(transfer);
  // CustomerInfoPage is opened here with action 6, and its transfer data travels as typed
  // arguments beside the route.
  EXPECT_EQ(transfer->values.integer(u("action")), 6);
  const auto args = transfer->values.argsIfAny<CustomerTransferArguments>();
  ASSERT_TRUE(args);
  EXPECT_EQ(args->member.id, 1);
  ASSERT_TRUE(args->member.transCustomer);
  // The target rides inside the member as transCustomer, so member 1 gives and member 2 receives.
  EXPECT_EQ(args->member.transCustomer->id, 2);
  // The page passes on the digest of what was typed, not the text itself.
  EXPECT_EQ(args->passwordDigest, StringEx::md5String(u("123456")));
}

TEST_F(RemoteMainPageTest, PasswordChangeSendsTheDigestsTypedOnThePc) {
  server.on("api/customer/password.do", Reply::json(R"({"code":200,"result":"密码修改成功","object":{"id":1}})"));
  RemoteMainPage* p = open();
  ASSERT_TRUE(p);
  pick(p, member());
  static_cast<QAbstractButton*>(p->tiles()[5])->click();
  ASSERT_TRUE(asked(26));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入原密码..."));
  answerPassword("123456");
  // The five password requests in this test are old, new, confirmation, then new and confirmation
  // again after the mismatch. Each count is a running total since pick cleared the records.
  ASSERT_TRUE(asked(26, 2));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入新密码..."));
  // A confirmation that differs starts the new password again.
  answerPassword("654321");
  ASSERT_TRUE(asked(26, 3));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入确认密码..."));
  // Differs from 654321 in the last digit only. The retry goes back to the new password, and the
  // old one is not asked for again.
  answerPassword("654320");
  ConfirmDialog* q = question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->contentText()->text(), u("确认密码不正确，是否重新远程请求"));
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(asked(26, 4));
  EXPECT_EQ(progressText(p), u("正在等待电脑端输入新密码..."));
  answerPassword("654321");
  ASSERT_TRUE(asked(26, 5));
  answerPassword("654321");

  // Exactly one request: the attempt that failed on the confirmation never reached the store
  // server.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(u("api/customer/password.do")).size() == 1; }));
  const RecordedRequest r = server.requestsTo(u("api/customer/password.do")).first();
  EXPECT_EQ(r.field(u("oldpassword")), u("e14fcd72fc01736928c70c08a0328de5"));
  EXPECT_EQ(r.field(u("password")), u("c3a5d5e3db1f84500ea96e43e1d80fe1"));
  EXPECT_EQ(r.field(u("id")), u("1"));
  EXPECT_EQ(toast(), u("密码修改成功"));
  // The page's own copy of the member takes the new digest, so a later password check on this page
  // compares with the new password.
  ASSERT_TRUE(waitFor([&] { return p->customer->passwd == u("c3a5d5e3db1f84500ea96e43e1d80fe1"); }));
  // Counts two because a message had already gone to the PC before the success was announced.
  ASSERT_TRUE(asked(50, 2));
  EXPECT_EQ(commonRequests().last(), (Json{{"msg", "密码修改成功"}, {"request", "speakTips"}}));
}
