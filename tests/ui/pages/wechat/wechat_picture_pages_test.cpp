// The pages of the WeChat shop's pictures: the merchant carousel (five slots whatever was
// stored, a save only over a loaded one) and the share card.

#include "core/entity/zelra/wx_boss_entity.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wechat_share_page.h"
#include "ui/pages/wechat/wechat_wheel_page.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Each test begins with a newly built WxBossEntity, because GlobalInfo::wxBoss is static and a
// title or picture set by one test would otherwise reach the next. The assignment follows the base
// SetUp so that it has the last word.
class WechatWheelTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::wxBoss = WxBossEntity();
  }
};

}  // namespace

TEST_F(WechatWheelTest, TwoStoredPicturesGiveFiveSlotsAndAnUnchangedSaveUploadsNothing) {
  server.on(u("api/mph/queryWheel.do"), Reply::json(okAnswer(Json::array({"http://a/1.png", "http://a/2.png"}))));
  server.on(u("api/mp/createWheel.do"), Reply::json(okAnswer()));
  auto* page = open(WechatMpWheelRoute{});
  ASSERT_TRUE(page);
  // The rows arrive after the page has opened, hence the wait. Two stored addresses are padded
  // with three empty strings to reach five.
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 5; }));
  EXPECT_EQ(page->pictures(), (QStringList{u("http://a/1.png"), u("http://a/2.png"), "", "", ""}));
  // Index 2 is the first empty slot. Deleting it still asks and reports success, yet it must leave
  // the two stored addresses where they are.
  page->onTapEdit(*page->rowAt(2), 2);
  EXPECT_EQ(menuRows(), (QStringList{u("添加"), u("删除")}));
  chooseFromMenu(u("删除"));
  EXPECT_EQ(confirm(), u("确定要删除此图片吗？"));
  EXPECT_EQ(toast(), u("已删除！"));

  // The slots hold stored addresses or nothing, with no newly picked file among them, so the save
  // has nothing to upload. The three empty slots are still posted, which keeps the positions.
  runDetached(page->saveOrUpdate(), "test");
  EXPECT_EQ(toast(), u("保存成功！"));
  EXPECT_TRUE(server.requestsTo(u("api/attachment/upload.do")).isEmpty());
  const auto sent = server.requestsTo(u("api/mp/createWheel.do"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(Json::parse(sent.first().field(u("urls")).toStdString()),
            Json::parse(R"(["http://a/1.png","http://a/2.png","","",""])"));
  EXPECT_EQ(server.requestsTo(u("api/mph/queryWheel.do")).first().field(u("bossid")), QString::number(cloudId));
}

TEST_F(WechatWheelTest, AfterAFailedLoadSavePostsNothing) {
  server.on(u("api/mph/queryWheel.do"), Reply::json(failAnswer(500, u("查询失败"))));
  auto* page = open(WechatMpWheelRoute{});
  ASSERT_TRUE(page);
  // Seeing the refusal first proves that the load has ended, so the save below really runs on a
  // page whose load failed.
  EXPECT_EQ(toast(), u("查询失败"));
  runDetached(page->saveOrUpdate(), "test");
  // Lets pending work finish before checking that no request was made; a late post could otherwise
  // slip past the check.
  drainEvents();
  EXPECT_TRUE(server.requestsTo(u("api/mp/createWheel.do")).isEmpty());
}

TEST_F(WechatWheelTest, TheShareCardPostsItsTextsAndAnEmptyPictureOnceTheStoredOneIsDeleted) {
  WxBossEntity boss;
  boss.wxTitle = u("旧标题");
  boss.wxDesc = u("旧描述");
  boss.wxImg = u("http://a/share.png");
  // Must be set before the page opens, as the title field is expected to show the stored text
  // straight away.
  GlobalInfo::wxBoss = boss;
  server.on(u("api/wx/setoption.do"), Reply::json(okAnswer()));
  auto* page = open(WechatShareSettingRoute{});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->titleField()->getText(), u("旧标题"));
  page->choosePicture();
  EXPECT_EQ(menuRows(), (QStringList{u("修改图片"), u("删除图片")}));
  chooseFromMenu(u("删除图片"));
  EXPECT_EQ(confirm(), u("确定要删除此图片吗？"));
  EXPECT_EQ(toast(), u("已删除！"));
  page->choosePicture();
  EXPECT_EQ(menuRows().first(), u("修改图片"));  // the stored address is still there
  ASSERT_TRUE(topContent<ListSelectDialog>(*w));
  // Leaves the menu without a choice, so the deletion is still the last thing done to the picture
  // when the save runs.
  closeDialogOf(topContent<ListSelectDialog>(*w));
  drainEvents();
  page->titleField()->setText(u("新标题"));
  runDetached(page->saveOrUpdate(), "test");
  EXPECT_EQ(toast(), u("保存成功"));
  const auto sent = server.requestsTo(u("api/wx/setoption.do"));
  ASSERT_EQ(sent.size(), 1);
  // The posted picture is empty although the menu still offered to change it. In Qt a null QString
  // equals an empty one, so this comparison does not tell the two apart.
  EXPECT_EQ(sent.first().field(u("wxImg")), QString());
  EXPECT_EQ(sent.first().field(u("wxTitle")), u("新标题"));
  EXPECT_EQ(sent.first().field(u("wxDesc")), u("旧描述"));
  EXPECT_EQ(sent.first().field(u("cloudid")), QString::number(cloudId));
  EXPECT_EQ(GlobalInfo::wxBoss->wxTitle, u("新标题"));
}
