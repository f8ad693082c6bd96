#pragma once

// The columns of the data searches' grids: each cell's text from its record, in the order
// the grid shows them.

#include <QList>
#include <functional>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/audit_recommend_card_employee_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/cashier_log_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/once_card_log_entity.h"
#include "core/entity/zelto/reservation_log_entity.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/store_log_line.h"
#include "core/entity/zelto/supply_entity.h"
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
// 服务记录明细: one service given, as its time and customer and its details.
QList<ListColumn<WorkEntity>> workDetails();
// 服务记录详情: one service's totals, as its name and description.
QList<ListColumn<ConsumeDetailEntity>> workSummaries();

// 充值办卡提成详情: one referral commission on a card opening or recharge; the commission
// blank to a session that may not see commissions.
QList<ListColumn<CommissionEntity>> referrals();
// 商品销售提成: one seller's goods sold and commission in the period.
QList<ListColumn<SellCommisionEntity>> sellers();
// 充值办卡提成: one employee's referrals in the period (an employee of another store marked),
// the commissions blank to a session that may not see commissions.
QList<ListColumn<AuditRecommendCardEmployeeEntity>> referTotals();

// 收支记录: an item's total in the period, or the page's own grand total (index 0, no
// direction), named "总计" while `bothWays` (both directions are listed).
QList<ListColumn<BalanceSummaryEntity>> balanceTotals(std::function<bool()> bothWays);
// The phone row's text of a total: the grand total's while both directions are listed.
QString balanceTotalItem(const BalanceSummaryEntity& row, bool bothWays);

// 交班记录查询 of a kind of till act (0 交班, 1 提款, 2 放款, 3 被提款); none for another.
QList<ListColumn<CashierLogEntity>> tillLog(qint64 kind);
// 次卡日志查询: one once-card opened or recharged.
QList<ListColumn<OnceCardLogEntity>> onceCardLogs();
// 服务记录: one service's totals in the period, by the way it was assigned.
QList<ListColumn<ServiceRecordEntity>> serviceTotals();

// 商品销售提成查询: one goods line sold, its commission blank to a session that may not see
// commissions.
QList<ListColumn<SupplyDetailEntity>> soldLines();
// 商品入库查询: one purchase of stock.
QList<ListColumn<SupplyExpenseEntity>> stockIns();

// 消费记录 and a member's bills: a bill, or the totals row (id 0) under its own title.
QList<ListColumn<ConsumeEntity>> bills();
// 快速结账记录: a quick bill and the store that took it.
QList<ListColumn<ConsumeEntity>> quickBills();
// 跨店消费结算: a bill taken in another store and whether it is settled.
QList<ListColumn<ConsumeEntity>> jumpBills();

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
// 推荐服务销售提成: a recommended service sold and the commission it earned, always shown.
QList<ListColumn<BvSaleEntity>> recommendedSales();

// 员工服务记录: an employee's (or the total row's) title, services and store.
QList<ListColumn<AuditEmployeeEntity>> employeeServices();

}  // namespace tallora::data_search_cells
