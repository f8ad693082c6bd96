// The employee report row: its totals, the merge of rows from several stores, and its texts.

#include "core/entity/zelto/audit_employee_entity.h"
#include "fixture.h"

using namespace tallora;
using test::json;
using test::u;

namespace {

// ctx comes from the base fixture and holds the rights that the texts consult. Decoding a row
// needs no fixture state, so row is static.
class AuditEmployee : public test::RecordTest {
 protected:
  static AuditEmployeeEntity row(const char* text) { return AuditEmployeeEntity::fromJson(json(text)); }
};

}  // namespace

// Sums over missing values give 0 and not a missing result. With the right switched on the
// commission is shown even at 0, and a row without a name takes the wording of the total row.
TEST_F(AuditEmployee, AnEmptyRowHasZeroTotalsAndShowsAsTheTotalRow) {
  const AuditEmployeeEntity e = row("{}");
  EXPECT_TRUE(e.storeRows.isEmpty());
  EXPECT_EQ(e.findTotalCount(), 0);
  EXPECT_EQ(e.findSupplySalary(), Money());
  EXPECT_EQ(e.getEmployeeServiceDescription(), u("总钟数0次0钟"));
  ctx.commissionVisible = true;
  EXPECT_EQ(e.getEmployeeServiceDescription(), u("总钟数0次0钟，提成0元"));
  // Every key is written, missing ones as null, in the codec's order.
  const Json j = e.toJson();
  EXPECT_EQ(j.size(), 42u);
  EXPECT_EQ(j.begin().key(), "shopName");
  EXPECT_TRUE(j["loan"].is_null());
}

// The registry returns a pointer without the concrete type, and static_pointer_cast does not check
// the target. The cast is valid because the name asked for is that of the type cast to.
TEST_F(AuditEmployee, TheRegistryMakesARowByItsTypeName) {
  const auto& reg = JsonConvertClassCollection::instance();
  ASSERT_TRUE(reg.containsKey(u("AuditEmployeeEntity")));
  const auto made = std::static_pointer_cast<AuditEmployeeEntity>(
      reg[u("AuditEmployeeEntity")](json(R"({"name":"刘芳","month":202612})")));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, u("刘芳"));
  EXPECT_EQ(made->month, 202612);
}

TEST_F(AuditEmployee, AppendAddsTheSumsAndKeepsWhoAndWhere) {
  AuditEmployeeEntity a = row(R"({"name":"刘芳","shopName":"一店","employeeId":4,"refId":4,"loan":100,
                                  "queueCount":2,"attendancePointEnabled":true})");
  const AuditEmployeeEntity b = row(R"({"name":"别人","shopName":"二店","employeeId":9,"refId":4,"queueCount":1.5})");
  // A value missing on one side counts as 0, so the loan stays 100, and the queue counts add up to
  // 2 + 1.5 = 3.5.
  a.append(b);
  EXPECT_EQ(a.loan, Money::fromYuan(100));
  EXPECT_EQ(a.queueCount, 3.5);
  EXPECT_EQ(a.paidSalary, Money());  // two missing values give 0, not missing
  EXPECT_FALSE(a.attendancePointEnabled.has_value());  // taken over, missing included
  // Name, shop and employee id stay those of the row appended to, although b has others, so it
  // matters which row is the target.
  EXPECT_EQ(a.name, u("刘芳"));
  EXPECT_EQ(a.shopName, u("一店"));
  EXPECT_EQ(a.employeeId, 4);
  EXPECT_EQ(a.refId, 4);
}

TEST_F(AuditEmployee, TitlesDescriptionsAndPayrollTexts) {
  // A refId that differs from employeeId marks the employee as coming from another store. An
  // equal, zero or missing refId adds no mark.
  EXPECT_EQ(row(R"({"name":"刘芳","refId":12,"employeeId":30})").getEmployeeServiceTitle(), u("刘芳（跨店）"));
  for (const char* same : {R"({"name":"刘芳","refId":30,"employeeId":30})", R"({"name":"刘芳","refId":0})", R"({"name":"刘芳"})"})
    EXPECT_EQ(row(same).getEmployeeServiceTitle(), u("刘芳")) << same;

  const AuditEmployeeEntity served = row(R"({"queueCount":2,"queueHour":3,"appointCount":1,"appointHour":1.5})");
  // The totals join both kinds of service: 1 + 2 = 3 times and 1.5 + 3 = 4.5 hours.
  EXPECT_EQ(served.getEmployeeServiceDescription(), u("点钟1次1.5钟，轮钟2次3钟，总钟数3次4.5钟"));

  const AuditEmployeeEntity pay = row(R"({"name":"刘芳","shopName":"一店","totalSalary":3000,"paidSalary":1000,"loan":500,
                                          "month":202401,"baseSalary":2000})");
  // The month's pay puts the paid and advanced parts back on top: 3000 + 1000 + 500 = 4500. Taking
  // them off again leaves 3000 to pay.
  EXPECT_EQ(pay.monthSalary(), Money::fromYuan(4500));
  EXPECT_EQ(pay.findSupplySalary(), Money::fromYuan(3000));
  EXPECT_EQ(pay.getItem(), u("刘芳，一店，当月工资：4500元，已发工资：1000.0，预提工资：500元，待发工资：3000元，总提成：0元"));
  EXPECT_EQ(pay.getDescription(), u("2024年01月，基础工资：2000元，加项：0元，减项：0元"));
  // Neither 2024 nor 0 is a year followed by a month, so the shop name takes the place of the
  // month.
  for (const char* shop : {R"({"month":2024,"shopName":"一店"})", R"({"month":0,"shopName":"一店"})"})
    EXPECT_TRUE(row(shop).getDescription().startsWith(u("一店，基础工资："))) << shop;

  const QString hidden = pay.getEmployeeFlowItem(false);
  EXPECT_TRUE(hidden.startsWith(u("加项总额0元，减项总额0元，预提工资500元，轮钟数，"))) << hidden.toStdString();
  EXPECT_TRUE(hidden.endsWith(u("总次数0"))) << hidden.toStdString();
  // Parts that are left out must take their separator with them. The flag passed as true below
  // adds the amount still due at the end.
  EXPECT_FALSE(hidden.contains(u("，，")));
  EXPECT_TRUE(pay.getEmployeeFlowItem(true).endsWith(u("剩余应发3000元")));
}
