#pragma once

// What several checkout sources name alike. One copy here: the unity build compiles the
// sources of a folder in batches, where a copy of its own in each would collide. A source
// names what it uses in its anonymous namespace (`using checkoutShared::kDebtId;`).

#include <QString>

#include "core/utils/money.h"
#include "core/utils/number_ex.h"

namespace tallora::checkoutShared {

// The payment ids of a bill that are no payment of the store's list.
inline constexpr qint64 kMemberCardId = -2;
inline constexpr qint64 kDebtId = -999;

inline QString money(Money m) { return doubleEx::toMoney(m); }
inline QString moneyText(Money m) { return doubleEx::toStrWithSuffix(m); }

}  // namespace tallora::checkoutShared
