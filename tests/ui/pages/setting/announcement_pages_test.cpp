// The store's announcements: who gets the list's menu and the record's action, the checks
// and the posts of a publish, a save answer that carries no record, and deleting them all.

#include "core/enums/auth.h"
#include "ui/pages/setting/announcement_pages.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/store_page_fixture.h"
#include "support/scoped_prefs.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/list_select_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Each test starts with a single announcement on the fake server, so row 0 is that record and a
// newly published one turns up as row 1. The tests open the list first and reach the edit page
// from it, by its menu or with the listed record, then compare the pages with the requests the
// server recorded.
class AnnouncementPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The answer has to be registered before a list opens, because openList() waits for this very
    // row.
    server.on(u("api/announcement/querylist.do"),
              Reply::json(rowsAnswer(json(R"([{"id":4,"title":"卫生检查","content":"每晚整理房间","cdate":1709258400000}])"))));
  }
  void signInWith(RoleEnum role, bool announcementRight) {
    // The grant's name is built for the signed-in role; without the right the user holds an empty
    // list of grants.
    signIn(role, 1, announcementRight ? QStringList{grantedName(role, AllAuth::an)} : QStringList{});
  }
  AnnouncementMainPage* openList() {
    auto* page = open<AnnouncementMainPage>(u("/AnnouncementList"));
    // Waiting for row 0 means the first load is over, so callers may dereference the row and count
    // later loads from here.
    EXPECT_TRUE(waitFor([page] { return page->rowAt(0) != nullptr; }));
    return page;
  }
  ScopedMemoryPrefs prefs;
  static void tapAction(AnnouncementEditPage* page) {
    page->actionButton()->click();
    drainEvents();
  }
};

}  // namespace

TEST_F(AnnouncementPagesTest, OnlyAManagerOrTheBossWithTheRightGetsTheActions) {
  // The same text is expected as the list's menu title and the record's action name; an empty one
  // means no action. Role and right are varied separately: a manager without the right gets
  // nothing, and neither does a cashier who has it.
  const struct {
    RoleEnum role;
    bool right;
    const char* menu;
  } cases[] = {{RoleEnum::BOSS, true, "菜单"},
               {RoleEnum::MANAGER, true, "菜单"},
               {RoleEnum::MANAGER, false, ""},
               {RoleEnum::CASHIER, true, ""},
               {RoleEnum::EMPLOYEE, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(enumNameQ(c.role).toStdString() + (c.right ? " with an" : " without an"));
    signInWith(c.role, c.right);
    auto* list = openList();
    EXPECT_EQ(list->getMenuTitle(), u(c.menu));
    auto* view = open(AnnouncementEditRoute{.action = PageMode::kViewing, .announcement = *list->rowAt(0)});
    EXPECT_EQ(view->getActionName(), u(c.menu));
    EXPECT_EQ(view->titleRow()->subTitle(), u("卫生检查"));
    // Ctrl+E edits only for those who may.
    focusOn(view->titleRow());
    // The shortcut is sent to the focused widget, so the focus is put inside the view first.
    pressKey(Qt::Key_E, Qt::ControlModifier);
    drainEvents();
    // An empty menu text has the terminating zero as its first character, so the condition is
    // false and the page must still be viewing.
    EXPECT_EQ(view->pageMode, c.menu[0] ? PageMode::kEditing : PageMode::kViewing);
  }
}

TEST_F(AnnouncementPagesTest, PublishingChecksTheTextsAndKeepsThePagesRecordWhenNoneIsAnswered) {
  // The server confirms without a record.
  server.on(u("api/announcement/create.do"), Reply::json(okAnswer()));
  auto* list = openList();
  list->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{"发布公告", "删除所有公告"}));
  chooseFromMenu(u("发布公告"));
  auto* page = opened<AnnouncementEditPage>();
  EXPECT_EQ(page->title(), u("发布公告"));
  EXPECT_EQ(page->titleRow()->subTitle(), u("请填写店内公告标题"));

  // The title is checked before the content: with both empty only the title's message shows, and
  // filling the title alone brings up the content's.
  tapAction(page);
  EXPECT_EQ(toast(), u("公告标题不能为空！"));
  page->setTexts(u("停水通知"), QString());
  tapAction(page);
  EXPECT_EQ(toast(), u("公告内容不能为空！"));
  EXPECT_TRUE(server.requestsTo(u("api/announcement/create.do")).isEmpty());

  page->setTexts(u("停水通知"), u("<b>明早</b>停水"));
  // The page is destroyed some time after it closes; the QPointer turns null then, where the plain
  // pointer would dangle.
  QPointer<BaseHotKeyPage> held(page);
  tapAction(page);
  EXPECT_EQ(toast(), u("发布公告成功！"));
  // value(0) yields an empty request when none was sent, so the field checks below fail with a
  // message instead of reading past the list.
  const RecordedRequest sent = server.requestsTo(u("api/announcement/create.do")).value(0);
  EXPECT_EQ(sent.field(u("title")), u("停水通知"));
  EXPECT_EQ(sent.field(u("content")), u("<b>明早</b>停水"));
  // A new record has no id yet, and the request must not carry one.
  EXPECT_FALSE(sent.hasField(u("id")));
  EXPECT_TRUE(closes(held));
  // The list shows the page's record with its creation time.
  ASSERT_TRUE(waitFor([&] { return list->rowAt(1) != nullptr; }));
  const AnnouncementEntity* added = list->rowAt(1);
  EXPECT_EQ(added->title.value_or(QString()), u("停水通知"));
  EXPECT_TRUE(added->getDescription().startsWith(u("创建于"))) << added->getDescription().toStdString();
}

TEST_F(AnnouncementPagesTest, DeletingAllAsksThenEmptiesTheListWithoutAnotherRequest) {
  server.on(u("api/announcement/deleteall.do"), Reply::json(okAnswer()));
  auto* list = openList();
  // Taken after the first load, as the baseline for the last check: the list has to empty itself
  // without asking the server again.
  const int loads = server.requestsTo(u("api/announcement/querylist.do")).size();
  list->onTapAdd();
  chooseFromMenu(u("删除所有公告"));
  // The first round declines the question, and the request must stay unsent; the second round
  // accepts the same question.
  EXPECT_EQ(confirm(false), u("确定要删除所有的店内公告吗？"));
  EXPECT_TRUE(server.requestsTo(u("api/announcement/deleteall.do")).isEmpty());

  list->onTapAdd();
  chooseFromMenu(u("删除所有公告"));
  EXPECT_EQ(confirm(true), u("确定要删除所有的店内公告吗？"));
  EXPECT_EQ(toast(), u("删除成功"));
  EXPECT_TRUE(waitFor([&] { return list->rowAt(0) == nullptr; }));
  EXPECT_EQ(server.requestsTo(u("api/announcement/deleteall.do")).size(), 1);
  EXPECT_EQ(server.requestsTo(u("api/announcement/querylist.do")).size(), loads);
}
