#pragma once

// The texts the statistics pages show of their records: the business audit's report lines
// and the columns of the reports' grids, in the order the grid shows them.

#include <QList>
#include <QString>

#include "core/entity/object_item.h"
#include "core/entity/zelto/audit_business_entity.h"
#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/member_stat_entity.h"
#include "core/entity/zelto/staff_stat_entity.h"
#include "core/entity/zelto/sales_stat_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::stat_cells {

// "现金支付金额100元": the name, "支付" unless it ends so, "金额" and the total.
QString paymentTitle(const AuditPaymentEntity& p);
// The consumption, goods and labelled amounts, each after "，", the first "，" dropped.
QString paymentDetail(const AuditPaymentEntity& p);
// "张收银，总收款100元，总消费0元，总收入3元".
QString cashierLine(const CashierBusinessEntity& c);
// The card type, its recharges, the uses and their value.
QString onceCardTitle(const OnceCardBusinessEntity& o);
// The services used, or "无".
QString onceCardDetail(const OnceCardBusinessEntity& o);
// The business audit's lines in their fixed order (title in `item`, second line in
// `description`, empty when none), lines without figures left out. The new-members line only
// `withNewMembers`.
QList<ObjectItemEntity> businessLines(const AuditBusinessEntity& a, bool withNewMembers);

// 会员统计: a card type's members, balances, debts, expiries and once-card uses left.
QList<ListColumn<AuditGradeEntity>> cardTypeMembers();
// 会员充值消费统计: a member's balances, recharges, services and goods.
QList<ListColumn<BvAuditCustomerEntity>> memberTakings();
// 服务综合统计: a service's counts and takings, its commission while the session sees those.
QList<ListColumn<BvAuditServiceEntity>> serviceTakings();
// 商品综合统计: a goods item's count and takings.
QList<ListColumn<BvAuditSupplyEntity>> goodsTakings();
// 资金流统计: a day's (or the total's) visits, sales and the money taken per payment type.
QList<ListColumn<StatusDayValueEntity>> moneyFlow();

// 员工流量统计: an employee's (or the total row's) salary parts and clock units per assign
// type; the commissions while the session sees them, the salary columns of a settlement
// `month`.
QList<ListColumn<AuditEmployeeEntity>> employeeFlow(bool month);
// 员工每日流量统计: a day's (`services`: one service's) services, clock units and commission
// per assign type, then the totals; commissions while the session sees them.
QList<ListColumn<EmployeeAuditCashier>> employeeDays(bool services);
// 流量统计排行: the ranked day, employee or member and its figure, by the row's rank kind.
QList<ListColumn<RankDailyEntity>> ranks();
// 员工创收统计: an employee's (or "总计"'s) store, number and figures; an employee without a
// store is of the store signed in.
QList<ListColumn<IncomeCountEntity>> employeeIncome();
// 服务次数统计 (a service per row) and its detail (an employee per row): the times and clocks,
// in all and by assign type.
QList<ListColumn<BvServiceCountEntity>> serviceCounts(bool perEmployee);
// 销售提成明细: a service line sold with its seller, the commission while the session sees those.
QList<ListColumn<BvSellEntity>> soldServices();
// 收银状况统计 (a cashier per row) and its detail (the cashier's services): the orders handled.
QList<ListColumn<AuditCashierEntity>> cashierOrders(bool perService);
// 收银员每日收款统计 (`daily`, with the kind of revenue) and 收银员收款方式统计 (with the principal).
QList<ListColumn<BvAuditCashierEntity>> cashierCollections(bool daily);

}  // namespace tallora::stat_cells
