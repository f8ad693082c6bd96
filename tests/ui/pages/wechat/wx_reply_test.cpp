// The official account's automatic replies: the universal-reply entry (created or updated in
// place, no keyword sent), the editor's checks and form, its view mode and its delete.

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wx_reply_pages.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "support/ui/grid_texts.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Drives the automatic-reply list and editor pages against scripted server answers, then checks
// the toasts, the grid and the form fields that were posted. The first test works from the list
// page, where the text dialog is caught by a recorder and answered by the test. The other two open
// the editor directly with a reply built by the helper below. An endpoint's answer is registered
// before the action that calls it, and refused input is proved by an empty request list as well as
// by its toast.
const QString kWxrtList = u("api/wx/queryreplylist.do");
const QString kWxrtCreate = u("api/wx/createreply.do");
const QString kWxrtUpdate = u("api/wx/updatereply.do");

class WxReplyTest : public PageTest {};

// An id of std::nullopt stands for a reply not stored yet, and an empty keyword together with an
// id makes the editor treat the reply as the universal one.
WxReplyEntity wxrtReply(std::optional<qint64> id, const char* keyword, const char* content) {
  WxReplyEntity r;
  r.id = id;
  r.keyWord = u(keyword);
  r.content = u(content);
  return r;
}

}  // namespace

TEST_F(WxReplyTest, TheUniversalEntryCreatesOneWithoutAKeywordThenUpdatesTheFirstInPlace) {
  server.on(kWxrtList, Reply::json(rowsAnswer(Json::parse(R"([{"id":3,"keyWord":"预约","content":"请点菜单"}])"))));
  server.on(kWxrtCreate, Reply::json(okAnswer(Json{{"id", 8}, {"content", "在"}})));
  auto* page = open(SettingWxAutoReplyRoute{});
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->rowAt(0) != nullptr; }));
  EXPECT_EQ(gridCell(page, 0, u("关键词")), u("预约"));

  PageRecorder rec({u("InputTextActionPage")});
  qsizetype answered = 0;
  // Answers the next text dialog exactly once. The counter holds how many openings were already
  // answered, so the second call waits for a second opening instead of answering the first one
  // again.
  const auto typed = [&](const QString& text) {
    if (!waitFor([&] { return rec.opened.size() > answered; })) return false;
    ++answered;
    rec.answer(QVariant(text));
    return true;
  };
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{u("添加自动回复"), u("添加万能回复")}));
  chooseFromMenu(u("添加万能回复"));
  ASSERT_TRUE(typed(QString()));
  EXPECT_EQ(toast(), u("万能回复内容不能为空"));
  EXPECT_TRUE(server.requestsTo(kWxrtCreate).isEmpty());

  page->addUniversalReply();
  ASSERT_TRUE(typed(u("您好")));
  EXPECT_EQ(toast(), u("添加成功"));
  const auto created = server.requestsTo(kWxrtCreate);
  ASSERT_EQ(created.size(), 1);
  EXPECT_EQ(created.first().field(u("content")), u("您好"));
  // Absence is checked, not emptiness: this entry leaves the keyword and the id out of the create
  // request altogether.
  EXPECT_FALSE(created.first().hasField(u("keyword")));
  EXPECT_FALSE(created.first().hasField(u("id")));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1) != nullptr; }));
  EXPECT_EQ(gridCell(page, 1, u("关键词")), u("万能回复"));
  // The row shows the typed text, although the scripted create answer carries a different content.
  EXPECT_EQ(page->rowAt(1)->content, u("您好"));

  server.on(kWxrtUpdate, Reply::json(okAnswer(Json{{"id", 8}})));
  page->addUniversalReply();
  ASSERT_TRUE(typed(u("稍等")));
  EXPECT_EQ(toast(), u("修改成功"));
  ASSERT_EQ(server.requestsTo(kWxrtUpdate).size(), 1);
  // The id 8 comes from the create answer, so the new row must have taken it over for the second
  // act to become an update.
  EXPECT_EQ(server.requestsTo(kWxrtUpdate).first().field(u("id")), u("8"));
  EXPECT_FALSE(server.requestsTo(kWxrtUpdate).first().hasField(u("keyword")));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1) && page->rowAt(1)->content == u("稍等"); }));
  // Row 0 is the stored 预约 reply and row 1 the universal one; a third row would mean the update
  // was appended instead of written in place.
  EXPECT_FALSE(page->rowAt(2));
}

TEST_F(WxReplyTest, TheEditorRefusesAnEmptyKeywordOfANewReplyAndSendsTheKeywordOnUpdate) {
  server.on(kWxrtCreate, Reply::json(okAnswer(Json{{"id", 5}})));
  auto* page = open(SettingWxAutoReplyEditRoute{.reply = wxrtReply(std::nullopt, "", "")});
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->universal);
  // Content is filled while the keyword is empty, then the reverse, so each toast can come from
  // one missing value only.
  page->content = u("内容");
  whileOpen(page, page->saveOrUpdate());
  EXPECT_EQ(toast(), u("关键词不能为空"));
  page->content.clear();
  page->keyword = u("价格");
  whileOpen(page, page->saveOrUpdate());
  EXPECT_EQ(toast(), u("微信回复内容不能为空"));
  EXPECT_TRUE(server.requestsTo(kWxrtCreate).isEmpty());
  // The QPointer turns null when the page is destroyed, so the closing can be checked without
  // touching a dead pointer.
  QPointer<BaseHotKeyPage> held(page);
  NavigatorUtils::goBack(page);
  ASSERT_TRUE(closes(held));

  // A stored reply without a keyword is the universal one: its keyword stays empty.
  server.on(kWxrtUpdate, Reply::json(okAnswer(Json{{"id", 9}})));
  auto* edit = open(SettingWxAutoReplyEditRoute{.action = PageMode::kEditing, .reply = wxrtReply(9, "", "在的")});
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->universal);
  EXPECT_EQ(edit->keywordRow()->content(), u("万能回复"));
  whileOpen(edit, edit->saveOrUpdate());
  EXPECT_EQ(toast(), u("修改成功"));
  const auto sent = server.requestsTo(kWxrtUpdate);
  ASSERT_EQ(sent.size(), 1);
  // Unlike the update from the list page, the editor's update does carry the keyword field, with
  // an empty value.
  EXPECT_TRUE(sent.first().hasField(u("keyword")));
  EXPECT_EQ(sent.first().field(u("keyword")), QString());
  EXPECT_EQ(sent.first().field(u("content")), u("在的"));
  EXPECT_EQ(sent.first().field(u("id")), u("9"));
}

TEST_F(WxReplyTest, ViewingOffersEditAndDeleteAndADeleteAsksFirst) {
  server.on(u("api/wx/deletereply.do"), Reply::json(okAnswer()));
  QVariant result;
  auto* page = push(new WxAutoReplyEditPage(SettingWxAutoReplyEditRoute{.action = PageMode::kViewing, .reply = wxrtReply(4, "预约", "请点菜单")}),
                    [&](const QVariant& r) { result = r; });
  EXPECT_EQ(page->title(), u("查看自动回复"));
  EXPECT_FALSE(page->keywordRow()->chevron());  // rows without a tap
  EXPECT_FALSE(page->contentRow()->chevron());
  page->onTapMenu();
  EXPECT_EQ(menuRows(), (QStringList{u("编辑"), u("删除")}));
  chooseFromMenu(u("删除"));
  EXPECT_EQ(confirm(), u("确定要删除自动回复“预约”吗？"));
  EXPECT_EQ(toast(), u("删除成功"));
  // A default QVariant is invalid, so it becomes valid only once the close callback has delivered
  // the page's result.
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(result.value<OperationType>(), OperationType::DELETE);
  const auto sent = server.requestsTo(u("api/wx/deletereply.do"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().field(u("id")), u("4"));
}
