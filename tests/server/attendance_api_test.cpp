// The stand-in's attendance: the rules and the switch, leave and overtime records, time
// segments, rotations, the rotation of each employee and the day schedule with its changes.
// Each save is read back the way the client's pages read it.

#include <QDateTime>
#include <tuple>

#include "core/utils/criteria_utils.h"
#include "lib/context.h"
#include "server_test_text.h"
#include "standin_fixture.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOf;

constexpr qint64 kAtSecondStore = 3;  // Tallora二店, the boss's too

QString atText(qint64 n) { return QString::number(n); }
qint64 atMs(const QDateTime& t) { return t.toMSecsSinceEpoch(); }

// The row of a list answer with that id; null when it is not listed.
Json atRow(const Json& answer, qint64 id) {
  // An answer without "items", such as an error, counts as not listed instead of failing the
  // lookup.
  if (answer.contains("items"))
    for (const Json& r : answer["items"])
      if (r.value("id", qint64(0)) == id) return r;
  return Json();
}

// Signs in as the boss for each test; list() and the direct calls to store() all run with his
// token.
class AttendanceApiTest : public StandinFixture {
 protected:
  void SetUp() override {
    // The base has to be set up first, as signIn() needs a running server.
    StandinFixture::SetUp();
    boss = signIn(demo::kBossLogin);
  }
  // The calendar month of today as the schedule page asks it: the 1st at 03:00 to the 1st
  // of the next month at 03:00.
  static QPair<qint64, qint64> monthStamps() {
    // On the 17th this adds 1 - 17 = -16 days and lands on the 1st; on the 1st it adds none.
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    return {atMs(QDateTime(first, QTime(3, 0))), atMs(QDateTime(first.addMonths(1), QTime(3, 0)))};
  }
  // Page -1 asks for all rows at once, so a row is not missed because it stands on a later page.
  Json list(const char* endpoint, const QString& criteria = {}) {
    Fields f{{"page", "-1"}};
    if (!criteria.isEmpty()) f.append({"criteria", criteria});
    return store(QString::fromLatin1(endpoint), boss, f);
  }
  QString boss;
};

}  // namespace

TEST_F(AttendanceApiTest, TheRulesReadBackAsSentPerStoreAndTheSwitchIsKeptAndLogged) {
  // Keys in the order the settings page writes them; the figures as its texts.
  const char* rules =
      R"({"absenteeism":{"14400":10},"late":{"300":2,"1200":8},"extra":{},"leaveReason":{"事假":"请假","因公外出":"公出","婚假":"休假"},)"
      R"("leaves":{"28800":4},"retreat":{"600":3},"fullAward":"30","pointExchange":"2.5","retreatExtra":1800,"pointEnabled":true})";
  ASSERT_EQ(codeOf(store(QStringLiteral("api/attendance/setopt.do"), boss, {{"opt", rules}})), 200);
  const Json read = store(QStringLiteral("api/attendance/getopt.do"), boss);
  ASSERT_EQ(codeOf(read), 200) << dumpJson(read);
  // Both texts go through the same dump, so spacing does not matter, while the order of the keys
  // and the type of each figure do: "30" must stay a text and 1800 a number.
  EXPECT_EQ(dumpJson(read["object"]), dumpJson(parseJsonLenient(rules)));

  // The second store keeps rules of its own; an id sent with them names nothing.
  const char* second = R"({"id":1,"late":{"600":1},"pointExchange":"10","pointEnabled":false})";
  // The id sent here is dropped, as the expected text of the second store shows, and the storeid
  // field alone chooses whose rules are written.
  const Json saved = store(QStringLiteral("api/attendance/setopt.do"), boss, {{"opt", second}, {"storeid", atText(kAtSecondStore)}});
  EXPECT_EQ(codeOf(saved), 200) << dumpJson(saved);
  const Json there = store(QStringLiteral("api/attendance/getopt.do"), boss, {{"storeid", atText(kAtSecondStore)}});
  EXPECT_EQ(dumpJson(there["object"]), R"({"late":{"600":1},"pointExchange":"10","pointEnabled":false})") << dumpJson(there);
  EXPECT_EQ(dumpJson(store(QStringLiteral("api/attendance/getopt.do"), boss)["object"]), dumpJson(parseJsonLenient(rules)));

  // Unreadable rules are refused and leave the stored ones.
  for (const char* bad : {"[1,2]", "{\"late\":", "\"late\""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(codeOf(store(QStringLiteral("api/attendance/setopt.do"), boss, {{"opt", bad}})), 4000);
  }
  EXPECT_EQ(dumpJson(store(QStringLiteral("api/attendance/getopt.do"), boss)["object"]), dumpJson(parseJsonLenient(rules)));

  // The switch: the store record the next login answers, and a line of the log for each.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    // This text is sent as data and must be found word for word in the log.
    const QString text = on ? QStringLiteral("启用考勤") : QStringLiteral("关闭考勤功能");
    ASSERT_EQ(codeOf(store(QStringLiteral("api/attendance/enable.do"), boss,
                           {{"data", text}, {"enable", on ? "true" : "false"}})),
              200);
    const Json login = store(QStringLiteral("api/auth/login.do"), boss, {{"console", "Windows-NEW"}});
    // The default is the opposite value, so a missing field fails in both rounds.
    EXPECT_EQ(login["store"].value("attendanceEnabled", !on), on);
    const QDate today = QDate::currentDate();
    // The criterion spans from the 1st of this month at 03:00 to the 1st of the next at 03:00, as
    // the schedule page's month does.
    const QString month = CriterionUtils::betweenEq(QStringLiteral("cdate"), QDateTime(today.addDays(1 - today.day()), QTime(3, 0)),
                                                    QDateTime(today.addDays(1 - today.day()).addMonths(1), QTime(3, 0)));
    const Json log = store(QStringLiteral("api/attendance/queryloglist.do"), boss,
                           {{"criteria", month}, {"order", R"({"direction":1,"field":"cdate"})"}, {"page", "1"}});
    ASSERT_EQ(codeOf(log), 200) << dumpJson(log);
    // Text, action and operator have to match in one row; matches spread over several rows do not
    // count.
    bool logged = false;
    for (const Json& r : log["items"])
      logged = logged || (r.value("data", "") == toStd(text) && r.value("action", "") == "考勤设置" &&
                          r.value("opName", "") == "王老板");
    EXPECT_TRUE(logged) << dumpJson(log);
  }
}

TEST_F(AttendanceApiTest, LeaveIsKeptWithItsKindByNameAndFoundAsTheListAsksForIt) {
  const QDateTime start(QDate::currentDate(), QTime(10, 0));
  // The update below changes entries 1 and 3 by position, type and end, so the order of these
  // pairs matters.
  const Fields made{{"reason", "婚假"},           {"type", "1"},
                    {"start", atText(atMs(start))}, {"end", atText(atMs(start.addDays(3)))},
                    {"employeeid", "6"},            {"remark", "三天"}};
  const Json created = store(QStringLiteral("api/leave/create.do"), boss, made);
  ASSERT_EQ(codeOf(created), 200) << dumpJson(created);
  const qint64 id = created["object"].value("id", qint64(0));

  // 按请假日期, 休假 and the employee: the kind travels as its index, the record holds its name.
  const QString criteria = CriterionUtils::and_(
      {CriterionUtils::and_({CriterionUtils::betweenEq(QStringLiteral("startDate"), start.addDays(-1), start.addDays(1)),
                             CriterionUtils::eq(QStringLiteral("employeeId"), 6)}),
       CriterionUtils::eq(QStringLiteral("type"), 1)});
  Json row = atRow(list("api/leave/querylist.do", criteria), id);
  ASSERT_TRUE(row.is_object()) << "the new leave is not found by its criteria";
  EXPECT_EQ(row.value("type", ""), "VOCATION");
  EXPECT_EQ(row.value("reason", ""), "婚假");
  EXPECT_EQ(row.value("employeeName", ""), "赵强");
  // The request sends no duration; the server works it out from the two times in seconds, 259200
  // for three days.
  EXPECT_EQ(row.value("duration", 0), 3 * 86400);
  EXPECT_EQ(row.value("remark", ""), "三天");
  EXPECT_EQ(row.value("opName", ""), "王老板");

  // An update: another kind and length; the list by kind follows it.
  Fields changed = made;
  changed[1].second = QStringLiteral("2");
  // Now 90 minutes long, so the duration has to be worked out again as 5400.
  changed[3].second = atText(atMs(start.addSecs(90 * 60)));
  changed.append({"id", atText(id)});
  ASSERT_EQ(codeOf(store(QStringLiteral("api/leave/update.do"), boss, changed)), 200);
  row = atRow(list("api/leave/querylist.do", CriterionUtils::eq(QStringLiteral("type"), 2)), id);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("type", ""), "OFFICIAL");
  EXPECT_EQ(row.value("endDate", qint64(0)), atMs(start.addSecs(90 * 60)));
  EXPECT_EQ(row.value("duration", 0), 90 * 60);

  // The delete: gone from the list, its text in the log under the employee.
  const Json deleted = store(QStringLiteral("api/leave/delete.do"), boss, {{"id", atText(id)}, {"data", "删除赵强的婚假"}});
  ASSERT_EQ(codeOf(deleted), 200) << dumpJson(deleted);
  // Listed without a criterion, so the row cannot be merely filtered out.
  EXPECT_FALSE(atRow(list("api/leave/querylist.do"), id).is_object());
  const Json log = list("api/attendance/queryloglist.do", CriterionUtils::eq(QStringLiteral("employeeId"), 6));
  ASSERT_EQ(codeOf(log), 200) << dumpJson(log);
  // The first item is the latest entry, which is the delete.
  EXPECT_EQ(log["items"][0].value("data", ""), "删除赵强的婚假");
}

TEST_F(AttendanceApiTest, OvertimeKeepsItsEmployeeThroughAnUpdateAndGoesWithItsDelete) {
  const QDateTime start(QDate::currentDate(), QTime(19, 0));
  const Json created = store(QStringLiteral("api/addWork/create.do"), boss,
                             {{"employeeid", "5"}, {"remark", "盘点"}, {"start", atText(atMs(start))},
                              {"end", atText(atMs(start.addSecs(7200)))}});
  ASSERT_EQ(codeOf(created), 200) << dumpJson(created);
  const qint64 id = created["object"].value("id", qint64(0));
  // The page's update sends no employee.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/addWork/update.do"), boss,
                         {{"remark", "盘点加班"}, {"start", atText(atMs(start))},
                          {"end", atText(atMs(start.addSecs(3 * 3600)))}, {"id", atText(id)}})),
            200);
  // The day runs from 03:00 to 03:00, so a start at 19:00 falls inside it.
  const QString today = CriterionUtils::betweenEq(QStringLiteral("startDate"), QDateTime(QDate::currentDate(), QTime(3, 0)),
                                                  QDateTime(QDate::currentDate().addDays(1), QTime(3, 0)));
  const Json row = atRow(list("api/addWork/querylist.do", today), id);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("employeeId", 0), 5);
  EXPECT_EQ(row.value("employeeName", ""), "陈静");
  EXPECT_EQ(row.value("remark", ""), "盘点加班");
  // The update moved the end by an hour: 3 * 3600 = 10800 seconds in place of 7200.
  EXPECT_EQ(row.value("duration", 0), 3 * 3600);
  ASSERT_EQ(codeOf(store(QStringLiteral("api/addWork/delete.do"), boss, {{"id", atText(id)}, {"storeid", "2"}})), 200);
  EXPECT_FALSE(atRow(list("api/addWork/querylist.do", today), id).is_object());
}

TEST_F(AttendanceApiTest, LeaveAndOvertimeRefuseWhatCannotBeKept) {
  qint64 otherStoreEmployee = 0;
  // Reads the stored records directly; the loop keeps the last id, and whichever employee of the
  // second store it is will do.
  for (const StoredRecord& r : _server->context()->records.list(QStringLiteral("employee"),
                                                                {RecordScope::Kind::Store, kAtSecondStore, demo::kCloudId}))
    otherStoreEmployee = r.id;
  // With 0 the cases below would test "nobody" again instead of an employee of another store.
  ASSERT_GT(otherStoreEmployee, 0);
  const qint64 at = atMs(QDateTime(QDate::currentDate(), QTime(10, 0)));
  // A request that is valid as it stands; each leave case spoils one field of it, so the answered
  // code can be laid to that field.
  const Fields leave{{"reason", "事假"}, {"type", "0"}, {"start", atText(at)}, {"end", atText(at + 3600000)},
                     {"employeeid", "4"}, {"remark", ""}};
  // Works on its own copy, leaving the valid request as it was; a key that is not present changes
  // nothing.
  const auto with = [](Fields f, const char* key, const QString& value) {
    for (auto& p : f)
      if (p.first == QLatin1String(key)) p.second = value;
    return f;
  };
  // end has to stay the last pair: the case without an end is built by cutting off the last one.
  const Fields overtime{{"employeeid", "4"}, {"remark", ""}, {"start", atText(at)}, {"end", atText(at + 3600000)}};
  struct Case {
    const char* what;
    const char* endpoint;
    Fields fields;
    int code;
  };
  // In these cases 4000 stands for a value that is present but not accepted, 4001 for a field that
  // is empty or missing.
  const Case cases[] = {
      {"an end before the start", "api/leave/create.do", with(leave, "end", atText(at - 1)), 4000},
      {"an employee of another store", "api/leave/create.do", with(leave, "employeeid", atText(otherStoreEmployee)), 4000},
      {"nobody", "api/leave/create.do", with(leave, "employeeid", "0"), 4000},
      {"a fourth kind", "api/leave/create.do", with(leave, "type", "3"), 4000},
      {"no reason", "api/leave/create.do", with(leave, "reason", ""), 4001},
      {"a start in 1970", "api/leave/create.do", with(leave, "start", "0"), 4000},
      {"an overtime ending before it starts", "api/addWork/create.do", with(overtime, "end", atText(at - 60000)), 4000},
      {"an overtime of another store's employee", "api/addWork/create.do",
       with(overtime, "employeeid", atText(otherStoreEmployee)), 4000},
      {"an overtime without its end", "api/addWork/create.do", Fields(overtime.begin(), overtime.end() - 1), 4001},
  };
  // Counted before the refused calls and compared after them, so a request that is refused yet
  // stored is noticed.
  const qint64 leaves = list("api/leave/querylist.do")["items"].size();
  const qint64 overtimes = list("api/addWork/querylist.do")["items"].size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codeOf(store(QString::fromLatin1(c.endpoint), boss, c.fields)), c.code);
  }
  EXPECT_EQ(qint64(list("api/leave/querylist.do")["items"].size()), leaves);
  EXPECT_EQ(qint64(list("api/addWork/querylist.do")["items"].size()), overtimes);
}

TEST_F(AttendanceApiTest, SegmentsAndRotationsReadBackAndGoWithTheirDeletes) {
  // A night segment: 22:00 to 06:00 of the next day.
  const Json made = store(QStringLiteral("api/shift/create.do"), boss, {{"name", "通宵班"}, {"arrive", "79200"}, {"leave", "108000"}});
  // Times are seconds from the midnight of the starting day, so one past the next midnight exceeds
  // 86400: 108000 is 30 hours, 06:00 the day after.
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  const qint64 shift = made["object"].value("id", qint64(0));
  // Both ends move by an hour, to 23:00 and 07:00 (111600 is 31 hours).
  ASSERT_EQ(codeOf(store(QStringLiteral("api/shift/update.do"), boss,
                         {{"name", "大夜班"}, {"id", atText(shift)}, {"arrive", "82800"}, {"leave", "111600"}})),
            200);
  Json row = atRow(list("api/shift/querylist.do"), shift);
  EXPECT_EQ(row.value("name", ""), "大夜班");
  EXPECT_EQ(row.value("arriveTime", 0), 82800);
  EXPECT_EQ(row.value("leaveTime", 0), 111600);

  // A rotation of three days, the last never set: its days keep their places as idx.
  const char* days =
      R"([{"idx":5,"shiftList":[{"name":"早班","arriveTime":32400,"leaveTime":61200,"id":1,"choosed":true}]},)"
      R"({"idx":0,"shiftList":[]},{"idx":9,"shiftList":null}])";
  const Json rotation = store(QStringLiteral("api/circle/create.do"), boss, {{"circleday", days}, {"name", "做一休二"}});
  ASSERT_EQ(codeOf(rotation), 200) << dumpJson(rotation);
  const qint64 circle = rotation["object"].value("id", qint64(0));
  row = atRow(list("api/circle/querylist.do"), circle);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("name", ""), "做一休二");
  ASSERT_EQ(row["data"].size(), 3u);
  // The idx values sent, 5, 0 and 9, give way to the places in the list: they come back as 0, 1
  // and 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row["data"][i].value("idx", -1), i);
  EXPECT_EQ(row["data"][0]["shiftList"][0].value("leaveTime", 0), 61200);
  // An unset day stays null and is not turned into an empty list like the one sent for the second
  // day.
  EXPECT_TRUE(row["data"][2]["shiftList"].is_null());
  // The update replaces the days as a whole: one is sent, and one is left of the three.
  ASSERT_EQ(codeOf(store(QStringLiteral("api/circle/update.do"), boss,
                         {{"circleday", R"([{"idx":0,"shiftList":[{"name":"晚班","arriveTime":50400,"leaveTime":79200}]}])"},
                          {"name", "全晚班"},
                          {"id", atText(circle)}})),
            200);
  row = atRow(list("api/circle/querylist.do"), circle);
  EXPECT_EQ(row.value("name", ""), "全晚班");
  EXPECT_EQ(row["data"].size(), 1u);

  // Refused, and nothing changed by them.
  struct Case {
    const char* what;
    const char* endpoint;
    Fields fields;
  };
  // The case longer than a day runs from 01:00 to 02:00 of the next day: 93600 - 3600 = 90000
  // seconds, over the 86400 of a day. The update cases name existing ids, so one that got through
  // could show in the checks after the loop.
  const Case bad[] = {
      {"a start of 24:00", "api/shift/create.do", {{"name", "错"}, {"arrive", "86400"}, {"leave", "90000"}}},
      {"an end before the start", "api/shift/create.do", {{"name", "错"}, {"arrive", "36000"}, {"leave", "32400"}}},
      {"longer than a day", "api/shift/update.do", {{"name", "错"}, {"id", atText(shift)}, {"arrive", "3600"}, {"leave", "93600"}}},
      {"no days", "api/circle/create.do", {{"circleday", "[]"}, {"name", "错"}}},
      {"days that are no list", "api/circle/update.do", {{"circleday", R"({"idx":0})"}, {"name", "错"}, {"id", atText(circle)}}},
      {"segments that are no list", "api/circle/update.do",
       {{"circleday", R"([{"idx":0,"shiftList":"早班"}])"}, {"name", "错"}, {"id", atText(circle)}}},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codeOf(store(QString::fromLatin1(c.endpoint), boss, c.fields)), 4000);
  }
  EXPECT_EQ(atRow(list("api/shift/querylist.do"), shift).value("leaveTime", 0), 111600);
  EXPECT_EQ(atRow(list("api/circle/querylist.do"), circle).value("name", ""), "全晚班");

  // Segment and rotation are deleted by the same steps, the tuple giving the delete endpoint, the
  // list endpoint and the id.
  for (const auto& [del, query, id] : {std::tuple{"api/shift/delete.do", "api/shift/querylist.do", shift},
                                      std::tuple{"api/circle/delete.do", "api/circle/querylist.do", circle}}) {
    ASSERT_EQ(codeOf(store(QString::fromLatin1(del), boss, {{"id", atText(id)}, {"storeid", "2"}})), 200);
    EXPECT_FALSE(atRow(list(query), id).is_object()) << query;
  }
}

TEST_F(AttendanceApiTest, TheMonthsScheduleHasEachDayOfItsRotationAndTheDaysChangedByHand) {
  // 赵强 on 早晚轮换 (early, late) from the 1st: the rotation's day counts from there.
  const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
  // The rotation starts at the midnight of the 1st, so its day index is the day of the month minus
  // one, modulo two.
  const Json assigned = store(QStringLiteral("api/circle/assign.do"), boss,
                              {{"start", atText(atMs(QDateTime(first, QTime(0, 0))))}, {"id", "1"}, {"employeeid", "6"}});
  ASSERT_EQ(codeOf(assigned), 200) << dumpJson(assigned);
  // The assignment shows on the employee's own record, with the rotation's name beside its id.
  const Json him = store(QStringLiteral("api/employee/query.do"), boss, {{"id", "6"}})["object"];
  EXPECT_EQ(him.value("circleId", 0), 1);
  EXPECT_EQ(him.value("circleName", ""), "早晚轮换");
  EXPECT_EQ(him.value("circleDate", qint64(0)), atMs(QDateTime(first, QTime(0, 0))));

  const auto [start, end] = monthStamps();
  // The init-captures copy the two stamps because C++17 does not let a lambda capture structured
  // bindings by name. An employee of 0 asks for the whole store.
  const auto month = [&, start = start, end = end](qint64 employee) {
    return store(QStringLiteral("api/schedule/querylist.do"), boss,
                 {{"start", atText(start)}, {"end", atText(end)}, {"employeeid", atText(employee)}, {"page", "-1"}});
  };
  Json days = month(6);
  ASSERT_EQ(codeOf(days), 200) << dumpJson(days);
  // One row per day of this month, not one of the next.
  ASSERT_EQ(qint64(days["items"].size()), first.daysInMonth());
  for (int i = 0; i < first.daysInMonth(); ++i) {
    const Json& d = days["items"][i];
    const QDate date = first.addDays(i);
    // Year, month and day are packed into one number: day 2 of month 5 adds 502 to the year times
    // 10000.
    EXPECT_EQ(d.value("digitalDate", qint64(0)), date.year() * 10000 + date.month() * 100 + date.day());
    EXPECT_EQ(d.value("employeeId", 0), 6);
    EXPECT_FALSE(d.value("adjust", true));
    // The rotation has two days, so even offsets from the 1st are early and odd ones late: the
    // 2nd, i = 1, is late.
    EXPECT_EQ(d["shiftList"][0].value("name", ""), i % 2 == 0 ? "早班" : "晚班") << i;
  }

  // The 2nd becomes a night, then a rest day: it stays one day, with its last change.
  const qint64 second = first.year() * 10000 + first.month() * 100 + 2;
  // Sends one hand-changed day of employee 6 as the whole schedule; the shifts go in as JSON text,
  // and the date is both packed in digitalDate and given as a midnight stamp.
  const auto change = [&](const char* shifts) {
    const QString day = QStringLiteral(R"([{"employeeId":6,"digitalDate":%1,"shiftList":%2,"date":%3,"adjust":1,"id":null}])")
                            .arg(second)
                            .arg(QString::fromUtf8(shifts))
                            .arg(atMs(QDateTime(first.addDays(1), QTime(0, 0))));
    return codeOf(store(QStringLiteral("api/schedule/adjust.do"), boss, {{"schedule", day}, {"employeeid", "6"}}));
  };
  ASSERT_EQ(change(R"([{"name":"夜班","arriveTime":79200,"leaveTime":108000}])"), 200);
  // Rows start at the 1st, so index 1 is the 2nd.
  Json d = month(6)["items"][1];
  EXPECT_TRUE(d.value("adjust", false));
  EXPECT_EQ(d["shiftList"][0].value("leaveTime", 0), 108000);
  // An empty list means a day off; it overrides the rotation and does not bring the rotation's
  // shift back.
  ASSERT_EQ(change("[]"), 200);
  days = month(6);
  EXPECT_EQ(qint64(days["items"].size()), first.daysInMonth());
  d = days["items"][1];
  EXPECT_EQ(d.value("digitalDate", qint64(0)), second);
  EXPECT_TRUE(d.value("adjust", false));
  EXPECT_TRUE(d["shiftList"].empty());
  // One stored record after two changes: the second replaced the first, and the days that follow
  // the rotation are not filed as records.
  EXPECT_EQ(_server->context()->records.list(QStringLiteral("schedule"), {RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId}).size(), 1);

  // A day of another employee under his name, or a date that is none, files nothing.
  const QString hers = QStringLiteral(R"([{"employeeId":4,"digitalDate":%1,"shiftList":[]}])").arg(second);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/schedule/adjust.do"), boss, {{"schedule", hers}, {"employeeid", "6"}})), 4000);
  // 20240230 has the right shape, but February has no 30th, so it is refused although the employee
  // matches.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/schedule/adjust.do"), boss,
                         {{"schedule", R"([{"employeeId":6,"digitalDate":20240230,"shiftList":[]}])"}, {"employeeid", "6"}})),
            4000);
  // Employee 4's own 2nd is checked as well, since the refused row carried that id.
  EXPECT_FALSE(month(4)["items"][1].value("adjust", true));

  // All employees: 刘芳, 陈静 and 赵强 have rotations.
  EXPECT_EQ(qint64(month(0)["items"].size()), 3 * first.daysInMonth());
}
