/*
 * Binds the path of each catalogue page to its widget class and to the arguments that page takes.
 * A route is a plain aggregate: the opener fills its members, keys() ties the small ones (mode,
 * type, flags, ids) to named parameters, and object() names the one member that travels as an
 * entity or a list. Each data member is named in exactly one of the two, so a new member needs an
 * entry there as well. Routes without arguments consist of just a path and a page type.
 */
#pragma once

// The routes of the catalogue (typed_route.h): services and their prices, card types, payment
// types, rooms and beds, hand tokens, add and minus items, goods, store stock, the goods-sale
// counter and points exchange. `action` is the page's mode: 0 add, 1 edit, 2 view.

#include <QList>
#include <QString>

#include "core/entity/page_arguments.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/price_edit_all_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/service_price_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

// Forward declarations are enough, because a route uses its page only as the alias Page. Code that
// constructs a page has to include that page's own header.
class AddMinusItemPage;
class AddMinusItemsEditPage;
class BedEditPage;
class CustomerCardMainPage;
class CustomerGradeEditPage;
class CustomerGradePayTypePage;
class CustomerGradePriceEditPage;
class CustomerServiceCountEditPage;
class CustomerServiceCountPage;
class CustomerServiceMainPage;
class CustomerSortPage;
class CustomerTimeCardServicePage;
class GoodDetailEditPage;
class GoodPointsExchangePage;
class GoodsEditPage;
class GoodsGradePriceEditPage;
class GoodsMainPage;
class GoodsPointsExchangePage1;
class GoodsPriceEditPage;
class GoodsPricePage;
class GoodsSellingPage;
class PayTypeMainPage;
class PaymentCopyPage;
class PaymentEditPage;
class PaymentPriceEditPage;
class PaymentPriceMainPage;
class PaymentSortPage;
class RoomEditPage;
class RoomMainPage;
class RoomQrPage;
class ServiceEditPage;
class ServiceMainPage;
class ServicePriceEditPage;
class ServicePriceMainEditPage;
class StoreGoodsMainPage;
class StoreGoodsPurchasePage;
class StoreServiceMainPage;
class TokenMainPage;
class TokenMultipleEditPage;
class TokenStatusMainPage;

// Opened by its path alone, so there is neither keys() nor object(). The other main and list pages
// below that have no data members follow the same pattern.
struct ServiceMainRoute {
  static constexpr const char* path = "/ServiceMain";
  using Page = ServiceMainPage;
};

// The service editor: its mode (0 add, 1 edit, 2 view) and the service.
struct ServiceEditRoute {
  static constexpr const char* path = "/ServiceEdit";
  using Page = ServiceEditPage;
  // kAdd is the default, so a route built without a mode, together with the value-initialised
  // entity below, describes a new record.
  PageMode action = PageMode::kAdd;
  ServiceItemEntity service{};
  static QList<RouteField<ServiceEditRoute>> keys() {
    // The member pointer makes the compiler catch a renamed field, but the key is plain text:
    // renaming "action" has to be matched wherever that parameter is written or read.
    return {routeKey(requiredInt("action"), &ServiceEditRoute::action)};
  }
  // The entity is passed without requiredObject, which suits an add mode where the opener has no
  // service to hand over.
  static RouteObject<ServiceEditRoute> object() { return routeObject(&ServiceEditRoute::service); }
};

// Every card type's four values as a table.
struct PriceMainEditRoute {
  static constexpr const char* path = "/PriceMainEdit";
  using Page = ServicePriceMainEditPage;
  PageMode action = PageMode::kAdd;
  bool alongHalf = false;
  QList<PriceEditAllEntity> rows{};
  static QList<RouteField<PriceMainEditRoute>> keys() {
    return {routeKey(requiredInt("action"), &PriceMainEditRoute::action),
            routeKey("alongHalf", &PriceMainEditRoute::alongHalf)};
  }
  // The whole table is the payload, one entity for each card type. The mode and the flag stay
  // outside it as keys.
  static RouteObject<PriceMainEditRoute> object() {
    return routeObject(&PriceMainEditRoute::rows, requiredList<PriceEditAllEntity>());
  }
};

// One of the four values of every card type (`type` 0 单次价格, 1 单次积分, 2 半次价格, 3 半次积分).
struct CustomerGradePriceEditRoute {
  static constexpr const char* path = "/CustomerGradePriceEdit";
  using Page = CustomerGradePriceEditPage;
  PageMode action = PageMode::kAdd;
  // Even values are prices and odd ones points; 0 and 1 concern a whole session, 2 and 3 a half
  // one. Type 3, for example, edits the half-session points of each row.
  int type = 0;
  QList<PriceEditAllEntity> rows{};
  static QList<RouteField<CustomerGradePriceEditRoute>> keys() {
    return {routeKey(requiredInt("action"), &CustomerGradePriceEditRoute::action),
            routeKey("type", &CustomerGradePriceEditRoute::type)};
  }
  // The rows travel whole although one value of each is edited, so the page also holds the three
  // values it leaves alone.
  static RouteObject<CustomerGradePriceEditRoute> object() {
    return routeObject(&CustomerGradePriceEditRoute::rows, requiredList<PriceEditAllEntity>());
  }
};

// The four values of one card type.
struct PriceEditRoute {
  static constexpr const char* path = "/PriceEdit";
  using Page = ServicePriceEditPage;
  PageMode action = PageMode::kAdd;
  bool alongHalf = false;
  // The same entity type as a row of PriceMainEditRoute, so one row of that table can be handed
  // over here without conversion.
  PriceEditAllEntity row{};
  static QList<RouteField<PriceEditRoute>> keys() {
    return {routeKey(requiredInt("action"), &PriceEditRoute::action),
            routeKey("alongHalf", &PriceEditRoute::alongHalf)};
  }
  static RouteObject<PriceEditRoute> object() {
    return routeObject(&PriceEditRoute::row, requiredObject<PriceEditAllEntity>());
  }
};

struct AddMinusItemListRoute {
  static constexpr const char* path = "/AddMinusItemList";
  using Page = AddMinusItemPage;
};

// One form serves both adding and editing: with nothing set it gets kAdd and an empty item, and
// for an existing item the opener sets both the mode and the entity.
struct AddMinusItemEditRoute {
  static constexpr const char* path = "/AddMinusItemEdit";
  using Page = AddMinusItemsEditPage;
  PageMode action = PageMode::kAdd;
  AddMinusItemEntity item{};
  static QList<RouteField<AddMinusItemEditRoute>> keys() {
    return {routeKey("action", &AddMinusItemEditRoute::action)};
  }
  static RouteObject<AddMinusItemEditRoute> object() { return routeObject(&AddMinusItemEditRoute::item); }
};

struct CustomerMainListRoute {
  static constexpr const char* path = "/CustomerMainList";
  using Page = CustomerCardMainPage;
};

// Grade is the code's word for card type. This route edits one CustomerGradeEntity, while
// selectGradeId in GoodDetailRoute refers to the buyer's card type by id.
struct CustomerTypeEditRoute {
  static constexpr const char* path = "/CustomerTypeEdit";
  using Page = CustomerGradeEditPage;
  PageMode action = PageMode::kAdd;
  CustomerGradeEntity grade{};
  static QList<RouteField<CustomerTypeEditRoute>> keys() {
    return {routeKey("action", &CustomerTypeEditRoute::action)};
  }
  static RouteObject<CustomerTypeEditRoute> object() { return routeObject(&CustomerTypeEditRoute::grade); }
};

// The record's title, its type (1 when unset), its list and the mode.
struct CustomerServiceEditRoute {
  static constexpr const char* path = "/CustomerServiceEdit";
  using Page = CustomerServiceMainPage;
  PageMode action = PageMode::kAdd;
  // Title, type and list are bundled in one entity because a route has a single object() payload.
  // Only the mode is a key of its own.
  PriceEditEntity args{};
  static QList<RouteField<CustomerServiceEditRoute>> keys() {
    return {routeKey("action", &CustomerServiceEditRoute::action)};
  }
  static RouteObject<CustomerServiceEditRoute> object() {
    return routeObject(&CustomerServiceEditRoute::args, requiredObject<PriceEditEntity>());
  }
};

struct CustomerAddServiceListRoute {
  static constexpr const char* path = "/CustomerAddServiceList";
  using Page = CustomerServiceCountPage;
  PageMode action = PageMode::kAdd;
  // The opener hands over the rows themselves and not an id to load them by, so the page starts
  // from what the opener currently holds.
  QList<ServiceCountEntity> rows{};
  static QList<RouteField<CustomerAddServiceListRoute>> keys() {
    return {routeKey("action", &CustomerAddServiceListRoute::action)};
  }
  static RouteObject<CustomerAddServiceListRoute> object() {
    return routeObject(&CustomerAddServiceListRoute::rows, requiredList<ServiceCountEntity>());
  }
};

struct CustomerAddServiceEditRoute {
  static constexpr const char* path = "/CustomerAddServiceEdit";
  using Page = CustomerServiceCountEditPage;
  PageMode action = PageMode::kAdd;
  // A single arguments object, where CustomerAddServiceListRoute passes a list; here it is also
  // passed without a required wrapper.
  GradeOnceCardWithArguments args{};
  static QList<RouteField<CustomerAddServiceEditRoute>> keys() {
    return {routeKey("action", &CustomerAddServiceEditRoute::action)};
  }
  static RouteObject<CustomerAddServiceEditRoute> object() { return routeObject(&CustomerAddServiceEditRoute::args); }
};

struct CustomerCardAllListRoute {
  static constexpr const char* path = "/CustomerCardAllList";
  using Page = CustomerSortPage;
};

struct CustomerGradePaytypeListRoute {
  // Some paths in this header begin with a slash and some don't. Nothing in the struct adds or
  // strips one, so text that names a route has to spell it as written here.
  static constexpr const char* path = "CustomerGradePaytypeList";
  using Page = CustomerGradePayTypePage;
  // The card type is the only argument; without an action member the route has no keys() either.
  CustomerGradeEntity grade{};
  static RouteObject<CustomerGradePaytypeListRoute> object() {
    return routeObject(&CustomerGradePaytypeListRoute::grade);
  }
};

struct CustomerTimeCardServiceListRoute {
  static constexpr const char* path = "CustomerTimeCardServiceList";
  using Page = CustomerTimeCardServicePage;
  PageMode action = PageMode::kAdd;
  // The ids are strings, and the list as a whole is the payload. Its element type is written again
  // in object(), so a change of type touches both places.
  QList<QString> chosenIds{};
  static QList<RouteField<CustomerTimeCardServiceListRoute>> keys() {
    return {routeKey("action", &CustomerTimeCardServiceListRoute::action)};
  }
  static RouteObject<CustomerTimeCardServiceListRoute> object() {
    return routeObject(&CustomerTimeCardServiceListRoute::chosenIds, requiredList<QString>());
  }
};

struct StoreServiceMainRoute {
  static constexpr const char* path = "/StoreServiceMain";
  using Page = StoreServiceMainPage;
};

struct PaymentTypeMainRoute {
  static constexpr const char* path = "/PaymentTypeMain";
  using Page = PayTypeMainPage;
};

struct PaymentTypeEditRoute {
  static constexpr const char* path = "PaymentTypeEdit";
  using Page = PaymentEditPage;
  PageMode action = PageMode::kAdd;
  // Left value-initialised for a new payment type; an opener that edits or views one sets this
  // together with action.
  PaymentEntity payment{};
  static QList<RouteField<PaymentTypeEditRoute>> keys() { return {routeKey("action", &PaymentTypeEditRoute::action)}; }
  static RouteObject<PaymentTypeEditRoute> object() { return routeObject(&PaymentTypeEditRoute::payment); }
};

struct PaymentPriceMainRoute {
  static constexpr const char* path = "PaymentPriceMain";
  using Page = PaymentPriceMainPage;
  PageMode action = PageMode::kAdd;
  QList<ServicePriceEntity> rows{};
  static QList<RouteField<PaymentPriceMainRoute>> keys() {
    return {routeKey("action", &PaymentPriceMainRoute::action)};
  }
  static RouteObject<PaymentPriceMainRoute> object() {
    // listArgs is used here, where the other list routes in this header use requiredList. Keep
    // that difference in mind when copying one route from another.
    return routeObject(&PaymentPriceMainRoute::rows, listArgs<ServicePriceEntity>());
  }
};

struct PaymentPriceEditRoute {
  static constexpr const char* path = "PaymentPriceEdit";
  using Page = PaymentPriceEditPage;
  // There is no action key on this route, so whatever the editor needs to know has to come inside
  // args.
  PaymentServicePriceArguments args{};
  static RouteObject<PaymentPriceEditRoute> object() {
    return routeObject(&PaymentPriceEditRoute::args, requiredObject<PaymentServicePriceArguments>());
  }
};

struct PaymentSortRoute {
  static constexpr const char* path = "PaymentSort";
  using Page = PaymentSortPage;
};

struct PaymentCopyRoute {
  static constexpr const char* path = "PaymentCopy";
  using Page = PaymentCopyPage;
};

struct TokenMainRoute {
  static constexpr const char* path = "TokenMain";
  using Page = TokenMainPage;
};

struct TokenMultipleAddRoute {
  static constexpr const char* path = "TokenMultipleAdd";
  using Page = TokenMultipleEditPage;
};

struct RoomMainRoute {
  static constexpr const char* path = "RoomMain";
  using Page = RoomMainPage;
};

struct RoomEditRoute {
  static constexpr const char* path = "RoomEdit";
  using Page = RoomEditPage;
  PageMode action = PageMode::kAdd;
  RoomEntity room{};
  static QList<RouteField<RoomEditRoute>> keys() { return {routeKey("action", &RoomEditRoute::action)}; }
  static RouteObject<RoomEditRoute> object() { return routeObject(&RoomEditRoute::room); }
};

struct BedEditRoute {
  static constexpr const char* path = "BedEdit";
  using Page = BedEditPage;
  PageMode action = PageMode::kAdd;
  // A bed has an entity type of its own. The route has no separate room argument, so a bed's tie
  // to a room can reach the editor only through this entity.
  WorkBedEntity bed{};
  static QList<RouteField<BedEditRoute>> keys() { return {routeKey("action", &BedEditRoute::action)}; }
  static RouteObject<BedEditRoute> object() { return routeObject(&BedEditRoute::bed); }
};

struct RoomQrRoute {
  static constexpr const char* path = "RoomQr";
  using Page = RoomQrPage;
  RoomEntity room{};
  // Wrapped in requiredObject, unlike the same entity in RoomEditRoute: that route has an add mode
  // that can start from an empty room, and this one has no mode at all.
  static RouteObject<RoomQrRoute> object() { return routeObject(&RoomQrRoute::room, requiredObject<RoomEntity>()); }
};

struct GoodsMainRoute {
  static constexpr const char* path = "GoodsMain";
  using Page = GoodsMainPage;
};

struct GoodsEditRoute {
  static constexpr const char* path = "GoodsEdit";
  using Page = GoodsEditPage;
  PageMode action = PageMode::kAdd;
  // The goods record itself, in contrast to the SupplyExpenseEntity that the stock and counter
  // routes below use for a quantity of goods.
  SupplyGoodEntity goods{};
  static QList<RouteField<GoodsEditRoute>> keys() { return {routeKey("action", &GoodsEditRoute::action)}; }
  static RouteObject<GoodsEditRoute> object() { return routeObject(&GoodsEditRoute::goods); }
};

struct GoodsPriceMainRoute {
  static constexpr const char* path = "GoodsPriceMain";
  using Page = GoodsPricePage;
  // GoodsGradePriceEditRoute takes the same arguments type, so what this page was given can be
  // passed on to that editor as it is.
  GoodsPriceArguments args{};
  static RouteObject<GoodsPriceMainRoute> object() { return routeObject(&GoodsPriceMainRoute::args); }
};

// One field per card type: `type` 0 the prices, 1 the points.
struct GoodsGradePriceEditRoute {
  static constexpr const char* path = "GoodsGradePriceEdit";
  using Page = GoodsGradePriceEditPage;
  PageMode action = PageMode::kAdd;
  // A shorter scale than in CustomerGradePriceEditRoute: 0 is prices and 1 is points in both, but
  // 2 and 3 have no meaning here.
  int type = 0;
  GoodsPriceArguments args{};
  static QList<RouteField<GoodsGradePriceEditRoute>> keys() {
    return {routeKey("action", &GoodsGradePriceEditRoute::action),
            routeKey("type", &GoodsGradePriceEditRoute::type)};
  }
  static RouteObject<GoodsGradePriceEditRoute> object() { return routeObject(&GoodsGradePriceEditRoute::args); }
};

struct GoodsPriceEditRoute {
  static constexpr const char* path = "GoodsPriceEdit";
  using Page = GoodsPriceEditPage;
  // One price row is the whole argument. No mode goes with it, so the route can't ask for adding
  // or viewing.
  GradeGoodPricePriceGradeQueries row{};
  static RouteObject<GoodsPriceEditRoute> object() { return routeObject(&GoodsPriceEditRoute::row); }
};

struct StoreGoodsMainRoute {
  static constexpr const char* path = "StoreGoodsMain";
  using Page = StoreGoodsMainPage;
};

struct StoreGoodsPurchaseRoute {
  static constexpr const char* path = "StoreGoodsPurchase";
  using Page = StoreGoodsPurchasePage;
  // The goods counter uses this type too, both for the lines of a bill and for the entries of the
  // stock list.
  SupplyExpenseEntity row{};
  static RouteObject<StoreGoodsPurchaseRoute> object() { return routeObject(&StoreGoodsPurchaseRoute::row); }
};

// The goods-sale counter; the row passes the view mode.
struct GoodsSellingRoute {
  static constexpr const char* path = "/goodsSelling";
  using Page = GoodsSellingPage;
  static QList<RouteField<GoodsSellingRoute>> keys() {
    // The value is constant and has no member behind it, so an opener can't set another mode. The
    // template argument is spelled out because there is no member pointer to deduce the route type
    // from.
    return {routeFixed<GoodsSellingRoute>("action", 2)};
  }
};

// The member list of a points exchange, opened from the counter or not.
struct PointsExchangeRoute {
  static constexpr const char* path = "/pointsExchange";
  using Page = GoodPointsExchangePage;
  // False unless the opener sets it, so only the counter needs to mention it.
  bool goodsSelling = false;
  static QList<RouteField<PointsExchangeRoute>> keys() {
    return {routeKey("goodsSelling", &PointsExchangeRoute::goodsSelling)};
  }
};

// The points exchange of a member; the row passes the view mode.
struct PointsExchange2Route {
  static constexpr const char* path = "/pointsExchange2";
  using Page = GoodsPointsExchangePage1;
  CustomerEntity member{};
  static QList<RouteField<PointsExchange2Route>> keys() {
    return {routeFixed<PointsExchange2Route>("action", 2)};
  }
  // The member travels as a whole entity and not as an id, so the card type that decides the
  // points comes along if the opener has it filled in.
  static RouteObject<PointsExchange2Route> object() { return routeObject(&PointsExchange2Route::member); }
};

// The counter's line editor: points or money, the mode, the buyer's card type and the line.
struct GoodDetailRoute {
  static constexpr const char* path = "/goodDetail";
  using Page = GoodDetailEditPage;
  // GoodsLinesPage::editLine() fills this route with designated initializers, which C++ accepts
  // only in declaration order. Reordering these four members breaks that call.
  bool pointsEx = false;
  // An int and not a PageMode because the numbers disagree: 2 is the view mode elsewhere, but here
  // it starts a new line, and only 1 gives the editor its delete button.
  int action = 0;  // 1 a line of the bill, 2 a new line (not a page mode)
  // GoodsLinesPage passes 0 when no member is chosen or the member has no card type, and the
  // editor hands that 0 to the price lookup as it is.
  qint64 selectGradeId = 0;
  // For a new line the goods id decides the start: unset or 0 takes the first goods in stock,
  // while a line refused for lack of stock keeps its id and so reopens with its own goods and
  // count.
  SupplyExpenseEntity line{};
  static QList<RouteField<GoodDetailRoute>> keys() {
    return {routeKey("pointsEx", &GoodDetailRoute::pointsEx),
            routeKey("action", &GoodDetailRoute::action),
            routeKey("selectGradeId", &GoodDetailRoute::selectGradeId)};
  }
  static RouteObject<GoodDetailRoute> object() { return routeObject(&GoodDetailRoute::line); }
};

struct HandCardStatusRoute {
  static constexpr const char* path = "/handCardStatus";
  using Page = TokenStatusMainPage;
};

}  // namespace tallora
