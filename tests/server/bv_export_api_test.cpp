// The stand-in's chain report exports: each answers a workbook with a row per store of the
// chain (or per pair of them), reads its period as the client sends it and needs the
// reports' right.

#include <QSet>

#include "lib/xls/xls_reader.h"
#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

using tallora::serverTest::codeOf;

class BvExportApiTest : public StandinFixture {
 protected:
  // The raw answer of a form post to the store server.
  QByteArray bvPost(const char* endpoint, const QString& token, const Fields& fields) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    Fields all = fields;
    all.append({QStringLiteral("token"), token});
    all.append({QStringLiteral("storeid"), QString::number(demo::kStoreId)});
    for (const auto& [name, value] : all) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
      part.setBody(value.toUtf8());
      multi->append(part);
    }
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(_server->storeBaseUrl() + QString::fromLatin1(endpoint))}, multi);
    multi->setParent(reply);
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
  }
  static Json bvJson(const QByteArray& body) { return parseJsonLenient(body.toStdString()); }

  const QDate today = QDate::currentDate();
  const QString month = QString::number(today.year() * 100 + today.month());
  const QString start = QString::number(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)).toMSecsSinceEpoch());
  const QString end = QString::number(QDateTime(today, QTime(0, 0)).toMSecsSinceEpoch());
};

TEST_F(BvExportApiTest, EachReportIsAWorkbookOverTheChainsStores) {
  const QString boss = signIn(demo::kBossLogin);
  struct Case {
    const char* endpoint;
    Fields fields;
    QStringList header;
  } cases[] = {
      {"api/bvexport/analysisstore.do", {{"month", month}, {"again", "true"}}, {"店铺", "消费单数", "消费金额", "充值金额"}},
      {"api/bvexport/summarystatistics.do", {{"month", month}, {"again", "false"}},
       {"店铺", "消费单数", "消费金额", "充值金额", "商品金额"}},
      {"api/bvexport/goodsell.do", {{"month", month}, {"start", start}, {"end", end}}, {"店铺", "商品", "数量", "金额"}},
      {"api/bvexport/crossstoresettlement.do", {{"month", month}, {"start", start}, {"end", end}},
       {"会员所属店铺", "消费店铺", "消费单数", "结算金额"}},
      {"api/bvexport/businesstracking.do", {{"month", month}, {"start", start}, {"end", end}},
       {"店铺", "消费单数", "消费金额", "充值金额", "商品金额", "业绩合计"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    const QByteArray body = bvPost(c.endpoint, boss, c.fields);
    const auto cells = xlsCells(body);
    ASSERT_TRUE(cells.has_value()) << body.left(200).toStdString();
    ASSERT_GE(cells->size(), 2);
    EXPECT_EQ(cells->first(), c.header);
  }
  // Every store of the chain has its row, the caller's own among them.
  const auto stores = xlsCells(bvPost("api/bvexport/businesstracking.do", boss,
                                      {{"month", month}, {"start", start}, {"end", end}}));
  ASSERT_TRUE(stores.has_value());
  QStringList names;
  for (qsizetype i = 1; i < stores->size(); ++i) names << stores->at(i).value(0);
  EXPECT_GE(names.size(), 2);
  EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
}

TEST_F(BvExportApiTest, APeriodItCannotReadOrACallerWithoutTheRightIsRefused) {
  const QString boss = signIn(demo::kBossLogin);
  EXPECT_EQ(codeOf(bvJson(bvPost("api/bvexport/analysisstore.do", boss, {{"again", "true"}}))), 4001);
  EXPECT_EQ(codeOf(bvJson(bvPost("api/bvexport/summarystatistics.do", boss, {{"month", "202413"}}))), 4000);
  const QString dayAfter = QString::number(end.toLongLong() + 86'400'000);
  EXPECT_EQ(codeOf(bvJson(bvPost("api/bvexport/goodsell.do", boss, {{"month", month}, {"start", dayAfter}, {"end", end}}))),
            4000);
  // A day no calendar has is refused, not added to.
  EXPECT_EQ(codeOf(bvJson(bvPost("api/bvexport/crossstoresettlement.do", boss,
                                 {{"month", month}, {"start", start}, {"end", "9223372036854775807"}}))),
            4000);
  // A technician holds no report right.
  const QString employee = signIn(demo::kEmployeeLogin);
  EXPECT_EQ(codeOf(bvJson(bvPost("api/bvexport/businesstracking.do", employee,
                                 {{"month", month}, {"start", start}, {"end", end}}))),
            4003);
}

}  // namespace

}  // namespace tallora::standin::test
