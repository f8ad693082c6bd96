#pragma once

// The TCP connection of linked mode to the relay: frames out, reassembled frames in.

#include <QObject>
#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/socket/communication_item.h"
#include "core/socket/frame_assembler.h"

class QTcpSocket;

namespace tallora {

class SocketUtil : public QObject {
  Q_OBJECT
 public:
  static constexpr quint16 kRelayPort = 9111;

  explicit SocketUtil(QObject* parent = nullptr);
  ~SocketUtil() override;

  // The relay: `TALLORA_RELAY_HOST` (default 127.0.0.1, the local stand-in) and
  // `TALLORA_RELAY_PORT` (default 9111; a value that is no port from 1 to 65535 is ignored).
  static QString relayHost();
  static quint16 relayPort();
  // Tests point the link at their own relay; an empty host puts the setting back.
  static void setRelayForTests(const QString& host, quint16 port);

  // Opens the connection; true once connected. No time-out of its own.
  QCoro::Task<bool> connect();
  bool connected() const { return _connected; }
  // Hands the frame to the connection; the failure's text ("未连接到服务器") when not
  // connected, nothing written then.
  std::optional<QString> sendItem(const CommunicationItem& item);
  // Drops the connection and the frame in assembly; a live connection that ends so is
  // reported by `connectionLost`.
  void _handleDisconnect();
  // Closes the receive stream: no frame is published afterwards.
  void dispose();

  // Fed by the connection; public so that the reassembly can be driven without one.
  void _handleData(QByteArrayView chunk);

 Q_SIGNALS:
  // The receive stream: every reassembled frame, in arrival order.
  void received(const tallora::CommunicationItem& item);
  // A connection that was up has ended (closed by the relay, an error, a broken stream or
  // our own close); not after dispose().
  void connectionLost();

 private:
  QPointer<QTcpSocket> socket;
  bool _connected = false;
  bool _disposed = false;
  FrameAssembler _assembler;
};

}  // namespace tallora
