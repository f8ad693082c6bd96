#pragma once

// The rights of a store's roles and of single employees ("api/employee/getauthority",
// "getroleauthority", "setauthority", "setroleauthority"), and the boss's accounts: the
// accountants ("queryaccounting", "addaccounting") and the shop leaders of every store he
// owns ("querylistbyboss").

namespace tallora::standin {

class StoreRoutes;
void registerAuthorityApi(StoreRoutes& routes);

}  // namespace tallora::standin
