#pragma once

// The stand-in servers in one object: the account server under "/zelra/", the store
// server under "/zelto/" (the base URL the account login names) and the relay of linked
// mode, all bound to 127.0.0.1.
//
// The HTTP connections are served on this object's thread; the requests of the two servers
// are answered on workers, so that a slow one holds up no other: the writes one at a time
// on a thread of their own, in the order they arrived, each in one transaction; the reads
// (reports, lists) on a pool beside them, each on the data as committed when it began. A
// connection's answers go out in the order of its requests.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "lib/guarded_tcp_server.h"
#include "lib/relay_server.h"

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QHttpServerResponse;
class QTcpSocket;
class QThreadPool;

namespace tallora::standin {

class AccountApi;
class RelayServer;
class StoreApi;
struct StandinContext;

struct StandinOptions {
  QString dataPath;          // the SQLite file; seeded with the demo chain when new
  quint16 httpPort = 18080;  // 0 picks a free port
  quint16 relayPort = 9111;  // 0 picks a free port
  bool relay = true;
  // "Now" in epoch milliseconds for the servers and the seed of a new file; the system
  // clock when empty (tests set it).
  std::function<qint64()> clock;
  // Body size and idle time of the HTTP connections.
  HttpLimits limits;
  // The relay's limits.
  RelayLimits relayLimits;
  // Threads that answer reads at once (at least 1); writes have one of their own.
  int readThreads = 4;
};

class StandinServer : public QObject {
  Q_OBJECT
 public:
  explicit StandinServer(QObject* parent = nullptr);
  ~StandinServer() override;

  // Fails when the data file or the HTTP port cannot be had; a busy relay port only
  // leaves the relay off (relayPort() 0).
  bool start(const StandinOptions& options, QString* error);

  quint16 httpPort() const { return _httpPort; }
  quint16 relayPort() const;
  // HTTP connections open now.
  int openHttpConnections() const { return _tcp ? _tcp->openConnections() : 0; }
  QString accountBaseUrl() const;
  QString storeBaseUrl() const;
  // The servers' data, for tests that set up what no endpoint makes; null before start.
  StandinContext* context() const { return _ctx.get(); }

 private:
  enum class Side { Account, Store };
  // What a worker needs of a request: copied, since the HTTP server reuses its own.
  struct Job {
    Side side;
    QString path;
    QByteArray contentType;
    QByteArray body;
    QUrlQuery query;
    QString peer;
    bool reads = false;
  };
  struct Answer {
    QByteArray contentType;
    QByteArray body;
  };
  struct Pending {
    QPointer<QTcpSocket> socket;
    std::unique_ptr<QHttpServerResponder> responder;
    std::optional<Answer> answer;
  };
  void dispatch(Side side, const QString& path, const QHttpServerRequest& req, QHttpServerResponder&& responder);
  Answer answer(const Job& job) const;  // on a worker
  void answered(quint64 id, Answer answer);
  void flush(QTcpSocket* socket);

  std::unique_ptr<StandinContext> _ctx;
  std::unique_ptr<AccountApi> _account;
  std::unique_ptr<StoreApi> _store;
  QHttpServer* _http = nullptr;
  GuardedTcpServer* _tcp = nullptr;
  RelayServer* _relay = nullptr;
  quint16 _httpPort = 0;
  std::unique_ptr<QThreadPool> _writes;
  std::unique_ptr<QThreadPool> _reads;
  quint64 _lastJob = 0;
  std::map<quint64, Pending> _pending;  // by arrival
};

}  // namespace tallora::standin
