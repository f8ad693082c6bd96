// Bulk organisation cards against a scripted server: the checks in their order and the one
// request that creates the cards.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/recording_hooks.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "support/wait.h"
#include "ui/pages/customer/group_card_add_page.h"
#include "ui/pc/pc_fixture.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/router.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Fills the bulk card form by field name, calls its save directly and reads the outcome from the
// toast and the recorded request. The fixture prepares the session, the cached grades and the
// payment before a page exists, because the form takes its starting card type and its payment id
// from them. The window belongs to the fixture, while the router is shared and has to be emptied
// around each test.
class GroupCardTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    signIn(RoleEnum::BOSS);
    // The once card stands first so that a page simply taking the first grade would be noticed:
    // the form has to start on 6, not 5.
    GlobalInfo::grades = {CustomerGradeEntity::fromJson(test::json(R"({"id":5,"name":"十次卡","cardType":"ONCE_CARD"})")),
                          CustomerGradeEntity::fromJson(test::json(R"({"id":6,"name":"积分卡","cardType":"POINTS"})")),
                          CustomerGradeEntity::fromJson(test::json(R"({"id":2,"name":"普通卡","cardType":"NORMAL"})"))};
    PaymentEntity cash;
    cash.id = 1;
    cash.name = u("现金");
    GlobalInfo::payments = {cash};
    w = std::make_unique<TestWindow>(QSize(1400, 900));
    Router::shared().clear();
  }
  void TearDown() override {
    PageTest::TearDown();
    Router::shared().clear();
  }
  // Pushes the page directly, not by a route, and returns it only once it is mounted and its
  // fields can be used.
  GroupCardAddPage* open() {
    auto* page = new GroupCardAddPage();
    w->nav->pushPage(page);
    EXPECT_TRUE(waitFor([page] { return page->mounted(); }));
    return page;
  }
  RecordingUiHooks hooks;
};

}  // namespace

TEST_F(GroupCardTest, ChecksComeInTheirOrder) {
  auto* page = open();
  // Each case spoils a single field and leaves the others valid, so the toast shows which check
  // refused.
  struct Case {
    const char *name, *serial, *count, *refusal;
  } cases[] = {
      {"", "1001", "3", "请输入单位名称"},
      {"七店科技", "", "3", "请输入起始卡号"},
      {"七店科技", "1001", "", "请输入开卡数量"},
      {"七店科技", "1001", "0", "请输入正确的开卡数量"},
      {"七店科技", "1001", "100000", "请输入正确的开卡数量"},
  };
  for (const Case& c : cases) {
    page->field(u("group_name"))->setText(u(c.name));
    page->field(u("start_sn"))->setText(u(c.serial));
    page->field(u("number"))->setText(u(c.count));
    page->saveOrUpdate();
    EXPECT_EQ(toast(), u(c.refusal)) << c.refusal;
  }
  // Name and serial are still valid from the last case; with the count mended, only the card type
  // is left to refuse.
  page->field(u("number"))->setText(u("3"));
  page->setGrade(0, u("请选择"), CardType::NORMAL);
  page->saveOrUpdate();
  EXPECT_EQ(toast(), u("请选择会员卡类型"));
  EXPECT_EQ(server.count(), 0);
}

TEST_F(GroupCardTest, APointsCardSendsNoMoneyButTheDefaultPayment) {
  server.on("api/customer/createarray.do", Reply::json(R"({"code":200,"result":"ok","object":{"count":3}})"));
  auto* page = open();
  // Once, time and equity cards are not offered: the points card comes first.
  EXPECT_EQ(page->gradeId(), 6);
  EXPECT_EQ(page->row(u("cardType"))->content(), u("积分卡"));
  EXPECT_FALSE(page->moneyShown());
  EXPECT_EQ(page->row(u("jump_four"))->content(), u("不跳过"));
  // Flipped twice, the switch is back at "不跳过", which the request below sends as avoid=false.
  page->flipAvoid();
  EXPECT_EQ(page->row(u("jump_four"))->content(), u("跳过"));
  page->flipAvoid();
  page->field(u("group_name"))->setText(u("七店科技"));
  page->field(u("start_sn"))->setText(u("1001"));
  page->field(u("number"))->setText(u("3"));
  // The money row is hidden, yet its field exists; emptied, it is still posted as "0.0".
  page->field(u("charge_money"))->setText(QString());
  page->saveOrUpdate();
  ASSERT_TRUE(server.waitForRequests(1));
  const auto& r = server.last();
  EXPECT_EQ(r.path, "/store/api/customer/createarray.do");
  EXPECT_EQ(r.field("organization"), u("七店科技"));
  EXPECT_EQ(r.field("serial"), u("1001"));
  EXPECT_EQ(r.field("count"), u("3"));
  EXPECT_EQ(r.field("avoid"), u("false"));
  EXPECT_EQ(r.field("gradeid"), u("6"));
  EXPECT_EQ(r.field("money"), u("0.0"));
  EXPECT_EQ(r.field("bonus"), u("0.0"));
  // The id of the one payment cached in SetUp, sent although no money is charged.
  EXPECT_EQ(r.field("paymentid"), u("1"));
  EXPECT_EQ(toast(), u("恭喜您，单位集体开卡成功"));
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
}
