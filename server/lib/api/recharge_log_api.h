#pragma once

// Corrections of stored recharges ("api/cashier/update|updateoncecard|delete"), the referral
// commissions of recharges and card openings ("api/commission/updaterecharge|update|delete")
// and their totals per employee ("api/audit2/queryemployeerecommendcardaudit").

namespace tallora::standin {

class StoreRoutes;
void registerRechargeLogApi(StoreRoutes& routes);

}  // namespace tallora::standin
