// The rows of the employee statistics: an employee's days and their texts, and the income
// rows' texts (their cells and the fold's figures are the statistics cells' test's).

#include "core/entity/zelto/staff_stat_entity.h"
#include "fixture.h"

using namespace tallora;
using test::json;
using test::u;

namespace {

class StaffStatRows : public test::RecordTest {};

// Takes a JSON array and keeps its order, so a test can find a row by its position.
QList<IncomeCountEntity> incomeRows(const char* text) {
  QList<IncomeCountEntity> out;
  for (const Json& j : json(text)) out.append(IncomeCountEntity::fromJson(j));
  return out;
}

}  // namespace

TEST_F(StaffStatRows, ADayShowsItsDateAndTheAssignTypesWithServices) {
  // The count of 2.7 is there to show the cut: it prints as 2, and the total of 2.7 and 1 prints
  // as 3. Hours keep their fraction: 1.5 + 1 = 2.5.
  const auto day = EmployeeAuditCashier::fromJson(json(R"({"day":20240105,"queueCount":2.7,"queueHour":1.5,
      "queueCommission":30,"addWorkCount":1,"addWorkHour":1,"addWorkCommission":12.5,"serviceId":8})"));
  EXPECT_EQ(day.dayText(), u("2024-01-05"));
  EXPECT_EQ(day.getItem(), u("2024-01-05"));
  // Counts are cut to whole services in the text; commissions only for who may see them.
  EXPECT_EQ(day.getDescription(), u("轮钟2次，1.5钟；加班1次，1钟；总计3次，2.5钟；"));
  // The right is looked up on each call, so the same day object now adds the commissions: 30 +
  // 12.5 = 42.5.
  ctx.commissionVisible = true;
  EXPECT_EQ(day.getDescription(), u("轮钟2次，1.5钟，30元；加班1次，1钟，12.5元；总计3次，2.5钟，42.5元；"));

  // Names come from the context by service id; id 9 has no entry there and gives an empty text.
  ctx.serviceNames.insert(8, u("足疗"));
  EXPECT_EQ(day.findItem(1), u("足疗"));
  EXPECT_EQ(EmployeeAuditCashier::fromJson(json(R"({"serviceId":9})")).findItem(1), QString());

  // A missing day, one of seven digits and one of nine all give an empty text, not a wrong date.
  for (const char* text : {R"({})", R"({"day":2024015})", R"({"day":202401050})"})
    EXPECT_EQ(EmployeeAuditCashier::fromJson(json(text)).dayText(), QString()) << text;
  EXPECT_EQ(EmployeeAuditCashier::fromJson(json("{}")).getDescription(), QString());
}

TEST_F(StaffStatRows, ADayCarriesItsServicesAndWritesEveryKey) {
  const auto day = EmployeeAuditCashier::fromJson(
      json(R"({"day":20240105,"services":[{"serviceId":3,"appointCount":1},{"serviceId":4}]})"));
  ASSERT_TRUE(day.services);
  ASSERT_EQ(day.services->size(), 2);
  EXPECT_EQ(day.services->at(0).serviceId, 3);
  EXPECT_EQ(day.services->at(0).appointCount, 1);
  // An unset field is still written, as null, so the number of keys does not depend on the data.
  const Json bare = EmployeeAuditCashier().toJson();
  EXPECT_EQ(bare.size(), 25u);
  EXPECT_TRUE(bare["services"].is_null());
  EXPECT_EQ(RankDailyEntity().toJson().size(), 15u);
}

TEST_F(StaffStatRows, IncomeTextNamesTheCommissionOnlyToWhoMaySeeIt) {
  const QList<IncomeCountEntity> folded = IncomeCountEntity::foldByEmployee(incomeRows(
      R"([{"serviceCount":3,"hours":2.5,"realPay":70,"realMoney":48,"fixDeduct":12,"serviceEmployee":{"id":7,"sn":"07","name":"李四"}}])"));
  // One employee gives two rows, because the fold puts the total in front.
  ASSERT_EQ(folded.size(), 2);
  EXPECT_EQ(folded[0].getItem(), u("总计"));
  EXPECT_EQ(folded[1].getItem(), u("07号，李四"));
  // The bonus part is 70 - 48 = 22, and the rate is 12 / 48 = 25%, taken from the principal and
  // not from the 70.
  EXPECT_EQ(folded[1].getDescription(),
            u("服务次数3次，服务钟数2.5钟，创收70元，创收本金48元，创收赠金：22元，创收率25.0000%"));
  ctx.commissionVisible = true;
  EXPECT_EQ(folded[1].getDescription(),
            u("服务次数3次，服务钟数2.5钟，创收70元，创收本金48元，创收赠金：22元，提成12元，创收率25.0000%"));
}
