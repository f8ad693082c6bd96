// The stand-in's store administration: opening and closing stores, the partner stores and
// their prices, deleted records and their restore, and the data exports and imports.

#include <QHttpMultiPart>

#include "lib/context.h"
#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {
namespace {

using tallora::serverTest::codeOf;

// Most tests go through the fixture's store() and compare codes and items of the JSON answer. The
// exports need the body as bytes, which is what rawStore() is for; where a refusal is expected,
// its result is parsed as JSON afterwards.
class StoreAdminApiTest : public StandinFixture {
 protected:
  // The raw answer of a store endpoint (a workbook is no JSON), with an optional file part.
  QByteArray rawStore(const QString& endpoint, const QString& token, const QByteArray& file = {}) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Captures the multipart pointer by value and appends one text part per call, so the parts go
    // out in the order of the calls.
    const auto text = [multi](const QString& name, const QString& value) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
      part.setBody(value.toUtf8());
      multi->append(part);
    };
    text(QStringLiteral("token"), token);
    text(QStringLiteral("storeid"), QString::number(demo::kStoreId));
    // The test is for null, not for empty: the default argument sends no file part at all, while
    // QByteArray("") would be sent as an empty file.
    if (!file.isNull()) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader,
                     QStringLiteral("form-data; name=\"file\"; filename=\"a.xls\""));
      part.setBody(file);
      multi->append(part);
    }
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(_server->storeBaseUrl() + endpoint)}, multi);
    // The reply becomes the owner of the multipart, which has to stay alive while the request is
    // being sent.
    multi->setParent(reply);
    tallora::test::waitFor([&] { return reply->isFinished(); }, 15000);
    // The body has to be read before the reply is handed to deleteLater(). If the wait runs out,
    // this is only what has arrived by then, and the caller's check on the bytes or the code shows
    // it.
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }
};

}  // namespace

TEST_F(StoreAdminApiTest, TheBossOpensAndClosesStoresOfHisChain) {
  const QString boss = signIn(demo::kBossLogin);
  const QString manager = signIn(demo::kManagerLogin);
  // %1 is the sdate, filled in anew for each attempt. As this local string hides the fixture's
  // method of the same name, the calls below need this->store.
  const QString store = R"({"address":"","location":"上海市","remark":"","sdate":"%1","shopName":"新店","tel":"021"})";
  EXPECT_EQ(codeOf(this->store(QStringLiteral("api/store/create.do"), manager, {{"store", store.arg(5)}})), 4003);
  // 29 is refused as a value of sdate, while 15 passes with otherwise equal fields. The manager's
  // 5 above fails earlier on the right, with 4003.
  EXPECT_EQ(codeOf(this->store(QStringLiteral("api/store/create.do"), boss, {{"store", store.arg(29)}})), 4000);
  const Json made = this->store(QStringLiteral("api/store/create.do"), boss, {{"store", store.arg(15)}});
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  EXPECT_EQ(made["object"]["shopName"], "新店");
  EXPECT_EQ(made["object"]["sdate"], 15);
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // Queries the server at each call, so the same lambda shows the list before and after the
  // delete.
  const auto shops = [&] {
    return names(this->store(QStringLiteral("api/store/querylistbycloudid.do"), boss, {{"cloudId", "1"}}), "shopName");
  };
  EXPECT_TRUE(shops().contains(QStringLiteral("新店")));

  // The delete names the store it acts on; a manager may not.
  EXPECT_EQ(codeOf(this->store(QStringLiteral("api/store/delete.do"), manager,
                               {{"id", QString::number(demo::kStoreId)}, {"storeid", QString::number(demo::kStoreId)}})),
            4003);
  EXPECT_EQ(codeOf(this->store(QStringLiteral("api/store/delete.do"), boss, {{"id", id}, {"storeid", id}})), 200);
  EXPECT_FALSE(shops().contains(QStringLiteral("新店")));
  // The demo store is still listed, so the manager's refused delete had no effect and the boss's
  // removed only the new store.
  EXPECT_TRUE(shops().contains(demo::kStoreName));
}

TEST_F(StoreAdminApiTest, PartnerPricesAreReadAndWrittenWithBareKeysAndTheirRight) {
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  const Json partners = store(QStringLiteral("api/store/queryaliaslist.do"), boss);
  EXPECT_EQ(names(partners, "shopName"), QStringList{QStringLiteral("合作足道馆")});
  // The partner's cloudId is what the grade and settle price calls take as bossid. Asking for the
  // grades of bossid 1, which is not this partner, is refused with 4003.
  const qint64 bossId = partners["items"][0]["cloudId"].get<qint64>();
  const Json grades = store(QStringLiteral("api/grade/querylistbyboss.do"), boss, {{"bossid", QString::number(bossId)}});
  EXPECT_EQ(names(grades).size(), 4);
  EXPECT_EQ(codeOf(store(QStringLiteral("api/grade/querylistbyboss.do"), boss, {{"bossid", "1"}})), 4003);

  // The keys in price are bare numbers, which strict JSON does not allow. The answer carries them
  // as strings, so 201 is read back as "201".
  const Fields price{{"bossid", QString::number(bossId)}, {"price", "{201:30.0,202:12.5}"}, {"serviceid", "1"}, {"benefit", "0"}};
  // Written straight into the server's rights, with no request in between. It has to stand before
  // the cashier's create, so that the 4003 there comes from the partner price and not from settle
  // prices as such.
  _server->context()->rights.set(demo::kStoreId, QStringLiteral("employee"), QStringLiteral("3"),
                                 Json{{"c_s_sp", 1}});  // settle prices yes, partner prices no
  EXPECT_EQ(codeOf(store(QStringLiteral("api/settleprice/create.do"), cashier, price)), 4003);
  const Json made = store(QStringLiteral("api/settleprice/create.do"), boss, price);
  ASSERT_EQ(codeOf(made), 200) << dumpJson(made);
  EXPECT_EQ(made["object"]["prices"]["201"], 30.0);
  EXPECT_EQ(made["object"]["bossId"], bossId);
  const QString id = QString::number(made["object"]["id"].get<qint64>());
  // The update sends no bossid. The check on the changed record shows that it keeps the partner it
  // was created with.
  const Json changed = store(QStringLiteral("api/settleprice/update.do"), boss,
                             {{"id", id}, {"serviceid", "1"}, {"price", "{201:28.0,202:12.5}"}});
  ASSERT_EQ(codeOf(changed), 200) << dumpJson(changed);
  EXPECT_EQ(changed["object"]["prices"]["201"], 28.0);
  EXPECT_EQ(changed["object"]["bossId"], bossId);
  // A price that is a string is refused with 4000, even though bare keys are accepted.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/settleprice/update.do"), boss,
                         {{"id", id}, {"serviceid", "1"}, {"price", "{201:\"x\"}"}})),
            4000);
}

TEST_F(StoreAdminApiTest, SettlePricesAreTheAskedStoresAndOfAPartnerOnlyThoseAgreedWithTheCallersChain) {
  const QString cashier = signIn(demo::kCashierLogin);
  // Always asks as the cashier of the demo store; aliasid names the store whose prices are wanted.
  const auto prices = [&](const char* store) {
    return this->store(QStringLiteral("api/settleprice/querylist.do"), cashier, {{"aliasid", store}});
  };
  // The demo store's own, for the partner's members served here.
  const Json own = prices("2");
  ASSERT_EQ(codeOf(own), 200) << dumpJson(own);
  EXPECT_EQ(names(own), (QStringList{QStringLiteral("足疗"), QStringLiteral("泰式按摩")}));
  // In both directions bossId is the chain whose members are served, not the chain that owns the
  // store. Store 2 therefore shows the partner's 8, and store 30 shows kCloudId.
  for (const Json& p : own["items"]) EXPECT_EQ(p["bossId"], 8);
  // The partner's, for our members served there.
  const Json partner = prices("30");
  ASSERT_EQ(codeOf(partner), 200) << dumpJson(partner);
  // Exactly one price is expected: those which the partner may have agreed with other chains must
  // not appear. The ASSERT also guards the access to the first item below.
  ASSERT_EQ(partner["items"].size(), 1u);
  EXPECT_EQ(partner["items"][0]["storeId"], 30);
  EXPECT_EQ(partner["items"][0]["bossId"], demo::kCloudId);
  EXPECT_EQ(partner["items"][0]["benefit"], 65.0);
  // A store that is no partner answers nothing: another store of our own chain, or none.
  EXPECT_EQ(codeOf(prices("3")), 9004);
  EXPECT_EQ(codeOf(prices("999")), 9004);
}

TEST_F(StoreAdminApiTest, TheDemoBillsWithThePartnerGoBothWays) {
  const QString manager = signIn(demo::kManagerLogin);
  // Returns the ids in the order of the answer, so the comparisons below check the order too. An
  // answer without items gives an empty list.
  const auto billIds = [&](const Fields& form) {
    QList<qint64> ids;
    // value() returns a copy, which the loop keeps alive. Before C++23, a reference taken from the
    // temporary answer with ["items"] would dangle here.
    for (const Json& b : store(QStringLiteral("api/consume/querylist.do"), manager, form).value("items", Json::array()))
      if (b.value("id", qint64(0)) != 0) ids << b["id"].get<qint64>();  // past the totals row
    return ids;
  };
  // The partner's member served here, still to settle.
  EXPECT_EQ(billIds({{"page", "-1"}, {"criteria", "(({alias}.customerBossId = 8) and ({alias}.settled = false))"}}),
            (QList<qint64>{9855, 9856}));
  // Our members served at the partner, settled or not.
  EXPECT_EQ(billIds({{"page", "-1"}, {"aliasid", "30"}}), (QList<qint64>{9858, 9859}));
}

TEST_F(StoreAdminApiTest, DeletedRecordsAreListedAndRestoredWithTheRestoreRight) {
  const QString boss = signIn(demo::kBossLogin);
  const QString manager = signIn(demo::kManagerLogin);
  // valid=false turns the ordinary list into the list of deleted records. That form of the query
  // needs the restore right, which the manager lacks.
  const Fields deletedOnly{{"valid", "false"}, {"page", "-1"}};
  // Each module must have at least one deleted record in the demo data; the trace names the module
  // when one has none.
  for (const char* module : {"employee", "service", "grade", "customer", "paytype", "title"}) {
    SCOPED_TRACE(module);
    const Json gone = store(QStringLiteral("api/%1/querylist.do").arg(QLatin1String(module)), boss, deletedOnly);
    ASSERT_EQ(codeOf(gone), 200) << dumpJson(gone);
    EXPECT_FALSE(gone["items"].empty());
  }
  EXPECT_EQ(names(store(QStringLiteral("api/employee/querylist.do"), boss, deletedOnly)),
            (QStringList{QStringLiteral("周敏"), QStringLiteral("何丽")}));
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/querylist.do"), manager, deletedOnly)), 4003);
  // This refusal must leave record 90 deleted, because the boss restores it further down.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/recovery.do"), manager, {{"id", "90"}})), 4003);

  // 何丽's number 01 is 刘芳's now.
  const Json reused = store(QStringLiteral("api/employee/recovery.do"), boss, {{"id", "91"}});
  EXPECT_EQ(codeOf(reused), 4000);
  // The text says that the work number already exists and the employee cannot be restored.
  EXPECT_EQ(toQString(reused["result"]), QStringLiteral("员工工号已存在，无法恢复！"));
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/recovery.do"), boss, {{"id", "90"}})), 200);
  EXPECT_TRUE(names(store(QStringLiteral("api/employee/querylist.do"), boss, {{"page", "-1"}})).contains(QStringLiteral("周敏")));
  // Only 何丽 is left: 周敏 has moved back to the ordinary list, and the refused restore of 91 changed
  // nothing.
  EXPECT_EQ(names(store(QStringLiteral("api/employee/querylist.do"), boss, deletedOnly)), QStringList{QStringLiteral("何丽")});
  // Record 90 is no longer deleted, so restoring it a second time finds nothing and gives 9004.
  EXPECT_EQ(codeOf(store(QStringLiteral("api/employee/recovery.do"), boss, {{"id", "90"}})), 9004);
}

TEST_F(StoreAdminApiTest, ExportsAreWorkbooksAndImportsTakeOnlyWorkbooks) {
  const QString boss = signIn(demo::kBossLogin);
  const QString cashier = signIn(demo::kCashierLogin);
  // The first five bytes of the OLE2 compound file signature, with which the older .xls workbooks
  // begin.
  const QByteArray magic = QByteArray::fromHex("D0CF11E0A1");
  for (const char* endpoint : {"api/export/exportaccount.do", "api/export/exportlocalaccount.do", "api/export/exportstore.do"}) {
    SCOPED_TRACE(endpoint);
    EXPECT_TRUE(rawStore(QString::fromLatin1(endpoint), boss).startsWith(magic));
  }
  // A refused export answers with JSON in place of a workbook, hence the parsing of the raw body.
  EXPECT_EQ(codeOf(parseJsonLenient(rawStore(QStringLiteral("api/export/exportaccount.do"), cashier).toStdString())), 4003);
  const auto imported = [&](const QByteArray& file) {
    return codeOf(parseJsonLenient(rawStore(QStringLiteral("api/import/importfromaccount.do"), boss, file).toStdString()));
  };
  // The signature with 100 filler bytes is accepted, so this 200 shows the check on the file's
  // type and not that any record was read. Plain CSV text lacks the signature and gets 4000.
  EXPECT_EQ(imported(magic + QByteArray(100, 'x')), 200);
  EXPECT_EQ(imported(QByteArray("name,tel\n")), 4000);
}

}  // namespace tallora::standin::test
