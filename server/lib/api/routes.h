#pragma once

// The endpoint tables of the two servers: an endpoint "api/<module>/<op>.do" is looked up by
// its key "module/op". Each business area adds its endpoints through its register function
// (the list of areas is lib/api/areas.cpp), by the constants the client posts to
// (core/endpoints/); a store endpoint without a handler falls back to the generic record
// operations.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/endpoints/endpoint.h"
#include "core/entity/json.h"
#include "core/enums/auth.h"
#include "core/enums/functions.h"
#include "lib/module_catalog.h"

namespace tallora::standin {

struct Call;
struct AccountCall;

// "module/op" of "api/<module>/<op>.do"; nothing for a path of another shape.
struct EndpointKey {
  QString module;
  QString op;
  QString key() const { return module + u'/' + op; }
};
std::optional<EndpointKey> splitEndpoint(const QString& endpoint);

// Endpoint → entry, refusing a second handler for one endpoint: two areas answering the
// same endpoint is a mistake that would otherwise pass silently.
template <class Entry>
class EndpointTable {
 public:
  Entry& add(const QString& key, Entry entry) {
    if (_entries.contains(key))
      throw std::logic_error("endpoint registered twice: " + key.toStdString());
    return *_entries.insert(key, std::move(entry));
  }
  const Entry* find(const QString& key) const {
    const auto it = _entries.constFind(key);
    return it == _entries.cend() ? nullptr : &*it;
  }
  QStringList keys() const { return _entries.keys(); }

 private:
  QHash<QString, Entry> _entries;
};

// An endpoint's route key; throws std::logic_error for one of the other server or of a
// form the table does not route (a plain GET is routed by the HTTP server itself).
inline QString routeKeyOn(const Endpoint& e, EndpointServer server) {
  if (e.server != server) throw std::logic_error("endpoint registered on the wrong server: " + std::string(e.key));
  if (e.form == EndpointForm::path) throw std::logic_error("a plain GET in an endpoint table: " + std::string(e.key));
  return e.routeKey();
}

// ---- store server -----------------------------------------------------------------------

using StoreHandler = std::function<Json(Call&)>;

// What a caller must be allowed before an endpoint runs (StoreApi::handle checks it): the
// roles and rights of the client page it serves, as the function catalogue gives them, and
// a right of its own. Every endpoint names one of them, or that every member of the store
// may call it (reads, and the writes the client offers every role): none is allowed by
// default.
struct Access {
  std::optional<Functions> page = std::nullopt;
  std::optional<AllAuth> right = std::nullopt;
  bool anyMember = false;
};
inline const Access kAnyMember{.anyMember = true};

struct StoreEndpoint {
  StoreHandler run;
  // The right a caller must hold to use the endpoint.
  std::optional<AllAuth> right;
  // The page whose roles and rights the caller needs; for a create, update or delete
  // without one, the module's write page (ModuleInfo::writePage).
  std::optional<Functions> page;
  // Answers on the session alone, before the call's store is settled (the store login).
  bool beforeStore = false;
  bool anyMember = false;
  // Answers an account that works in no store yet (its first store), before the store is
  // settled.
  StoreHandler withoutStore{};
  // Writes nothing (a report, a list): runs beside the writes on the data as committed when
  // it began (StandinServer); a write statement in it fails.
  bool readsOnly = false;
};

class StoreRoutes {
 public:
  // Throws std::logic_error for an endpoint that names no access.
  StoreEndpoint& add(const Endpoint& e, StoreHandler run, Access access) {
    const QString key = routeKeyOn(e, EndpointServer::store);
    if (!access.page && !access.right && !access.anyMember)
      throw std::logic_error("endpoint registered without its right: " + key.toStdString());
    return _endpoints.add(key, {std::move(run), access.right, access.page, false, access.anyMember, {}});
  }
  // An endpoint that only reads (StoreEndpoint::readsOnly).
  StoreEndpoint& addRead(const Endpoint& e, StoreHandler run, Access access) {
    StoreEndpoint& added = add(e, std::move(run), access);
    added.readsOnly = true;
    return added;
  }
  StoreEndpoint& addBeforeStore(const Endpoint& e, StoreHandler run) {
    return _endpoints.add(routeKeyOn(e, EndpointServer::store), {std::move(run), {}, {}, true, false, {}});
  }
  const StoreEndpoint* find(const QString& key) const { return _endpoints.find(key); }
  QStringList keys() const { return _endpoints.keys(); }  // "module/op" of every endpoint

  // What the generic operations need to know of a record module (its change bits, whether
  // its rows belong to the whole chain, its enumerated fields); a module nobody describes
  // keeps rows per store and sets no change bit.
  void describe(const QString& module, ModuleInfo info);
  ModuleInfo moduleInfo(const QString& module) const { return _modules.value(module); }
  QStringList modules() const { return _modules.keys(); }  // the described record modules

 private:
  EndpointTable<StoreEndpoint> _endpoints;
  QHash<QString, ModuleInfo> _modules;
};

// ---- account server ---------------------------------------------------------------------

using AccountHandler = std::function<Json(AccountCall&)>;

struct AccountEndpoint {
  AccountHandler run;
  bool needsSession = true;  // false only for the login itself
  bool withoutApiPrefix = false;  // posted as "<module>/<op>.do", without "api/" (EndpointForm::bare)
};

class AccountRoutes {
 public:
  // An endpoint of the bare form is reached only without the "api/" prefix.
  AccountEndpoint& add(const Endpoint& e, AccountHandler run) {
    return _endpoints.add(routeKeyOn(e, EndpointServer::account), {std::move(run), true, e.form == EndpointForm::bare});
  }
  AccountEndpoint& addWithoutSession(const Endpoint& e, AccountHandler run) {
    return _endpoints.add(routeKeyOn(e, EndpointServer::account),
                          {std::move(run), false, e.form == EndpointForm::bare});
  }
  const AccountEndpoint* find(const QString& key) const { return _endpoints.find(key); }
  QStringList keys() const { return _endpoints.keys(); }

 private:
  EndpointTable<AccountEndpoint> _endpoints;
};

}  // namespace tallora::standin
