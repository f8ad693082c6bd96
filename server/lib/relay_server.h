#pragma once

// The relay of linked mode: a PC registers under its identity (account-server id and
// store id); a phone's requests that carry the same identity reach that PC, and the PC's
// answers go back to the phone that asked.

#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "lib/relay_frames.h"

class QTcpServer;
class QTimer;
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

// What one relay lets its peers hold.
struct RelayLimits {
  int maxConnections = 256;
  int maxPerAddress = 32;
  // Bytes waiting to be written to one peer; a peer that reads slower than it is sent to is
  // dropped rather than let the relay's memory grow.
  qint64 maxPendingBytes = 4 * 1024 * 1024;
  // A peer that sends nothing, not even its heartbeat (every 30 s), for this long is closed.
  int idleTimeoutMs = 90'000;
  // A phone's card or password request holds its PC's answer this long (the staff type it in
  // meanwhile): until it is answered, the asker leaves or the time is up, another peer that
  // asks is refused, so that no other local program takes over the answer.
  int askHoldMs = 120'000;
};

// Whether a PC may register under an identity (account-server id, store id): the servers
// answer whether a session is signed in to that store. Without one every registration is
// refused.
using RelayRegistrationCheck = std::function<bool(quint32 serverId, quint32 storeId)>;

class RelayServer : public QObject {
  Q_OBJECT
 public:
  explicit RelayServer(QObject* parent = nullptr) : RelayServer(RelayLimits{}, parent) {}
  explicit RelayServer(RelayLimits limits, QObject* parent = nullptr);
  ~RelayServer() override;

  void setRegistrationCheck(RelayRegistrationCheck check) { _mayRegister = std::move(check); }

  // Listens on 127.0.0.1 only; port 0 picks a free one.
  bool listen(quint16 port, QString* error);
  quint16 port() const;
  // Peers connected now.
  int peerCount() const { return static_cast<int>(_peers.size()); }

 private:
  struct Peer {
    RelayFrameDecoder decoder;
    QTimer* idle = nullptr;  // the socket's child
    qint64 serial = 0;       // the order of arrival
    bool registeredPc = false;
  };
  // Who is linked under one identity.
  struct Link {
    QPointer<QTcpSocket> pc;
    QPointer<QTcpSocket> cardAsker;
    QPointer<QTcpSocket> passwordAsker;
    QDeadlineTimer cardHeld;
    QDeadlineTimer passwordHeld;
  };

  void accept();
  // Makes room for a newcomer from `address`: the oldest peer that is not a registered PC
  // (of that address when `sameAddress`) is closed. False when there is none.
  bool evictOldest(const QHostAddress& address, bool sameAddress);
  void read(QTcpSocket* socket);
  void drop(QTcpSocket* socket);
  void handle(QTcpSocket* socket, const RelayFrame& frame);
  void fromPhone(QTcpSocket* socket, const RelayFrame& frame, quint64 identity);
  void fromPc(QTcpSocket* socket, const RelayFrame& frame);
  void send(QTcpSocket* socket, quint32 command, const QByteArray& payload = {});
  void sendNotLinked(QTcpSocket* socket, quint32 command);
  // Makes `socket` the asker of a request that `held` keeps for it; false while another
  // peer's request of the same kind is held.
  bool takeAsk(QPointer<QTcpSocket>& asker, QDeadlineTimer& held, QTcpSocket* socket);

  RelayLimits _limits;
  QTcpServer* _server;
  QHash<QTcpSocket*, Peer> _peers;
  QHash<quint64, Link> _links;
  RelayRegistrationCheck _mayRegister;
  qint64 _serial = 0;
};

}  // namespace tallora::standin
