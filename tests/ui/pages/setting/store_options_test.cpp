// The reservation and work-order option pages: what each row shows of the stored options and
// what a change of it sends.

#include "core/global/boss_option_util.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/prefs/notice_prefs.h"
#include "support/scoped_prefs.h"
#include "ui/pages/setting/option_page_fixture.h"
#include "ui/pages/setting/setting_customer_tip_edit_page.h"
#include "ui/pages/setting/setting_work_order_edit_page.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/time_input_dialog.h"
#include "ui/widgets/time_slot_select_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// A step on a page: tap the row, then choose a text in the list or type a number (none:
// the tap alone, a check box).
struct Step {
  // The title of the row as shown on the page, colon included; the row is found by it.
  const char* row;
  const char* choice = nullptr;
  const char* typed = nullptr;
};

// Works on the pages through what the user sees: rows are found by title, values read as shown
// text, and changes made through the dialogs.
class StoreOptionsTest : public OptionPageTest {
 protected:

  // The shown value text of the row titled `title`.
  static QString shown(const SettingBaseMixin* page, const char* title) {
    // A missing row, or one of another type, gives a text no row shows, so the comparison fails
    // with a readable message instead of a crash.
    auto* r = qobject_cast<ClickMultipleItem*>(row(page, u(title)));
    return r ? r->subTitle() : u("<no row>");
  }
  static bool ticked(const SettingBaseMixin* page, const char* title) {
    // A missing row reads as unticked. Where a row's presence matters, check row() as well.
    auto* r = qobject_cast<CheckBoxButton*>(row(page, u(title)));
    return r && r->value();
  }
  // Saves and waits for `requests` requests and the tip; the tip's text.
  QString saveAndTip(SettingBaseMixin* page, int requests) {
    save(page);
    // With 0 there is nothing to wait for; the caller proves the silence afterwards by the
    // server's count.
    if (requests > 0) {
      EXPECT_TRUE(server.waitForRequests(requests));
    }
    return toast();
  }
  // Returns nothing because the ASSERT macros need a void function. A failed one ends this step,
  // not the calling test.
  void apply(SettingBaseMixin* page, const Step& s) {
    // Looked up anew for each step, so a row that an earlier step brought in can be used by the
    // next.
    QWidget* r = row(page, u(s.row));
    ASSERT_TRUE(r) << s.row;
    tapRow(r);
    if (s.choice) {
      ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u(s.choice))) << s.choice;
    }
    if (s.typed) {
      ASSERT_TRUE(input(u(s.typed))) << s.typed;
    }
  }
  // Types the parts of the hour-and-minute entry on top and confirms it.
  bool enterTime(const char* hour, const char* minute) {
    // Expects exactly two parts, hour and minute. With another dialog on top, or with a different
    // number of parts, it returns false and changes nothing.
    auto* d = topContent<TimeHmsInputDialog>(*w);
    if (!d || d->partFields().size() != 2) return false;
    d->partFields().at(0)->controller()->setText(u(hour));
    d->partFields().at(1)->controller()->setText(u(minute));
    d->confirm();
    drainEvents();
    return true;
  }
};

}  // namespace

// ---- reservations ----

TEST_F(StoreOptionsTest, EachReservationRowSendsItsOwnOptionOnly) {
  // The options stored before the page opens, the steps on it, and the exact body expected; a null
  // body means that no request may go out. With 2 hours stored, tapping the owner's box sends 0,
  // while tapping the member's box with nothing stored sends 3.
  struct Case {
    std::vector<std::pair<ZELKIOption, const char*>> stored;
    std::vector<Step> steps;
    const char* sent;
  } cases[] = {
      {{{ZELKIOption::RESERVATION_SMS_NOTIFY_BOSS, "2"}},
       {{"是否需要在微信有新预约时发送通知短信给店主:"}},
       R"([{"key":"reservation_sms_notify","value":"0","cloudId":null}])"},
      {{},
       {{"微信预约状态变更后短信通知会员:"}},
       R"([{"key":"reservation_sms_notify_customer","value":"3","cloudId":null}])"},
      // A stored 5 is on as well; clearing it is 0.
      {{{ZELKIOption::RESERVATION_SMS_NOTIFY_CHANGE, "5"}},
       {{"微信预约状态变更后短信通知会员:"}},
       R"([{"key":"reservation_sms_notify_customer","value":"0","cloudId":null}])"},
      {{}, {{"允许微信预约:"}}, R"([{"key":"reserv_enable_wx","value":"false","cloudId":null}])"},
      {{},
       {{"允许微信会员在预约存在冲突时可以继续预约:"}},
       R"([{"key":"reservation_force_add","value":"1","cloudId":null}])"},
      // The hidden-after hours stay on the page while the switch is off, and go out as 0.
      {{{ZELKIOption::RESERVATION_KEEP_VALID, "5"}},
       {{"预约过期一定时间后是否对店长或收银员不可见:"}},
       R"([{"key":"reservation_keep_valid","value":"0","cloudId":null}])"},
      {{},
       {{"预约提醒时间提前多少分钟:", nullptr, "15"}},
       R"([{"key":"reservation_remind_time","value":"15","cloudId":null}])"},
      {{},
       {{"微信预约到期前是否提醒用户:", "短信提醒"}, {"微信预约到期前多少分钟提醒用户:", nullptr, "20"}},
       R"([{"key":"reservation_expire_tip_time","value":"20","cloudId":null},)"
       R"({"key":"reservation_notify_before_expired_style","value":"2","cloudId":null}])"},
      // Checking the owner's box again keeps 0 hours: nothing to send.
      {{}, {{"是否需要在微信有新预约时发送通知短信给店主:"}}, nullptr},
  };
  for (const Case& c : cases) {
    // A successful save also changes the session's options, so the requests and the options are
    // cleared before each case.
    server.clearRequests();
    GlobalInfo::storeOptions.clear();
    // Stored before the page is opened, because the page takes its starting values from the
    // session.
    for (const auto& [option, value] : c.stored) setStoreOption(option, u(value));
    auto* page = open<SettingCustomerTipEditPage>();
    for (const Step& s : c.steps) apply(page, s);
    // The tip is the same when nothing had to be sent, so only the requests can tell the cases
    // apart.
    EXPECT_EQ(saveAndTip(page, c.sent ? 1 : 0), u("保存成功")) << c.steps.front().row;
    // The whole body is compared, so a further option sent along with the changed one would fail
    // the test.
    EXPECT_EQ(sent(u("api/store/setoptions.do")), c.sent ? QStringList{u(c.sent)} : QStringList())
        << c.steps.front().row;
    EXPECT_EQ(server.count(), c.sent ? 1 : 0);
  }
}

TEST_F(StoreOptionsTest, TheOwnerSmsHoursShowUnderTheirCheckedBox) {
  setStoreOption(ZELKIOption::RESERVATION_SMS_NOTIFY_BOSS, u("2"));
  auto* page = open<SettingCustomerTipEditPage>();
  EXPECT_TRUE(ticked(page, "是否需要在微信有新预约时发送通知短信给店主:"));
  const QStringList t = titles(page);
  // The position of the box is needed because the hours must follow directly below it, not merely
  // exist somewhere on the page.
  const int box = static_cast<int>(t.indexOf(u("是否需要在微信有新预约时发送通知短信给店主:")));
  EXPECT_EQ(t.value(box + 1), u("多少小时内的新预约需要发送通知短信:"));
  EXPECT_EQ(shown(page, "多少小时内的新预约需要发送通知短信:"), u("2小时"));
  tapRow(row(page, u("是否需要在微信有新预约时发送通知短信给店主:")));
  // Unticking removes the hours row at once, without a save.
  EXPECT_FALSE(row(page, u("多少小时内的新预约需要发送通知短信:")));
  // The number input asks 1 to 2 digits, titled like the row.
  tapRow(row(page, u("预约提醒时间延迟多少分钟:")));
  auto* dialog = topContent<InputDialog>(*w);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->controller()->maxLength(), 2);
  // Nothing is stored for the delay, so 30 is the page's own default.
  EXPECT_EQ(dialog->controller()->getText(), u("30"));
  ASSERT_TRUE(input(u("45")));
  // The row adds the unit to the typed number; the dialog itself works with the bare number.
  EXPECT_EQ(shown(page, "预约提醒时间延迟多少分钟:"), u("45分钟"));
}

TEST_F(StoreOptionsTest, TheAutoConfirmPeriodReadsAndSavesAcrossMidnight) {
  // A period is stored as two minute counts from midnight, and an end on the next day is counted
  // on past 1440. For 1200-1560 the start is 1200 / 60 = 20:00 and the end 1560 - 1440 = 120, so
  // 02:00. Anything but two numbers, such as an empty text, one part, three parts or letters,
  // gives 00:00 to 23:00.
  struct Shown {
    const char* stored;
    const char* start;
    const char* end;
  } shownCases[] = {{"1200-1560", "20:00", "02:00"}, {"600-1500", "10:00", "01:00"}, {"480-480", "08:00", "08:00"},
                    {"", "00:00", "23:00"},          {"600", "00:00", "23:00"},      {"1-2-3", "00:00", "23:00"},
                    {"a-b", "00:00", "23:00"}};
  for (const Shown& c : shownCases) {
    const auto p = SettingCustomerTipEditPage::periodTimes(u(c.stored));
    EXPECT_EQ(p.first, u(c.start)) << c.stored;
    EXPECT_EQ(p.second, u(c.end)) << c.stored;
  }

  // Unchanged, a period past midnight sends nothing.
  setStoreOption(ZELKIOption::RESERVATION_AUTO_CONFIRM_TIMM_INTERVAL, u("1200-1560"));
  // The rows for the two times exist only while this is on, so it has to be stored before the page
  // opens.
  setStoreOption(ZELKIOption::RESERVATION_AUTO_CONFIRM, u("true"));
  auto* page = open<SettingCustomerTipEditPage>();
  EXPECT_EQ(shown(page, "微信预约自动确认开始时间:"), u("20:00"));
  EXPECT_EQ(shown(page, "微信预约自动确认结束时间:"), u("02:00"));
  // With true, saveOrUpdate only tells whether there is something to save. False here shows that
  // 02:00 is turned back into 1560 before the comparison.
  auto checking = page->saveOrUpdate(true);
  EXPECT_FALSE(QCoro::waitFor(checking));

  // 22:00 to 06:00 goes out with the end on the next day.
  tapRow(row(page, u("微信预约自动确认开始时间:")));
  ASSERT_TRUE(enterTime("22", "00"));
  tapRow(row(page, u("微信预约自动确认结束时间:")));
  // Typed without leading zeros; the row still shows the padded 06:00.
  ASSERT_TRUE(enterTime("6", "0"));
  EXPECT_EQ(shown(page, "微信预约自动确认结束时间:"), u("06:00"));
  // The start is 22 * 60 = 1320. The end, 6 * 60 = 360, lies before it, so a day is added: 360 +
  // 1440 = 1800.
  EXPECT_EQ(saveAndTip(page, 1), u("保存成功"));
  EXPECT_EQ(sent(u("api/store/setoptions.do")),
            QStringList{u(R"([{"key":"reservation_auto_confirm_time","value":"1320-1800","cloudId":null}])")});

  // The times show only while automatic confirmation is on.
  GlobalInfo::storeOptions.clear();
  // A page opened anew, now without the stored switch.
  page = open<SettingCustomerTipEditPage>();
  EXPECT_FALSE(row(page, u("微信预约自动确认开始时间:")));
}

TEST_F(StoreOptionsTest, TheSoundFileRowComesWithItsChoiceAndOnlyPreferencesMeanNoRequest) {
  // A path is stored while no sound is chosen, so the page has to keep it without showing its row.
  SpUtil::set(Prefs::wxSubscribeSoundPath, u("/home/shop/提示音.wav"));
  auto* page = open<SettingCustomerTipEditPage>();
  EXPECT_EQ(shown(page, "微信待处理预约强制提醒音效类型:"), u("不播放音效"));
  EXPECT_FALSE(row(page, u("微信待处理预约强制提醒音效路径:")));

  tapRow(row(page, u("微信待处理预约强制提醒音效类型:")));
  // Choosing a file brings the path row in, already filled with the stored path.
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("播放指定文件")));
  EXPECT_EQ(shown(page, "微信待处理预约强制提醒音效类型:"), u("播放指定文件"));
  EXPECT_EQ(shown(page, "微信待处理预约强制提醒音效路径:"), u("/home/shop/提示音.wav"));
  auto checking = page->saveOrUpdate(true);
  EXPECT_TRUE(QCoro::waitFor(checking));
  EXPECT_EQ(SpUtil::get(Prefs::wxSubscribeSoundType), 0);  // the check pass writes nothing
  // These settings live in the preferences, so the save succeeds without a single request.
  EXPECT_EQ(saveAndTip(page, 0), u("保存成功"));
  // A file of one's own is stored as -1, apart from the built-in sounds.
  EXPECT_EQ(SpUtil::get(Prefs::wxSubscribeSoundType), -1);

  // Starts from the saved -1 and changes to a built-in sound. The path row goes, but the path
  // itself must survive the save.
  page = open<SettingCustomerTipEditPage>();
  tapRow(row(page, u("微信待处理预约强制提醒音效类型:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("叮咚")));
  EXPECT_FALSE(row(page, u("微信待处理预约强制提醒音效路径:")));
  tapRow(row(page, u("主界面预约用户显示范围:")));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(u("显示今天及以后所有的预约用户")));
  EXPECT_EQ(saveAndTip(page, 0), u("保存成功"));
  EXPECT_EQ(SpUtil::get(Prefs::wxSubscribeSoundType), 2);
  EXPECT_EQ(SpUtil::get(Prefs::wxSubscribeSoundPath), u("/home/shop/提示音.wav"));
  EXPECT_EQ(SpUtil::get(Prefs::subscribeShowRange), 1);
  // Covers both saves of this test, the sound and the shown range included.
  EXPECT_EQ(server.count(), 0);

  // Values outside the lists show their numbers and stay unless changed.
  SpUtil::set(Prefs::wxSubscribeSoundType, 9);
  // Neither 9 nor 7 is an entry of its list.
  SpUtil::set(Prefs::wxAutoConfirmNotifyTimes, 7);
  page = open<SettingCustomerTipEditPage>();
  EXPECT_EQ(shown(page, "微信待处理预约强制提醒音效类型:"), u("9"));
  EXPECT_EQ(shown(page, "微信预约自动确认提醒次数:"), u("7"));
  // Showing an unknown number must not turn it into a change, or merely saving the page would
  // overwrite it.
  auto unchanged = page->saveOrUpdate(true);
  EXPECT_FALSE(QCoro::waitFor(unchanged));
}

TEST_F(StoreOptionsTest, BookingHoursAreChosenAsASlotAndSavedOnTheStoreRecord) {
  // The answer holds no store record, so the new hours in the session have to come from the page.
  server.on(u("api/store/update.do"), Reply::json(R"({"code":200,"result":"修改成功"})"));
  auto* page = open<SettingCustomerTipEditPage>();
  EXPECT_EQ(shown(page, "微信可预约时间设置:"), u("08:00-24:00"));
  // Opening the page alone is no change, although the dialog would read the stored 24:00 as 00:00.
  auto untouched = page->saveOrUpdate(true);
  EXPECT_FALSE(QCoro::waitFor(untouched));
  tapRow(row(page, u("微信可预约时间设置:")));
  auto* slot = topContent<TimeSlotSelectDialog>(*w);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->startRow()->content(), u("08:00"));
  EXPECT_EQ(slot->endRow()->content(), u("00:00"));  // 24:00 is the next midnight
  // Confirmed as it stands, the end reads "凌晨00:00": another text than the store's "24:00",
  // so the store is told.
  slot->frame()->confirmButton()->click();
  drainEvents();
  EXPECT_EQ(shown(page, "微信可预约时间设置:"), u("08:00-凌晨00:00"));
  // The comparison goes by text, so the same moment written differently counts as a change.
  auto same = page->saveOrUpdate(true);
  EXPECT_TRUE(QCoro::waitFor(same));
  EXPECT_EQ(saveAndTip(page, 1), u("保存成功"));
  // One request in all: the hours go to the store record, and no option request accompanies them.
  ASSERT_EQ(server.requests().size(), 1);
  // Both ends are sent although only the end reads differently.
  EXPECT_EQ(pageForm(server.requests().first()), (Form{{u("yuyueStart"), u("08:00")}, {u("yuyueEnd"), u("凌晨00:00")}}));
  EXPECT_EQ(GlobalInfo::store->yuyueEnd, u("凌晨00:00"));
  server.clearRequests();

  // 02:00 lies before the start at 20:00, so the end belongs to the next day and gets the prefix
  // 凌晨, both in the row and in the request.
  page = open<SettingCustomerTipEditPage>();
  tapRow(row(page, u("微信可预约时间设置:")));
  slot = topContent<TimeSlotSelectDialog>(*w);
  ASSERT_TRUE(slot);
  slot->startRow()->tap();
  ASSERT_TRUE(enterTime("20", "00"));
  slot->endRow()->tap();
  ASSERT_TRUE(enterTime("2", "00"));
  slot->frame()->confirmButton()->click();
  drainEvents();
  EXPECT_EQ(shown(page, "微信可预约时间设置:"), u("20:00-凌晨02:00"));
  EXPECT_EQ(saveAndTip(page, 1), u("保存成功"));
  ASSERT_EQ(server.requests().size(), 1);
  const RecordedRequest r = server.requests().first();
  EXPECT_TRUE(r.path.endsWith(u("api/store/update.do")));
  EXPECT_EQ(r.field(u("yuyueStart")), u("20:00"));
  EXPECT_EQ(r.field(u("yuyueEnd")), u("凌晨02:00"));
  EXPECT_EQ(GlobalInfo::store->yuyueEnd, u("凌晨02:00"));

  // A store with its own official account books by the account's hours: no row.
  GlobalInfo::wxBoss = WxBossEntity();
  // An account without any values is enough: its presence decides about the row.
  page = open<SettingCustomerTipEditPage>();
  EXPECT_FALSE(row(page, u("微信可预约时间设置:")));
  // Only the hours go away; the other reservation rows stay for such a store.
  EXPECT_TRUE(row(page, u("允许微信预约:")));
}

TEST_F(StoreOptionsTest, ARefusedOptionSaveStillSendsTheHoursAndKeepsTheEdits) {
  // The two halves of the save get opposite answers, which shows that the hours don't depend on
  // the options.
  server.on(u("api/store/setoptions.do"), Reply::json(kRefused));
  server.on(u("api/store/update.do"), Reply::json(R"({"code":200,"result":"修改成功"})"));
  // Set before the page opens. The new end 22:30 stays after the start, so it is saved without the
  // prefix for the next day.
  GlobalInfo::store->yuyueStart = u("09:00");
  GlobalInfo::store->yuyueEnd = u("21:00");
  auto* page = open<SettingCustomerTipEditPage>();
  tapRow(row(page, u("允许客户端强制预约:")));
  tapRow(row(page, u("微信可预约时间设置:")));
  auto* slot = topContent<TimeSlotSelectDialog>(*w);
  ASSERT_TRUE(slot);
  slot->endRow()->tap();
  ASSERT_TRUE(enterTime("22", "30"));
  slot->frame()->confirmButton()->click();
  drainEvents();
  // Two requests are expected: the refused options and the accepted hours.
  ASSERT_NO_FATAL_FAILURE(saveRefused(page, 2));
  EXPECT_EQ(GlobalInfo::store->yuyueEnd, u("22:30"));
  // The box keeps the user's change rather than returning to the stored value, so saving again can
  // repeat it.
  EXPECT_FALSE(ticked(page, "允许客户端强制预约:"));
  auto checking = page->saveOrUpdate(true);
  EXPECT_TRUE(QCoro::waitFor(checking));  // the refused option still differs
}

// ---- work orders ----

TEST_F(StoreOptionsTest, AWorkOrderStoreThatNeverSetTheCallOptionsNamesEverything) {
  // Nothing is stored, so the values below are the page's defaults: the parts of the announcement
  // are on, but the calls themselves are off.
  auto* page = open<SettingWorkOrderEditPage>();
  for (const char* title :
       {"上钟时叫钟加入服务信息:", "上钟时叫钟加入排钟方式:", "上钟时叫钟加入房间信息:", "上钟时叫钟加入床位信息:"})
    EXPECT_TRUE(ticked(page, title)) << title;
  for (const char* title : {"开单时叫钟:", "上钟时叫钟:", "下钟时叫钟:"}) EXPECT_FALSE(ticked(page, title)) << title;
  EXPECT_EQ(shown(page, "叫钟次数:"), u("1次"));
  EXPECT_EQ(shown(page, "开单后技师端叫钟提醒:"), u("始终提醒"));
  EXPECT_EQ(page->remindField()->getText(), u("0"));
  // With the groups open. A new or dropped row changes this number, so it must be adapted together
  // with the page.
  EXPECT_EQ(page->shownRows().size(), 27);

  // A stored clock-off call of 2 counts as on.
  setStoreOption(ZELKIOption::ORDER_CALL_ASSIGN_OFF, u("2"));
  // Opened again, because the option was stored after the first page had read its values.
  page = open<SettingWorkOrderEditPage>();
  EXPECT_TRUE(ticked(page, "下钟时叫钟:"));
  // Closing "其他" hides rows 7 to 15, not the last two.
  page->groups().at(3)->click();
  drainEvents();
  // Compared from the heading to the end of the page, so a row left over from the closed group
  // would appear between them.
  EXPECT_EQ(titles(page).mid(titles(page).indexOf(u("其他"))),
            (QStringList{"其他", "强制使用手牌开单:", "是否允许员工快速加钟:"}));
}

TEST_F(StoreOptionsTest, EachWorkOrderRowSendsItsOptionAndTheLinkedBoxesFollow) {
  // Like the reservation cases, but with two targets: `store` is the body for the store's options,
  // `boss` the one for the account's. Null means no request to that target.
  struct Case {
    std::vector<std::pair<ZELKIOption, const char*>> stored;
    std::vector<Step> steps;
    const char* store;
    const char* boss;
  } cases[] = {
      {{},
       {{"自动上钟:"}},
       R"([{"key":"workerorder_setting_auto_upclock","value":"1","cloudId":null},)"
       R"({"key":"workerorder_setting_auto_downclock","value":"1","cloudId":null}])",
       nullptr},
      // Clocking by the room's code is clocking oneself: clearing the latter clears both.
      {{{ZELKIOption::ENABLE_EMPLOYEE_VOLUNTARILY, "true"}, {ZELKIOption::EMPLOYEE_ASSIGN_WITH_QRCODE, "true"}},
       {{"员工自主上下钟:"}},
       R"([{"key":"workorder_employee_grant","value":"false","cloudId":null},)"
       R"({"key":"employee_qrcode_assign","value":"false","cloudId":null}])",
       nullptr},
      {{},
       {{"技师扫描房间二维码上下钟:"}},
       R"([{"key":"workorder_employee_grant","value":"true","cloudId":null},)"
       R"({"key":"employee_qrcode_assign","value":"true","cloudId":null}])",
       nullptr},
      {{}, {{"强制使用手牌开单:"}}, nullptr, R"([{"key":"create_order_with_token","value":"true","cloudId":7}])"},
      // A stored clock-off call of 2 is on and stays; cleared it is 0.
      {{{ZELKIOption::ORDER_CALL_ASSIGN_OFF, "2"}}, {{"上钟时叫钟:"}, {"上钟时叫钟:"}}, nullptr, nullptr},
      {{{ZELKIOption::ORDER_CALL_ASSIGN_OFF, "2"}},
       {{"下钟时叫钟:"}},
       R"([{"key":"workerorder_setting_shout_on_end","value":"0","cloudId":null}])",
       nullptr},
      {{},
       {{"叫钟次数:", "3次"}},
       R"([{"key":"workerorder_setting_shout_times","value":"3","cloudId":null}])",
       nullptr},
      {{},
       {{"开单后技师端叫钟提醒:", "不提醒"}},
       R"([{"key":"employee_call_create_order","value":"2","cloudId":null}])",
       nullptr},
      {{},
       {{"上钟时叫钟加入床位信息:"}},
       R"([{"key":"workerorder_setting_shout_bed","value":"0","cloudId":null}])",
       nullptr},
  };
  for (const Case& c : cases) {
    server.clearRequests();
    GlobalInfo::storeOptions.clear();
    // The hand-tag option is kept with the account's options, so these are cleared as well or that
    // case would carry over.
    GlobalInfo::bossOptions.clear();
    for (const auto& [option, value] : c.stored) setStoreOption(option, u(value));
    auto* page = open<SettingWorkOrderEditPage>();
    for (const Step& s : c.steps) apply(page, s);
    // One request per target whose body is given, so a case with neither expects none.
    const int requests = (c.store ? 1 : 0) + (c.boss ? 1 : 0);
    EXPECT_EQ(saveAndTip(page, requests), u("保存成功")) << c.steps.front().row;
    EXPECT_EQ(sent(u("api/store/setoptions.do")), c.store ? QStringList{u(c.store)} : QStringList())
        << c.steps.front().row;
    // The account's options carry its cloudId 7, where the store's options send null.
    EXPECT_EQ(sent(u("api/op/setoptions.do")), c.boss ? QStringList{u(c.boss)} : QStringList()) << c.steps.front().row;
    // The total shows that nothing went to a third address either.
    EXPECT_EQ(server.count(), requests);
  }
}

TEST_F(StoreOptionsTest, TheReminderMinutesAreTheFieldsNumberAndEmptyIsNone) {
  setStoreOption(ZELKIOption::NOTIFY_BEFORE_EXPIRED, u("5"));
  auto* page = open<SettingWorkOrderEditPage>();
  EXPECT_EQ(page->remindField()->getText(), u("5"));
  // Up to three digits, so at most 999 minutes.
  EXPECT_EQ(page->remindField()->maxLength(), 3);
  page->remindField()->setText(QString());
  EXPECT_EQ(saveAndTip(page, 1), u("保存成功"));
  // An emptied field is sent as "0" and not as an empty text, which makes it a number again.
  EXPECT_EQ(sent(u("api/store/setoptions.do")),
            QStringList{u(R"([{"key":"notify_before_expired","value":"0","cloudId":null}])")});
  // The session takes the 0 as well, so a page opened next starts from it and not from the old 5.
  EXPECT_EQ(StoreOptionUtils::getOptionByKey(ZELKIOption::NOTIFY_BEFORE_EXPIRED).toLongLong(), 0);
}
