#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/utils/output_utils.h"
#include "core/utils/string_ex.h"
#include "core/utils/sp_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/customer/customer_search.h"
#include "support/fake_folders.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/wait.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/pages/customer/customer_senior_search_page.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/pc/pc_fixture.h"
#include "ui/shell/key_options.h"
#include "ui/shell/shell_fixture.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// One registration for this address answers repeated queries: the password case opens the page
// twice on a single reply.
const char* kList = "api/customer/querylist.do";

// Builds one list row as the server would send it: a valid card holding 1000 yuan and 200 bonus.
// The id completes the phone number, so id 1 gives 13900139001; a two-digit id would make it
// twelve digits long. Cases that need a debt, a lost card or a password set that key on the
// returned object.
Json member(qint64 id, const char* serial, const char* name) {
  return Json{{"id", id},
              {"name", name},
              {"serial", serial},
              {"tel", QStringLiteral("1390013900%1").arg(id).toStdString()},
              {"money", 1000.0},
              {"bonus", 200.0},
              {"vs", "VALID"},
              {"vdate", 0},
              {"grade", Json{{"id", 2}, {"name", "普通会员卡"}, {"cardType", "NORMAL"}, {"rechargeable", 1}}}};
}



// The pages the member list opens, each recorded with its route and argument.
struct Opened {
  QString route;
  QVariant arguments;
  // Turns null when the page is deleted, so a record can outlive its page.
  QPointer<QWidget> page;
};

// Holds what one case observes. Because gtest builds a new fixture for each case, `opened` and
// `result` start empty every time, but the router is shared and has to be cleared by hand.
class CustomerMainTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::CASHIER);
    Router::shared().clear();
    // Each path gets a factory that returns a label with the route's name, so navigation can be
    // checked without building the real target. "/CustomerMain" is stubbed too: the list under
    // test is made with `new` in open(), while a list opened by another page is only recorded.
    for (const char* path : {"/ChargeActivityAdd", "/CustomerLog", "/CustomerInfo", "/ConsumeEdit",
                             "/ConsumeOnceCardEdit", "/CustomerMain", "/CustomerEdit"})
      Router::shared().define(QString::fromLatin1(path), [this](const RouteContext& ctx) -> QWidget* {
        auto* page = new QLabel(ctx.name);
        opened.append({ctx.name, ctx.arguments, page});
        return page;
      });
  }
  // The factories capture `this`, so they must be gone before the fixture is destroyed. The base
  // is torn down first, while the routes are still defined.
  void TearDown() override {
    PageTest::TearDown();
    Router::shared().clear();
  }

  // Pushes the page with a callback that stores its return value in `result`; a case that opens a
  // second page has to reset `result` first or it would read the old value. The mount check is an
  // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
  CustomerMainPage* open(CustomerMainRoute route) {
    auto* page = new CustomerMainPage(std::move(route));
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  // Types into the search box and presses Enter.
  void search(CustomerMainPage* page, const QString& text) {
    QWidget* editor = page->searchField()->field()->editor();
    editor->setFocus();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // Waits for an exact number of rows in the provider. Asking for 0 would succeed at once on a
  // list that has not loaded yet.
  bool waitRows(CustomerMainPage* page, int n) {
    return waitFor([page, n] { return page->provider.size() == n; });
  }
  RecordingUiHooks hooks;
  // Oldest first, so last() is the page opened most recently.
  QList<Opened> opened;
  // Unset until a page is popped, which keeps "still open" apart from "closed with an invalid
  // QVariant".
  std::optional<QVariant> result;
};

}  // namespace

TEST_F(CustomerMainTest, AnExactSearchPostsTheFourEqualitiesNewestFirst) {
  auto* page = open({});
  EXPECT_EQ(page->searchBox()->hintText(),
            u("请输入会员的卡号或姓名或姓名首字母或电话号码，当前查询模式：精确查询"));
  EXPECT_EQ(page->searchField()->field()->editor()->accessibleName().isEmpty(), false);
  EXPECT_EQ(server.count(), 0);  // the list starts empty until the user searches
  QWidget* editor = page->searchField()->field()->editor();
  editor->setFocus();
  QTest::keyClicks(editor, u("123456789012"));
  EXPECT_EQ(page->searchBox()->getText(), u("12345678901"));  // the twelfth character is refused
  // Without this the Enter below would search for the eleven digits still in the box.
  page->searchBox()->clear();

  // An empty exact search asks nothing.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(toast(), u("查询条件不能为空"));
  EXPECT_EQ(server.count(), 0);

  server.on(kList, Reply::json(rowsAnswer(Json::array({member(1, "8001", "陈晓梅")}), 1)));
  search(page, u("8001"));
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest& r = server.last();
  EXPECT_EQ(r.field("page"), u("1"));
  EXPECT_EQ(r.field("order"), u("{\"direction\":1,\"field\":\"cdate\"}"));
  // The typed text is compared whole with four columns, joined by "or". `{alias}` is sent
  // literally, as part of the text.
  EXPECT_EQ(r.field("criteria"),
            u("(({alias}.tel = '8001') or ({alias}.serial = '8001') or ({alias}.name = '8001') or ({alias}.py = '8001'))"));
  EXPECT_FALSE(r.hasField("serial"));
  ASSERT_TRUE(waitRows(page, 1));
  EXPECT_EQ(page->searchBox()->getText(), QString());  // the box is emptied
  // The grid shows the management columns of an empty display setting without the phone right.
  QStringList headers;
  for (const ColumnEntity& c : page->columns) headers << c.name;
  EXPECT_EQ(headers.first(), u("姓名"));
  EXPECT_FALSE(headers.contains(u("电话号码")));
  // The row has the focus: Enter opens its menu.
  const bool rowFocused = waitFor([page] { return page->tableWidget() && page->window()->focusWidget() == page->tableWidget()->rowFocus(); });
  ASSERT_TRUE(rowFocused) << (page->window()->focusWidget() ? page->window()->focusWidget()->metaObject()->className() : "none")
                          << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  pressKey(Qt::Key_Return);
  ASSERT_TRUE(waitFor([this] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  EXPECT_EQ(topContent<ListSelectDialog>(*w)->visibleRows().at(0)->item, u("结账"));
}

// Two filters work at different points here: `onlyOnceCard` is joined to the route's criteria and
// goes to the server, while `withoutId` is applied to the rows that come back.
TEST_F(CustomerMainTest, OnceCardListsAndLeftOutMembersHoldOnEveryPage) {
  CustomerMainRoute route;
  route.selectType = 1;
  route.onlyOnceCard = true;
  route.withoutId = 2;
  route.criteria = QStringLiteral("({alias}.gradeId = 5)");
  server.on(kList, Reply::json(rowsAnswer(Json::array({member(1, "8001", "甲"), member(2, "8002", "乙")}), 1)));
  auto* page = open(route);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("criteria"), u("(({alias}.gradeId = 5) and ({alias}.onceCardInfos is NOT NULL))"));
  // The reply holds members 1 and 2, and the criteria above say nothing about an id, so it is the
  // page that drops member 2 and leaves one row.
  ASSERT_TRUE(waitRows(page, 1));
  EXPECT_EQ(page->rowAt(0)->id, 1);
  page->presenter()->onRefresh();  // a refresh in exact mode does nothing
  // Gives a wrongly queued request the chance to go out; without it the count of 1 would prove
  // nothing.
  drainEvents();
  EXPECT_EQ(server.count(), 1);
}

// Sets two kinds of "nothing found" side by side on the same route: a failure answer makes the
// page return by itself, a successful answer with no items does not.
TEST_F(CustomerMainTest, AnEmptyBackPickerReturnsEmptyAfterTheServersMessage) {
  CustomerMainRoute route;
  route.selectType = 1;
  route.emptyBack = true;
  route.keyword = QStringLiteral("13900000000");
  server.on(kList, Reply::json(failAnswer(9004, "未找到相关会员")));
  open(route);
  EXPECT_EQ(toast(), u("未找到相关会员"));
  // No row is picked and no key is pressed: the page pops itself and hands back EMPTY.
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(result->value<OperationType>(), OperationType::EMPTY);

  // 200 without rows: the page stays, empty.
  result.reset();
  server.on(kList, Reply::json(QByteArray(R"({"code":200,"result":"ok","items":[]})")));
  auto* page = open(route);
  ASSERT_TRUE(server.waitForRequests(2));
  // The three checks below are about things that must not happen, so pending events have to run
  // first.
  drainEvents();
  EXPECT_TRUE(w->nav->contains(page));
  EXPECT_FALSE(result);
  EXPECT_FALSE(topContent<ToastDialog>(*w));
}

// A member who owes money is not returned at once. Tapping the row brings up a question about the
// debt, and confirming it leads to the recharge page.
TEST_F(CustomerMainTest, TheCheckoutPickerAsksAboutDebtsFirst) {
  CustomerMainRoute route;
  route.selectType = 1;
  route.consume = true;
  route.notOnceCard = true;
  Json m = member(5, "8005", "黄丽");
  // Only this key differs from a plain member, and its 30.0 appears in the question as "30元",
  // without decimals.
  m["owConsume"] = 30.0;
  server.on(kList, Reply::json(rowsAnswer(Json::array({m}), 1)));
  route.keyword = QStringLiteral("8005");
  auto* page = open(route);
  ASSERT_TRUE(waitRows(page, 1));
  page->onTapEdit(*page->rowAt(0), 0);
  ConfirmDialog* ask = question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->contentText()->text(), u("该会员存在消费欠款30元，是否立即充值？"));
  ask->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([this] { return !opened.isEmpty(); }));
  // The member goes as its id: the recharge's row reads no object.
  EXPECT_EQ(opened.last().route, routeText(ChargeActivityAddRoute{.customerId = 5, .tag = 1}));
  EXPECT_FALSE(opened.last().arguments.isValid());
}

// Follows a picker through a wrong password, a second try and the returned member, then repeats
// the pick with `boss` set.
TEST_F(CustomerMainTest, ThePasswordIsCheckedAgainstTheDigestAndRetried) {
  setStoreOption(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB, u("true"));
  CustomerMainRoute route;
  route.selectType = 1;
  route.consume = true;
  route.keyword = QStringLiteral("8001");
  Json m = member(1, "8001", "陈晓梅");
  // The row carries the MD5 digest of the password and not its text. 123456 therefore passes below
  // and 000000 is refused.
  m["passwd"] = StringEx::md5String(u("123456")).toStdString();
  server.on(kList, Reply::json(rowsAnswer(Json::array({m}), 1)));
  auto* page = open(route);
  ASSERT_TRUE(waitRows(page, 1));
  page->onTapEdit(*page->rowAt(0), 0);
  InputDialog* in = inputDialog();
  ASSERT_TRUE(in);
  ASSERT_TRUE(in->frame()->titleText());
  EXPECT_EQ(in->frame()->titleText()->text(), u("请输入会员密码"));
  EXPECT_EQ(in->controller()->maxLength(), 20);
  EXPECT_TRUE(in->controller()->isSecret());
  in->controller()->setText(u("000000"));
  in->confirm();
  ConfirmDialog* wrong = question();
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->contentText()->text(), u("密码错误，请重新输入！"));
  // Confirming the error brings up an input dialog again. `in` has to be fetched anew afterwards,
  // since the earlier pointer belongs to the dialog that was already confirmed.
  wrong->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([this] { return topContent<InputDialog>(*w) != nullptr; }));
  in = inputDialog();
  in->controller()->setText(u("123456"));
  in->confirm();
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  const CustomerEntity picked = result->value<CustomerEntity>();
  EXPECT_EQ(picked.id, 1);
  // The returned entity itself records that the password question is settled; the `boss` path
  // below sets the same flag without asking.
  EXPECT_EQ(picked.noPassword, true);

  // Opened with `boss`: nothing is asked, and the member counts as checked.
  result.reset();
  route.boss = true;
  page = open(route);
  ASSERT_TRUE(waitRows(page, 1));
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  EXPECT_EQ(result->value<CustomerEntity>().noPassword, true);
  EXPECT_FALSE(topContent<InputDialog>(*w));
}

// rowMenu() builds its entries from the entity passed in, so a card state can be tested with a row
// from the list or with an altered copy.
TEST_F(CustomerMainTest, TheRowMenuFollowsCardStateAndRightsAndClearsThePassword) {
  signIn(RoleEnum::BOSS);
  CustomerMainRoute route;
  route.keyword = QStringLiteral("8001");
  Json lost = member(7, "8007", "何军");
  lost["vs"] = "LOSS";
  Json m = member(1, "8001", "陈晓梅");
  m["passwd"] = StringEx::md5String(u("123456")).toStdString();
  // The order of the array fixes the row numbers used below: row 0 is the normal card, row 1 the
  // lost one.
  server.on(kList, Reply::json(rowsAnswer(Json::array({m, lost}), 1)));
  auto* page = open(route);
  ASSERT_TRUE(waitRows(page, 2));

  QStringList texts;
  for (const ObjectItemEntity& e : page->rowMenu(*page->rowAt(1))) texts << e.item.value_or(QString());
  // For a lost card only lifting the loss is offered; opening a card, changing it and reporting
  // the loss are all absent.
  EXPECT_TRUE(texts.contains(u("会员卡解挂")));
  EXPECT_FALSE(texts.contains(u("会员开卡")));
  EXPECT_FALSE(texts.contains(u("会员换卡")));
  EXPECT_FALSE(texts.contains(u("会员卡挂失")));
  // A copy, so clearing the serial leaves the listed row as it was. Without a serial the menu
  // offers to open a card in place of changing it.
  CustomerEntity noCard = *page->rowAt(0);
  noCard.serial.clear();
  texts.clear();
  for (const ObjectItemEntity& e : page->rowMenu(noCard)) texts << e.item.value_or(QString());
  EXPECT_TRUE(texts.contains(u("会员开卡")));
  EXPECT_FALSE(texts.contains(u("会员换卡")));

  // Enter on the row opens the menu; the entry runs with the row as the list holds it.
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([this] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  EXPECT_TRUE(page->menuOpen());
  server.on("api/customer/password.do", Reply::json(R"({"code":200,"result":"密码清除成功","object":{"id":1}})"));
  // Runs the entry that clears the password, for member 1 in the first row. The rights case
  // further down uses the same code, 15 + 9.
  page->runMenuAction(15 + 9, 1);
  ConfirmDialog* ask = question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->contentText()->text(), u("确认要清除会员密码吗？"));
  ask->frame()->confirmButton()->click();
  // The list query was the first request, so the password call is the second.
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_TRUE(server.last().path.endsWith(u("api/customer/password.do")));
  EXPECT_EQ(server.last().field("id"), u("1"));
  EXPECT_EQ(toast(), u("密码清除成功"));
  // The listed row is updated in place: its digest is gone after the server's success message.
  EXPECT_FALSE(page->rowAt(0)->passwd);
  // The menu stays open for the next entry.
  EXPECT_TRUE(topContent<ListSelectDialog>(*w));
}

// A right is looked up twice, once when the menu is built and again when an entry runs, so an
// entry already on screen can still be refused.
TEST_F(CustomerMainTest, RightsAreCheckedWhenAnEntryRuns) {
  signIn(RoleEnum::CASHIER, 1, {QStringLiteral("c_ccp")});
  CustomerMainRoute route;
  route.keyword = QStringLiteral("8001");
  server.on(kList, Reply::json(rowsAnswer(Json::array({member(1, "8001", "陈晓梅")}), 1)));
  auto* page = open(route);
  ASSERT_TRUE(waitRows(page, 1));
  QStringList texts;
  for (const ObjectItemEntity& e : page->rowMenu(*page->rowAt(0))) texts << e.item.value_or(QString());
  // The one right granted above brings this entry; deleting needs another right and stays hidden.
  EXPECT_TRUE(texts.contains(u("清除会员密码")));
  EXPECT_FALSE(texts.contains(u("删除会员")));
  GlobalInfo::myAuths.clear();  // taken away while the menu is open
  page->runMenuAction(15 + 9, 1);
  EXPECT_EQ(toast(), u("您无权限进行该操作"));
  // The list query is the single request: the refused entry sent nothing.
  EXPECT_EQ(server.count(), 1);
}

TEST_F(CustomerMainTest, MemberEventsChangeListedRowsInPlace) {
  CustomerMainRoute route;
  route.keyword = QStringLiteral("80");
  server.on(kList, Reply::json(rowsAnswer(Json::array({member(1, "8001", "陈晓梅"), member(2, "8002", "周建国")}), 1)));
  auto* page = open(route);
  ASSERT_TRUE(waitRows(page, 2));
  // The amounts arrive as strings and are taken from the row: 1000 - 100 = 900 and 200 - 20 = 180.
  EventBus::instance().publish(CustomerInfoEvent{OperationType::TRANSFER_OUT, 1, Json{{"money", "100"}, {"bonus", "20"}}});
  // Member 9 is not in the list. The event must neither add a row nor touch member 2, which the
  // checks on row 1 and on the size confirm.
  EventBus::instance().publish(CustomerInfoEvent{OperationType::TRANSFER_OUT, 9, Json{{"money", "100"}, {"bonus", "20"}}});
  ASSERT_TRUE(waitFor([page] { return page->rowAt(0)->money == Money::fromYuan(900); }));
  EXPECT_EQ(*page->rowAt(0)->bonus, Money::fromYuan(180));
  EXPECT_EQ(*page->rowAt(1)->money, Money::fromYuan(1000));
  EXPECT_EQ(page->provider.size(), 2);

  // Deleting a member while the row menu is open removes the row and closes the menu.
  page->onTapItem(*page->rowAt(1), 1);
  ASSERT_TRUE(waitFor([this] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  EventBus::instance().publish(CustomerInfoEvent{OperationType::DELETE_SINGLE, 2, {}});
  ASSERT_TRUE(waitRows(page, 1));
  // Waited for separately, because the row can be gone from the provider before the dialog has
  // closed.
  EXPECT_TRUE(waitFor([this] { return !topContent<ListSelectDialog>(*w); }));
  EXPECT_FALSE(page->menuOpen());
}

TEST_F(CustomerMainTest, TheConsumptionLogAsksForAPeriodFirst) {
  signIn(RoleEnum::BOSS);
  CustomerMainRoute route;
  route.keyword = QStringLiteral("8001");
  server.on(kList, Reply::json(rowsAnswer(Json::array({member(1, "8001", "陈晓梅")}), 1)));
  auto* page = open(route);
  ASSERT_TRUE(waitRows(page, 1));
  // Does not open the log directly; a list of periods comes first.
  page->runMenuAction(4, 1);
  ASSERT_TRUE(waitFor([this] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  auto* menu = topContent<ListSelectDialog>(*w);
  // Guards the at(0) below, which must not be called on an empty list.
  ASSERT_GT(menu->visibleCount(), 0);
  EXPECT_EQ(menu->visibleRows().at(0)->item, u("全部"));
  // Picking the first entry, "全部", gives the log route `all = true`.
  menu->activate(0);
  ASSERT_TRUE(waitFor([this] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened.last().route, routeText(CustomerLogRoute{.all = true, .type = 2, .customerid = 1}));
  // The argument is a ready criteria text: either of two actions, and this member only.
  EXPECT_EQ(opened.last().arguments.toString(),
            u("((({alias}.action = 4) or ({alias}.action = 24)) and ({alias}.customerId = 1))"));
}

TEST_F(CustomerMainTest, TheAdvancedSearchOpensANewListWithItsCriteria) {
  signIn(RoleEnum::BOSS);
  // Pushed directly and not through open(), which builds only the list page, so `result` is not
  // used here.
  auto* page = new CustomerSeniorSearchPage({.search = true});
  w->nav->pushPage(page);
  ASSERT_TRUE(waitFor([page] { return page->mounted(); }));
  EXPECT_EQ(page->criteria(), QString());
  page->field(u("name"))->setText(u("王"));
  page->chooseGender(Gender::FEMALE);
  EXPECT_EQ(page->choiceRow(u("性别"))->content(), u("女性"));
  // Opens "/CustomerMain" through the router, where the fixture's label stands in for a real list,
  // so the criteria can be read from the recorded argument.
  page->onReport();
  ASSERT_TRUE(waitFor([this] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened.last().route, routeText(CustomerMainRoute{.search = true}));
  const auto params = opened.last().arguments.value<CustomerSearchParams>();
  EXPECT_EQ(params.criteria.value_or(QString()), u("(({alias}.name like '?王?') and ({alias}.gender = 2))"));
  // The fallback "x" makes an unset text fail: the search text has to be present and empty.
  EXPECT_EQ(params.searchText.value_or(u("x")), QString());
  EXPECT_TRUE(w->nav->contains(page));  // it stays under the new list

  // A dependent field shows only with its condition and keeps its text while hidden.
  page->choosePoints(InequalityType::EQ);
  EXPECT_TRUE(page->field(u("points"))->isShow());
  EXPECT_EQ(page->field(u("points"))->getText(), u("0"));
  page->choosePoints(std::nullopt);
  EXPECT_FALSE(page->field(u("points"))->isShow());
  page->chooseSpecial(CustomerSeniorSpecialType::BALANCE_LESS_THAN_AMOUNT);
  // One field serves both conditions, and its title and suffix change with the choice: an amount
  // for a balance limit, a number of days for absence.
  EXPECT_EQ(page->field(u("special_days"))->title(), u("金额"));
  page->chooseSpecial(CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS);
  EXPECT_EQ(page->field(u("special_days"))->title(), u("天数"));
  EXPECT_EQ(page->field(u("special_days"))->endSuffix(), u("天"));
}

// Runs in the full shell window without the fixture's stub routes, so the key has to lead to a
// real CustomerMainPage.
TEST(CustomerMainKey, F7OpensTheListWithTheSearchBoxFocusedAndItsPrompt) {
  ShellWindow w;
  signIn(RoleEnum::CASHIER);
  RecordingAudioPlayer player;
  const QList<HotKey> keys = KeyOptions::initOtherKey(w.rootPage);
  pressKey(Qt::Key_F7);
  ASSERT_TRUE(waitFor([&] { return w.nav()->canPop(); }));
  EXPECT_EQ(w.nav()->routeNameOf(w.nav()->top()), u("/CustomerMain"));
  // The page sits somewhere inside the navigator's top widget, hence the search among its
  // children.
  CustomerMainPage* page = w.nav()->top()->findChild<CustomerMainPage*>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->searchField() && page->searchField()->isFocused(); }));
  EXPECT_TRUE(waitFor([&] { return player.played.contains(u("asset:audio/女声/请输入会员卡号或者电话号码.wav")); }))
      << player.played.join(u(",")).toStdString();
  // The hot keys and the signed-in user are global and would otherwise carry over into the next
  // test.
  KeyOptions::unregisterHotKeys(keys);
  GlobalInfo::clearData();
}

// ---- the tools menu

namespace {

// An entry without text becomes an empty string, so positions in the result still match the menu.
QStringList menuTexts(const QList<ObjectItemEntity>& items) {
  QStringList out;
  for (const ObjectItemEntity& e : items) out << e.item.value_or(QString());
  return out;
}

}  // namespace

// toolsMenu() works out its entries at each call. The same page therefore shows one entry for the
// cashier and eight after the boss signs in, without being opened again.
TEST_F(CustomerMainTest, TheToolsMenuFollowsRightsRoleAndMode) {
  auto* plain = open({});
  EXPECT_EQ(menuTexts(plain->toolsMenu()), QStringList{u("列表排序")});
  signIn(RoleEnum::BOSS);
  EXPECT_EQ(menuTexts(plain->toolsMenu()),
            (QStringList{u("新增会员"), u("高级查询"), u("列表排序"), u("清除搜索条件下的会员积分"), u("清除所有会员积分"),
                         u("单位集体办卡"), u("导出本店会员"), u("导出所有会员")}));
  // Index 2 is the sorting entry; its description names the order in force, here the default of
  // newest first.
  EXPECT_EQ(plain->toolsMenu().at(2).description, u("当前模式：按会员创建时间降序"));
  GlobalInfo::signatureInfo = SignatureInfoEntity{};
  // A signature with this status adds the group message entry to the boss's menu.
  GlobalInfo::signatureInfo->status = 1;
  GlobalInfo::signatureInfo->signature = u("【演示店】");
  EXPECT_TRUE(menuTexts(plain->toolsMenu()).contains(u("群发短信")));
  CustomerMainRoute picker;
  // As a picker the page keeps only advanced search and sorting, even for the boss.
  picker.selectType = 1;
  EXPECT_EQ(menuTexts(open(picker)->toolsMenu()), (QStringList{u("高级查询"), u("列表排序")}));
  CustomerMainRoute found;
  // A list that was itself opened with criteria no longer offers the advanced search.
  found.criteria = u("({alias}.name like '?张?')");
  EXPECT_FALSE(menuTexts(open(found)->toolsMenu()).contains(u("高级查询")));
}

TEST_F(CustomerMainTest, TheChosenOrderIsKeptAndTheFirstPageRequestedInIt) {
  server.on(kList, Reply::json(rowsAnswer(Json::array({member(1, "8001", "陈晓梅")}), 1)));
  auto* page = open({});
  // Opens the list of ten orders. Choosing one does two things: it stores the index as a
  // preference and requests page 1 in that order, even though nothing has been searched yet.
  page->runTool(3);
  ASSERT_TRUE(waitFor([this] { return topContent<ListSelectDialog>(*w) != nullptr; }));
  auto* menu = topContent<ListSelectDialog>(*w);
  ASSERT_EQ(menu->visibleCount(), 10);
  EXPECT_EQ(menu->visibleRows().at(2)->item, u("按姓名拼音升序"));
  menu->activate(2);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(SpUtil::get(customer_search::orderPref()), 2);
  EXPECT_EQ(server.last().field("page"), u("1"));
  // Compared as parsed JSON, so spacing and key order do not matter.
  EXPECT_EQ(Json::parse(server.last().field("order").toStdString()), test::json(R"({"direction":0,"field":"py"})"));
  // Clearing the points of a search needs a search first.
  signIn(RoleEnum::BOSS);
  auto* fresh = open({});
  // This page has not searched, so there is no set of members to clear, and a message appears
  // instead.
  fresh->runTool(4);
  EXPECT_EQ(toast(), u("请先查询或者高级查询出想要清除积分的会员!"));
}

// Takes the export from a refused password to the opened file, then checks how the file name is
// made.
TEST_F(CustomerMainTest, TheExportNeedsTheBossPasswordAndIsNamedAfterTheStore) {
  signIn(RoleEnum::BOSS);
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  // Saving is a coroutine; it has to finish before the dialog compares an entry with the stored
  // password.
  ASSERT_TRUE(QCoro::waitFor(GlobalInfo::saveUserPassword(u("123456"))));
  GlobalInfo::store->shopName = u("Tallora演示店");
  server.on("api/query/querystorecustomerlist.do", Reply::bytes(kWorkbookAnswer, "application/vnd.ms-excel"));
  auto* page = open({});
  page->runTool(11);
  InputDialog* in = inputDialog();
  ASSERT_TRUE(in);
  in->controller()->setText(u("000000"));
  in->confirm();
  EXPECT_EQ(toast(), u("密码错误"));
  // A wrong password stops the export before anything reaches the server.
  EXPECT_EQ(server.count(), 0);

  page->runTool(11);
  in = inputDialog();
  ASSERT_TRUE(in);
  in->controller()->setText(u("123456"));
  in->confirm();
  ASSERT_TRUE(server.waitForRequests(1));
  // The export asks for page -1, where the list asks for page 1, and sets `xls`.
  EXPECT_EQ(server.last().field("page"), u("-1"));
  EXPECT_EQ(server.last().field("searchStoreId"), u("2"));
  EXPECT_EQ(server.last().field("xls"), u("true"));
  ConfirmDialog* ask = question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->contentText()->text(), u("Tallora演示店会员数据导出成功，是否打开？"));
  ask->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return !urls.opened.isEmpty(); }));
  // The file goes to the temporary downloads folder, named after the store plus "会员数据.xls", and is
  // opened only after the question is confirmed.
  EXPECT_EQ(urls.opened, QStringList{QUrl::fromLocalFile(QDir(folders.downloads()).filePath(u("Tallora演示店会员数据.xls"))).toString()});

  // A store's name is reduced to one usable file name.
  GlobalInfo::store->shopName = u("..A/B:店\\x*?\"<>|\t");
  // The leading dots, the slashes, colon, `*?"<>|` and the tab all drop out, which leaves "AB店x"
  // before the fixed ending.
  EXPECT_EQ(CustomerMainPage::exportTitle(false), u("AB店x会员数据"));
  GlobalInfo::store->shopName = QString(150, QLatin1Char('a'));
  // A name of 150 letters is cut to 100.
  EXPECT_EQ(OutputUtil::safeTitle(*GlobalInfo::store->shopName).size(), 100);
  // With `true` the title covers all members and leaves the store's name out.
  EXPECT_EQ(CustomerMainPage::exportTitle(true), u("所有会员数据"));
}
