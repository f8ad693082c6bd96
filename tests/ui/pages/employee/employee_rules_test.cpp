/*
 * Exercises the rules behind the employee pages as plain function calls: menu rows, the current
 * service, work order rows, scanned codes, the queue list, the line editor's save and the record
 * totals. The small builders below write JSON for lines and orders, and the entities are read back
 * from it with fromJson, so a key left out stands for a value that is not there. Times such as
 * 1000 and 2000 are arbitrary moments, as mostly their presence or order matters. Only the
 * LineEditorSave fixture sets shared session data, and it clears that data after each test.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/test_util.h"
#include "ui/pages/employee/emp_record_pages.h"
#include "ui/pages/employee/employee_rules.h"

using namespace tallora;
using namespace tallora::employee;
using namespace tallora::test;

namespace {

// The employee the rules are asked about; lines given to 6 belong to somebody else.
constexpr qint64 kHer = 4;

// A missing cdate or fdate is left out of the object: without cdate the line has not started,
// without fdate it is unfinished. The employee's number and name are the same for every id, so
// only the id can tell employees apart.
Json ruleLine(qint64 id, qint64 employeeId, std::optional<qint64> cdate, std::optional<qint64> fdate = std::nullopt,
          const char* assign = "QUEUE") {
  Json d{{"id", id},
         {"goodId", 0},
         {"serviceCount", 1.0},
         {"assignType", assign},
         {"duration", 60},
         {"service", Json{{"id", 1}, {"name", "足疗"}, {"item", "足疗"}, {"duration", 60}}},
         {"employee", Json{{"id", employeeId}, {"sn", "01"}, {"name", "刘芳"}}}};
  if (cdate) d["cdate"] = *cdate;
  if (fdate) d["fdate"] = *fdate;
  return d;
}

// Added time is a line of its own with assign type ADD, whose detailId names the line it extends.
// It counts as started, since cdate is fixed at 1000, and minutes replaces the 60 that ruleLine
// wrote.
Json extension(qint64 id, qint64 extends, qint64 employeeId, qint64 minutes, std::optional<qint64> fdate = std::nullopt) {
  Json d = ruleLine(id, employeeId, 1000, fdate, "ADD");
  d["detailId"] = extends;
  d["duration"] = minutes;
  return d;
}

// The creation moment is fixed so that a test can compare the formatted time in a description.
WorkOrderEntity order(qint64 id, Json rows) {
  return WorkOrderEntity::fromJson(Json{{"id", id}, {"cdate", at(2024, 5, 1, 14, 30)}, {"orderDetail", std::move(rows)}});
}

// A row without a title gives an empty string instead of being dropped, so positions here equal
// positions in the rows.
QStringList titles(const QList<ObjectItemEntity>& rows) {
  QStringList out;
  for (const ObjectItemEntity& r : rows) out << r.item.value_or(QString());
  return out;
}

}  // namespace

// The first list has neither a current service nor the two rights and holds 15 rows; the second
// has all three and grows to 18.
TEST(EmployeeHomeRows, TheMenuKeepsItsOrderAndShowsQueueAndAnnouncementsOnlyWithTheirRights) {
  const QStringList without = titles(menuRows(std::nullopt, false, false));
  EXPECT_EQ(without, (QStringList{"我的工单信息", "我的预约信息", "我的服务统计", "商品销售提成统计", "我的工资预提记录",
                                  "我的工资发放记录查询", "病历管理", "系统公告", "我的信息", "问题反馈", "使用说明",
                                  "显示设置", "退出登录", "关于", "隐私政策"}));
  // The service row goes to 0, the queue row to 2 and the store announcements to 9. The rows
  // between and after them shift: the prepay record moves from 4 to 6 and the display settings
  // from 11 to 14.
  const QList<ObjectItemEntity> with = menuRows(ObjectItemEntity(3, QStringLiteral("当前服务工单")), true, true);
  EXPECT_EQ(titles(with).first(), "当前服务工单");
  EXPECT_EQ(titles(with)[2], "当前排钟状态");
  EXPECT_EQ(titles(with)[9], "店内公告");
  // These rows carry their route as text, and the prepay route must hold the isEmp flag as well as
  // the page.
  EXPECT_EQ(*with[6].entityAs<QString>(), routeText(SalaryPrepayRoute{.isEmp = true}));
  EXPECT_EQ(*with[14].entityAs<QString>(), "SettingDisplayMain");
  // Index 15 is logging out, 12 in the short list plus the three added rows; the last row is the
  // privacy policy.
  EXPECT_EQ(with[15].id, 2);
  EXPECT_EQ(with.last().id, 4);
}

TEST(EmployeeHomeRows, OnlyAStartedUnfinishedLineOfHersIsTheCurrentService) {
  struct Case {
    const char* name;
    QList<WorkOrderEntity> orders;
    std::optional<qint64> lineId;
  };
  // A line qualifies when it is hers, has a cdate and has no fdate. Each of the first three cases
  // breaks exactly one of these, and the fourth has two lines that qualify, of which the first
  // order's 11 is taken.
  const Case cases[] = {
      {"assigned, not started", {order(1, Json::array({ruleLine(11, kHer, std::nullopt)}))}, std::nullopt},
      {"another employee's", {order(1, Json::array({ruleLine(11, 6, 1000)}))}, std::nullopt},
      {"finished", {order(1, Json::array({ruleLine(11, kHer, 1000, 2000)}))}, std::nullopt},
      {"first order wins", {order(1, Json::array({ruleLine(11, kHer, 1000)})), order(2, Json::array({ruleLine(21, kHer, 1000)}))}, 11},
      {"no orders", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto row = currentServiceRow(c.orders, kHer);
    // Stops the test when a row is there without being expected or the reverse, so the reads below
    // have both values.
    ASSERT_EQ(row.has_value(), c.lineId.has_value()) << c.name;
    if (!row) continue;
    EXPECT_EQ(row->id, 3) << c.name;
    EXPECT_EQ(row->item, "当前服务工单") << c.name;
    EXPECT_EQ(row->entityAs<WorkOrderDetailEntity>()->id, c.lineId) << c.name;
    // These lines have neither room nor bed, so a description joined from parts must not end in a
    // dangling separator.
    EXPECT_FALSE(row->description->endsWith(u("，"))) << c.name;
  }
}

// The first flag adds the quick extension and the second the pause entry. The current time is an
// argument, so the result does not depend on the clock.
TEST(EmployeeHomeRows, ThePauseMenuFollowsThePauseMomentTheOptionAndTheRight) {
  const qint64 now = 1'000'000;
  WorkOrderDetailEntity running = WorkOrderDetailEntity::fromJson(ruleLine(11, kHer, 1000));
  WorkOrderDetailEntity pausedPast = running;
  // A pauseDate that has passed no longer counts as a pause, so this line is offered 暂停 like one
  // that was never paused.
  pausedPast.pauseDate = now - 1;
  WorkOrderDetailEntity pausedNow = running;
  // A pauseDate still ahead of now means the pause is in force, which turns the entry into 继续.
  pausedNow.pauseDate = now + 60000;
  EXPECT_EQ(titles(currentLineActions(running, true, true, now)), (QStringList{"快速加钟", "暂停"}));
  EXPECT_EQ(titles(currentLineActions(pausedPast, false, true, now)), QStringList{"暂停"});
  EXPECT_EQ(titles(currentLineActions(pausedNow, false, true, now)), QStringList{"继续"});
  EXPECT_TRUE(currentLineActions(running, false, false, now).isEmpty());
}

TEST(EmployeeWorkOrderRows, HerOpenLinesFoldTheirAddedTimeAndLeaveOthersOut) {
  const QList<WorkOrderEntity> orders{
      order(1, Json::array({ruleLine(11, kHer, 1000), extension(12, 11, kHer, 30), extension(13, 11, kHer, 30),
                            ruleLine(14, 6, 1000), ruleLine(15, kHer, 1000, 2000)})),
      // Added time on a line that is not hers stays a row of its own while unfinished.
      order(2, Json::array({ruleLine(21, 6, 1000), extension(22, 99, kHer, 45)}))};
  const WorkOrderRows built = workOrderRows(orders, kHer);
  ASSERT_EQ(built.rows.size(), 2);
  const WorkOrderDetailEntity& first = built.rows[0];
  EXPECT_EQ(first.id, 11);
  // The line's JSON names no order, so the id comes from the order around it.
  EXPECT_EQ(first.orderId, 1);
  // Two added lines with a serviceCount of 1 each give 2.0, and their 30 minutes each give 60; the
  // line's own 60 minutes are not part of addDuration.
  EXPECT_DOUBLE_EQ(first.addCount, 2.0);
  EXPECT_EQ(first.addDuration, 60);
  EXPECT_TRUE(first.item->endsWith(u("，加钟2次"))) << first.item->toStdString();
  // The time shown is the order's cdate, not the line's own cdate of 1000.
  EXPECT_TRUE(first.description->endsWith(u("，创建时间：2024-05-01 14:30:00"))) << first.description->toStdString();
  EXPECT_EQ(built.rows[1].id, 22);
  // Whether she is serving is read from the merged orders, not from the display rows. Employee 7
  // has no line in either order.
  EXPECT_TRUE(isServing(built.merged, kHer));
  EXPECT_FALSE(isServing(built.merged, 7));
}

TEST(EmployeeWorkOrderRows, AddedTimeIsReadFromAtLeastHalfAndSentWithOneDecimal) {
  struct Case {
    const char* typed;
    std::optional<QString> sent;
  };
  // 0.5 is the lowest count taken; smaller numbers, text that is no number and empty input give no
  // count, and then nothing is built to send.
  const Case cases[] = {{"0.4", std::nullopt}, {"0.5", u("0.5")}, {"2", u("2.0")}, {"abc", std::nullopt}, {"", std::nullopt}};
  // Shared by all cases, so building an extended order must leave this one as it is: the result
  // has two lines each time.
  const WorkOrderEntity o = order(1, Json::array({ruleLine(11, kHer, 1000)}));
  for (const Case& c : cases) {
    const auto count = extensionCount(u(c.typed));
    ASSERT_EQ(count.has_value(), c.sent.has_value()) << c.typed;
    if (!count) continue;
    const Json j = orderWithExtension(o, o.orderDetail->first(), *count, 45);
    ASSERT_EQ(j["orderDetail"].size(), 2u);
    const Json& added = j["orderDetail"][1];
    // The count goes out as text with one decimal, so a typed 2 is compared with "2.0".
    EXPECT_EQ(added["serviceCount"], c.sent->toStdString()) << c.typed;
    EXPECT_EQ(added["assignType"], "ADD");
    EXPECT_EQ(added["detailId"], 11);
    // Id 0 marks the line as new, and both times are null although the extended line started at
    // 1000.
    EXPECT_EQ(added["id"], 0);
    EXPECT_TRUE(added["cdate"].is_null());
    EXPECT_TRUE(added["fdate"].is_null());
    // The minutes for one count are multiplied and the fraction is cut off: 45 at 0.5 gives 22, at
    // 2 it gives 90.
    EXPECT_EQ(added["duration"], static_cast<qint64>(45 * *count));
    EXPECT_EQ(added["employee"]["id"], kHer);
  }
}

TEST(EmployeeWorkOrderRows, AScannedCodeMustNameTheLinesRoomAndTheSessionsStore) {
  struct Case {
    std::optional<QString> text;
    std::optional<qint64> lineRoom;
    ScanOutcome outcome;
  };
  // A store or server the code leaves out is not compared, while a missing room fails against a
  // line that has one: the text null parses, names no room and is a mismatch for room 8. Text that
  // is no JSON, an array, or a room given as a string is no code at all and gives Nothing.
  const Case cases[] = {
      {u(R"(zelclient://{"store":2,"server":7,"room":8})"), 8, ScanOutcome::Accept},
      {u(R"(zelclient://{"store":2,"server":7,"room":9})"), 8, ScanOutcome::Mismatch},
      {u(R"({"room":8})"), 8, ScanOutcome::Accept},  // without the prefix
      {u(R"(zelclient://{"store":3,"server":7,"room":8})"), 8, ScanOutcome::Mismatch},
      {u(R"(zelclient://{"store":2,"server":1,"room":8})"), 8, ScanOutcome::Mismatch},
      {u(R"(zelclient://{"room":9})"), std::nullopt, ScanOutcome::Accept},  // a line without a room
      {u("null"), 8, ScanOutcome::Mismatch},
      {u(R"({"room":"8"})"), 8, ScanOutcome::Nothing},
      {u("[8]"), 8, ScanOutcome::Nothing},
      {u("not a code"), std::nullopt, ScanOutcome::Nothing},
      {u(""), std::nullopt, ScanOutcome::Nothing},
      {std::nullopt, std::nullopt, ScanOutcome::Nothing},  // cancelled
  };
  // The 2 and 7 are the session's store and server, which a code must match if it names them.
  for (const Case& c : cases)
    EXPECT_EQ(scanOutcome(c.text, c.lineRoom, 2, 7), c.outcome) << c.text.value_or(u("(cancelled)")).toStdString();
}

TEST(QueueStateRows, EachEntryShowsItsPlaceItsFirstOpenLineOrItsStatusAndItsTurns) {
  QList<EmployeeItemEntity> queue;
  // The third entry has no turnCount and must show 0圈. For the two with leaved set, 停牌 takes the
  // place of their 空闲.
  for (const Json& e : {Json{{"id", 4}, {"sn", "01"}, {"name", "刘芳"}, {"description", "空闲"}, {"turnCount", 2}},
                        Json{{"id", 6}, {"sn", "02"}, {"name", "赵强"}, {"description", "空闲"}, {"leaved", true}, {"turnCount", 1}},
                        Json{{"id", 7}, {"sn", "03"}, {"name", "陈静"}, {"description", "空闲"}, {"leaved", true}}})
    queue << EmployeeItemEntity::fromJson(e);
  // 刘芳 waits for a line without a room; a finished added time of another employee adds
  // its 30 minutes to it. 赵强, stopped, has nothing open.
  const QList<WorkOrderEntity> orders{
      order(1, Json::array({ruleLine(11, kHer, std::nullopt), extension(12, 11, 6, 30, 5000), ruleLine(13, 6, 1000, 2000)}))};
  // Places count from 1. For the first entry the line's 60 minutes and the added 30 make 90, even
  // though that added time is finished and done by employee 6.
  const QList<EmployeeItemEntity> rows = queueStateRows(queue, orders);
  ASSERT_EQ(rows.size(), 3);
  const QString first = rows[0].description.value_or(QString());
  EXPECT_TRUE(first.startsWith(u("序号1，等待安排上钟："))) << first.toStdString();
  EXPECT_TRUE(first.endsWith(u("服务时长90分钟，2圈"))) << first.toStdString();
  EXPECT_EQ(rows[1].description, u("序号2，停牌，1圈"));
  EXPECT_EQ(rows[2].description, u("序号3，停牌，0圈"));
  // The rows come from the queue alone, so open orders without a queue give none.
  EXPECT_TRUE(queueStateRows({}, orders).isEmpty());
}

class LineEditorSave : public ::testing::Test {
 protected:
  // Saving looks the chosen service up by id in this list and takes its 45 minutes from there, as
  // a LineChoice carries no duration.
  void SetUp() override {
    ServiceItemEntity s;
    s.id = 2;
    s.name = QStringLiteral("推拿");
    s.duration = 45;
    GlobalInfo::store_services = {s};
  }
  void TearDown() override { GlobalInfo::clearData(); }
  LineChoice chosen() const { return {2, QStringLiteral("推拿"), AssignType::APPOINT}; }
  // Builds the order anew on each call. Its line belongs to employee 6 and has a room, a bed and a
  // price, so a test can tell copied values from replaced ones.
  WorkOrderEntity opened() const {
    Json d = ruleLine(11, 6, 1000);
    d["room"] = Json{{"id", 8}, {"name", "101"}};
    d["bed"] = Json{{"id", 3}, {"name", "1号床"}};
    d["price"] = 88.0;
    return order(1, Json::array({d}));
  }
};

// Both attempts start from the opened order, and each must give that order's line plus a single
// new one.
TEST_F(LineEditorSave, ANewLineCopiesTheTappedLinesPlaceWithoutTimesForHerAndIsSentOnceOnARetry) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto saved = savedOrder(opened(), 11, true, 1.5, chosen(), kHer);
    ASSERT_TRUE(std::holds_alternative<WorkOrderEntity>(saved));
    const QList<WorkOrderDetailEntity> lines = *std::get<WorkOrderEntity>(saved).orderDetail;
    ASSERT_EQ(lines.size(), 2) << "attempt " << attempt;
    const WorkOrderDetailEntity& added = lines[1];
    EXPECT_EQ(added.id, 0);
    EXPECT_FALSE(added.cdate.has_value());
    EXPECT_EQ(added.room->id, 8);
    EXPECT_EQ(added.bed->id, 3);
    // The price stays that of the tapped line although the service is replaced.
    EXPECT_EQ(added.price, Money::fromYuan(88));
    EXPECT_EQ(added.service->id, 2);
    EXPECT_EQ(added.service->name, u("推拿"));
    EXPECT_EQ(added.assignType, AssignType::APPOINT);
    // 45 minutes at a count of 1.5 is 67.5, cut to 67.
    EXPECT_EQ(added.duration, 67);
    EXPECT_EQ(added.employee->id, kHer);
  }
}

TEST_F(LineEditorSave, EachCheckRefusesWithItsOwnMessage) {
  struct Case {
    const char* name;
    qint64 lineId;
    bool add;
    double count;
    LineChoice choice;
    QString message;
  };
  // Each case breaks one condition and keeps the rest valid, so its message can only come from
  // that check.
  const Case cases[] = {
      {"count below half", 11, false, 0.4, chosen(), u("服务次数不能小于0.5次")},
      {"no service", 11, false, 1, {std::nullopt, {}, AssignType::QUEUE}, u("请选择服务项目")},
      {"no assign type", 11, false, 1, {2, u("推拿"), std::nullopt}, u("请选择排钟方式")},
      {"unknown service", 11, false, 1, {5, u("刮痧"), AssignType::QUEUE}, u("服务项目不存在")},
      {"line not in the order", 99, false, 1, chosen(), u("未找到要修改的服务")},
  };
  for (const Case& c : cases) {
    const auto saved = savedOrder(opened(), c.lineId, c.add, c.count, c.choice, kHer);
    // The result holds either the changed order or the message to show.
    ASSERT_TRUE(std::holds_alternative<QString>(saved)) << c.name;
    EXPECT_EQ(std::get<QString>(saved), c.message) << c.name;
  }
  // Exactly 0.5 passes. With add false the line itself is changed, and its 22.5 minutes are cut to
  // 22.
  const auto half = savedOrder(opened(), 11, false, 0.5, chosen(), kHer);
  ASSERT_TRUE(std::holds_alternative<WorkOrderEntity>(half));
  const WorkOrderDetailEntity changed = std::get<WorkOrderEntity>(half).orderDetail->first();
  EXPECT_DOUBLE_EQ(changed.serviceCount, 0.5);
  EXPECT_EQ(changed.duration, 22);
  EXPECT_EQ(changed.employee->id, 6);  // a changed line keeps its employee
}

TEST(EmployeeRecordTotals, ServiceCommissionsSumPerServiceInFirstAppearanceOrder) {
  QList<WorkEntity> rows;
  for (const char* text : {R"({"serviceId":1,"sname":"足疗","serviceCount":1,"hours":1.5,"fixDeduct":10})",
                           R"({"serviceId":2,"sname":"推拿","serviceCount":1,"hours":1})",
                           R"({"serviceId":1,"sname":"足疗","serviceCount":2,"hours":2,"fixDeduct":20})"})
    rows << WorkEntity::fromJson(json(text));
  // The two 足疗 rows add up to 1+2 times, 1.5+2 hours and 10+20 yuan; the 推拿 row has no fixDeduct
  // and counts as 0.
  EXPECT_EQ(serviceDeductTotal(rows), u("总计：足疗3次3.5钟提成30元，推拿1次1钟提成0元，总提成30元"));
  // Without rows the text keeps its frame and only the middle part is empty.
  EXPECT_EQ(serviceDeductTotal({}), u("总计：，总提成0元"));

  QList<SupplyDetailEntity> sold;
  for (const char* text : {R"({"goodCount":2,"commission":5.5})", R"({"goodCount":3,"commission":4.5})"})
    sold << SupplyDetailEntity::fromJson(json(text));
  // Commissions are summed as they stand, 5.5+4.5, and are not multiplied by the goodCount of
  // their row.
  EXPECT_EQ(sellingDeductTotal(sold), u("总计：总销售数量5次，总销售提成10元"));
}

TEST(EmployeeRecordTotals, OnlyReservationsFromNowUntilNextMonthAreListed) {
  QList<ReservationEntity> rows;
  // Both ends belong to the range: 1000 and 2000 stay, while their neighbours 999 and 2001 drop
  // out.
  for (qint64 v : {999, 1000, 1500, 2000, 2001}) {
    ReservationEntity r;
    r.vdate = v;
    rows << r;
  }
  QList<qint64> kept;
  for (const ReservationEntity& r : reservationsBetween(rows, 1000, 2000)) kept << r.vdate;
  EXPECT_EQ(kept, (QList<qint64>{1000, 1500, 2000}));
}
