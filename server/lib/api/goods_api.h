#pragma once

// The goods catalogue with its prices per card type ("api/good/*"), this store's goods
// ("api/store/updategoodlist.do"), its stock and its purchases ("api/expense/querystatus.do",
// "create.do", "querylist.do", "update.do", "delete.do": a corrected or deleted purchase moves
// the stock with it).

#include <QString>

#include "core/entity/json.h"

namespace tallora::standin {

// Per store, the ids of the catalogue goods it sells, in its order (a record module of its
// own); without a row a store sells the goods it created.
inline const QString kStoreGoods = QStringLiteral("_storegoods");
// The purchases (stock-in records), a record module of their own: the business audit counts
// them as the period's goods purchases.
inline const QString kStockIn = QStringLiteral("_stockin");

class StoreRoutes;
struct Call;
void registerGoodsApi(StoreRoutes& routes);

// The store's stock after a goods sale was corrected: the old lines' counts come back, the
// new lines' are taken (goods without a stock row are skipped). Call inside the write's
// transaction.
void moveSaleStock(Call& c, const Json& oldLines, const Json& newLines);

}  // namespace tallora::standin
