// The catalogue: services and their prices, card types, payment types, rooms and beds, hand tokens, add and minus
// items, goods, store stock, the goods-sale counter and points exchange: the route table.

#include "ui/pages/areas.h"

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
#include "ui/framework/routes/route_rights.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerCatalogueRoutes(RouteTable& t) {
  t.add("/ServiceMain", "ServiceMainPage");
  t.add("/ServiceEdit", "ServiceEditPage", {requiredInt("action")}, objectArgs<ServiceItemEntity>());
  t.add("/PriceMainEdit", "ServicePriceMainEditPage", {requiredInt("action"), boolKey("alongHalf")},
        requiredList<PriceEditAllEntity>());
  t.add("/CustomerGradePriceEdit", "CustomerGradePriceEditPage", {requiredInt("action"), intKey("type")},
        requiredList<PriceEditAllEntity>());
  t.add("/PriceEdit", "ServicePriceEditPage", {requiredInt("action"), boolKey("alongHalf")},
        requiredObject<PriceEditAllEntity>());
  t.add("/AddMinusItemList", "AddMinusItemPage", {}, {}, needsRight(AllAuth::asm_));
  t.add("/AddMinusItemEdit", "AddMinusItemsEditPage", {intKey("action")}, objectArgs<AddMinusItemEntity>(),
        needsRight(AllAuth::asm_));
  // Member card types: every page under the list is the card-type manager's, however it is reached.
  const RouteAdjust cardTypes = needsRight(AllAuth::cgm);
  t.add("/CustomerMainList", "CustomerCardMainPage");
  t.add("/CustomerTypeEdit", "CustomerGradeEditPage", {intKey("action")}, objectArgs<CustomerGradeEntity>(), cardTypes);
  // The page takes the record's title, its type (1 when unset), its list and the mode.
  t.add("/CustomerServiceEdit", "CustomerServiceMainPage", {intKey("action")}, requiredObject<PriceEditEntity>(),
        cardTypes);
  t.add("/CustomerAddServiceList", "CustomerServiceCountPage", {intKey("action")}, requiredList<ServiceCountEntity>(),
        cardTypes);
  t.add("/CustomerAddServiceEdit", "CustomerServiceCountEditPage", {intKey("action")},
        objectArgs<GradeOnceCardWithArguments>(), cardTypes);
  t.add("/CustomerCardAllList", "CustomerSortPage", {}, {}, cardTypes);
  t.add("CustomerGradePaytypeList", "CustomerGradePayTypePage", {}, objectArgs<CustomerGradeEntity>(), cardTypes);
  t.add("CustomerTimeCardServiceList", "CustomerTimeCardServicePage", {intKey("action")}, requiredList<QString>(),
        cardTypes);
  // Services and payment types.
  t.add("/StoreServiceMain", "StoreServiceMainPage");
  t.add("/PaymentTypeMain", "PayTypeMainPage");
  t.add("PaymentTypeEdit", "PaymentEditPage", {intKey("action")}, objectArgs<PaymentEntity>());
  t.add("PaymentPriceMain", "PaymentPriceMainPage", {intKey("action")}, listArgs<ServicePriceEntity>());
  t.add("PaymentPriceEdit", "PaymentPriceEditPage", {}, requiredObject<PaymentServicePriceArguments>());
  t.add("PaymentSort", "PaymentSortPage");
  t.add("PaymentCopy", "PaymentCopyPage");
  // Hand tokens, rooms and goods.
  t.add("TokenMain", "TokenMainPage", {}, {}, needsRight(AllAuth::wts));
  t.add("TokenMultipleAdd", "TokenMultipleEditPage", {}, {}, needsRight(AllAuth::wts));
  t.add("RoomMain", "RoomMainPage", {}, {}, needsRight(AllAuth::rms));
  t.add("RoomEdit", "RoomEditPage", {intKey("action")}, objectArgs<RoomEntity>(), needsRight(AllAuth::rms));
  t.add("BedEdit", "BedEditPage", {intKey("action")}, objectArgs<WorkBedEntity>(), needsRight(AllAuth::rms));
  t.add("RoomQr", "RoomQrPage", {}, requiredObject<RoomEntity>(), needsRight(AllAuth::rms));
  t.add("GoodsMain", "GoodsMainPage");
  t.add("GoodsEdit", "GoodsEditPage", {intKey("action")}, objectArgs<SupplyGoodEntity>());
  t.add("GoodsPriceMain", "GoodsPricePage", {}, objectArgs<GoodsPriceArguments>());
  t.add("GoodsGradePriceEdit", "GoodsGradePriceEditPage", {intKey("action"), intKey("type")},
        objectArgs<GoodsPriceArguments>());
  t.add("GoodsPriceEdit", "GoodsPriceEditPage", {}, objectArgs<GradeGoodPricePriceGradeQueries>());
  t.add("StoreGoodsMain", "StoreGoodsMainPage");
  t.add("StoreGoodsPurchase", "StoreGoodsPurchasePage", {}, objectArgs<SupplyExpenseEntity>());
  t.add("/goodsSelling", "GoodsSellingPage", viewModeKeys());
  t.add("/pointsExchange", "GoodPointsExchangePage", {boolKey("goodsSelling")});
  t.add("/pointsExchange2", "GoodsPointsExchangePage1", viewModeKeys(), objectArgs<CustomerEntity>());
  t.add("/goodDetail", "GoodDetailEditPage", {boolKey("pointsEx"), intKey("action"), intKey("selectGradeId")},
        objectArgs<SupplyExpenseEntity>());
  t.add("/handCardStatus", "TokenStatusMainPage", {}, {}, needsRight(AllAuth::wts));
}

}  // namespace tallora
