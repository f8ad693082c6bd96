#pragma once

// A stand-in on free loopback ports with a fresh data file, and a small client that posts
// multipart forms the way the desktop client does.

#include <gtest/gtest.h>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <memory>

#include "core/entity/json.h"
#include "lib/credentials.h"
#include "lib/seed.h"
#include "lib/standin_server.h"
#include "support/wait.h"

namespace tallora::standin::test {

using Fields = QList<QPair<QString, QString>>;

struct HttpAnswer {
  int status = 0;
  Json body;
};

class StandinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_dir.isValid());
    startServer();
  }

  void startServer() {
    _server = std::make_unique<StandinServer>();
    QString error;
    StandinOptions options;
    options.dataPath = _dir.filePath(QStringLiteral("standin.sqlite"));
    options.httpPort = 0;
    options.relayPort = 0;
    options.clock = _clock;
    options.limits = _limits;
    ASSERT_TRUE(_server->start(options, &error)) << error.toStdString();
  }

  HttpAnswer postRaw(const QString& url, const QByteArray& contentType, const QByteArray& body) {
    QNetworkRequest req{QUrl(url)};
    if (!contentType.isEmpty()) req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return finish(_nam.post(req, body));
  }

  // Posts the form on `nam` and returns at once: for requests that run side by side.
  static QNetworkReply* sendForm(QNetworkAccessManager& nam, const QString& url, const Fields& fields) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& f : fields) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader,
                     QStringLiteral("form-data; name=\"%1\"").arg(f.first));
      part.setBody(f.second.toUtf8());
      multi->append(part);
    }
    QNetworkReply* reply = nam.post(QNetworkRequest{QUrl(url)}, multi);
    multi->setParent(reply);
    return reply;
  }

  HttpAnswer postForm(const QString& url, const Fields& fields) { return finish(sendForm(_nam, url, fields)); }

  Json account(const QString& endpoint, const Fields& fields) {
    return postForm(_server->accountBaseUrl() + endpoint, fields).body;
  }

  // A store request with the session fields the client's interceptor adds.
  Json store(const QString& endpoint, const QString& token, Fields fields = {}) {
    if (!token.isEmpty()) fields.append({QStringLiteral("token"), token});
    bool hasStore = false;
    for (const auto& f : fields) hasStore = hasStore || f.first == QLatin1String("storeid");
    if (!hasStore) fields.append({QStringLiteral("storeid"), QString::number(demo::kStoreId)});
    return postForm(_server->storeBaseUrl() + endpoint, fields).body;
  }

  QString accountToken(const QString& login, const QString& password = demo::kPassword) {
    const Json j = account(QStringLiteral("api/auth/login.do"),
                           {{QStringLiteral("login"), login}, {QStringLiteral("password"), md5Hex(password)}});
    if (j.value("code", 0) != 200) return {};
    return toQString(j["object"]["token"].get<std::string>());
  }

  // Both logins, as the login page does them.
  QString signIn(const QString& login) {
    const QString token = accountToken(login);
    const Json j = store(QStringLiteral("api/auth/login.do"), token, {{QStringLiteral("console"), "Windows-NEW"}});
    EXPECT_EQ(j.value("code", 0), 200) << dumpJson(j);
    return token;
  }

  static QStringList names(const Json& answer, const char* key = "name") {
    QStringList out;
    if (answer.contains("items"))
      for (const auto& i : answer["items"]) {
        // A record a hostile form created may hold any JSON there: it reads as no name.
        const auto v = i.find(key);
        out.append(v != i.end() && v->is_string() ? toQString(v->get<std::string>()) : QString());
      }
    return out;
  }

  QTemporaryDir _dir;
  std::function<qint64()> _clock;  // the servers' clock from the next startServer(); empty: the system's
  HttpLimits _limits;              // the HTTP limits from the next startServer()
  std::unique_ptr<StandinServer> _server;
  QNetworkAccessManager _nam;

 private:
  static HttpAnswer finish(QNetworkReply* reply) {
    const bool done = tallora::test::waitFor([&] { return reply->isFinished(); }, 15000);
    HttpAnswer a;
    if (done) {
      a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      a.body = parseJsonLenient(reply->readAll().toStdString());
    }
    reply->deleteLater();
    EXPECT_TRUE(done) << "no answer from the stand-in";
    return a;
  }
};

}  // namespace tallora::standin::test
