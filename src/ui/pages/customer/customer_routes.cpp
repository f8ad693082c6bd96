// Members: the list, the form, the card operations, advanced search, organisation cards, case records and today's
// birthdays: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/customer/cases_pages.h"
#include "ui/pages/customer/customer_edit_page.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/customer/customer_senior_search_page.h"
#include "ui/pages/customer/customer_today_page.h"
#include "ui/pages/customer/group_card_add_page.h"

namespace tallora {
namespace {

// With "search" true the arguments are search parameters, else the bill, which a pick of
// selectType 2 never gets; another type stops the route.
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
    v.arguments = passed.isValid() ? passed : QVariant::fromValue(CustomerSearchParams{});
    return;
  }
  if (v.integer(QStringLiteral("selectType")) == 2) return;
  expect(QMetaType::fromType<ConsumeEntity>());
  v.arguments = passed.isValid() ? passed : QVariant::fromValue(ConsumeEntity{});
}

}  // namespace

void registerCustomerRoutes(RouteTable& t) {
  addRoute<CustomerEditRoute>(t);
  addRoute<CustomerMainRoute>(t, customerMainArguments);
  addRoute<CustomerSeniorSearchRoute>(t);
  addRoute<CasesMainRoute>(t);
  addRoute<CasesEditRoute>(t);
  addRoute<CasesLogRoute>(t);
  addRoute<CustomerInfoRoute>(t);
  addRoute<GroupCardAddRoute>(t);
  addRoute<CustomerTodayRoute>(t);
}

}  // namespace tallora
