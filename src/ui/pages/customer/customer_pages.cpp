// The factories of the member pages.

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_transfer_arguments.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/customer/cases_pages.h"
#include "ui/pages/customer/customer_edit_page.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/pages/customer/customer_senior_search_page.h"
#include "ui/pages/customer/customer_today_page.h"
#include "ui/pages/customer/group_card_add_page.h"

namespace tallora {

// Each factory is filed under its page's class name and reads the route values by key. Those keys
// are plain strings, so one renamed in customer_routes.h must be renamed here as well, and the
// compiler will not notice a miss. The pages are created without a parent; the caller has to take
// them over.
void registerCustomerPages(PageFactories& f) {
  f.add(QStringLiteral("CasesEditPage"), [](const RouteValues& v) -> QWidget* {
    const QVariant customer = v.value(QStringLiteral("customer"));
    std::optional<CustomerEntity> member;
    // Without a convertible customer the optional stays empty instead of holding a blank member,
    // so the page can tell the two apart.
    if (customer.canConvert<CustomerEntity>()) member = customer.value<CustomerEntity>();
    return new CasesEditPage(static_cast<int>(v.integer(QStringLiteral("action"))), v.args<CasesEntity>(), member);
  });
  f.add(QStringLiteral("CasesLogPage"), [](const RouteValues& v) -> QWidget* {
    return new CasesLogPage(v.integer(QStringLiteral("caseId")));
  });
  f.add(QStringLiteral("CasesMainPage"), [](const RouteValues& v) -> QWidget* {
    // A blank member stands for the records of all members, so a missing argument is a valid way
    // to open this page.
    return new CasesMainPage(v.argsIfAny<CustomerEntity>().value_or(CustomerEntity{}));
  });
  f.add(QStringLiteral("CustomerEditPage"), [](const RouteValues& v) -> QWidget* {
    CustomerEditRoute r;
    r.action = static_cast<int>(v.integer(QStringLiteral("action")));
    r.oldNew = v.flag(QStringLiteral("oldNew"));
    // The assignment fills the optional even with a blank entity, so a page made here does not see
    // an absent member.
    r.member = v.args<CustomerEntity>();
    return new CustomerEditPage(std::move(r));
  });
  f.add(QStringLiteral("CustomerInfoPage"), [](const RouteValues& v) -> QWidget* {
    CustomerInfoRoute r;
    r.action = static_cast<int>(v.integer(QStringLiteral("action")));
    r.type = static_cast<int>(v.integer(QStringLiteral("type")));
    r.onlyBackMoney = v.flag(QStringLiteral("onlyBackMoney"));
    // Two argument types lead here. The transfer is tried first because it brings a password
    // digest along with its member; a plain member leaves the digest empty, and the page then has
    // to ask for the password.
    if (const auto linked = v.argsIfAny<CustomerTransferArguments>()) {
      r.member = linked->member;
      r.passwordDigest = linked->passwordDigest;
    } else {
      r.member = v.args<CustomerEntity>();
    }
    return new CustomerInfoPage(std::move(r));
  });
  f.add(QStringLiteral("CustomerMainPage"), [](const RouteValues& v) -> QWidget* {
    CustomerMainRoute r;
    r.selectType = static_cast<int>(v.integer(QStringLiteral("selectType")));
    r.consume = v.flag(QStringLiteral("consume"));
    r.charge = v.flag(QStringLiteral("charge"));
    r.notOnceCard = v.flag(QStringLiteral("notOnceCard"));
    r.removeOnceCard = v.flag(QStringLiteral("removeOnceCard"));
    r.onlyOnceCard = v.flag(QStringLiteral("onlyOnceCard"));
    r.goodsSelling = v.flag(QStringLiteral("goodsSelling"));
    r.needCheckPasswd = v.flag(QStringLiteral("needCheckPasswd"));
    r.boss = v.flag(QStringLiteral("boss"));
    r.emptyBack = v.flag(QStringLiteral("emptyBack"));
    r.orderId = v.integer(QStringLiteral("orderId"));
    r.orderItemId = v.integer(QStringLiteral("orderItemId"));
    r.withoutId = v.integer(QStringLiteral("withoutId"));
    // The field is `keyword`, but its value travels under the key "searchText".
    r.keyword = v.text(QStringLiteral("searchText"));
    const QVariant criteria = v.value(QStringLiteral("criteria"));
    // The validity test keeps absent criteria apart from empty ones. An empty text that was passed
    // still sets the optional, and CustomerMainPage::toolsMenu then drops the advanced search.
    if (criteria.isValid()) r.criteria = criteria.toString();
    r.bill = v.args<ConsumeEntity>();
    return new CustomerMainPage(std::move(r));
  });
  f.add(QStringLiteral("CustomerSeniorSearchPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerSeniorSearchPage(v.flag(QStringLiteral("search")));
  });
  f.add(QStringLiteral("CustomerTodayPage"), [](const RouteValues&) -> QWidget* { return new CustomerTodayPage(); });
  f.add(QStringLiteral("GroupCardAddPage"), [](const RouteValues&) -> QWidget* { return new GroupCardAddPage(); });
}

}  // namespace tallora
