/*
 * Checks the store settings hub and the option pages behind it, from the rights that list a row to
 * the request a save sends. The first tests vary the role and grants and expect the hub's rows,
 * the route checks and the page factories to agree. The later ones open a page, change rows
 * through their menus, save, and compare the JSON posted to the store or operator endpoint, or the
 * local preferences for speech. The role, the rights and the option cache are global, so a test
 * sets them before it opens a page.
 */
#include "core/enums/auth.h"
#include "core/global/boss_option_util.h"
#include "core/tts/tts_utils.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/printer/ble_printer.h"
#include "support/receipt_text.h"
#include "support/recording_devices.h"
#include "support/recording_voice.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/setting/option_page_fixture.h"
#include "ui/pages/setting/setting_customer_notify_edit_page.h"
#include "ui/pages/setting/setting_customer_operation_edit_page.h"
#include "ui/pages/setting/setting_customer_valid_edit_page.h"
#include "ui/pages/setting/setting_print_edit_page.h"
#include "ui/pages/setting/setting_remote_edit_page.h"
#include "ui/pages/setting/setting_voice_edit_page.h"
#include "ui/pages/setting/store_setting_page.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The list is worked out from the current role and rights on every call, so signIn has to come
// first.
QStringList itemTitles() {
  QStringList out;
  for (const ObjectItemEntity& i : storeSettingItems()) out << i.item.value_or(QString());
  return out;
}

}  // namespace

// ---- the hub ----

TEST_F(OptionPageTest, TheHubListsEachRowByItsOwnRightsWhateverTheRole) {
  const QStringList all = {"会员有效期相关设置", "会员操作相关设置", "会员通知相关设置", "会员预约设置",
                           "微信相关设置",       "工单相关设置",     "打印相关设置",     "语音相关设置",
                           "联动模式设置",       "基础设置",         "显示设置",         "快捷键设置"};
  // Six rows need no grant for a manager or cashier, and each granted right adds its own: the
  // cashier's three grants give nine rows. The boss and the accountant see all twelve with nothing
  // granted.
  const struct {
    RoleEnum role;
    QList<AllAuth> granted;
    QStringList rows;
  } cases[] = {
      {RoleEnum::BOSS, {}, all},
      {RoleEnum::ACCOUNTING, {}, all},
      {RoleEnum::EMPLOYEE, {}, {"显示设置", "快捷键设置"}},
      // A manager and a cashier hold the options right always, the others as granted; a
      // cashier can be granted no notification right.
      {RoleEnum::MANAGER,
       {},
       {"会员操作相关设置", "会员预约设置", "微信相关设置", "基础设置", "显示设置", "快捷键设置"}},
      {RoleEnum::CASHIER,
       {AllAuth::svipsurvivetime, AllAuth::sprint, AllAuth::svoice},
       {"会员有效期相关设置", "会员操作相关设置", "会员预约设置", "微信相关设置", "打印相关设置", "语音相关设置",
        "基础设置", "显示设置", "快捷键设置"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enumName(c.role).data());
    signIn(c.role, 1, grantedNames(c.role, c.granted));
    EXPECT_EQ(itemTitles(), c.rows);
    // A row is listed exactly when its page opens from the hub.
    for (const StoreSettingEntry& e : storeSettingEntries()) {
      // Two checks are held against the list: the route as the hub opens it, through the route
      // table, and the bare route through the hub's own rule.
      EXPECT_EQ(RouteTable::mayOpen(storeSettingRoute(e.route)), c.rows.contains(e.title)) << e.title.toStdString();
      EXPECT_EQ(storeSettingRouteAllowed(e.route), c.rows.contains(e.title)) << e.title.toStdString();
    }
  }

  // A manager granted every right of the table but one misses that one's row alone.
  const QList<QPair<AllAuth, QString>> ownRights = {
      {AllAuth::svipsurvivetime, u("会员有效期相关设置")},
      {AllAuth::smss, u("会员通知相关设置")},
      {AllAuth::s_wo, u("工单相关设置")},
      {AllAuth::sprint, u("打印相关设置")},
      {AllAuth::svoice, u("语音相关设置")},
      {AllAuth::slinkage, u("联动模式设置")},
  };
  // Each round grants five of the six rights, so eleven rows must remain. This ties each right to
  // one row and would catch two rights being swapped.
  for (const auto& [missing, row] : ownRights) {
    QStringList granted;
    for (const auto& [a, title] : ownRights)
      if (a != missing) granted << grantedName(RoleEnum::MANAGER, a);
    signIn(RoleEnum::MANAGER, 1, granted);
    QStringList expected = all;
    expected.removeOne(row);
    EXPECT_EQ(itemTitles(), expected) << row.toStdString();
  }
  // The rights are emptied too, so the employee role alone decides. The route is accepted with or
  // without a leading slash.
  GlobalInfo::role = RoleEnum::EMPLOYEE;
  GlobalInfo::myAuths = {};
  EXPECT_FALSE(storeSettingRouteAllowed(u("SettingCustomerOperationMain")));
  EXPECT_TRUE(storeSettingRouteAllowed(u("/SettingDisplayMain")));

  // The factory of an option page checks the same rights itself.
  const PageFactories& factories = PageFactories::shared();
  RouteValues v;
  v.route = u(SettingPrinterRoute::path);
  // The factory returns a widget without a parent, so the test owns it. A refusal still yields a
  // widget, the page saying there is no right, along with a toast.
  std::unique_ptr<QWidget> refused(factories.find(u("SettingPrintEditPage"))(v));
  EXPECT_TRUE(qobject_cast<NoSettingRightPage*>(refused.get()));
  EXPECT_EQ(takeToast(*w), u("无此权限"));

  GlobalInfo::role = RoleEnum::BOSS;
  v.arguments = QVariant::fromValue(SettingSearchData{u("票据")});
  std::unique_ptr<QWidget> opened(factories.find(u("SettingPrintEditPage"))(v));
  auto* print = qobject_cast<SettingPrintEditPage*>(opened.get());
  ASSERT_TRUE(print);
  EXPECT_EQ(print->searchKey(), u("票据"));
  // Search data without a text must leave the page with no search key at all, so that it lists its
  // rows unfiltered.
  v.arguments = QVariant::fromValue(SettingSearchData{});
  std::unique_ptr<QWidget> plain(factories.find(u("SettingPrintEditPage"))(v));
  EXPECT_FALSE(qobject_cast<SettingPrintEditPage*>(plain.get())->searchKey());
}

TEST_F(OptionPageTest, TheQuickSearchsSettingReachesTheOptionPageItOpens) {
  // The quick search opens a found setting's route with the setting's title to look for.
  GlobalInfo::role = RoleEnum::BOSS;
  // The key is read through the base the option pages share, so one loop can check that each of
  // the three routes passes it on.
  for (const char* route : {"SettingPrinterMain", "SettingOtherMain", "SettingBaseMain"}) {
    std::unique_ptr<QWidget> page(
        Router::shared().buildPage(u(route), nullptr, QVariant::fromValue(SettingSearchData{u("票据")})));
    auto* options = qobject_cast<SettingBaseMixin*>(page.get());
    ASSERT_TRUE(options) << route;
    EXPECT_EQ(options->searchKey(), u("票据")) << route;
  }
}

TEST_F(OptionPageTest, AHubRowOpensItsRoute) {
  auto* hub = new StoreSettingPage();
  w->nav->pushPage(hub);
  ASSERT_EQ(hub->rows().size(), 12);
  EXPECT_EQ(hub->rows().at(1)->title(), u("会员操作相关设置"));
  hub->onTapEdit(ObjectItemEntity(99, u("无")));
  EXPECT_EQ(w->nav->top(), hub);  // an id not in the table opens nothing
}

// The hub opens its pages by its own rights: an accountant opens every row from it, while
// the same routes opened directly (a menu, the quick search) keep the boss and manager's.
TEST_F(OptionPageTest, AnAccountantOpensEveryHubRowFromTheHubOnly) {
  signIn(RoleEnum::ACCOUNTING);
  const struct {
    const char* title;
    const char* route;
    const char* page;
    // Tells whether the bare route, without the hub's mark, also opens for an accountant; this
    // holds for the display and hot-key pages only.
    bool opensDirectly;
  } rows[] = {
      {"会员有效期相关设置", "SettingCustomerValidMain", "SettingCustomerValidEditPage", false},
      {"会员操作相关设置", "SettingCustomerOperationMain", "SettingCustomerOperationEditPage", false},
      {"会员通知相关设置", "SettingCustomerNotifyMain", "SettingCustomerNotifyEditPage", false},
      {"会员预约设置", "SettingCustomerTipMain", "SettingCustomerTipEditPage", false},
      {"微信相关设置", "SettingWxMain", "SettingWxEditPage", false},
      {"工单相关设置", "SettingWorkOrderMain", "SettingWorkOrderEditPage", false},
      {"打印相关设置", "SettingPrinterMain", "SettingPrintEditPage", false},
      {"语音相关设置", "SettingVoiceMain", "SettingVoiceEditPage", false},
      {"联动模式设置", "RemoteSettingMain", "SettingRemoteEditPage", false},
      {"基础设置", "SettingBaseMain", "SettingBasicEditPage", false},
      {"显示设置", "SettingDisplayMain", "SettingDisplayMainPage", true},
      {"快捷键设置", "SettingKeyCodeMain", "SettingKeyCodeEditPage", true},
  };
  {  // the recorders stand in for the pages while the hub's rows are tapped
    // The block also limits the recorders' life: they have to be gone before the real factory is
    // asked for a page further down.
    PageRecorder pages;
    for (const auto& r : rows) pages.record({u(r.page)});
    auto* hub = new StoreSettingPage();
    w->nav->pushPage(hub);
    ASSERT_EQ(hub->rows().size(), qsizetype(std::size(rows)));
    for (size_t i = 0; i < std::size(rows); ++i) {
      const auto& r = rows[i];
      SCOPED_TRACE(r.title);
      EXPECT_EQ(hub->rows().at(qsizetype(i))->title(), u(r.title));
      // Counts from before the tap. For the first row this is 0: the tap makes it 1 and the
      // refused direct push leaves it there. For "显示设置" it is 10, then 11, then 12.
      const qsizetype before = pages.opened.size();
      hub->rows().at(qsizetype(i))->tap();
      drainEvents();
      ASSERT_EQ(pages.opened.size(), before + 1);
      EXPECT_EQ(pages.opened.last().values.page, u(r.page));
      // The query marks the hub as the origin, and the accountant's access depends on it: the same
      // route without it is refused just below.
      EXPECT_EQ(pages.opened.last().values.route, u(r.route) + u("?from=StoreSetting"));
      // Taking the toast here also makes sure that a refusal seen after the direct push comes from
      // that push and not from the tap.
      EXPECT_EQ(takeToast(*w), QString());

      NavigatorUtils::push(w->rootPage, u(r.route));
      drainEvents();
      EXPECT_EQ(pages.opened.size(), before + (r.opensDirectly ? 2 : 1));
      EXPECT_EQ(takeToast(*w), r.opensDirectly ? QString() : u("无此权限"));
    }
  }

  // The real factory builds the page opened from the hub.
  const PageFactories& factories = PageFactories::shared();
  RouteValues v;
  // The accountant is still signed in, so the page is built only because storeSettingRoute() gives
  // the route in the hub's form.
  v.route = storeSettingRoute(u(SettingCustomerOperationRoute::path));
  std::unique_ptr<QWidget> built(factories.find(u("SettingCustomerOperationEditPage"))(v));
  EXPECT_TRUE(qobject_cast<SettingCustomerOperationEditPage*>(built.get()));
}

// ---- validity ----

TEST_F(OptionPageTest, ValidityShowsEachListByItsOwnIndexAndSendsOnlyChanges) {
  auto* page = open<SettingCustomerValidEditPage>();
  // The title must belong to a row that is shown and offers a choice, as the cast is not checked.
  auto shown = [&](const char* title) { return static_cast<ClickMultipleItem*>(row(page, u(title)))->subTitle(); };
  EXPECT_EQ(shown("储值卡、折扣卡到期后消费:"), u("不允许"));
  EXPECT_EQ(shown("当次卡到期后充值:"), u("允许"));
  EXPECT_EQ(shown("当时效卡到期后消费:"), u("不允许"));  // list E: index 0
  EXPECT_EQ(shown("权益卡充值或延期时有效期选择策略:"), u("有效期从当天开始顺延"));
  EXPECT_EQ(page->shownRows().size(), 13);

  // Nothing changed: no request, still "保存成功".
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(server.count(), 0);

  page = open<SettingCustomerValidEditPage>();
  // The same label is picked in two rows whose lists differ, so it must be sent as 1 for the time
  // card and as 3 for the once card. A shared index would mix them up.
  tapRow(row(page, u("当时效卡到期后消费:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("询问是否延期，不延期不允许消费")));
  tapRow(row(page, u("当次卡到期后消费:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("询问是否延期，不延期不允许消费")));
  tapRow(row(page, u("会员变更会员卡保留原有有效期:")));
  // The save key has to be registered before the key press, or Ctrl+S would reach no handler.
  KeyOptions::initCtrlSKey();
  pressKey(Qt::Key_S, Qt::ControlModifier);  // the application's save key saves as "保存" does
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), u("保存成功"));
  // The order is the page's own and not that of the taps: the switch was tapped last and comes
  // first. Values travel as strings, the switch as "true" included, and rows left alone are not
  // sent.
  EXPECT_EQ(sent(u("api/store/setoptions.do")),
            QStringList{u(R"([{"key":"customer_change_card_category_keep_expiry_date","value":"true","cloudId":null},)"
                          R"({"key":"once_card_expired_consume","value":"3","cloudId":null},)"
                          R"({"key":"time_card_expired_consume","value":"1","cloudId":null}])")});
}

TEST_F(OptionPageTest, ASaveComparesWithTheCacheAtSaveTime) {
  auto* page = open<SettingCustomerValidEditPage>();
  tapRow(row(page, u("会员变更会员卡保留原有有效期:")));
  // A reload of the cache meanwhile (another terminal saved the same value) leaves the page
  // as it is and makes the change no change.
  setStoreOption(ZELKIOption::VIP_CHANGE_CARD_CATEGORY_KEEP_EXPIRY_DATE, u("true"));
  // This makes the cache differ from a row nobody touched. The page goes on showing "不允许", so the
  // difference is the page's older value against the newer cache.
  setStoreOption(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME, u("0"));
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("储值卡、折扣卡到期后消费:")))->subTitle(), u("不允许"));
  // The result tells whether there is anything to save. The tapped switch now equals the cache, so
  // the answer is true because of the other option alone.
  auto checking = page->saveOrUpdate(true);
  EXPECT_TRUE(QCoro::waitFor(checking));  // row 1 now differs from the cache
}

// ---- notices ----

TEST_F(OptionPageTest, TheExpirySwitchTellsFirstThenSendsTheOperatorOption) {
  setStoreOption(ZELKIOption::SMS_NOTIFY_CHENNAL, u("2"));
  auto* page = open<SettingCustomerNotifyEditPage>();
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("通知短信发送方式:")))->subTitle(), u("云服务发送"));
  EXPECT_FALSE(row(page, u("会员卡有效期到期提醒消息类型:")));

  // The switch first opens a tip, and its dependent rows appear only once the tip is closed. The
  // test therefore looks for them before and after takeToast(), which closes it.
  page->expirySwitch()->toggle();
  ASSERT_TRUE(waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; }));
  EXPECT_EQ(topContent<ToastDialog>(*w)->messageText()->text(), SettingCustomerNotifyEditPage::sendingTip());
  EXPECT_EQ(SettingCustomerNotifyEditPage::sendingTip().count(QLatin1Char('\n')), 2);
  EXPECT_FALSE(row(page, u("会员卡有效期到期提醒消息类型:")));  // not before the tip is closed
  takeToast(*w);
  ASSERT_TRUE(waitFor([&] { return row(page, u("会员卡有效期到期提醒消息类型:")) != nullptr; }));
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("会员卡有效期到期提醒消息类型:")))->subTitle(), u("云服务短信"));
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("会员卡有效期到期前多少天发送提醒:")))->subTitle(), u("0天"));

  save(page);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_TRUE(sent(u("api/store/setoptions.do")).isEmpty());  // the stored 2 is the shown 1
  // Only the switch itself is sent; the two rows it revealed still show their cached values. This
  // option goes to the operator endpoint with its cloudId, and the cache takes the new value after
  // the save.
  EXPECT_EQ(sent(u("api/op/setoptions.do")),
            QStringList{u(R"([{"key":"customer_expire_notice","value":"1","cloudId":7}])")});
  EXPECT_EQ(BossOptionUtils::getOptionIntByKey(u("customer_expire_notice")), 1);
}

TEST_F(OptionPageTest, BirthdayTimesMapToTheirCodes) {
  // A positive code is an hour of the same day, a negative one an hour of the day before. 19 gives
  // index 19 - 8 = 11, and -10 gives 12 + (10 - 8) = 14. Codes outside 8 to 19, such as 7, have no
  // index and give -1.
  struct Case {
    qint64 stored;
    int index;
    const char* label;
  } cases[] = {{8, 0, "当天8点"}, {19, 11, "当天19点"}, {-8, 12, "前一天8点"}, {-10, 14, "前一天10点"},
               {-19, 23, "前一天19点"}, {255, -1, ""}, {0, -1, ""}, {7, -1, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(SettingCustomerNotifyEditPage::birthdayIndexOf(c.stored), c.index) << c.stored;
    if (c.index >= 0) {
      EXPECT_EQ(SettingCustomerNotifyEditPage::birthdayTimes().at(c.index), u(c.label));
      EXPECT_EQ(SettingCustomerNotifyEditPage::birthdayCodeOf(c.index), c.stored);
    }
  }
  // The mapping is not reversible for "no time": a cached 0 reads as -1, but -1 is written as 255.
  // Comparing the raw codes would report a change on an untouched page.
  EXPECT_EQ(SettingCustomerNotifyEditPage::birthdayCodeOf(-1), 255);
  // A cached 0 and a page without a time are the same: nothing to save.
  auto* page = open<SettingCustomerNotifyEditPage>();
  auto checking = page->saveOrUpdate(true);
  EXPECT_FALSE(QCoro::waitFor(checking));
}

TEST_F(OptionPageTest, ARefusedStoreSaveStillSendsTheOperatorOptionsAndStaysOpen) {
  server.on(u("api/store/setoptions.do"), Reply::json(kRefused));
  auto* page = open<SettingCustomerNotifyEditPage>();
  // One store option and one operator option are changed, so the save makes two requests, of which
  // only the first kind is refused.
  tapRow(row(page, u("通知短信中显示非会员价格:")));
  tapRow(row(page, u("微信通知消息是否显示会员姓名:")));
  ASSERT_NO_FATAL_FAILURE(saveRefused(page, 2));
  EXPECT_TRUE(BossOptionUtils::getOptionBoolByKey(u("wx_message_show_customer_name")));
  // The next "保存" sends only what still differs.
  server.on(u("api/store/setoptions.do"), Reply::json(kSaved));
  save(page);
  // Two requests came from the first save and one from this one. The operator option was cached
  // when it succeeded, so it no longer differs and is not sent again.
  ASSERT_TRUE(server.waitForRequests(3));
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(sent(u("api/op/setoptions.do")).size(), 1);
  EXPECT_EQ(sent(u("api/store/setoptions.do")).size(), 2);
}

// ---- print ----

TEST_F(OptionPageTest, PrintSearchShowsTheReceiptRowsAndNotPrintingHidesTheBoxes) {
  auto* page = open<SettingPrintEditPage>(u("票据"));
  EXPECT_EQ(titles(page), (QStringList{"充值票据打印方式:", "消费票据打印方式:"}));
  page = open<SettingPrintEditPage>();
  // This choice is never saved, so the page opened next starts from the cache again and shows only
  // the two receipt rows.
  tapRow(row(page, u("消费票据打印方式:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("直接打印")));
  page = open<SettingPrintEditPage>(u("票据"));
  EXPECT_EQ(titles(page), (QStringList{"充值票据打印方式:", "消费票据打印方式:"}));
  // The rows for the staff number and name follow the unsaved choice at once, and they show up in
  // the search result although their titles do not contain "票据".
  tapRow(row(page, u("消费票据打印方式:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("直接打印")));
  EXPECT_EQ(titles(page), (QStringList{"充值票据打印方式:", "消费票据打印方式:", "打印服务人员工号:", "打印服务人员姓名:"}));
  tapRow(row(page, u("消费票据打印方式:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("不打印")));
  EXPECT_EQ(titles(page), (QStringList{"充值票据打印方式:", "消费票据打印方式:"}));
}

TEST_F(OptionPageTest, PrintGroupsCollapseAndTheFontSizeSavesAlone) {
  auto* page = open<SettingPrintEditPage>();
  const int all = static_cast<int>(page->shownRows().size());
  page->infoGroup()->click();
  drainEvents();
  // The group holds four rows, and collapsing it takes exactly those off the page. The spoken text
  // has to say so too, as the collapsed state is otherwise only visible.
  EXPECT_EQ(page->shownRows().size(), all - 4);
  EXPECT_TRUE(page->infoGroup()->spokenText().endsWith(u("已隐藏")));
  tapRow(row(page, u("打印字体大小:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("大字体")));
  save(page);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(toast(), u("保存成功"));
  // Collapsing a group is a matter of display: its rows add nothing to the request, which holds
  // the font size alone.
  EXPECT_EQ(sent(u("api/store/setoptions.do")),
            QStringList{u(R"([{"key":"print_line_size_model","value":"1","cloudId":null}])")});
}

TEST_F(OptionPageTest, TheTestPrintUsesTheUnsavedValues) {
  RecordingSpooler spooler;
  spooler.printers = {RecordingSpooler::printer(u("POS58"))};
  // The printer is one shared instance, so it is released before the test and again at its end; a
  // connection from one test must not carry over to another.
  BlePrinter::instance().release();
  auto* page = open<SettingPrintEditPage>();
  tapRow(row(page, u("消费票据打印方式:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("只打印会员消费数据")));
  // The options for the test print are taken from the page, so the choice just made must appear as
  // "3" although the cache does not have it yet.
  bool found = false;
  for (const StoreOption& o : page->testOptions())
    if (o.key == u("print_setting_consumeprint")) found = o.value == u("3");
  EXPECT_TRUE(found);
  EXPECT_EQ(page->testOptions().size(), 11);
  const Json data = SettingPrintEditPage::testData();
  EXPECT_EQ(data["name"], "会员1");
  EXPECT_EQ(data["remainSum"], 320);

  page->testButton()->click();
  // The job reaches the spooler some time after the click, so the test waits for it before reading
  // the first one.
  ASSERT_TRUE(waitFor([&] { return !spooler.jobs.isEmpty(); }));
  EXPECT_TRUE(receiptLines(spooler.jobs.first().bytes).join(u("\n")).contains(u("会员1")));
  EXPECT_EQ(server.count(), 0);  // nothing was saved
  BlePrinter::instance().release();
}

// ---- voice ----

TEST_F(OptionPageTest, VoiceShowsTheRecordedVolumeByDefaultAndTheSpeechRowsForTts) {
  auto* page = open<SettingVoiceEditPage>();
  auto sub = [&](const char* title) { return static_cast<ClickMultipleItem*>(row(page, u(title)))->subTitle(); };
  EXPECT_EQ(sub("语音播报方式:"), u("Quorvath真人语音女声"));
  EXPECT_EQ(sub("真人语音音量设置:"), u("50"));
  // The recorded voice and local speech have separate rows, and only those of the chosen kind are
  // shown; the choice below swaps them at once, without a save.
  EXPECT_FALSE(row(page, u("语速:")));
  EXPECT_EQ(sub("结账结束语播报内容:"), u("请您带好随身物品，欢迎您的下次光临。"));
  EXPECT_FALSE(row(page, u("结账结束语播报音频文件:")));

  tapRow(row(page, u("语音播报方式:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("本地TTS语音")));
  EXPECT_FALSE(row(page, u("真人语音音量设置:")));
  EXPECT_EQ(sub("发音人:"), u("女声"));
  EXPECT_EQ(sub("语速:"), u("50"));
  EXPECT_EQ(sub("音量:"), u("100"));
  EXPECT_EQ(sub("音调:"), u("50"));
}

TEST_F(OptionPageTest, VoiceSavesClampedNumbersAndRestartsTheSpeech) {
  // A number above 100 is cut to 100, while text that is no number gives no value at all. "0" must
  // stay a real 0, distinct from an empty input.
  struct Case {
    const char* typed;
    std::optional<qint64> value;
  } cases[] = {{"150", 100}, {"999", 100}, {"0", 0}, {"", std::nullopt}, {"x", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(SettingVoiceEditPage::clampedPercent(u(c.typed)), c.value) << c.typed;

  RecordingTextToSpeech tts;
  // Set before the page opens, because the speed row exists only for local speech.
  SpUtil::set(Prefs::voiceType, 0);
  auto* page = open<SettingVoiceEditPage>();
  tapRow(row(page, u("语速:")));
  ASSERT_TRUE(input(u("150")));
  EXPECT_EQ(static_cast<ClickMultipleItem*>(row(page, u("语速:")))->subTitle(), u("100"));
  // Clearing the calls first means the speed seen below was set by the save and not when the page
  // opened. The voice values live in local preferences, so no request goes out.
  tts.calls.clear();
  save(page);
  EXPECT_EQ(toast(), u("保存成功"));
  EXPECT_EQ(SpUtil::get(Prefs::voiceSpeed), 100);
  EXPECT_TRUE(tts.calls.contains(u("speed:100")));
  EXPECT_EQ(server.count(), 0);
}
