/*
 * Fills the table of page factories for the catalogue, tying a page's name to a lambda that builds
 * the widget from the values of a route. Registering builds no page: the lambda bodies run when a
 * factory is called, and each call makes a new widget. A lambda unpacks what its page needs, by
 * key for simple values such as the action and by type for the record or list carried as
 * arguments. The pages are created without a parent here, so whoever calls the factory has to take
 * ownership.
 */
#include "core/entity/page_arguments.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/catalogue/add_minus_pages.h"
#include "ui/pages/catalogue/goods_pages.h"
#include "ui/pages/catalogue/goods_selling_pages.h"
#include "ui/pages/catalogue/grade_pages.h"
#include "ui/pages/catalogue/grade_sub_pages.h"
#include "ui/pages/catalogue/payment_pages.h"
#include "ui/pages/catalogue/room_pages.h"
#include "ui/pages/catalogue/service_edit_page.h"
#include "ui/pages/catalogue/service_main_pages.h"
#include "ui/pages/catalogue/service_price_pages.h"
#include "ui/pages/catalogue/store_goods_pages.h"
#include "ui/pages/catalogue/token_pages.h"

namespace tallora {

namespace {

// Reads the "action" value that tells a page its mode and narrows it to the int the page
// constructors take. Keeping the key in one place stops the editors from drifting apart in its
// spelling.
int actionOf(const RouteValues& v) { return static_cast<int>(v.integer(QStringLiteral("action"))); }

}  // namespace

// Services and their prices.
void registerCataloguePages(PageFactories& f) {
  // Rooms and beds, hand tokens, add and minus items.
  f.add(QStringLiteral("RoomMainPage"), [](const RouteValues&) -> QWidget* { return new RoomMainPage(); });
  // The usual shape of an editor: the action first, then the record to work on. The type named in
  // args must be the one the route carries, since it is picked here and not deduced from the page.
  f.add(QStringLiteral("RoomEditPage"),
        [](const RouteValues& v) -> QWidget* { return new RoomEditPage(actionOf(v), v.args<RoomEntity>()); });
  f.add(QStringLiteral("BedEditPage"),
        [](const RouteValues& v) -> QWidget* { return new BedEditPage(actionOf(v), v.args<WorkBedEntity>()); });
  // Takes the room alone, with no action, unlike the room editor that reads the same record type.
  f.add(QStringLiteral("RoomQrPage"), [](const RouteValues& v) -> QWidget* { return new RoomQrPage(v.args<RoomEntity>()); });
  f.add(QStringLiteral("TokenMainPage"), [](const RouteValues&) -> QWidget* { return new TokenMainPage(); });
  f.add(QStringLiteral("TokenMultipleEditPage"), [](const RouteValues&) -> QWidget* { return new TokenMultipleEditPage(); });
  f.add(QStringLiteral("TokenStatusMainPage"), [](const RouteValues&) -> QWidget* { return new TokenStatusMainPage(); });
  f.add(QStringLiteral("AddMinusItemPage"), [](const RouteValues&) -> QWidget* { return new AddMinusItemPage(); });
  f.add(QStringLiteral("AddMinusItemsEditPage"), [](const RouteValues& v) -> QWidget* {
    return new AddMinusItemsEditPage(actionOf(v), v.args<AddMinusItemEntity>());
  });
  f.add(QStringLiteral("ServiceMainPage"), [](const RouteValues&) -> QWidget* { return new ServiceMainPage(); });
  f.add(QStringLiteral("StoreServiceMainPage"),
        [](const RouteValues&) -> QWidget* { return new StoreServiceMainPage(); });
  f.add(QStringLiteral("ServiceEditPage"),
        [](const RouteValues& v) -> QWidget* { return new ServiceEditPage(actionOf(v), v.args<ServiceItemEntity>()); });
  // The action and the type both arrive as ints, so swapping them would still compile; keep the
  // order in step with the constructor. The arguments are a whole list, one entry for each price
  // row.
  f.add(QStringLiteral("CustomerGradePriceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerGradePriceEditPage(actionOf(v), static_cast<int>(v.integer(QStringLiteral("type"))),
                                          v.args<QList<PriceEditAllEntity>>());
  });
  // Carries the list of prices, while ServicePriceEditPage below carries a single entry of the
  // same type. Both read the "alongHalf" flag, so a route to either has to use that exact key.
  f.add(QStringLiteral("ServicePriceMainEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ServicePriceMainEditPage(actionOf(v), v.flag(QStringLiteral("alongHalf")),
                                        v.args<QList<PriceEditAllEntity>>());
  });
  // The flag follows the action here. An int and a bool convert into each other silently, so a
  // swapped pair would not be caught by the compiler.
  f.add(QStringLiteral("ServicePriceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new ServicePriceEditPage(actionOf(v), v.flag(QStringLiteral("alongHalf")), v.args<PriceEditAllEntity>());
  });

  // Member card types.
  f.add(QStringLiteral("CustomerCardMainPage"),
        [](const RouteValues&) -> QWidget* { return new CustomerCardMainPage(); });
  f.add(QStringLiteral("CustomerGradeEditPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerGradeEditPage(actionOf(v), v.args<CustomerGradeEntity>());
  });
  // Takes one PriceEditEntity, a different type from the PriceEditAllEntity of the service price
  // pages above.
  f.add(QStringLiteral("CustomerServiceMainPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerServiceMainPage(actionOf(v), v.args<PriceEditEntity>());
  });
  // The list page takes the ServiceCountEntity rows themselves; the editor after it takes
  // GradeOnceCardWithArguments, a type of its own, so the two routes can't share an argument
  // object.
  f.add(QStringLiteral("CustomerServiceCountPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerServiceCountPage(actionOf(v), v.args<QList<ServiceCountEntity>>());
  });
  f.add(QStringLiteral("CustomerServiceCountEditPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerServiceCountEditPage(actionOf(v), v.args<GradeOnceCardWithArguments>());
  });
  f.add(QStringLiteral("CustomerSortPage"), [](const RouteValues&) -> QWidget* { return new CustomerSortPage(); });
  // Gets the whole card type and no action.
  f.add(QStringLiteral("CustomerGradePayTypePage"),
        [](const RouteValues& v) -> QWidget* { return new CustomerGradePayTypePage(v.args<CustomerGradeEntity>()); });
  // Its arguments are a plain list of strings, not service records.
  f.add(QStringLiteral("CustomerTimeCardServicePage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerTimeCardServicePage(actionOf(v), v.args<QList<QString>>());
  });

  // Payment types.
  f.add(QStringLiteral("PayTypeMainPage"), [](const RouteValues&) -> QWidget* { return new PayTypeMainPage(); });
  f.add(QStringLiteral("PaymentEditPage"),
        [](const RouteValues& v) -> QWidget* { return new PaymentEditPage(actionOf(v), v.args<PaymentEntity>()); });
  f.add(QStringLiteral("PaymentPriceMainPage"), [](const RouteValues& v) -> QWidget* {
    return new PaymentPriceMainPage(actionOf(v), v.args<QList<ServicePriceEntity>>());
  });
  // Needs no action; everything it works on travels in PaymentServicePriceArguments, not in the
  // ServicePriceEntity rows that the page before it receives.
  f.add(QStringLiteral("PaymentPriceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new PaymentPriceEditPage(v.args<PaymentServicePriceArguments>());
  });
  f.add(QStringLiteral("PaymentSortPage"), [](const RouteValues&) -> QWidget* { return new PaymentSortPage(); });
  f.add(QStringLiteral("PaymentCopyPage"), [](const RouteValues&) -> QWidget* { return new PaymentCopyPage(); });

  // Goods, their prices per card type and this store's stock.
  f.add(QStringLiteral("GoodsMainPage"), [](const RouteValues&) -> QWidget* { return new GoodsMainPage(); });
  f.add(QStringLiteral("GoodsEditPage"),
        [](const RouteValues& v) -> QWidget* { return new GoodsEditPage(actionOf(v), v.args<SupplyGoodEntity>()); });
  // Shares GoodsPriceArguments with GoodsPricePage below, so a change to that type touches both
  // pages. This one also reads an action and a "type", both ints whose order matters.
  f.add(QStringLiteral("GoodsGradePriceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new GoodsGradePriceEditPage(actionOf(v), static_cast<int>(v.integer(QStringLiteral("type"))),
                                       v.args<GoodsPriceArguments>());
  });
  f.add(QStringLiteral("GoodsPricePage"),
        [](const RouteValues& v) -> QWidget* { return new GoodsPricePage(v.args<GoodsPriceArguments>()); });
  // Edits one row of the goods prices: its argument is the same record type that goodsPrices()
  // draws its columns from.
  f.add(QStringLiteral("GoodsPriceEditPage"), [](const RouteValues& v) -> QWidget* {
    return new GoodsPriceEditPage(v.args<GradeGoodPricePriceGradeQueries>());
  });
  f.add(QStringLiteral("StoreGoodsMainPage"), [](const RouteValues&) -> QWidget* { return new StoreGoodsMainPage(); });
  // Receives the store's stock record, SupplyExpenseEntity, and not the SupplyGoodEntity that the
  // goods editor takes.
  f.add(QStringLiteral("StoreGoodsPurchasePage"), [](const RouteValues& v) -> QWidget* {
    return new StoreGoodsPurchasePage(v.args<SupplyExpenseEntity>());
  });

  // The goods-sale counter, its line editor and the points exchange.
  f.add(QStringLiteral("GoodsSellingPage"), [](const RouteValues&) -> QWidget* { return new GoodsSellingPage(); });
  // Here the flag comes before the action, the reverse of the service price pages. The
  // "selectGradeId" value is passed on without the cast to int that the action and type get, so an
  // id keeps the full width that integer() returns.
  f.add(QStringLiteral("GoodDetailEditPage"), [](const RouteValues& v) -> QWidget* {
    return new GoodDetailEditPage(v.flag(QStringLiteral("pointsEx")), actionOf(v),
                                  v.integer(QStringLiteral("selectGradeId")), v.args<SupplyExpenseEntity>());
  });
  // Opens with a member already given in the arguments.
  f.add(QStringLiteral("GoodsPointsExchangePage1"),
        [](const RouteValues& v) -> QWidget* { return new GoodsPointsExchangePage1(v.args<CustomerEntity>()); });
  // Reads only the "goodsSelling" flag; no member or record is passed to the constructor.
  f.add(QStringLiteral("GoodPointsExchangePage"), [](const RouteValues& v) -> QWidget* {
    return new GoodPointsExchangePage(v.flag(QStringLiteral("goodsSelling")));
  });
}

}  // namespace tallora
