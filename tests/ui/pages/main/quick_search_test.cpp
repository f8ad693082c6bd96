/*
 * Checks what the quick search page lists for a signed-in role and how its rows open. The tests
 * start by signing in and pushing a fresh page, because the offered rows follow the session's role
 * and rights; they then search and read the titles back, narrowed by kind where settings must be
 * told from functions. Searches take effect at once, so the titles are read straight after them,
 * whereas opening a row is asynchronous and has to be waited for. The session lives in GlobalInfo,
 * shared by the whole process, so it is cleared after each test.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "support/recording_hooks.h"
#include "support/ui/page_kit.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/main/quick_search_main_page.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class QuickSearchTest : public ::testing::Test {
 protected:
  // May be called several times in one test: each call signs in anew, pushes another page on the
  // same window and points `page` at it, so shown() and search() then read the newest page. The
  // result of the wait is dropped, so a list that stays empty shows only in the expectations that
  // follow.
  QuickSearchMainPage* open(RoleEnum role, QStringList auths = {}) {
    signIn(role, 1, auths);
    page = new QuickSearchMainPage();
    w.nav()->pushPage(page);
    waitFor([this] { return !page->items().isEmpty(); });
    return page;
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // A negative kind takes every row, and 1 takes the settings. The page's own order is kept, so
  // comparing two results compares their order too.
  QStringList shown(int kind = -1) const {
    QStringList out;
    for (const FunctionsItem& i : page->items())
      if (kind < 0 || i.kind == kind) out << i.title;
    return out;
  }
  // Goes straight to the presenter, past the text field, so the editor's text stays as it was.
  void search(const QString& text) {
    auto* p = page->presenterAs<QuickSearchMainPresenter>();
    p->search(text);
  }

  ShellWindow w;
  QuickSearchMainPage* page = nullptr;
};

}  // namespace

TEST_F(QuickSearchTest, InitialsFindAFunctionOnlyInLowerCase) {
  open(RoleEnum::BOSS);
  const QStringList all = shown();
  EXPECT_TRUE(all.contains(QStringLiteral("开单")));
  EXPECT_FALSE(all.contains(QStringLiteral("其他设置")));  // initials "qtsz" are never listed
  // Before anything is searched the list holds no settings at all.
  EXPECT_TRUE(shown(1).isEmpty());

  // Typed into the field, as the user does.
  QWidget* editor = page->searchField()->field()->editor();
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("kd"));
  EXPECT_TRUE(shown().contains(QStringLiteral("开单")));
  EXPECT_TRUE(shown().size() < all.size());
  ASSERT_FALSE(page->rows().isEmpty());
  EXPECT_EQ(page->rows().first()->content(), QStringLiteral("功能项"));

  search(QStringLiteral("KD"));
  EXPECT_FALSE(shown().contains(QStringLiteral("开单")));
  // An empty search brings back the full list in its first order.
  search(QString());
  EXPECT_EQ(shown(), all);
}

TEST_F(QuickSearchTest, SettingsFollowTheFunctionsWithTheRight) {
  open(RoleEnum::MANAGER);  // the store-options right comes with the role
  search(QStringLiteral("启动"));
  const QList<FunctionsItem> items = page->items();
  ASSERT_FALSE(shown(1).isEmpty());
  // Turns true at the first setting and stays so; any function met after that fails, which proves
  // the two kinds are not mixed.
  bool settingsStarted = false;
  for (const FunctionsItem& i : items) {
    if (i.kind == 1) settingsStarted = true;
    else EXPECT_FALSE(settingsStarted) << "a function after the settings";
  }
  // Can be dereferenced without a check against end(), because the assertion above has already
  // found at least one setting.
  const auto first = std::find_if(items.begin(), items.end(), [](const FunctionsItem& i) { return i.kind == 1; });
  EXPECT_TRUE(first->initials.isEmpty());
  EXPECT_FALSE(first->route.isEmpty());

  EXPECT_TRUE(shown(1).contains(QStringLiteral("开机自启动")));
  open(RoleEnum::EMPLOYEE);
  search(QStringLiteral("启动"));
  EXPECT_TRUE(shown(1).isEmpty());
}

TEST_F(QuickSearchTest, RoleLevelsDecideWhatIsOffered) {
  struct Case {
    RoleEnum role;
    bool bossOnly;
    bool managers;
  } cases[] = {{RoleEnum::BOSS, true, true}, {RoleEnum::MANAGER, false, true}, {RoleEnum::CASHIER, false, false}};
  for (const Case& c : cases) {
    open(c.role);
    const QStringList titles = shown();
    EXPECT_EQ(titles.contains(functionTitle(Functions::branchManage)), c.bossOnly) << enumName(c.role);
    bool anyManagerLevel = false;
    // One manager-level title is enough for the boss and the manager, but for the cashier the flag
    // has to stay false, so there the loop proves that no function of scope 2 is offered.
    for (Functions f : enumValues<Functions>())
      if (functionInfo(f).roleScope == 2 && titles.contains(functionTitle(f))) anyManagerLevel = true;
    EXPECT_EQ(anyManagerLevel, c.managers) << enumName(c.role);
  }
}

TEST_F(QuickSearchTest, AFunctionOpensAsItsTileDoes) {
  // The attendance function is an action key: its check runs, then its page is asked for.
  open(RoleEnum::BOSS);
  // Created once the page is up, so the pushes it records begin with the row being opened.
  RecordingUiHooks ui;
  GlobalInfo::store->attendanceEnabled = true;
  // Found by route, not by title, and copied out of the page's list; the assertion below stops the
  // test if no row has that route.
  std::optional<FunctionsItem> attendance;
  for (const FunctionsItem& i : page->items())
    if (i.route == QStringLiteral("/AttendanceManage")) attendance = i;
  ASSERT_TRUE(attendance);
  page->open(*attendance);
  EXPECT_TRUE(waitFor([&] { return !ui.pushes.isEmpty(); }));
  EXPECT_EQ(ui.pushes, QStringList{"/AttendanceManage"});
}

// A setting opens its page as the store-settings hub does, for any role holding the hub's
// rights for that page, and brings the setting into view; without them it is not offered.
TEST_F(QuickSearchTest, ASettingOpensItsPageAsTheHubDoes) {
  // The query is part of the expected text: the row and the opened page must both carry the route
  // with its "from" value.
  const QString validity = QStringLiteral("SettingCustomerValidMain?from=StoreSetting");
  // The accounting role is offered the setting with nothing granted, while the cashier needs the
  // page's right granted and the employee is refused even with it.
  const struct {
    RoleEnum role;
    QList<AllAuth> granted;
    bool offered;
  } cases[] = {
      {RoleEnum::ACCOUNTING, {}, true},
      {RoleEnum::CASHIER, {AllAuth::svipsurvivetime}, true},
      {RoleEnum::CASHIER, {}, false},  // the validity page's own right is missing
      {RoleEnum::EMPLOYEE, {AllAuth::svipsurvivetime}, false},  // no options right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enumName(c.role).data());
    open(c.role, grantedNames(c.role, c.granted));
    search(QStringLiteral("当次卡到期后消费"));
    if (!c.offered) {
      EXPECT_TRUE(shown(1).isEmpty());
      continue;
    }
    ASSERT_EQ(shown(1), QStringList{"当次卡到期后消费"});
    // Settings come after the functions and exactly one was found, so the last row is that
    // setting.
    const FunctionsItem setting = page->items().last();
    EXPECT_EQ(setting.route, validity);

    RecordingUiHooks ui;
    PageRecorder pages({"SettingCustomerValidEditPage"});
    page->open(setting);
    ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
    EXPECT_EQ(pages.opened.last().values.route, validity);
    // The setting's title travels along as the search key, which is how the page knows what to
    // bring into view.
    EXPECT_EQ(routeFrom<SettingCustomerValidRoute>(pages.opened.last().values).search.searchKey,
              QStringLiteral("当次卡到期后消费"));
    EXPECT_TRUE(ui.toasts.isEmpty()) << ui.toasts.join(u',').toStdString();
  }
}

// A function is offered only where its page opens: some pages ask for a right of their own
// that their function does not name, and their row would only answer "无此权限".
TEST_F(QuickSearchTest, AFunctionWhosePageNeedsARightIsOfferedOnlyWithIt) {
  const struct {
    Functions function;
    AllAuth right;
  } cases[] = {
      {Functions::LoanEdit, AllAuth::wppm},
      {Functions::SalaryLoanRecord, AllAuth::wppm},
      {Functions::BalanceSummary, AllAuth::el_bl},
      {Functions::ChangeCardLog, AllAuth::el_tc},
      {Functions::handCardStatus, AllAuth::wts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enumName(c.function).data());
    // Signed in without the extra right first, so the same role shows the row missing and then,
    // after the second sign-in, present.
    open(RoleEnum::MANAGER);
    EXPECT_FALSE(shown().contains(functionTitle(c.function)));
    // Wider than the case at hand: each row offered to this manager must have a route the route
    // table lets the session open.
    for (const FunctionsItem& i : page->items()) EXPECT_TRUE(RouteTable::mayOpen(i.route)) << i.route.toStdString();
    open(RoleEnum::MANAGER, grantedNames(RoleEnum::MANAGER, {c.right}));
    EXPECT_TRUE(shown().contains(functionTitle(c.function)));
  }
}
