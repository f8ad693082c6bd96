// The WeChat and linked-mode option pages, the search mode of the boss, and the hub's routes
// to them.

#include "core/global/boss_option_util.h"
#include "core/global/ui_hooks.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/notice_prefs.h"
#include "support/scoped_prefs.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/setting/option_page_fixture.h"
#include "ui/pages/setting/search_mode_setting_page.h"
#include "ui/pages/setting/setting_remote_edit_page.h"
#include "ui/pages/setting/setting_wx_edit_page.h"
#include "ui/shell/key_options.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/text_edit_controller.h"

#include <QLabel>

using namespace tallora;
using namespace tallora::test;

namespace {

// The two flags differ on purpose of the checks below: a save that leaves them alone must post
// service as "true" and member as "false", so swapped fields would show up.
WxBossEntity officialAccount() {
  WxBossEntity a;
  a.cloudId = 7;
  a.welcome = u("欢迎光临");
  a.member = false;
  a.showService = true;
  return a;
}

// The open text input page, in whichever window it shows.
InputTextPage* openInputPage() {
  // The search covers each top-level widget, since the input page need not be a child of the
  // test's own window. The first match wins, so a test should have one such page open at a time.
  // Null means not open yet, which lets callers poll.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = top->findChild<InputTextPage*>()) return p;
  return nullptr;
}

class WechatLinkageTest : public OptionPageTest {
 protected:
  // The base fixture comes up first because its server is used here. The scripted success is the
  // default for the account save; a test that needs a refusal scripts the same path again.
  void SetUp() override {
    OptionPageTest::SetUp();
    server.on(u("api/wx/setoption.do"), Reply::json(kSaved));
    savedRemote = sessionHooks().openOrCloseRemote;
    // The hook lives outside the fixture and this lambda captures the fixture, so TearDown has to
    // put the saved one back or a later call would reach a destroyed object. Here it just counts,
    // without opening a link.
    sessionHooks().openOrCloseRemote = [this] { ++linkSwitches; };
  }
  void TearDown() override {
    sessionHooks().openOrCloseRemote = savedRemote;
    OptionPageTest::TearDown();
  }

  std::function<void()> savedRemote;
  int linkSwitches = 0;
};

}  // namespace

// ---- WeChat ----

TEST_F(WechatLinkageTest, WithoutAnOfficialAccountOnlyTheMessageSignalsShowAndSaveLocally) {
  auto* page = open<SettingWxEditPage>();
  // No official account is set in this test, so the account rows are absent and the list holds the
  // heading and three signals.
  EXPECT_EQ(titles(page), (QStringList{"微信客服消息提示设置", "音效提醒:", "语音提醒:", "弹窗提醒:"}));
  tapRow(row(page, u("音效提醒:")));
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_TRUE(SpUtil::get(Prefs::wxKfSound));
  EXPECT_FALSE(SpUtil::get(Prefs::wxKfVoice));
  // The signals live in local preferences. The save succeeds and shows its tip without a single
  // request.
  EXPECT_EQ(server.count(), 0);
}

TEST_F(WechatLinkageTest, ANewWelcomeTextGoesToTheAccountServerWithTheUntouchedFlags) {
  // The account has to be in place before the page opens, because its rows are expected as soon as
  // the page is up.
  GlobalInfo::wxBoss = officialAccount();
  auto* page = open<SettingWxEditPage>();
  EXPECT_EQ(titles(page).first(), u("微信公众号相关设置"));
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("微信欢迎语设置:")))->subTitle(), u("欢迎光临"));
  // The account made above sets no reply text, so this row shows the prompt to set one, while the
  // welcome row shows its stored text.
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("自动回复设置:")))->subTitle(), u("点击设置"));

  tapRow(row(page, u("微信欢迎语设置:")));
  InputTextPage* input = nullptr;
  // The lambda also assigns the pointer, so the lines below use the very page that passed the
  // check. Being found is not enough: the page must be mounted before its field is touched.
  ASSERT_TRUE(waitFor([&] { return (input = openInputPage()) != nullptr && input->mounted(); }));
  EXPECT_EQ(input->field()->maxLength(), 255);
  EXPECT_EQ(input->text(), u("欢迎光临"));
  // Markup is used because it must travel as plain characters. The same string is compared in the
  // page's draft, in the posted field and in the account record, so escaping or stripping at any
  // step fails the test.
  input->field()->controller()->setText(u("<b>欢迎</b>来店"));
  input->done();
  drainEvents();
  EXPECT_EQ(page->welcome(), u("<b>欢迎</b>来店"));
  save(page);
  // The request must have arrived before first() is called on the recorded list, which may not be
  // empty.
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), u("保存成功"));
  const RecordedRequest r = server.requests().first();
  EXPECT_EQ(r.path, u("/zelra/api/wx/setoption.do"));
  EXPECT_EQ(r.field(u("service")), u("true"));
  EXPECT_EQ(r.field(u("member")), u("false"));
  EXPECT_EQ(r.field(u("welcome")), u("<b>欢迎</b>来店"));
  EXPECT_EQ(server.count(), 1);  // the chain option did not change
  ASSERT_TRUE(GlobalInfo::wxBoss);
  // After the accepted save the shared record carries the new welcome text, while the flag that
  // was not edited keeps its value.
  EXPECT_EQ(GlobalInfo::wxBoss->welcome, u("<b>欢迎</b>来店"));
  EXPECT_EQ(GlobalInfo::wxBoss->showService, true);
}

TEST_F(WechatLinkageTest, ARefusedAccountSaveKeepsTheRecordAndStillSendsTheChainOption) {
  server.on(u("api/wx/setoption.do"), Reply::json(kRefused));
  GlobalInfo::wxBoss = officialAccount();
  auto* page = open<SettingWxEditPage>();
  // One change goes to each destination: the member flag belongs to the account server, the
  // partner store row to the chain option mp_alias_store. Both requests are therefore due from one
  // save.
  tapRow(row(page, u("是否允许微信创建会员:")));
  tapRow(row(page, u("微信公众号是否显示合作店信息:")));
  ASSERT_NO_FATAL_FAILURE(saveRefused(page, 2));
  // The member flag was switched from false to true on the page, but the refusal leaves the shared
  // record at false.
  EXPECT_EQ(GlobalInfo::wxBoss->member, false);
  // The account server first, then the chain option.
  EXPECT_TRUE(server.requests().at(0).path.endsWith(u("api/wx/setoption.do")));
  EXPECT_EQ(sent(u("api/op/setoptions.do")),
            QStringList{u(R"([{"key":"mp_alias_store","value":"true","cloudId":7}])")});
  // The two saves succeed or fail separately: the chain option is kept locally as true even though
  // the account part was refused.
  EXPECT_TRUE(BossOptionUtils::getOptionBoolByKey(u("mp_alias_store")));
  // Leaving asks, since the account still differs; declining keeps the signals as stored.
  tapRow(row(page, u("弹窗提醒:")));
  // The key press goes to the focused widget, so focus is put inside the page before Escape is
  // sent.
  focusOn(row(page, u("弹窗提醒:")));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(confirm(false), u("检测到存在设置项被修改，是否需要保存？"));
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
  // The popup row was switched on after the refused save. Declining the question closes the page
  // and drops that change, so the preference still reads false.
  EXPECT_FALSE(SpUtil::get(Prefs::wxKfPopup));
}

// ---- linked mode ----

TEST_F(WechatLinkageTest, LinkedModeLeftByEscIsStoredWithoutAQuestionAndSwitchesOnlyOnSave) {
  auto* page = open<SettingRemoteEditPage>();
  EXPECT_EQ(titles(page), QStringList{QString()});  // one row: the text and the box
  // value(0) gives null for an empty list, so a page without rows fails the assertion below
  // instead of crashing here.
  auto* text = page->shownRows().value(0) ? page->shownRows().value(0)->findChild<QLabel*>() : nullptr;
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), u("联动模式是指Tallora通用版手机端和电脑端联合起来一起完成某项操作的一种操作模式。此模式通常通常用于"
                            "老板不在店内，而店内又暂时无人会操作电脑上Tallora软件的情况下，老板可以通过此模式来远程控制"
                            "电脑以完成客户在店内刷卡、输入密码、打印小票的操作！"));
  EXPECT_FALSE(page->box()->value());
  // The box goes from false to true and is left without a save. Escape alone stores the new value,
  // yet the link hook is not called, so the counter stays at 0.
  page->box()->toggle();
  drainEvents();
  focusOn(page->box());
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
  EXPECT_FALSE(topContent<ConfirmDialog>(*w));
  EXPECT_TRUE(SpUtil::get(Prefs::linkageEnable));
  EXPECT_EQ(linkSwitches, 0);

  page = open<SettingRemoteEditPage>();
  // The reopened page starts from the value Escape stored. Saving it unchanged takes the counter
  // from 0 to 1; the next page switches the box to false and its save takes it to 2.
  EXPECT_TRUE(page->box()->value());
  save(page);  // unchanged: the link still follows the stored choice
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(linkSwitches, 1);
  page = open<SettingRemoteEditPage>();
  page->box()->toggle();
  drainEvents();
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_FALSE(SpUtil::get(Prefs::linkageEnable));
  EXPECT_EQ(linkSwitches, 2);
  EXPECT_EQ(server.count(), 0);
}

TEST_F(WechatLinkageTest, TheOtherSettingsPageShowsItsBoxOnlyWithTheLinkageRight) {
  // The role is set before each page is opened, and a fresh page is made after the change, so each
  // list reflects one role: none for the cashier, three rows for the boss.
  GlobalInfo::role = RoleEnum::CASHIER;
  auto* page = open<SettingOtherEditPage>();
  EXPECT_TRUE(page->shownRows().isEmpty());
  GlobalInfo::role = RoleEnum::BOSS;
  page = open<SettingOtherEditPage>();
  // The empty middle title is the explanatory text, a plain label at index 1, which is why the
  // cast below looks there.
  EXPECT_EQ(titles(page), (QStringList{"联动模式设置", QString(), "启用联动模式，允许手机端远程连接此电脑:"}));
  // Each linked-mode page says it in its own words.
  auto* text = qobject_cast<QLabel*>(page->shownRows().value(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), u("联动模式是QuorvathTallora手机端与电脑端联合起来一起完成某项操作的一种操作模式。此模式通常用在"
                            "当老板不在店内，而店内又暂时无人会操作电脑上Tallora软件的情况下，老板此时可以通过此模式来远程"
                            "控制电脑以完成客户在店内刷卡，输入密码和打印小票的操作！"));
  tapRow(row(page, u("启用联动模式，允许手机端远程连接此电脑:")));
  focusOn(row(page, u("启用联动模式，允许手机端远程连接此电脑:")));
  pressKey(Qt::Key_Escape);  // no leave guard
  EXPECT_TRUE(waitFor([&] { return !w->nav->contains(page); }));
  // Unlike the linked-mode page above, Escape here discards the switched box and stores nothing.
  EXPECT_FALSE(SpUtil::get(Prefs::linkageOther));
  page = open<SettingOtherEditPage>();
  tapRow(row(page, u("启用联动模式，允许手机端远程连接此电脑:")));
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_TRUE(SpUtil::get(Prefs::linkageOther));
  // find() tells an absent entry from a stored false, which comparing get() with false could not
  // do.
  EXPECT_FALSE(SpUtil::find(Prefs::linkageOtherShow).has_value());  // untouched, not written
}

// ---- search mode ----

TEST_F(WechatLinkageTest, TheSearchModeSendsBothOptionsWithTheCloudId) {
  auto* page = new SearchModeSettingPage();
  w->nav->pushPage(page);
  page->ensureStarted();
  drainEvents();
  EXPECT_EQ(page->modeRow()->content(), u("模糊查询"));
  // The last-four box belongs to the fuzzy mode. It is toggled while still visible, then the exact
  // mode hides it without clearing its value, which the request below relies on.
  EXPECT_TRUE(page->lastFourBox()->isVisibleTo(page));
  EXPECT_FALSE(page->lastFourBox()->value());
  page->lastFourBox()->toggle();
  page->modeRow()->tap();
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("精确查询")));
  EXPECT_EQ(page->modeRow()->content(), u("精确查询"));
  EXPECT_FALSE(page->lastFourBox()->isVisibleTo(page));

  // Closing may delete the page, so it is watched through a QPointer. The wait accepts either a
  // page already gone or one no longer in the navigator.
  QPointer<SearchModeSettingPage> alive(page);
  auto saving = page->save();  // runs until the tip shows
  EXPECT_EQ(toast(), u("设置成功"));
  QCoro::waitFor(saving);
  EXPECT_TRUE(waitFor([&] { return !alive || !w->nav->contains(alive); }));
  ASSERT_EQ(server.count(), 1);
  const RecordedRequest r = server.requests().first();
  EXPECT_TRUE(r.path.endsWith(u("api/op/setoptions.do")));
  // Both options go in one request. Choosing the exact mode yields "true" for
  // search_customer_mode, and the toggled box yields "true" for the last-four key.
  EXPECT_EQ(r.field(u("cloudid")), u("7"));
  // Hidden, the box's value still goes.
  EXPECT_EQ(r.field(u("option")), u(R"([{"value":"true","cloudId":7,"key":"search_customer_mode"},)"
                                    R"({"value":"true","cloudId":7,"key":"search_fuzzy_last_four"}])"));
  EXPECT_TRUE(BossOptionUtils::getOptionBoolByKey(u("search_customer_mode")));

  // Unchanged, both go again.
  page = new SearchModeSettingPage();
  w->nav->pushPage(page);
  page->ensureStarted();
  // The new page reads the mode back from the local option: true shows as the exact query. Saving
  // without a change raises the request count from 1 to 2.
  EXPECT_EQ(page->modeRow()->content(), u("精确查询"));
  auto again = page->save();
  EXPECT_EQ(toast(), u("设置成功"));
  QCoro::waitFor(again);
  EXPECT_EQ(server.count(), 2);
}

// ---- the hub's routes ----

TEST_F(WechatLinkageTest, TheHubsOptionRoutesOpenTheirPages) {
  // The fixture's route tables made the factories, the moved rows' with their own lines.
  const PageFactories& factories = PageFactories::shared();
  const struct {
    const char* route;
    const char* page;
  } cases[] = {{"SettingCustomerTipMain", "SettingCustomerTipEditPage"},
               {"SettingWorkOrderMain", "SettingWorkOrderEditPage"},
               {"SettingWxMain", "SettingWxEditPage"},
               {"RemoteSettingMain", "SettingRemoteEditPage"},
               {"SettingOtherMain", "SettingOtherEditPage"},
               {"/searchMode", "SearchModeSettingPage"},
               {"SettingBaseMain", "SettingBasicEditPage"},
               {"SettingKeyCodeMain", "SettingKeyCodeEditPage"},
               {"/ThemeMain", "ThemePage"},
               {"/updateBvBgColor", "BgColorPage"}};
  for (const auto& c : cases) {
    RouteValues v;
    v.route = u(c.route);
    // The factory is checked before it is called, so an unregistered name fails with that name in
    // the message.
    ASSERT_TRUE(factories.find(u(c.page))) << c.page;
    // The page is never pushed to a navigator, so the unique_ptr owns it and destroys it at the
    // end of each round.
    std::unique_ptr<QWidget> made(factories.find(u(c.page))(v));
    ASSERT_TRUE(made) << c.page;
    // Qt's class name includes the namespace, so "/searchMode" must give
    // "tallora::SearchModeSettingPage". A page class without its own Q_OBJECT would report its
    // base class and fail here.
    EXPECT_EQ(QString::fromLatin1(made->metaObject()->className()), u("tallora::") + u(c.page));
  }
}
