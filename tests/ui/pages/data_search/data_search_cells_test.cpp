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

// The extra text is put in before the closing brace and must begin with a comma. A key given again
// there replaces the earlier one, which is how a test changes the action from OPEN to RECHARGE.
// The grade line uses the raw string delimiter x because its text contains a bracket followed by a
// quote, which would end a plain raw string.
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
  // Supplies the names and the commission right that the cells look up; it takes effect once
  // installed in SetUp.
  FakeRecordContext session;
  void SetUp() override {
    session.paymentNames = {{-1, u("现金支付")}};
    session.storeNames = {{2, u("二店")}};
    session.install();
  }
  // The store list is global, so a test that fills it must not leave its stores to the next one.
  void TearDown() override { GlobalInfo::stores.clear(); }
};

}  // namespace

TEST_F(DataSearchCellsTest, MemberLogsShowTheEntryOrTheTotalsText) {
  // Id 0 marks a totals row. The member is removed as well, so an empty member cell shows that the
  // row is taken for totals and not for a non-member's entry.
  SecureLogEntity totals = logOf(R"(,"action":"RECHARGE")");
  totals.id = 0;
  totals.consume = u("共3笔充值");
  totals.customer.reset();
  // One log is shown through many column lists. The plain log prints the totals row's own text
  // after "合计：", while the recharge lists build a description from the fees, here 0 笔 and 0元
  // because none are set. Masking keeps the first three and the last four characters: 88881234
  // becomes 888****1234 and 13800001234 becomes 138****1234.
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
  // The id stays 5, so a missing member reads "非会员" here, where the totals row with id 0 leaves
  // the cell empty.
  SecureLogEntity bare = logOf();
  bare.customer.reset();
  bare.cdate.reset();
  bare.targetName.reset();
  EXPECT_EQ(shownCells(data_search_cells::memberLog(false), bare).mid(0, 1), utf8List({"会员=非会员"}));
  // The log leaves the time cell empty without a date, unlike the desk's records below.
  EXPECT_EQ(shownCells(data_search_cells::memberLog(false), bare).at(4), u("操作时间="));
  EXPECT_EQ(shownCells(data_search_cells::openedCards(), bare).mid(0, 3),
            utf8List({"会员姓名=非会员", "会员卡类型=", "手机号码="}));
  // A transfer names a missing party "匿名" on either side, where the log says "非会员".
  EXPECT_EQ(shownCells(data_search_cells::transfers(), bare).mid(0, 3),
            utf8List({"转出会员姓名=匿名", "转出会员卡号=", "转入会员姓名=匿名"}));
  // The desk's and the transfers' time is the epoch's without one.
  EXPECT_EQ(shownCells(data_search_cells::deskRecords(), bare).at(3), u("时间=1970年01月01日 08:00:00"));
}

TEST_F(DataSearchCellsTest, CommissionColumnsOnlyForThoseWhoMaySeeThem) {
  // A date of 0 is a date that is set, so the line shows the epoch, 08:00 in Shanghai.
  const ConsumeDetailEntity line = ConsumeDetailEntity::fromJson(json(
      R"({"item":"足疗","serviceCount":1,"hours":1.5,"ename":"小王","sname":"足疗","assignType":"CONDITION",
          "fixDeduct":12,"shouldPay":100,"realPay":90,"cname":"张三","cdate":0})"));
  WorkEntity work = WorkEntity::fromJson(json(
      R"({"ename":"李四","sname":"足疗","serviceCount":1,"hours":1.5,"fixDeduct":12.5,"cname":"王女士",
          "assignType":"APPOINT"})"));
  // The time is set from local parts, so the expected text can be read off directly: 9:30 gives
  // 09:30:00.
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
    // The right is set before the column lists are built, and they are built anew in each round.
    // Without it the column itself is gone: 10 instead of 11 for the bill lines, 7 instead of 8
    // for the works.
    session.commissionVisible = k.commission;
    EXPECT_EQ(shownCells(data_search_cells::billLines(), line), k.line);
    EXPECT_EQ(shownCells(data_search_cells::serviceWorks(), work), k.work);
  }
  // No commission: nothing after its title.
  session.commissionVisible = true;
  // A zero commission keeps the column, as the viewer may see it, and empties the text; "0元" is
  // not shown. Index 5 is the commission column, which exists because the right was switched on
  // just above.
  work.fixDeduct = Money();
  EXPECT_EQ(shownCells(data_search_cells::serviceWorks(), work).at(5), u("提成总额="));
}

TEST_F(DataSearchCellsTest, TakingsNameTheManagerShopLeader) {
  // The session knows store 2 as "二店" while this list calls it "总店". The expected "总店" therefore
  // shows that the takings read the global store list.
  Store shop;
  shop.id = 2;
  shop.shopName = u("总店");
  GlobalInfo::stores = {shop};
  EmployeeItemEntity e;
  e.name = u("李店长");
  e.role = RoleEnum::MANAGER;
  e.storeId = 2;
  EXPECT_EQ(shownCells(data_search_cells::takings(), e), utf8List({"姓名=李店长", "角色=店长", "剩余营业款=0元", "店面=总店"}));
  // The same employee with another role changes the role text alone; the amount changes because
  // cash is now set, where before it read 0元.
  e.role = RoleEnum::CASHIER;
  e.cash = Money::fromYuan(300);
  EXPECT_EQ(shownCells(data_search_cells::takings(), e).mid(1, 2), utf8List({"角色=收银员", "剩余营业款=300元"}));
}

TEST_F(DataSearchCellsTest, StoreLogLinesShowTheirEntrysCellsOfTheirKind) {
  // The info holds a "null", a line feed and a carriage return; all three disappear, so
  // "房间null\n改名\r" becomes "房间改名".
  const auto action = std::make_shared<const StoreActionLogEntity>(StoreActionLogEntity::fromJson(
      json(R"({"type":1,"action":"RoomEnum","info":"房间null\n改名\r","opName":"王五","cdate":1710466205000})")));
  // Here a line break turns into a comma instead of vanishing, and "null" is dropped: "a\nnullb"
  // becomes "a，b".
  const auto order = std::make_shared<const WorkOrderLogEntity>(WorkOrderLogEntity::fromJson(
      json(R"({"action":"up_assign","refId":42,"content":"a\nnullb","cdate":1710466205000})")));
  // The queue is JSON text inside a JSON string, hence the doubled escaping, and is parsed a
  // second time for display. No earlier queue is given, so the state before the change reads "空，".
  const auto queue = std::make_shared<const WorkQueueLogEntity>(WorkQueueLogEntity::fromJson(json(
      R"({"type":"CLOCK","description":"上钟","operatorName":"王五","console":"PC","cdate":1710466205000,
          "queue":"[{\"sn\":\"12\",\"name\":\"张三\",\"turnCount\":3,\"leaved\":true}]"})")));
  using K = StoreLogLine::Kind;
  // The kind is given twice: to the columns and to the line. In the last case both say work order
  // but the line holds a management entry, and every cell must stay empty rather than read the
  // wrong type. Management times stop at the minute; the other two kinds show seconds.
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
  // The entry has no console, and the platform cell then reads "苹果端"; once a console is set, its
  // own text is shown.
  auto change = ReservationLogEntity::fromJson(json(R"({"type":1,"cdate":1710466205000,"operator":{"name":"前台"}})"));
  EXPECT_EQ(shownCells(data_search_cells::reservationLogs(), change),
            utf8List({"操作时间=2024年03月15日 09:30:05", "修改内容=删除预约", "操作员=前台", "操作平台=苹果端"}));
  change.console = u("PC");
  EXPECT_EQ(cellUnder(data_search_cells::reservationLogs(), change, u("操作平台")), u("PC"));
}

TEST_F(DataSearchCellsTest, WechatPaymentsNameTheMemberAndTheirKind) {
  // The member text ends without a comma here, unlike the logs' member cell, which ends with one.
  const auto paid = WxhOrderPayEntity::fromJson(json(
      R"({"customerName":"张三","gradeName":"金卡","customerSerial":"88881234","payMoney":25.5,"summary":"足疗",
          "cdate":1710466205000})"));
  EXPECT_EQ(shownCells(data_search_cells::wechatPayments(true), paid),
            utf8List({"会员信息=张三，金卡，888****1234", "充值金额=25.5元", "充值内容=足疗",
                      "日期=2024年03月15日 09:30:05"}));
  // The flag changes the titles from recharge to consumption. An empty payment has no date and
  // shows none, while its amount reads 0元.
  EXPECT_EQ(shownCells(data_search_cells::wechatPayments(false), WxhOrderPayEntity()),
            utf8List({"会员信息=", "消费金额=0元", "消费消费=", "日期="}));
}

TEST_F(DataSearchCellsTest, WorkLinesShowTheirEmployeeServiceTimesAndPlace) {
  auto line = WorkOrderDetailEntity::fromJson(json(R"({"id":1,"orderId":77,"serviceCount":1,"assignType":"APPOINT",
      "duration":60,"service":{"name":"足疗"},"employee":{"id":5,"sn":"8","name":"李四"},"room":{"item":"A101"},
      "bed":{"name":"1号床"}})"));
  line.cdate = 1710464400000;                // 2024-03-15 09:00:00 in Shanghai
  // 65 minutes and 59 seconds after the start. The actual duration drops the seconds and reads
  // 1小时5分钟, while the end time keeps them as 10:05:59. The planned duration of 60 does not enter
  // into it.
  line.fdate = *line.cdate + 65 * 60000 + 59000;
  EXPECT_EQ(shownCells(data_search_cells::clockRecords(), line),
            utf8List({"工号=8", "姓名=李四", "排钟类型=点钟", "服务项目=[1次]足疗", "开始时间=2024-03-15 09:00:00",
                      "结束时间=2024-03-15 10:05:59", "实际服务时长=1小时5分钟", "房间=A101", "床位=1号床"}));
  // The same line is folded into one text here: number, service, kind of assignment and times. The
  // count has one decimal, 1.0次, where the clock records write 1次.
  EXPECT_EQ(shownCells(data_search_cells::finishedLines(), line),
            utf8List({"单号=77",
                      "房间=A101",
                      "项目信息=8号足疗点钟1.0次，上钟时间：2024-03-15 09:00:00，下钟时间：2024-03-15 10:05:59",
                      "备注="}));
  // An empty line shows no order number instead of 0, but its missing times appear as the epoch.
  EXPECT_EQ(shownCells(data_search_cells::finishedLines(), WorkOrderDetailEntity()),
            utf8List({"单号=", "房间=", "项目信息=0.0次，上钟时间：1970-01-01 08:00:00，下钟时间：1970-01-01 08:00:00",
                      "备注="}));
}

TEST_F(DataSearchCellsTest, ReferralsAndSellersShowTheirCommissionOnlyToThoseWhoMaySeeIt) {
  // The description is put together from the nested record: fee1 as the recharge, fee4 as the gift
  // and fee2 as the payment, with the payment's name taken from the session by id -1.
  CommissionEntity c = CommissionEntity::fromJson(json(R"({"type":"CHARGE","money":20,"storeId":2,
      "refer":{"name":"李四"},"secure":{"fee1":100,"fee4":10,"fee2":90,"paymentId":-1,
      "operator":{"name":"小王"},"customer":{"name":"王女士","serial":"88881234"}}})"));
  c.cdate = at(2024, 3, 15, 9, 30);
  const SellCommisionEntity s =
      SellCommisionEntity::fromJson(json(R"({"ename":"李四","sn":"8","goodCount":5,"commission":12.5})"));
  session.commissionVisible = true;
  EXPECT_EQ(shownCells(data_search_cells::referrals(), c),
            utf8List({"会员姓名=王女士", "会员卡号=888****1234", "描述=充值100元，赠送10元，现金支付90元",
                      "推荐员工=李四", "推荐提成=20元", "操作员=操作员：小王", "时间=2024-03-15 09:30:00",
                      "店名=二店"}));
  EXPECT_EQ(shownCells(data_search_cells::sellers(), s),
            utf8List({"销售人员=李四", "累积销售数量=5", "销售提成金额=12.5元"}));
  // The right is switched off from here on, so the empty entities further down are read without it
  // too. Their full lists still contain the commission titles: in these two lists the column stays
  // and the text goes, unlike the bill lines, which lose the column.
  session.commissionVisible = false;
  EXPECT_EQ(cellUnder(data_search_cells::referrals(), c, u("推荐提成")), QString());
  EXPECT_EQ(cellUnder(data_search_cells::sellers(), s, u("销售提成金额")), QString());
  // Without a member, an operator or a store: an anonymous member and no store, never another one.
  EXPECT_EQ(shownCells(data_search_cells::referrals(), CommissionEntity()),
            utf8List({"会员姓名=匿名会员", "会员卡号=", "描述=", "推荐员工=", "推荐提成=", "操作员=操作员：",
                      "时间=1970-01-01 08:00:00", "店名="}));
  EXPECT_EQ(shownCells(data_search_cells::sellers(), SellCommisionEntity()),
            utf8List({"销售人员=", "累积销售数量=0", "销售提成金额="}));
}

TEST_F(DataSearchCellsTest, ReferralTotalsMarkAnotherStoresEmployeeAndShowCommissionsOnlyToThoseWhoMaySeeThem) {
  // The employee has a refId beside the employeeId and is marked as coming from another store. The
  // totals are sums of both sources: 2 + 1 = 3次, 100 + 500 = 600元 and 10 + 2.5 = 12.5元.
  const auto a = AuditRecommendCardEmployeeEntity::fromJson(json(R"({"name":"李四","employeeId":3,"refId":9,
      "cardDeductCount":2,"cardDeductMoney":100,"cardDeductSalary":10,"chargeDeductCount":1,"chargeDeductMoney":500,
      "chargeDeductSalary":2.5,"shopName":"二店"})"));
  struct Case {
    bool commissionVisible;
    AuditRecommendCardEmployeeEntity row;
    QStringList cells;
  } cases[] = {
      {true, a,
       utf8List({"员工=李四（跨店员工）", "总提成=12.5元", "推荐办卡=2次100元，提成10元", "推荐充值=1次500元，提成2.5元",
                 "总计推荐=3次600元，提成12.5元", "所在店铺=二店"})},
      {false, a,
       utf8List({"员工=李四（跨店员工）", "总提成=", "推荐办卡=2次100元", "推荐充值=1次500元", "总计推荐=3次600元",
                 "所在店铺=二店"})},
      {true, AuditRecommendCardEmployeeEntity(),
       utf8List({"员工=", "总提成=0元", "推荐办卡=0次0元，提成0元", "推荐充值=0次0元，提成0元", "总计推荐=0次0元，提成0元",
                 "所在店铺="})},
  };
  // Without the right, the commission part is cut from the end of each description while counts
  // and amounts remain, and the total commission column stays with an empty text. With the right,
  // an empty record reads 0元, so zero is shown here where the sellers' list leaves a blank.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cells.join(u(" ")).toStdString());
    session.commissionVisible = k.commissionVisible;
    EXPECT_EQ(shownCells(data_search_cells::referTotals(), k.row), k.cells);
  }
}

TEST_F(DataSearchCellsTest, LedgerTotalsNameTheGrandTotalOnlyWhileBothDirectionsAreListed) {
  // Index 0 marks a total and a type is not set, which makes it the grand total of income less
  // expenses. It may be negative, as the -5 shows.
  BalanceSummaryEntity grand;  // the page's own total
  grand.index = 0;
  grand.money = Money::fromYuan(-5);
  struct Case {
    const char* what;
    BalanceSummaryEntity row;
    bool bothWays;
    QStringList cells;
    const char* item;
  } cases[] = {
      {"the grand total of both directions", grand, true, utf8List({"名称=总计", "类型=总收入减总支出", "合计=-5元"}),
       "总收入减总支出，-5元"},
      {"the total of one direction", grand, false, utf8List({"名称=", "类型=总收入减总支出", "合计=-5元"}), ""},
      {"an item's income", BalanceSummaryEntity::fromJson(json(R"({"type":"RECEIPT","index":1,"money":300,"balanceItem":{"name":"房租"}})")),
       true, utf8List({"名称=房租", "类型=收入", "合计=300元"}), "房租，收入300元"},
      // The server's total of a direction keeps its own texts.
      {"the server's total of expenses", BalanceSummaryEntity::fromJson(json(R"({"type":"EXPENSE","index":0,"money":20.5})")),
       true, utf8List({"名称=", "类型=支出", "合计=20.5元"}), "总支出，20.5元"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The columns take a function and not a plain value for whether both directions are listed. It
    // refers to the current case, so the columns may not outlive this round of the loop.
    EXPECT_EQ(shownCells(data_search_cells::balanceTotals([&k] { return k.bothWays; }), k.row), k.cells);
    // The phone's row text follows the same distinction, but where the grid drops just the name of
    // the grand total, the row text becomes empty altogether.
    EXPECT_EQ(data_search_cells::balanceTotalItem(k.row, k.bothWays), u(k.item));
  }
}

TEST_F(DataSearchCellsTest, WorkDetailsAndSummariesShowTheirTimeCustomerAndDescription) {
  // Time and customer share one cell, and count, hours and commission the other, so the right to
  // see commissions changes the end of a text and not the number of columns.
  WorkEntity w = WorkEntity::fromJson(json(
      R"({"ename":"李四","sname":"足疗","serviceCount":1,"hours":1.5,"fixDeduct":12.5,"cname":"王女士","assignType":"APPOINT"})"));
  w.cdate = at(2024, 3, 15, 9, 30);
  session.commissionVisible = true;
  EXPECT_EQ(shownCells(data_search_cells::workDetails(), w),
            utf8List({"名称=2024年03月15日 09:30:00，王女士", "描述=1次1.5钟，提成12.5元"}));
  session.commissionVisible = false;
  // Without a customer the name reads "匿名客户", and a missing time is shown as the epoch.
  EXPECT_EQ(shownCells(data_search_cells::workDetails(), WorkEntity()),
            utf8List({"名称=1970年01月01日 08:00:00，匿名客户", "描述=0次0钟"}));
  // The summary is named after the service and carries neither a time nor a customer.
  const ConsumeDetailEntity line = ConsumeDetailEntity::fromJson(
      json(R"({"item":"足疗","serviceCount":1,"hours":1,"sname":"足疗","assignType":"CONDITION"})"));
  EXPECT_EQ(shownCells(data_search_cells::workSummaries(), line), utf8List({"名称=足疗", "描述=1次1钟"}));
}

TEST_F(DataSearchCellsTest, TillActsShowWhatMovedAndWhatIsLeftByKind) {
  // Three different amounts, so that a mix-up of the fields shows: cash 100, cash1 50.5 and cash2
  // 20.
  CashierLogEntity c = CashierLogEntity::fromJson(json(R"({"name":"小李","cash":100,"cash1":50.5,"cash2":20,
      "remark":"找零","operator":{"name":"小王"}})"));
  c.cdate = at(2024, 3, 15, 9, 30, 5);
  // The same fields change their role with the kind. At a handover (0) cash1 is taken away, cash
  // is left and cash2 remains. A withdrawal (1) leaves cash1, while kinds 2 and 3 leave cash2.
  // Kind 2 has no column for the employee on duty, and an unknown kind such as 4 has no columns at
  // all.
  struct Case {
    qint64 kind;
    QStringList cells;
  } cases[] = {
      {0, utf8List({"接班员工=小李", "当班员工=小王", "当班人员取走金额=50.5元", "留给接班人员金额=100元",
                    "接班人员剩余金额=20元", "交接日期=2024年03月15日 09:30:05", "备注=找零"})},
      {1, utf8List({"提款人员=小李", "当班员工=小王", "提款金额=100元", "提款后剩余金额=50.5元",
                    "提款日期=2024年03月15日 09:30:05", "备注=找零"})},
      {2, utf8List({"放款人员=小李", "放款金额=100元", "放款后剩余金额=20元", "放款日期=2024年03月15日 09:30:05",
                    "备注=找零"})},
      {3, utf8List({"被提款人员=小李", "当班员工=小王", "提款金额=100元", "提款后剩余金额=20元",
                    "提款日期=2024年03月15日 09:30:05", "备注=找零"})},
      {4, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(shownCells(data_search_cells::tillLog(k.kind), c), k.cells);
  }
  // An empty withdrawal keeps its six columns; the amounts read 0元 and the time is the epoch.
  EXPECT_EQ(shownCells(data_search_cells::tillLog(1), CashierLogEntity()),
            utf8List({"提款人员=", "当班员工=", "提款金额=0元", "提款后剩余金额=0元", "提款日期=1970年01月01日 08:00:00",
                      "备注="}));
}

TEST_F(DataSearchCellsTest, OnceCardLogsAndServiceTotals) {
  // The infos are JSON text inside a string, and num counts tenths of a service: 10 is 1次 and 20
  // is 2次. The second entry comes first in the text. The recharge_money is given but does not
  // appear in the cell.
  OnceCardLogEntity log = OnceCardLogEntity::fromJson(json(R"({"action":"RECHARGE","recharge_money":5000,
      "infos":"[{\"serviceName\":\"A\",\"num\":10},{\"serviceName\":\"B\",\"num\":20}]",
      "customer":{"grade":{"name":"次卡"}},"operator":{"name":"小王"},"console":"PC"})"));
  log.cdate = at(2024, 3, 15, 9, 30, 5);
  EXPECT_EQ(shownCells(data_search_cells::onceCardLogs(), log),
            utf8List({"日志类型=次卡充值日志", "会员信息=会员卡充值日志，次卡，获得服务：B2次，A1次",
                      "操作时间=2024年03月15日 09:30:05", "操作员=小王", "操作设备=PC"}));
  // Without an action the entry is taken for the creation of a card.
  EXPECT_EQ(shownCells(data_search_cells::onceCardLogs(), OnceCardLogEntity()).mid(0, 1), utf8List({"日志类型=次卡创建日志"}));

  // The two APPOINT entries are added up: 1 + 2 = 3次 and 1 + 1.5 = 2.5钟. CONDITION is not in the
  // list and reads 0次0钟. The overall count and hours come from the record's own fields; the
  // assigns would add up to 10次 and 9钟.
  const ServiceRecordEntity r = ServiceRecordEntity::fromJson(json(R"({"sname":"足疗","serviceCount":3,"hours":4.5,
      "shouldPay":300,"realPay":280,"assigns":[{"assignType":"QUEUE","count":2,"hour":2},
      {"assignType":"APPOINT","count":1,"hour":1},{"assignType":"APPOINT","count":2,"hour":1.5},
      {"assignType":"ADD","count":1,"hour":0.5},{"assignType":"TEMP","count":4,"hour":4}]})"));
  EXPECT_EQ(shownCells(data_search_cells::serviceTotals(), r),
            utf8List({"服务名称=足疗", "服务总次数=3.0", "服务总钟数=4.5", "服务总应收=300元", "服务总实收=280元",
                      "轮钟=2次2钟", "点钟=3次2.5钟", "选钟=0次0钟", "加钟=1次0.5钟", "不排钟=4次4钟"}));
  // The total count keeps one decimal, so 3 reads 3.0 and a half service is not rounded away.
  EXPECT_EQ(cellUnder(data_search_cells::serviceTotals(), ServiceRecordEntity::fromJson(json(R"({"serviceCount":2.5})")),
                      u("服务总次数")),
            u("2.5"));
}

TEST_F(DataSearchCellsTest, SoldLinesAndStockInsShowTheirGoodsPaymentAndTime) {
  // The payment here is called "现金" while the session's name for the same id is "现金支付". The two
  // lists differ in which they use: sold lines show the second, stock entries the first.
  session.payments = {PaymentEntity::fromJson(json(R"({"id":-1,"name":"现金"})"))};
  session.goodNames = {{8, u("精油")}};
  const SupplyDetailEntity line = SupplyDetailEntity::fromJson(json(R"({"gname":"精油","goodCount":2,"paymentId":-1,
      "ename":"小王","commission":5,"storeId":2,"cdate":1710466205000,"operator":{"name":"前台"}})"));
  session.commissionVisible = true;
  EXPECT_EQ(shownCells(data_search_cells::soldLines(), line),
            utf8List({"商品名称=精油", "销售数量=2", "支付方式=现金支付", "销售人员=小王", "销售提成=5元", "操作员=前台",
                      "时间=2024年03月15日 09:30:05", "店名=二店"}));
  session.commissionVisible = false;
  // An empty string is compared, so this holds whether the column is gone or its cell is empty.
  EXPECT_EQ(cellUnder(data_search_cells::soldLines(), line, u("销售提成")), QString());

  // The price is the amount of the whole purchase: 250 for 5 pieces is shown as 250元 and not
  // multiplied. The goods name is looked up by id 8, as the entry has none of its own.
  const SupplyExpenseEntity buy = SupplyExpenseEntity::fromJson(
      json(R"({"goodId":8,"goodCount":5,"price":250,"paymentId":-1,"cdate":1710466205000,"remark":"补货",
               "operator":{"name":"王经理"}})"));
  EXPECT_EQ(shownCells(data_search_cells::stockIns(), buy),
            utf8List({"商品名称=精油", "采购数量=5个", "采购金额=250元", "支付方式=现金", "操作员=王经理",
                      "入库时间=2024年03月15日 09:30:05", "备注=补货"}));
  // A deleted goods item keeps the line's own name; a deleted payment names none.
  const SupplyExpenseEntity gone =
      SupplyExpenseEntity::fromJson(json(R"({"goodId":99,"gname":"旧精油","paymentId":77,"cdate":0})"));
  // The missing count and price read 0个 and 0元, and the date of 0 is shown as the epoch.
  EXPECT_EQ(shownCells(data_search_cells::stockIns(), gone),
            utf8List({"商品名称=旧精油", "采购数量=0个", "采购金额=0元", "支付方式=", "操作员=",
                      "入库时间=1970年01月01日 08:00:00", "备注="}));
}

TEST_F(DataSearchCellsTest, BillsShowTheMemberOrTheTotalsTitleWhoTookThemAndWhere) {
  // The bill has no time, is not settled and its customer name is null, which reads "匿名". The
  // expected description is taken from getDs(), so these cases check that the cell uses it, not
  // how it is worded.
  ConsumeEntity b = ConsumeEntity::fromJson(json(R"({"id":3,"cname":null,"console":"前台","gradeName":"金卡",
      "serial":"8001","storeId":2,"remark":"挂账","consumeDetail":[{"serviceId":3,"sname":"足疗","serviceCount":1}]})"));
  // Id 0 makes it the totals row: its item stands in the name column, and the description sums up
  // the amounts. No count is given, hence 共0笔.
  ConsumeEntity total = ConsumeEntity::fromJson(json(R"({"id":0,"item":"合计","shouldPay":300,"realPay":280})"));
  struct Case {
    const char* what;
    QList<ListColumn<ConsumeEntity>> columns;
    ConsumeEntity row;
    QStringList cells;
  } cases[] = {
      {"a walk-in's bill without a time", data_search_cells::bills(), b,
       utf8List({"会员姓名=匿名", "会员卡类型=金卡"}) << u("消费内容=") + b.getDs() << utf8List({"操作员=前台", "时间=", "备注=挂账"})},
      {"the totals row", data_search_cells::bills(), total,
       utf8List({"会员姓名=合计", "会员卡类型=", "消费内容=总计：共0笔消费，账单总应收300元，总实收280元", "操作员=", "时间=", "备注="})},
      {"a quick bill names the store", data_search_cells::quickBills(), b,
       utf8List({"客户姓名=匿名"}) << u("描述=") + b.getDs() << utf8List({"操作员=前台", "时间=", "操作店=二店", "备注=挂账"})},
      {"a bill of another store, not settled", data_search_cells::jumpBills(), b,
       utf8List({"会员姓名=匿名", "会员类型=金卡", "会员卡号=8001", "服务项目信息=足疗(1.0)次，单次结算金额：0元",
                 "结账时间=", "状态=未结算"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(shownCells(k.columns, k.row), k.cells);
  }
  // The same bill is now filled in to show the other branch of each cell: the state turns to
  // "已结算", the cashier's name is put before the console, and the time appears.
  b.settled = true;
  b.oname = u("小张");
  b.cdate = at(2024, 1, 5, 9, 5);
  EXPECT_EQ(cellUnder(data_search_cells::bills(), b, u("操作员")), u("小张，前台"));
  EXPECT_EQ(cellUnder(data_search_cells::bills(), b, u("时间")), u("2024年01月05日 09:05:00"));
  EXPECT_EQ(cellUnder(data_search_cells::jumpBills(), b, u("状态")), u("已结算"));
}

TEST_F(DataSearchCellsTest, EmployeeServicesNameTheEmployeeHerServicesAndStore) {
  // The employee with a refId is marked "跨店", and her total is the sum of the kinds: 1 + 2 = 3次
  // and 1.5 + 3 = 4.5钟. Kinds without a count are left out of the text. A record without a name is
  // the total row and is called "总计".
  struct Case {
    const char* what;
    bool commission;
    const char* json;
    QStringList cells;
  } cases[] = {
      {"an employee of another store", false,
       R"({"name":"刘芳","refId":12,"employeeId":30,"shopName":"一店","queueCount":2,"queueHour":3,"appointCount":1,"appointHour":1.5})",
       utf8List({"名称=刘芳（跨店）", "描述=点钟1次1.5钟，轮钟2次3钟，总钟数3次4.5钟", "店名=一店"})},
      {"the total row, the commission to who may see it", true, R"({"deductSalary":12})",
       utf8List({"名称=总计", "描述=总钟数0次0钟，提成12元", "店名="})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must precede the call below, which builds the columns and reads the cells in one go.
    session.commissionVisible = c.commission;
    EXPECT_EQ(shownCells(data_search_cells::employeeServices(), AuditEmployeeEntity::fromJson(json(c.json))), c.cells);
  }
}
