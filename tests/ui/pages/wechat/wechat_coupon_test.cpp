// The WeChat shop's coupons: the list and its editor, the checks of a save, what each kind
// shows and posts, and putting a coupon on or off line.

#include "core/entity/zelra/wx_boss_entity.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/wechat/wechat_coupon_pages.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Opens the coupon editor on a given record and keeps what it returns. result is filled when the
// page closes with a value, which the tests take as the sign that a save or a change of state has
// gone through.
class WechatCouponTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::wxBoss = WxBossEntity();
  }
  WechatCouponEditPage* edit(PageMode action, const char* coupon) {
    const auto c = WxhCouponEntity::fromJson(Json::parse(coupon));
    return push(new WechatCouponEditPage(WechatCouponEditRoute{.action = action, .coupon = c}), [this](const QVariant& r) { result = r; });
  }
  // isHidden() tells whether the row itself was hidden, whatever the state of its parents, which
  // isVisible() would mix in.
  static bool shown(WechatCouponEditPage* p, const char* key) { return !p->row(u(key))->isHidden(); }
  std::optional<QVariant> result;
};

// A fixed kind with a total of 0, off line. It serves the tests of the hidden quantity, the
// missing delete and the list's status text.
const char* const kWxcComment =
    R"({"id":12,"name":"评价有礼","type":"Comment","total":0,"satisfy":50,"money":5,"days":30,"online":false})";

}  // namespace

TEST_F(WechatCouponTest, ANewCouponStopsAtEachCheckInTurnAndOffersOnlyTheKindsTheStoreMakes) {
  auto* page = open(WechatCouponEditRoute{});
  ASSERT_TRUE(page);
  EXPECT_EQ(qobject_cast<ClickItem*>(page->row(u("type")))->content(), u("普通"));
  EXPECT_EQ(qobject_cast<ClickItem*>(page->row(u("storeId")))->content(), u("全门店通用"));
  EXPECT_EQ(qobject_cast<ClickItem*>(page->row(u("wxPayOnly")))->content(), u("微信支付和会员余额支付可用"));
  EXPECT_EQ(qobject_cast<ClickItem*>(page->row(u("recharge")))->content(), u("仅消费可用"));
  EXPECT_FALSE(shown(page, "limitTimeStart"));

  // The steps build on each other, since each text stays in its field. With only the name typed
  // the threshold is refused as not above 0, not as empty, so that field does not start blank. 80
  // off 50 is refused; raising the threshold to 100 lets the same 80 pass, and the quantity is
  // next.
  const struct {
    const char* key;
    const char* text;
    const char* refusal;
  } steps[] = {
      {"name", "", "优惠券名称不能为空"},
      {"name", "满100减10", "满额必须大于0"},
      {"satisfy", "50", "发放数量必须大于0"},
      {"money", "80", "减额不能大于满额"},  // 满50减80
      {"satisfy", "100", "发放数量必须大于0"},
      {"money", "10", "发放数量必须大于0"},
      {"total", "50", "有效天数必须大于0"},
  };
  for (const auto& s : steps) {
    page->field(s.key)->setText(u(s.text));
    EXPECT_EQ(page->check().value_or(QString()), u(s.refusal)) << s.key << " " << s.text;
  }
  page->field("days")->setText(u("7"));
  // Seven days was the last thing lacking, so the form can now be saved.
  EXPECT_FALSE(page->check().has_value());

  page->chooseType();
  // The menu has just the kinds that can be made by hand here; the choice of 充值后赠送 also brings up
  // the row for its recharge amount.
  EXPECT_EQ(menuRows(), (QStringList{u("普通"), u("充值后赠送")}));
  chooseFromMenu(u("充值后赠送"));
  EXPECT_TRUE(shown(page, "chargeMoney"));

  server.on(u("api/wxhcoupon/create.do"), Reply::json(okAnswer(Json{{"id", 30}, {"name", "满100减10"}})));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest sent = server.last();
  EXPECT_EQ(sent.field(u("type")), u("ChargeActivity"));
  EXPECT_EQ(sent.field(u("allStore")), u("true"));
  EXPECT_EQ(sent.field(u("days")), u("7"));
  // The form's null start reads as empty text in the request.
  EXPECT_EQ(sent.field(u("start")), QString());
  EXPECT_TRUE(sent.hasField(u("chargeMoney")));
  EXPECT_EQ(sent.field(u("fullStar")), u("false"));
  EXPECT_FALSE(sent.hasField(u("inviteeMoney")));  // adding sends no inviter amounts
  EXPECT_FALSE(sent.hasField(u("id")));
  EXPECT_EQ(toast(), u("添加成功"));
}

// A comment coupon's quantity and store are not the user's to set: their rows are hidden, and the
// save posts the quantity the coupon was loaded with.
TEST_F(WechatCouponTest, AFixedKindHidesItsQuantityAndStoreOffersNoDeleteAndSavesItsQuantity) {
  auto* page = edit(PageMode::kViewing, kWxcComment);
  EXPECT_FALSE(shown(page, "total"));
  EXPECT_FALSE(shown(page, "storeId"));
  EXPECT_TRUE(shown(page, "fullStar"));
  page->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{u("编辑"), u("上线")}));
  chooseFromMenu(u("编辑"));
  // The menu switches this same page from viewing to editing. The kind stays locked, since an
  // existing coupon does not change it.
  ASSERT_EQ(page->pageMode, WechatCouponEditPage::kEditing);
  EXPECT_FALSE(page->row(u("type"))->isEnabled());

  server.on(u("api/wxhcoupon/update.do"), Reply::json(okAnswer(Json{{"id", 12}, {"type", "Comment"}})));
  page->keyCtrlS2SaveData();
  ASSERT_TRUE(server.waitForRequests(1));
  const RecordedRequest sent = server.last();
  EXPECT_TRUE(sent.path.endsWith(u("api/wxhcoupon/update.do")));
  // 0 goes out as loaded, although a typed quantity of 0 would be refused.
  EXPECT_EQ(sent.field(u("total")), u("0"));
  EXPECT_EQ(sent.field(u("type")), u("Comment"));
  EXPECT_EQ(sent.field(u("id")), u("12"));
  // An edit sends the inviter's amounts for this kind too, as 0.0 when the record has none.
  EXPECT_EQ(sent.field(u("inviteeMoney")), u("0.0"));
  EXPECT_EQ(toast(), u("修改成功"));
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  EXPECT_EQ(result->value<WxhCouponEntity>().id, 12);
}

// Ctrl+Z deletes what the menu offers to delete (see the menus above), and nothing else: a
// fixed kind is kept.
TEST_F(WechatCouponTest, CtrlZDeletesOnlyACouponWhoseMenuOffersADelete) {
  const struct {
    const char* coupon;
    bool deletes;
  } cases[] = {
      {kWxcComment, false},
      {R"({"id":7,"name":"满100减10","type":"Common","total":200,"satisfy":100,"money":10,"days":30})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coupon);
    auto* page = edit(PageMode::kViewing, c.coupon);  // on top of the case before
    // The key press goes to the widget with the focus, so the page just pushed has to take it from
    // the one beneath.
    page->setFocus();
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    // Lets a dialog open if one is coming; without this its absence in the first case would prove
    // nothing.
    drainEvents();
    EXPECT_EQ(topContent<ConfirmDialog>(*w) != nullptr, c.deletes);
    // Declining closes the dialog, so no delete request is sent and the count at the end stays at
    // 0.
    if (c.deletes) confirm(false);
  }
  EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(WechatCouponTest, TakingACouponOffLineAsksPostsAndReturnsItOffLineAndARefusalKeepsIt) {
  const char* onLine = R"({"id":7,"name":"满100减10","type":"Common","total":200,"satisfy":100,"money":10,
                           "days":30,"online":true})";
  // The first attempt is refused by the server, and the page must keep the coupon on line and stay
  // open for another try.
  server.on(u("api/wxhcoupon/online.do"), Reply::json(failAnswer(500, u("下线失败"))));
  auto* page = edit(PageMode::kViewing, onLine);
  page->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{u("编辑"), u("删除"), u("下线")}));
  chooseFromMenu(u("下线"));
  EXPECT_EQ(confirm(), u("确定要下线吗？"));
  EXPECT_EQ(toast(), u("下线失败"));
  EXPECT_TRUE(page->item.online);

  server.on(u("api/wxhcoupon/online.do"), Reply::json(okAnswer()));
  // online() goes the other way from the coupon's present state. The question is again about
  // taking it off line, which shows that the refusal left that state alone.
  runDetached(page->online(), "test");
  EXPECT_EQ(confirm(), u("确定要下线吗？"));
  // The count includes the refused attempt, so the second request is the one just sent.
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field(u("id")), u("7"));
  EXPECT_EQ(server.last().field(u("online")), u("false"));
  EXPECT_EQ(toast(), u("该优惠券已下线"));
  // The page returns the changed coupon only after the server agreed, with online already false.
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  EXPECT_FALSE(result->value<WxhCouponEntity>().online);
}

TEST_F(WechatCouponTest, AnInviteCouponNamesTheInviteesAmountsTakesAZeroGiftAndEditingSendsTheInvitersAmounts) {
  // The record spells the inviter's amounts with underscores, while the form posts them as
  // inviteeMoney and inviteeSatisfy. The total of 0 passes, because this kind's quantity is not
  // checked, and so does a gift of 0.
  const char* share = R"({"id":5,"name":"邀请有礼","type":"Share","total":0,"satisfy":100,"money":0,"days":10,
                          "invitee_money":8,"invitee_satisfy":80})";
  auto* page = edit(PageMode::kEditing, share);
  EXPECT_EQ(page->field("satisfy")->title(), u("受邀人满额"));
  EXPECT_EQ(page->field("money")->title(), u("受邀人减额-为0表示不赠送"));
  EXPECT_FALSE(page->check().has_value());
  const Json f = page->form();
  EXPECT_EQ(f["inviteeMoney"], 8.0);
  EXPECT_EQ(f["inviteeSatisfy"], 80.0);
  EXPECT_EQ(f["money"], 0);
  EXPECT_EQ(f["fullStar"], false);
}

TEST_F(WechatCouponTest, ByDatesAStartInThePastOrAMissingEndIsRefusedAndTheWindowIsPostedOnlyWhenSwitchedOn) {
  const qint64 hour = 3600 * 1000;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // A start without days makes the editor choose the limit between dates, and the stored use times
  // switch the daily window on. The end is left out on purpose.
  const Json future = Json{{"id", 3}, {"name", "限时券"}, {"type", "Common"}, {"total", 9}, {"satisfy", 10},
                           {"money", 1}, {"start", now + 24 * hour}, {"useStartTime", 1320}, {"useEndTime", 120}};
  // The dumped text lives until this statement ends, which is enough because edit() parses it
  // within the call.
  auto* page = edit(PageMode::kEditing, future.dump().c_str());
  EXPECT_EQ(page->timeType, wechat_coupon::CouponTime::betweenDates);
  // A missing end counts as one that is not after the start.
  EXPECT_EQ(page->check().value_or(QString()), u("结束时间必须大于开始时间"));
  // The margins are whole hours because the page's check is given no time to compare with, unlike
  // the form's own.
  page->startDate = now - hour;
  EXPECT_EQ(page->check().value_or(QString()), u("开始时间不能小于当前时间"));
  page->startDate = now + hour;
  page->endDate = now + 2 * hour;
  ASSERT_FALSE(page->check().has_value());
  EXPECT_TRUE(page->limitTime);
  Json f = page->form();
  EXPECT_EQ(f["useStartTime"], 1320);
  EXPECT_EQ(f["useEndTime"], 120);
  EXPECT_TRUE(f["days"].is_null());
  // The dates and the use times remain in the page; the two switches alone decide that they are
  // posted as null and 0.
  page->limitTime = false;
  page->timeType = wechat_coupon::CouponTime::afterReceiving;
  f = page->form();
  EXPECT_EQ(f["useStartTime"], 0);
  EXPECT_TRUE(f["start"].is_null());
  EXPECT_TRUE(f["end"].is_null());
}

TEST_F(WechatCouponTest, TheListAsksForEveryRowAndTakesBackWhatItsEditorReturns) {
  server.on(u("api/wxhcoupon/querylist.do"),
            Reply::json(rowsAnswer(Json::array({Json::parse(kWxcComment)}))));
  auto* page = open(WechatCouponMainRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  // The list asks with -1 in place of a page number, so that all coupons come in one answer.
  EXPECT_EQ(server.requestsTo(u("api/wxhcoupon/querylist.do")).first().field(u("page")), u("-1"));
  // The role is global, so it is put back right after the check and the later steps run as the
  // boss again.
  GlobalInfo::role = RoleEnum::ACCOUNTING;
  EXPECT_EQ(page->getMenuTitle(), u("添加"));  // whoever the role; the editor's route decides
  GlobalInfo::role = RoleEnum::BOSS;
  // The fourth column is the status. The record's total of 0 reads as no limit.
  EXPECT_EQ(page->tableCells(*page->rowAt(0)).value(page->columns.value(3).column), u("未上线，发放总量不限制，已领取0张，全门店通用"));

  PageRecorder rec({u("WechatCouponEditPage")});
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return !rec.routes().isEmpty(); }));
  // A tap on a row opens the editor in viewing mode; editing starts from the editor's own menu.
  EXPECT_EQ(rec.routes().last(), routeText(WechatCouponEditRoute{.action = PageMode::kViewing}));
  WxhCouponEntity changed = *page->rowAt(0);
  // The scripted list still has the coupon off line, so the row can only turn on line through the
  // coupon that the editor returned.
  changed.online = true;
  rec.answer(QVariant::fromValue(changed));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0)->online; }));
}

TEST_F(WechatCouponTest, AnInvitedCouponTakesOffNoMoreThanItsThresholdsAndTheAmountsSayYuan) {
  auto* page = edit(PageMode::kEditing, R"({"id":13,"name":"邀请有礼","type":"Share","total":0,"satisfy":30,"money":5,"days":30,)"
                       R"("invitee_satisfy":100,"invitee_money":10,"online":false})");
  ASSERT_TRUE(page);
  // The unit is on each amount field whatever the kind, so chargeMoney is asked for it as well.
  for (const char* key : {"satisfy", "money", "chargeMoney", "inviteeSatisfy", "inviteeMoney"})
    EXPECT_EQ(page->field(key)->endSuffix(), u("元")) << key;
  EXPECT_FALSE(page->check().has_value());
  // The steps add up as they go. 30.01 is over the guest's threshold of 30, and has to be put
  // right before the inviter's amounts come to be the ones refused. There 120 is over 100, while
  // 100 off 100 passes, so the amount off may equal the threshold.
  const struct {
    const char* key;
    const char* text;
    const char* refusal;  // none: taken
  } steps[] = {
      {"money", "30.01", "受邀人减额不能大于受邀人满额"},
      {"money", "0", nullptr},  // 0 gives the invited nothing
      {"inviteeMoney", "120", "邀请人减额不能大于邀请人满额"},
      {"inviteeMoney", "100", nullptr},
  };
  for (const auto& s : steps) {
    page->field(s.key)->setText(u(s.text));
    EXPECT_EQ(page->check().value_or(QString()), s.refusal ? u(s.refusal) : QString()) << s.key << " " << s.text;
  }
}
