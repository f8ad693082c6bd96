// The staff area's grid cells: a record's columns as "title=text" in the grid's order, so a
// changed text, title or order fails.

#include <gtest/gtest.h>

#include "support/fake_record_context.h"
#include "support/test_util.h"
#include "support/ui/grid_texts.h"
#include "ui/pages/staff/staff_cells.h"

using namespace tallora;
using namespace tallora::test;

// The times are expected eight hours ahead of UTC: 1710466205000 ms is 01:30:05 UTC and must read
// 09:30:05. In the second case the absent cdate counts as 0, hence 08:00:00 on the first day of
// 1970. A state that isn't recognised leaves its own text blank, but the separator and the time
// stay.
TEST(StaffCells, ApplicationsShowTheApplicantAndTheStateWithItsTime) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      // 2024-03-15 09:30:05 in Shanghai.
      {R"({"name":"小王","tel":"139","remark":"我是小王","state":"NOT_HANDLED","cdate":1710466205000})",
       utf8List({"姓名=小王", "电话号码=139", "验证信息=我是小王", "状态及申请时间=尚未处理，申请时间：2024-03-15 09:30:05"})},
      {R"({"name":"小李","state":"UNKNOWN"})",
       utf8List({"姓名=小李", "电话号码=", "验证信息=", "状态及申请时间=，申请时间：1970-01-01 08:00:00"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(staff_cells::applications(), ApplicationEntity::fromJson(json(k.json))), k.cells);
  }
}

// The scheme that the commission cells read is static on ServiceItemEntity, not part of a service,
// so it outlives a test unless it is cleared.
class StaffCommissionCells : public ::testing::Test {
 protected:
  // Clearing in the destructor also covers a test that ended early on a fatal failure. Otherwise
  // the next test's "no scheme yet" check would see this scheme.
  ~StaffCommissionCells() override { ServiceItemEntity::setCurrentDeduct(std::nullopt); }
  // The id is optional so that a service without one can be built; it is what the scheme's maps
  // are looked up by.
  static ServiceItemEntity service(std::optional<qint64> id) {
    ServiceItemEntity s;
    s.id = id;
    s.item = u("足疗");
    return s;
  }
};

TEST_F(StaffCommissionCells, EachLayoutShowsTheServicesCommissionUnderTheOpenedScheme) {
  // Kept as a constant because two situations must give exactly this row: no scheme set at all,
  // and a service whose id is missing.
  const QStringList none = utf8List({"服务名称=足疗", "轮钟提成=0元", "点钟提成=0元", "选钟提成=0元", "不排钟提成=0元",
                                     "加钟提成=0元", "加班钟提成=0元"});
  // No scheme yet: every commission reads 0.
  EXPECT_EQ(shownCells(staff_cells::serviceCommissions(0), service(3)), none);

  // The inner key "3" is the service's id. The maps are filled sparsely and with differing
  // numbers, so a column that reads a wrong map shows a wrong value or a 0.
  ServiceItemEntity::setCurrentDeduct(DeductEntity::fromJson(json(R"({
      "perServiceFixedDeduct":{"3":12.5},"perServiceFixedDeductAddWork":{"3":8},
      "perServiceRatioDeductEx":{"3":7.5},"perServiceRatioDeductTemp":{"3":10},
      "perServiceRatioPairDeductEx":{"3":{"ratio":true,"value":10}},
      "perServiceRatioPairDeductCond":{"3":{"ratio":false,"value":12.5}},
      "perServiceRatioPairDeductAdd":{"3":{"ratio":true}},
      "perServiceLadderDeduct":{"3":{"ladders":{"0":10,"5":20}}}})")));
  // The layout picks which maps are read. Layout 0 takes fixed amounts (12.5 and 8), 2 turns the
  // ladder's steps 0 and 5 into "0~5" and "5以上", and 4 shows bare ratios. In 6 the pair's own flag
  // picks the unit: value 10 with ratio true is "10%", 12.5 with false is "12.5元". Layout 1 has no
  // columns.
  struct Case {
    qint64 layout;
    QStringList cells;
  } cases[] = {
      {0, utf8List({"服务名称=足疗", "轮钟提成=12.5元", "点钟提成=0元", "选钟提成=0元", "不排钟提成=0元", "加钟提成=0元",
                    "加班钟提成=8元"})},
      {2, utf8List({"服务名称=足疗", "阶梯方案=0~5提成10元，5以上提成20元"})},
      {4, utf8List({"服务名称=足疗", "轮钟比例=0", "点钟比例=7.5", "选钟比例=0", "不排钟比例=10", "加钟比例=0",
                    "加班钟比例=0"})},
      // A pair without a value counts 0.
      {6, utf8List({"服务名称=足疗", "轮钟提成=0元", "点钟提成=10%", "选钟提成=12.5元", "不排钟提成=0元", "加钟提成=0%",
                    "加班钟提成=0元"})},
      {1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.layout);
    EXPECT_EQ(shownCells(staff_cells::serviceCommissions(k.layout), service(3)), k.cells);
  }
  // A service without an id matches nothing.
  EXPECT_EQ(shownCells(staff_cells::serviceCommissions(0), service(std::nullopt)), none);
}

// The scheme's enum name must come out as its readable text. An empty record still fills its three
// columns, with a salary of 0 and blank texts.
TEST(StaffCells, TitlesShowTheirSalaryAndScheme) {
  struct Case {
    const char* json;
    QStringList cells;
  } cases[] = {
      {R"({"name":"技师","salary":3000,"deduct":"RATIO_DEDUCT_FOR_PRICE","vs":"VALID"})",
       utf8List({"名称=技师", "保底工资=3000元", "提成方案=所有服务按收入比例提成"})},
      {R"({})", utf8List({"名称=", "保底工资=0元", "提成方案="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    EXPECT_EQ(shownCells(staff_cells::titles(), TitleEntity::fromJson(json(k.json))), k.cells);
  }
}

TEST(StaffCells, EmployeesShowTheirRecordAndTheirPlaceInTheOrder) {
  const EmployeeItemEntity full = EmployeeItemEntity::fromJson(json(R"({"id":1,"sn":"8","name":"李四",
      "tel":"139","title":{"item":"技师"},"role":"EMPLOYEE","cloudId":5,"identity":"3301","gender":"MALE",
      "location":"浙江","address":"西湖路","remark":"老员工","lv":3})"));
  // A cloudId of 0 must read as not linked, just as a missing one would be expected to; 5 in the
  // full record reads as linked.
  const EmployeeItemEntity bare = EmployeeItemEntity::fromJson(json(R"({"id":2,"name":"王五","cloudId":0})"));
  // The shown cells are computed while the table is built, which lets three different grids share
  // one loop. A label takes the place of the JSON in the trace.
  struct Case {
    const char* what;
    QStringList shown;
    QStringList cells;
  } cases[] = {
      {"a linked employee", shownCells(staff_cells::employees(), full),
       utf8List({"工号=8", "员工姓名=李四", "电话号码=139", "员工职位=技师", "角色=员工", "关联状态=已关联",
                 "身份证号=3301", "性别=男性", "省市区=浙江", "家庭住址=西湖路", "备注=老员工"})},
      {"an unlinked one without details", shownCells(staff_cells::employees(), bare),
       utf8List({"工号=", "员工姓名=王五", "电话号码=", "员工职位=", "角色=", "关联状态=未关联", "身份证号=", "性别=",
                 "省市区=", "家庭住址=", "备注="})},
      {"in the order", shownCells(staff_cells::employeeOrder(), full), utf8List({"排序=3", "名称=8号，李四"})},
      // Without a place she is first; without a number she is named alone.
      {"in the order without a place", shownCells(staff_cells::employeeOrder(), bare),
       utf8List({"排序=1", "名称=王五"})},
      {"in the base turn order", shownCells(staff_cells::turnOrder(), full), utf8List({"名称=8号，李四", "备注=老员工"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.shown, k.cells);
  }
}

TEST(StaffCells, AccountantsAndShopLeadersShowTheirStores) {
  // The cells get store names from the installed session, so both its list and its id-to-name map
  // hold the two stores before install().
  FakeRecordContext session;
  Store first, second;
  first.id = 1;
  first.shopName = u("总店");
  second.id = 2;
  second.shopName = u("二店");
  session.storeList = {first, second};
  session.storeNames = {{1, u("总店")}, {2, u("二店")}};
  session.install();
  // bindStores is a text holding a list, and its order is kept: "[2,1]" gives 二店 before 总店. For
  // "[2,7]" the leader's cell keeps the separator before the nameless store. Without bindStores
  // the accountant reads 无 while the leader's cell is blank.
  struct Case {
    const char* json;
    QStringList accountant;
    QStringList leader;
  } cases[] = {
      // The accountant is named as the server words her; the leader by his name.
      {R"({"item":"周会计","name":"周","bindStores":"[2,1]"})", utf8List({"姓名=周会计", "可查看的店=二店，总店"}),
       utf8List({"店长=周", "可管理的店=二店，总店"})},
      // A store the session lacks: left out of the accountant's, nameless in the leader's.
      {R"({"item":"吴会计","name":"吴","bindStores":"[2,7]"})", utf8List({"姓名=吴会计", "可查看的店=二店"}),
       utf8List({"店长=吴", "可管理的店=二店，"})},
      {R"({"item":"郑会计","name":"郑"})", utf8List({"姓名=郑会计", "可查看的店=无"}), utf8List({"店长=郑", "可管理的店="})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    const EmployeeItemEntity e = EmployeeItemEntity::fromJson(json(k.json));
    EXPECT_EQ(shownCells(staff_cells::accountants(), e), k.accountant);
    EXPECT_EQ(shownCells(staff_cells::shopLeaders(), e), k.leader);
  }
}
