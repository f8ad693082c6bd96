// Shift scheduling against the scripted server: segments and their two time texts,
// rotations and their days, the rotation assignment, the day changes sent per employee, and
// the hub.

#include "attendance_fixture.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/fake_time.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/attendance/add_work_pages.h"
#include "ui/pages/attendance/schedule_exchange_page.h"
#include "ui/pages/attendance/shift_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/list_checkbox_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Both times are seconds from midnight of the day the segment starts. leave may pass 86400, as in
// the night segment that ends at 108000, 06:00 of the next day.
ShiftEntity segment(qint64 id, const char* name, qint64 arrive, qint64 leave) {
  ShiftEntity s;
  s.id = id;
  s.name = u(name);
  s.arriveTime = arrive;
  s.leaveTime = leave;
  return s;
}

class ShiftPagesTest : public AttendanceFixture {
 protected:
  void SetUp() override {
    AttendanceFixture::SetUp();
    clock.install();
    // The order matters, because the check-box dialog lists the segments in it: tick 0 is 白班 and
    // tick 1 is 夜班. It is set after the base setup and before a page opens.
    GlobalInfo::shifts = {segment(5, "白班", 32400, 64800), segment(6, "夜班", 79200, 108000)};
  }
  // The check-box dialog on top, with the boxes ticked at `ticks` (others cleared), confirmed.
  void tickAndConfirm(const QList<int>& ticks) {
    ListCheckBoxSelectDialog* d = nullptr;
    ASSERT_TRUE(waitFor([&] { return (d = topContent<ListCheckBoxSelectDialog>(*w)) != nullptr; }));
    // Only the switches that differ from the wanted state are toggled, so a box already ticked
    // stays ticked. An empty list of ticks therefore clears the dialog.
    for (int i = 0; i < d->rowCount(); ++i)
      if (d->rows()[i].choosed != ticks.contains(i)) d->switchOf(i)->toggle();
    // A toggled switch need not have reached its row yet. Confirming before the rows agree could
    // hand the page the old choice.
    ASSERT_TRUE(waitFor([&] {
      for (int i = 0; i < d->rowCount(); ++i)
        if (d->rows()[i].choosed != ticks.contains(i)) return false;
      return true;
    }));
    d->frame()->confirmButton()->click();
    // Waiting for the dialog to go keeps the next call from finding this one and ticking boxes in
    // it.
    EXPECT_TRUE(waitFor([&] { return topContent<ListCheckBoxSelectDialog>(*w) == nullptr; }));
  }
  // A row opens the list's editor in `rowMode` and "添加" opens `Adder` adding; whatever either
  // gives back (the record, a deletion), the list asks for page 1 again.
  template <class Editor, class Adder, class Route>
  void opensItsEditorsAndReadsItselfAgain(const Route& route, const QString& url, const char* rows, PageMode rowMode) {
    SCOPED_TRACE(url.toStdString());
    server.on(url, Reply::json(rowsAnswer(json(rows))));
    auto* list = open(route);
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->provider.size() == 1; }));
    // Counting starts after the first load has shown its row, so the next request can only be the
    // reload under test.
    qsizetype asked = server.requestsTo(url).size();
    list->onTapMenu(*list->rowAt(0), 0);
    auto* editor = opened<Editor>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->pageMode, rowMode);
    // The row JSON passed in has to use id 4, which shows here that the tapped record reached the
    // editor.
    EXPECT_EQ(editor->item.id, 4);
    NavigatorUtils::goBackWithParams(editor, QVariant::fromValue(editor->item));
    // Exactly one more request must come; a list that reads itself twice runs past this count.
    EXPECT_TRUE(waitFor([&] { return server.requestsTo(url).size() == asked + 1; }));
    asked = server.requestsTo(url).size();
    list->onTapAdd();
    auto* adder = opened<Adder>();
    ASSERT_TRUE(adder);
    EXPECT_EQ(adder->pageMode, PageMode::kAdd);
    // The adder gives back a deletion instead of a record, and the list has to reload on this type
    // of result too.
    NavigatorUtils::goBackWithParams(adder, QVariant::fromValue(OperationType::DELETE));
    EXPECT_TRUE(waitFor([&] { return server.requestsTo(url).size() == asked + 1; }));
  }
  // Set to 5 March 2024, so the current month in the schedule test is March, the month of the days
  // it scripts.
  ScopedFixedClock clock{localTime(2024, 3, 5, 10, 0)};
};

TEST_F(ShiftPagesTest, SegmentsTravelAsSecondsAndReadInTwoForms) {
  struct Case {
    QTime start;
    QTime end;
    qint64 arrive;
    qint64 leave;
    const char* endText;
  };
  // An end earlier than the start belongs to the next day: 06:00 is 21600 seconds, plus 86400
  // gives 108000. An end equal to the start stays on the same day, so 09:00 to 09:00 is a segment
  // of length zero and not one of 24 hours.
  const Case cases[] = {
      {QTime(22, 0), QTime(6, 0), 79200, 108000, "次日6时00分"},
      {QTime(8, 0), QTime(17, 30), 28800, 63000, "17时30分"},
      {QTime(9, 0), QTime(9, 0), 32400, 32400, "9时00分"},
  };
  for (const Case& c : cases) EXPECT_EQ(segmentSeconds(c.start, c.end), (std::pair<qint64, qint64>{c.arrive, c.leave}));
  EXPECT_EQ(BaseItemEntity::getTime(108000), "次日6时00分");
  EXPECT_EQ(cellUnder(attendance_cells::shifts(), segment(6, "夜班", 79200, 108000), u("下班时间")), "次日6时00分");

  server.on("api/shift/create.do", Reply::json(okAnswer()));
  pushRoute(w->rootPage, AddTimeSettingEditRoute{});
  auto* p = opened<AddTimeEditPage>();
  ASSERT_TRUE(p);
  // The name is asked first, even without times.
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输入时间段名称");
  p->nameField()->setText(u("夜班"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请选择上班时间");
  // Whether the end falls on the next day depends on both times. With a start of 10:00, 08:00
  // reads as 次日; an end of 18:00 does not, and it stays so when the start moves to 07:00.
  p->setStart(QTime(10, 0));
  p->setEnd(QTime(8, 0));
  EXPECT_EQ(p->endText, "次日8时00分");
  p->setEnd(QTime(18, 0));
  p->setStart(QTime(7, 0));
  EXPECT_EQ(p->startText, "7时00分");
  EXPECT_EQ(p->endText, "18时00分");
  p->setStart(QTime(22, 0));
  p->setEnd(QTime(6, 0));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  // The form carries the seconds, with the day already added to the leave time: 22 * 3600 = 79200
  // and 30 * 3600 = 108000.
  EXPECT_EQ(pageForm(posted("api/shift/create.do").value(0)), (Form{{"name", u("夜班")}, {"arrive", "79200"}, {"leave", "108000"}}));

  // Opened again: the editor's own texts.
  pushRoute(w->rootPage, AddTimeSettingEditRoute{.action = PageMode::kViewing, .shift = segment(6, "夜班", 79200, 108000)});
  p = opened<AddTimeEditPage>();
  EXPECT_EQ(p->startText, "22时00分");
  EXPECT_EQ(p->endText, "次日6时00分");
  EXPECT_EQ(p->pageTitle(), "时间段信息详情");
}

TEST_F(ShiftPagesTest, ListsReplaceTheSessionCachesWhole) {
  server.on("api/shift/querylist.do", Reply::json(rowsAnswer(json(R"([{"id":9,"name":"早班","arriveTime":28800,"leaveTime":57600}])"), 1, true)));
  auto* shifts = open(TimeSettingRoute{});
  ASSERT_TRUE(shifts);
  // The setup cached two segments. A size of 1 shows that the answer replaced them instead of
  // being added.
  ASSERT_TRUE(waitFor([] { return GlobalInfo::shifts.size() == 1; }));
  EXPECT_EQ(GlobalInfo::shifts[0].id, 9);
  EXPECT_FALSE(shifts->listPresenter()->hasNext());
  server.on("api/circle/querylist.do", Reply::json(rowsAnswer(Json::array())));
  // One entry is put in first; otherwise an empty cache would prove nothing about the list that
  // loads no rows.
  GlobalInfo::circles = {CircleEntity()};
  open(WorkQueueSettingRoute{});
  EXPECT_TRUE(waitFor([] { return GlobalInfo::circles.isEmpty(); }));
}

TEST_F(ShiftPagesTest, EachListOpensItsEditorsAndReadsItselfAgainWhateverTheyGiveBack) {
  constexpr PageMode kViewing = PageMode::kViewing;
  // The first type is the editor a row opens and the second the one 添加 opens. Here they are the
  // same class in two modes.
  opensItsEditorsAndReadsItselfAgain<AddTimeEditPage, AddTimeEditPage>(
      TimeSettingRoute{}, "api/shift/querylist.do", R"([{"id":4,"name":"早班"}])", kViewing);
  opensItsEditorsAndReadsItselfAgain<WorkQueueEditPage, WorkQueueEditPage>(
      WorkQueueSettingRoute{}, "api/circle/querylist.do", R"([{"id":4,"name":"两班倒"}])", kViewing);
  // An employee's assignment opens editing; "添加" is the overtime editor.
  opensItsEditorsAndReadsItselfAgain<EmployeeQueueEditPage, AddworkEditPage>(
      EmpQueueSettingRoute{}, "api/employee/querylist.do", R"([{"id":4,"name":"刘芳"}])",
      PageMode::kEditing);
  // The row names employee 4 because this list shows only employees of the store; with an unknown
  // one no row would appear.
  opensItsEditorsAndReadsItselfAgain<AddworkEditPage, AddworkEditPage>(
      AddWorkTimeRoute{}, "api/addWork/querylist.do", R"([{"id":4,"employeeId":4,"employeeName":"刘芳"}])",
      kViewing);
}

TEST_F(ShiftPagesTest, ARotationSendsItsDaysByPlace) {
  server.on("api/circle/create.do", Reply::json(okAnswer()));
  pushRoute(w->rootPage, WorkQueueEditRoute{});
  auto* p = opened<WorkQueueEditPage>();
  ASSERT_TRUE(p);
  p->removeDay();  // none to remove
  EXPECT_TRUE(p->days.isEmpty());
  p->nameField()->setText(u("两天一休"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "至少设置一个时间段");
  // Two days without a segment are refused with the same message as no days at all, so what counts
  // is a segment and not a day.
  p->addDay();
  p->addDay();
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "至少设置一个时间段");
  p->chooseSegments(0);
  tickAndConfirm({0});
  EXPECT_EQ(p->dayTexts(), (QList<QPair<QString, QString>>{{u("第1天"), u("9时00分至18时00分")}, {u("第2天"), u("休息日")}}));
  // The session's segments keep their marks.
  EXPECT_FALSE(GlobalInfo::shifts[0].choosed);
  // The days are copied before saving, because the page closes on success and its days are still
  // needed for the cell text below.
  CircleEntity shown;
  shown.data = p->days;
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "创建成功");
  // idx is the day's place from 0. A day that was given no segments goes out with shiftList null,
  // not with an empty array, and the ticked segment carries its choosed mark along.
  EXPECT_EQ(posted("api/circle/create.do").value(0).field("circleday"),
            u(R"([{"idx":0,"shiftList":[{"name":"白班","arriveTime":32400,"leaveTime":64800,"id":5,"choosed":true}]},)"
              R"({"idx":1,"shiftList":null}])"));
  EXPECT_EQ(cellUnder(attendance_cells::rotations(), shown, u("循环周期内每天上班时间")), "第1天：9时00分至18时00分，第2天：休息日");

  // Stored places 3 and 7 go out as 0 and 1; an empty name is refused first.
  server.on("api/circle/update.do", Reply::json(okAnswer()));
  // The gaps in idx are deliberate. The days keep their order but are numbered anew when sent, so
  // a stored 3 or 7 must not come back.
  const CircleEntity stored = CircleEntity::fromJson(json(
      R"({"id":2,"name":"轮休","data":[{"idx":3,"shiftList":[{"id":5,"name":"白班","arriveTime":32400,"leaveTime":64800}]},{"idx":7}]})"));
  pushRoute(w->rootPage, WorkQueueEditRoute{.action = PageMode::kEditing, .circle = stored});
  p = opened<WorkQueueEditPage>();
  p->nameField()->setText(QString());
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请输班次名称");
  p->nameField()->setText(u("轮休"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "修改成功");
  // Parsing the field lets the two places be checked without fixing the rest of the text.
  const Json days = json(posted("api/circle/update.do").value(0).field("circleday").toUtf8().constData());
  EXPECT_EQ(days[0]["idx"], 0);
  EXPECT_EQ(days[1]["idx"], 1);
}

TEST_F(ShiftPagesTest, ADaysSegmentChoiceIsOneTabStopWhoseSwitchesTheArrowsMoveBetween) {
  pushRoute(w->rootPage, WorkQueueEditRoute{});
  auto* p = opened<WorkQueueEditPage>();
  ASSERT_TRUE(p);
  p->addDay();
  p->chooseSegments(0);
  ListCheckBoxSelectDialog* d = nullptr;
  ASSERT_TRUE(waitFor([&] { return (d = topContent<ListCheckBoxSelectDialog>(*w)) != nullptr; }));
  ASSERT_EQ(d->rowCount(), 2);
  // The dialog puts the focus on the first switch by itself. The key presses below depend on it,
  // so the test waits for it first.
  ASSERT_TRUE(waitFor([&] { return d->switchOf(0)->hasFocus(); }));
  // The arrow moves the focus only. The tick changes with the space bar, and row 0, passed on the
  // way, must stay clear.
  pressKey(Qt::Key_Down);
  EXPECT_TRUE(d->switchOf(1)->hasFocus());
  pressKey(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return d->rows()[1].choosed; }));
  EXPECT_FALSE(d->rows()[0].choosed);
  pressKey(Qt::Key_Up);
  EXPECT_TRUE(d->switchOf(0)->hasFocus());
  // Tab leaves the group from any of its switches, and Shift+Tab comes back to it in one step.
  pressKey(Qt::Key_Tab);
  // The next stop may be neither the other switch nor its row, or the group would take more than
  // one Tab. It must still lie in the dialog, so the focus does not escape to the page behind.
  QWidget* next = QApplication::focusWidget();
  ASSERT_TRUE(next);
  EXPECT_NE(next, d->switchOf(1));
  EXPECT_FALSE(d->rowWidget(1)->hasFocus());
  EXPECT_TRUE(d->isAncestorOf(next));
  pressKey(Qt::Key_Backtab);
  // Either switch will do: the rule is that one step leads back into the group, not which switch
  // gets the focus.
  EXPECT_TRUE(d->switchOf(0)->hasFocus() || d->switchOf(1)->hasFocus());
}

TEST_F(ShiftPagesTest, AnAssignmentNeedsAStartAndARotation) {
  CircleEntity c;
  c.id = 3;
  c.name = u("早晚轮换");
  GlobalInfo::circles = {c};
  EmployeeItemEntity e = staffMember(4, "刘芳");
  // Rotation 8 is not among the known ones, where only 3 is, so the cell reads 未设置 as if no
  // rotation were assigned.
  e.circleId = 8;
  EXPECT_EQ(cellUnder(attendance_cells::employeeRotations(), e, u("班次")), "未设置");

  server.on("api/circle/assign.do", Reply::json(okAnswer()));
  pushRoute(w->rootPage, EmpQueueEditRoute{.action = PageMode::kEditing, .employee = staffMember(4, "刘芳")});
  auto* p = opened<EmployeeQueueEditPage>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pageTitle(), "刘芳班次设置编辑");
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请设置开始时间");
  // The time of day is dropped: from 15:00 on 1 March the form sends 1709222400000, which is
  // midnight of that day at UTC+8.
  p->setStart(localTime(2024, 3, 1, 15, 0));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "请设置班次");
  p->chooseCircle();
  chooseFromMenu(u("早晚轮换"));
  p->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_EQ(pageForm(posted("api/circle/assign.do").value(0)),
            (Form{{"start", "1709222400000"}, {"id", "3"}, {"employeeid", "4"}}));
}

TEST_F(ShiftPagesTest, TheEmployeeListOffersAddOnlyWithEmployees) {
  server.on("api/employee/querylist.do", Reply::json(rowsAnswer(Json::array())));
  auto* list = open(EmpQueueSettingRoute{});
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getMenuTitle(), "添加");
  // The title is read from the session's employees at the time of the call, not from the rows of
  // the list, which are empty in both checks.
  GlobalInfo::employees.clear();
  EXPECT_EQ(list->getMenuTitle(), "");
}

TEST_F(ShiftPagesTest, ChangedDaysGoOutOncePerEmployeeInTheOrderChanged) {
  // Builds one day as the server sends it. Shift id 5 gives the day segment; another id, such as
  // 0, gives an empty list and so a day of rest.
  const auto day = [](qint64 employeeId, qint64 digital, qint64 shiftId) {
    Json shifts = Json::array();
    if (shiftId == 5) shifts.push_back(Json{{"id", 5}, {"name", "白班"}, {"arriveTime", 32400}, {"leaveTime", 64800}});
    return Json{{"employeeId", employeeId}, {"digitalDate", digital}, {"shiftList", shifts}, {"adjust", false}, {"id", nullptr}};
  };
  server.on("api/schedule/querylist.do", Reply::json(rowsAnswer(Json::array({day(4, 20240301, 5), day(4, 20240302, 0)}))));
  auto* p = open(QueueExchangeSettingRoute{});
  ASSERT_TRUE(p);
  const QList<qint64> month = DateTimeExUtils::monthCriteriaWithStamp(0);
  // Without a choice the page loads the first employee of the session, 刘芳 with id 4, for the whole
  // current month.
  EXPECT_EQ(pageForm(posted("api/schedule/querylist.do").value(0)),
            (Form{{"start", QString::number(month[0])}, {"end", QString::number(month[1])}, {"employeeid", "4"}, {"page", "1"}}));
  EXPECT_EQ(p->getSubTitle(), "刘芳");
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 2; }));
  // With nothing changed the save stops at this message, before the question that a real save
  // asks.
  runDetached(p->save(), "test");
  EXPECT_EQ(toast(), "您还未做出班次调整");

  // Day 1: the held segment is ticked; cleared, the day rests. Changed twice, it goes once.
  p->onTapEdit(*p->rowAt(0), 0);
  {
    ListCheckBoxSelectDialog* d = nullptr;
    ASSERT_TRUE(waitFor([&] { return (d = topContent<ListCheckBoxSelectDialog>(*w)) != nullptr; }));
    EXPECT_TRUE(d->rows()[0].choosed);
    EXPECT_FALSE(d->rows()[1].choosed);
  }
  // The first change ticks both segments, the second clears them. The last state wins, and the day
  // keeps a single entry in changed.
  tickAndConfirm({0, 1});
  p->onTapEdit(*p->rowAt(0), 0);
  tickAndConfirm({});
  EXPECT_EQ(cellUnder(attendance_cells::scheduleDays(), *p->rowAt(0), u("工作安排")), "调换为： 休息日");
  ASSERT_EQ(p->changed.size(), 1);

  // 陈静's month, a day of hers changed too.
  server.on("api/schedule/querylist.do", Reply::json(rowsAnswer(Json::array({day(5, 20240301, 0)}))));
  p->onTapAdd();
  chooseFromMenu(u("陈静"));
  // Waiting for the employee as well as the count makes sure the row tapped next is hers and not
  // one left from the earlier list.
  ASSERT_TRUE(waitFor([&] { return p->provider.size() == 1 && p->rowAt(0)->employeeId == 5; }));
  p->onTapEdit(*p->rowAt(0), 0);
  tickAndConfirm({1});

  // 刘芳's adjustment fails, 陈静's goes through: hers leave the changed days, his stay.
  server.onNext("api/schedule/adjust.do", Reply::json(failAnswer(500, u("调整失败"))));
  server.onNext("api/schedule/adjust.do", Reply::json(okAnswer()));
  runDetached(p->save(), "test");
  EXPECT_EQ(confirm(), "您的班次将被调整，确定调整为新班次？");
  EXPECT_EQ(toast(), "调整失败");
  const QList<RecordedRequest> posts = posted("api/schedule/adjust.do", 2);
  EXPECT_EQ(posts[0].field("employeeid"), "4");
  // The date is added as the stamp of the day's midnight, and adjust goes out as 1 although the
  // day was loaded with false. Here a day of rest is an empty array, where a rotation sends null.
  EXPECT_EQ(posts[0].field("schedule"),
            QStringLiteral(R"([{"employeeId":4,"digitalDate":20240301,"shiftList":[],"date":%1,"adjust":1,"id":null}])")
                .arg(at(2024, 3, 1)));
  EXPECT_EQ(posts[1].field("employeeid"), "5");
  // The segments of a schedule go out with name and times only, without the id and the choosed
  // mark that a rotation sends.
  EXPECT_TRUE(posts[1].field("schedule").contains(u(R"("shiftList":[{"name":"夜班","arriveTime":79200,"leaveTime":108000}])")));
  ASSERT_TRUE(waitFor([&] { return p->changed.size() == 1; }));
  EXPECT_EQ(p->changed[0].employeeId, 4);
  // One failure among the employees means the failure message alone; a success message for the
  // other must not follow it.
  expectNoToast();

  server.on("api/schedule/adjust.do", Reply::json(okAnswer()));
  // The second save sends what is left, the day of employee 4. Only when changed is empty has the
  // whole adjustment gone through.
  runDetached(p->save(), "test");
  EXPECT_EQ(confirm(), "您的班次将被调整，确定调整为新班次？");
  EXPECT_EQ(toast(), "保存成功");
  EXPECT_TRUE(p->changed.isEmpty());
}

TEST_F(ShiftPagesTest, TheHubListsTheFourPages) {
  auto* hub = open(ShiftManageRoute{});
  ASSERT_TRUE(hub);
  QStringList titles;
  for (const ObjectItemEntity& r : hub->getItems()) titles << r.item.value_or(QString());
  EXPECT_EQ(titles, (QStringList{u("时间段设置"), u("班次设置"), u("员工排班"), u("排班调班")}));
  signIn(RoleEnum::MANAGER, 1, {QStringLiteral("m_cwa")});
  // The hub and the four pages behind it are pushed one by one, since a right checked only in the
  // hub would leave its pages open to a direct route.
  for (const QString& route : {routeText(ShiftManageRoute{}), routeText(TimeSettingRoute{}), routeText(WorkQueueSettingRoute{}),
                               routeText(EmpQueueSettingRoute{}), routeText(QueueExchangeSettingRoute{})}) {
    NavigatorUtils::push(w->rootPage, route);
    EXPECT_EQ(toast(), "无此权限") << route.toStdString();
  }
}

}  // namespace
