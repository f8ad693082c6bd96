// Members: the list, the form, the card operations, advanced search, organisation cards, case records and today's
// birthdays: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_transfer_arguments.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {
namespace {

// With "search" true the arguments are search parameters ("searchText", "criteria"), else
// the bill, which a pick of selectType 2 never gets.
void customerMainArguments(const RouteContext& c, RouteValues& v) {
  const QVariant passed = v.arguments;
  auto expect = [&](QMetaType type) {
    if (passed.isValid() && passed.metaType() != type)
      throw RouteError(QStringLiteral("%1: arguments object of type %2, expected %3")
                           .arg(c.path, QString::fromUtf8(passed.metaType().name()), QString::fromUtf8(type.name())));
  };
  v.arguments = QVariant();
  if (v.flag(QStringLiteral("search"))) {
    expect(QMetaType::fromType<CustomerSearchParams>());
    const auto params = passed.isValid() ? passed.value<CustomerSearchParams>() : CustomerSearchParams{};
    v.set(QStringLiteral("searchText"), params.searchText.value_or(QString()));
    v.set(QStringLiteral("criteria"), params.criteria ? QVariant(*params.criteria) : QVariant());
    return;
  }
  v.set(QStringLiteral("searchText"), QString());
  v.set(QStringLiteral("criteria"), QVariant());
  if (v.integer(QStringLiteral("selectType")) == 2) return;
  expect(QMetaType::fromType<ConsumeEntity>());
  v.arguments = passed.isValid() ? passed : QVariant::fromValue(ConsumeEntity{});
}

// A member gives a new case for them ("customer"); a case gives itself; anything else a
// new case.
void casesEditArguments(const RouteContext&, RouteValues& v) {
  if (const auto customer = v.argsIfAny<CustomerEntity>()) {
    v.set(QStringLiteral("customer"), QVariant::fromValue(*customer));
    v.arguments = QVariant::fromValue(CasesEntity{});
    return;
  }
  v.set(QStringLiteral("customer"), QVariant());
  v.arguments = QVariant::fromValue(v.args<CasesEntity>());
}

}  // namespace

void registerCustomerRoutes(RouteTable& t) {
  t.add("/CustomerEdit", "CustomerEditPage", {intKey("action"), boolKey("oldNew")}, objectArgs<CustomerEntity>());
  // Values: the fourteen keys, then "searchText" and "criteria" (none without search); the
  // arguments are the bill, or none.
  t.add("/CustomerMain", "CustomerMainPage",
        {intKey("selectType"), boolKey("notOnceCard"), boolKey("consume"), boolKey("charge"), boolKey("boss"),
         boolKey("search"), boolKey("needCheckPasswd"), boolKey("removeOnceCard"), boolKey("onlyOnceCard"),
         boolKey("goodsSelling"), boolKey("emptyBack"), intKey("orderId"), intKey("orderItemId"), intKey("withoutId")},
        anyArgs(), customerMainArguments);
  t.add("/CustomerSeniorSearch", "CustomerSeniorSearchPage", {boolKey("search")});
  t.add("/CasesMain", "CasesMainPage", {}, objectArgs<CustomerEntity>());
  // The arguments become the case; "customer" the member, or none.
  t.add("/CasesEdit", "CasesEditPage", {intKey("action")}, anyArgs(), casesEditArguments);
  t.add("/CasesLog", "CasesLogPage", {intOrNone("caseId")});
  // The arguments: the member, or a transfer whose password the linked PC took.
  RouteArgs customerInfoArgs = objectArgs<CustomerEntity>();
  customerInfoArgs.types << routeTypeName<CustomerTransferArguments>();
  t.add("/CustomerInfo", "CustomerInfoPage", {intKey("action"), intKey("type"), boolKey("onlyBackMoney")},
        customerInfoArgs);
  t.add("/GroupCardAdd", "GroupCardAddPage");
  t.add("/customerToday", "CustomerTodayPage");
}

}  // namespace tallora
