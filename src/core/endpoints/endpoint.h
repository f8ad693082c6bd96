#pragma once

// The endpoints of the two servers, each named once: the client posts to a constant's
// `url()` and the stand-in registers the same constant, so that a misspelling on either
// side does not compile instead of failing a request at run time.
//
// Each business area lists its endpoints in one header of this folder (account/ for the
// account server's), as rows of a table:
//
//   X(kCustomerQuerylist, "customer/querylist")
//
// the C++ name, k + the module + the operation with their first letters raised, then the
// key "module/op"; a third column gives a form other than "api/<key>.do". all_endpoints.h
// joins the tables into one list. The stand-in links none of core but these headers, the
// JSON type and the enumerations (tallora_core_base).

#include <QString>
#include <string_view>

namespace tallora {

enum class EndpointServer { store, account };

enum class EndpointForm {
  api,   // posted as "api/<key>.do"; the key is the stand-in's route key
  bare,  // posted as "<key>.do", without "api/"
  path,  // fetched with a plain GET; the key is the whole path as the client resolves it
};

struct Endpoint {
  std::string_view key;
  EndpointServer server = EndpointServer::store;
  EndpointForm form = EndpointForm::api;

  // "module/op": what the stand-in's route tables look the endpoint up by.
  QString routeKey() const { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }
  // The path the client posts to, under the server's base URL.
  QString url() const {
    switch (form) {
      case EndpointForm::api:
        return QStringLiteral("api/") + routeKey() + QStringLiteral(".do");
      case EndpointForm::bare:
        return routeKey() + QStringLiteral(".do");
      case EndpointForm::path:
        break;
    }
    return routeKey();
  }
};

constexpr Endpoint storeEndpoint(std::string_view key, EndpointForm form = EndpointForm::api) {
  return {key, EndpointServer::store, form};
}
constexpr Endpoint accountEndpoint(std::string_view key, EndpointForm form = EndpointForm::api) {
  return {key, EndpointServer::account, form};
}

}  // namespace tallora

// The constants of a table's rows: store endpoints in tallora::endpoints, account
// endpoints in tallora::endpoints::account.
#define TALLORA_STORE_ENDPOINT_CONSTANT(name, ...) inline constexpr Endpoint name = storeEndpoint(__VA_ARGS__);
#define TALLORA_ACCOUNT_ENDPOINT_CONSTANT(name, ...) inline constexpr Endpoint name = accountEndpoint(__VA_ARGS__);
