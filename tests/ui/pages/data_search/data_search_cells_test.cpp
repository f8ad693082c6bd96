// The data searches' grid cells: for each list, a record's shown columns as "title=text" in
// the grid's order, so a changed text, title or order fails.

#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "ui/pages/data_search/data_search_cells.h"

using namespace tallora;
using namespace tallora::test;

namespace {

template <class T>
QStringList shownCells(const QList<ListColumn<T>>& all, const T& row) {
  const QList<ListColumn<T>> shown = list_columns::shown(all);
  const QHash<QString, QString> cells = list_columns::cells(shown, row);
  QStringList out;
  for (qsizetype i = 0; i < shown.size(); ++i) out << shown[i].title + "=" + cells.value(list_columns::keyAt(i));
  return out;
}

QStringList expected(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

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
       expected({"会员=王女士，金卡，888****1234，", "操作类型=开卡", "操作描述=备注：新客", "操作人=小王，PC设备",
                 "操作时间=2024年03月15日 09:30:05", "操作店铺=总店"})},
      {"the totals row names no member or operator and shows its text", data_search_cells::memberLog(false), totals,
       expected({"会员=", "操作类型=充值", "操作描述=合计：共3笔充值", "操作人=", "操作时间=2024年03月15日 09:30:05",
                 "操作店铺=总店"})},
      {"the recharges describe the totals row like an entry", data_search_cells::memberLog(true), totals,
       expected({"会员=", "操作类型=充值", "操作描述=现金支付，总计：共0笔充值，总充值0元，备注：新客", "操作人=",
                 "操作时间=2024年03月15日 09:30:05", "操作店铺=总店"})},
      {"a recharge record", data_search_cells::recharges(false), logOf(),
       expected({"会员姓名=王女士，金卡，888****1234，", "会员卡类型=金卡", "充值内容=备注：新客", "支付方式=现金支付",
                 "操作员=小王，PC设备", "时间=2024年03月15日 09:30:05", "备注=新客"})},
      {"the renewals' totals row", data_search_cells::recharges(true), totals,
       expected({"会员姓名=总计", "会员卡类型=", "续费内容=现金支付，总计：共0笔充值，总充值0元，备注：新客", "支付方式=现金支付", "操作员=小王，PC设备",
                 "时间=2024年03月15日 09:30:05", "备注=新客"})},
      {"the desk's record", data_search_cells::deskRecords(), logOf(),
       expected({"客户姓名=王女士，金卡，888****1234，", "操作内容=开卡：，备注：新客", "操作员=王经理",
                 "时间=2024年03月15日 09:30:05", "设备=PC"})},
      {"a transfer to a member without a name", data_search_cells::transfers(),
       logOf(R"(,"targetName":null,"targetSerial":"99990000","transMoney":100)"),
       expected({"转出会员姓名=王女士", "转出会员卡号=888****1234", "转入会员姓名=匿名", "转入会员卡号=999****0000",
                 "转账金额=100元", "备注=新客", "操作员=王经理", "时间=2024年03月15日 09:30:05"})},
      {"a card opened", data_search_cells::openedCards(), logOf(),
       expected({"会员姓名=王女士", "会员卡类型=金卡(储值)", "手机号码=138****1234", "操作类型=开卡",
                 "操作员=小王，PC设备", "时间=2024年03月15日 09:30:05", "备注=新客"})},
      {"a card changed", data_search_cells::changedCards(),
       logOf(R"(,"serialNew":"33334444","serialOld":"88881234")"),
       expected({"会员姓名=王女士，金卡，888****1234，", "新卡号=333****4444", "旧卡号=888****1234",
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
  EXPECT_EQ(shownCells(data_search_cells::memberLog(false), bare).mid(0, 1), expected({"会员=非会员"}));
  EXPECT_EQ(shownCells(data_search_cells::memberLog(false), bare).at(4), u("操作时间="));
  EXPECT_EQ(shownCells(data_search_cells::openedCards(), bare).mid(0, 3),
            expected({"会员姓名=非会员", "会员卡类型=", "手机号码="}));
  EXPECT_EQ(shownCells(data_search_cells::transfers(), bare).mid(0, 3),
            expected({"转出会员姓名=匿名", "转出会员卡号=", "转入会员姓名=匿名"}));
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
       expected({"技师=小王", "服务=足疗", "服务次数=1", "折合钟数=1.5", "上钟类型=选钟", "应收=100元", "实收=90元",
                 "本金=0元", "顾客=张三", "消费时间=1970年01月01日 08:00:00"}),
       expected({"员工姓名=李四", "服务名称=足疗", "服务次数=1次", "折合钟数=1.5钟", "排钟方式=点钟", "客户姓名=王女士",
                 "时间=2024年03月15日 09:30:00"})},
      {true,
       expected({"技师=小王", "服务=足疗", "服务次数=1", "折合钟数=1.5", "上钟类型=选钟", "提成=12元", "应收=100元",
                 "实收=90元", "本金=0元", "顾客=张三", "消费时间=1970年01月01日 08:00:00"}),
       expected({"员工姓名=李四", "服务名称=足疗", "服务次数=1次", "折合钟数=1.5钟", "排钟方式=点钟",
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
  EXPECT_EQ(shownCells(data_search_cells::takings(), e), expected({"姓名=李店长", "角色=店长", "剩余营业款=0元", "店面=总店"}));
  e.role = RoleEnum::CASHIER;
  e.cash = Money::fromYuan(300);
  EXPECT_EQ(shownCells(data_search_cells::takings(), e).mid(1, 2), expected({"角色=收银员", "剩余营业款=300元"}));
}
