/*
 * Drives the template edit page and the template list page inside a test window, with the clock
 * fixed and the store server scripted. The edit page tests go through openEdit, which pushes the
 * route and keeps whatever the page hands back in result, so a test can tell that the page closed
 * with a value. The list page is pushed by its path instead, and its query meets the reply
 * registered in SetUp.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/fake_time.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/default/developer_pages.h"
#include "ui/pages/default/template_edit_page.h"
#include "ui/pages/default/template_main_page.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/time_input_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class TemplatePagesTest : public PageTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(developerPagesBuilt());  // the test build carries them
    // Installed before the base fixture sets up, so that whatever PageTest::SetUp builds already
    // reads the fixed time.
    clock.install();
    PageTest::SetUp();
    server.on("api/service/querylist.do", Reply::json(R"({"code":9004,"result":"没有数据"})"));
  }
  TemplateEditPage* openEdit(const TemplateEditRoute& route = {}) {
    pushRouteResult(w->rootPage, route, [this](const QVariant& r) { result = r; });
    TemplateEditPage* p = nullptr;
    // Waits for the page and its save button together, because tests use the button at once.
    // EXPECT records a timeout without ending the test, and the pointer can then be null.
    EXPECT_TRUE(waitFor([&] { return (p = topPage<TemplateEditPage>(*w)) && p->saveButton(); }));
    return p;
  }
  // The date rows take their expected texts from this day: 7 May gives 5月7日.
  ScopedFixedClock clock{localTime(2024, 5, 7, 10, 0)};
  std::optional<QVariant> result;
};

TEST_F(TemplatePagesTest, AnEmptyEditPageSavesThroughItsButtonTheAppBarAndCtrlS) {
  auto* p = openEdit();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->titleText(), QStringLiteral("模板页面"));
  EXPECT_EQ(p->findChild<MyAppBar*>()->titleText()->text(), QStringLiteral("模板页面"));
  EXPECT_EQ(p->serviceId(), 0);
  EXPECT_TRUE(p->saveButton()->isVisible());
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    if (how == 0) p->saveButton()->click();
    if (how == 1) p->actionButton()->click();
    if (how == 2) p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), QStringLiteral("点击了保存按钮"));
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(topPage<TemplateEditPage>(*w), nullptr);
    // Without the reset the next round's wait would pass on this round's value, before its page
    // had closed.
    result.reset();
    // Each way of saving closes the page, so p has to be replaced before the next round. The third
    // round is the last and opens nothing.
    if (how < 2) p = openEdit();
  }
}

TEST_F(TemplatePagesTest, ViewingHidesSaveAndDisabledRowsDoNothing) {
  ServiceItemEntity s;
  s.id = 9;
  s.name = QStringLiteral("足疗");
  auto* p = openEdit({.action = PageMode::kViewing, .service = s});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->titleText(), QStringLiteral("足疗"));
  EXPECT_EQ(p->serviceId(), 9);
  EXPECT_FALSE(p->saveButton()->isVisible());
  EXPECT_EQ(p->actionButton()->text(), QStringLiteral("菜单"));
  ClickItem* disabled = p->row(QStringLiteral("不可点击的Item"));
  ASSERT_TRUE(disabled);
  // Counted before the tap and compared after the events have run, so a dialog opened from a
  // queued event would be noticed too.
  const int dialogs = w->dialogCount();
  disabled->tap();
  drainEvents();
  EXPECT_EQ(w->dialogCount(), dialogs);
  EXPECT_EQ(disabled->content(), QStringLiteral("请选择"));
}

TEST_F(TemplatePagesTest, EveryDateRowShowsMonthAndDay) {
  auto* p = openEdit();
  ASSERT_TRUE(p);
  // The year-month date is the 1st of the month; each row shows its month and day.
  const QList<std::pair<const char*, QString>> dates = {
      {"选择日期-年月日", QStringLiteral("5月7日")}, {"选择日期-年月", QStringLiteral("5月1日")}, {"选择日期-月日", QStringLiteral("5月7日")}};
  for (const auto& [label, shown] : dates) {
    SCOPED_TRACE(label);
    ClickItem* row = p->row(QString::fromUtf8(label));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->content(), QStringLiteral("请选择"));
    row->tap();
    TimeInputDialog* d = nullptr;
    ASSERT_TRUE(waitFor([&] { return (d = topContent<TimeInputDialog>(*w)) != nullptr; }));
    EXPECT_EQ(d->frame()->titleText()->text(), QStringLiteral("设置日期"));
    // Confirmed without touching the dialog, so the row shows the date the dialog started with.
    d->frame()->confirmButton()->click();
    ASSERT_TRUE(waitFor([&] { return topContent<TimeInputDialog>(*w) == nullptr; }));
    EXPECT_EQ(row->content(), shown);
  }
  ClickItem* toggle = p->row(QStringLiteral("点击切换状态-不要用checkbox，方便无障碍下阅读"));
  EXPECT_EQ(toggle->content(), QStringLiteral("否"));
  // The toggle changes within the tap itself, hence no wait between the tap and the check.
  toggle->tap();
  EXPECT_EQ(toggle->content(), QStringLiteral("是"));
}

TEST_F(TemplatePagesTest, TheListPatternListsServicesUnderItsTitle) {
  NavigatorUtils::push(w->rootPage, QStringLiteral("/TemplateMain"));
  TemplateMainPage* p = nullptr;
  ASSERT_TRUE(waitFor([&] { return (p = topPage<TemplateMainPage>(*w)) != nullptr; }));
  EXPECT_EQ(p->getTitle(), QStringLiteral("模板界面"));
  EXPECT_EQ(p->getEditRoutePage(), QStringLiteral("/TemplateEdit"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(server.last().path.endsWith("api/service/querylist.do"));
}

}  // namespace
