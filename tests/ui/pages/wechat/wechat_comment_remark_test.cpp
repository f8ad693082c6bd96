// The WeChat shop's customer comments (filters, public or hidden) and its reservation remark
// choices (the limit, a delete, the copy from another store).

#include "core/entity/zelra/wx_boss_entity.h"
#include "core/entity/zelto/store.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/wechat/wechat_agreement_page.h"
#include "ui/pages/wechat/wechat_comment_page.h"
#include "ui/pages/wechat/wechat_remark_page.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

#include <QTest>

using namespace tallora;
using namespace tallora::test;

namespace {

// Gives both pages a known starting point. The comments come from the scripted server, while the
// remarks are read from the store options in GlobalInfo, which remarks() fills.
class WechatCommentRemarkTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::wxBoss = WxBossEntity();
  }
  // Replaces the whole list of options with this one, so no other option survives the call. The
  // value is a JSON list kept as text. Call it before the page opens, or ask the page for its data
  // again afterwards.
  static void remarks(const char* json) {
    StoreOption o;
    o.key = u("account_wxh_remark_setting");
    o.value = u(json);
    GlobalInfo::storeOptions = {o};
  }
};

// The two rows differ in what the cells depend on: a member's name or only zbName, 4 stars or 5,
// public or hidden. The first has markup in its text, which the cell has to pass on unchanged.
const char* const kWxtComments = R"([
  {"id":1,"prize":80,"comment":"<b>好</b>","cdate":1700000000000,"customerName":"张三","customerTel":"13800001234"},
  {"id":2,"prize":100,"comment":"很好","cdate":1700000000000,"zbName":"微信用户","hide":true}])";

}  // namespace

TEST_F(WechatCommentRemarkTest, CommentsFilterByStarsAndAFailedReloadKeepsTheFilterAndSubtitle) {
  server.on(u("api/store/querywxhreplylist.do"), Reply::json(rowsAnswer(Json::parse(kWxtComments))));
  auto* page = open(WechatCommentMainRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1) != nullptr; }));
  EXPECT_EQ(page->getSubTitle(), u("今天-小于等于5星评论"));
  // The criteria go out as text, so the test looks for pieces of it. The stars are sent as a prize
  // limit, 20 to a star: 5 stars give 100 here, and 4 stars give 80 below.
  const QString first = server.requestsTo(u("api/store/querywxhreplylist.do")).last().field(u("criteria"));
  EXPECT_TRUE(first.contains(u("prize")) && first.contains(u("100")) && first.contains(u("cdate"))) << first.toStdString();

  const struct {
    int row;
    const char* key;
    const char* text;
  } cells[] = {{0, "content", "<b>好</b>"}, {0, "prize", "4星"}, {0, "hide", "公开"},
               {1, "customerName", "微信用户"}, {1, "prize", "5星"}, {1, "hide", "隐藏"}};
  for (const auto& c : cells) EXPECT_EQ(page->tableCells(*page->rowAt(c.row))[u(c.key)], u(c.text)) << c.key;

  // On this page the add button opens the menu of star filters.
  page->onTapAdd();
  EXPECT_EQ(menuRows().first(), u("评分小于等于5星"));
  chooseFromMenu(u("评分小于等于4星"));
  ASSERT_TRUE(waitFor([&] { return page->stars == 4; }));
  EXPECT_EQ(page->getSubTitle(), u("今天-小于等于4星评论"));
  EXPECT_TRUE(server.requestsTo(u("api/store/querywxhreplylist.do")).last().field(u("criteria")).contains(u("80")));

  // From here the list query fails. The filter has to end at 4, the stars of the last list that
  // loaded; if it stayed at 2, the next reload would ask for something other than what the
  // subtitle says.
  server.on(u("api/store/querywxhreplylist.do"), Reply::json(failAnswer(500, u("查询失败"))));
  page->searchStars(2);
  ASSERT_TRUE(waitFor([&] { return page->queryPresenter()->filters().value("stars", Json()) == Json(4); }));
  EXPECT_EQ(page->getSubTitle(), u("今天-小于等于4星评论"));
}

TEST_F(WechatCommentRemarkTest, APublicCommentIsHiddenAfterTheQuestionAndItsCellFollows) {
  server.on(u("api/store/querywxhreplylist.do"), Reply::json(rowsAnswer(Json::parse(kWxtComments))));
  server.on(u("api/store/changereplystate.do"), Reply::json(okAnswer()));
  auto* page = open(WechatCommentMainRoute{});
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  // Row 0 is public, so the tap offers to hide it. The request carries the state to change to,
  // true, and not the present one.
  page->onTapEdit(*page->rowAt(0), 0);
  EXPECT_EQ(confirm(), u("是否将该评论隐藏?"));
  EXPECT_EQ(toast(), u("评论已隐藏"));
  const auto sent = server.requestsTo(u("api/store/changereplystate.do"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().field(u("id")), u("1"));
  EXPECT_EQ(sent.first().field(u("hide")), u("true"));
  // The scripted list still has this comment as public, so the change in the row comes from the
  // page itself after the server's consent, not from a reload.
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0)->hide; }));
  EXPECT_EQ(page->tableCells(*page->rowAt(0))[u("hide")], u("隐藏"));
}

TEST_F(WechatCommentRemarkTest, TenRemarksRefuseAnotherAndDeletingTheLastSavesAnEmptyList) {
  // Ten is the limit itself. The menu still offers 添加, and the refusal comes only when it is
  // chosen, before an input page opens.
  remarks(R"(["1","2","3","4","5","6","7","8","9","10"])");
  auto* page = open(WechatReservationRemarkMainRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 10; }));
  page->onTapAdd();
  EXPECT_EQ(menuRows(), QStringList{u("添加")});  // one store: no copy
  chooseFromMenu(u("添加"));
  EXPECT_EQ(toast(), u("最多只能添加10条备注"));

  remarks(R"(["需要安静"])");
  // The options were changed behind the open page, so it has to be told to read them again before
  // it shows the single remark.
  page->presenterAs<WechatReservationRemarkPagePresenter>()->requestData(1);
  ASSERT_TRUE(waitFor([&] { return page->provider.size() == 1; }));
  server.on(u("api/store/setoption.do"), Reply::json(okAnswer()));
  PageRecorder rec({u("InputTextActionPage")});
  page->onTapEdit(*page->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return !rec.routes().isEmpty(); }));
  // The input page can return an operation in place of a text; DELETE makes the list drop the row
  // that was tapped.
  rec.answer(QVariant::fromValue(OperationType::DELETE));
  EXPECT_EQ(toast(), u("删除成功"));
  // The option is JSON whose value is again JSON as text, so an empty list is the string "[]". It
  // is saved as such, and the option is not removed.
  const Json option = Json::parse(server.last().field(u("option")).toStdString());
  EXPECT_EQ(option["value"], "[]");
  EXPECT_EQ(page->provider.size(), 0);
}

TEST_F(WechatCommentRemarkTest, ACopyFromAStoreWithoutRemarksSaysSoAndSavesNothing) {
  // Signing in as the boss of store 2 brings the copy entry into the menu; wxBoss is set again
  // afterwards so that the page starts from an empty one.
  signIn(RoleEnum::BOSS, 2);
  GlobalInfo::wxBoss = WxBossEntity();
  remarks(R"(["需要安静"])");
  server.on(u("api/store/getoption.do"), Reply::json(failAnswer(9004, u("未查询到设置"))));
  auto* page = open(WechatReservationRemarkMainRoute{});
  ASSERT_TRUE(page);
  PageRecorder rec({u("StoreMainPage")});
  page->onTapAdd();
  chooseFromMenu(u("从其他分店拷贝"));
  ASSERT_TRUE(waitFor([&] { return !rec.routes().isEmpty(); }));
  Store chosen;
  chosen.id = 3;
  chosen.shopName = u("Tallora二店");
  rec.answer(QVariant::fromValue(chosen));
  EXPECT_TRUE(confirm().startsWith(u("您准备使用Tallora二店店铺内的备注数据")));
  // The message is the page's own, not the 未查询到设置 that the server sent with its failure.
  EXPECT_EQ(toast(), u("选择的分店未查询到备注配置信息，拷贝失败！"));
  const auto asked = server.requestsTo(u("api/store/getoption.do"));
  ASSERT_EQ(asked.size(), 1);
  // The query has to name the chosen store 3 and not the signed-in store 2, or the copy would read
  // the store's own remarks.
  EXPECT_EQ(asked.first().field(u("storeid")), u("3"));
  EXPECT_EQ(asked.first().field(u("key")), u("account_wxh_remark_setting"));
  EXPECT_TRUE(server.requestsTo(u("api/store/setoption.do")).isEmpty());
}

TEST_F(WechatCommentRemarkTest, ACopyWhosePageClosesBeforeTheAnswerSaysNothingAndSavesNothing) {
  signIn(RoleEnum::BOSS, 2);
  GlobalInfo::wxBoss = WxBossEntity();
  remarks(R"(["需要安静"])");
  // The delay keeps the request under way long enough for the page to be closed before the answer
  // comes.
  server.on(u("api/store/getoption.do"),
            Reply::json(R"({"code":200,"result":"","object":{"key":"account_wxh_remark_setting","value":"[\"靠窗\"]"}})")
                .delayed(300));
  // A QPointer turns null when the page is destroyed, which the wait below needs; a plain pointer
  // would be left dangling.
  QPointer<WechatReservationRemarkPage> page = open(WechatReservationRemarkMainRoute{});
  ASSERT_TRUE(page);
  PageRecorder rec({u("StoreMainPage")});
  page->onTapAdd();
  chooseFromMenu(u("从其他分店拷贝"));
  ASSERT_TRUE(waitFor([&] { return !rec.routes().isEmpty(); }));
  Store chosen;
  chosen.id = 3;
  chosen.shopName = u("Tallora二店");
  rec.answer(QVariant::fromValue(chosen));
  confirm();
  // Closing earlier could mean that the store was never asked, and the checks at the end would
  // then pass without testing anything.
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(u("api/store/getoption.do")).size() == 1; }));
  w->nav->close(askerOf(page));
  // Objects given to deleteLater() are destroyed when their DeferredDelete event is sent, so the
  // test sends those events itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
  // 450 ms outlast the answer's 300 ms, so the late answer has arrived before the test looks for a
  // toast or a save.
  QTest::qWait(450);
  drainEvents();
  EXPECT_EQ(topContent<ToastDialog>(*w), nullptr);
  EXPECT_TRUE(server.requestsTo(u("api/store/setoption.do")).isEmpty());
}

TEST_F(WechatCommentRemarkTest, TheAgreementWaitsForItsQueryAndAsksBeforeAddingOrChanging) {
  // A failed query still ends the loading; with no agreement found the page is in its adding
  // state, which its question shows.
  server.on(u("api/wx/queryuseragreementlist.do"), Reply::json(failAnswer(9004, u("无数据"))));
  auto* page = open(WechatUserAgreementMainRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->loaded(); }));
  EXPECT_FALSE(page->appBar()->actionButton()->isVisibleTo(page));  // nothing to delete
  // The save is started without waiting for it, so that the test can go on to answer the dialog
  // the save stops at.
  runDetached(page->saveOrUpdate(), "test");
  EXPECT_EQ(toast(), u("请输入协议标题"));
  page->titleField()->setText(u("会员充值协议"));
  page->contentField()->setText(u("不可提现"));
  runDetached(page->saveOrUpdate(), "test");
  // confirm(false) declines, so nothing may be posted.
  EXPECT_EQ(confirm(false), u("确定要添加会员充值协议吗？"));
  EXPECT_TRUE(server.requestsTo(u("api/wx/addorupdateagreement.do")).isEmpty());

  // Of the two agreements the page takes the first, id 4, and that id makes the save a change.
  server.on(u("api/wx/queryuseragreementlist.do"),
            Reply::json(rowsAnswer(Json::array({Json{{"id", 4}, {"title", "旧协议"}, {"content", "旧"}},
                                                Json{{"id", 5}, {"title", "第二份"}, {"content", "x"}}}))));
  server.on(u("api/wx/addorupdateagreement.do"), Reply::json(okAnswer()));
  auto* second = push(new WeChatChargeAgreementEditPage());
  // Locked until the agreement has come, so that nothing typed early is overwritten by the loaded
  // text.
  EXPECT_FALSE(second->titleField()->enabled());  // until the answer
  ASSERT_TRUE(waitFor([&] { return second->loaded(); }));
  EXPECT_EQ(second->titleField()->getText(), u("旧协议"));
  EXPECT_TRUE(second->appBar()->actionButton()->isVisibleTo(second));
  runDetached(second->saveOrUpdate(), "test");
  // The question says 会员充值协议 although the loaded title is 旧协议, so here it does not take its text
  // from the title field.
  EXPECT_EQ(confirm(), u("确定要修改会员充值协议吗？"));
  EXPECT_EQ(toast(), u("修改成功"));
  const RecordedRequest sent = server.last();
  EXPECT_EQ(sent.field(u("id")), u("4"));
  EXPECT_EQ(sent.field(u("always")), u("false"));
  EXPECT_EQ(sent.field(u("type")), u("Recharge"));
}
