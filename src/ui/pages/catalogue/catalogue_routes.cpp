// The catalogue: services and their prices, card types, payment types, rooms and beds, hand tokens, add and minus
// items, goods, store stock, the goods-sale counter and points exchange: the route table.

#include "ui/pages/areas.h"

#include "ui/framework/routes/route_rights.h"
#include "ui/pages/catalogue/add_minus_pages.h"
#include "ui/pages/catalogue/catalogue_routes.h"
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

void registerCatalogueRoutes(RouteTable& t) {
  addRoute<ServiceMainRoute>(t);
  addRoute<ServiceEditRoute>(t);
  addRoute<PriceMainEditRoute>(t);
  addRoute<CustomerGradePriceEditRoute>(t);
  addRoute<PriceEditRoute>(t);
  addRoute<AddMinusItemListRoute>(t, needsRight(AllAuth::asm_));
  addRoute<AddMinusItemEditRoute>(t, needsRight(AllAuth::asm_));
  // Member card types: every page under the list is the card-type manager's, however it is reached.
  const RouteAdjust cardTypes = needsRight(AllAuth::cgm);
  addRoute<CustomerMainListRoute>(t);
  addRoute<CustomerTypeEditRoute>(t, cardTypes);
  addRoute<CustomerServiceEditRoute>(t, cardTypes);
  addRoute<CustomerAddServiceListRoute>(t, cardTypes);
  addRoute<CustomerAddServiceEditRoute>(t, cardTypes);
  addRoute<CustomerCardAllListRoute>(t, cardTypes);
  addRoute<CustomerGradePaytypeListRoute>(t, cardTypes);
  addRoute<CustomerTimeCardServiceListRoute>(t, cardTypes);
  // Services and payment types.
  addRoute<StoreServiceMainRoute>(t);
  addRoute<PaymentTypeMainRoute>(t);
  addRoute<PaymentTypeEditRoute>(t);
  addRoute<PaymentPriceMainRoute>(t);
  addRoute<PaymentPriceEditRoute>(t);
  addRoute<PaymentSortRoute>(t);
  addRoute<PaymentCopyRoute>(t);
  // Hand tokens, rooms and goods.
  addRoute<TokenMainRoute>(t, needsRight(AllAuth::wts));
  addRoute<TokenMultipleAddRoute>(t, needsRight(AllAuth::wts));
  addRoute<RoomMainRoute>(t, needsRight(AllAuth::rms));
  addRoute<RoomEditRoute>(t, needsRight(AllAuth::rms));
  addRoute<BedEditRoute>(t, needsRight(AllAuth::rms));
  addRoute<RoomQrRoute>(t, needsRight(AllAuth::rms));
  addRoute<GoodsMainRoute>(t);
  addRoute<GoodsEditRoute>(t);
  addRoute<GoodsPriceMainRoute>(t);
  addRoute<GoodsGradePriceEditRoute>(t);
  addRoute<GoodsPriceEditRoute>(t);
  addRoute<StoreGoodsMainRoute>(t);
  addRoute<StoreGoodsPurchaseRoute>(t);
  addRoute<GoodsSellingRoute>(t);
  addRoute<PointsExchangeRoute>(t);
  addRoute<PointsExchange2Route>(t);
  addRoute<GoodDetailRoute>(t);
  addRoute<HandCardStatusRoute>(t, needsRight(AllAuth::wts));
}

}  // namespace tallora
