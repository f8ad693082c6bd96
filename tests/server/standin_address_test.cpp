#include <QUrlQuery>

#include "lib/api/account/address_api.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

namespace {

class StandinAddressTest : public StandinFixture {
 protected:
  Json get(const QUrl& url) {
    QNetworkReply* reply = _nam.get(QNetworkRequest{url});
    // A timeout is reported but does not stop the test; whatever has arrived by then is parsed.
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    const Json body = parseJsonLenient(reply->readAll().toStdString());
    reply->deleteLater();
    return body;
  }
  Json areas(qint64 type, qint64 id) {
    QUrl url(_server->accountBaseUrl() + QStringLiteral("api/cloud/queryaddressareas.do"));
    url.setQuery(QStringLiteral("type=%1&id=%2").arg(type).arg(id));
    return get(url);
  }
  Json geocode(const QString& address, const QString& key) {
    QUrl url(_server->accountBaseUrl());
    // setPath replaces the whole path of the base address, whereas areas() appends to it.
    url.setPath(QStringLiteral("/geocoder/v1/"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("address"), QString::fromLatin1(QUrl::toPercentEncoding(address)));
    q.addQueryItem(QStringLiteral("key"), key);
    url.setQuery(q);
    return get(url);
  }
};

}  // namespace

TEST_F(StandinAddressTest, AreasComeByLevelInOrderAndEndWhereTheTreeEnds) {
  // Comparing the dumped text checks the order too: sorted by name or by id, 北京市 would come first.
  EXPECT_EQ(areas(0, 0)["object"].dump(), R"({"广东省":44,"北京市":11})");
  EXPECT_EQ(areas(3, 440305)["object"].size(), 2u);
  EXPECT_TRUE(areas(3, 110105)["object"].empty());  // no towns below
  EXPECT_EQ(areas(9, 0)["code"], code::kBadRequest);
}

TEST_F(StandinAddressTest, TheGeocoderWantsItsKeyAndFindsDemoAreas) {
  const QString key = QString::fromLatin1(kStandinGeocoderKey);
  const Json found = geocode(QStringLiteral("广东省深圳市南山区科技园1号"), key);
  EXPECT_EQ(found["result"]["location"]["lat"], 22.53);
  EXPECT_FALSE(geocode(QStringLiteral("火星基地"), key)["result"].contains("location"));
  // The geocoder reports a wrong key in status, not in code.
  EXPECT_EQ(geocode(QStringLiteral("广东省"), QStringLiteral("WRONG"))["status"], 311);
}

}  // namespace tallora::standin::test
