#pragma once

// The relay of linked mode: a PC registers under its identity (account-server id and
// store id); a phone's requests that carry the same identity reach that PC, and the PC's
// answers go back to the phone that asked.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "lib/relay_frames.h"

class QTcpServer;
class QTcpSocket;

namespace tallora::standin {

namespace relay_command {
constexpr quint32 kHeartbeat = 21;
constexpr quint32 kPcRegister = 22;
constexpr quint32 kPcRegistered = 23;
constexpr quint32 kPhoneAsksCard = 24;
constexpr quint32 kPhoneAsksPassword = 26;
constexpr quint32 kPhoneAsksPrint = 28;
constexpr quint32 kCardWanted = 30;
constexpr quint32 kCardWantedTaken = 31;
constexpr quint32 kPasswordWanted = 32;
constexpr quint32 kPasswordWantedTaken = 33;
constexpr quint32 kPrintWanted = 34;
constexpr quint32 kPcCard = 36;
constexpr quint32 kPcPassword = 37;
constexpr quint32 kCardForPhone = 39;
constexpr quint32 kPasswordForPhone = 40;
constexpr quint32 kCommon = 50;
}  // namespace relay_command

class RelayServer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxConnections = 256;

  explicit RelayServer(QObject* parent = nullptr);
  ~RelayServer() override;

  // Listens on 127.0.0.1 only; port 0 picks a free one.
  bool listen(quint16 port, QString* error);
  quint16 port() const;

 private:
  struct Peer {
    RelayFrameDecoder decoder;
  };
  // Who is linked under one identity.
  struct Link {
    QPointer<QTcpSocket> pc;
    QPointer<QTcpSocket> cardAsker;
    QPointer<QTcpSocket> passwordAsker;
  };

  void accept();
  void read(QTcpSocket* socket);
  void drop(QTcpSocket* socket);
  void handle(QTcpSocket* socket, const RelayFrame& frame);
  void fromPhone(QTcpSocket* socket, const RelayFrame& frame, quint64 identity);
  void fromPc(QTcpSocket* socket, const RelayFrame& frame);
  static void send(QTcpSocket* socket, quint32 command, const QByteArray& payload = {});
  static void sendNotLinked(QTcpSocket* socket, quint32 command);

  QTcpServer* _server;
  QHash<QTcpSocket*, Peer> _peers;
  QHash<quint64, Link> _links;
};

}  // namespace tallora::standin
