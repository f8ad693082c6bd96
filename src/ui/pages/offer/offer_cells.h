#pragma once

// The columns of the offer area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/store_offer_activity_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::offer_cells {

// 优惠活动: an offer, whether it is enabled, and its description.
QList<ListColumn<StoreOfferActivityEntity>> activities();
// 优惠规则: the services a rule is for, the customers, and what they get.
QList<ListColumn<StoreOfferRuleItemEntity>> rules();

}  // namespace tallora::offer_cells
