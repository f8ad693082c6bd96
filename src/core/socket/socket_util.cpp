#include "core/socket/socket_util.h"

#include <QTcpSocket>
#include <qcoro/qcorosignal.h>

namespace tallora {

namespace {
QString gTestHost;
quint16 gTestPort = 0;
// The payload of a typed password never reaches a log line.
constexpr quint32 kPasswordCommand = 37;
}  // namespace

SocketUtil::SocketUtil(QObject* parent) : QObject(parent) {}

SocketUtil::~SocketUtil() { _handleDisconnect(); }

QString SocketUtil::relayHost() {
  if (!gTestHost.isEmpty()) return gTestHost;
  const QString env = QString::fromUtf8(qgetenv("TALLORA_RELAY_HOST").trimmed());
  return env.isEmpty() ? QStringLiteral("127.0.0.1") : env;
}

quint16 SocketUtil::relayPort() {
  if (!gTestHost.isEmpty()) return gTestPort;
  const QByteArray env = qgetenv("TALLORA_RELAY_PORT").trimmed();
  if (env.isEmpty()) return kRelayPort;
  bool ok = false;
  const uint port = env.toUInt(&ok);
  if (ok && port >= 1 && port <= 65535) return static_cast<quint16>(port);
  qCWarning(lcLink) << "TALLORA_RELAY_PORT ignored: not a port from 1 to 65535";
  return kRelayPort;
}

void SocketUtil::setRelayForTests(const QString& host, quint16 port) {
  gTestHost = host;
  gTestPort = port;
}

QCoro::Task<bool> SocketUtil::connect() {
  _handleDisconnect();
  auto* s = new QTcpSocket(this);
  QPointer<SocketUtil> self(this);
  QPointer<QTcpSocket> guard(s);
  s->connectToHost(relayHost(), relayPort());
  // No time-out of its own: the operating system's connect gives up when it does.
  while (s->state() != QAbstractSocket::ConnectedState && s->state() != QAbstractSocket::UnconnectedState) {
    auto changed = qCoro(s, &QAbstractSocket::stateChanged);
    co_await changed;
    if (!self || !guard) co_return false;
  }
  const bool ok = s->state() == QAbstractSocket::ConnectedState && !_disposed;
  if (!ok) {
    qCWarning(lcLink).noquote() << "连接失败: " + s->errorString();
    s->deleteLater();
    _connected = false;
    co_return false;
  }
  socket = s;
  _connected = true;
  QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
    if (s != socket) return;
    const QByteArray chunk = s->readAll();
    _handleData(chunk);
  });
  QObject::connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
    if (s != socket) return;
    if (e == QAbstractSocket::RemoteHostClosedError)
      qCInfo(lcLink) << "Socket连接已关闭";
    else
      qCWarning(lcLink).noquote() << "Socket错误: " + s->errorString();
    _handleDisconnect();
  });
  QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
    if (s != socket) return;
    qCInfo(lcLink) << "Socket连接已关闭";
    _handleDisconnect();
  });
  co_return true;
}

std::optional<QString> SocketUtil::sendItem(const CommunicationItem& item) {
  if (!_connected || !socket) return QStringLiteral("未连接到服务器");
  const QByteArray bytes = item.getFlattedBuffer();
  if (item.command == kPasswordCommand)
    qCDebug(lcLink) << "buffer: (密码已隐藏)";
  else
    qCDebug(lcLink).noquote() << "buffer: " + CommunicationItem::byteList(bytes);
  socket->write(bytes);
  return std::nullopt;
}

void SocketUtil::_handleData(QByteArrayView chunk) {
  const auto frames = _assembler.feed(chunk);
  if (!_disposed)
    for (const auto& f : frames) Q_EMIT received(f);
  // A length field that cannot hold a command: the stream cannot be trusted any further.
  if (_assembler.broken()) {
    qCWarning(lcLink) << "Socket错误: frame length below 4";
    _handleDisconnect();
  }
}

void SocketUtil::_handleDisconnect() {
  const bool wasUp = _connected;
  _connected = false;
  _assembler.reset();
  if (QTcpSocket* s = socket) {
    socket = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
  }
  if (wasUp && !_disposed) Q_EMIT connectionLost();
}

void SocketUtil::dispose() { _disposed = true; }

}  // namespace tallora
