// The checkout's endpoints on the demo store: the member's bills of a business day, and
// deleting a bill with its goods sale, the reason kept.

#include "core/entity/zelto/consume_entity.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

TEST_F(StandinFixture, CheckoutCountsDeletesAndStock) {
  const QString token = signIn(QStringLiteral("13800138001"));
  const Json bill = store(QStringLiteral("api/consume/query.do"), token, {{QStringLiteral("id"), QStringLiteral("21")}});
  ASSERT_EQ(bill.value("code", 0), 200) << dumpJson(bill);
  // The bill is read with the client's own entity, so the answer must also have the shape the
  // client can parse.
  const ConsumeEntity stored = ConsumeEntity::fromJson(bill["object"]);
  ASSERT_EQ(stored.supplys.size(), 1);
  // The day is taken from the bill itself, so the count does not depend on when the test runs.
  const QString day = QString::number(stored.cdate.value_or(0));
  // Asks the server anew on each call, so it can be used before and after the delete. An answer
  // without a number gives -1, which no real count can equal.
  auto count = [&] {
    const Json j = store(QStringLiteral("api/customer/queryconsumecount.do"), token,
                         {{QStringLiteral("customerId"), QStringLiteral("1")}, {QStringLiteral("date"), day}});
    return j.value("object", qint64(-1));
  };
  EXPECT_EQ(count(), 2);  // bills 1 and 21
  // Here 21 is a member's id, not the bill's: a member without bills that day gets a plain 0 and
  // no error.
  EXPECT_EQ(store(QStringLiteral("api/customer/queryconsumecount.do"), token,
                  {{QStringLiteral("customerId"), QStringLiteral("21")}, {QStringLiteral("date"), day}})
                .value("object", qint64(-1)),
            0);

  // Without a remark the delete is refused as incomplete, and the bill must survive it, since the
  // later delete of the same id succeeds.
  const Json noReason = store(QStringLiteral("api/consume/delete.do"), token, {{QStringLiteral("id"), QStringLiteral("21")}});
  EXPECT_EQ(noReason.value("code", 0), 4001);
  // The goods sale has its own id and its own delete call, made before the bill's.
  const Json sale = store(QStringLiteral("api/expense/deletesell.do"), token,
                          {{QStringLiteral("id"), QStringLiteral("21")}, {QStringLiteral("remark"), QStringLiteral("录错")}});
  EXPECT_EQ(sale.value("code", 0), 200) << dumpJson(sale);
  const Json gone = store(QStringLiteral("api/consume/delete.do"), token,
                          {{QStringLiteral("id"), QStringLiteral("21")}, {QStringLiteral("remark"), QStringLiteral("录错")},
                           {QStringLiteral("sendWx"), QStringLiteral("false")}});
  EXPECT_EQ(gone.value("code", 0), 200) << dumpJson(gone);
  EXPECT_EQ(count(), 1);

  const Json stock = store(QStringLiteral("api/expense/querystatus.do"), token);
  // Starts at -1 so that a missing row for good 2, or a row without a count, fails the check
  // instead of passing as some stock.
  qint64 lavender = -1;
  for (const Json& row : stock["items"])
    if (row.value("goodId", qint64(0)) == 2) lavender = row.value("goodCount", qint64(-1));
  EXPECT_EQ(lavender, 2);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

// A bill takes the card once: the password is checked for everyone but the boss, the card
// pays from its money first, a short card is refused without debt, and a serial sent again
// answers the first bill.
TEST_F(StandinFixture, CheckoutTakesTheCardOnce) {
  const QString cashier = signIn(QStringLiteral("13800138002"));
  // Builds a bill without service lines, where one amount fills the paid, received and receivable
  // fields. Payment -2 is the member's card, and sn is the serial by which the server recognises a
  // repeat.
  auto bill = [](qint64 customer, double amount, const char* sn) {
    return QString::fromStdString(dumpJson(Json{{"customerId", customer}, {"majorPaymentId", -2},
                                                {"majorPaymentValue", amount}, {"realPay", amount},
                                                {"shouldPay", amount}, {"points", 0}, {"sn", sn},
                                                {"consumeDetail", Json::array()}}));
  };
  // The auto return type makes a copy of the member, so it outlives the temporary reply it is
  // taken from. Every call reads the card afresh.
  auto member = [&](const char* id) {
    return store(QStringLiteral("api/customer/query.do"), cashier, {{QStringLiteral("id"), QString::fromUtf8(id)}})["object"];
  };
  const QString digest = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
  // Carries the serial a-1 that the next request uses too: a refused bill must not use the serial
  // up.
  const Json wrong = store(QStringLiteral("api/consume/create.do"), cashier,
                           {{QStringLiteral("consume"), bill(1, 1100, "a-1")}, {QStringLiteral("password"), QStringLiteral("x")}});
  EXPECT_EQ(wrong.value("code", 0), 4000) << dumpJson(wrong);
  const Json first = store(QStringLiteral("api/consume/create.do"), cashier,
                           {{QStringLiteral("consume"), bill(1, 1100, "a-1")}, {QStringLiteral("password"), digest}});
  ASSERT_EQ(first.value("code", 0), 200) << dumpJson(first);
  const Json again = store(QStringLiteral("api/consume/create.do"), cashier,
                           {{QStringLiteral("consume"), bill(1, 1100, "a-1")}, {QStringLiteral("password"), digest}});
  ASSERT_EQ(again.value("code", 0), 200);
  EXPECT_EQ(again["object"]["id"], first["object"]["id"]);
  const Json after = member("1");
  // Money is emptied before bonus is touched. What is left shows that the 1100 was taken once:
  // 1100 + 100 means 1200 on the card, too little for a second charge.
  EXPECT_EQ(after.value("money", -1.0), 0.0);
  EXPECT_EQ(after.value("bonus", -1.0), 100.0);

  const Json shortCard = store(QStringLiteral("api/consume/create.do"), cashier,
                               {{QStringLiteral("consume"), bill(6, 500, "a-2")}});
  EXPECT_EQ(shortCard.value("code", 0), 4000) << dumpJson(shortCard);
  // Card 6 holds 300 against a bill of 500, and a refusal must not take a part of it.
  EXPECT_EQ(member("6").value("money", -1.0), 300.0);
  const QString boss = signIn(demo::kBossLogin);
  // No password field is sent at all, which the boss's session is allowed.
  const Json byBoss = store(QStringLiteral("api/consume/create.do"), boss, {{QStringLiteral("consume"), bill(2, 100, "a-3")}});
  EXPECT_EQ(byBoss.value("code", 0), 200) << dumpJson(byBoss);
}

}  // namespace tallora::standin::test

namespace tallora::standin::test {

// 郑伟's once-card items pay his bills by counts: a bill takes them (his card holds no money
// and none is taken), a shortfall is refused by the service's name, a corrected bill gives
// the old counts back before it takes the new, and a deleted one gives them all back.
TEST_F(StandinFixture, OnceCardBillsTakeAndGiveBackCounts) {
  const QString cashier = signIn(QStringLiteral("13800138002"));
  // Answers how many once-card items the member has and the count left on the undated one of
  // service 1. The items are JSON text inside the JSON answer, so they are parsed a second time.
  auto footLeft = [&] {
    const Json m = store(QStringLiteral("api/customer/query.do"), cashier, {{QStringLiteral("id"), QStringLiteral("4")}});
    const Json items = Json::parse(m["object"].value("onceCardInfos", std::string("[]")));
    qint64 undated = -1;
    // An item without a vTime reads as -1, so only one that really says 0 is taken as undated.
    for (const Json& it : items)
      if (it.value("serviceId", 0) == 1 && it.value("vTime", qint64(-1)) == 0) undated = it.value("num", qint64(-1));
    return std::make_pair(qint64(items.size()), undated);
  };
  // Counts are in tenths: 10 is one service, written as 1.0 in serviceCount. The money stays at
  // 88.0 whatever the count, and the used items are again dumped to text within the line.
  auto bill = [](qint64 tenths, const char* sn) {
    const Json used = Json::array({Json{{"serviceId", 1}, {"num", tenths}, {"vTime", 0}, {"newPrice", 8800}}});
    return QString::fromStdString(dumpJson(Json{
        {"customerId", 4}, {"majorPaymentId", -2}, {"majorPaymentValue", 88.0}, {"realPay", 88.0}, {"sn", sn},
        {"consumeDetail", Json::array({Json{{"serviceId", 1}, {"sname", "足疗"}, {"serviceCount", tenths / 10.0},
                                            {"onceCardInfos", used.dump()}}})}}));
  };
  EXPECT_EQ(footLeft(), std::make_pair(qint64(12), qint64(80)));

  const Json made = store(QStringLiteral("api/consume/create.do"), cashier, {{QStringLiteral("consume"), bill(10, "o-1")}});
  ASSERT_EQ(made.value("code", 0), 200) << dumpJson(made);
  // 80 - 10 = 70.
  EXPECT_EQ(footLeft().second, 70);
  // 90 tenths against the 70 left: the whole bill is refused and the count stays where it was.
  const Json tooMany = store(QStringLiteral("api/consume/create.do"), cashier, {{QStringLiteral("consume"), bill(90, "o-2")}});
  EXPECT_EQ(tooMany.value("code", 0), 4000);
  EXPECT_EQ(tooMany.value("result", std::string()), "足疗次数不足");
  EXPECT_EQ(footLeft().second, 70);

  const QString id = QString::number(made["object"].value("id", qint64(0)));
  const Json corrected = store(QStringLiteral("api/consume/updatev2.do"), cashier,
                               {{QStringLiteral("id"), id}, {QStringLiteral("consume"), bill(20, "o-1")}});
  ASSERT_EQ(corrected.value("code", 0), 200) << dumpJson(corrected);
  // The old 10 goes back before the new 20 is taken: 70 + 10 - 20 = 60. Taking 20 without giving
  // back would leave 50.
  EXPECT_EQ(footLeft().second, 60);
  const Json gone = store(QStringLiteral("api/consume/delete.do"), cashier,
                          {{QStringLiteral("id"), id}, {QStringLiteral("remark"), QStringLiteral("录错")}});
  ASSERT_EQ(gone.value("code", 0), 200) << dumpJson(gone);
  // 60 + 20 = 80. The unchanged 12 shows that the counts returned to the existing item and did not
  // open a new one.
  EXPECT_EQ(footLeft(), std::make_pair(qint64(12), qint64(80)));
}

}  // namespace tallora::standin::test
