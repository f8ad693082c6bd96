// The stand-in's member reports and period summaries: the member summary adds up over its
// grades, a period is asked in one shape, the operated store of the detail is the caller's
// own, and a summary asked as a spreadsheet answers a workbook.

#include "standin_fixture.h"
#include "server_test_text.h"

namespace tallora::standin::test {

namespace {

using tallora::serverTest::codeOf;

// Checks the report endpoints for figures that agree with each other instead of fixed amounts,
// since the rows depend on the day of the run. The member summary is added up again from its
// grades, and the service rows are checked against their own parts. Form posts that answer JSON go
// through the fixture's store helper, while the spreadsheet request is built by hand because its
// answer is a workbook.
class MemberStatApiTest : public StandinFixture {};

TEST_F(MemberStatApiTest, TheMemberSummaryAddsUpOverItsGrades) {
  const QString boss = signIn(demo::kBossLogin);
  const Json answer = store(QStringLiteral("api/query/querycustomeraudit.do"), boss, {{"page", "1"}});
  ASSERT_EQ(codeOf(answer), 200) << dumpJson(answer);
  const Json& summary = answer["object"];
  // Without any grade the loop would add nothing and the sums would say little.
  ASSERT_FALSE(summary["auditGrade"].empty());
  qint64 members = 0, points = 0;
  double money = 0;
  for (const Json& g : summary["auditGrade"]) {
    members += g.value("count", 0);
    points += g.value("points", 0);
    money += g.value("money", 0.0);
    // The three counts may leave members out but must not exceed the grade's count together.
    EXPECT_LE(g.value("expiredCount", 0) + g.value("persistCount", 0) + g.value("aboutToExpiredCount", 0),
              g.value("count", 0));
  }
  EXPECT_EQ(summary.value("count", 0), members);
  EXPECT_EQ(summary.value("points", 0), points);
  // Money is added up as doubles, so a small rounding difference is allowed.
  EXPECT_NEAR(summary.value("money", 0.0), money, 0.001);
  // The once-card holder's uses are named by service in the bare-key form.
  bool once = false;
  // One grade with the text form is enough; it starts with a brace and a blank, unlike compact
  // JSON.
  for (const Json& g : summary["auditGrade"])
    once = once || (g.contains("onceCardInfos") && g["onceCardInfos"].is_string() &&
                    toQString(g["onceCardInfos"].get<std::string>()).startsWith(QStringLiteral("{ ")));
  EXPECT_TRUE(once);
}

TEST_F(MemberStatApiTest, PeriodsOperatedStoresAndSpreadsheets) {
  const QString boss = signIn(demo::kBossLogin);
  const QString now = QString::number(QDateTime::currentMSecsSinceEpoch());
  // Seven days are 604,800,000 ms; the LL suffix keeps the product in 64 bits.
  const QString weekAgo = QString::number(QDateTime::currentMSecsSinceEpoch() - 7LL * 86'400'000);
  struct Case {
    const char* endpoint;
    Fields fields;
    int code;
  } cases[] = {
      {"api/excel/servicestat.do", {{"start", weekAgo}, {"end", now}, {"page", "1"}}, 200},
      {"api/excel/goodstat.do", {{"start", now}, {"end", weekAgo}}, 4000},  // the end before the start
      {"api/excel/customerstat.do", {{"month", "202413"}}, 4000},
      {"api/excel/customerlog.do", {{"start", weekAgo}, {"end", now}, {"storeType", "30"}}, 4003},  // the partner's
      {"api/excel/customerlog.do", {{"start", weekAgo}, {"end", now}, {"storeType", "0"}, {"page", "1"}}, 200},
  };
  // The refused cases cover a reversed period, a thirteenth month and a store that is not the
  // caller's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    const Json answer = store(QString::fromLatin1(c.endpoint), boss, c.fields);
    // A period without any row answers 9004, as every empty list does.
    const int got = codeOf(answer);
    if (c.code == 200)
      EXPECT_TRUE(got == 200 || got == 9004) << dumpJson(answer);
    else
      EXPECT_EQ(got, c.code) << dumpJson(answer);
  }
  const Json services = store(QStringLiteral("api/excel/servicestat.do"), boss, {{"start", weekAgo}, {"end", now}, {"page", "1"}});
  // Unlike in the loop above, 9004 is not accepted here: the week must have rows to check. A row
  // without totalMoney reads as -1 and so does not pass as zero.
  ASSERT_EQ(codeOf(services), 200) << dumpJson(services);
  for (const Json& row : services["items"])
    EXPECT_NEAR(row.value("totalMoney", -1.0), row.value("shouldPay", 0.0) - row.value("realPay", 0.0), 0.001);

  const QNetworkReply::NetworkError none = QNetworkReply::NoError;
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  // The token and store id are listed here because this request bypasses the store helper.
  for (const auto& [name, value] : Fields{{"token", boss}, {"storeid", QString::number(demo::kStoreId)}, {"xls", "true"},
                                          {"start", weekAgo}, {"end", now}, {"page", "-1"}}) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    multi->append(part);
  }
  QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(_server->storeBaseUrl() + "api/excel/servicestat.do")}, multi);
  // The post does not take ownership of the multipart, which has to live as long as the reply. As
  // its child it is freed together with the reply by deleteLater below.
  multi->setParent(reply);
  ASSERT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
  EXPECT_EQ(reply->error(), none);
  // Looks for a part of the content type, so the full type or added parameters do not matter.
  EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().contains(QStringLiteral("ms-excel")));
  reply->deleteLater();
}

}  // namespace

}  // namespace tallora::standin::test
