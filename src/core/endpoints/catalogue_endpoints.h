/*
 * Builds compile-time Endpoint constants from one table of rows, so that callers name a constant
 * instead of writing a path by hand. The table macro defines nothing by itself: it takes another
 * macro as X and applies it to each row, which lets the same list be expanded again for a
 * different purpose. The expansion at the end supplies the macro that defines store-server
 * constants. The rows here have two columns, so their form stays at the default EndpointForm::api,
 * and url() puts "api/" before the key and ".do" after it.
 */
#pragma once

// The store server's endpoints for services and their prices, card types, payment types, rooms,
// hand tokens, add and minus items, goods.
// The rows' form: core/endpoints/endpoint.h.

#include "core/endpoints/endpoint.h"

// clang-format off
#define TALLORA_CATALOGUE_ENDPOINTS(X) \
  X(kAddminusCreate,                   "addminus/create") \
  X(kAddminusDelete,                   "addminus/delete") \
  X(kAddminusDeletelog,                "addminus/deletelog") \
  X(kAddminusQueryemployeeitems,       "addminus/queryemployeeitems") \
  X(kAddminusQuerylist,                "addminus/querylist") \
  X(kAddminusQuerylistlog,             "addminus/querylistlog") \
  X(kAddminusUpdate,                   "addminus/update") \
  X(kAddminusUpdatelog,                "addminus/updatelog") \
  X(kGoodCreate,                       "good/create") \
  X(kGoodDelete,                       "good/delete") \
  X(kGoodQuerylist,                    "good/querylist") \
  X(kGoodQuerylistall,                 "good/querylistall") \
  X(kGoodUpdate,                       "good/update") \
  X(kGradeCreate,                      "grade/create") \
  X(kGradeDelete,                      "grade/delete") \
  X(kGradeQueryallgoodpriceswithsname, "grade/queryallgoodpriceswithsname") \
  X(kGradeQueryallpriceswithsname,     "grade/queryallpriceswithsname") \
  X(kGradeQuerylist,                   "grade/querylist") \
  X(kGradeQuerylistbyboss,             "grade/querylistbyboss") \
  X(kGradeRecovery,                    "grade/recovery") \
  X(kGradeUpdate,                      "grade/update") \
  X(kGradeUpdateallforwxh,             "grade/updateallforwxh") \
  X(kPaytypeCreate,                    "paytype/create") \
  X(kPaytypeDelete,                    "paytype/delete") \
  X(kPaytypeMerge,                     "paytype/merge") \
  X(kPaytypeQuerylist,                 "paytype/querylist") \
  X(kPaytypeRecovery,                  "paytype/recovery") \
  X(kPaytypeUpdate,                    "paytype/update") \
  X(kRoomCreate,                       "room/create") \
  X(kRoomDelete,                       "room/delete") \
  X(kRoomQuery,                        "room/query") \
  X(kRoomQuerylist,                    "room/querylist") \
  X(kRoomUpdate,                       "room/update") \
  X(kServiceCreate,                    "service/create") \
  X(kServiceDelete,                    "service/delete") \
  X(kServiceHalfprice,                 "service/halfprice") \
  X(kServiceHideInWhat,                "service/hideInWhat") \
  X(kServiceQuerylist,                 "service/querylist") \
  X(kServiceQuerylistall,              "service/querylistall") \
  X(kServiceRecovery,                  "service/recovery") \
  X(kServiceUpdate,                    "service/update") \
  X(kSettlepriceCreate,                "settleprice/create") \
  X(kSettlepriceDelete,                "settleprice/delete") \
  X(kSettlepriceQuerylist,             "settleprice/querylist") \
  X(kSettlepriceUpdate,                "settleprice/update") \
  X(kTokenCreate,                      "token/create") \
  X(kTokenCreatearray,                 "token/createarray") \
  X(kTokenDelete,                      "token/delete") \
  X(kTokenQuerylist,                   "token/querylist") \
  X(kTokenQuerystatuslist,             "token/querystatuslist") \
  X(kTokenUpdate,                      "token/update")
// clang-format on

namespace tallora::endpoints {
// The row macro already ends its definition with a semicolon, which is why this line has none.
// X(kRoomQuery, "room/query") becomes an inline constexpr Endpoint set to
// storeEndpoint("room/query"); its routeKey() is "room/query" and its url() is
// "api/room/query.do". The expansion must stay inside this namespace, because the row macro writes
// Endpoint and storeEndpoint unqualified and they are found in the enclosing tallora. Being
// inline, a constant is one object however many source files include the header.
TALLORA_CATALOGUE_ENDPOINTS(TALLORA_STORE_ENDPOINT_CONSTANT)
}  // namespace tallora::endpoints
