#pragma once

// The columns of the ledger's and the payroll's grids (income and expense, salary advances,
// bonus and penalty items), wherever they are listed: each cell's text from its record, in
// the order the grid shows them.

#include <QList>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::payroll_cells {

// 收支项管理: an income or expense item.
QList<ListColumn<BalanceItemEntity>> balanceItems();
// 收支管理 and 收支查询: one booked entry.
QList<ListColumn<BalanceEntity>> balanceEntries();
// 工资预提记录: one salary advance.
QList<ListColumn<LoanEntity>> loans();
// 加减项管理 (the items, `booked` false: the amount "0" without one) and 加减项记录 (`booked`:
// the month titled "月份", the amount "0元" without one).
QList<ListColumn<AddMinusItemEntity>> addMinus(bool booked);

// 工资管理: an employee's (or the total row's) month: store, month, salary parts and what is
// paid and still to pay.
QList<ListColumn<AuditEmployeeEntity>> salaries();

}  // namespace tallora::payroll_cells
