#pragma once

// The routes of the member pages (typed_route.h).

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_transfer_arguments.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class CasesEditPage;
class CasesLogPage;
class CasesMainPage;
class CustomerEditPage;
class CustomerInfoPage;
class CustomerMainPage;
class CustomerSeniorSearchPage;
class CustomerTodayPage;
class GroupCardAddPage;

// The member form: add (0), edit (1) or show (2); `oldNew` makes a new card from an old one.
struct CustomerEditRoute {
  static constexpr const char* path = "/CustomerEdit";
  using Page = CustomerEditPage;
  PageMode action = PageMode::kAdd;
  bool oldNew = false;
  std::optional<CustomerEntity> member{};  // a new member when none is passed
  static QList<RouteField<CustomerEditRoute>> keys() {
    return {routeKey("action", &CustomerEditRoute::action), routeKey("oldNew", &CustomerEditRoute::oldNew)};
  }
  static RouteObject<CustomerEditRoute> object() {
    return routeObject(&CustomerEditRoute::member, objectArgs<CustomerEntity>());
  }
};

// The member list in one of its roles (`selectType` 0 the list, 1 a pick, 2 a multiple pick).
// A `search` route carries the search (its text and criteria); any other the opener's bill,
// which a multiple pick never gets.
struct CustomerMainRoute {
  static constexpr const char* path = "/CustomerMain";
  using Page = CustomerMainPage;
  int selectType = 0;
  bool notOnceCard = false;
  bool consume = false;
  bool charge = false;
  bool boss = false;
  bool search = false;
  bool needCheckPasswd = false;
  bool removeOnceCard = false;
  bool onlyOnceCard = false;
  bool goodsSelling = false;
  bool emptyBack = false;
  qint64 orderId = 0;
  qint64 orderItemId = 0;
  qint64 withoutId = 0;
  QString keyword{};                  // the search text of a `search` route
  std::optional<QString> criteria{};  // the criteria text of a `search` route
  ConsumeEntity bill{};
  static QList<RouteField<CustomerMainRoute>> keys() {
    using R = CustomerMainRoute;
    return {routeKey("selectType", &R::selectType),     routeKey("notOnceCard", &R::notOnceCard),
            routeKey("consume", &R::consume),           routeKey("charge", &R::charge),
            routeKey("boss", &R::boss),                 routeKey("search", &R::search),
            routeKey("needCheckPasswd", &R::needCheckPasswd), routeKey("removeOnceCard", &R::removeOnceCard),
            routeKey("onlyOnceCard", &R::onlyOnceCard), routeKey("goodsSelling", &R::goodsSelling),
            routeKey("emptyBack", &R::emptyBack),       routeKey("orderId", &R::orderId),
            routeKey("orderItemId", &R::orderItemId),   routeKey("withoutId", &R::withoutId)};
  }
  // The row checks the object's type against `search` and `selectType` (customerMainArguments).
  static RouteObject<CustomerMainRoute> object() {
    RouteObject<CustomerMainRoute> o;
    o.rule = anyArgs();
    o.read = [](CustomerMainRoute& r, const RouteValues& v) {
      if (r.search) {
        const auto params = v.args<CustomerSearchParams>();
        r.keyword = params.searchText.value_or(QString());
        if (params.criteria) r.criteria = QString(*params.criteria);
        return;
      }
      r.bill = v.args<ConsumeEntity>();
    };
    o.write = [](const CustomerMainRoute& r) -> QVariant {
      if (r.search) {
        CustomerSearchParams params;
        params.searchText = r.keyword;
        if (r.criteria) params.criteria = *r.criteria;
        return QVariant::fromValue(params);
      }
      if (r.selectType == 2) return {};
      return QVariant::fromValue(r.bill);
    };
    return o;
  }
};

// The advanced search; with `search` its result opens the member list.
struct CustomerSeniorSearchRoute {
  static constexpr const char* path = "/CustomerSeniorSearch";
  using Page = CustomerSeniorSearchPage;
  bool search = false;
  static QList<RouteField<CustomerSeniorSearchRoute>> keys() {
    return {routeKey("search", &CustomerSeniorSearchRoute::search)};
  }
};

// The case records of one member (all records for a blank one).
struct CasesMainRoute {
  static constexpr const char* path = "/CasesMain";
  using Page = CasesMainPage;
  CustomerEntity member{};
  static RouteObject<CasesMainRoute> object() { return routeObject(&CasesMainRoute::member); }
};

// One case record; a member passed instead gives a new case for them, anything else a new case.
struct CasesEditRoute {
  static constexpr const char* path = "/CasesEdit";
  using Page = CasesEditPage;
  PageMode action = PageMode::kAdd;
  CasesEntity record{};
  std::optional<CustomerEntity> member{};
  static QList<RouteField<CasesEditRoute>> keys() { return {routeKey("action", &CasesEditRoute::action)}; }
  static RouteObject<CasesEditRoute> object() {
    RouteObject<CasesEditRoute> o;
    o.rule = anyArgs();
    o.read = [](CasesEditRoute& r, const RouteValues& v) {
      r.member = v.argsIfAny<CustomerEntity>();
      if (!r.member) r.record = v.args<CasesEntity>();
    };
    o.write = [](const CasesEditRoute& r) {
      return r.member ? QVariant::fromValue(*r.member) : QVariant::fromValue(r.record);
    };
    return o;
  }
};

// The change log of one case record (`caseId`), or of all.
struct CasesLogRoute {
  static constexpr const char* path = "/CasesLog";
  using Page = CasesLogPage;
  std::optional<qint64> caseId{};
  static QList<RouteField<CasesLogRoute>> keys() { return {routeKey("caseId", &CasesLogRoute::caseId)}; }
};

// One card operation (`action`) on one member; a transfer whose password the linked PC took
// carries its digest, and the page asks for none then.
struct CustomerInfoRoute {
  static constexpr const char* path = "/CustomerInfo";
  using Page = CustomerInfoPage;
  int action = 0;
  int type = 0;
  bool onlyBackMoney = false;
  CustomerEntity member{};
  std::optional<QString> passwordDigest{};
  static QList<RouteField<CustomerInfoRoute>> keys() {
    return {routeKey("action", &CustomerInfoRoute::action), routeKey("type", &CustomerInfoRoute::type),
            routeKey("onlyBackMoney", &CustomerInfoRoute::onlyBackMoney)};
  }
  static RouteObject<CustomerInfoRoute> object() {
    RouteObject<CustomerInfoRoute> o;
    o.rule = orAny(objectArgs<CustomerEntity>(), {routeTypeName<CustomerTransferArguments>()});
    o.read = [](CustomerInfoRoute& r, const RouteValues& v) {
      if (const auto linked = v.argsIfAny<CustomerTransferArguments>()) {
        r.member = linked->member;
        r.passwordDigest = linked->passwordDigest;
      } else {
        r.member = v.args<CustomerEntity>();
      }
    };
    o.write = [](const CustomerInfoRoute& r) {
      if (r.passwordDigest) return QVariant::fromValue(CustomerTransferArguments{r.member, *r.passwordDigest});
      return QVariant::fromValue(r.member);
    };
    return o;
  }
};

struct GroupCardAddRoute {
  static constexpr const char* path = "/GroupCardAdd";
  using Page = GroupCardAddPage;
};

struct CustomerTodayRoute {
  static constexpr const char* path = "/customerToday";
  using Page = CustomerTodayPage;
};

}  // namespace tallora
