#pragma once

// A scripted relay of linked mode on 127.0.0.1: it records every frame its current peer
// sends and sends what the test says. The client's link is pointed at it while it lives.

#include <QList>
#include <QObject>
#include <QPointer>

#include "core/socket/communication_item.h"
#include "core/socket/frame_assembler.h"

class QTcpServer;
class QTcpSocket;

namespace tallora::test {

class FakeRelay : public QObject {
 public:
  FakeRelay();
  ~FakeRelay() override;

  quint16 port() const;
  // The frames the peers sent, in order.
  QList<CommunicationItem> received;
  int connections = 0;

  bool hasPeer() const { return !_peer.isNull(); }
  // Sends to the latest peer.
  void send(const CommunicationItem& item);
  void sendRaw(const QByteArray& bytes);
  // Ends the peer's connection.
  void dropPeer();
  // Stops listening: connections are refused until listen() again.
  void stopListening();
  bool listen();
  // The commands received, in order.
  QList<quint32> commands() const;

 private:
  QTcpServer* _server;
  quint16 _port = 0;
  QPointer<QTcpSocket> _peer;
  FrameAssembler _assembler;
};

}  // namespace tallora::test
