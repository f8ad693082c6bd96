#pragma once

// The stand-in servers in one object: the account server under "/zelra/", the store
// server under "/zelto/" (the base URL the account login names) and the relay of linked
// mode, all bound to 127.0.0.1.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;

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
  QString accountBaseUrl() const;
  QString storeBaseUrl() const;

 private:
  enum class Side { Account, Store };
  QHttpServerResponse answer(Side side, const QString& path, const QHttpServerRequest& req);

  std::unique_ptr<StandinContext> _ctx;
  std::unique_ptr<AccountApi> _account;
  std::unique_ptr<StoreApi> _store;
  QHttpServer* _http = nullptr;
  RelayServer* _relay = nullptr;
  quint16 _httpPort = 0;
};

}  // namespace tallora::standin
