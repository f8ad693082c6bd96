// Work records, overtime, payroll, leave, the attendance log and the attendance records.

#include <gtest/gtest.h>

#include "core/entity/zelto/attendance_entity.h"
#include "core/entity/zelto/employee_pay_roll_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

// The session is changed between calls on the same record, so the texts have to consult the rights
// when they are called and not when the record is decoded.
TEST(WorkEntity, TextsFollowTheCommissionRight) {
  FakeSession session;
  auto w = WorkEntity::fromJson(json(R"({"ename":"李四","sname":"足疗","assignType":"APPOINT",
      "serviceCount":null,"hours":"1.5","fixDeduct":12.5,"cname":"王女士","customerId":3})"));
  // Decoding is lenient with numbers: a null count becomes 0 and the text "1.5" becomes 1.5.
  EXPECT_EQ(w.serviceCount, 0);
  EXPECT_EQ(w.hours, 1.5);
  ASSERT_EQ(keysOf(w.toJson()).size(), 20u);
  EXPECT_EQ(w.toJson()["serviceCount"], 0.0);
  w.serviceCount = 1;
  // The record holds a commission of 12.5, yet neither right is set at this point, so the three
  // texts leave it out.
  EXPECT_EQ(w.getItem(), u("李四，足疗，点钟，1次1.5钟，客户姓名王女士"));
  EXPECT_EQ(w.getServiceDetailDescription(), u("1次1.5钟"));
  EXPECT_EQ(w.getEmpSvcItem(), u("足疗，点钟，1次1.5钟"));
  // Being the boss is enough by itself to show the commission. The flag is switched off again
  // below so that commissionVisible can be tried alone.
  session.boss = true;
  EXPECT_EQ(w.getItem(), u("李四，足疗，点钟，1次1.5钟，提成金额12.5元，客户姓名王女士"));
  EXPECT_EQ(w.getServiceDetailDescription(), u("1次1.5钟，提成12.5元"));
  session.boss = false;
  session.commissionVisible = true;
  EXPECT_EQ(w.getEmpSvcItem(), u("足疗，点钟，1次1.5钟，提成12.5元"));

  // commissionVisible is still on here, so the commission is missing because the amount is 0.
  // Setting cdate has no effect on this title.
  w.cdate = at(2024, 3, 15, 9, 30);
  w.fixDeduct = Money();
  EXPECT_EQ(w.getItem(), u("李四，足疗，点钟，1次1.5钟，客户姓名王女士"));
}

// onceCardCount is held in tenths: 10 prints as 1.0 and 15 as 1.5. A customerId of 0 makes the row
// a non-member, and the expiry part appears once onceCardTime is set.
TEST(WorkEntity, EmployeeDetailWithOnceCardPart) {
  auto w = WorkEntity::fromJson(json(R"({"customerId":0,"shopName":"总店","onceCardCount":10})"));
  w.cdate = at(2024, 3, 15, 9, 30);
  EXPECT_EQ(w.getEmpSvcDesc(), u("非会员，2024年03月15日 09:30:00，店名总店。\n抵扣1.0次"));
  w.onceCardCount = 15;
  w.onceCardTime = at(2024, 12, 31, 23, 59);
  w.customerId = 2;
  w.cname = u("王女士");
  EXPECT_EQ(w.getEmpSvcDesc(), u("客户姓名：王女士，2024年03月15日 09:30:00，店名总店。\n抵扣1.5次，"
                                 "有效期至：2024年12月31日 23:59:00"));
  // A count of 0 drops the whole card line, and a missing shop name drops its part together with
  // the full stop, so the text ends right after the time.
  w.onceCardCount = 0;
  w.onceCardTime = 0;
  w.shopName.reset();
  EXPECT_EQ(w.getEmpSvcDesc(), u("客户姓名：王女士，2024年03月15日 09:30:00"));
}

// A null remark is stored as an empty text, which getItem treats as no remark. The two overtime
// times are shown to the minute, without seconds.
TEST(WorkAddtimeEntity, RemarkNeverNull) {
  auto a = WorkAddtimeEntity::fromJson(json(R"({"remark":null,"employeeName":"李四"})"));
  EXPECT_EQ(a.remark, QString());
  EXPECT_EQ(keysOf(a.toJson()).size(), 11u);
  a.startDate = at(2024, 3, 15, 18);
  a.endDate = at(2024, 3, 15, 21, 30);
  EXPECT_EQ(a.getItem(), u("李四，加班开始时间：2024年03月15日 18:00，加班结束时间：2024年03月15日 21:30"));
  a.remark = u("赶工");
  EXPECT_TRUE(a.getItem().endsWith(u("，备注：赶工")));
}

// Money travels as whole cents: 1250 is shown as 12.50, 1200 loses its decimals and is shown as
// 12, and a missing amount reads as 0.
TEST(EmployeePayRollEntity, CentsMonthAndStore) {
  FakeSession session;
  session.paymentNames = {{-1, u("现金支付")}};
  session.addStore(3, u("总店"));
  auto p = EmployeePayRollEntity::fromJson(json(R"({"employeeName":"李四","money":1250,"month":202403,
      "paymentId":-1})"));
  ASSERT_EQ(keysOf(p.toJson()).size(), 14u);
  EXPECT_EQ(p.getItem(), u("李四，发放金额：12.50元"));
  p.money = Money::fromFen(1200);
  EXPECT_EQ(p.getItem(), u("李四，发放金额：12元"));
  p.money.reset();
  EXPECT_EQ(p.getItem(), u("李四，发放金额：0元"));
  // The two times have separate labels: cdate is the spending time and createTime the creation
  // time. They differ by an hour here so that swapping them would show.
  p.cdate = at(2024, 4, 1, 10);
  p.createTime = at(2024, 4, 1, 9);
  EXPECT_EQ(p.getDescription(), u("现金支付，发放月份：2024年03月，支出时间：2024年04月01日 10:00:00，"
                                  "记录创建时间：2024年04月01日 09:00:00"));
  p.storeId = 3;
  // A month has to be six digits, year then month, as in 202403. With 20243 the label stays and
  // its value is left empty. The store name, found through storeId, now leads the text.
  p.month = 20243;
  EXPECT_EQ(p.getDescription(), u("总店，现金支付，发放月份：，支出时间：2024年04月01日 10:00:00，"
                                  "记录创建时间：2024年04月01日 09:00:00"));
}

// Both the Chinese labels and the exact enumeration names are understood. Another text, a
// lower-case name or a number falls back to LEAVE, while null or a missing key leaves the type
// unset.
TEST(LeaveEntity, TypeSurvivesARoundTrip) {
  struct Case {
    const char* json;
    std::optional<LeaveType> want;
  } cases[] = {
      {R"({"type":"休假"})", LeaveType::VOCATION}, {R"({"type":"公出"})", LeaveType::OFFICIAL},
      {R"({"type":"请假"})", LeaveType::LEAVE},    {R"({"type":"VOCATION"})", LeaveType::VOCATION},
      {R"({"type":"OFFICIAL"})", LeaveType::OFFICIAL}, {R"({"type":"vocation"})", LeaveType::LEAVE},
      {R"({"type":1})", LeaveType::LEAVE},         {R"({"type":null})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto l = LeaveEntity::fromJson(json(c.json));
    EXPECT_EQ(l.type, c.want) << c.json;
    // Writing uses the enumeration name, so reading has to accept that form as well as the label.
    // Otherwise "休假", written as VOCATION, would come back as LEAVE.
    EXPECT_EQ(LeaveEntity::fromJson(l.toJson()).type, c.want) << c.json;
  }
  EXPECT_EQ(LeaveEntity::fromJson(json(R"({"type":"休假"})")).toJson()["type"], "VOCATION");
  EXPECT_EQ(keysOf(LeaveEntity().toJson()),
            (std::vector<std::string>{"employeeId", "employeeName", "startDate", "endDate", "day",
                                      "duration", "opId", "opName", "reason", "type", "cdate",
                                      "remark", "id"}));
}

// The first two rows take the length from duration in seconds: 9000 is 2.5 hours and 2700 is 45
// minutes. Rows spanning several days count whole days between start and end and ignore duration:
// 72 hours give 3, 48 give 2, and 30 give 1 with the rest dropped. Once the length is told in
// days, the start loses its time of day.
TEST(LeaveEntity, LengthsOfTheTitle) {
  struct Case {
    qint64 start, end, duration;
    const char* titleLength;
    const char* titleStart;
  } cases[] = {
      {at(2024, 3, 15, 9), at(2024, 3, 15, 11, 30), 9000, "2.5小时", "2024年03月15日 09:00"},
      {at(2024, 3, 15, 9), at(2024, 3, 15, 9, 45), 2700, "45分钟", "2024年03月15日 09:00"},
      {at(2024, 3, 15), at(2024, 3, 18), 3600, "3天", "2024年03月15日"},
      {at(2024, 3, 15, 9), at(2024, 3, 15, 20), 86400, "2天", "2024年03月15日"},
      {at(2024, 3, 15, 9), at(2024, 3, 17, 9), 7200, "2天", "2024年03月15日"},
      {at(2024, 3, 15, 9), at(2024, 3, 16, 15), 7200, "1天", "2024年03月15日"},
  };
  for (const auto& c : cases) {
    LeaveEntity l;
    l.employeeName = u("李四");
    l.startDate = c.start;
    l.endDate = c.end;
    l.duration = c.duration;
    l.reason = u("事假");
    const QString title = l.getItem();
    // Just the two ends of the title are compared; the end time between them is left out. The
    // reason is what appears behind the type label.
    EXPECT_TRUE(title.startsWith(u("李四，开始时间：") + u(c.titleStart) + u("，结束时间："))) << title.toStdString();
    EXPECT_TRUE(title.endsWith(u("，请假时长") + u(c.titleLength) + u("，类型：事假"))) << title.toStdString();
  }
  LeaveEntity l;
  l.remark = u("病");
  l.opName = u("店长");
  l.cdate = at(2024, 3, 14, 8);
  EXPECT_TRUE(l.getItem().endsWith(u("，备注：病")));
  EXPECT_EQ(l.getDescription(), u("操作员：店长，操作时间：2024年03月14日 08:00:00"));
}

// The record has just the employee's id, and the name comes from the session. Without an entry for
// 4 it reads "无", and a missing action gets the default wording.
TEST(AttendanceLogEntity, EmployeeNameAndDefaultAction) {
  FakeSession session;
  auto log = AttendanceLogEntity::fromJson(json(R"({"employeeId":4,"opName":"店长"})"));
  EXPECT_EQ(log.getItem(), u("员工：无，修改工作时段"));
  EXPECT_EQ(log.getDescription(), u("操作员：店长，修改时间：1970年01月01日 08:00:00"));
  // The name is added after decoding and still shows up, because getItem looks it up on call.
  session.employeeNames.insert(4, u("8号，李四"));
  log.action = u("班次");
  log.data = u("早班");
  log.remark = u("调班");
  EXPECT_EQ(log.getItem(), u("员工：8号，李四，班次，修改内容：早班，备注：调班"));
  EXPECT_EQ(keysOf(log.toJson()),
            (std::vector<std::string>{"opId", "opName", "action", "employeeId", "origin", "params",
                                      "data", "remark", "cdate"}));
}

// The overtime list keeps its length: null and the number 3 become empty slots around the real
// entry, so positions still match. Leave and shift entries have no empty form, so a null among
// them fails the whole record.
TEST(AttendanceRecords, ListsMapsAndDefaults) {
  const auto day = AttendanceEntity::fromJson(json(R"({"workAddTimes":[null,{"remark":"x"},3],
      "leaveList":[{"type":"公出"}],"shiftList":[]})"));
  ASSERT_TRUE(day.workAddTimes);
  ASSERT_EQ(day.workAddTimes->size(), 3);
  EXPECT_FALSE((*day.workAddTimes)[0]);
  EXPECT_EQ((*day.workAddTimes)[1]->remark, u("x"));
  EXPECT_FALSE((*day.workAddTimes)[2]);
  EXPECT_EQ((*day.leaveList)[0].type, LeaveType::OFFICIAL);
  const Json out = day.toJson();
  EXPECT_EQ(keysOf(out).size(), 18u);
  // An empty slot is written back as null and not skipped, which keeps the later entries at their
  // index.
  EXPECT_TRUE(out["workAddTimes"][0].is_null());
  EXPECT_EQ(out["workAddTimes"][1]["remark"], "x");
  EXPECT_THROW(AttendanceEntity::fromJson(json(R"({"leaveList":[null]})")), JsonTypeError);
  EXPECT_THROW(AttendanceEntity::fromJson(json(R"({"workAddTimes":{}})")), JsonTypeError);
  EXPECT_THROW(AttendanceEntity::fromJson(json(R"({"shiftList":[null]})")), JsonTypeError);

  const auto opt = AttendanceOptionEntity::fromJson(json(R"({"retreat":{"600":2,"1800":"x","60":null},
      "leaveReason":{"事假":"请假","外出":"公出","病假":"病"},"late":{"1":1},"lateCompletion":null})"));
  // The default of 7200 applies to a null value as well as to a missing key.
  EXPECT_EQ(opt.lateCompletion, 7200);
  EXPECT_EQ(opt.retreatCompletion, 7200);
  ASSERT_TRUE(opt.retreat);
  // A value that is not a number keeps its key and loses just the value: "x" and null both end up
  // empty.
  EXPECT_EQ(*opt.retreat, (KeyedValues<qint64>{{u("600"), 2}, {u("1800"), std::nullopt},
                                              {u("60"), std::nullopt}}));
  // Reasons map to free text here, so "病" is kept as it is, unlike the type of a leave record,
  // which would fall back to LEAVE.
  EXPECT_EQ(*opt.leaveReason, (KeyedValues<QString>{{u("事假"), u("请假")}, {u("外出"), u("公出")}, {u("病假"), u("病")}}));
  EXPECT_EQ(*opt.late, (KeyedValues<qint64>{{u("1"), 1}}));
  const Json o = opt.toJson();
  EXPECT_EQ(keysOf(o), (std::vector<std::string>{"late", "retreat", "leaves", "extra", "absenteeism",
                                                 "leaveReason", "lateCompletion", "retreatCompletion",
                                                 "fullAward", "retreatExtra", "pointExchange",
                                                 "pointEnabled"}));
  // The dump shows that the keys keep their incoming order, 600, 1800, 60, and are not sorted.
  EXPECT_EQ(dumpJson(o["retreat"]), R"({"600":2,"1800":null,"60":null})");
  EXPECT_EQ(o["leaveReason"]["病假"], "病");
  EXPECT_EQ(o["lateCompletion"], 7200);
  EXPECT_EQ(AttendanceOptionEntity::fromJson(o).toJson(), o);
  EXPECT_THROW(AttendanceOptionEntity::fromJson(json(R"({"extra":[1]})")), JsonTypeError);

  EXPECT_EQ(keysOf(AttendanceSignEntity().toJson()).size(), 6u);
  EXPECT_EQ(keysOf(AttendanceStateEntity().toJson()).size(), 15u);
  // The four types must be registered under exactly these names, since the registry is searched by
  // name.
  auto& reg = JsonConvertClassCollection::instance();
  for (const char* n : {"AttendanceEntity", "AttendanceSignEntity", "AttendanceStateEntity",
                        "AttendanceOptionEntity"})
    EXPECT_TRUE(reg.containsKey(QString::fromLatin1(n))) << n;
}
