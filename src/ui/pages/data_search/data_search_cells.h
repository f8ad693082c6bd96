#pragma once

// The columns of the data searches' grids: each cell's text from its record, in the order
// the grid shows them.

#include <QList>

#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::data_search_cells {

// 会员日志 and the member's recharge and consumption records: a row of id 0 is the totals
// row; `described` (the recharges) shows the entry's description where the others show the
// totals' text.
QList<ListColumn<SecureLogEntity>> memberLog(bool described);
// 收银记录 of the desk's operator.
QList<ListColumn<SecureLogEntity>> deskRecords();
// 会员转账记录.
QList<ListColumn<SecureLogEntity>> transfers();
// 充值记录 or 续费记录: a row of id 0 is the totals row.
QList<ListColumn<SecureLogEntity>> recharges(bool renewals);
// 会员办卡记录: cards opened and members created.
QList<ListColumn<SecureLogEntity>> openedCards();
// 会员换卡记录.
QList<ListColumn<SecureLogEntity>> changedCards();
// 营业款查询: the takings each employee still holds.
QList<ListColumn<EmployeeItemEntity>> takings();
// The role's title, the manager's as "店长".
QString takingsRole(const EmployeeItemEntity& e);
// 消费详单: one line of a bill.
QList<ListColumn<ConsumeDetailEntity>> billLines();
// 服务详情信息: one service given.
QList<ListColumn<WorkEntity>> serviceWorks();

}  // namespace tallora::data_search_cells
