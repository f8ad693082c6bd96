#pragma once

// The columns of the data searches' grids: each cell's text from its record, in the order
// the grid shows them.

#include <QList>

#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/reservation_log_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/store_log_line.h"
#include "core/entity/zelto/work_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"
#include "core/entity/zelto/wxh_shop_records.h"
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

// 店内操作日志 of the management log: its operation on one line, without the server's "null".
QList<ListColumn<StoreActionLogEntity>> storeActions();
// 店内操作日志 of the work-order log.
QList<ListColumn<WorkOrderLogEntity>> workOrderLogs();
// 店内操作日志 of the turn-queue log: the queue before and after the change.
QList<ListColumn<WorkQueueLogEntity>> queueLogs();
// The store log's rows of one kind: each cell its entry's, none for an entry of another kind.
QList<ListColumn<StoreLogLine>> storeLog(StoreLogLine::Kind kind);
// 预约变更日志: the change, who made it and where ("苹果端" without a device).
QList<ListColumn<ReservationLogEntity>> reservationLogs();
// 会员微信充值记录 (`recharge`) or 会员微信消费记录.
QList<ListColumn<WxhOrderPayEntity>> wechatPayments(bool recharge);
// 员工上钟下钟记录: a line's employee, service, times, how long it took, room and bed.
QList<ListColumn<WorkOrderDetailEntity>> clockRecords();
// 等待结账工单列表: a finished line's order, room and what was given.
QList<ListColumn<WorkOrderDetailEntity>> finishedLines();

}  // namespace tallora::data_search_cells
