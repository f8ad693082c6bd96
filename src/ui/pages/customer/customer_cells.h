#pragma once

// The columns of the member area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/json.h"
#include "ui/framework/list_columns.h"

namespace tallora::customer_cells {

// 病历管理: a case record; the columns also order its copied and printed text.
QList<ListColumn<CasesEntity>> cases();
// 病历日志: one change of a case record.
QList<ListColumn<CasesLogEntity>> casesLog();
// 会员管理: a member, the columns the display settings ("pc_customer_display", A1…A6), the
// opener (checkout, recharge) and the phone right let the grid show.
QList<ListColumn<CustomerEntity>> members(const Json& display, bool consume, bool charge, bool phoneRight);

}  // namespace tallora::customer_cells
