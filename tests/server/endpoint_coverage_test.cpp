// The client and the stand-in name each endpoint by one constant (core/endpoints/); these
// tests find the constants the client posts to that the stand-in does not answer.

#include <QMap>
#include <algorithm>

#include "core/endpoints/all_endpoints.h"
#include "lib/api/areas.h"
#include "lib/api/routes.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

// The endpoints the stand-in does not answer, with the reason; there the client's request
// gets 4004 "暂不支持该操作" and the client goes on without it.
const QMap<QString, const char*> kCoverageNotAnswered = {
    {QStringLiteral("store applicant/cancel"),
     "withdrawing one's own waiting join application: the stand-in's applications are only "
     "made, listed, decided by the boss and deleted"},
    {QStringLiteral("store order/queryautoworkactions"),
     "the clock-off calls the store option ORDER_CALL_ASSIGN_OFF turns on: the stand-in keeps "
     "no clock of when a work line ends"},
    {QStringLiteral("store queue2/nextturn"),
     "the menu's \"/queue2Turn\", the day's first turn of the turn queue (SettingUtils::queue2Turn); "
     "the stand-in's queue is set by queue2/setcurrentqueue and queue2/adjust"},
    {QStringLiteral("store queue2/turn"), "the second step of the same \"/queue2Turn\""},
};

QString coverageName(const Endpoint& e) {
  return (e.server == EndpointServer::account ? QStringLiteral("account ") : QStringLiteral("store ")) + e.routeKey();
}

// The record operations every module answers without a handler of its own (generic_api.cpp);
// a write only where the module's description names its write page.
bool coverageAnsweredGenerically(const StoreRoutes& routes, const QString& key) {
  const QString module = key.section(u'/', 0, 0);
  const QString op = key.section(u'/', 1);
  for (const char* read : {"querylist", "querylistall", "query", "get"})
    if (op == QLatin1String(read)) return true;
  for (const char* write : {"create", "update", "delete"})
    if (op == QLatin1String(write)) return routes.moduleInfo(module).writePage.has_value();
  return false;
}

TEST(EndpointCoverage, EveryEndpointTheClientPostsToIsOneTheStandInAnswers) {
  StoreRoutes store;
  registerStoreAreas(store);
  AccountRoutes account;
  registerAccountAreas(account);
  QStringList missing;
  QStringList answeredAfterAll;
  for (const Endpoint& e : endpoints::kAll) {
    if (e.form == EndpointForm::path) continue;  // the plain GETs: below
    bool answered = false;
    if (e.server == EndpointServer::store) {
      answered = store.find(e.routeKey()) || coverageAnsweredGenerically(store, e.routeKey());
    } else {
      const AccountEndpoint* found = account.find(e.routeKey());
      answered = found && found->withoutApiPrefix == (e.form == EndpointForm::bare);
    }
    const bool listed = kCoverageNotAnswered.contains(coverageName(e));
    if (!answered && !listed) missing << coverageName(e);
    if (answered && listed) answeredAfterAll << coverageName(e);
  }
  EXPECT_TRUE(missing.isEmpty()) << "not answered by the stand-in: " << missing.join(u", ").toStdString();
  EXPECT_TRUE(answeredAfterAll.isEmpty()) << "answered now, take off kCoverageNotAnswered: "
                                          << answeredAfterAll.join(u", ").toStdString();
  // Every line of the list is an endpoint the client names.
  for (const QString& name : kCoverageNotAnswered.keys())
    EXPECT_TRUE(std::any_of(std::begin(endpoints::kAll), std::end(endpoints::kAll),
                            [&](const Endpoint& e) { return coverageName(e) == name; }))
        << name.toStdString();
}

class PlainGetTest : public StandinFixture {
 protected:
  int getStatus(const QString& url) {
    QNetworkReply* reply = _nam.get(QNetworkRequest{QUrl(url)});
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000)) << url.toStdString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
  }
};

TEST_F(PlainGetTest, EveryPlainGetTheClientMakesIsServed) {
  // The paths resolve as the client resolves them: the help document and the geocoder from
  // the host, the rest under the account server's base.
  const QString host = QUrl(_server->accountBaseUrl()).resolved(QUrl(QStringLiteral("/"))).toString();
  for (const Endpoint& e : endpoints::kAll) {
    if (e.form != EndpointForm::path) continue;
    const bool fromHost =
        e.key == endpoints::account::kUseInstructions.key || e.key == endpoints::account::kGeocoder.key;
    EXPECT_EQ(getStatus((fromHost ? host : _server->accountBaseUrl()) + e.url()), 200) << e.url().toStdString();
  }
}

}  // namespace
}  // namespace tallora::standin::test
