#pragma once

// The columns of the recharge area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/once_card_info_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::recharge_cells {

// 服务项目次数: a service and its uses; priced (`onceCard`) with its unit and total price,
// else with its days of validity.
QList<ListColumn<OnceCardInfoEntity>> onceCardItems(bool onceCard);

}  // namespace tallora::recharge_cells
