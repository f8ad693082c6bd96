// "显示设置" and its editors: the rows each role sees, the text size and weight applied at
// once, what each editor shows by default, and what a save stores and in which order the
// rest of the client hears of it.

#include <QApplication>

#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/look_prefs.h"
#include "support/scoped_prefs.h"
#include "ui/framework/app_text.h"
#include "ui/pages/setting/setting_display_pages.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/shell/text_size_provider.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/my_app_bar.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Covers the display settings page and the editors it opens by mode number. The helpers find rows
// by their titles, so a test reads like the page. Text size and weight are state of the whole
// process, which is why TearDown() puts them back, while the preferences live in memory for one
// test.
class DisplaySettingsTest : public PageTest {
 protected:
  void TearDown() override {
    PageTest::TearDown();
    // The hooks are emptied and the provider goes back to size code 1 and normal weight; otherwise
    // the font one test picked would carry over into the next test's measurements.
    AppText::setTextScale() = {};
    AppText::setTextBold() = {};
    TextSizeProvider::instance().setTextScale(1);
    TextSizeProvider::instance().setTextBold(false);
  }

  SettingDisplayEditPage* openEditor(int mode) {
    return open(SettingDisplayEditRoute{.type = mode});
  }

  // Titles come in the order shown, and a row without a title gives an empty string, which the
  // full list of the main page contains once.
  static QStringList titles(const SettingBaseMixin* page) {
    QStringList out;
    for (QWidget* r : page->shownRows()) out << SettingItem::titleOf(r);
    return out;
  }
  static QWidget* row(const SettingBaseMixin* page, const QString& title) {
    for (QWidget* r : page->shownRows())
      if (SettingItem::titleOf(r) == title) return r;
    // The failure is recorded without ending the test. Callers cope with the null, since
    // qobject_cast of null is null: tap() then does nothing and valueOf() returns an empty text.
    ADD_FAILURE() << "no row " << title.toStdString();
    return nullptr;
  }
  static void tap(const SettingBaseMixin* page, const QString& title) {
    QWidget* r = row(page, title);
    // A check box changes by its toggle and a menu row by its tap; a row of neither type is left
    // alone.
    if (auto* c = qobject_cast<CheckBoxButton*>(r)) c->toggle();
    else if (auto* m = qobject_cast<ClickMultipleItem*>(r)) m->tap();
    drainEvents();
  }
  static QString valueOf(const SettingBaseMixin* page, const QString& title) {
    auto* m = qobject_cast<ClickMultipleItem*>(row(page, title));
    return m ? m->subTitle() : QString();
  }
  // The check boxes of an editor that show ticked, by title.
  static QStringList ticked(const SettingBaseMixin* page) {
    QStringList out;
    // Rows that are not check boxes are passed over, so only boxes with a true value are listed,
    // in the order shown.
    for (QWidget* r : page->shownRows())
      if (auto* c = qobject_cast<CheckBoxButton*>(r); c && c->value()) out << SettingItem::titleOf(r);
    return out;
  }
  static void save(SettingBaseMixin* page) {
    page->appBar()->actionButton()->click();
    drainEvents();
  }

  ScopedMemoryPrefs prefs;
  QObject listener;  // bounds the test's subscriptions to the bus
};

}  // namespace

TEST_F(DisplaySettingsTest, EachRoleSeesItsRowsAndTheEditorRowsOpenTheirModes) {
  auto* page = open<SettingDisplayMainPage>(u("SettingDisplayMain"));
  EXPECT_EQ(titles(page), (QStringList{"主界面按钮显示设置", "首页列表显示设置", "新增会员窗口控件设置",
                                       "会员信息显示设置", "", "主题设置", "全局字体大小", "全局字体粗细"}));
  // Nothing chosen yet: normal size, normal weight.
  EXPECT_EQ(valueOf(page, u("全局字体大小")), u("正常"));
  EXPECT_EQ(valueOf(page, u("全局字体粗细")), u("正常"));

  // The mode numbers do not follow the order of the rows: from the top they are 0, 4, 2 and 1. The
  // routes are therefore compared whole, in the order tapped.
  const struct {
    const char* row;
    QString route;
  } editors[] = {{"主界面按钮显示设置", routeText(SettingDisplayEditRoute{.type = 0})},
                 {"首页列表显示设置", routeText(SettingDisplayEditRoute{.type = 4})},
                 {"新增会员窗口控件设置", routeText(SettingDisplayEditRoute{.type = 2})},
                 {"会员信息显示设置", routeText(SettingDisplayEditRoute{.type = 1})},
                 {"主题设置", routeText(ThemeRoute{})}};
  // Set up before the first tap, so that none of the five openings is missed.
  PageRecorder recorder({u("SettingDisplayEditPage"), u("ThemePage")});
  for (const auto& e : editors) tap(page, u(e.row));
  QStringList expected;
  for (const auto& e : editors) expected << e.route;
  EXPECT_EQ(recorder.routes(), expected);

  // The rows depend on the role at the time the page is built, so the employee needs a page of
  // their own.
  signIn(RoleEnum::EMPLOYEE);
  auto* employee = open<SettingDisplayMainPage>(u("SettingDisplayMain"));
  EXPECT_EQ(titles(employee), (QStringList{"主题设置", "全局字体大小", "全局字体粗细"}));
}

TEST_F(DisplaySettingsTest, TextSizeAndWeightApplyAtOnceAndSaveStoresNothing) {
  // As the shell connects them.
  AppText::setTextScale() = [](int code) { TextSizeProvider::instance().setTextScale(code); };
  AppText::setTextBold() = [](bool bold) { TextSizeProvider::instance().setTextBold(bold); };
  // Size code 1 is applied before the font is read, so that the ratio below is measured from the
  // normal size.
  TextSizeProvider::instance().setTextScale(1);
  const QFont normal = QApplication::font();

  auto* page = open<SettingDisplayMainPage>(u("SettingDisplayMain"));
  tap(page, u("全局字体大小"));
  EXPECT_EQ(menuRows(), (QStringList{"小", "正常", "大", "超大", "跟随系统"}));
  chooseFromMenu(u("超大"));
  // The stored code is the place in the menu counted from 0: 小 is 0, 正常 is 1, 大 is 2 and 超大 is 3.
  EXPECT_EQ(SpUtil::get(Prefs::textScale), 3);
  EXPECT_EQ(valueOf(page, u("全局字体大小")), u("超大"));
  const QFont large = QApplication::font();
  // A font sized in pixels reports a point size of -1, so the pixel sizes are compared instead.
  // They are whole numbers, hence the wider tolerance: 12 pixels times 1.6 is 19.2, stored as 19,
  // a ratio of about 1.58.
  if (normal.pointSizeF() > 0) EXPECT_NEAR(large.pointSizeF() / normal.pointSizeF(), 1.6, 0.05);
  else EXPECT_NEAR(double(large.pixelSize()) / normal.pixelSize(), 1.6, 0.1);

  // The weight has just two states, so the tap switches it directly and no menu opens.
  tap(page, u("全局字体粗细"));
  EXPECT_TRUE(SpUtil::get(Prefs::textBold));
  EXPECT_TRUE(QApplication::font().bold());
  EXPECT_EQ(valueOf(page, u("全局字体粗细")), u("加粗"));

  // "保存" has nothing left to store: no request, no tip, the page stays; leaving asks nothing.
  QPointer<BaseHotKeyPage> held(page);
  save(page);
  EXPECT_FALSE(topContent<ToastDialog>(*w));
  EXPECT_TRUE(held && !held->disposed());
  EXPECT_EQ(server.count(), 0);
  focusOn(row(page, u("主题设置")));
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(closes(held));
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
}

TEST_F(DisplaySettingsTest, EachEditorStartsFromItsDefaults) {
  // `ticked` lists the boxes on by default and `boxes` counts them all. In modes 0, 4 and 1 the
  // two agree; in mode 2 only 5 of the 10 start ticked.
  const struct {
    int mode;
    const char* title;
    QStringList ticked;
    int boxes;
  } cases[] = {
      {0, "主界面按钮显示设置",
       {"开单", "结账", "会员结账", "快速结账", "新增会员", "会员充值", "会员管理", "今日营业", "设置", "数据查询",
        "数据统计"},
       11},
      {4, "首页列表显示设置", {"当前排钟状态", "当前工单列表", "预约用户列表", "今日生日会员", "当前房间床位"}, 5},
      {1, "会员信息显示设置",
       {"会员卡号", "会员积分", "会员手机号", "会员状态", "会员有效期", "会员微信绑定状态"},
       6},
      {2, "新增会员窗口控件设置", {"会员性别", "会员密码", "备注", "是否接受短信", "卡号"}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto* page = openEditor(c.mode);
    EXPECT_EQ(page->title(), u(c.title));
    EXPECT_EQ(page->names().size(), c.boxes);
    EXPECT_EQ(ticked(page), c.ticked);
    // Unchanged, ESC leaves without a question and stores nothing.
    QPointer<BaseHotKeyPage> held(page);
    // ESC goes to the focused widget, so the focus must be inside the editor that is to close.
    focusOn(page->shownRows().last());
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(closes(held));
    EXPECT_FALSE(topContent<ConfirmDialog>(*w));
  }
  // Checked after all four editors: showing defaults must not write them, or an untouched setting
  // would look like a choice.
  EXPECT_TRUE(prefs.keys().isEmpty()) << prefs.keys().join(u',').toStdString();
}

TEST_F(DisplaySettingsTest, AnUntickedMainButtonIsStoredBeforeTheMainWindowHears) {
  Json heard;
  int heardCount = 0;
  EventBus::instance().subscribe<OperationType>(&listener, [&](const OperationType& t) {
    if (t != OperationType::MAIN_DISPLAY) return;
    // The preference is read inside the handler, at the moment the event arrives. Reading it after
    // the save would not show whether storing came before telling.
    heard = SpUtil::get(Prefs::pcMainDisplay);
    ++heardCount;
  });
  auto* page = openEditor(0);
  QPointer<BaseHotKeyPage> held(page);
  tap(page, u("会员管理"));
  EXPECT_TRUE(page->changed());
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  // Only the box that was changed is stored; the other ten keep following their defaults.
  EXPECT_EQ(dumpJson(SpUtil::get(Prefs::pcMainDisplay)), R"({"A7":false})");
  EXPECT_TRUE(waitFor([&] { return heardCount == 1; }));
  EXPECT_EQ(dumpJson(heard), R"({"A7":false})");
  EXPECT_TRUE(closes(held));
  EXPECT_EQ(server.count(), 0);

  // The next visit shows the stored choice; ticking it again stores the entry as true.
  page = openEditor(0);
  EXPECT_FALSE(ticked(page).contains(u("会员管理")));
  // Going back to the default does not remove the entry: it is written as true, so the choice
  // stays explicit.
  tap(page, u("会员管理"));
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(dumpJson(SpUtil::get(Prefs::pcMainDisplay)), R"({"A7":true})");
}

TEST_F(DisplaySettingsTest, TheMemberInformationSaveReachesTheSessionAtOnce) {
  // The session's copy is global, so it starts empty here for an exact comparison and is emptied
  // again at the end for the tests that follow.
  GlobalInfo::customerDisplaySettings = Json::object();
  auto* page = openEditor(1);
  tap(page, u("会员积分"));
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(dumpJson(SpUtil::get(Prefs::pcCustomerDisplay)), R"({"A2":false})");
  EXPECT_EQ(dumpJson(GlobalInfo::customerDisplaySettings), R"({"A2":false})");
  GlobalInfo::customerDisplaySettings = Json::object();
}

TEST_F(DisplaySettingsTest, TheHomeListsSaveRefreshesTheHomePageOnlyWhenTheTipCloses) {
  int refreshed = 0;
  EventBus::instance().subscribe<OperationType>(&listener, [&](const OperationType& t) {
    if (t == OperationType::REFRESH_MAIN_PAGE) ++refreshed;
  });
  auto* page = openEditor(4);
  QPointer<BaseHotKeyPage> held(page);
  tap(page, u("今日生日会员"));
  save(page);
  EXPECT_EQ(dumpJson(SpUtil::get(Prefs::pcMainListDisplay)), R"({"A4":false})");
  // This zero has to be checked before toast() handles the tip: the value is already stored, but
  // the home page must not have been told yet.
  EXPECT_EQ(refreshed, 0);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_TRUE(waitFor([&] { return refreshed == 1; }));
  EXPECT_TRUE(closes(held));
}

TEST_F(DisplaySettingsTest, LeavingAChangedEditorAsksAndNoStoresNothing) {
  // "No" comes first, so the second round starts with nothing stored. The birthday box is off by
  // default, so its tap stores true on "yes", while after "no" the preference still reads as an
  // empty object.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    auto* page = openEditor(2);
    QPointer<BaseHotKeyPage> held(page);
    tap(page, u("会员生日"));
    focusOn(row(page, u("会员生日")));
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(confirm(yes), u("检测到存在设置项被修改，是否需要保存？"));
    if (yes) {
      EXPECT_EQ(toast(), u("保存成功"));
    }
    EXPECT_TRUE(closes(held));
    EXPECT_EQ(dumpJson(SpUtil::get(Prefs::pcAddCustomerDisplay)), yes ? R"({"A1":true})" : "{}");
  }
}

TEST_F(DisplaySettingsTest, ThePhoneButtonsKeepTheirStoredOrderAndMoveWithinTheirEnds) {
  // A name this user may not see (A24 is the chain edition's), an unknown one and a doubled
  // one are dropped; the rest follow in declaration order.
  SpUtil::set(Prefs::phoneMainDisplayOrder, u(R"(["A4","A2","A24","NOPE","A4"])"));
  auto* page = openEditor(3);
  EXPECT_EQ(page->title(), u("首页按钮显示设置"));
  // A copy from before the moves, used below for the row count and for the name that was last.
  const QStringList names = page->names();
  ASSERT_GE(names.size(), 4);
  // Traced: A4 and A2 stay in front in their stored order, A24, NOPE and the second A4 drop out,
  // and the names that were not stored follow, beginning with A1 and A5.
  EXPECT_EQ(names.mid(0, 4), (QStringList{"A4", "A2", "A1", "A5"}));
  EXPECT_EQ(names.count(u("A4")), 1);
  EXPECT_FALSE(names.contains(u("NOPE")));
  EXPECT_FALSE(names.contains(u("A24")));
  // Hidden by default: "会员高级查询" (A20).
  if (names.contains(u("A20"))) {
    EXPECT_EQ(valueOf(page, u("会员高级查询")), u("已隐藏"));
  }
  EXPECT_EQ(valueOf(page, u("会员管理")), u("已显示"));

  // The first row cannot go up and the last cannot go down. Index 1 is surely a middle row, as at
  // least four names were asserted above.
  const struct {
    int index;
    QStringList menu;
  } menus[] = {{0, {"下移", "移至尾部", "隐藏"}},
               {1, {"上移", "移至首位", "下移", "移至尾部", "隐藏"}},
               {int(names.size()) - 1, {"上移", "移至首位", "隐藏"}}};
  for (const auto& m : menus) EXPECT_EQ(page->phoneMenu(m.index), m.menu) << m.index;

  // Through the row's own menu: "结账" up, then "开单" hidden.
  tap(page, u("结账"));
  EXPECT_EQ(menuRows(), (QStringList{"上移", "移至首位", "下移", "移至尾部", "隐藏"}));
  chooseFromMenu(u("上移"));
  tap(page, u("开单"));
  chooseFromMenu(u("隐藏"));
  EXPECT_EQ(valueOf(page, u("开单")), u("已隐藏"));
  // The order so far is A2, A4, A1 and the rest. Moving the last name to the head gives that name,
  // then A2, then A4, which is what the stored order is checked against.
  page->applyPhoneChoice(int(page->names().size()) - 1, u("移至首位"));
  const QString last = names.last();

  int refreshed = 0;
  EventBus::instance().subscribe<OperationType>(&listener, [&](const OperationType& t) {
    if (t == OperationType::REFRESH_MAIN_BOSS_BODY) ++refreshed;
  });
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  // The order is kept as JSON text and needs parsing, unlike the shown and hidden states, which
  // are read as a JSON value directly.
  const Json order = parseJsonLenient(SpUtil::get(Prefs::phoneMainDisplayOrder).toStdString());
  ASSERT_TRUE(order.is_array());
  // The hidden button keeps its place in the order, so the number of names is unchanged.
  ASSERT_EQ(order.size(), size_t(names.size()));
  EXPECT_EQ(order[0], last.toStdString());
  EXPECT_EQ(order[1], "A2");
  EXPECT_EQ(order[2], "A4");
  // Hiding stores only the one entry that changed; the moves leave no trace here because they
  // belong to the other preference.
  EXPECT_EQ(dumpJson(SpUtil::get(Prefs::phoneMainDisplay)), R"({"A1":false})");
  EXPECT_TRUE(waitFor([&] { return refreshed == 1; }));
}
