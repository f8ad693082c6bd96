/*
 * Opens the activity editor in its three modes, chosen by the route's `action` (0 adds, 1 edits, 2
 * views), and checks the record it builds, what it posts and the title it shows. The activity to
 * edit or view is handed over as the route argument, and the page's `record()` is read directly to
 * see the keys and values. One test follows a save through the server's answer into
 * GlobalInfo::chargeActivities.
 */
#include "support/ui/page_kit.h"
#include "ui/pages/recharge/recharge_activity_edit_page.h"

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/wait.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Needs little more than a store: the editor works on the activity it is given.
class ActivityEditTest : public PageTest {
 protected:
  ActivityEditTest() { cloudId = 7; }
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::store->id = 3;
  }
  // Passes the activity as the route argument; the empty default fits adding, where there is
  // nothing to load. Returns null if the route builds another page, and otherwise waits until the
  // page is mounted.
  RechargeActivityEditPage* open(const QString& route, const QVariant& activity = {}) {
    auto* page = qobject_cast<RechargeActivityEditPage*>(Router::shared().buildPage(route, nullptr, activity));
    if (!page) return nullptr;
    w->nav->pushPage(page, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  std::optional<QVariant> result;
};

}  // namespace

TEST_F(ActivityEditTest, TheAmountsNameANewActivityAndTheSaveAddsItToTheCache) {
  // The answer holds the id and the name but no amounts. The cached activity checked at the end
  // therefore takes its id 9 from here and its 1000 yuan from the form.
  server.on(QStringLiteral("api/chargeactivity/create.do"),
            Reply::json(R"({"code":200,"result":"ok","object":{"id":9,"name":"充值1000送200"}})"));
  RechargeActivityEditPage* page = open(QStringLiteral("/RechargeActivityEdit?action=0"));
  ASSERT_TRUE(page);
  page->field("chargeValue")->setText(QStringLiteral("1000"));
  page->field("addValue")->setText(QStringLiteral("200"));
  // The name is put together from both amounts, so it is proposed after they are set.
  page->proposeName();
  EXPECT_EQ(page->field("name")->getText(), "充值1000送200");
  // With the gift box on and no lines the record has no gift key; off, it has "[]".
  page->giftCounts = true;
  EXPECT_FALSE(page->record().contains("addOnceCardInfos"));
  // Switched off before the save, so the posted activity carries an explicitly empty gift list.
  page->giftCounts = false;
  EXPECT_EQ(page->record()["addOnceCardInfos"], "[]");
  EXPECT_EQ(page->record()["termType"], "NONE");  // adding names the kind `termType`

  page->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const Json posted = Json::parse(server.last().field(QStringLiteral("chargeactivity")).toStdString());
  // The posted keys are in lower case, unlike `chargeValue` in the entity's own JSON.
  EXPECT_EQ(posted["chargevalue"], 1000.0);
  EXPECT_EQ(posted["addvalue"], 200.0);
  // The kind is sent a second time as a request field of its own, beside the activity text.
  EXPECT_EQ(server.last().field(QStringLiteral("onceCard")), "false");
  EXPECT_EQ(toast(), "添加成功");
  ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
  // The cache started empty, so a size of 1 shows that the activity was added once.
  ASSERT_EQ(GlobalInfo::chargeActivities.size(), 1);
  EXPECT_EQ(GlobalInfo::chargeActivities[0].id, 9);
  EXPECT_EQ(GlobalInfo::chargeActivities[0].chargeValue, Money::fromYuan(1000));
}

TEST_F(ActivityEditTest, ACountCardSendsNoBonusAndEditingSendsTheKindAsField) {
  // A count card with a bonus of 50 that must not be sent. Its line holds 100 tenths, which is 10
  // times, at 8000 fen each: 10 x 80 yuan = 800 yuan.
  ChargeActivityEntity a = ChargeActivityEntity::fromJson(
      Json::parse(R"({"id":4,"name":"套餐","onceCard":true,"chargeValue":800,"addValue":50,"termType":"MONTH","term":12,
                      "addOnceCardInfos":"[{\"serviceId\":1,\"num\":100,\"newPrice\":8000}]"})"));
  RechargeActivityEditPage* page = open(QStringLiteral("/RechargeActivityEdit?action=1"), QVariant::fromValue(a));
  ASSERT_TRUE(page);
  const Json r = page->record();
  EXPECT_EQ(r["addvalue"], 0);
  EXPECT_EQ(r["chargevalue"], 800.0);  // the lines' price
  // Editing sends the kind as `field`, while adding uses `termType`; sending both would mix the
  // two forms.
  EXPECT_EQ(r["field"], "MONTH");
  EXPECT_FALSE(r.contains("termType"));
  EXPECT_TRUE(r.contains("addOnceCardInfos"));
  page->field("name")->setText(QString());
  // check() gives a message for the first problem and nothing for a valid form, hence the fallback
  // to an empty string.
  EXPECT_EQ(page->check().value_or(QString()), "充值活动名称不能为空");
}

TEST_F(ActivityEditTest, TheTitleFollowsTheModeWhenAViewedActivityTurnsToEditing) {
  ChargeActivityEntity a = ChargeActivityEntity::fromJson(
      Json::parse(R"({"id":4,"name":"充值500送50","onceCard":false,"chargeValue":500,"addValue":50,"termType":"NONE"})"));
  RechargeActivityEditPage* page = open(QStringLiteral("/RechargeActivityEdit?action=2"), QVariant::fromValue(a));
  ASSERT_TRUE(page);
  auto* bar = page->findChild<MyAppBar*>();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->titleText()->text(), "查看充值活动");
  // The shortcut goes to the active window and its focus, so both are set before the key is
  // pressed.
  page->window()->activateWindow();
  page->setFocus();
  pressKey(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([page] { return page->pageMode == RechargeActivityEditPage::kEditing; }));
  // Reads the same bar object as before, so the title must have changed in place.
  EXPECT_EQ(bar->titleText()->text(), "编辑充值活动");
}
