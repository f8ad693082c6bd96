#pragma once

// The listening socket of the stand-in's HTTP server, which guards each connection before
// the HTTP server reads from it:
// - a request whose body (declared, or sent without a length) exceeds the limit is answered
//   413 with an envelope, before its body is read, and the connection is closed;
// - a head larger than 64 KiB is answered 431 the same way;
// - a connection must finish its next request within the idle time after it opened or after
//   its last answer; else it is closed (idle and half-sent connections alike). The time does
//   not run while the server makes an answer (holdWhileAnswering);
// - "Connection: close" (and HTTP/1.0 without keep-alive) closes it once the answer is out;
// - at most `maxConnections` are open at once: a newcomer beyond them closes the oldest, so
//   that sockets left open cannot use up the process's handles or lock the client out.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

namespace tallora::standin {

class ConnectionGuard;

struct HttpLimits {
  qint64 maxBodyBytes = 32 * 1024 * 1024;
  int idleTimeoutMs = 30'000;
  int maxConnections = 256;
};

class GuardedTcpServer : public QTcpServer {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxHeadBytes = 64 * 1024;

  explicit GuardedTcpServer(HttpLimits limits, QObject* parent = nullptr);

  // Connections open now (for tests and the log).
  int openConnections() const { return _open; }
  // The connection's request is whole and its answer is being made: the idle time starts
  // again once the answer is written.
  void holdWhileAnswering(QTcpSocket* socket);

 protected:
  void incomingConnection(qintptr handle) override;

 private:
  HttpLimits _limits;
  int _open = 0;
  QList<QPointer<QTcpSocket>> _live;  // open connections, oldest first
  QHash<const QTcpSocket*, ConnectionGuard*> _guards;
};

}  // namespace tallora::standin
