#include "lib/standin_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QThreadPool>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/account/service_endpoints.h"
#include "lib/account_api.h"
#include "lib/api/account/address_api.h"
#include "lib/api/account/attachment_api.h"
#include "lib/context.h"
#include "lib/envelope.h"
#include "lib/qr_png.h"
#include "lib/relay_server.h"
#include "lib/seed.h"
#include "lib/store_api.h"
#include "lib/web_documents.h"
#include "lib/xls/xls_writer.h"

Q_LOGGING_CATEGORY(lcStandin, "tallora.standin")

namespace tallora::standin {

namespace {

QByteArray headerValue(const QHttpServerRequest& req, const QByteArray& name) {
  for (const auto& h : req.headers())
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QHttpServerResponse jsonResponse(const Json& body,
                                 QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok) {
  return QHttpServerResponse(QByteArrayLiteral("application/json;charset=UTF-8"),
                             QByteArray::fromStdString(dumpJson(body)), status);
}

}  // namespace

StandinServer::StandinServer(QObject* parent) : QObject(parent) {}

StandinServer::~StandinServer() {
  // The workers use the data and the handlers: they end first. Requests not yet begun are
  // dropped with their connections.
  for (QThreadPool* pool : {_reads.get(), _writes.get()})
    if (pool) {
      pool->clear();
      pool->waitForDone();
    }
  _reads.reset();
  _writes.reset();
  _pending.clear();
}

quint16 StandinServer::relayPort() const { return _relay ? _relay->port() : 0; }

QString StandinServer::accountBaseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1/zelra/").arg(_httpPort);
}

QString StandinServer::storeBaseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1/zelto/").arg(_httpPort);
}

bool StandinServer::start(const StandinOptions& options, QString* error) {
  _ctx = std::make_unique<StandinContext>();
  _ctx->clock = options.clock;
  try {
    _account = std::make_unique<AccountApi>(*_ctx);
    _store = std::make_unique<StoreApi>(*_ctx);
  } catch (const std::logic_error& e) {
    *error = QStringLiteral("接口表有误：%1").arg(QString::fromUtf8(e.what()));
    return false;
  }
  bool created = false;
  if (!_ctx->db.open(options.dataPath, &created, error)) return false;
  if (created) {
    try {
      seedDemoChain(*_ctx);
    } catch (const std::exception& e) {
      *error = QStringLiteral("无法写入演示数据：%1").arg(QString::fromUtf8(e.what()));
      return false;
    }
  }

  _writes = std::make_unique<QThreadPool>();
  _writes->setMaxThreadCount(1);
  _reads = std::make_unique<QThreadPool>();
  _reads->setMaxThreadCount(std::max(1, options.readThreads));
  // Each thread keeps its connection to the file: threads that came and went would leave
  // theirs behind.
  _writes->setExpiryTimeout(-1);
  _reads->setExpiryTimeout(-1);

  _http = new QHttpServer(this);
  _http->route(QStringLiteral("/zelra/<arg>"), QHttpServerRequest::Method::Post,
               [this](const QUrl& rest, const QHttpServerRequest& req, QHttpServerResponder&& responder) {
                 dispatch(Side::Account, rest.path(), req, std::move(responder));
               });
  _http->route(QStringLiteral("/zelto/<arg>"), QHttpServerRequest::Method::Post,
               [this](const QUrl& rest, const QHttpServerRequest& req, QHttpServerResponder&& responder) {
                 dispatch(Side::Store, rest.path(), req, std::move(responder));
               });
  _http->route(QLatin1Char('/') + endpoints::account::kUseInstructions.url(), QHttpServerRequest::Method::Get, [] {
    return QHttpServerResponse(QByteArrayLiteral("application/json;charset=UTF-8"), useInstructionsDocument());
  });
  _http->route(QStringLiteral("/zelra/") + endpoints::account::kAdminLogin.url(), QHttpServerRequest::Method::Get, [] {
    return QHttpServerResponse(QByteArrayLiteral("text/html;charset=UTF-8"), privacyPolicyPage());
  });
  // The address pickers' two outside services, reached by plain GETs.
  _http->route(QStringLiteral("/zelra/") + endpoints::account::kCloudQueryaddressareas.url(),
               QHttpServerRequest::Method::Get,
               [](const QHttpServerRequest& req) { return jsonResponse(addressAreas(req.query())); });
  _http->route(QLatin1Char('/') + endpoints::account::kGeocoder.url(), QHttpServerRequest::Method::Get,
               [](const QHttpServerRequest& req) { return jsonResponse(geocode(req.query())); });
  // The QR pictures the account server names ("wx/createwxbindcustomerqrcode", "wx/querywxqr").
  _http->route(QStringLiteral("/zelto/qrcode/<arg>"), QHttpServerRequest::Method::Get, [](const QString& name) {
    const QByteArray png = qrPicture(name);
    if (png.isEmpty()) return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    return QHttpServerResponse(QByteArrayLiteral("image/png"), png);
  });
  // The pictures uploaded to the account server, under the names it gave them.
  _http->route(QStringLiteral("/zelto/attachment/<arg>"), QHttpServerRequest::Method::Get,
               [ctx = _ctx.get()](const QString& name) {
                 const auto picture = servedPicture(*ctx, name);
                 if (!picture) return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
                 return QHttpServerResponse(picture->contentType, picture->bytes);
               });
  _http->setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
    responder.write(QByteArray::fromStdString(dumpJson(
                        envelope(code::kUnknownOperation, QStringLiteral("暂不支持该操作")))),
                    QByteArrayLiteral("application/json;charset=UTF-8"),
                    QHttpServerResponder::StatusCode::NotFound);
  });
  _http->afterRequest([](QHttpServerResponse&& resp) {
    resp.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return std::move(resp);
  });
  _tcp = new GuardedTcpServer(options.limits, this);
  if (_tcp->listen(QHostAddress::LocalHost, options.httpPort)) {
    _http->bind(_tcp);
    _httpPort = _tcp->serverPort();
  }
  if (_httpPort == 0) {
    *error = QStringLiteral("无法在 127.0.0.1:%1 上监听").arg(options.httpPort);
    return false;
  }
  _ctx->storeBaseUrl = storeBaseUrl();

  if (options.relay) {
    _relay = new RelayServer(options.relayLimits, this);
    // A PC registers for a store only while a session is signed in to it.
    _relay->setRegistrationCheck([ctx = _ctx.get()](quint32 serverId, quint32 storeId) {
      for (const qint64 accountId : ctx->sessions.accountsIn(storeId))
        if (const auto a = ctx->accounts.byId(accountId); a && quint64(a->serverId) == serverId) return true;
      return false;
    });
    QString relayError;
    if (!_relay->listen(options.relayPort, &relayError)) {
      // Linked mode is optional: the servers go on without the relay.
      qCWarning(lcStandin).noquote() << QStringLiteral("联动中转无法在 127.0.0.1:%1 上监听：%2")
                                            .arg(options.relayPort)
                                            .arg(relayError);
      delete _relay;
      _relay = nullptr;
    }
  }
  return true;
}

void StandinServer::dispatch(Side side, const QString& path, const QHttpServerRequest& req,
                             QHttpServerResponder&& responder) {
  Job job{side,
          path,
          headerValue(req, "Content-Type"),
          req.body(),
          req.query(),
          req.remoteAddress().toString(),
          side == Side::Store && _store->readsOnly(path)};
  const quint64 id = ++_lastJob;
  QTcpSocket* socket = responder.socket();
  // The connection's idle time does not run while its answer is being made.
  _tcp->holdWhileAnswering(socket);
  _pending.emplace(id, Pending{socket, std::make_unique<QHttpServerResponder>(std::move(responder)), std::nullopt});
  (job.reads ? _reads : _writes)->start([this, id, job = std::move(job)] {
    Answer a = answer(job);
    QMetaObject::invokeMethod(
        this, [this, id, a = std::move(a)]() mutable { answered(id, std::move(a)); }, Qt::QueuedConnection);
  });
}

StandinServer::Answer StandinServer::answer(const Job& job) const {
  ApiRequest api;
  api.endpoint = job.path;
  api.peer = job.peer;
  // The session token counts only in the body: one in the address, which logs and proxies
  // keep, signs nothing in.
  QUrlQuery query = job.query;
  query.removeAllQueryItems(QStringLiteral("token"));
  const FormResult form = parseRequestFormOnce(job.contentType, job.body, query);
  Json body;
  if (!form.form) {
    body = envelope(code::kBadRequest, QStringLiteral("请求格式错误：") + form.error);
  } else {
    api.form = *form.form;
    try {
      // All of a write or none: what it changed is undone when it fails half-way.
      Database::Work work(_ctx->db, job.reads ? Database::Work::Kind::Read : Database::Work::Kind::Write);
      body = job.side == Side::Account ? _account->handle(api) : _store->handle(api);
      work.commit();
    } catch (const Json::exception& e) {
      // A field of another type than the handler reads (a null where a text belongs): the
      // request's fault, answered as such.
      qCWarning(lcStandin) << "malformed field:" << job.path << e.what();
      body = envelope(code::kBadRequest, QStringLiteral("请求字段格式错误"));
    } catch (const std::exception& e) {
      qCWarning(lcStandin) << "request failed:" << job.path << e.what();
      body = envelope(code::kServerError, QStringLiteral("服务器内部错误"));
    }
  }
  // Endpoint and outcome only: forms carry tokens and password digests.
  qCInfo(lcStandin).noquote() << (job.side == Side::Account ? "zelra" : "zelto") << job.path << "->"
                              << body.value("code", 0);
  // A list asked for as a spreadsheet ("xls" true) answers its rows as a workbook.
  // The data exports and the chain's report exports answer every list so.
  const bool sheet = form.form && (form.form->text(QStringLiteral("xls")) == QStringLiteral("true") ||
                                   job.path.startsWith(QLatin1String("api/export/")) ||
                                   job.path.startsWith(QLatin1String("api/bvexport/")));
  if (job.side == Side::Store && sheet)
    if (const auto book = xlsOfAnswer(body); book && !book->isEmpty())
      return {QByteArrayLiteral("application/vnd.ms-excel"), *book};
  return {QByteArrayLiteral("application/json;charset=UTF-8"), QByteArray::fromStdString(dumpJson(body))};
}

void StandinServer::answered(quint64 id, Answer answer) {
  const auto it = _pending.find(id);
  if (it == _pending.end()) return;
  QTcpSocket* socket = it->second.socket.data();
  if (!socket) {
    _pending.erase(it);  // the connection closed meanwhile
    return;
  }
  it->second.answer = std::move(answer);
  flush(socket);
}

void StandinServer::flush(QTcpSocket* socket) {
  for (auto it = _pending.begin(); it != _pending.end();) {
    Pending& p = it->second;
    if (p.socket.data() != socket) {
      ++it;
      continue;
    }
    if (!p.answer) return;  // an earlier request of the connection is still being answered
    if (socket->state() == QAbstractSocket::ConnectedState) {
      QHttpServerResponse response(p.answer->contentType, p.answer->body);
      response.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
      response.write(std::move(*p.responder));
    }
    it = _pending.erase(it);
  }
}

}  // namespace tallora::standin
