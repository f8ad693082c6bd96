#include "support/fake_relay.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "core/socket/socket_util.h"

namespace tallora::test {

FakeRelay::FakeRelay() : _server(new QTcpServer(this)) {
  QObject::connect(_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = _server->nextPendingConnection()) {
      ++connections;
      _peer = s;
      _assembler.reset();
      QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
        if (s != _peer) return;
        received += _assembler.feed(s->readAll());
      });
    }
  });
  listen();
  SocketUtil::setRelayForTests(QStringLiteral("127.0.0.1"), _port);
}

FakeRelay::~FakeRelay() { SocketUtil::setRelayForTests(QString(), 0); }

bool FakeRelay::listen() {
  const bool ok = _server->listen(QHostAddress::LocalHost, _port);
  if (ok) _port = _server->serverPort();
  return ok;
}

quint16 FakeRelay::port() const { return _port; }

void FakeRelay::send(const CommunicationItem& item) { sendRaw(item.getFlattedBuffer()); }

void FakeRelay::sendRaw(const QByteArray& bytes) {
  if (_peer) _peer->write(bytes);
}

void FakeRelay::dropPeer() {
  if (_peer) _peer->abort();
  _peer.clear();
}

void FakeRelay::stopListening() { _server->close(); }

QList<quint32> FakeRelay::commands() const {
  QList<quint32> out;
  for (const auto& f : received) out << f.command;
  return out;
}

}  // namespace tallora::test
