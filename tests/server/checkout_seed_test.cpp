// The checkout's endpoints on the demo store: the member's bills of a business day, and
// deleting a bill with its goods sale, the reason kept.

#include "core/entity/zelto/consume_entity.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

TEST_F(StandinFixture, CheckoutCountsDeletesAndStock) {
  const QString token = signIn(QStringLiteral("13800138001"));
  const Json bill = store(QStringLiteral("api/consume/query.do"), token, {{QStringLiteral("id"), QStringLiteral("21")}});
  ASSERT_EQ(bill.value("code", 0), 200) << dumpJson(bill);
  const ConsumeEntity stored = ConsumeEntity::fromJson(bill["object"]);
  ASSERT_EQ(stored.supplys.size(), 1);
  const QString day = QString::number(stored.cdate.value_or(0));
  auto count = [&] {
    const Json j = store(QStringLiteral("api/customer/queryconsumecount.do"), token,
                         {{QStringLiteral("customerId"), QStringLiteral("1")}, {QStringLiteral("date"), day}});
    return j.value("object", qint64(-1));
  };
  EXPECT_EQ(count(), 2);  // bills 1 and 21
  EXPECT_EQ(store(QStringLiteral("api/customer/queryconsumecount.do"), token,
                  {{QStringLiteral("customerId"), QStringLiteral("21")}, {QStringLiteral("date"), day}})
                .value("object", qint64(-1)),
            0);

  const Json noReason = store(QStringLiteral("api/consume/delete.do"), token, {{QStringLiteral("id"), QStringLiteral("21")}});
  EXPECT_EQ(noReason.value("code", 0), 4001);
  const Json sale = store(QStringLiteral("api/expense/deletesell.do"), token,
                          {{QStringLiteral("id"), QStringLiteral("21")}, {QStringLiteral("remark"), QStringLiteral("录错")}});
  EXPECT_EQ(sale.value("code", 0), 200) << dumpJson(sale);
  const Json gone = store(QStringLiteral("api/consume/delete.do"), token,
                          {{QStringLiteral("id"), QStringLiteral("21")}, {QStringLiteral("remark"), QStringLiteral("录错")},
                           {QStringLiteral("sendWx"), QStringLiteral("false")}});
  EXPECT_EQ(gone.value("code", 0), 200) << dumpJson(gone);
  EXPECT_EQ(count(), 1);

  const Json stock = store(QStringLiteral("api/expense/querystatus.do"), token);
  qint64 lavender = -1;
  for (const Json& row : stock["items"])
    if (row.value("goodId", qint64(0)) == 2) lavender = row.value("goodCount", qint64(-1));
  EXPECT_EQ(lavender, 2);
}

}  // namespace tallora::standin::test
