// The official account's menu editor: the limits, the operations offered per button, the removed
// buttons offered again by menu kind, the exact save form, an unreadable stored menu, and the
// custom-button page.

#include "core/entity/zelra/wx_boss_entity.h"
#include "core/entity/zelto/finance.h"
#include "core/global/global_info.h"
#include "support/ui/page_kit.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wx_menu_pages.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const QString kWxmtSave = u("api/auth/savewxmenuinfo.do");

class WxMenuTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // This id is what a save posts as cloudId.
    GlobalInfo::account->id = 77;
    GlobalInfo::wxBoss = WxBossEntity();  // the route opens only for a chain with an official account
    // The default for the tests, under which the coupon page may be offered; a test on another
    // menu kind calls edition again before it opens the editor.
    edition(1, false);
    server.on(kWxmtSave, Reply::json(okAnswer()));
  }
  // Replaces the whole finance entry of the session. Its two fields together settle the menu kind,
  // and with it whether a removed coupon page is offered again.
  static void edition(qint64 newWxh, bool closeWxh) {
    Finance f;
    f.newWxh = newWxh;
    f.closeWxh = closeWxh;
    GlobalInfo::finance = f;
  }
  // Puts a menu into the session as the raw texts the editor reads. It must run before openEditor,
  // since the editor decodes them when it opens. The second text holds the buttons removed
  // earlier.
  static void stored(const char* menu, const char* extra = "") {
    WxBossEntity b;
    b.menu = u(menu);
    b.extraInfos = u(extra);
    GlobalInfo::wxBoss = b;
  }
  WxMenuEditPage* openEditor() { return open(SettingWxMenuMainRoute{}); }
};

// This menu sits at both limits: three top buttons, the second with five sub-buttons. The first is
// a link and the third has a single sub-button, which covers the remaining cases of the offers
// below.
const char* const kWxmtThree = R"({"menu":{"button":[
  {"name":"预约","type":"view","url":"https://a.example/b"},
  {"name":"会员","sub_button":[{"name":"1"},{"name":"2"},{"name":"3"},{"name":"4"},{"name":"5"}]},
  {"name":"更多","sub_button":[{"name":"店铺","p_type":"storeinfo","type":"view","url":"https://a.example/s"}]}]}})";

const char* const kWxmtGolden =
    R"({"menu":{"button":[{"appid":null,"name":"会员","p_type":null,"pagepath":null,"type":null,"url":null,"sub_button":null}]}})";

}  // namespace

TEST_F(WxMenuTest, AnEmptyMenuRefusesTheSaveThenAnEmptyTopButtonSavesTheExactFormAndTheSession) {
  auto* page = openEditor();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->rowTexts().isEmpty());
  // A menu without buttons is refused on the page, before any request.
  page->saveButton()->click();
  EXPECT_EQ(toast(), u("请添加菜单"));

  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{u("空菜单"), u("自定义格式")}));
  chooseFromMenu(u("空菜单"));
  ASSERT_TRUE(input(u("会员")));
  ASSERT_TRUE(waitFor([&] { return page->rowTexts() == QStringList{u("会员")}; }));

  // The page closes after the save, so it is watched through a guarded pointer instead of the
  // plain one.
  QPointer<BaseHotKeyPage> held(page);
  page->saveButton()->click();
  EXPECT_EQ(toast(), u("保存成功"));
  const auto sent = server.requestsTo(kWxmtSave);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().field(u("cloudId")), u("77"));
  // Compared as text, so the order of the keys counts, and so do the fields that are not set: they
  // are written as null, not left out.
  EXPECT_EQ(sent.first().field(u("menu")), u(kWxmtGolden));
  // Nothing was ever removed, and that is posted as the word null, not as an empty string or an
  // empty list.
  EXPECT_EQ(sent.first().field(u("extra")), u("null"));
  EXPECT_TRUE(closes(held));
  ASSERT_TRUE(GlobalInfo::wxBoss);
  // The session receives the same texts as the server, so opening the editor again would start
  // from what was saved.
  EXPECT_EQ(GlobalInfo::wxBoss->menu.value_or(QString()), u(kWxmtGolden));
  EXPECT_EQ(GlobalInfo::wxBoss->extraInfos.value_or(QString()), u("null"));
}

TEST_F(WxMenuTest, LimitsAndTheOperationsEachButtonOffers) {
  stored(kWxmtThree);
  auto* page = openEditor();
  ASSERT_TRUE(page);
  // The rows form one flat list in which each top button is followed directly by its sub-buttons.
  EXPECT_EQ(page->rowTexts(), (QStringList{u("预约"), u("会员"), u("1"), u("2"), u("3"), u("4"), u("5"), u("更多"), u("店铺")}));

  // The top level is already full, so the refusal appears in place of the menu of kinds.
  page->onTapAdd();
  EXPECT_EQ(toast(), u("一级菜单最多3个"));

  // A place is the top list or the index of the top button that holds the sub-button: {1, 2} is
  // "3" under "会员", and {2, 0} is "店铺" under "更多". The first of a row cannot move up and the last
  // cannot move down.
  const struct {
    int parent, index;
    QStringList rows;
  } offers[] = {
      {WxMenuEditPage::kTopList, 0, {u("修改名称"), u("下移"), u("移除")}},  // a link holds no sub-buttons
      {WxMenuEditPage::kTopList, 1, {u("修改名称"), u("上移"), u("下移"), u("移除"), u("添加子菜单")}},
      {WxMenuEditPage::kTopList, 2, {u("修改名称"), u("上移"), u("移除"), u("添加子菜单")}},
      {2, 0, {u("修改名称"), u("移除")}},                                   // a single sub-button
      {1, 2, {u("修改名称"), u("上移"), u("下移"), u("移除")}},
  };
  for (const auto& o : offers) {
    page->onTapWxMenu(o.parent, o.index);
    EXPECT_EQ(menuRows(), o.rows) << o.parent << "/" << o.index;
    // An open menu has to be finished before the next one, and renaming does that without changing
    // the order or the number of buttons that the next rows depend on.
    chooseFromMenu(u("修改名称"));
    ASSERT_TRUE(input(u("改")));
  }
  // Unlike the move entries, adding a sub-button is offered even when there is no room, and the
  // limit is told after the choice.
  page->onTapWxMenu(WxMenuEditPage::kTopList, 1);
  chooseFromMenu(u("添加子菜单"));
  EXPECT_EQ(toast(), u("子菜单最多5个"));

  // The flat rows 2 and 3 are the first two sub-buttons of "会员". They were not renamed in the
  // loop, so the swap from "1", "2" to "2", "1" can be read from their names.
  page->onTapWxMenu(1, 0);
  chooseFromMenu(u("下移"));
  ASSERT_TRUE(waitFor([&] { return page->rowTexts().mid(2, 2) == QStringList{u("2"), u("1")}; }));
}

TEST_F(WxMenuTest, ARemovedButtonIsKeptWholeAndAPageButtonIsOfferedAgainOnlyInItsKind) {
  // The coupon button lies inside a container, and the second text already holds one removed link,
  // so the list of removed buttons starts with one entry.
  stored(R"({"menu":{"button":[{"name":"会员","sub_button":[{"name":"券","p_type":"usercoupon","type":"view","url":"https://a.example/c","appid":"x"}]}]}})",
         R"([{"name":"链接","type":"view","url":"https://a.example/l"}])");
  edition(1, false);
  auto* page = openEditor();
  ASSERT_TRUE(page);
  page->onTapWxMenu(WxMenuEditPage::kTopList, 0);
  chooseFromMenu(u("移除"));
  ASSERT_TRUE(waitFor([&] { return page->rowTexts().isEmpty(); }));
  ASSERT_TRUE(page->recycled);
  // One entry from the stored text and the container just removed, which goes to the end.
  ASSERT_EQ(page->recycled->size(), 2);
  EXPECT_EQ(page->recycled->last().sub_button->first().p_type.value_or(QString()), u("usercoupon"));

  // The coupon page lies inside the removed container: only a removed page button itself is offered.
  page->recycled->append(page->recycled->last().sub_button->first());
  // With the coupon button now also an entry of its own there are three. The link and the
  // container have no p_type and are therefore not offered; the coupon is, under a fixed title
  // instead of its stored name.
  page->onTapAdd();
  EXPECT_EQ(menuRows(), (QStringList{u("空菜单"), u("自定义格式"), u("会员版我的优惠券")}));
  chooseFromMenu(u("会员版我的优惠券"));
  ASSERT_TRUE(input(u("我的券")));
  ASSERT_TRUE(waitFor([&] { return page->rowTexts() == QStringList{u("我的券")}; }));
  // The new button takes its name from the input and its type and url from the removed one. The
  // stored appid "x" is not carried over.
  const WxMenuMenuButton& added = page->menu.menu->button->first();
  EXPECT_EQ(added.url.value_or(QString()), u("https://a.example/c"));
  EXPECT_EQ(added.type.value_or(QString()), u("view"));
  EXPECT_FALSE(added.appid);
  // Back from three to two: an entry that is used again leaves the list.
  EXPECT_EQ(page->recycled->size(), 2);  // the custom link and the container stay

  page->saveButton()->click();
  EXPECT_EQ(toast(), u("保存成功"));
  // The container follows the link, so it is entry 1, and its sub-button must have survived being
  // written out again.
  const Json extra = Json::parse(server.requestsTo(kWxmtSave).last().field(u("extra")).toStdString());
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[1]["sub_button"][0]["p_type"], "usercoupon");
}

TEST_F(WxMenuTest, ARecycledCouponPageIsNotOfferedToTheOldPages) {
  // Here the coupon button is an entry of its own, so whether it is offered depends on the menu
  // kind alone.
  stored(R"({"menu":{"button":[{"name":"会员"}]}})", R"([{"name":"券","p_type":"usercoupon","type":"view"}])");
  const struct {
    qint64 newWxh;
    bool closeWxh, offered;
  } kinds[] = {{1, false, true}, {1, true, false}, {0, false, false}};
  for (const auto& [newWxh, closeWxh, offered] : kinds) {
    // Set before the editor opens. Of the three pairs, only newWxh 1 with closeWxh false offers
    // the coupon page.
    edition(newWxh, closeWxh);
    auto* page = openEditor();
    ASSERT_TRUE(page);
    page->onTapAdd();
    EXPECT_EQ(menuRows().contains(u("会员版我的优惠券")), offered) << newWxh << closeWxh;
    // Choosing an entry is how the open menu is closed here; the page it brings up must then be
    // left before the editor can be.
    chooseFromMenu(u("自定义格式"));
    auto* custom = opened<WxCustomMenuEditPage>();
    ASSERT_TRUE(custom);
    NavigatorUtils::goBack(custom);
    // Either sign means that the page has gone; going back from the editor earlier could hit the
    // wrong page.
    ASSERT_TRUE(waitFor([&] { return !custom->mounted() || custom->disposed(); }));
    QPointer<BaseHotKeyPage> held(page);
    NavigatorUtils::goBack(page);
    ASSERT_TRUE(closes(held));
  }
}

TEST_F(WxMenuTest, AStoredMenuThatDoesNotDecodeIsNeverSavedOver) {
  // A text that breaks off, a list where an object is expected, and a sound menu beside broken
  // removed buttons. The last shows that one unreadable text is enough to block the whole editor.
  const struct {
    const char* menu;
    const char* extra;
  } texts[] = {{"{\"menu\":", ""}, {"[1,2]", ""}, {"{\"menu\":{\"button\":[]}}", "{oops"}};
  for (const auto& [menu, extra] : texts) {
    stored(menu, extra);
    auto* page = openEditor();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->unreadable) << menu;
    EXPECT_FALSE(page->saveButton()->isEnabled());
    page->onTapAdd();
    EXPECT_EQ(toast(), u("菜单数据读取失败"));
    // Saving is called directly, past the disabled button, so the method itself has to refuse;
    // otherwise an empty menu would replace the stored one.
    whileOpen(page, page->saveOrUpdate());
    QPointer<BaseHotKeyPage> held(page);
    NavigatorUtils::goBack(page);
    ASSERT_TRUE(closes(held));
  }
  EXPECT_TRUE(server.requestsTo(kWxmtSave).isEmpty());
  // The broken text of the last round must still be in the session exactly as it was.
  EXPECT_EQ(GlobalInfo::wxBoss->extraInfos.value_or(QString()), u("{oops"));
}

TEST_F(WxMenuTest, ACustomButtonIsCheckedInOrderAndAMiniProgramLeavesTheLinkAsItWas) {
  auto* page = openEditor();
  ASSERT_TRUE(page);
  page->onTapAdd();
  chooseFromMenu(u("自定义格式"));
  auto* custom = opened<WxCustomMenuEditPage>();
  ASSERT_TRUE(custom);
  // The page starts as a link, so the fields of a mini program are hidden until the kind is
  // changed.
  EXPECT_TRUE(custom->rowShown(u("url")));
  EXPECT_FALSE(custom->rowShown(u("appid")));

  // The checks stop at the first missing value. Filling in one field after each refusal walks
  // through them in turn: name, appid, page path.
  custom->saveButton()->click();
  EXPECT_EQ(toast(), u("请输入菜单名称"));
  custom->controller(u("name"))->setText(u("小程序"));
  // Typed while the link kind is still chosen, so that the switch has something to leave behind.
  custom->controller(u("url"))->setText(u("https://kept.example"));
  custom->selectType();
  EXPECT_EQ(menuRows(), (QStringList{u("自定义网页"), u("自定义小程序")}));
  chooseFromMenu(u("自定义小程序"));
  ASSERT_TRUE(waitFor([&] { return custom->kind == 1; }));
  EXPECT_FALSE(custom->rowShown(u("url")));
  EXPECT_TRUE(custom->rowShown(u("pagepath")));
  custom->saveButton()->click();
  EXPECT_EQ(toast(), u("请输入小程序appid"));
  custom->controller(u("appid"))->setText(u("wx123"));
  custom->saveButton()->click();
  EXPECT_EQ(toast(), u("请输入小程序页面路径"));
  // The blanks around the path are there to show that the value is taken as typed and not trimmed.
  custom->controller(u("pagepath"))->setText(u(" pages/index "));
  custom->saveButton()->click();
  EXPECT_EQ(toast(), u("添加成功"));

  // The custom page hands its button to the editor below, which adds it as a top button; nothing
  // has been posted yet.
  ASSERT_TRUE(waitFor([&] { return page->rowTexts() == QStringList{u("小程序")}; }));
  const WxMenuMenuButton& b = page->menu.menu->button->first();
  EXPECT_EQ(b.type.value_or(QString()), u("miniprogram"));
  EXPECT_EQ(b.appid.value_or(QString()), u("wx123"));
  EXPECT_EQ(b.pagepath.value_or(QString()), u(" pages/index "));
  EXPECT_FALSE(b.url);  // the link typed before the switch is not taken
}
