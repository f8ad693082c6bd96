// A follower of the demo chain's official account writing to the store, for trying the PC's
// customer service by hand: it signs in to the running stand-in's account server and posts
// one message; the client counts it in "微信客服(n)" by its next heartbeat.
//
//   tallora_follower TEXT                    from 张女士
//   tallora_follower --openid ID --name 名字 TEXT   from another follower (new when unknown)
//
// The account is the demo boss unless --login names another; the password comes from
// --password, else TALLORA_STANDIN_PASSWORD, else the demo chain's.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/wx_endpoints.h"
#include "core/entity/json.h"
#include "lib/credentials.h"
#include "lib/seed.h"

using namespace tallora;

namespace {

void sayLine(const QString& text) { std::printf("%s\n", text.toLocal8Bit().constData()); }

// Posts the fields as a multipart form, the way the client does; the answer's JSON (null when
// none came).
Json postFields(QNetworkAccessManager& nam, const QString& url, const QList<QPair<QString, QString>>& fields) {
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& f : fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(f.first));
    part.setBody(f.second.toUtf8());
    multi->append(part);
  }
  QNetworkRequest request{QUrl(url)};
  request.setTransferTimeout(15000);
  QNetworkReply* reply = nam.post(request, multi);
  multi->setParent(reply);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  const QByteArray body = reply->readAll();
  const bool failed = reply->error() != QNetworkReply::NoError && body.isEmpty();
  if (failed) sayLine(QStringLiteral("连接失败: ") + reply->errorString());
  reply->deleteLater();
  if (failed) return Json();
  const Json j = parseJsonLenient(body.toStdString());
  return j.is_object() ? j : Json();
}

QString messageOf(const Json& answer) {
  const auto it = answer.find("result");
  return it != answer.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tallora_follower"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("公众号粉丝给门店发一条客服消息（本地模拟服务器）"));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("url"), QStringLiteral("账号服务器地址"), QStringLiteral("url"),
                    QStringLiteral("http://127.0.0.1:18080/zelra/")});
  parser.addOption({QStringLiteral("login"), QStringLiteral("登录账号"), QStringLiteral("login"), standin::demo::kBossLogin});
  parser.addOption({QStringLiteral("password"), QStringLiteral("登录密码"), QStringLiteral("password")});
  parser.addOption({QStringLiteral("store"), QStringLiteral("店铺编号"), QStringLiteral("id"),
                    QString::number(standin::demo::kStoreId)});
  parser.addOption({QStringLiteral("openid"), QStringLiteral("粉丝标识"), QStringLiteral("id"),
                    QStringLiteral("oTalloraDemoZhang01")});
  parser.addOption({QStringLiteral("name"), QStringLiteral("粉丝名称（新粉丝）"), QStringLiteral("name")});
  parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("消息内容"));
  parser.process(app);
  const QString text = parser.positionalArguments().join(QLatin1Char(' ')).trimmed();
  if (text.isEmpty()) parser.showHelp(2);

  QString base = parser.value(QStringLiteral("url"));
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  QString password = parser.value(QStringLiteral("password"));
  if (password.isEmpty()) password = qEnvironmentVariable("TALLORA_STANDIN_PASSWORD");
  if (password.isEmpty()) password = standin::demo::kPassword;

  QNetworkAccessManager nam;
  const Json login = postFields(nam, base + endpoints::account::kAuthLogin.url(),
                                {{QStringLiteral("login"), parser.value(QStringLiteral("login"))},
                                 {QStringLiteral("password"), standin::md5Hex(password)}});
  if (login.is_null()) return 1;
  const auto object = login.find("object");
  if (login.value("code", 0) != 200 || object == login.end() || !object->is_object() || !object->contains("token")) {
    sayLine(QStringLiteral("登录失败: ") + messageOf(login));
    return 1;
  }
  const QString token = toQString((*object)["token"].get<std::string>());

  QList<QPair<QString, QString>> fields{{QStringLiteral("token"), token},
                                        {QStringLiteral("storeid"), parser.value(QStringLiteral("store"))},
                                        {QStringLiteral("openid"), parser.value(QStringLiteral("openid"))},
                                        {QStringLiteral("content"), text}};
  if (parser.isSet(QStringLiteral("name"))) fields.append({QStringLiteral("name"), parser.value(QStringLiteral("name"))});
  const Json sent = postFields(nam, base + endpoints::account::kWxStandinfollowermessage.url(), fields);
  if (sent.is_null()) return 1;
  if (sent.value("code", 0) != 200) {
    sayLine(QStringLiteral("发送失败: ") + messageOf(sent));
    return 1;
  }
  sayLine(QStringLiteral("已发送，客户端下一次心跳时收到"));
  return 0;
}
