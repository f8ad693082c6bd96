// What a linked phone can have printed is in the demo store, answered by id, and reads as
// the client's records.

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

// Looks up seeded records by id and parses bills and log entries with the client's own entity
// classes, so a field that the store and the client name differently shows up as a failed check.
// It uses the shared fixture directly and only reads.
TEST_F(StandinFixture, SeededConsumptionRechargeAndTransferAnswerById) {
  const QString token = signIn(QStringLiteral("13800138001"));
  const Json bill = store(QStringLiteral("api/consume/query.do"), token, {{QStringLiteral("id"), QStringLiteral("1")}});
  ASSERT_EQ(bill.value("code", 0), 200) << dumpJson(bill);
  const ConsumeEntity consumption = ConsumeEntity::fromJson(bill["object"]);
  EXPECT_EQ(consumption.customerId, 1);
  EXPECT_EQ(consumption.serial, QStringLiteral("8001"));
  // Must hold before the first detail line is indexed.
  ASSERT_EQ(consumption.consumeDetail.size(), 1);
  EXPECT_EQ(consumption.consumeDetail[0].sname, QString::fromUtf8("足疗"));

  const Json recharge = store(QStringLiteral("api/query/query.do"), token, {{QStringLiteral("id"), QStringLiteral("1")}});
  const SecureLogEntity log = SecureLogEntity::fromJson(recharge["object"]);
  // The customer is optional in the entity and is dereferenced next.
  ASSERT_TRUE(log.customer);
  EXPECT_EQ(log.customer->serial, QStringLiteral("8001"));
  EXPECT_EQ(log.fee1, Money::fromYuan(500));

  // Entries 2 and 3 both have to carry print data, with at least three elements each; the streamed
  // id tells which one failed.
  for (const char* id : {"2", "3"}) {
    const Json half = store(QStringLiteral("api/query/query.do"), token, {{QStringLiteral("id"), QString::fromLatin1(id)}});
    const SecureLogEntity t = SecureLogEntity::fromJson(half["object"]);
    ASSERT_TRUE(t.transferPrintData) << id;
    EXPECT_GE(t.transferPrintData->size(), 3) << id;
  }
  const Json customer = store(QStringLiteral("api/customer/query.do"), token, {{QStringLiteral("id"), QStringLiteral("1")}});
  EXPECT_EQ(customer["object"].value("serial", std::string()), "8001");
}

}  // namespace tallora::standin::test
