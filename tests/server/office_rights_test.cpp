// Who may use the attendance, scheduling, salary payment and job title endpoints: the roles
// and the right of the client page that offers each. A role the page is not offered to, or
// one whose right is switched off, is refused and changes nothing.

#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "lib/context.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;

class OfficeRightsTest : public StandinFixture {
 protected:
  // Every record of the modules these endpoints write, one line each.
  std::set<std::string> officeRecords() {
    std::set<std::string> out;
    for (const char* module : {"attendanceopt", "attendancelog", "leave", "addWork", "shift", "circle", "schedule",
                               "employee", "employeePayRoll", "title", "store"})
      for (const StoredRecord& r : _server->context()->records.list(QString::fromLatin1(module),
                                                                    {RecordScope::Kind::Store, demo::kStoreId, demo::kCloudId}))
        out.insert(std::string(module) + ":" + dumpJson(r.json));
    return out;
  }
  // The role's rights map of the demo store with one more right switched off (none: as seeded).
  void roleRights(const char* role, const char* off) {
    Json map = QLatin1String(role) == QLatin1String("MANAGER") ? Json{{"m_dr", 0}} : Json{{"c_lued", 0}};
    if (off) map[off] = 0;
    _server->context()->rights.set(demo::kStoreId, QStringLiteral("role"), QString::fromLatin1(role), map);
  }
};

}  // namespace

TEST_F(OfficeRightsTest, EachEndpointNeedsTheRoleAndRightOfItsPage) {
  const QString manager = signIn(demo::kManagerLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  const QString employee = signIn(demo::kEmployeeLogin);
  const QDate today = QDate::currentDate();
  const QString at = QString::number(QDateTime(today, QTime(10, 0)).toMSecsSinceEpoch());
  const QString later = QString::number(QDateTime(today, QTime(12, 0)).toMSecsSinceEpoch());
  const QString tomorrow = QString::number(QDateTime(today.addDays(1), QTime(3, 0)).toMSecsSinceEpoch());
  const QString monthStart = QString::number(QDateTime(today.addDays(1 - today.day()), QTime(3, 0)).toMSecsSinceEpoch());
  const QString month = QString::number(today.year() * 100 + today.month());
  const QString day = QString::number(today.year() * 10000 + today.month() * 100 + 1);

  struct Case {
    const char* endpoint;
    Fields fields;
    const char* right;  // the page's right, without the role's prefix; none when the page needs no right
    bool cashierToo;    // the page is offered to the cashier as well as to the manager
  };
  const Case cases[] = {
      {"api/attendance/setopt.do", {{"opt", R"({"late":{"300":1}})"}}, "cwa_setting", false},
      {"api/attendance/enable.do", {{"data", "启用考勤"}, {"enable", "true"}}, "cwa", false},
      {"api/attendance/queryloglist.do", {{"page", "-1"}}, nullptr, false},
      {"api/leave/querylist.do", {{"page", "-1"}}, "cwa_leave", false},
      {"api/leave/create.do",
       {{"reason", "事假"}, {"type", "0"}, {"start", at}, {"end", later}, {"employeeid", "4"}, {"remark", ""}},
       "cwa_leave",
       false},
      {"api/leave/update.do",
       {{"reason", "年假"}, {"type", "1"}, {"start", at}, {"end", later}, {"employeeid", "5"}, {"remark", ""}, {"id", "1"}},
       "cwa_leave",
       false},
      {"api/leave/delete.do", {{"id", "2"}, {"data", "删除请假"}}, "cwa_leave", false},
      {"api/addWork/querylist.do", {{"page", "-1"}}, nullptr, false},
      {"api/addWork/create.do", {{"employeeid", "4"}, {"remark", ""}, {"start", at}, {"end", later}}, nullptr, false},
      {"api/addWork/update.do", {{"remark", "改"}, {"start", at}, {"end", later}, {"id", "1"}}, nullptr, false},
      {"api/addWork/delete.do", {{"id", "2"}}, nullptr, false},
      {"api/shift/create.do", {{"name", "中班"}, {"arrive", "43200"}, {"leave", "72000"}}, "cwa_circle", false},
      {"api/shift/update.do", {{"name", "早班"}, {"id", "1"}, {"arrive", "28800"}, {"leave", "61200"}}, "cwa_circle", false},
      {"api/shift/delete.do", {{"id", "3"}}, "cwa_circle", false},
      {"api/circle/create.do", {{"circleday", R"([{"idx":0,"shiftList":[]}])"}, {"name", "休"}}, "cwa_circle", false},
      {"api/circle/update.do", {{"circleday", R"([{"idx":0,"shiftList":null}])"}, {"name", "全早班"}, {"id", "2"}}, "cwa_circle", false},
      {"api/circle/delete.do", {{"id", "2"}}, "cwa_circle", false},
      {"api/circle/assign.do", {{"start", monthStart}, {"id", "1"}, {"employeeid", "7"}}, "cwa_circle", false},
      {"api/schedule/querylist.do", {{"start", monthStart}, {"end", tomorrow}, {"employeeid", "4"}}, "cwa_circle", false},
      {"api/schedule/adjust.do",
       {{"schedule", QStringLiteral(R"([{"employeeId":4,"digitalDate":%1,"shiftList":[]}])").arg(day)}, {"employeeid", "4"}},
       "cwa_circle",
       false},
      {"api/employeePayRoll/querylist.do", {{"month", month}}, "epr", true},
      {"api/employeePayRoll/update.do",
       {{"money", "250000"}, {"month", month}, {"remark", "改"}, {"paymentid", "-5"}, {"payTime", later},
        {"employeeId", "4"}, {"cash", "0"}, {"id", "1"}},
       "epr",
       true},
      {"api/title/delete.do", {{"id", "3"}, {"storeid", "2"}}, "etm", false},
  };

  // Refused: a role the page is not offered to, and the role it is offered to without the right.
  const std::set<std::string> before = officeRecords();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    const QString endpoint = QString::fromLatin1(c.endpoint);
    EXPECT_EQ(codeOf(store(endpoint, employee, c.fields)), 4003) << "the technician";
    if (!c.cashierToo) {
      EXPECT_EQ(codeOf(store(endpoint, cashier, c.fields)), 4003) << "the cashier";
    }
    if (!c.right) continue;
    const char* role = c.cashierToo ? "CASHIER" : "MANAGER";
    roleRights(role, (std::string(c.cashierToo ? "c_" : "m_") + c.right).c_str());
    EXPECT_EQ(codeOf(store(endpoint, c.cashierToo ? cashier : manager, c.fields)), 4003) << role << " without " << c.right;
    roleRights(role, nullptr);
  }
  const std::set<std::string> after = officeRecords();
  std::vector<std::string> changed;
  std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changed));
  EXPECT_TRUE(changed.empty()) << "changed by a refused call: " << (changed.empty() ? std::string() : changed.front());

  // Allowed: the role the page is offered to, with the right.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    const Json answer = store(QString::fromLatin1(c.endpoint), c.cashierToo ? cashier : manager, c.fields);
    EXPECT_EQ(codeOf(answer), 200) << dumpJson(answer);
  }
}

}  // namespace tallora::standin::test
