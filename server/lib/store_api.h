#pragma once

// The stand-in store server: the login record, heartbeat, options, rights, the start-up
// lists and a generic store of records per module.

#include <QString>

#include "core/entity/json.h"
#include "lib/stores.h"

namespace tallora::standin {

struct ApiRequest;
struct Session;
struct StandinContext;

class StoreApi {
 public:
  explicit StoreApi(StandinContext& ctx) : _ctx(ctx) {}
  Json handle(const ApiRequest& req);

 private:
  // One authorised call: the session, the store it acts on and the caller's place there.
  struct Call {
    const ApiRequest& req;
    Session& session;
    Membership member;
    qint64 storeId = 0;
    qint64 cloudId = 0;
    Json store;
    QString module;
    QString op;
  };

  Json storeLogin(const ApiRequest& req, Session& session);
  Json heartbeat(Call& c);
  Json getOptions(Call& c, OptionStore::Scope scope);
  Json setOptions(Call& c, OptionStore::Scope scope, bool many);
  Json getAuthority(Call& c, bool byRole);
  Json currentQueue(Call& c);
  Json gradePrices(Call& c, const QString& priceModule, const QString& itemModule);
  Json storesOfChain(Call& c);

  Json generic(Call& c);
  Json queryList(Call& c, bool wholeChain);
  Json queryOne(Call& c);
  Json create(Call& c);
  Json update(Call& c);
  Json remove(Call& c);

  // The row of the call's module with that id, when the caller's store or chain owns it.
  std::optional<StoredRecord> ownRecord(Call& c, qint64 id, Json* failure);
  // Marks the change for the other sessions and puts the bits into the caller's answer.
  Json changed(Call& c, Json answer, qint64 bits, bool chainWide,
               const QMap<qint64, QString>& notices = {});
  std::optional<Json> employeeOf(const Membership& m);
  QString operatorName(const Call& c);

  StandinContext& _ctx;
};

}  // namespace tallora::standin
