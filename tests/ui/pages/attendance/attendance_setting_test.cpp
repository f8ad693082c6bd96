// The attendance hub and rules against the scripted server: the entries by right, the rules
// in the server's order, the two small editors, the save of the record and of the switch.

#include "attendance_fixture.h"
#include "ui/pages/attendance/attendance_hub.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/attendance/attendance_setting_pages.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

using Rows = QList<QPair<QString, QString>>;

// Rule thresholds are keyed by seconds, as strings: late 300 is 5 minutes, and absenteeism 14400
// is 4 hours. retreatExtra is in seconds too, so 1800 fills the page's minute field with 30.
const char* const kOption =
    R"({"late":{"300":2,"900":5},"retreat":{},"absenteeism":{"14400":10},"leaves":{},"extra":{},)"
    R"("leaveReason":{"事假":"请假","因公外出":"公出","年假":"休假"},"lateCompletion":7200,)"
    R"("retreatExtra":1800,"pointExchange":2.5,"fullAward":3,"pointEnabled":false})";

class AttendanceSettingTest : public AttendanceFixture {
 protected:
  AttendanceSettingPage* openRules(const char* option = kOption) {
    // The answer has to be scripted before the page opens, because the page asks for its rules on
    // opening.
    server.on("api/attendance/getopt.do", Reply::json(okAnswer(json(option))));
    auto* page = open(AttendanceSettingRoute{});
    // The minute field reads 0 until the rules arrive, so a changed text marks the end of loading.
    // An option whose retreatExtra comes to 0 minutes would let this wait run out and fail.
    EXPECT_TRUE(waitFor([&] { return page->field("minute")->getText() != QLatin1String("0"); }));
    return page;
  }
  // Runs the editor the page opened with the threshold and points typed.
  void editRule(const char* time, const char* points) {
    auto* editor = opened<AddPointsSettingPage>();
    ASSERT_TRUE(editor);
    // The pointer clears itself if the editor is deleted after saving, so waiting for the close
    // does not touch a dead page.
    QPointer<QWidget> held(editor);
    editor->field("time")->setText(u(time));
    editor->field("points")->setText(u(points));
    editor->save();
    EXPECT_TRUE(gone(held));
  }
};

TEST_F(AttendanceSettingTest, TheHubListsTheEntriesTheRightsAllow) {
  // The rows are built anew on each call, so the same lambda shows the effect of the latest
  // sign-in.
  const auto titles = [] {
    QStringList out;
    for (const ObjectItemEntity& r : Attendance::rows()) out << r.item.value_or(QString());
    return out;
  };
  EXPECT_EQ(titles(), (QStringList{u("考勤排班管理"), u("考勤设置"), u("员工请假管理"), u("员工加班管理"), u("考勤日志查询")}));
  // m_cwa_circle adds the shift management entry to what m_cwa alone gives. Settings and leave
  // stay hidden from this manager.
  signIn(RoleEnum::MANAGER, 1, {QStringLiteral("m_cwa"), QStringLiteral("m_cwa_circle")});
  EXPECT_EQ(titles(), (QStringList{u("考勤排班管理"), u("员工加班管理"), u("考勤日志查询")}));
  signIn(RoleEnum::MANAGER, 1, {QStringLiteral("m_cwa")});
  EXPECT_EQ(titles(), (QStringList{u("员工加班管理"), u("考勤日志查询")}));
  // Hiding an entry is not enough: a route pushed directly must be refused as well, and before the
  // page asks the server for anything, which the count of 0 below confirms.
  for (const QString& route :
       {routeText(AttendanceSettingRoute{}), routeText(LeaveManageRoute{}), routeText(LeaveManageEditRoute{})}) {
    NavigatorUtils::push(w->rootPage, route);
    EXPECT_EQ(toast(), "无此权限") << route.toStdString();
  }
  EXPECT_EQ(server.count(), 0);
}

TEST_F(AttendanceSettingTest, RulesShowInTheServersOrderAndAnEditedRuleGoesLast) {
  auto* page = openRules();
  EXPECT_EQ(page->rowTexts(), (Rows{{u("一次迟到5分钟"), u("惩罚2积分")}, {u("一次迟到15分钟"), u("惩罚5积分")}}));
  EXPECT_EQ(page->field("exchange_point")->getText(), "2.5");
  EXPECT_EQ(page->field("reward_point")->getText(), "3");
  EXPECT_EQ(page->field("minute")->getText(), "30");
  // Category 2 counts its thresholds in hours, so 14400 reads 4小时, while lateness in category 0
  // reads in minutes.
  page->setCategory(2);
  EXPECT_EQ(page->rowTexts(), (Rows{{u("累计旷工满4小时"), u("惩罚10积分")}}));
  page->setCategory(5);
  EXPECT_EQ(page->rowTexts().value(2), (QPair<QString, QString>{u("请假或休假名称：年假"), u("类型：休假")}));

  page->setCategory(0);
  // Row 1 is the rule stored under 900, so the editor must open with 15 minutes and 5 points.
  page->editRule(1);
  auto* editor = opened<AddPointsSettingPage>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->field("time")->getText(), "15");
  EXPECT_EQ(editor->field("points")->getText(), "5");
  editRule("20", "8");
  // The edited rule reaches the page only after the editor has closed. 20 minutes become the key
  // 1200, and the size of 2 shows that the old key 900 is gone rather than kept beside it.
  ASSERT_TRUE(waitFor([&] { return page->rules[0].size() == 2 && page->rules[0][1].first == "1200"; }));
  EXPECT_EQ(page->rowTexts(), (Rows{{u("一次迟到5分钟"), u("惩罚2积分")}, {u("一次迟到20分钟"), u("惩罚8积分")}}));

  // Saved with the switch on: the record as the page lists it, and the switch on its own.
  server.on("api/attendance/setopt.do", Reply::json(okAnswer()));
  server.on("api/attendance/enable.do", Reply::json(okAnswer()));
  page->attendanceOn = true;
  QPointer<BaseHotKeyPage> held(page);
  runDetached(page->save(), "test");
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_TRUE(closes(held));
  // The text is compared whole, so the order of the keys counts: 300 stays before 1200, though
  // sorting them as strings would swap them. The two point fields go out as the strings typed,
  // while 30 minutes go back as the number 1800.
  EXPECT_EQ(posted("api/attendance/setopt.do").value(0).field("opt"),
            u(R"({"absenteeism":{"14400":10},"late":{"300":2,"1200":8},"extra":{},)"
              R"("leaveReason":{"事假":"请假","因公外出":"公出","年假":"休假"},"leaves":{},"retreat":{},)"
              R"("fullAward":"3","pointExchange":"2.5","retreatExtra":1800,"pointEnabled":false})"));
  EXPECT_EQ(pageForm(posted("api/attendance/enable.do").value(0)), (Form{{"data", u("启用考勤")}, {"enable", "true"}}));
  EXPECT_TRUE(GlobalInfo::store->attendanceEnabled.value_or(false));
  // The record goes first, the switch right behind it.
  QStringList order;
  // Other requests, such as the first load, are skipped, so only the order of the two saves is
  // compared.
  for (const RecordedRequest& r : server.requests())
    if (r.path.endsWith(u("setopt.do")) || r.path.endsWith(u("enable.do"))) order << r.path.section(u'/', -1);
  EXPECT_EQ(order, (QStringList{u("setopt.do"), u("enable.do")}));
}

TEST_F(AttendanceSettingTest, TheRuleEditorAddsOnlyNewThresholds) {
  // time is typed in the category's own unit: minutes for 0 and 1, hours for 2 and 4. rows is the
  // complete list expected after the editor closes.
  struct Case {
    int category;
    const char* time;
    const char* points;
    Rows rows;
  };
  const Case cases[] = {
      // An existing threshold keeps its points.
      {0, "5", "9", {{u("一次迟到5分钟"), u("惩罚2积分")}, {u("一次迟到15分钟"), u("惩罚5积分")}}},
      // An empty points field counts as 0.
      {1, "10", "", {{u("一次早退10分钟"), u("惩罚0积分")}}},
      {2, "6", "12", {{u("累计旷工满4小时"), u("惩罚10积分")}, {u("累计旷工满6小时"), u("惩罚12积分")}}},
      {4, "2", "3", {{u("累计加班满2小时"), u("奖励3积分")}}},
  };
  // One page serves all the cases. Their categories differ, so a rule added by one case does not
  // change the rows another expects.
  auto* page = openRules();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    page->setCategory(c.category);
    const qsizetype before = page->rules[c.category].size();
    page->addRule();
    editRule(c.time, c.points);
    EXPECT_TRUE(waitFor([&] { return page->rowTexts() == c.rows; })) << page->rowTexts().size() << " " << before;
  }
  // 6 hours are stored as 6 * 3600 = 21600 seconds, behind the 14400 already there.
  EXPECT_EQ(page->rules[2].value(1).first, "21600");

  // The threshold may not be left empty.
  page->setCategory(0);
  page->addRule();
  auto* editor = opened<AddPointsSettingPage>();
  editor->field("time")->setText(QString());
  editor->save();
  EXPECT_EQ(toast(), "一次迟到分钟数不能为0");
}

TEST_F(AttendanceSettingTest, BuiltInLeaveTypesStayAndARenameKeepsItsPlace) {
  auto* page = openRules();
  page->setCategory(5);
  // Row 0 is 事假, a built-in type: the page refuses with a message and must not open the editor at
  // all.
  page->editLeaveType(0);
  EXPECT_EQ(toast(), "此项为系统默认设置，不能修改！");
  EXPECT_FALSE(anyOpen<LeaveEditPage>());

  page->editLeaveType(2);
  auto* editor = opened<LeaveEditPage>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->nameField()->getText(), "年假");
  EXPECT_EQ(editor->kind, "休假");
  editor->nameField()->setText(u("婚假"));
  editor->save();
  ASSERT_TRUE(waitFor([&] { return page->leaveReasons.value(2).first == u("婚假"); }));
  // The new name takes the place of 年假 in the middle of nothing else changing: same position, same
  // kind 休假.
  EXPECT_EQ(page->leaveReasons, (KeyedValues<QString>{{u("事假"), u("请假")}, {u("因公外出"), u("公出")}, {u("婚假"), u("休假")}}));

  // A new type goes last; a name that exists already adds nothing.
  for (const char* name : {"病假", "事假"}) {
    page->addLeaveType();
    editor = opened<LeaveEditPage>();
    QPointer<QWidget> held(editor);
    editor->nameField()->setText(u(name));
    editor->save();
    ASSERT_TRUE(gone(held));
  }
  // Three types plus 病假 make four, as the repeated 事假 adds none. 病假 got the kind 请假 because the
  // editor's kind was left as it opened.
  EXPECT_EQ(page->leaveReasons.size(), 4);
  EXPECT_EQ(page->leaveReasons.value(3), (std::pair<QString, std::optional<QString>>{u("病假"), u("请假")}));
  page->addLeaveType();
  editor = opened<LeaveEditPage>();
  editor->save();
  EXPECT_EQ(toast(), "请假或休假类型不能为空，请重新输入！");
}

TEST_F(AttendanceSettingTest, AnEmptyPointsPerYuanSendsNothingAndTheSwitchLandsAfterThePageClosed) {
  auto* page = openRules();
  page->field("exchange_point")->setText(QString());
  runDetached(page->save(), "test");
  EXPECT_EQ(toast(), "如果启用积分直接计算工资时，1元对应的积分必须大于0");
  // The one request is the load of the rules, so the refused save sent neither the record nor the
  // switch.
  EXPECT_EQ(server.count(), 1);

  // The record saves, the page closes, and the switch's late answer still reaches the store.
  page->field("exchange_point")->setText(u("10"));
  page->field("minute")->setText(QString());
  page->attendanceOn = true;
  server.on("api/attendance/setopt.do", Reply::json(okAnswer()));
  // The delay keeps the switch's answer back until the page has closed. The answer must then
  // change the store in GlobalInfo without relying on the page.
  server.on("api/attendance/enable.do", Reply::json(okAnswer()).delayed(1500));
  QPointer<BaseHotKeyPage> held(page);
  runDetached(page->save(), "test");
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_TRUE(closes(held));
  // The switch still reads off here, so the store changes when the server confirms, not when the
  // request is sent.
  EXPECT_FALSE(GlobalInfo::store->attendanceEnabled.value_or(false));
  EXPECT_TRUE(waitFor([] { return GlobalInfo::store->attendanceEnabled.value_or(false); }));
  // The cleared minute field counts as 0 and goes out as retreatExtra 0, while the points go out
  // as the string 10.
  const QString opt = posted("api/attendance/setopt.do").value(0).field("opt");
  EXPECT_TRUE(opt.contains(QStringLiteral(R"("pointExchange":"10","retreatExtra":0,)"))) << opt.toStdString();
}

}  // namespace
