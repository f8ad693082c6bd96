// What the stand-in's answers let a caller learn of a card: every read, after a card bill and
// a transfer have named the member in logs and bills. The card password's digest pays with
// the card, so it leaves only with the member's own records, which the desk's password check
// compares with.

#include "lib/api/areas.h"
#include "lib/api/routes.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;

// 8001 (member 1) and 8002 have the card password 123456; the demo accounts the same.
const QString kCardDigest = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");

// Every endpoint that reads, the generic reads of every described module included.
QStringList everyStoreRead() {
  StoreRoutes routes;
  registerStoreAreas(routes);
  QStringList keys;
  for (const QString& key : routes.keys()) {
    const QString op = key.section(u'/', 1);
    const StoreEndpoint* e = routes.find(key);
    if ((e && e->readsOnly) || op.startsWith(QLatin1String("query")) || op.startsWith(QLatin1String("get")) ||
        key.startsWith(QLatin1String("excel/")) || key.startsWith(QLatin1String("audit")))
      keys << key;
  }
  for (const QString& module : routes.modules())
    for (const char* op : {"querylist", "querylistall", "query"}) keys << module + u'/' + QLatin1String(op);
  keys.sort();
  keys.removeDuplicates();
  return keys;
}

class StandinSecretsTest : public StandinFixture {
 protected:
  // A card bill and a transfer name member 1 in the books.
  void bookWithTheMember(const QString& boss) {
    const Json bill = store(QStringLiteral("api/consume/create.do"), boss,
                            {{QStringLiteral("consume"),
                              QString::fromStdString(dumpJson(Json{{"customerId", 1},
                                                                   {"majorPaymentId", -2},
                                                                   {"majorPaymentValue", 10},
                                                                   {"realPay", 10},
                                                                   {"shouldPay", 10},
                                                                   {"points", 0},
                                                                   {"sn", "s-1"},
                                                                   {"consumeDetail", Json::array()}}))},
                             {QStringLiteral("password"), kCardDigest}});
    ASSERT_EQ(codeOf(bill), 200) << dumpJson(bill);
    const Json moved = store(QStringLiteral("api/customer/transfer.do"), boss,
                             {{QStringLiteral("outid"), QStringLiteral("1")},
                              {QStringLiteral("inid"), QStringLiteral("3")},
                              {QStringLiteral("money"), QStringLiteral("1")},
                              {QStringLiteral("bonus"), QStringLiteral("0")},
                              {QStringLiteral("password"), kCardDigest}});
    ASSERT_EQ(codeOf(moved), 200) << dumpJson(moved);
  }
  // Whether the answer names the digest anywhere.
  static bool carriesTheDigest(const Json& answer) {
    return QString::fromStdString(dumpJson(answer)).contains(kCardDigest, Qt::CaseInsensitive);
  }
};

// The boss reads everything a store holds: of all the reads only the member's own carry it.
TEST_F(StandinSecretsTest, OnlyTheMembersOwnRecordsCarryADigest) {
  const QString boss = signIn(demo::kBossLogin);
  bookWithTheMember(boss);
  QStringList leaks, members;
  for (const QString& key : everyStoreRead()) {
    // Every row, each entry with its member as the list holds her now (`nvm`), member 1 where
    // one is named.
    const Json answer = store(QStringLiteral("api/") + key + QStringLiteral(".do"), boss,
                              {{QStringLiteral("page"), QStringLiteral("-1")},
                               {QStringLiteral("nvm"), QStringLiteral("1")},
                               {QStringLiteral("id"), QStringLiteral("1")},
                               {QStringLiteral("customerId"), QStringLiteral("1")},
                               {QStringLiteral("customerid"), QStringLiteral("1")}});
    if (carriesTheDigest(answer)) (key.startsWith(QLatin1String("customer/")) ? members : leaks) << key;
  }
  EXPECT_TRUE(leaks.isEmpty()) << leaks.join(u' ').toStdString();
  // The desk's own check still has the member's digest to compare with.
  EXPECT_TRUE(members.contains(QStringLiteral("customer/querylist"))) << members.join(u' ').toStdString();
  EXPECT_TRUE(members.contains(QStringLiteral("customer/query"))) << members.join(u' ').toStdString();
}

}  // namespace
}  // namespace tallora::standin::test
