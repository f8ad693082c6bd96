/*
 * Checks how a line of a work order is read from JSON, written back and put into words while it
 * waits, runs, is paused or has finished. The expected texts assume a now of 2024-03-15 10:00, so
 * most times are set as offsets from nowMs(). A test usually takes one line and changes it step by
 * step, so an expectation depends on the assignments above it. The line's start, end, pause and
 * planned times decide the wording, together with a session option.
 */
#include "core/entity/zelto/work_order_detail_entity.h"

#include <gtest/gtest.h>

#include "core/utils/clock.h"
#include "fake_session.h"
#include "test_util.h"

using namespace tallora;
using namespace tallora::test;

namespace {
class WorkLineTest : public SessionAtNow {
 protected:
  // An appointed service of 60 planned minutes without a start time, so it counts as waiting until
  // a test sets cdate. Each call parses a new line, so tests share no state.
  static WorkOrderDetailEntity serviceLine() {
    return WorkOrderDetailEntity::fromJson(json(R"({"id":1,"orderId":77,"serviceCount":1,
        "assignType":"APPOINT","duration":60,"service":{"name":"足疗"},
        "employee":{"id":5,"sn":"8","name":"李四"}})"));
  }
};

}  // namespace

TEST(WorkOrderDetailEntity, DefaultsKeyOrderAndClientOnlyFields) {
  // A null or wrongly typed number falls back to 0. remark and addDuration are ignored although
  // the JSON has them, and the key list below shows that they are not written either.
  auto d = WorkOrderDetailEntity::fromJson(json(R"({"goodId":null,"serviceCount":"x","remark":"r",
      "addDuration":5,"assignType":"ADD"})"));
  EXPECT_EQ(d.goodId, 0);
  EXPECT_EQ(d.serviceCount, 0.0);
  EXPECT_EQ(d.addDuration, 0);
  EXPECT_FALSE(d.remark);
  EXPECT_EQ(d.assignType, AssignType::ADD);
  const auto keys = keysOf(d.toJson());
  // Comparing vectors checks the order of the keys as well as their presence.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "id", "orderId", "storeId", "goodId", "gname", "points", "serviceCount",
                      "price", "cdate", "fdate", "assignType", "duration", "detailId", "consumeId",
                      "item", "description", "service", "employee", "saler", "bed", "room",
                      "pauseDate", "tokenId"}));
  EXPECT_EQ(d.toJson()["assignType"], "ADD");
  EXPECT_TRUE(d.toJson()["service"].is_null());
}

TEST_F(WorkLineTest, TimingTextOfARunningLine) {
  auto d = serviceLine();
  // The extra 30 seconds show that minutes are cut: 10.5 minutes count as 10, which leaves 60 - 10
  // = 50.
  d.cdate = nowMs() - 10 * kMin - 30000;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("09:49开始，已服务10分钟，剩余50分钟"));
  // Past the planned time the text changes from the rest to the excess: 75 - 60 = 15.
  d.cdate = nowMs() - 75 * kMin;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("08:45开始，已服务75分钟，超时15分钟"));

  d.cdate = nowMs() - 10 * kMin;
  // The third argument alone changes nothing; the planned end appears once the session option is
  // on as well, as 09:50 + 60 minutes = 10:50.
  EXPECT_EQ(d.getSubDesc(u("x"), 0, true), u("x09:50开始，已服务10分钟，剩余50分钟"));
  session.onOptions.insert(QStringLiteral("employee_queue_show_finish_time"));
  EXPECT_EQ(d.getSubDesc(QString(), 0, true), u("09:50开始，已服务10分钟，计划于2024-03-15 10:50下钟"));
  EXPECT_EQ(d.getSubDesc(QString(), 0, false), u("09:50开始，已服务10分钟，剩余50分钟"));

  // A pause counts while pauseDate lies after now; at exactly now it is over. The running line
  // then gives 0 minutes, since getPcDuration does not count up to now when there is no end time.
  d.pauseDate = nowMs() + kMin;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("09:50开始，已服务10分钟，剩余50分钟，服务暂停中"));
  EXPECT_EQ(d.getPcDuration(), u("服务暂停中"));
  d.pauseDate = nowMs();
  EXPECT_EQ(d.getPcDuration(), u("0分钟"));

  // A negative planned time counts by its size.
  d.duration = -60;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("09:50开始，已服务10分钟，剩余50分钟"));
}

TEST_F(WorkLineTest, TimingTextOfWaitingAndFinishedLines) {
  WorkOrderDetailEntity d;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("等待安排上钟，剩余0分钟"));
  d.duration = 30;
  // The second argument adds minutes to the planned time: 30 + 15 = 45.
  EXPECT_EQ(d.getSubDesc(u("p"), 15), u("p等待安排上钟，剩余45分钟"));
  // A negative start is still waiting for the timing text, but the status takes it as started.
  d.cdate = -5;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("等待安排上钟，剩余30分钟"));
  EXPECT_EQ(d.findViewStatus(), u("进行中"));
  // Start and end lie two days and one day back, so the texts use day words instead of dates, and
  // the duration is split into days, hours and minutes.
  d.cdate = nowMs() - 2 * 86400000LL;
  d.fdate = nowMs() - 86400000LL;
  EXPECT_EQ(d.getSubDesc(QString(), 0), u("前天10:00开始，昨天10:00结束"));
  EXPECT_EQ(d.findViewRemainTime(), u("已于昨天10:00完成"));
  EXPECT_EQ(d.getPcDuration(), u("1天0小时0分钟"));
}

TEST_F(WorkLineTest, StatusServiceDescAndEndTime) {
  auto d = serviceLine();
  // A zero time or consumeId means the same as an unset one. The paid prefix depends on consumeId
  // alone and can stand before any progress, even before a line that has not started.
  struct Case {
    std::optional<qint64> cdate, fdate, consumeId;
    const char* status;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "未开始"},
      {0, std::nullopt, 1, "已结账，未开始"},
      {nowMs(), std::nullopt, 0, "进行中"},
      {nowMs(), nowMs(), 3, "已结账，已完成"},
      {nowMs(), 0, std::nullopt, "进行中"},
  };
  for (const auto& c : cases) {
    d.cdate = c.cdate;
    d.fdate = c.fdate;
    d.consumeId = c.consumeId;
    EXPECT_EQ(d.findViewStatus(), u(c.status)) << c.status;
  }

  EXPECT_EQ(d.findServiceDesc(), u("点钟1次"));
  d.addCount = 2;
  d.serviceCount = 1.5;
  EXPECT_EQ(d.findServiceDesc(), u("点钟1.5次(加钟2次)"));

  d.cdate = nowMs();
  d.fdate = std::nullopt;
  d.duration = 45;
  d.addDuration = 30;
  // Both durations count: 45 + 30 = 75 minutes, or 4500000 ms after the start.
  EXPECT_EQ(d.findTipsEndTime(), nowMs() + 4500000);
  // Any end time switches the tip off, even one that is still ahead of now; so does a start of 0.
  d.fdate = nowMs() + 1;
  EXPECT_EQ(d.findTipsEndTime(), 0);
  d.cdate = 0;
  d.fdate = std::nullopt;
  EXPECT_EQ(d.findTipsEndTime(), 0);

  WorkOrderDetailEntity waiting;
  EXPECT_EQ(waiting.findViewRemainTime(15), u("15分钟"));
  EXPECT_FALSE(waiting.duration);  // the text does not touch the line
}

TEST_F(WorkLineTest, ViewTextsOfServiceAndGoodsLines) {
  auto d = serviceLine();
  // Room and bed get different texts in different fields, so the expected strings show which field
  // a format reads: format 1 takes the bed's description, format 4 its name.
  d.room.emplace().item = u("A101");
  d.bed.emplace().description = u("靠窗床");
  d.bed->name = u("1号床");
  d.cdate = nowMs() - 10 * kMin;

  EXPECT_EQ(d.getViewItem(0), u("足疗，点钟1次，上钟人员：8号李四"));
  EXPECT_EQ(d.getViewItem(1), u("8号李四，点钟1次，A101，靠窗床，09:50开始，已服务10分钟，剩余50分钟"));
  // The extra minutes lengthen the planned time: 60 + 20 - 10 = 70.
  EXPECT_EQ(d.getViewItem(1, 20), u("8号李四，点钟1次，A101，靠窗床，09:50开始，已服务10分钟，剩余70分钟"));
  EXPECT_EQ(d.getViewItem(2), u("足疗，点钟1次"));
  EXPECT_EQ(d.getViewItem(3), u("8号李四"));
  EXPECT_EQ(d.getViewItem(4), u("A1011号床，足疗，点钟1次，09:50开始，已服务10分钟，剩余50分钟"));
  d.consumeId = 9;
  EXPECT_EQ(d.getViewItem(5), u("A1011号床，已结账，09:50开始，已服务10分钟，剩余50分钟"));
  // The known formats run from 0 to 6; a number outside them asks the user to choose one.
  for (int f : {7, -1}) EXPECT_EQ(d.getViewItem(f), u("请设置"));

  // Place part falls back to the bed's name, then to its text without the label.
  d.bed->description.reset();
  EXPECT_TRUE(d.getViewItem(1).startsWith(u("8号李四，点钟1次，A101，1号床，")));
  d.bed->name.reset();
  d.bed->item = u("床位：3号");
  EXPECT_TRUE(d.getViewItem(1).startsWith(u("8号李四，点钟1次，A101，3号，")));
  d.bed.reset();
  EXPECT_EQ(d.getViewItem(4), u("A101，足疗，点钟1次，09:50开始，已服务10分钟，剩余50分钟"));
  // Without a start, format 4 moves the waiting words in front of the service and drops the
  // remaining time, while format 1 below still ends with it.
  d.cdate.reset();
  EXPECT_EQ(d.getViewItem(4), u("A101，等待安排上钟：足疗，点钟1次，"));
  EXPECT_EQ(d.getViewItem(6), u("等待安排上钟，"));
  d.room.reset();
  EXPECT_EQ(d.getViewDesc(), u("房间：未添加"));
  EXPECT_EQ(d.getViewItem(1), u("8号李四，点钟1次，等待安排上钟，剩余60分钟"));

  // A goodId other than 0 makes this a goods line. Its count is cut to whole pieces, 2.7 to 2, and
  // formats 4 and 6 have nothing to show for it.
  const auto g = WorkOrderDetailEntity::fromJson(json(R"({"goodId":3,"gname":"精油","serviceCount":2.7,
      "consumeId":1})"));
  EXPECT_EQ(g.getViewItem(0), u("精油，销售人员：未指定"));
  EXPECT_EQ(g.getViewItem(1), u("商品：精油，销售人员：未指定，2个"));
  EXPECT_EQ(g.getViewItem(2), u("精油(2个)"));
  EXPECT_EQ(g.getViewItem(3), u("未指定"));
  EXPECT_EQ(g.getViewItem(4), QString());
  EXPECT_EQ(g.getViewItem(5), u("已结账，商品数量：2个"));
  EXPECT_EQ(g.getViewItem(6), QString());
  EXPECT_EQ(g.getViewDesc(), u("2个"));
}

TEST_F(WorkLineTest, WorkRecordTexts) {
  auto d = serviceLine();
  d.cdate = QDateTime(QDate(2024, 3, 15), QTime(9, 0)).toMSecsSinceEpoch();
  // 65 minutes and 59 seconds: the durations drop the seconds, while the printed end time keeps
  // them.
  d.fdate = d.cdate.value() + 65 * kMin + 59000;
  d.room.emplace().item = u("A101");
  d.bed.emplace().name = u("1号床");
  EXPECT_EQ(d.getPcDuration(), u("1小时5分钟"));
  EXPECT_EQ(d.getWorkDetailItem(), u("8，李四"));
  EXPECT_EQ(d.getWorkDetailDescrition(),
            u("点钟，足疗1次，65分钟，\n开始时间：2024-03-15 09:00:00，结束时间：2024-03-15 10:05:59"
              "，\n房间：A101，\n床位：1号床"));
}
