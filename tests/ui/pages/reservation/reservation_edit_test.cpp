// The reservation form and its service row page against the scripted store server: the
// caller's number and member, the reserved services, the suggested slots and the time, the
// checks and the create road with a forced clash.

#include <gtest/gtest.h>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/sp_util.h"
#include "support/fake_time.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/reservation/reservation_add_service_page.h"
#include "ui/pages/reservation/reservation_edit_page.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/order_list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {


// These tests open the real pages in a test window, drive them through their public methods, and
// check toasts, row texts and the requests the server recorded. Pages hand their outcome back
// through the callback given to pushPage, which the fixtures keep in result. Since pages, dialogs
// and answers arrive through the event loop, steps wait with waitFor or drainEvents before they
// look. The form tests normally run in this order: open the page, type the number, add a service,
// then save.
Json member(qint64 id, const char* name, const char* tel) { return Json{{"id", id}, {"name", name}, {"tel", tel}}; }

// The choices come from the static store_services list narrowed by the entry's card counts. The
// list outlives a test, so clearData runs at the start and again at the end.
TEST(ReservationServiceChoices, AOnceCardMemberSeesOnlyTheServicesOnTheCard) {
  GlobalInfo::clearData();
  GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿"), service(3, "修脚")};
  struct Case {
    QHash<qint64, double> counts;
    bool onceOnly;
    QStringList shown;
  };
  // In the first case service 3 has no count and drops out, and the remaining uses are added to
  // the names. The once-card flag alone does not narrow the list: with no counts at all, the third
  // case still offers all three services.
  const QList<Case> cases{
      {{{1, 2.5}, {2, 3}}, true, {u("足疗（剩余：2.5次）"), u("推拿（剩余：3次）")}},
      {{{1, 0}}, false, {u("足疗"), u("推拿"), u("修脚")}},
      {{}, true, {u("足疗"), u("推拿"), u("修脚")}},
  };
  for (const Case& c : cases) {
    ReservationDataEntity e;
    e.onceCardCounts = c.counts;
    e.onceCardCustomer = c.onceOnly;
    QStringList shown;
    for (const ObjectItemEntity& row : reservation::serviceChoices(e)) shown << row.item.value_or(QString());
    EXPECT_EQ(shown, c.shown);
  }
  // A member's balance counts every item, in tenths.
  CustomerEntity m;
  m.grade = CustomerGradeEntity{};
  m.grade->cardType = CardType::ONCE_CARD;
  // Service 1 appears twice, and its items are summed before the division: 25 + 5 = 30 tenths, or
  // 3.0 uses. Keeping only the last item would give 0.5.
  m.onceCardInfos = QStringLiteral(R"([{"serviceId":1,"num":25},{"serviceId":1,"num":5},{"serviceId":2,"num":30}])");
  const QHash<qint64, double> counts = reservation::onceCardCounts(m);
  EXPECT_DOUBLE_EQ(counts.value(1), 3.0);
  EXPECT_DOUBLE_EQ(counts.value(2), 3.0);
  EXPECT_TRUE(reservation::isOnceCardMember(m));
  GlobalInfo::clearData();
}

// Opens the service row page on its own, with three services in the store and a cashier signed in.
class ReservationServiceRowTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::CASHIER);
    GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿"), service(3, "修脚")};
  }
  // Returns once the page is mounted, so a test may read its rows straight away. The navigator
  // callback refers to the fixture's result, which therefore has to outlive the page.
  ReservationAddServicePage* open(PageMode action, qint64 count, ReservationDataEntity e = {}) {
    auto* page = new ReservationAddServicePage({.action = action, .count = count, .entry = std::move(e)});
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // Stays invalid until a page hands something back, so the tests use isValid to tell a completed
  // save from a refused one.
  QVariant result;
};

// A new row starts with the first store service and a count of 1.0. The count passed to open sets
// how many guest numbers can be chosen, here 1 to 3.
TEST_F(ReservationServiceRowTest, TheGuestsAreTheCountAndANonPositiveCountIsRefused) {
  auto* page = open(PageMode::kAdd, 3);
  EXPECT_EQ(page->row(u("服务项目"))->content(), u("足疗"));
  EXPECT_EQ(page->count()->getText(), "1.0");
  page->onTapCustomer();
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  QStringList shown;
  for (const ObjectItemEntity* r : topContent<ListSelectDialog>(*w)->visibleRows()) shown << r->item.value_or(QString());
  EXPECT_EQ(shown, (QStringList{"1", "2", "3"}));
  // A fatal failure inside a helper function ends only that helper; the macro makes it end the
  // test too.
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(QStringLiteral("3")));
  EXPECT_EQ(page->entry().customerIndex, 3);
  // Text that is no number gets the same refusal as zero. The page stays open after each refusal,
  // so the same one can save 1.5 further down.
  for (const char* typed : {"0", "0.0", "x"}) {
    page->count()->setText(QString::fromUtf8(typed));
    page->save();
    EXPECT_EQ(takeToast(*w), u("请选择服务次数")) << typed;
  }
  page->count()->setText(QStringLiteral("1.5"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto saved = result.value<ReservationDataEntity>();
  EXPECT_EQ(saved.serviceId, 1);
  EXPECT_EQ(saved.count, 1.5);
  EXPECT_EQ(saved.customerIndex, 3);
}

TEST_F(ReservationServiceRowTest, WithoutServicesNothingIsOfferedAndSavingAsksForOne) {
  GlobalInfo::store_services.clear();
  auto* page = open(PageMode::kAdd, 1);
  EXPECT_EQ(page->row(u("服务项目"))->content(), u("点击选择"));
  page->onTapService();
  // Checking that no dialog opened means something only after pending events have run, as a dialog
  // still queued would be missed.
  drainEvents();
  EXPECT_EQ(topContent<ListSelectDialog>(*w), nullptr);
  page->save();
  EXPECT_EQ(takeToast(*w), u("请选择服务项目"));
  EXPECT_FALSE(result.isValid());
}

TEST_F(ReservationServiceRowTest, SeveralTickedServicesGiveOneEntryEachWithTheSameEmployeeAndGuest) {
  // A value of 1 turns on ticking several services. It is stored before the page is created, and
  // the mode is checked as soon as the page is open.
  SpUtil::set(PrefKey<qint64>{QStringLiteral("menu_function_add_item_method"), 0}, 1);
  auto* page = open(PageMode::kAdd, 2);
  ASSERT_TRUE(page->multiSelect());
  EXPECT_EQ(page->row(u("服务项目"))->content(), u("请选择"));
  page->save();
  EXPECT_EQ(takeToast(*w), u("请选择服务"));
  page->onTapService();
  ASSERT_TRUE(waitFor([&] { return topContent<OrderListCheckBoxSelectDialog>(*w) != nullptr; }));
  auto* boxes = topContent<OrderListCheckBoxSelectDialog>(*w);
  ASSERT_EQ(boxes->items().size(), 3);
  boxes->switchOf(0)->click();  // 足疗
  boxes->switchOf(2)->click();  // 修脚
  // Saving the picker only fills the row with the joined names; the entries themselves are built
  // when the page is saved.
  boxes->handleSave();
  ASSERT_TRUE(waitFor([&] { return page->row(u("服务项目"))->content() == u("足疗，修脚"); }));
  // The picker offers again only what was ticked, still ticked.
  page->onTapService();
  ASSERT_TRUE(waitFor([&] { return topContent<OrderListCheckBoxSelectDialog>(*w) != nullptr; }));
  EXPECT_EQ(topContent<OrderListCheckBoxSelectDialog>(*w)->items().size(), 2);
  // Closing without handleSave leaves the earlier choice alone: the save below still gives
  // services 1 and 3.
  closeDialogOf(topContent<OrderListCheckBoxSelectDialog>(*w));
  drainEvents();
  page->count()->setText(QStringLiteral("2"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // In this mode the page hands back a list, even though a single-service save hands back one bare
  // entry; a caller has to read the right type. The rows follow the order of the services.
  const auto rows = result.value<QList<ReservationDataEntity>>();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].serviceId, 1);
  EXPECT_EQ(rows[1].serviceId, 3);
  EXPECT_EQ(rows[1].sname, u("修脚"));
  // The typed count of 2 applies to both entries in full and is not split between them. No guest
  // was chosen, so both belong to guest 1.
  for (const ReservationDataEntity& r : rows) {
    EXPECT_EQ(r.count, 2.0);
    EXPECT_EQ(r.customerIndex, 1);
  }
  // Editing keeps the single mode even with the preference on.
  auto* edit = open(PageMode::kEditing, 2, ReservationDataEntity{});
  EXPECT_FALSE(edit->multiSelect());
}

// ---- the form ----

class ReservationEditTest : public PageTest {
 protected:
  // The clock is installed before the base fixture and the page exist, so the page's idea of now
  // is 10:15 from the start. That is ahead of the first suggested slot, which opens at 14:00.
  void SetUp() override {
    clock.set(localTime(2024, 5, 1, 10, 15));
    clock.install();
    PageTest::SetUp();
    signIn(RoleEnum::CASHIER, 1, {"c_reservation_update"});
    GlobalInfo::store_services = {service(1, "足疗")};
    // Off unless a test turns it on; the clash test sets it to true.
    setStoreOption(ZELKIOption::RESERVATION_ENABLE_CLIENT_FORCE, QStringLiteral("false"));
    // Two separate slots with a gap from 18:00 to 19:00. This is the standing answer, and a test
    // may register another one for the same path before it adds a service.
    server.on("api/mph/querysuggesttime.do",
              Reply::json(answerText(Json{{"code", 200},
                                      {"result", ""},
                                      {"object", Json::array({Json{{"start", at(2024, 5, 1, 14)}, {"end", at(2024, 5, 1, 18)}},
                                                              Json{{"start", at(2024, 5, 1, 19)}, {"end", at(2024, 5, 1, 21)}}})}})));
    // Answers the query that follows a successful create; its id of 90 matches the one the create
    // answers give.
    server.on("api/reservation/query.do", Reply::json(R"({"code":200,"result":"","object":{"id":90,"name":"李女士"}})"));
  }
  // A row page that hands back one entry of service 1 by employee 4.
  std::unique_ptr<ScopedPageFactory> rowPage() {
    // Takes the place of the row page's factory for as long as the returned object lives, so the
    // caller must hold it until the page has been opened.
    return std::make_unique<ScopedPageFactory>(QStringLiteral("ReservationAddServicePage"), [](const RouteValues&) -> QWidget* {
      auto* stand = new QWidget();
      ReservationDataEntity e;
      e.serviceId = 1;
      e.sname = u("足疗");
      e.count = 1.0;
      e.employeeId = 4;
      e.ename = u("小王");
      // Going back is queued because the widget is not yet in the navigator while the factory
      // runs. With stand as the context object, the call is also dropped if the widget is
      // destroyed first.
      QMetaObject::invokeMethod(stand, [stand, e] { NavigatorUtils::goBackWithParams(stand, QVariant::fromValue(e)); },
                                Qt::QueuedConnection);
      return stand;
    });
  }
  ReservationEditPage* open(PageMode action, std::optional<ReservationEntity> r = std::nullopt) {
    auto* page = new ReservationEditPage({.action = action, .reservation = std::move(r)});
    w->nav->pushPage(page, [this](const QVariant& v) { result = v; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // A new reservation opens this dialog by itself, so tests call this without tapping anything. If
  // the wait runs out the result is null, which callers check.
  InputDialog* prompt() {
    waitFor([&] { return topContent<InputDialog>(*w) != nullptr; });
    return topContent<InputDialog>(*w);
  }
  void typeNumber(const QString& number) {
    InputDialog* d = prompt();
    ASSERT_TRUE(d);
    typeText(d->field()->editor(), number);
    d->confirm();
  }
  // asked is the total number of slot requests recorded so far, not the number this call adds: the
  // server's list keeps growing, so a second service in one test would pass 2.
  void addService(ReservationEditPage* page, int asked) {
    auto factory = rowPage();
    page->selectService();
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/mph/querysuggesttime.do").size() == asked; }));
    // The request is recorded before the page has dealt with its answer. The text leaving its
    // initial hint shows that the slots have arrived.
    ASSERT_TRUE(waitFor([&] { return page->suggestText() != u("添加服务后获取建议预约时间段"); }));
  }

  ScopedFixedClock clock;
  QVariant result;
};

}  // namespace

TEST_F(ReservationEditTest, ANumberOfTwoMembersLeavesNoMemberAndSavingAsksToPickOne) {
  const Json two = Json{{"code", 200}, {"result", ""}, {"items", Json::array({member(1, "张三", "13800000001"), member(2, "张四", "13800000012")})}};
  server.on("api/customer/querylist.do", Reply::json(answerText(two)));
  auto* page = open(PageMode::kAdd);
  EXPECT_EQ(page->titleText(), u("新建预约"));
  EXPECT_EQ(page->dateText(), u("今天"));
  EXPECT_EQ(page->timeText(), u("点击选择"));
  InputDialog* d = prompt();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame()->titleText()->text(), u("请输入卡号或手机号码"));
  typeNumber(QStringLiteral("138000000"));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/customer/querylist.do").size() == 1; }));
  // The one typed number is looked for in both the telephone and the card number.
  EXPECT_EQ(server.requestsTo("api/customer/querylist.do").first().field("criteria"),
            "(({alias}.tel like '?138000000?') or ({alias}.serial like '?138000000?'))");
  // Lets the page handle the answer first; otherwise the unassigned member row could be seen
  // simply because nothing had been processed yet.
  drainEvents();
  EXPECT_EQ(page->row(u("会员信息"))->content(), u("未指定会员"));
  EXPECT_EQ(page->telText(), "138000000");

  addService(page, 1);
  const RecordedRequest asked = server.requestsTo("api/mph/querysuggesttime.do").first();
  // The three leading fields are compared in order; data holds a JSON array with the entries, read
  // back below.
  EXPECT_EQ(asked.fieldNames().mid(0, 3), (QStringList{"data", "day", "storeId"}));
  EXPECT_EQ(asked.field("day"), "20240501");
  EXPECT_EQ(asked.field("storeId"), "2");
  EXPECT_EQ(Json::parse(asked.field("data").toStdString()).at(0).at("serviceId"), 1);
  EXPECT_EQ(page->suggestText(), u("14:00至18:00、19:00至21:00"));
  // Now (10:15) lies before the first slot: the time moves to its start.
  EXPECT_EQ(page->timeValue(), at(2024, 5, 1, 14));
  EXPECT_EQ(page->timeText(), "14:00");
  EXPECT_EQ(page->entryRow(0)->title(), u("足疗，1.0次"));
  // rowPage sets no customerIndex, and the entry is shown for guest 1.
  EXPECT_EQ(page->entryRow(0)->subTitle(), u("服务员工：小王，顾客：1号"));

  page->saveOrUpdate(false);
  EXPECT_EQ(toast(), u("查询到多个相似会员，请先点击会员信息选择会员"));
  // One lookup came from typing the number and the second from the save, which tries again because
  // no member is set. It finds two once more, so the save stops before any create request.
  EXPECT_EQ(server.requestsTo("api/customer/querylist.do").size(), 2);
  EXPECT_TRUE(server.requestsTo("api/reservation/createbyjson.do").isEmpty());
}

TEST_F(ReservationEditTest, ACreateClashIsForcedOnceConfirmedAndASecondSaveMeanwhileDoesNothing) {
  setStoreOption(ZELKIOption::RESERVATION_ENABLE_CLIENT_FORCE, QStringLiteral("true"));
  server.on("api/customer/querylist.do",
            Reply::json(answerText(Json{{"code", 200}, {"result", ""}, {"items", Json::array({member(31, "李女士", "13900000001")})}})));
  // Only the first create is answered with the clash; the standing answer below it serves the
  // forced retry.
  server.onNext("api/reservation/createbyjson.do", Reply::json(R"({"code":31102,"result":"小王该时段已有预约"})"));
  server.on("api/reservation/createbyjson.do", Reply::json(R"({"code":200,"result":"","object":{"id":90}})"));
  auto* page = open(PageMode::kAdd);
  typeNumber(QStringLiteral("13900000001"));
  ASSERT_TRUE(waitFor([&] { return page->provider()->customer().has_value(); }));
  addService(page, 1);

  // The second call comes while the first create is still under way and must not send another. The
  // request count of 1 below proves it, and without that guard a double tap could book twice.
  page->saveOrUpdate(false);
  page->saveOrUpdate(false);
  ASSERT_TRUE(waitFor([&] { return topContent<ConfirmDialog>(*w) != nullptr; }));
  ConfirmDialog* q = topContent<ConfirmDialog>(*w);
  EXPECT_EQ(q->contentText()->text(), u("小王该时段已有预约，是否仍然继续创建预约"));
  ASSERT_EQ(server.requestsTo("api/reservation/createbyjson.do").size(), 1);
  const RecordedRequest first = server.requestsTo("api/reservation/createbyjson.do").first();
  EXPECT_EQ(first.fieldNames().mid(0, 2), (QStringList{"reservation", "force"}));
  EXPECT_EQ(first.field("force"), "false");
  const Json sent = Json::parse(first.field("reservation").toStdString());
  QStringList keys;
  for (auto it = sent.begin(); it != sent.end(); ++it) keys << QString::fromStdString(it.key());
  // The key list is compared in order, so a field that moved fails just as a missing one does.
  EXPECT_EQ(keys, (QStringList{"customerCount", "customerId", "data", "name", "remark", "rs", "state", "tel", "vdate", "onceCard"}));
  EXPECT_EQ(sent.at("customerId"), 31);
  EXPECT_EQ(sent.at("name"), "李女士");
  EXPECT_EQ(sent.at("rs"), "TEL");
  EXPECT_EQ(sent.at("state"), "HANDLED");
  EXPECT_EQ(sent.at("vdate"), at(2024, 5, 1, 14));
  EXPECT_EQ(sent.at("onceCard"), false);
  // The member came with the number: no lookup and no member creation on save.
  EXPECT_EQ(server.requestsTo("api/customer/querylist.do").size(), 1);
  EXPECT_TRUE(server.requestsTo("api/customer/createcustomerbytel.do").isEmpty());

  // Confirming sends the reservation again, this time with force as true. Nothing is resent before
  // that answer.
  q->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/reservation/createbyjson.do").size() == 2; }));
  EXPECT_EQ(server.requestsTo("api/reservation/createbyjson.do").last().field("force"), "true");
  EXPECT_EQ(toast(), u("添加成功"));
  // After the create the page queries the reservation by the id it was given, and hands back an
  // entity with that id.
  EXPECT_EQ(server.requestsTo("api/reservation/query.do").first().field("id"), "90");
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(result.value<ReservationEntity>().id, 90);
}

// The comparison with now goes by whole minutes, as someone who leaves the pre-filled time alone
// needs a few seconds to finish the form.
TEST_F(ReservationEditTest, ThePreFilledTimeIsValidUntilItsMinuteHasPassed) {
  server.on("api/customer/querylist.do",
            Reply::json(answerText(
                Json{{"code", 200}, {"result", ""}, {"items", Json::array({member(31, "李女士", "13900000001")})}})));
  server.on("api/reservation/createbyjson.do", Reply::json(R"({"code":200,"result":"","object":{"id":90}})"));
  clock.set(localTime(2024, 5, 1, 14, 0, 20));  // inside the first slot: the time stays now
  auto* page = open(PageMode::kAdd);
  typeNumber(QStringLiteral("13900000001"));
  ASSERT_TRUE(waitFor([&] { return page->provider()->customer().has_value(); }));
  addService(page, 1);
  EXPECT_EQ(page->timeText(), "14:00");
  // The chosen time is 14:00:20. At 14:01:00 its minute is over and the save is refused.
  clock.set(localTime(2024, 5, 1, 14, 1, 0));
  page->saveOrUpdate(false);
  EXPECT_EQ(toast(), u("预约时间不能早于当前时间"));
  // Back at 14:00:58 the chosen time is 38 seconds old but in the same minute, so it is accepted.
  // The earlier refusal leaves nothing behind that blocks this save, and it sent no request of its
  // own.
  clock.set(localTime(2024, 5, 1, 14, 0, 58));
  page->saveOrUpdate(false);
  ASSERT_TRUE(waitFor([&] { return server.requestsTo("api/reservation/createbyjson.do").size() == 1; }));
  EXPECT_EQ(toast(), u("添加成功"));
}

// The stored reservation is valid apart from its missing services, so each case fails for the one
// thing it changes.
TEST_F(ReservationEditTest, TheChecksStopTheSaveWithTheirMessages) {
  ReservationEntity r;
  r.id = 5;
  r.state = ReservState::HANDLED;
  r.vdate = at(2024, 5, 1, 16);
  r.customerCount = 2;
  r.name = u("马先生");
  r.tel = QStringLiteral("13600136001");
  struct Case {
    const char* people;
    bool withService;
    const char* message;
  };
  for (const Case& c : {Case{"0", true, "人数不能小于1"}, Case{"", true, "请输入人数"}, Case{"1", false, "请添加预约的服务"}}) {
    ReservationEntity shown = r;
    if (c.withService) {
      ReservationDataEntity e;
      e.serviceId = 1;
      e.sname = u("足疗");
      shown.data = {e};
    }
    auto* page = open(PageMode::kEditing, shown);
    // Replaces the stored count of 2 with the typed text. An empty field and a zero have messages
    // of their own.
    page->controller(QStringLiteral("customerCount"))->setText(QString::fromUtf8(c.people));
    page->saveOrUpdate(false);
    EXPECT_EQ(toast(), u(c.message)) << c.people;
    // Leaves the page before the next case opens its own, so pages do not pile up in the
    // navigator.
    NavigatorUtils::goBack(page);
    drainEvents();
  }
  // Checked once after the loop, so it covers the three refused saves together.
  EXPECT_TRUE(server.requestsTo("api/reservation/update.do").isEmpty());

  // A cancelled one may be looked at, not edited.
  r.state = ReservState::CANCELED;
  auto* page = open(PageMode::kViewing, r);
  EXPECT_EQ(page->titleText(), u("查看预约"));
  // The shortcut asks to switch from viewing to editing. The state is checked first, so the toast
  // appears and the page mode stays as it was.
  pressKey(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(toast(), u("当前预约状态为：客户取消，暂不可编辑"));
  EXPECT_EQ(page->pageMode, BaseUpdateChangeDateState::kViewing);
}

TEST_F(ReservationEditTest, NoFreeSlotLeavesNoTimeToPick) {
  // Replaces the two slots from SetUp with an empty list, which is a successful answer and not an
  // error.
  server.on("api/mph/querysuggesttime.do", Reply::json(R"({"code":200,"result":"","object":[]})"));
  auto* page = open(PageMode::kAdd);
  // The number dialog is closed unanswered, which leaves the form without a number for the last
  // check of this test.
  ASSERT_TRUE(prompt());
  closeDialogOf(prompt());
  drainEvents();
  EXPECT_EQ(page->suggestText(), u("添加服务后获取建议预约时间段"));
  // Before a service is added there is nothing to suggest slots for, so tapping only asks for one.
  page->onTapSuggest();
  EXPECT_EQ(toast(), u("请添加预约的服务"));
  addService(page, 1);
  EXPECT_EQ(page->suggestText(), u("无可预约时间"));
  // With no slot to move to, the time is left unset instead of falling back to now.
  EXPECT_FALSE(page->timeValue());
  page->_selectReservationTime();
  EXPECT_EQ(toast(), u("暂可预约时间！"));
  // Number and time are both missing here; the number is checked first, so its message is the one
  // shown.
  page->saveOrUpdate(false);
  EXPECT_EQ(toast(), u("请输入卡号/电话"));
}
