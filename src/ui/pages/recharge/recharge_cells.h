#pragma once

// The columns of the recharge area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::recharge_cells {

// 服务项目次数: a service and its uses; priced (`onceCard`) with its unit and total price,
// else with its days of validity.
QList<ListColumn<OnceCardInfoEntity>> onceCardItems(bool onceCard);
// 充值活动: an activity, what it gives, its commissions and the card types it is for.
QList<ListColumn<ChargeActivityEntity>> activities();
// 充值活动拷贝: another store's activity, what it gives.
QList<ListColumn<ChargeActivityEntity>> copiedActivities();

}  // namespace tallora::recharge_cells
