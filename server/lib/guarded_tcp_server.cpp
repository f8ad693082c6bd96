#include "lib/guarded_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

#include "lib/envelope.h"

namespace tallora::standin {

namespace {

// What the guard reads of a request's head.
struct Head {
  bool complete = false;
  std::optional<qint64> contentLength;
  bool close = false;
};

Head readHead(const QByteArray& bytes) {
  Head h;
  const qsizetype end = bytes.indexOf("\r\n\r\n");
  if (end < 0) return h;
  h.complete = true;
  const QList<QByteArray> lines = bytes.left(end).split('\n');
  bool keepAlive = false;
  const bool http10 = !lines.isEmpty() && lines.first().trimmed().endsWith("HTTP/1.0");
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed().toLower();
    if (name == "content-length") {
      bool ok = false;
      const qint64 n = value.toLongLong(&ok);
      // An unreadable length is as good as too long: the HTTP server could not frame it.
      h.contentLength = ok && n >= 0 ? n : std::numeric_limits<qint64>::max();
    } else if (name == "connection") {
      h.close = h.close || value.contains("close");
      keepAlive = keepAlive || value.contains("keep-alive");
    }
  }
  h.close = h.close || (http10 && !keepAlive);
  return h;
}

}  // namespace

// Watches one connection; lives as the socket's child.
class ConnectionGuard : public QObject {
 public:
  ConnectionGuard(QTcpSocket* socket, const HttpLimits& limits) : QObject(socket), _socket(socket), _limits(limits) {
    _deadline.setSingleShot(true);
    _deadline.setInterval(limits.idleTimeoutMs);
    connect(&_deadline, &QTimer::timeout, socket, &QTcpSocket::abort);
    // Connected before the HTTP server takes the socket, so this runs first on every read.
    connect(socket, &QTcpSocket::readyRead, this, [this] { inspect(); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { answered(); });
    _deadline.start();
  }

  void holdWhileAnswering() { _deadline.stop(); }

 private:
  void inspect() {
    if (!_requestOpen) {
      // A new request gets the whole idle time to arrive, however slowly it trickles.
      _requestOpen = true;
      _deadline.start();
      _head.clear();
      _headBytes = -1;
      _requestBytes = 0;
    }
    // The HTTP server reads all there is after this: what is buffered now is new.
    const qint64 buffered = _socket->bytesAvailable();
    if (_headBytes < 0) {
      _head += _socket->peek(std::min(buffered, GuardedTcpServer::kMaxHeadBytes + 4 - _head.size()));
      const Head head = readHead(_head);
      if (!head.complete) {
        if (_head.size() >= GuardedTcpServer::kMaxHeadBytes)
          refuse(431, "Request Header Fields Too Large", QStringLiteral("请求头过大"));
        return;
      }
      _closeAfterAnswer = _closeAfterAnswer || head.close;
      _headBytes = _head.indexOf("\r\n\r\n") + 4;
      if (head.contentLength && *head.contentLength > _limits.maxBodyBytes)
        return refuse(413, "Payload Too Large", QStringLiteral("请求内容过大"));
    }
    // A body sent without a length (chunked) is counted as it comes.
    _requestBytes += buffered;
    if (_requestBytes - _headBytes > _limits.maxBodyBytes) refuse(413, "Payload Too Large", QStringLiteral("请求内容过大"));
  }

  void answered() {
    if (_socket->bytesToWrite() > 0) return;
    if (_closeAfterAnswer) {
      _socket->disconnectFromHost();
      return;
    }
    _requestOpen = false;
    _deadline.start();
  }

  void refuse(int status, const char* reason, const QString& text) {
    // The HTTP server reads nothing more of this connection; what arrives is dropped, so
    // that the sender can still read the answer before the connection closes.
    disconnect(_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (_socket->isTransactionStarted()) _socket->rollbackTransaction();
    _socket->skip(_socket->bytesAvailable());
    connect(_socket, &QTcpSocket::readyRead, this, [this] { _socket->skip(_socket->bytesAvailable()); });
    const QByteArray body = QByteArray::fromStdString(dumpJson(envelope(code::kBadRequest, text)));
    _socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                   "\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    _closeAfterAnswer = true;
  }

  QTcpSocket* _socket;
  HttpLimits _limits;
  QTimer _deadline;
  bool _requestOpen = false;
  bool _closeAfterAnswer = false;
  QByteArray _head;        // the open request's first bytes, until its head is whole
  qint64 _headBytes = -1;  // the length of its head; -1 while incomplete
  qint64 _requestBytes = 0;
};

GuardedTcpServer::GuardedTcpServer(HttpLimits limits, QObject* parent) : QTcpServer(parent), _limits(limits) {}

void GuardedTcpServer::incomingConnection(qintptr handle) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(handle)) {
    delete socket;
    return;
  }
  _live.removeIf([](const QPointer<QTcpSocket>& s) { return !s || s->state() == QAbstractSocket::UnconnectedState; });
  while (_live.size() >= std::max(1, _limits.maxConnections)) {
    const QPointer<QTcpSocket> oldest = _live.takeFirst();
    if (oldest) oldest->abort();
  }
  _live.append(socket);
  ++_open;
  connect(socket, &QObject::destroyed, this, [this, socket] {
    --_open;
    _guards.remove(socket);
  });
  _guards.insert(socket, new ConnectionGuard(socket, _limits));
  addPendingConnection(socket);
}

void GuardedTcpServer::holdWhileAnswering(QTcpSocket* socket) {
  if (ConnectionGuard* guard = _guards.value(socket)) guard->holdWhileAnswering();
}

}  // namespace tallora::standin
