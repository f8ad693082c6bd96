#include "lib/relay_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace tallora::standin {

namespace {

// The 8-byte identity header at the start of a phone request or a PC registration.
std::optional<quint64> identityOf(const QByteArray& payload) {
  if (payload.size() < 8) return std::nullopt;
  const quint64 server = qFromBigEndian<quint32>(payload.constData());
  const quint64 store = qFromBigEndian<quint32>(payload.constData() + 4);
  return (server << 32) | store;
}

}  // namespace

RelayServer::RelayServer(RelayLimits limits, QObject* parent)
    : QObject(parent), _limits(limits), _server(new QTcpServer(this)) {
  connect(_server, &QTcpServer::newConnection, this, &RelayServer::accept);
}

RelayServer::~RelayServer() = default;

bool RelayServer::listen(quint16 port, QString* error) {
  if (!_server->listen(QHostAddress::LocalHost, port)) {
    *error = _server->errorString();
    return false;
  }
  return true;
}

quint16 RelayServer::port() const { return _server->serverPort(); }

bool RelayServer::evictOldest(const QHostAddress& address, bool sameAddress) {
  QTcpSocket* oldest = nullptr;
  qint64 first = 0;
  for (auto it = _peers.cbegin(); it != _peers.cend(); ++it) {
    if (it->registeredPc || (sameAddress && it.key()->peerAddress() != address)) continue;
    if (!oldest || it->serial < first) {
      oldest = it.key();
      first = it->serial;
    }
  }
  if (!oldest) return false;
  drop(oldest);
  oldest->abort();
  return true;
}

void RelayServer::accept() {
  while (QTcpSocket* socket = _server->nextPendingConnection()) {
    // A full relay (or a full share of one address) makes room by closing its oldest peer
    // that is not a registered PC: sockets that never register cannot lock a PC out.
    int fromAddress = 0;
    for (auto it = _peers.cbegin(); it != _peers.cend(); ++it)
      fromAddress += it.key()->peerAddress() == socket->peerAddress() && !it->registeredPc ? 1 : 0;
    const bool room = (fromAddress < _limits.maxPerAddress || evictOldest(socket->peerAddress(), true)) &&
                      (_peers.size() < _limits.maxConnections || evictOldest(socket->peerAddress(), false));
    if (!room) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(_limits.idleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    idle->start();
    _peers.insert(socket, Peer{{}, idle, ++_serial, false});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
  }
}

void RelayServer::read(QTcpSocket* socket) {
  auto it = _peers.find(socket);
  if (it == _peers.end()) return;
  it->idle->start();
  const QList<RelayFrame> frames = it->decoder.feed(socket->readAll());
  const bool broken = it->decoder.broken();
  for (const auto& f : frames) handle(socket, f);
  if (broken) socket->abort();  // abort() emits disconnected, which drops the peer
}

void RelayServer::drop(QTcpSocket* socket) {
  if (!_peers.remove(socket)) return;
  for (auto it = _links.begin(); it != _links.end();) {
    if (it->pc == socket) it->pc.clear();
    if (it->cardAsker == socket) it->cardAsker.clear();
    if (it->passwordAsker == socket) it->passwordAsker.clear();
    if (!it->pc && !it->cardAsker && !it->passwordAsker)
      it = _links.erase(it);
    else
      ++it;
  }
  socket->deleteLater();
}

void RelayServer::send(QTcpSocket* socket, quint32 command, const QByteArray& payload) {
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
  const QByteArray frame = encodeRelayFrame(command, payload);
  if (socket->bytesToWrite() + frame.size() > _limits.maxPendingBytes) {
    // Later, once the sender's loop is done: the peer's links are cleared as it goes.
    QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
    return;
  }
  socket->write(frame);
}

void RelayServer::sendNotLinked(QTcpSocket* socket, quint32 command) {
  // An error payload of a kind the phone reads as "the PC is not linked".
  send(socket, command, QByteArray("\xFF\x04\x00\x01", 4));
}

bool RelayServer::takeAsk(QPointer<QTcpSocket>& asker, QDeadlineTimer& held, QTcpSocket* socket) {
  if (asker && asker != socket && !held.hasExpired()) return false;
  asker = socket;
  held.setRemainingTime(_limits.askHoldMs);
  return true;
}

void RelayServer::handle(QTcpSocket* socket, const RelayFrame& frame) {
  using namespace relay_command;
  switch (frame.command) {
    case kHeartbeat:
      return;
    case kPcRegister: {
      const auto id = identityOf(frame.payload);
      if (!id) return;
      // Only a PC signed in to that store may speak for it.
      if (!_mayRegister || !_mayRegister(quint32(*id >> 32), quint32(*id & 0xffffffffu))) return;
      // A PC that reconnects takes over its identity from its earlier connection.
      for (auto& link : _links)
        if (link.pc == socket) link.pc.clear();
      _links[*id].pc = socket;
      if (auto peer = _peers.find(socket); peer != _peers.end()) peer->registeredPc = true;
      send(socket, kPcRegistered);
      return;
    }
    case kPhoneAsksCard:
    case kPhoneAsksPassword:
    case kPhoneAsksPrint:
    case kCommon: {
      const auto id = identityOf(frame.payload);
      if (!id) return;
      fromPhone(socket, frame, *id);
      return;
    }
    case kCardWantedTaken:
    case kPasswordWantedTaken:
    case kPcCard:
    case kPcPassword:
      fromPc(socket, frame);
      return;
    default:
      return;
  }
}

void RelayServer::fromPhone(QTcpSocket* socket, const RelayFrame& frame, quint64 identity) {
  using namespace relay_command;
  auto it = _links.find(identity);
  if (it == _links.end() || !it->pc) {
    sendNotLinked(socket, frame.command);
    return;
  }
  Link& link = *it;
  switch (frame.command) {
    case kPhoneAsksCard:
    case kPhoneAsksPassword: {
      const bool card = frame.command == kPhoneAsksCard;
      // The PC does not ask itself; a peer asking while another's request is held is told
      // the PC is busy (a business error), and the held request keeps its answer.
      if (socket == link.pc ||
          !takeAsk(card ? link.cardAsker : link.passwordAsker, card ? link.cardHeld : link.passwordHeld, socket)) {
        send(socket, frame.command, QByteArray("\xFF\x03\x01\x99", 4));
        break;
      }
      send(link.pc, card ? kCardWanted : kPasswordWanted);
      break;
    }
    case kPhoneAsksPrint:
      send(link.pc, kPrintWanted, frame.payload);
      break;
    case kCommon:
      send(link.pc, kCommon, frame.payload);
      break;
    default:
      break;
  }
}

void RelayServer::fromPc(QTcpSocket* socket, const RelayFrame& frame) {
  using namespace relay_command;
  // Only the registered PC of an identity answers its phone; anything else is ignored.
  for (auto& link : _links) {
    if (link.pc != socket) continue;
    switch (frame.command) {
      case kCardWantedTaken:
        send(link.cardAsker, kCardWantedTaken);
        break;
      case kPasswordWantedTaken:
        send(link.passwordAsker, kPasswordWantedTaken);
        break;
      case kPcCard:
        send(link.cardAsker, kCardForPhone, frame.payload);
        link.cardAsker.clear();
        break;
      case kPcPassword:
        // The password goes only to the phone that asked for it, once.
        send(link.passwordAsker, kPasswordForPhone, frame.payload);
        link.passwordAsker.clear();
        break;
      default:
        break;
    }
    return;
  }
}

}  // namespace tallora::standin
