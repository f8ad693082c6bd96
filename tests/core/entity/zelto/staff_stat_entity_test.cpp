// The rows of the employee statistics: an employee's days and their texts, the rankings'
// cells by kind, and the income rows folded per employee under "总计".

#include "core/entity/zelto/staff_stat_entity.h"
#include "fixture.h"

using namespace tallora;
using test::json;
using test::u;

namespace {

class StaffStatRows : public test::RecordTest {};

QList<IncomeCountEntity> incomeRows(const char* text) {
  QList<IncomeCountEntity> out;
  for (const Json& j : json(text)) out.append(IncomeCountEntity::fromJson(j));
  return out;
}

// One folded row as "shop|工号|name|count|hour|money|bonus|principal|deduct|rate".
QString incomeLine(const IncomeCountEntity& r) {
  const auto c = r.cellsIn(u("本店"));
  QStringList parts;
  for (const char* key : {"shop", "id", "name", "count", "times", "money", "bonus", "principal", "deduct", "percentage"})
    parts << c.value(QString::fromLatin1(key));
  return parts.join(QLatin1Char('|'));
}

}  // namespace

TEST_F(StaffStatRows, ADayShowsItsDateAndTheAssignTypesWithServices) {
  const auto day = EmployeeAuditCashier::fromJson(json(R"({"day":20240105,"queueCount":2.7,"queueHour":1.5,
      "queueCommission":30,"addWorkCount":1,"addWorkHour":1,"addWorkCommission":12.5,"serviceId":8})"));
  EXPECT_EQ(day.dayText(), u("2024-01-05"));
  EXPECT_EQ(day.getItem(), u("2024-01-05"));
  EXPECT_EQ(day.getTableColumns()["queueCount"], u("2.7"));
  EXPECT_EQ(day.getTableColumns()["totalCount"], u("3.7"));
  EXPECT_EQ(day.getTableColumns()["totalCommission"], u("42.5"));
  // Counts are cut to whole services in the text; commissions only for who may see them.
  EXPECT_EQ(day.getDescription(), u("轮钟2次，1.5钟；加班1次，1钟；总计3次，2.5钟；"));
  ctx.commissionVisible = true;
  EXPECT_EQ(day.getDescription(), u("轮钟2次，1.5钟，30元；加班1次，1钟，12.5元；总计3次，2.5钟，42.5元；"));

  ctx.serviceNames.insert(8, u("足疗"));
  EXPECT_EQ(day.findItem(1), u("足疗"));
  EXPECT_EQ(day.getTableColumns()["service"], u("足疗"));
  EXPECT_EQ(EmployeeAuditCashier::fromJson(json(R"({"serviceId":9})")).findItem(1), QString());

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
  const Json bare = EmployeeAuditCashier().toJson();
  EXPECT_EQ(bare.size(), 25u);
  EXPECT_TRUE(bare["services"].is_null());
  EXPECT_EQ(RankDailyEntity().toJson().size(), 15u);
}

TEST_F(StaffStatRows, RankCellsFollowTheRowsKind) {
  const Json row = json(R"({"date":"2024-01-05","serviceCount":12.0,"serviceHour":7.5,"item":"陈静","description":"服务12次"})");
  const struct {
    qint64 type;
    const char* name;
    const char* des;
  } cases[] = {{0, "2024-01-05", "12次"}, {1, "2024-01-05", "7.5钟"}, {2, "陈静", "服务12次"},
               {3, "陈静", "服务12次"},   {4, "陈静", "服务12次"},   {5, "陈静", "服务12次"}};
  for (const auto& k : cases) {
    RankDailyEntity r = RankDailyEntity::fromJson(row);
    r.type = k.type;
    EXPECT_EQ(r.getTableColumns()["name"], u(k.name)) << k.type;
    EXPECT_EQ(r.getTableColumns()["des"], u(k.des)) << k.type;
  }
  RankDailyEntity other = RankDailyEntity::fromJson(row);
  other.type = 9;
  EXPECT_TRUE(other.getTableColumns().isEmpty());
}

TEST_F(StaffStatRows, IncomeFoldsPerEmployeeUnderATotalRow) {
  ctx.storeNames.insert(3, u("二店"));
  const struct {
    const char* name;
    const char* rows;
    QStringList lines;
  } cases[] = {
      {"no rows: no total either", "[]", {}},
      {"one employee's rows summed into her last row; 12 of 48 is a quarter",
       R"([{"serviceCount":1,"hours":1.5,"realPay":30,"realMoney":20,"fixDeduct":5,"serviceEmployee":{"id":7,"sn":"06","name":"李四"}},
           {"serviceCount":2,"hours":1,"realPay":40,"realMoney":28,"fixDeduct":7,"serviceEmployee":{"id":7,"sn":"07","name":"李四","storeId":3}}])",
       {"总计|||3次|2.5钟|70元|22元|48元|12元|25.0000%", "二店|07号|李四|3次|2.5钟|70元|22元|48元|12元|25.0000%"}},
      {"first appearance orders the rows; rows without an employee are one; no store: the session's",
       R"([{"serviceCount":1,"realPay":10,"realMoney":10,"fixDeduct":1,"serviceEmployee":{"id":9,"name":"王五"}},
           {"serviceCount":1,"realPay":5,"realMoney":5},
           {"serviceCount":1,"realPay":20,"realMoney":20,"fixDeduct":4,"serviceEmployee":{"id":2,"name":"赵六","storeId":3}},
           {"serviceCount":2,"realPay":6,"realMoney":0},
           {"serviceCount":1,"realPay":30,"realMoney":30,"fixDeduct":3,"serviceEmployee":{"id":9,"name":"王五"}}])",
       {"总计|||6次|0钟|71元|6元|65元|8元|12.3077%", "本店||王五|2次|0钟|40元|0元|40元|4元|10.0000%",
        "本店|||3次|0钟|11元|6元|5元|0元|0.00000%", "二店||赵六|1次|0钟|20元|0元|20元|4元|20.0000%"}},
      {"no principal: rate 0", R"([{"serviceCount":1,"realPay":8,"realMoney":0,"fixDeduct":2,"serviceEmployee":{"id":1}}])",
       {"总计|||1次|0钟|8元|8元|0元|2元|0.00000%", "本店|||1次|0钟|8元|8元|0元|2元|0.00000%"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QList<IncomeCountEntity> folded = IncomeCountEntity::foldByEmployee(incomeRows(k.rows));
    QStringList lines;
    for (const IncomeCountEntity& r : folded) lines << incomeLine(r);
    EXPECT_EQ(lines, k.lines);
    for (qsizetype i = 0; i < folded.size(); ++i) EXPECT_EQ(folded[i].index, i);
  }
}

TEST_F(StaffStatRows, IncomeTextNamesTheCommissionOnlyToWhoMaySeeIt) {
  const QList<IncomeCountEntity> folded = IncomeCountEntity::foldByEmployee(incomeRows(
      R"([{"serviceCount":3,"hours":2.5,"realPay":70,"realMoney":48,"fixDeduct":12,"serviceEmployee":{"id":7,"sn":"07","name":"李四"}}])"));
  ASSERT_EQ(folded.size(), 2);
  EXPECT_EQ(folded[0].getItem(), u("总计"));
  EXPECT_EQ(folded[1].getItem(), u("07号，李四"));
  EXPECT_EQ(folded[1].getDescription(),
            u("服务次数3次，服务钟数2.5钟，创收70元，创收本金48元，创收赠金：22元，创收率25.0000%"));
  ctx.commissionVisible = true;
  EXPECT_EQ(folded[1].getDescription(),
            u("服务次数3次，服务钟数2.5钟，创收70元，创收本金48元，创收赠金：22元，提成12元，创收率25.0000%"));
}
