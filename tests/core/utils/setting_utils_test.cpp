/*
 * Runs the settings operations against recorders: a local HTTP server answers the requests, UI
 * hooks note dialogs, toasts and page changes, and preferences live in memory. The operations take
 * their store from GlobalInfo, so the fixture installs store 35 there before a test and a test
 * changes that store to change the case. What an operation did is then read back from the server,
 * the hooks and the preferences. Tests that depend on the date install a fixed clock first. The
 * mini program and calendar tests need no store and run without the fixture.
 */
#include "core/utils/setting_utils.h"

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/time_utils.h"
#include "core/utils/wx_mini_program_utils.h"
#include "support/fake_http_server.h"
#include "support/fake_time.h"
#include "support/recording_hooks.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/wait.h"

using namespace tallora;
using test::Reply;

namespace {

// U+200C takes no width on screen. The reminder texts carry it around their stressed phrases, so
// an expected text without it would look the same and still compare unequal.
const QString kZw = QString(QChar(0x200C));

// GlobalInfo is shared by the whole process, so it is cleared both before and after a test;
// otherwise a store changed here would leak into the next test. The settlement day 25 set in SetUp
// is what the dates of the reminder tests are built on.
class SettingUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::pointStoreServerAt(server.baseUrl());
    GlobalInfo::clearData();
    Store s;
    s.id = 35;
    s.sdate = 25;
    GlobalInfo::store = s;
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // Blocks until the coroutine has finished while an event loop keeps turning, so the expectations
  // that follow see the final state.
  static void run(QCoro::Task<> t) { QCoro::waitFor(t); }

  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  test::FakeHttpServer server;
  QObject page;
};

}  // namespace

// With settlement day 25, the period opened on 25 May 2024 can be edited up to 23 June. The start
// reminder belongs to the first of these days and the last-day reminder to the second, each
// remembered under its own key for each store.
TEST_F(SettingUtilsTest, SettlementRemindersShowOncePerMonthAndStore) {
  test::ScopedFixedClock clock(test::localTime(2024, 5, 25, 10));
  clock.install();
  run(SettingUtils::settleDayAlert(&page));
  ASSERT_EQ(ui.forcedTips.size(), 1);
  EXPECT_EQ(ui.forcedTips[0], "尊敬的客户，今日（25号）起至下一个月23号期间，您可修改" + kZw + "上月数据" + kZw +
                                  "。请注意：24号03:00 后将无法修改上月及之前的数据；本月数据" + kZw +
                                  "不可修改至上月或更早日期" + kZw + "。请及时核对并调整数据，逾期将无法操作。");
  // The month shown is kept as year * 100 + month, here 2024 * 100 + 5, under a key that begins
  // with the store id. The second call finds it and stays silent.
  EXPECT_EQ(prefs.getInt(QStringLiteral("35_tips_s_day_month")), 202405);
  run(SettingUtils::settleDayAlert(&page));
  EXPECT_EQ(ui.forcedTips.size(), 1);

  // Another store has its own reminders.
  GlobalInfo::store->id = 36;
  // The key now begins with 36 and holds nothing, so the same day shows the reminder again.
  run(SettingUtils::settleDayAlert(&page));
  EXPECT_EQ(ui.forcedTips.size(), 2);

  // The last-day reminder records 202405 although the clock says June: 23 June still belongs to
  // the period that began on 25 May. The start reminder shown earlier does not hold it back.
  clock.set(test::localTime(2024, 6, 23, 10));
  GlobalInfo::store->id = 35;
  run(SettingUtils::settleDayAlert(&page));
  ASSERT_EQ(ui.forcedTips.size(), 3);
  EXPECT_EQ(ui.forcedTips[2], "尊敬的客户，今天是修改" + kZw + "上月数据" + kZw + "的" + kZw + "最后一天" + kZw +
                                  "（23号），截止时间为" + kZw + "（24号2:59" + kZw +
                                  "）。请注意：03:00起，系统将关闭上月及历史数据修改权限；本月数据" + kZw +
                                  "禁止修改至上月或之前日期" + kZw + "。为避免影响后续流程，请务必在今日完成核对！");
  EXPECT_EQ(prefs.getInt(QStringLiteral("35_tips_l_day_month")), 202405);
  run(SettingUtils::settleDayAlert(&page));
  // 10 June is neither the first nor the last day of the period, so the count stays at 3 whatever
  // has been remembered.
  clock.set(test::localTime(2024, 6, 10, 10));
  run(SettingUtils::settleDayAlert(&page));
  EXPECT_EQ(ui.forcedTips.size(), 3);
}

// The last day lies two days before the next period starts. From 1 June that is 30 May, inside the
// month the period began in, so the text says 30号 without the words for the next month.
TEST_F(SettingUtilsTest, SettlementMonthWithinOneCalendarMonth) {
  GlobalInfo::store->sdate = 1;
  test::ScopedFixedClock clock(test::localTime(2024, 5, 1, 10));
  clock.install();
  run(SettingUtils::settleDayAlert(&page));
  ASSERT_EQ(ui.forcedTips.size(), 1);
  EXPECT_TRUE(ui.forcedTips[0].startsWith("尊敬的客户，今日（1号）起至30号期间")) << qPrintable(ui.forcedTips[0]);
}

TEST_F(SettingUtilsTest, AttendanceIsSwitchedOnWhenTheUserAgrees) {
  server.on(QStringLiteral("api/attendance/enable.do"), Reply::json(R"({"code":500,"result":"失败"})"));
  // The one listed answer refuses the first dialog. The second dialog finds the list used up and
  // goes through as agreed.
  ui.confirmAnswers = {false};
  run(SettingUtils::attentAlert(&page));
  ASSERT_EQ(ui.confirms.size(), 1);
  EXPECT_TRUE(ui.confirms[0].startsWith("Tallora通用版|考勤管理主要应用于以下场景：\n1，店面里有微信公众号"));
  EXPECT_TRUE(ui.confirms[0].endsWith("奖惩金额。\n是否启用考勤管理功能？"));
  EXPECT_EQ(server.count(), 0);
  EXPECT_TRUE(ui.pushes.isEmpty());

  // An error answer still counts as switched on; nothing is shown.
  run(SettingUtils::attentAlert(&page));
  ASSERT_EQ(server.count(), 1);
  EXPECT_EQ(server.last().field("data"), "启用考勤");
  EXPECT_EQ(server.last().field("enable"), "1");
  EXPECT_TRUE(GlobalInfo::store->attendanceEnabled.value_or(false));
  EXPECT_EQ(ui.pushes, QStringList{"/AttendanceManage"});
  EXPECT_TRUE(ui.toasts.isEmpty()) << ui.toasts.join("/").toStdString();

  // Once on, the page opens at once.
  run(SettingUtils::attentAlert(&page));
  // Still two questions after three calls: with attendance on, the third went straight to the
  // page, which makes the second push.
  EXPECT_EQ(ui.confirms.size(), 2);
  EXPECT_EQ(ui.pushes.size(), 2);
}

// The connection is closed without an answer. Unlike the code 500 above, this leaves the store
// switched off, and the page does not open.
TEST_F(SettingUtilsTest, AttendanceStaysOffWhenTheRequestNeverArrives) {
  server.on(QStringLiteral("api/attendance/enable.do"), Reply::close());
  run(SettingUtils::attentAlert(&page));
  EXPECT_FALSE(GlobalInfo::store->attendanceEnabled.value_or(false));
  EXPECT_TRUE(ui.pushes.isEmpty());
  EXPECT_TRUE(ui.toasts.isEmpty());
}

TEST_F(SettingUtilsTest, LogoffAsksFirst) {
  ui.confirmAnswers = {false};
  run(SettingUtils::logoff(&page));
  EXPECT_TRUE(ui.routes.isEmpty());
  run(SettingUtils::logoff(&page));
  // Both calls ask the question, the refused one included, but the login route is taken once.
  EXPECT_EQ(ui.confirms, (QStringList(2, "温馨提示|确定要退出当前账户吗？")));
  EXPECT_EQ(ui.routes, QStringList{"/login?logoff=true"});
}

TEST_F(SettingUtilsTest, FirstTurnOfTheDayNamesTheEmployees) {
  server.on(QStringLiteral("api/queue2/nextturn.do"),
            Reply::json(R"({"code":200,"result":"ok","items":[{"id":1,"name":"小王"},{"id":2,"name":"小李"}]})"));
  server.on(QStringLiteral("api/queue2/turn.do"), Reply::json(R"({"code":200,"result":"ok"})"));
  run(SettingUtils::queue2Turn(&page));
  // The names come from the first request, joined in the order of the answer; agreeing sends the
  // second request, the turn itself.
  EXPECT_EQ(ui.confirms, QStringList{"Tallora通用版|确定要将今日排钟起始状态设置为：小王，小李吗？"});
  ASSERT_EQ(server.count(), 2);
  EXPECT_TRUE(server.last().path.endsWith("api/queue2/turn.do"));
  EXPECT_EQ(ui.toasts, QStringList{"设置成功！"});

  // A failure of the turn is shown as the request helper shows it.
  server.on(QStringLiteral("api/queue2/turn.do"), Reply::json(R"({"code":500,"result":"排钟失败"})"));
  run(SettingUtils::queue2Turn(&page));
  EXPECT_EQ(ui.toasts.last(), "排钟失败");
}

TEST_F(SettingUtilsTest, MenuRoutesRunTheirOperations) {
  test::RecordingUrlLauncher launcher;
  // Refusing keeps LogOff from leaving the page; the question alone shows that the operation ran.
  ui.confirmAnswers = {false};
  EXPECT_TRUE(SettingUtils::handleRoute(QStringLiteral("LogOff"), &page));
  EXPECT_EQ(ui.confirms.size(), 1);
  EXPECT_TRUE(SettingUtils::handleRoute(QStringLiteral("__tlq_pravel_miniprogram__"), &page));
  EXPECT_EQ(launcher.opened.size(), 1);
  // An ordinary page path is no operation, so false tells the caller that nothing was run for it.
  EXPECT_FALSE(SettingUtils::handleRoute(QStringLiteral("/CustomerMain"), &page));
}

TEST(MiniProgram, OpensTheDeepLinkOrSaysWeChatIsMissing) {
  test::RecordingUiHooks ui;
  test::RecordingUrlLauncher launcher;
  WxMiniProgramUtils::launchTlqPravel();
  ASSERT_EQ(launcher.opened.size(), 1);
  // The slash of pages/login has to arrive as %2F, since it is part of a query value.
  EXPECT_EQ(launcher.opened[0], "weixin://dl/business/?appid=" + WxMiniProgramUtils::pravelAppId() + "&path=pages%2Flogin");
  EXPECT_TRUE(ui.toasts.isEmpty());
  launcher.answer = false;
  WxMiniProgramUtils::launchTlqPravel();
  EXPECT_EQ(ui.toasts, QStringList{"无法打开微信，请确认已安装微信"});
}

TEST(TimeUtilsTest, CalendarArithmetic) {
  // The month is moved and the day number kept, so days past the month's end run on: 31 February
  // 2023 is three days past the 28th and becomes 3 March, in the leap year 2024 it becomes 2
  // March. The 250 milliseconds are dropped.
  const QDateTime jan31(QDate(2023, 1, 31), QTime(10, 15, 30, 250));
  EXPECT_EQ(TimeUtils::addMonthsToMonthDate(jan31, 1), QDateTime(QDate(2023, 3, 3), QTime(10, 15, 30)));
  EXPECT_EQ(TimeUtils::addMonthsToMonthDate(QDateTime(QDate(2024, 1, 31), QTime(8, 0)), 1),
            QDateTime(QDate(2024, 3, 2), QTime(8, 0)));
  // Both ways across a year: March less 3 is December of the year before, and November plus 14 is
  // January two years on.
  EXPECT_EQ(TimeUtils::addMonthsToMonthDate(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), -3),
            QDateTime(QDate(2023, 12, 15), QTime(8, 0)));
  EXPECT_EQ(TimeUtils::addMonthsToMonthDate(QDateTime(QDate(2024, 11, 30), QTime(8, 0)), 14),
            QDateTime(QDate(2026, 1, 30), QTime(8, 0)));
  // Days, unlike months, keep the milliseconds.
  EXPECT_EQ(TimeUtils::addDaysToDate(jan31, -2), jan31.addMSecs(-2LL * 24 * 3600 * 1000));

  // One second before the new year, so tomorrow has to change day, month and year at once.
  test::ScopedFixedClock clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
  clock.install();
  EXPECT_EQ(TimeUtils::getToday(), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
  EXPECT_EQ(TimeUtils::getTomorrow(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}
