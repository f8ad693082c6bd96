#pragma once

// The goods catalogue with its prices per card type ("api/good/*"), this store's goods
// ("api/store/updategoodlist.do"), its stock and its purchases ("api/expense/querystatus.do",
// "create.do", "querylist.do").

#include <QString>

namespace tallora::standin {

// Per store, the ids of the catalogue goods it sells, in its order (a record module of its
// own); without a row a store sells the goods it created.
inline const QString kStoreGoods = QStringLiteral("_storegoods");

class StoreRoutes;
void registerGoodsApi(StoreRoutes& routes);

}  // namespace tallora::standin
