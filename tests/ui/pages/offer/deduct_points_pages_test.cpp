// The boss's chain options pages: the deduction mode and the points settings post exactly
// the options that apply, each with the store's cloud id, and the cache follows.

#include <gtest/gtest.h>

#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/pages/offer/deduct_points_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Uses the same cloud id as the fixture, so a cached option and a newly sent one carry the same 7
// in the expected JSON.
StoreOption cached(const char* key, const char* value) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = QString::fromUtf8(value);
  o.cloudId = 7;
  return o;
}

class BossOptionsTest : public PageTest {
 protected:
  // Set in the constructor because that runs before SetUp(), so the id is in place when
  // PageTest::SetUp() runs.
  BossOptionsTest() { cloudId = 7; }
  void SetUp() override {
    PageTest::SetUp();
    // Saving needs a successful answer before the page reports success, closes and updates the
    // cache, so the reply is registered for every test here.
    server.on("api/op/setoptions.do", Reply::json(R"({"code":200,"result":"ok"})"));
  }
  // Returns once the page is mounted, so a test does not read or fill its fields too early.
  template <class P>
  P* push(P* p) {
    w->nav->pushPage(p);
    EXPECT_TRUE(waitFor([p] { return p->mounted(); }));
    return p;
  }
};

}  // namespace

TEST_F(BossOptionsTest, AFixedRatioSendsBothOptionsWithTheCloudIdThenCloses) {
  auto* p = push(new DeductModeSettingPage());
  EXPECT_EQ(p->modeRow()->content(), "优先扣除本金");  // never saved: mode 0, ratio 0
  EXPECT_FALSE(p->ratioRow()->isVisibleTo(p));
  // The page opens in viewing mode, where the save shortcut must do nothing; draining the events
  // gives a request started by mistake the chance to show up in the count.
  p->keyCtrlS2SaveData();  // viewing: nothing
  drainEvents();
  EXPECT_EQ(server.count(), 0);
  p->setMode(2);
  EXPECT_TRUE(p->ratioRow()->isVisibleTo(p));
  p->ratioField()->setText(QStringLiteral("30"));
  // save() runs detached, so the request, the closing and the cache update are waited for or read
  // only after the request has arrived.
  runDetached(p->save(), "test");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().path, "/store/api/op/setoptions.do");
  EXPECT_EQ(server.last().field("cloudid"), "7");
  // Both options go out in one request, in this order; the cloud id is a number inside each entry
  // as well as a form field of its own.
  EXPECT_EQ(server.last().field("option"),
            R"([{"key":"customer_pay_method","value":"2","cloudId":7},{"key":"customer_pay_ratio","value":"30","cloudId":7}])");
  EXPECT_EQ(toast(), "设置成功");
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(p); }));
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(QStringLiteral("customer_pay_ratio")), 30);
}

TEST_F(BossOptionsTest, ARatioOutside0To100OrNotWholeSendsNothing) {
  // One value above the range, one with no number at all and one that is not whole; all three get
  // the same message.
  for (const char* text : {"101", "", "3.5"}) {
    auto* p = push(new DeductModeSettingPage());
    p->setMode(2);
    p->ratioField()->setText(QString::fromUtf8(text));
    runDetached(p->save(), "test");
    EXPECT_EQ(toast(), "本金比例不允许小于0或者大于100") << text;
    // Closed by hand because a refused save leaves the page open.
    w->nav->close(p);
  }
  EXPECT_EQ(server.count(), 0);
}

TEST_F(BossOptionsTest, OtherModesSendTheStoredRatioUnchecked) {
  // Filled before the page is pushed, since the ratio field takes its 40 from these cached
  // options.
  GlobalInfo::bossOptions = {cached("customer_pay_method", "2"), cached("customer_pay_ratio", "40")};
  auto* p = push(new DeductModeSettingPage());
  EXPECT_EQ(p->ratioField()->getText(), "40");
  p->setMode(3);
  // 500 would be refused in mode 2. In mode 3 the typed text is neither checked nor sent: the
  // stored 40 goes out instead.
  p->ratioField()->setText(QStringLiteral("500"));
  runDetached(p->save(), "test");
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.last().field("option"),
            R"([{"key":"customer_pay_method","value":"3","cloudId":7},{"key":"customer_pay_ratio","value":"40","cloudId":7}])");
}

TEST_F(BossOptionsTest, OnlyAnotherRoleIsRefused) {
  // Changed after the fixture's set-up. The page still opens for a manager, and it is the save
  // that refuses, before any request.
  GlobalInfo::role = RoleEnum::MANAGER;
  auto* p = push(new PointsManagePage());
  runDetached(p->save(), "test");
  EXPECT_EQ(toast(), "无此权限");
  EXPECT_EQ(server.count(), 0);
}

TEST_F(BossOptionsTest, PointsSendOnlyWhatChangedAndTheSameValueRetypedIsNoChange) {
  GlobalInfo::bossOptions = {cached("vip_storedcard_chargepoints_exchangevalue", "10")};
  auto* p = push(new PointsManagePage());
  EXPECT_EQ(p->exchangeField(0)->getText(), "10");
  EXPECT_EQ(p->exchangeField(1)->getText(), "0");
  EXPECT_EQ(p->styleRow()->content(), "按实收金额获取积分");
  // Compared as a number, not as text: "10.00" equals the stored 10, so nothing counts as changed.
  p->exchangeField(0)->setText(QStringLiteral("10.00"));
  EXPECT_TRUE(p->changedOptions().isEmpty());
  p->checkBoxes()[0]->toggle();
  ASSERT_TRUE(p->pointsOn);
  runDetached(p->save(), "test");
  ASSERT_TRUE(server.waitForRequests(1));
  // Unlike the deduction mode page, this one sends no separate cloud id field; the id is only
  // inside the option entry.
  EXPECT_FALSE(server.last().hasField("cloudid"));
  EXPECT_EQ(server.last().field("option"), R"([{"key":"vip_points_turn_on","value":"true","cloudId":7}])");
  EXPECT_EQ(toast(), "设置成功");
  EXPECT_TRUE(BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on")));
}

TEST_F(BossOptionsTest, PointsExchangeValuesAndStyleAreSentInTheirWireForm) {
  auto* p = push(new PointsManagePage());
  p->exchangeField(1)->setText(QStringLiteral("2"));
  p->setCalStyle(1);
  // Asks for the changes without saving. The untouched first exchange value is left out, the typed
  // "2" becomes "2.0", and the style stays a plain integer.
  const QList<StoreOption> changes = p->changedOptions();
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes[0].key, "vip_storedcard_consumepoints_exchangevalue");
  EXPECT_EQ(changes[0].value, "2.0");
  EXPECT_EQ(changes[1].key, "vip_points_cal_style");
  EXPECT_EQ(changes[1].value, "1");
}

// Saving an unchanged page still reports success and closes; only the request is skipped.
TEST_F(BossOptionsTest, PointsWithoutChangesSayDoneWithoutARequest) {
  auto* p = push(new PointsManagePage());
  runDetached(p->save(), "test");
  EXPECT_EQ(toast(), "设置成功");
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(p); }));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(BossOptionsTest, WithoutADeleteEndpointTheActionOnlyEdits) {
  auto* p = push(new DeductModeSettingPage());
  EXPECT_EQ(p->getActionName(), "编辑");
  // With editing as the single action there is one hot key, E, and tapping the menu goes straight
  // into editing.
  EXPECT_TRUE(p->hotKeys.size() == 1 && p->hotKeys[0].key == Qt::Key_E);
  p->onTapMenu();
  EXPECT_EQ(p->pageMode, PageMode::kEditing);
}
