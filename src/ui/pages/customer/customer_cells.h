#pragma once

// The columns of the member area's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/cases_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::customer_cells {

// 病历管理: a case record; the columns also order its copied and printed text.
QList<ListColumn<CasesEntity>> cases();
// 病历日志: one change of a case record.
QList<ListColumn<CasesLogEntity>> casesLog();

}  // namespace tallora::customer_cells
