#pragma once

// The routes of the SMS pages (typed_route.h). `from` names the purpose a route opens for,
// which the catalogue's rights ask about (routeAllowed): the bare route of a boss-only tile
// opens for every role that reaches it from a page with one.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class CustomerMassSmsLogPage;
class CustomerMassSmsPage;
class SendSmsToCustomerPage;
class SignatureEditPage;
class SmsTemplatePage;

struct CustomerMassSmsRoute {
  static constexpr const char* path = "/CustomerMassSms";
  using Page = CustomerMassSmsPage;
  QString from{};
  std::optional<SMSExamineLogEntity> broadcast{};  // a past broadcast to send again
  static QList<RouteField<CustomerMassSmsRoute>> keys() { return {routeKey("from", &CustomerMassSmsRoute::from)}; }
  static RouteObject<CustomerMassSmsRoute> object() {
    return routeObject(&CustomerMassSmsRoute::broadcast, namedObject("SMSExamineLogEntity"));
  }
};

struct CustomerMassSmsLogRoute {
  static constexpr const char* path = "/CustomerMassSmsLog";
  using Page = CustomerMassSmsLogPage;
  QString from{};
  static QList<RouteField<CustomerMassSmsLogRoute>> keys() { return {routeKey("from", &CustomerMassSmsLogRoute::from)}; }
};

struct SmsTemplateRoute {
  static constexpr const char* path = "/SmsTemplateMain";
  using Page = SmsTemplatePage;
  QString from{};
  static QList<RouteField<SmsTemplateRoute>> keys() { return {routeKey("from", &SmsTemplateRoute::from)}; }
};

struct SendSmsToCustomerRoute {
  static constexpr const char* path = "/sendSmsToCustomer";
  using Page = SendSmsToCustomerPage;
  QList<CustomerEntity> members{};
  static RouteObject<SendSmsToCustomerRoute> object() {
    return routeObject(&SendSmsToCustomerRoute::members, requiredList<CustomerEntity>());
  }
};

struct SignatureEditRoute {
  static constexpr const char* path = "/signatureMain";
  using Page = SignatureEditPage;
};

}  // namespace tallora
