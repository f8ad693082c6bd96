#include "core/net/http_client.h"

#include <atomic>

#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include "core/net/answer_limit.h"

namespace tallora {

namespace {

using Kind = TransferError::Kind;
using Inner = TransferError::Inner;

// A request body that can be read once only. Qt's HTTP stack sends a request again on a
// new connection when the connection closes after sending it, before the answer: a POST the
// server has already read and carried out is then carried out twice. The stack rewinds the
// body to send it again; this body cannot be rewound, so the stack gives up instead
// (ContentReSendError) and the request fails with its outcome unknown. Neither a fresh
// connection per request nor "Connection: close" stops that second sending; only this does.
class OneShotBody final : public QIODevice {
 public:
  OneShotBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) { open(ReadOnly); }
  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  qint64 bytesAvailable() const override { return bytes_.size() - read_ + QIODevice::bytesAvailable(); }
  bool atEnd() const override { return read_ >= bytes_.size() && QIODevice::bytesAvailable() == 0; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    const qint64 n = qMin(max, bytes_.size() - read_);
    if (n <= 0) return read_ >= bytes_.size() ? -1 : 0;
    memcpy(data, bytes_.constData() + read_, static_cast<size_t>(n));
    read_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
  qint64 read_ = 0;
};

// How long a connection that fell idle may carry a further request with a body. A server
// closes idle connections after some seconds; a request sent on one just as it closes
// could not be sent again (see OneShotBody) and would fail with its outcome unknown
// although the server never read it. Back-to-back requests still share connections.
constexpr int kIdleConnectionSeconds = 2;

// The address without its query, which carries the token.
QString safeAddress(const QUrl& u) {
  return u.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
      .toString(QUrl::FullyEncoded);
}

QString describe(QNetworkReply::NetworkError e, const QUrl& url) {
  const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(e);
  return QStringLiteral("request failed: ") + QString::fromLatin1(name ? name : "?") +
         QStringLiteral(" ") + safeAddress(url);
}

// Errors that Qt raises for an HTTP status of 4xx/5xx: the answer itself arrived.
bool isStatusError(QNetworkReply::NetworkError e) {
  const int v = static_cast<int>(e);
  if (e == QNetworkReply::ContentReSendError) return false;
  return (v >= 201 && v <= 299) || (v >= 401 && v <= 499) ||
         e == QNetworkReply::ProtocolInvalidOperationError;
}

TransferError classify(QNetworkReply::NetworkError e, const QUrl& url) {
  TransferError t;
  t.text = describe(e, url);
  switch (e) {
    case QNetworkReply::OperationCanceledError:
      t.kind = Kind::cancel;
      break;
    case QNetworkReply::SslHandshakeFailedError:
      t.kind = Kind::badCertificate;
      t.inner = Inner::other;
      break;
    case QNetworkReply::ContentReSendError:
      // The connection was lost after the request went out, and its body is never sent twice.
      t.text = QStringLiteral("request failed: connection lost after sending, not sent again ") + safeAddress(url);
      t.kind = Kind::connectionError;
      t.inner = Inner::socket;
      break;
    case QNetworkReply::ProtocolFailure:
      t.kind = Kind::connectionError;
      t.inner = Inner::http;
      break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
      t.kind = Kind::connectionError;
      t.inner = Inner::socket;
      break;
    default:
      t.kind = Kind::unknown;
      t.inner = Inner::other;
      break;
  }
  return t;
}

std::atomic<qint64>& answerLimitOverride() {
  static std::atomic<qint64> bytes{0};
  return bytes;
}

qint64 answerLimitSetting() {
  static const qint64 bytes = [] {
    bool ok = false;
    const qint64 mb = qEnvironmentVariable("TALLORA_MAX_ANSWER_MB").trimmed().toLongLong(&ok);
    return (ok && mb > 0 && mb < (qint64(1) << 40) ? mb : kDefaultMaxAnswerMb) * 1024 * 1024;
  }();
  return bytes;
}

}  // namespace

qint64 maxAnswerBytes() {
  const qint64 o = answerLimitOverride().load();
  return o > 0 ? o : answerLimitSetting();
}

void setMaxAnswerBytes(qint64 bytes) { answerLimitOverride().store(bytes > 0 ? bytes : 0); }

TransferError answerTooLarge(const QString& address) {
  return TransferError{Kind::answerTooLarge, Inner::none,
                       QStringLiteral("answer above %1 bytes refused ").arg(maxAnswerBytes()) + address};
}

bool isAnswerTooLarge(const TransferError& e) { return e.kind == Kind::answerTooLarge; }

NetError answerTooLargeError() {
  const qint64 mb = (maxAnswerBytes() + 1024 * 1024 - 1) / (1024 * 1024);
  return NetError{ExceptionHandle::kHttp,
                  QStringLiteral("服务器返回的数据超过 %1 MB，已停止接收。请缩小查询范围后重试。").arg(mb)};
}

HttpClient::HttpClient(QString baseUrl, std::optional<Timeouts> timeouts, InterceptorList interceptors)
    : baseUrl_(std::move(baseUrl)),
      timeouts_(timeouts),
      interceptors_(std::move(interceptors)),
      nam_(std::make_unique<QNetworkAccessManager>()) {
  nam_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

RequestOptions HttpClient::options(QByteArray method, QString path) const {
  RequestOptions o;
  o.method = std::move(method);
  o.baseUrl = baseUrl_;
  o.path = std::move(path);
  o.timeouts = timeouts_.value_or(Timeouts{0, 0, 0, 0});
  return o;
}

QCoro::Task<TransferOutcome> HttpClient::send(std::shared_ptr<HttpClient> client, RequestOptions o,
                                              QPointer<CancelToken> cancelToken) {
  for (const auto& i : client->interceptors_) i->onRequest(o);
  const QUrl url = o.uri();
  if (cancelToken && cancelToken->isCancelled())
    co_return TransferError{Kind::cancel, Inner::none, QStringLiteral("request cancelled ") + safeAddress(url)};

  QNetworkRequest req(url);
  for (const auto& h : o.headers) req.setRawHeader(h.first, h.second);
  req.setAttribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute, true);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  req.setTransferTimeout(0);

  QNetworkReply* reply = nullptr;
  const bool hasBody = o.method != "GET";
  qint64 bodyBytes = 0;
  if (!hasBody) {
    reply = client->nam_->get(req);
  } else {
    const QByteArray body = o.data.encode();
    bodyBytes = body.size();
    req.setHeader(QNetworkRequest::ContentTypeHeader, o.data.contentType());
    req.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    req.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, kIdleConnectionSeconds);
    auto* device = new OneShotBody(body, nullptr);
    reply = client->nam_->sendCustomRequest(req, o.method, device);
    device->setParent(reply);
  }

  enum class Phase { connecting, sending, receiving };
  Phase phase = Phase::connecting;
  // Once any of the request is out, a failure leaves its outcome unknown.
  bool sent = false;
  std::optional<Phase> timedOut;
  bool cancelled = false;

  QObject ctx;
  QTimer timer;
  timer.setSingleShot(true);
  auto arm = [&timer](int ms) {
    if (ms > 0) timer.start(ms);
    else timer.stop();
  };
  // Aborting from inside one of our own handlers would resume this coroutine there.
  auto abortLater = [reply] { QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection); };
  arm(o.timeouts.connectMs);
  // Qt reports the request as sent once its head is out; the body's progress tells when
  // the sending really ends. The send timeout counts from the last progress. (A body read
  // from a device is reported with a total that grows with it: its own size is the total.)
  QObject::connect(reply, &QNetworkReply::uploadProgress, &ctx, [&, bodyBytes](qint64 sentBytes, qint64) {
    if (phase == Phase::receiving || sentBytes <= 0) return;
    sent = true;
    if (sentBytes >= bodyBytes) {
      phase = Phase::receiving;
      arm(o.timeouts.receiveMs);
    } else {
      phase = Phase::sending;
      arm(o.timeouts.sendMs);
    }
  });
  QObject::connect(reply, &QNetworkReply::requestSent, &ctx, [&, hasBody] {
    sent = true;
    if (phase != Phase::connecting) return;
    phase = hasBody ? Phase::sending : Phase::receiving;
    arm(hasBody ? o.timeouts.sendMs : o.timeouts.receiveMs);
  });
  auto onData = [&] {
    sent = true;
    phase = Phase::receiving;
    arm(o.timeouts.receiveMs);
  };
  // An answer above the limit is dropped as soon as it says or shows its size.
  const qint64 limit = maxAnswerBytes();
  bool tooLarge = false;
  auto refuse = [&] {
    if (tooLarge || timedOut || cancelled) return;
    tooLarge = true;
    abortLater();
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &ctx, [&] {
    onData();
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && declared.toLongLong() > limit) refuse();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &ctx, onData);
  QObject::connect(reply, &QNetworkReply::downloadProgress, &ctx, [&](qint64 received, qint64) {
    if (received > limit) refuse();
  });
  auto expire = [&] {
    if (timedOut || cancelled || tooLarge) return;
    timedOut = phase;
    abortLater();
  };
  QObject::connect(&timer, &QTimer::timeout, &ctx, expire);
  // The overall deadline fails as the phase it cuts short would have.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &ctx, expire);
  if (o.timeouts.totalMs > 0) deadline.start(o.timeouts.totalMs);
  if (cancelToken) {
    QObject::connect(cancelToken.data(), &CancelToken::cancelled, &ctx, [&] {
      if (timedOut || cancelled) return;
      cancelled = true;
      abortLater();
    });
  }

  if (!reply->isFinished()) {
    auto finished = qCoro(reply).waitForFinished();
    co_await finished;
  }
  timer.stop();
  deadline.stop();
  QObject::disconnect(reply, nullptr, &ctx, nullptr);
  reply->deleteLater();

  if (cancelled) {
    TransferError t{Kind::cancel, Inner::none, QStringLiteral("request cancelled ") + safeAddress(url)};
    t.sent = sent;
    co_return t;
  }
  if (tooLarge) {
    TransferError t = answerTooLarge(safeAddress(url));
    t.sent = true;
    co_return t;
  }
  if (timedOut) {
    TransferError t;
    t.kind = *timedOut == Phase::connecting ? Kind::connectTimeout
             : *timedOut == Phase::sending  ? Kind::sendTimeout
                                            : Kind::receiveTimeout;
    t.text = QStringLiteral("request timed out ") + safeAddress(url);
    t.sent = sent;
    co_return t;
  }

  const QNetworkReply::NetworkError err = reply->error();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && (err == QNetworkReply::NoError || isStatusError(err))) {
    HttpAnswer a;
    a.status = status.toInt();
    a.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    a.body = reply->readAll();
    if (!o.acceptAnyStatus && (a.status < 200 || a.status >= 300)) {
      co_return TransferError{Kind::badResponse, Inner::none,
                              QStringLiteral("HTTP status %1 ").arg(a.status) + safeAddress(url)};
    }
    co_return a;
  }
  TransferError failed = classify(err, url);
  // The stack refuses to send a body again only after it went out.
  failed.sent = sent || err == QNetworkReply::ContentReSendError;
  co_return failed;
}

}  // namespace tallora
