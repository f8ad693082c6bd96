#pragma once

// Recharge activities ("api/chargeactivity/*") and the charges they allow.

#include <QtGlobal>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
class StoreRoutes;
void registerRechargeApi(StoreRoutes& routes);

// Without the right of direct charges ("允许直充") a charge must be one the store's recharge
// activities offer for the member's grade: the amount, the gift and, when `gifts` is given,
// the gift services of one of them; a points card's fee needs none. The 4003 answer when it is
// not; nothing when it is.
std::optional<Json> directChargeRefusal(Call& c, const Json& member, bool package, qint64 amountFen, qint64 bonusFen,
                                        const Json* gifts);

}  // namespace tallora::standin
