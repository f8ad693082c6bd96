/*
 * Opens text-input and multiple-select pages in the navigator of a test window and checks what
 * each hands back on closing. The fixture's push shows a page, waits until it is mounted and
 * stores its closing answer in `result`, which the text-page tests read. The multiple-select page
 * is checked through the event bus instead: its tests subscribe before opening it and wait for
 * CustomerMassSmsSelectEvent after leaving. The last test opens pages through NavigatorUtils, so
 * it covers the routes as well as the pages.
 */
#include <gtest/gtest.h>

#include <QListView>

#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/common_view/multiple_select_page.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/selection_fixture.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics_text_field.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A max of 0 means no limit given: the page then falls back to 300, while 20 is taken as it is.
// For the action page, action 0 starts in the text field and 2 starts in the viewer.
InputTextPageArgumentsData textArgs(const QString& content, qint64 action = 0, qint64 max = 0) {
  InputTextPageArgumentsData a;
  a.title = QStringLiteral("备注");
  a.hintText = QStringLiteral("请填写备注…");
  a.content = content;
  a.maxLength = max;
  a.action = action;
  return a;
}

class InputPagesTest : public ::testing::Test {
 protected:
  // Tests use the page's field and button right after this returns, hence the wait for mounted().
  // The wait is an EXPECT, so a page that never mounts is reported but still returned.
  template <class P>
  P* push(P* p) {
    w.nav->pushPage(p, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([p] { return p->mounted(); }));
    return p;
  }
  TestWindow w;
  // Stays empty until a page answers, which keeps "closed with an empty text" apart from "not
  // answered yet".
  std::optional<QVariant> result;
};

}  // namespace

TEST_F(InputPagesTest, TextPageTakes300CharactersAndCtrlSReturnsLikeDone) {
  auto* p = push(new InputTextPage(InputTextRoute{textArgs(QString())}));
  EXPECT_EQ(p->field()->maxLength(), 300);
  EXPECT_EQ(p->actionButton()->text(), "完成(Ctrl+S)");
  p->field()->controller()->setText(QStringLiteral("常客，喜欢安静"));
  // The answer is checked without draining events, so saving has to pop the page and call back
  // before it returns.
  p->keyCtrlS2SaveData();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toString(), "常客，喜欢安静");
  EXPECT_FALSE(w.nav->contains(p));

  // Without the reset, the first page's answer would satisfy the ASSERT for the second.
  result.reset();
  auto* q = push(new InputTextPage(InputTextRoute{textArgs(QStringLiteral("旧"), 0, 20)}));
  EXPECT_EQ(q->field()->maxLength(), 20);
  q->field()->controller()->setText(QString());
  q->actionButton()->click();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toString(), "");  // the empty text is returned too
}

TEST_F(InputPagesTest, ActionPageRefusesLineBreaksOnlyAndKeepsSpaces) {
  auto* p = push(new InputTextActionPage({.args = textArgs(QString())}));
  EXPECT_EQ(p->actionButton()->text(), "完成");
  // Three line breaks count as empty, yet the single space below is accepted and returned as " ".
  // The check therefore ignores line breaks but must not trim spaces.
  p->field()->controller()->setText(QStringLiteral("\n\n\n"));
  p->onAction();
  EXPECT_EQ(takeToast(w), "内容不能为空！");
  EXPECT_TRUE(w.nav->contains(p));
  EXPECT_FALSE(result);
  p->field()->controller()->setText(QStringLiteral(" "));
  p->onAction();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toString(), " ");
}

TEST_F(InputPagesTest, ActionPageViewingEditsOrDeletesAfterConfirming) {
  auto* p = push(new InputTextActionPage({.args = textArgs(QStringLiteral("生日快乐"), 2)}));
  EXPECT_EQ(p->actionButton()->text(), "菜单");
  // Viewer and field exclude each other: while viewing, field() is null and must not be used, and
  // the button opens a menu instead of finishing.
  ASSERT_NE(p->viewer(), nullptr);
  EXPECT_EQ(p->field(), nullptr);
  p->onAction();
  auto* menu = topContent<ListSelectDialog>(w);
  ASSERT_NE(menu, nullptr);
  menu->activate(1);  // "删除"
  ASSERT_TRUE(waitFor([&] { return topContent<ConfirmDialog>(w) != nullptr; }));
  topContent<ConfirmDialog>(w)->frame()->cancelButton()->click();
  // Lets the cancelled dialog finish closing, so a page that wrongly closed along with it would be
  // noticed by the next check.
  drainEvents();
  EXPECT_TRUE(w.nav->contains(p));
  p->onAction();
  topContent<ListSelectDialog>(w)->activate(0);  // "编辑"
  // Choosing edit swaps the viewer for a field inside the same page, carrying the content over and
  // turning the menu button back into the finishing one.
  ASSERT_NE(p->field(), nullptr);
  EXPECT_EQ(p->field()->controller()->text(), "生日快乐");
  EXPECT_EQ(p->actionButton()->text(), "完成");
  EXPECT_FALSE(p->viewing());

  result.reset();
  auto* q = push(new InputTextActionPage({.args = textArgs(QStringLiteral("模板"), 2)}));
  q->onAction();
  topContent<ListSelectDialog>(w)->activate(1);
  ASSERT_TRUE(waitFor([&] { return topContent<ConfirmDialog>(w) != nullptr; }));
  topContent<ConfirmDialog>(w)->frame()->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  // A deletion is answered with an OperationType, not with text, so callers of a viewing page have
  // to tell the two kinds of answer apart.
  EXPECT_EQ(result->value<OperationType>(), OperationType::DELETE);
}

namespace {

// The check mark travels in the row's `entity`, and selected() reads it back from there.
MultipleSelectPageArgumentsData numbers(const QList<std::pair<QString, bool>>& rows) {
  MultipleSelectPageArgumentsData a;
  a.title = QStringLiteral("群发短信号码选择");
  for (const auto& [tel, on] : rows) {
    ObjectItemEntity r(std::nullopt, tel, QStringLiteral("会员"));
    r.entity = on;
    a.items.append(r);
  }
  return a;
}

QList<bool> flagsOf(const QList<ObjectItemEntity>& rows) {
  QList<bool> out;
  for (const ObjectItemEntity& r : rows) out << r.selected();
  return out;
}

}  // namespace

// With no rows, "all are selected" holds trivially, so the button offers to deselect. Leaving by
// Escape still publishes the event, with an empty list.
TEST_F(InputPagesTest, NoRowsReadsDeselectAllAndBackStillFiresTheEvent) {
  std::optional<CustomerMassSmsSelectEvent> got;
  QObject receiver;
  // The handler writes to a local variable, so the subscription is cancelled before the test ends.
  auto sub = EventBus::instance().subscribe<CustomerMassSmsSelectEvent>(
      &receiver, [&](const CustomerMassSmsSelectEvent& e) { got = e; });
  auto* p = push(new MultipleSelectPage({.args = numbers({})}));
  EXPECT_EQ(p->actionButton()->text(), "取消全选");
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(w.nav->contains(p));
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  EXPECT_TRUE(got->selected.isEmpty());
  EventBus::instance().cancel(sub);
}

TEST_F(InputPagesTest, SelectAllShowsEveryRowAndTheEventCarriesACopysFlags) {
  std::optional<CustomerMassSmsSelectEvent> got;
  QObject receiver;
  auto sub = EventBus::instance().subscribe<CustomerMassSmsSelectEvent>(
      &receiver, [&](const CustomerMassSmsSelectEvent& e) { got = e; });
  const auto args = numbers({{"13800001111", true}, {"13900002222", false}, {"13800003333", false}});
  auto* p = push(new MultipleSelectPage({.args = args}));
  EXPECT_EQ(p->actionButton()->text(), "全选");
  typeInto(p->searchRow(), "138");
  EXPECT_EQ(p->model()->rowCount(), 2);
  // The index counts the filtered rows: "138" leaves 13800001111 and 13800003333, so 1 means the
  // third row of the full list.
  p->model()->toggle(1);  // 13800003333 on
  // Both visible rows are now on, but 13900002222 is hidden and off. The button judges the full
  // list, not the filtered one.
  EXPECT_EQ(p->actionButton()->text(), "全选");
  p->onSelectAll();
  EXPECT_EQ(p->actionButton()->text(), "取消全选");
  EXPECT_EQ(p->model()->rowCount(), 3);  // all shown though the search still holds "138"
  // All three are on, so this second call clears them; toggling index 2 of the now unfiltered list
  // gives false, false, true.
  p->onSelectAll();
  p->model()->toggle(2);
  EXPECT_EQ(flagsOf(args.items), (QList<bool>{true, false, false}));  // the caller's rows are untouched
  NavigatorUtils::goBack(p);
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  ASSERT_EQ(got->selected.size(), 3);
  EXPECT_EQ(flagsOf(got->selected), (QList<bool>{false, false, true}));
  EXPECT_EQ(got->selected[2].item, "13800003333");
  EventBus::instance().cancel(sub);
}

TEST_F(InputPagesTest, TheRoutesOpenThePagesAndHandTheTextBack) {
  // The routes have to be registered before NavigatorUtils can open pages by them.
  Routes::initRoutes();
  QString got;
  NavigatorUtils::goInputTextPage(w.rootPage, QStringLiteral("备注"), QStringLiteral("请填写备注…"),
                                  QStringLiteral("旧备注"), [&](const QVariant& r) { got = r.toString(); }, 20);
  InputTextPage* page = nullptr;
  // The page pointer is assigned inside the condition and stays null until the route has opened
  // the page; mounted() is required too because the field is read next.
  ASSERT_TRUE(waitFor([&] { return (page = findOpenPage<InputTextPage>()) != nullptr && page->mounted(); }));
  EXPECT_EQ(page->field()->maxLength(), 20);
  EXPECT_EQ(page->text(), "旧备注");
  page->done();
  EXPECT_EQ(got, "旧备注");
  NavigatorUtils::goInputTextActionPage(w.rootPage, 2, QStringLiteral("短信模板"), QString(), QStringLiteral("模板"),
                                        [](const QVariant&) {});
  ASSERT_TRUE(waitFor([&] { return findOpenPage<InputTextActionPage>() != nullptr; }));
  // The 2 passed as action survives the trip through the route, so the page starts in the viewer.
  EXPECT_TRUE(findOpenPage<InputTextActionPage>()->viewing());
}
