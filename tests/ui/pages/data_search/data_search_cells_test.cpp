// The data searches' grid cells: for each list, a record's shown columns as "title=text" in
// the grid's order, so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/data_search/data_search_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// 2024-03-15 09:30:05 in Shanghai.
constexpr const char* kStamp = "1710466205000";

std::string logJson(const char* extra) {
  return std::string(R"({"id":5,"paymentId":-1,"action":"OPEN","remark":"新客","operatorName":"小王","console":"PC",)"
                     R"("shopName":"总店","operator":{"name":"王经理","storeId":2},"cdate":)") +
         kStamp +
         R"(,"customer":{"name":"王女士","serial":"88881234","tel":"13800001234","storeId":2,)"
         R"x("grade":{"name":"金卡","item":"金卡(储值)","cardType":"NORMAL"}})x" +
         extra + "}";
}

SecureLogEntity logOf(const char* extra = "") { return SecureLogEntity::fromJson(Json::parse(logJson(extra))); }

class DataSearchCellsTest : public ::testing::Test {
 protected:
  FakeRecordContext session;
  void SetUp() override {
    session.paymentNames = {{-1, u("现金支付")}};
    session.storeNames = {{2, u("二店")}};
    session.install();
  }
  void TearDown() override { GlobalInfo::stores.clear(); }
};

}  // namespace

TEST_F(DataSearchCellsTest, MemberLogsShowTheEntryOrTheTotalsText) {
  SecureLogEntity totals = logOf(R"(,"action":"RECHARGE")");
  totals.id = 0;
  totals.consume = u("共3笔充值");
  totals.customer.reset();
  struct Case {
    const char* what;
    QList<ListColumn<SecureLogEntity>> columns;
    SecureLogEntity row;
    QStringList cells;
  } cases[] = {
      {"an entry of the log", data_search_cells::memberLog(false), logOf(),
       utf8List({"会员=王女士，金卡，888****1234，", "操作类型=开卡", "操作描述=备注：新客", "操作人=小王，PC设备",
                 "操作时间=2024年03月15日 09:30:05", "操作店铺=总店"})},
      {"the totals row names no member or operator and shows its text", data_search_cells::memberLog(false), totals,
       utf8List({"会员=", "操作类型=充值", "操作描述=合计：共3笔充值", "操作人=", "操作时间=2024年03月15日 09:30:05",
                 "操作店铺=总店"})},
      {"the recharges describe the totals row like an entry", data_search_cells::memberLog(true), totals,
       utf8List({"会员=", "操作类型=充值", "操作描述=现金支付，总计：共0笔充值，总充值0元，备注：新客", "操作人=",
                 "操作时间=2024年03月15日 09:30:05", "操作店铺=总店"})},
      {"a recharge record", data_search_cells::recharges(false), logOf(),
       utf8List({"会员姓名=王女士，金卡，888****1234，", "会员卡类型=金卡", "充值内容=备注：新客", "支付方式=现金支付",
                 "操作员=小王，PC设备", "时间=2024年03月15日 09:30:05", "备注=新客"})},
      {"the renewals' totals row", data_search_cells::recharges(true), totals,
       utf8List({"会员姓名=总计", "会员卡类型=", "续费内容=现金支付，总计：共0笔充值，总充值0元，备注：新客", "支付方式=现金支付", "操作员=小王，PC设备",
                 "时间=2024年03月15日 09:30:05", "备注=新客"})},
      {"the desk's record", data_search_cells::deskRecords(), logOf(),
       utf8List({"客户姓名=王女士，金卡，888****1234，", "操作内容=开卡：，备注：新客", "操作员=王经理",
                 "时间=2024年03月15日 09:30:05", "设备=PC"})},
      {"a transfer to a member without a name", data_search_cells::transfers(),
       logOf(R"(,"targetName":null,"targetSerial":"99990000","transMoney":100)"),
       utf8List({"转出会员姓名=王女士", "转出会员卡号=888****1234", "转入会员姓名=匿名", "转入会员卡号=999****0000",
                 "转账金额=100元", "备注=新客", "操作员=王经理", "时间=2024年03月15日 09:30:05"})},
      {"a card opened", data_search_cells::openedCards(), logOf(),
       utf8List({"会员姓名=王女士", "会员卡类型=金卡(储值)", "手机号码=138****1234", "操作类型=开卡",
                 "操作员=小王，PC设备", "时间=2024年03月15日 09:30:05", "备注=新客"})},
      {"a card changed", data_search_cells::changedCards(),
       logOf(R"(,"serialNew":"33334444","serialOld":"88881234")"),
       utf8List({"会员姓名=王女士，金卡，888****1234，", "新卡号=333****4444", "旧卡号=888****1234",
                 "操作员=小王，PC设备", "时间=2024年03月15日 09:30:05", "备注=新客"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(shownCells(k.columns, k.row), k.cells);
  }
}

TEST_F(DataSearchCellsTest, EntriesWithoutMemberOrTime) {
  SecureLogEntity bare = logOf();
  bare.customer.reset();
  bare.cdate.reset();
  bare.targetName.reset();
  EXPECT_EQ(shownCells(data_search_cells::memberLog(false), bare).mid(0, 1), utf8List({"会员=非会员"}));
  EXPECT_EQ(shownCells(data_search_cells::memberLog(false), bare).at(4), u("操作时间="));
  EXPECT_EQ(shownCells(data_search_cells::openedCards(), bare).mid(0, 3),
            utf8List({"会员姓名=非会员", "会员卡类型=", "手机号码="}));
  EXPECT_EQ(shownCells(data_search_cells::transfers(), bare).mid(0, 3),
            utf8List({"转出会员姓名=匿名", "转出会员卡号=", "转入会员姓名=匿名"}));
  // The desk's and the transfers' time is the epoch's without one.
  EXPECT_EQ(shownCells(data_search_cells::deskRecords(), bare).at(3), u("时间=1970年01月01日 08:00:00"));
}

TEST_F(DataSearchCellsTest, CommissionColumnsOnlyForThoseWhoMaySeeThem) {
  const ConsumeDetailEntity line = ConsumeDetailEntity::fromJson(json(
      R"({"item":"足疗","serviceCount":1,"hours":1.5,"ename":"小王","sname":"足疗","assignType":"CONDITION",
          "fixDeduct":12,"shouldPay":100,"realPay":90,"cname":"张三","cdate":0})"));
  WorkEntity work = WorkEntity::fromJson(json(
      R"({"ename":"李四","sname":"足疗","serviceCount":1,"hours":1.5,"fixDeduct":12.5,"cname":"王女士",
          "assignType":"APPOINT"})"));
  work.cdate = at(2024, 3, 15, 9, 30);
  struct Case {
    bool commission;
    QStringList line;
    QStringList work;
  } cases[] = {
      {false,
       utf8List({"技师=小王", "服务=足疗", "服务次数=1", "折合钟数=1.5", "上钟类型=选钟", "应收=100元", "实收=90元",
                 "本金=0元", "顾客=张三", "消费时间=1970年01月01日 08:00:00"}),
       utf8List({"员工姓名=李四", "服务名称=足疗", "服务次数=1次", "折合钟数=1.5钟", "排钟方式=点钟", "客户姓名=王女士",
                 "时间=2024年03月15日 09:30:00"})},
      {true,
       utf8List({"技师=小王", "服务=足疗", "服务次数=1", "折合钟数=1.5", "上钟类型=选钟", "提成=12元", "应收=100元",
                 "实收=90元", "本金=0元", "顾客=张三", "消费时间=1970年01月01日 08:00:00"}),
       utf8List({"员工姓名=李四", "服务名称=足疗", "服务次数=1次", "折合钟数=1.5钟", "排钟方式=点钟",
                 "提成总额=提成金额12.5元", "客户姓名=王女士", "时间=2024年03月15日 09:30:00"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.commission);
    session.commissionVisible = k.commission;
    EXPECT_EQ(shownCells(data_search_cells::billLines(), line), k.line);
    EXPECT_EQ(shownCells(data_search_cells::serviceWorks(), work), k.work);
  }
  // No commission: nothing after its title.
  session.commissionVisible = true;
  work.fixDeduct = Money();
  EXPECT_EQ(shownCells(data_search_cells::serviceWorks(), work).at(5), u("提成总额="));
}

TEST_F(DataSearchCellsTest, TakingsNameTheManagerShopLeader) {
  Store shop;
  shop.id = 2;
  shop.shopName = u("总店");
  GlobalInfo::stores = {shop};
  EmployeeItemEntity e;
  e.name = u("李店长");
  e.role = RoleEnum::MANAGER;
  e.storeId = 2;
  EXPECT_EQ(shownCells(data_search_cells::takings(), e), utf8List({"姓名=李店长", "角色=店长", "剩余营业款=0元", "店面=总店"}));
  e.role = RoleEnum::CASHIER;
  e.cash = Money::fromYuan(300);
  EXPECT_EQ(shownCells(data_search_cells::takings(), e).mid(1, 2), utf8List({"角色=收银员", "剩余营业款=300元"}));
}

TEST_F(DataSearchCellsTest, StoreLogLinesShowTheirEntrysCellsOfTheirKind) {
  const auto action = std::make_shared<const StoreActionLogEntity>(StoreActionLogEntity::fromJson(
      json(R"({"type":1,"action":"RoomEnum","info":"房间null\n改名\r","opName":"王五","cdate":1710466205000})")));
  const auto order = std::make_shared<const WorkOrderLogEntity>(WorkOrderLogEntity::fromJson(
      json(R"({"action":"up_assign","refId":42,"content":"a\nnullb","cdate":1710466205000})")));
  const auto queue = std::make_shared<const WorkQueueLogEntity>(WorkQueueLogEntity::fromJson(json(
      R"({"type":"CLOCK","description":"上钟","operatorName":"王五","console":"PC","cdate":1710466205000,
          "queue":"[{\"sn\":\"12\",\"name\":\"张三\",\"turnCount\":3,\"leaved\":true}]"})")));
  using K = StoreLogLine::Kind;
  struct Case {
    const char* what;
    K kind;
    StoreLogLine line;
    QStringList cells;
  } cases[] = {
      {"a management entry on one line, without the server's null", K::management, StoreLogLine(K::management, action),
       utf8List({"操作类型=修改 房间", "操作内容=房间改名", "操作员=王五", "操作时间=2024-03-15 09:30"})},
      {"a bare management entry", K::management,
       StoreLogLine(K::management, std::make_shared<const StoreActionLogEntity>()),
       utf8List({"操作类型=其他", "操作内容=", "操作员=", "操作时间=1970-01-01 08:00"})},
      {"a work-order entry's lines joined by commas", K::workOrder, StoreLogLine(K::workOrder, order),
       utf8List({"操作类型=上钟", "操作内容=a，b", "操作员=", "操作时间=2024-03-15 09:30:05"})},
      {"a queue change with the queue before and after", K::queue, StoreLogLine(K::queue, queue),
       utf8List({"操作类型=上下钟", "操作内容=上钟", "变更前排钟状态=空，", "变更后排钟状态=12号张三(3圈)(停牌)，",
                 "操作员=王五", "设备=PC", "操作时间=2024-03-15 09:30:05"})},
      {"a line of another kind shows nothing", K::workOrder, StoreLogLine(K::workOrder, action),
       utf8List({"操作类型=", "操作内容=", "操作员=", "操作时间="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(shownCells(data_search_cells::storeLog(k.kind), k.line), k.cells);
  }
}

TEST_F(DataSearchCellsTest, ReservationLogsShowTheChangeAndWhereItWasMade) {
  auto change = ReservationLogEntity::fromJson(json(R"({"type":1,"cdate":1710466205000,"operator":{"name":"前台"}})"));
  EXPECT_EQ(shownCells(data_search_cells::reservationLogs(), change),
            utf8List({"操作时间=2024年03月15日 09:30:05", "修改内容=删除预约", "操作员=前台", "操作平台=苹果端"}));
  change.console = u("PC");
  EXPECT_EQ(cellUnder(data_search_cells::reservationLogs(), change, u("操作平台")), u("PC"));
}

TEST_F(DataSearchCellsTest, WechatPaymentsNameTheMemberAndTheirKind) {
  const auto paid = WxhOrderPayEntity::fromJson(json(
      R"({"customerName":"张三","gradeName":"金卡","customerSerial":"88881234","payMoney":25.5,"summary":"足疗",
          "cdate":1710466205000})"));
  EXPECT_EQ(shownCells(data_search_cells::wechatPayments(true), paid),
            utf8List({"会员信息=张三，金卡，888****1234", "充值金额=25.5元", "充值内容=足疗",
                      "日期=2024年03月15日 09:30:05"}));
  EXPECT_EQ(shownCells(data_search_cells::wechatPayments(false), WxhOrderPayEntity()),
            utf8List({"会员信息=", "消费金额=0元", "消费消费=", "日期="}));
}

TEST_F(DataSearchCellsTest, WorkLinesShowTheirEmployeeServiceTimesAndPlace) {
  auto line = WorkOrderDetailEntity::fromJson(json(R"({"id":1,"orderId":77,"serviceCount":1,"assignType":"APPOINT",
      "duration":60,"service":{"name":"足疗"},"employee":{"id":5,"sn":"8","name":"李四"},"room":{"item":"A101"},
      "bed":{"name":"1号床"}})"));
  line.cdate = 1710464400000;                // 2024-03-15 09:00:00 in Shanghai
  line.fdate = *line.cdate + 65 * 60000 + 59000;
  EXPECT_EQ(shownCells(data_search_cells::clockRecords(), line),
            utf8List({"工号=8", "姓名=李四", "排钟类型=点钟", "服务项目=[1次]足疗", "开始时间=2024-03-15 09:00:00",
                      "结束时间=2024-03-15 10:05:59", "实际服务时长=1小时5分钟", "房间=A101", "床位=1号床"}));
  EXPECT_EQ(shownCells(data_search_cells::finishedLines(), line),
            utf8List({"单号=77",
                      "房间=A101",
                      "项目信息=8号足疗点钟1.0次，上钟时间：2024-03-15 09:00:00，下钟时间：2024-03-15 10:05:59",
                      "备注="}));
  EXPECT_EQ(shownCells(data_search_cells::finishedLines(), WorkOrderDetailEntity()),
            utf8List({"单号=", "房间=", "项目信息=0.0次，上钟时间：1970-01-01 08:00:00，下钟时间：1970-01-01 08:00:00",
                      "备注="}));
}
