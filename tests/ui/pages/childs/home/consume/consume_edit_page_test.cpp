/*
 * Drives the bill page and its service line page through real routes, key presses and dialogs,
 * against a scripted HTTP server and a clock that the test moves. The fixture signs in a cashier
 * and replaces the member and service pages by labels that record the route they were opened with.
 * Tests open a page, wait until it is mounted, act on it, and then look at its state, the recorded
 * routes, the requests or the value it closed with. User, rights and store data are static in
 * GlobalInfo, so they are cleared before and after a test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <optional>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "support/fake_http_server.h"
#include "support/fake_time.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/wait.h"
#include "ui/pages/childs/home/consume/consume_add_service_page.h"
#include "ui/pages/childs/home/consume/consume_edit_page.h"
#include "ui/shell/key_options.h"
#include "ui/shell/routers/page_factories.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/toast_dialog.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A signed-in user, the route tables, a scripted store server and recording line and
// member pages; the clock and timers move only when the test says.
class ConsumeEditPageTest : public ::testing::Test {
 protected:
  // The clearing comes first, since role and store are filled in right after it. The clock is
  // installed before a page can start a timer, and the member reply given here stays in force
  // unless a test scripts another for the same path.
  void SetUp() override {
    GlobalInfo::clearData();
    GlobalInfo::role = RoleEnum::CASHIER;
    Store s;
    s.id = 2;
    s.cloudId = 7;
    GlobalInfo::store = s;
    time.install();
    Routes::initRoutes();
    recordPages();
    pointStoreServerAt(server.baseUrl());
    server.on(QStringLiteral("api/customer/query.do"),
              Reply::json(R"({"code":200,"result":"ok","object":{"id":5,"bossId":7,"name":"林芳","money":300}})"));
  }
  // Runs while the server, window and clock are still alive, as members are destroyed after
  // TearDown. Open requests are settled before the global data they may still use is cleared.
  void TearDown() override {
    settleStoreRequests();
    GlobalInfo::clearData();
  }

  // Returns null when the route builds some other page, so callers assert the result. The checks
  // in here are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
  // value. Events are drained after mounting so that work queued by the first frame has run.
  ConsumeEditPage* open(const QString& route, const QVariant& bill = {}) {
    QWidget* built = Router::shared().buildPage(route, nullptr, bill);
    auto* page = qobject_cast<ConsumeEditPage*>(built);
    if (!page) return nullptr;
    w.nav->pushPage(page);
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    drainEvents();
    return page;
  }
  static QString title(ConsumeEditPage* p) { return p->findChild<MyAppBar*>()->titleText()->text(); }
  // Looks through the requests since the server started, not just the latest, so a false answer
  // means the path was not called up to now. Matching the end leaves out whatever the base address
  // puts in front.
  bool asked(const char* path) const {
    for (const auto& r : server.requests())
      if (r.path.endsWith(QString::fromUtf8(path))) return true;
    return false;
  }

  // Members are destroyed from the last to the first: the page factories go before the list their
  // lambdas write to, and the window with its pages goes before the server and the clock.
  ScopedMemoryPrefs prefs;
  ScopedFakeTime time{QDateTime(QDate(2024, 3, 13), QTime(12, 0))};
  FakeHttpServer server;
  TestWindow w;
  QStringList opened;
  // Made after the route tables, which register the real factories.
  std::optional<ScopedPageFactory> member, service;
  void recordPages() {
    member.emplace(QStringLiteral("CustomerMainPage"), [this](const RouteValues& v) -> QWidget* {
      opened << v.route;
      return new QLabel(QStringLiteral("会员"));
    });
    service.emplace(QStringLiteral("ConsumeAddServicePage"), [this](const RouteValues& v) -> QWidget* {
      opened << v.route;
      return new QLabel(QStringLiteral("服务"));
    });
  }
};

TEST_F(ConsumeEditPageTest, ABillNamingAMemberLoadsItHalfASecondAfterTheFirstFrame) {
  ConsumeEntity bill;
  bill.customerId = 5;
  ConsumeEditPage* page = open(QStringLiteral("/ConsumeEdit?type=0"), QVariant::fromValue(bill));
  ASSERT_TRUE(page);
  EXPECT_EQ(title(page), "会员结账");
  EXPECT_TRUE(opened.isEmpty());  // no picker: the bill names its member
  // The page is mounted, but the fake clock has not moved, so the delayed member query cannot have
  // been sent yet.
  EXPECT_FALSE(asked("api/customer/query.do"));
  time.advance(500);
  // The timer runs on fake time, but the request travels over a real connection and needs a real
  // wait.
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field(QStringLiteral("id")), "5");
  ASSERT_TRUE(waitFor([page] { return page->state().customer.has_value(); }));
  EXPECT_EQ(page->state().customerRow.value, 5);
}

TEST_F(ConsumeEditPageTest, TheFirstFrameOpensThePickerOrTheServiceLine) {
  ASSERT_TRUE(open(QStringLiteral("/ConsumeEdit?type=1")));
  ASSERT_TRUE(waitFor([this] { return !opened.isEmpty(); }));
  // The route is compared in full, so a changed default for a parameter the page did not set fails
  // here too.
  EXPECT_EQ(opened.last(),
            "/CustomerMain?selectType=1&consume=true&notOnceCard=true&boss=false&orderId=0&orderItemId=0");
  // Without this the next wait would end at once on the route of the first page.
  opened.clear();
  ASSERT_TRUE(open(QStringLiteral("/ConsumeEdit")));
  ASSERT_TRUE(waitFor([this] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened.last(), "/ConsumeAddService?action=0");
}

TEST_F(ConsumeEditPageTest, BossCheckoutIsTheBosssOnly) {
  GlobalInfo::role = RoleEnum::BOSS;
  ConsumeEditPage* boss = open(QStringLiteral("/ConsumeEdit?type=1&boss=true"));
  ASSERT_TRUE(boss);
  EXPECT_EQ(title(boss), "老板结账");
  EXPECT_TRUE(boss->state().args.boss);
  GlobalInfo::role = RoleEnum::CASHIER;
  // The same route opened by a cashier: the boss flag is dropped from the page's arguments and the
  // title falls back to the member checkout.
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
  const int dialogs = w.dialogCount();
  // The events are drained after each key so that a queued effect has its chance to show before
  // the checks that nothing happened. The dialog count is compared with the one taken before the
  // first key, so a question left open by an earlier key would show as well.
  auto pressesDoNothing = [&](ConsumeEditPage* p) {
    for (Qt::Key key : {Qt::Key_E, Qt::Key_Z, Qt::Key_S}) {
      SCOPED_TRACE(QTest::keyToAscii(key));
      QTest::keyClick(p, key, Qt::ControlModifier);
      drainEvents();
      EXPECT_EQ(p->pageMode, 2);
      EXPECT_EQ(w.dialogCount(), dialogs);
      EXPECT_FALSE(asked("api/consume/delete.do"));
    }
  };
  pressesDoNothing(page);

  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
  EXPECT_EQ(page->getActionName(), "菜单");
  // The right is read when the key is pressed, not when the page opened.
  GlobalInfo::myAuths.clear();
  pressesDoNothing(page);
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
  // With it the same key edits.
  QTest::keyClick(page, Qt::Key_E, Qt::ControlModifier);
  drainEvents();
  EXPECT_NE(page->pageMode, 2);
  // A new page is needed, as the first has left view mode. With deleting hidden, the button names
  // the edit action itself instead of a menu.
  ConsumeEditPage* hidden = open(QStringLiteral("/ConsumeEdit?action=2&hideDelete=true"), QVariant::fromValue(bill));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->getActionName(), "编辑");
}

TEST_F(ConsumeEditPageTest, CtrlSSavesTheServiceLineAndItsDeleteAnswersAtOnce) {
  GlobalInfo::store_services = {ServiceItemEntity::fromJson(Json::parse(R"({"id":7,"name":"足疗"})"))};
  GlobalInfo::employees = {EmployeeItemEntity::fromJson(Json::parse(R"({"id":1,"name":"小王"})"))};
  SpUtil::set(PrefKey<qint64>{QStringLiteral("menu_function_add_item_method_mode_1"), 1}, 0);
  KeyOptions::initCtrlSKey();
  QVariant result;
  // Constructed directly because the fixture's factory for this page name returns a label.
  auto* page = new ConsumeAddServicePage({}, {});
  w.nav->pushPage(page, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  drainEvents();
  QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  // The type is checked first because QVariant::value gives a default-made object when the types
  // do not fit, which would hide what was really returned.
  ASSERT_EQ(result.metaType(), QMetaType::fromType<ConsumeDetailEntity>());
  EXPECT_EQ(result.value<ConsumeDetailEntity>().serviceId, 7);

  // Made invalid again so that the next wait sees the second page's result and not the first
  // one's.
  result = {};
  AddServiceBindData data;
  data.item = ConsumeDetailEntity::fromJson(Json::parse(R"({"id":3,"serviceId":7,"serviceCount":1})"));
  auto* edit = new ConsumeAddServicePage({.action = 1}, data);
  w.nav->pushPage(edit, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([edit] { return edit->mounted(); }));
  edit->findChild<MyAppBar*>()->actionButton()->click();
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  // A deleted line comes back as an operation, a saved one as a detail, so the opener tells them
  // apart by the type of the result.
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
}

TEST_F(ConsumeEditPageTest, ADeletedBillIsToldToTheMemberBeforeThePageClosesAndTheQueueReloads) {
  GlobalInfo::myAuths << grantedName(RoleEnum::CASHIER, AllAuth::udcr);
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

  // The bill names member 5, whose reply above replaces the fixture's: both the SMS and the WeChat
  // notice depend on what that reply says.
  ConsumeEntity bill = ConsumeEntity::fromJson(Json::parse(R"({"id":8,"customerId":5,"cdate":1710302400000})"));
  auto* page = qobject_cast<ConsumeEditPage*>(
      Router::shared().buildPage(QStringLiteral("/ConsumeEdit?action=2"), nullptr, QVariant::fromValue(bill)));
  ASSERT_TRUE(page);
  QVariant result;
  // Pushed here and not through open(), which takes no callback for the result.
  w.nav->pushPage(page, [&result](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  drainEvents();
  // Lets the delayed member query go out; the wait below makes sure the member is loaded before
  // the delete starts.
  time.advance(500);
  ASSERT_TRUE(waitFor([page] { return page->state().customer.has_value(); }));

  page->onTapDeleteWithCallback(8, {});
  InputDialog* reason = nullptr;
  ASSERT_TRUE(waitFor([&] { return (reason = topContent<InputDialog>(w)) != nullptr; }));
  reason->controller()->setText(QStringLiteral("重复录入"));
  reason->confirm();
  ToastDialog* tip = nullptr;
  ASSERT_TRUE(waitFor([&] { return (tip = topContent<ToastDialog>(w)) != nullptr; }));
  EXPECT_EQ(tip->messageText()->text(), "账单删除成功");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("api/consume/sendsms.do")).isEmpty());  // not before the tip closes
  tip->frame()->confirmButton()->click();

  // The queue reload is the last request of the chain, so once it has arrived the list of requests
  // below is complete.
  ASSERT_TRUE(waitFor([this] { return !server.requestsTo(QStringLiteral("api/queue2/getcurrentqueue.do")).isEmpty(); }));
  ASSERT_TRUE(waitFor([&result] { return result.isValid(); }));
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
  // Member queries are left out, as their place in the sequence is not the point. The last two
  // path parts are kept, so api/consume/delete.do becomes consume/delete.do.
  QStringList order;
  for (const auto& r : server.requests())
    if (!r.path.endsWith(QStringLiteral("api/customer/query.do"))) order << r.path.section('/', -2);
  EXPECT_EQ(order, (QStringList{"consume/delete.do", "consume/sendsms.do", "consume/sendsms.do", "queue2/getcurrentqueue.do"}));
  // Both notices use the same address. The first carries the bill id and the delete mark, the
  // second is told apart by sendWx.
  const auto sms = server.requestsTo(QStringLiteral("api/consume/sendsms.do"));
  ASSERT_EQ(sms.size(), 2);
  EXPECT_EQ(sms[0].field(QStringLiteral("id")), "8");
  EXPECT_EQ(sms[0].field(QStringLiteral("delete")), "1");
  EXPECT_EQ(sms[1].field(QStringLiteral("sendWx")), "true");
}

}  // namespace
