// Leave, overtime and the attendance log against the scripted server: the criteria of the
// lists, the editors' lengths, checks and forms, the deletes, and the log's rows.

#include "attendance_fixture.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/fake_time.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/attendance/add_work_pages.h"
#include "ui/pages/attendance/attendance_record_page.h"
#include "ui/pages/attendance/leave_pages.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Builds the stored leave the editor tests open. Its id 31, employee 4, reason 年假 and operator 李店长
// come back in the expected forms and texts, so changing one here changes those too.
LeaveEntity leave(qint64 start, qint64 end, const char* type = "VOCATION") {
  LeaveEntity l;
  l.id = 31;
  l.employeeId = 4;
  l.employeeName = u("刘芳");
  l.startDate = start;
  l.endDate = end;
  l.reason = u("年假");
  // The record carries the type as a word and the form as a number: VOCATION comes out as kind 1
  // in the editor and as type 1 in the update.
  l.type = leaveTypeFromWire(u(type));
  l.opName = u("李店长");
  return l;
}

class LeaveWorkTest : public AttendanceFixture {
 protected:
  void SetUp() override {
    // The base class signs in and fills the employees first. The clock and the leave types follow
    // before a test opens its page, since the pages read both.
    AttendanceFixture::SetUp();
    clock.install();
    // 调休 has the kind 换班, which the leave editor does not know. It is here to show that such a
    // type is left out of the choices.
    server.on("api/attendance/getopt.do",
              Reply::json(okAnswer(json(R"({"leaveReason":{"事假":"请假","因公外出":"公出","年假":"休假","调休":"换班"}})"))));
  }
  EmployeeAttendanceEditPage* openLeave(PageMode action, const LeaveEntity& l = {}) {
    pushRoute(w->rootPage, LeaveManageEditRoute{.action = action, .leave = l});
    auto* p = opened<EmployeeAttendanceEditPage>();
    // The choices come with the answer to getopt.do. Without this wait a test could open the type
    // menu, or save, before there is a type to choose.
    EXPECT_TRUE(waitFor([p] { return p && !p->choices.isEmpty(); }));
    return p;
  }
  // The fixed time makes the current day and month the same for the pages and for the criteria the
  // tests compute, so a run across midnight or a month's end cannot set them apart.
  ScopedFixedClock clock{localTime(2024, 3, 5, 14, 30)};
};

TEST_F(LeaveWorkTest, TheLeaveListSearchesByItsFourConditions) {
  // The two stamps are the start and end of the current month. The lambda below turns them into
  // the expected range on whichever date field the search uses.
  const QList<qint64> month = DateTimeExUtils::monthCriteriaWithStamp(0, true);
  const auto range = [&](const char* field) {
    return CriterionUtils::betweenEq(QString::fromLatin1(field), QDateTime::fromMSecsSinceEpoch(month[0]),
                                     QDateTime::fromMSecsSinceEpoch(month[1]));
  };
  server.on("api/leave/querylist.do", Reply::json(rowsAnswer(Json::array())));
  auto* list = open(LeaveManageRoute{});
  ASSERT_TRUE(list);
  // The recorded requests keep adding up through a test, so the first search is at index 0 and the
  // confirmed one later at index 1.
  const RecordedRequest first = posted("api/leave/querylist.do").value(0);
  EXPECT_EQ(first.field("criteria"), range("cdate"));
  EXPECT_EQ(first.field("order"), R"({"direction":1,"field":"cdate"})");
  EXPECT_EQ(list->getSubTitle(), "全部-按申请日期");

  // By leave date, 休假, employee 7.
  list->searchMap.set(QStringLiteral("employeeId"), u("王磊"), qint64(7));
  // Search way 1 moves the same month from the application date to startDate. It replaces the
  // cdate range rather than adding a second one.
  list->searchMap.set(QStringLiteral("searchWay"), u("按请假日期"), qint64(1));
  // The menu values stand one above the types sent, because 0 is taken by 全部: 休假 is 2 here and
  // goes out as type = 1.
  list->searchMap.set(QStringLiteral("attendanceType"), u("休假"), qint64(2));
  list->onConfirmSearch();
  // The conditions nest from the left: the range and the employee are joined first, then the type
  // is added around them. The text is compared exactly, brackets included.
  EXPECT_EQ(posted("api/leave/querylist.do", 2).value(1).field("criteria"),
            "((" + range("startDate") + " and ({alias}.employeeId = 7)) and ({alias}.type = 1))");
  EXPECT_TRUE(waitFor([&] { return list->appBar()->subTitle() == u("王磊-按请假日期"); }));

  // A refused search puts the criteria in force back.
  server.on("api/leave/querylist.do", Reply::json(failAnswer(500, u("查询失败"))));
  // 全部 would drop the type from the criteria. As the server refuses the search, the presenter must
  // still hold the criteria with type = 1 afterwards.
  list->searchMap.set(QStringLiteral("attendanceType"), u("全部"), qint64(0));
  list->onConfirmSearch();
  EXPECT_EQ(toast(), "查询失败");
  EXPECT_EQ(list->listPresenter()->criteria.value_or(QString()),
            "((" + range("startDate") + " and ({alias}.employeeId = 7)) and ({alias}.type = 1))");
}

// The editor derives the unit from the span. 90 minutes open by the minute; 1440, 2160 and 4320
// minutes open in days, as 1, 1.5 and 3. In days the start shows its date only, although the
// record begins at 09:00.
TEST_F(LeaveWorkTest, AStoredLeaveOpensInItsUnitAndKeepsItsLength) {
  struct Case {
    qint64 minutes;
    const char* unit;
    const char* length;
    const char* label;
    const char* suffix;
    const char* startText;
  };
  const qint64 start = at(2024, 3, 5, 9, 0);
  const Case cases[] = {
      {90, "按分钟", "90", "请假时长", "分钟", "2024年03月05日 09时00分"},
      {3 * 1440, "按全天", "3", "请假天数", "天", "2024年03月05日"},
      {1440, "按全天", "1", "请假天数", "天", "2024年03月05日"},
      {2160, "按全天", "1.5", "请假天数", "天", "2024年03月05日"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    // The length is in minutes and the stamps in milliseconds, hence the factor 60000.
    auto* p = openLeave(PageMode::kViewing, leave(start, start + c.minutes * 60000));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->unitLabel, u(c.unit));
    EXPECT_EQ(p->lengthField()->getText(), c.length);
    EXPECT_EQ(p->lengthField()->title(), u(c.label));
    EXPECT_EQ(p->lengthField()->endSuffix(), u(c.suffix));
    EXPECT_EQ(p->startText, u(c.startText));
    EXPECT_EQ(p->kind, 1);
    NavigatorUtils::goBack(p);
    // The page has to be closed before the next case opens another page of the same class.
    EXPECT_TRUE(waitFor([&] { return !p->mounted() || p->disposed(); }));
  }

  // Part days saved again unchanged keep the record's end.
  server.on("api/leave/update.do", Reply::json(okAnswer()));
  // 2160 minutes are 1.5 days, or 129600000 milliseconds. The half day and the hidden 09:00 must
  // both survive the save: counting from midnight, or rounding to 1 or 2 days, would move the end
  // sent.
  auto* p = openLeave(PageMode::kEditing, leave(start, start + 2160 * 60000));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  // The whole form is compared, so a field too many fails as well as a wrong one. The id marks the
  // update; the form of a new leave has none.
  EXPECT_EQ(pageForm(posted("api/leave/update.do").value(0)),
            (Form{{"reason", u("年假")},
                  {"type", "1"},
                  {"start", QString::number(start)},
                  {"end", QString::number(start + 2160 * 60000)},
                  {"employeeid", "4"},
                  {"remark", ""},
                  {"id", "31"}}));
}

TEST_F(LeaveWorkTest, ANewLeaveIsCheckedThenSentByDays) {
  server.on("api/leave/create.do", Reply::json(okAnswer()));
  auto* p = openLeave(PageMode::kAdd);
  ASSERT_TRUE(p);
  // The store's types of a known kind only.
  QStringList names;
  for (const ObjectItemEntity& c : p->choices) names << c.item.value_or(QString());
  EXPECT_EQ(names, (QStringList{u("事假"), u("因公外出"), u("年假")}));

  struct Step {
    std::function<void()> act;
    const char* refusal;
  };
  // The steps build on each other in the order of the editor's checks: employee, start, length,
  // type. Each act after the first fills in what was asked for last, except 全部, which is a name
  // without an employee and gets the same refusal again. Reordering the steps would change the
  // messages expected.
  const Step steps[] = {
      {[] {}, "请先选择员工"},
      // "全部" names nobody.
      {[p] { p->employeeName = u("全部"); }, "请先选择员工"},
      {[p] { p->employeeId = 5, p->employeeName = u("陈静"); }, "请选择请假时间"},
      {[p] { p->setStart(localTime(2024, 3, 1)); p->lengthField()->setText(QString()); }, "请输入请假时长"},
      {[p] { p->lengthField()->setText(u("2")); }, "请选择请假类型"},
  };
  for (const Step& s : steps) {
    s.act();
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), u(s.refusal));
  }
  EXPECT_EQ(server.requestsTo("api/leave/create.do").size(), 0);
  p->chooseReason();
  chooseFromMenu(u("因公外出"));
  // Picking the type by name also sets the kind stored with it, 公出, which goes out as type 2.
  ASSERT_EQ(p->kind, 2);
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  // A leave by days starts at midnight and ends 2 * 86400000 = 172800000 milliseconds later, so
  // the end is the midnight after the last day.
  const qint64 start = at(2024, 3, 1);
  EXPECT_EQ(pageForm(posted("api/leave/create.do").value(0)),
            (Form{{"reason", u("因公外出")},
                  {"type", "2"},
                  {"start", QString::number(start)},
                  {"end", QString::number(start + 172800000)},
                  {"employeeid", "5"},
                  {"remark", ""}}));

  // By the minute after a change of unit, which starts the length again at 0.
  p = openLeave(PageMode::kAdd);
  // Only the id is set here, and the save below still gets past the employee check.
  p->employeeId = 4;
  p->setStart(localTime(2024, 3, 1, 9, 0));
  // The change of unit clears the length but keeps the start, whose time of day now shows.
  p->setUnit(EmployeeAttendanceEditPage::kByMinute);
  EXPECT_EQ(p->lengthField()->getText(), "0");
  EXPECT_EQ(p->startText, "2024年03月01日 09时00分");
  EXPECT_EQ(p->lengthField()->title(), "请假分钟");
  p->lengthField()->setText(u("45"));
  p->chooseReason();
  chooseFromMenu(u("事假"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  // The first create is still on record, so this one is at index 1. 09:00 plus 45 minutes gives
  // 09:45.
  EXPECT_EQ(posted("api/leave/create.do", 2).value(1).field("end"), QString::number(at(2024, 3, 1, 9, 45)));
}

TEST_F(LeaveWorkTest, DeletingALeaveSaysWhatWasDeleted) {
  server.on("api/leave/delete.do", Reply::json(okAnswer()));
  const qint64 start = at(2024, 3, 5, 9, 0);
  auto* p = openLeave(PageMode::kViewing, leave(start, start + 3600000));
  // The page closes itself after the deletion, and the guarded pointer lets the test watch for
  // that.
  QPointer<BaseHotKeyPage> held(p);
  p->onTapMenu();
  chooseFromMenu(u("删除"));
  // The menu only asks. The delete request goes out after this question is confirmed.
  EXPECT_EQ(confirm(), "确定要删除此请假记录吗？");
  EXPECT_EQ(toast(), "删除成功");
  EXPECT_TRUE(closes(held));
  const RecordedRequest r = posted("api/leave/delete.do").value(0);
  EXPECT_EQ(r.field("id"), "31");
  EXPECT_EQ(r.field("data"), "删除李店长员工内容为年假的请假信息");
  // The store is the one the fixture signed in to, not a field of the leave record.
  EXPECT_EQ(r.field("storeid"), "2");
}

TEST_F(LeaveWorkTest, OvertimeListsTodayOfPresentEmployeesAndChecksItsTimes) {
  // Employee 99 is not among the fixture's employees 4, 5 and 7. The server still sends that row,
  // and the list must drop it, leaving one of two.
  server.on("api/addWork/querylist.do",
            Reply::json(rowsAnswer(json(R"([{"id":1,"employeeId":4,"employeeName":"刘芳"},)"
                                        R"({"id":2,"employeeId":99,"employeeName":"张离职"}])"))));
  auto* list = open(AddWorkTimeRoute{});
  ASSERT_TRUE(list);
  const RecordedRequest r = posted("api/addWork/querylist.do").value(0);
  EXPECT_EQ(r.field("criteria"), DateTimeExUtils::dayCriteria(0, QStringLiteral("startDate")));
  EXPECT_EQ(r.field("order"), R"({"direction":1,"field":"startDate"})");
  EXPECT_EQ(list->getSubTitle(), "今天");
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 1; }));
  EXPECT_EQ(list->rowAt(0)->employeeId, 4);

  WorkAddtimeEntity o;
  o.id = 1;
  o.employeeId = 4;
  o.employeeName = u("刘芳");
  o.startDate = at(2024, 3, 5, 18, 0);
  o.endDate = at(2024, 3, 5, 20, 30);
  o.remark = u("盘点");
  pushRoute(w->rootPage, AddWorkTimeEditRoute{.action = PageMode::kEditing, .work = o});
  auto* p = opened<AddworkEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "修改加班编辑");
  EXPECT_EQ(p->timeText(p->start), "2024年03月05日 18时00分");
  // An end at or before the start sends nothing.
  for (const QDateTime& end : {localTime(2024, 3, 5, 18, 0), localTime(2024, 3, 5, 17, 0)}) {
    // The first round has an end equal to the start, the second one an hour earlier. Both get the
    // same message, so a length of zero is refused too.
    p->setTimes(p->start, end);
    p->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), "结束时间不能早于开始时间");
  }
  EXPECT_EQ(server.requestsTo("api/addWork/update.do").size(), 0);
  server.on("api/addWork/update.do", Reply::json(okAnswer()));
  p->setTimes(p->start, localTime(2024, 3, 5, 21, 0));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  // An update names the record by id and leaves the employee out. A create, further down, sends
  // the employee and no id.
  EXPECT_EQ(pageForm(posted("api/addWork/update.do").value(0)),
            (Form{{"remark", u("盘点")},
                  {"start", QString::number(at(2024, 3, 5, 18, 0))},
                  {"end", QString::number(at(2024, 3, 5, 21, 0))},
                  {"id", "1"}}));

  // A new record names its employee.
  server.on("api/addWork/create.do", Reply::json(okAnswer()));
  pushRoute(w->rootPage, AddWorkTimeEditRoute{});
  p = opened<AddworkEditPage>();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请先选择员工");
  p->chooseEmployee();
  // The menu begins with the first employee. It has no 全部 row, unlike the menu of the log, since
  // an overtime record needs one employee.
  EXPECT_EQ(menuRows().value(0), u("刘芳"));
  chooseFromMenu(u("陈静"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择开始时间");
  p->setTimes(localTime(2024, 3, 5, 19, 0), localTime(2024, 3, 5, 22, 0));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  EXPECT_EQ(pageForm(posted("api/addWork/create.do").value(0)),
            (Form{{"employeeid", "5"},
                  {"remark", ""},
                  {"start", QString::number(at(2024, 3, 5, 19, 0))},
                  {"end", QString::number(at(2024, 3, 5, 22, 0))}}));
}

TEST_F(LeaveWorkTest, TheLogNarrowsByEmployeeAndOpensOnlyAChangeText) {
  // The first row has no action and no name, so both cells must be filled in by the page: the
  // default module, and 刘芳 from id 4. The second row has an empty data text, so there is nothing
  // to open.
  server.on("api/attendance/queryloglist.do",
            Reply::json(rowsAnswer(json(R"([{"employeeId":4,"data":"早班改为晚班","opName":"李店长"},)"
                                        R"({"employeeId":5,"action":"请假","data":""}])"))));
  auto* list = open(AttendanceRecordRoute{});
  ASSERT_TRUE(list);
  EXPECT_EQ(posted("api/attendance/queryloglist.do").value(0).field("criteria"),
            DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), false));
  EXPECT_EQ(list->getSubTitle(), "全部");
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 2; }));
  EXPECT_EQ(gridCell(list, 0, u("修改模块")), "修改工作时段");
  EXPECT_EQ(gridCell(list, 0, u("员工")), "刘芳");

  PageRecorder recorder({QStringLiteral("ContentPage")});
  // The row without text is tapped first. Had it opened a page, the recorder would hold an opening
  // before the one from row 0.
  list->onTapEdit(*list->rowAt(1), 1);
  list->onTapEdit(*list->rowAt(0), 0);
  ASSERT_TRUE(waitFor([&] { return recorder.opened.size() == 1; }));
  EXPECT_EQ(recorder.routes(), QStringList{QStringLiteral("/contentPage")});
  recorder.answer({});

  // On this page the add button opens the employee menu, and the choice searches at once.
  list->onTapAdd();
  chooseFromMenu(u("刘芳"));
  EXPECT_EQ(posted("api/attendance/queryloglist.do", 2).value(1).field("criteria"),
            "(" + DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), false) + " and ({alias}.employeeId = 4))");
  EXPECT_TRUE(waitFor([&] { return list->appBar()->subTitle() == u("刘芳"); }));
  list->onTapAdd();
  // 全部 removes the employee together with the outer brackets, so the criteria are exactly those of
  // the first load again.
  chooseFromMenu(u("全部"));
  EXPECT_EQ(posted("api/attendance/queryloglist.do", 3).value(2).field("criteria"),
            DateTimeExUtils::monthCriteria(0, QStringLiteral("cdate"), false));
}

TEST_F(LeaveWorkTest, TheLogsMonthAndEmployeeReachTheRequestAndAFailedSearchKeepsTheLast) {
  server.on("api/attendance/queryloglist.do", Reply::json(rowsAnswer(Json::array())));
  auto* list = open(AttendanceRecordRoute{});
  ASSERT_TRUE(list);
  // Offset -1 is the month before the fixed clock's, February 2024.
  const QString lastMonth = DateTimeExUtils::monthCriteria(-1, QStringLiteral("cdate"), false);
  const QString lastMonthOf4 = "(" + lastMonth + " and ({alias}.employeeId = 4))";
  // For the month the search map holds a finished criteria text, while the employee is held as an
  // id that the page turns into a condition.
  list->searchMap.set(QStringLiteral("cdate"), u("上月"), lastMonth);
  list->searchMap.set(QStringLiteral("employeeId"), u("刘芳"), qint64(4));
  list->onConfirmSearch();
  EXPECT_EQ(posted("api/attendance/queryloglist.do", 2).value(1).field("criteria"), lastMonthOf4);
  // The subtitle changes once the search has landed, which makes its criteria the ones in force
  // before the failure is scripted.
  EXPECT_TRUE(waitFor([&] { return list->appBar()->subTitle() == u("刘芳"); }));

  server.on("api/attendance/queryloglist.do", Reply::json(failAnswer(500, u("查询失败"))));
  list->searchMap.set(QStringLiteral("employeeId"), u("全部"), qint64(0));
  list->onConfirmSearch();
  // The failed search did go out with the new criteria. Only after the refusal does the presenter
  // return to the earlier ones, checked below.
  EXPECT_EQ(posted("api/attendance/queryloglist.do", 3).value(2).field("criteria"), lastMonth);
  EXPECT_EQ(toast(), "查询失败");
  EXPECT_EQ(list->listPresenter()->criteria.value_or(QString()), lastMonthOf4);
  // The next load asks for the search in force.
  server.on("api/attendance/queryloglist.do", Reply::json(rowsAnswer(Json::array())));
  // Checking the presenter's field is not enough: the refresh shows that the restored criteria are
  // also what the next request carries.
  list->listPresenter()->onRefresh();
  EXPECT_EQ(posted("api/attendance/queryloglist.do", 4).value(3).field("criteria"), lastMonthOf4);
}

}  // namespace
