// The WeChat shop's endpoints: picture uploads on the account server, and what the shop's
// setting pages post to the store server.

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

class StandinWechatShopTest : public StandinFixture {
 protected:
  // The body of a finished reply as JSON, and its status.
  HttpAnswer finished(QNetworkReply* reply) {
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    HttpAnswer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = parseJsonLenient(reply->readAll().toStdString());
    reply->deleteLater();
    return a;
  }
  // A form with one file part `file` under `fileName`, as the client's uploads send it.
  HttpAnswer postFile(const QString& url, const Fields& fields, const QString& fileName, const QByteArray& bytes) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
    file.setBody(bytes);
    multi->append(file);
    for (const auto& f : fields) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(f.first));
      part.setBody(f.second.toUtf8());
      multi->append(part);
    }
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(url)}, multi);
    multi->setParent(reply);
    return finished(reply);
  }
  // A plain GET: the status and the body's bytes.
  QPair<int, QByteArray> getBytes(const QString& url) {
    QNetworkReply* reply = _nam.get(QNetworkRequest{QUrl(url)});
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    const QPair<int, QByteArray> out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                     reply->readAll()};
    reply->deleteLater();
    return out;
  }
};

}  // namespace

TEST_F(StandinWechatShopTest, AnUploadIsKeptUnderTheServersNameAndServedAtItsAddress) {
  const QString boss = signIn(demo::kBossLogin);
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest-of-picture";
  const Fields session{{QStringLiteral("token"), boss}, {QStringLiteral("storeid"), QString::number(demo::kStoreId)}};
  const HttpAnswer sent =
      postFile(_server->accountBaseUrl() + QStringLiteral("api/attachment/upload.do"), session, QStringLiteral("../../etc/x.png"), png);
  ASSERT_EQ(codeOrZero(sent.body), 200) << dumpJson(sent.body);
  const QString address = toQString(sent.body.value("result", std::string()));
  EXPECT_TRUE(address.startsWith(_server->storeBaseUrl() + QStringLiteral("attachment/picture_"))) << address.toStdString();
  EXPECT_TRUE(address.endsWith(QStringLiteral(".png")));
  EXPECT_FALSE(address.contains(QStringLiteral("etc")));
  const auto served = getBytes(address);
  EXPECT_EQ(served.first, 200);
  EXPECT_EQ(served.second, png);
  EXPECT_EQ(getBytes(_server->storeBaseUrl() + QStringLiteral("attachment/picture_999.png")).first, 404);

  const struct {
    QByteArray bytes;
    bool withSession;
    int code;
  } refusals[] = {
      {"plain text named .png", true, 4000},
      {QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5 * 1024 * 1024, 'x'), true, 4000},
      {png, false, 9000},
  };
  for (const auto& r : refusals) {
    const HttpAnswer a = postFile(_server->accountBaseUrl() + QStringLiteral("api/attachment/upload.do"),
                                  r.withSession ? session : Fields{}, QStringLiteral("a.png"), r.bytes);
    EXPECT_EQ(codeOrZero(a.body), r.code) << dumpJson(a.body);
  }
}

TEST_F(StandinWechatShopTest, TheShopProfileAndPayWaysAreKeptOnTheCallersStore) {
  const QString boss = signIn(demo::kBossLogin);
  const Json saved = store(QStringLiteral("api/store/update.do"), boss,
                           {{"shopname", "新店名"},
                            {"address", "漕溪北路99号"},
                            {"location", "上海市徐汇区"},
                            {"tel", "021-1"},
                            {"tel2", ""},
                            {"price", "88.5"},
                            {"latitude", "31.2"},
                            {"longitude", "121.4"},
                            {"icon", "empty"},
                            {"images", R"(["http://a/1.png","","","",""])"},
                            {"wxhPayTypes", "0,2"}});
  ASSERT_EQ(codeOrZero(saved), 200) << dumpJson(saved);
  const Json s = saved["object"];
  EXPECT_EQ(s["shopName"], "新店名");
  EXPECT_EQ(s["mpAddress"], "漕溪北路99号");
  EXPECT_EQ(s["tel2"], "");
  EXPECT_EQ(s["price"], 88.5);
  EXPECT_EQ(s["images"].size(), 5u);
  EXPECT_EQ(s["wxhPayTypes"], "0,2");
  EXPECT_EQ(s["cloudId"], demo::kCloudId);

  const struct {
    Fields fields;
    int code;
  } refusals[] = {
      {{{"wxhPayTypes", "0,3"}}, 4000},
      {{{"images", R"(["a","b","c","d","e","f"])"}}, 4000},
      {{{"images", "[1]"}}, 4000},
      {{{"shopname", " "}}, 4000},
      {{{"price", "-1"}}, 4000},
      {{{"latitude", "north"}}, 4000},
  };
  for (const auto& r : refusals) {
    const Json j = store(QStringLiteral("api/store/update.do"), boss, r.fields);
    EXPECT_EQ(codeOrZero(j), r.code) << dumpJson(j);
  }
  // An employee may not change the store.
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/update.do"), signIn(demo::kEmployeeLogin), {{"wxhPayTypes", "0"}})),
            4003);
}

TEST_F(StandinWechatShopTest, BookableTechniciansHiddenServicesAndCardRulesChangeOnlyWhatTheyName) {
  const QString boss = signIn(demo::kBossLogin);
  const struct {
    const char* endpoint;
    Fields fields;
    int code;
  } calls[] = {
      {"api/employee/updatesubscribes.do", {{"subscribes", "[999]"}, {"unsubscribe", "[]"}}, 9004},
      {"api/employee/updatesubscribes.do", {{"subscribes", "[\"a\"]"}, {"unsubscribe", "[]"}}, 4000},
      {"api/employee/updatesubscribes.do", {{"subscribes", "[]"}}, 4001},
      {"api/employee/updatesubscribes.do", {{"subscribes", "[]"}, {"unsubscribe", "[]"}}, 200},
      {"api/service/hideInWhat.do", {{"ids", "[5,6]"}}, 200},
      {"api/service/hideInWhat.do", {{"ids", "{}"}}, 4000},
      // 金卡 asks 1000: a second card type may not take the same minimum.
      {"api/grade/updateallforwxh.do",
       {{"data", R"([{"allowDemotion":true,"benefit":"","id":2,"minChargeMoney":1000.0,"remark":""}])"}}, 4000},
      {"api/grade/updateallforwxh.do",
       {{"data", R"([{"allowDemotion":true,"benefit":"九折","id":2,"minChargeMoney":500.0,"remark":""}])"}}, 200},
      {"api/grade/updateallforwxh.do",
       {{"data", R"([{"allowDemotion":false,"benefit":"","id":4,"minChargeMoney":-1.0,"remark":""}])"}}, 200},
      {"api/grade/updateallforwxh.do", {{"data", R"([{"id":999,"minChargeMoney":1.0}])"}}, 9004},
  };
  for (const auto& c : calls) {
    const Json j = store(QString::fromLatin1(c.endpoint), boss, c.fields);
    EXPECT_EQ(codeOrZero(j), c.code) << c.endpoint << " " << dumpJson(j);
  }
  const Json services = store(QStringLiteral("api/service/querylist.do"), boss);
  for (const Json& s : services["items"]) {
    const qint64 id = s.value("id", 0);
    EXPECT_EQ(s.value("hideInWechat", false), id == 5 || id == 6) << id;
  }
}
