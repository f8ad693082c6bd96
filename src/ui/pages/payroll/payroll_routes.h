/*
 * Describes page addresses as plain structs: a path, the page class behind it and, where the page
 * takes arguments, typed members with defaults. keys() ties single values to named route keys, and
 * object() names the one member that is carried whole. The same struct serves both ends: a caller
 * fills and pushes it, as the records page does with PayrollRecordEditRoute, and the page receives
 * it in its constructor. A member the caller leaves out keeps its default.
 */
#pragma once

// The routes of payroll, the shift hand-over, the income and expense items and entries and the
// salary advances (typed_route.h). An editor's `action` is its mode: 0 adds, 1 changes, 2 shows.

#include <QList>

#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/pages/payroll/payroll_rows.h"

namespace tallora {

// Names are enough for the `Page` aliases. Including the page headers instead would make a cycle,
// since a page header includes this one for its constructor's route type.
class BalanceEditPage;
class BalanceEntryEditPage;
class BalanceMainPage;
class BalanceManagePage;
class DutyMainPage;
class LoanEditPage;
class LoanMainPage;
class PayRollLookPage;
class PayRollMainPage;
class PayRollRecordEditPage;
class PayRollRecordPage;

struct LoanMainRoute {
  static constexpr const char* path = "/LoanMain";
  using Page = LoanMainPage;
};

struct LoanEditRoute {
  static constexpr const char* path = "/LoanEdit";
  using Page = LoanEditPage;
  PageMode action = PageMode::kAdd;
  LoanEntity loan{};
  // The text is the key's name in the route and the member pointer says where its value lives, so
  // renaming the member leaves the key as it was.
  static QList<RouteField<LoanEditRoute>> keys() { return {routeKey("action", &LoanEditRoute::action)}; }
  static RouteObject<LoanEditRoute> object() { return routeObject(&LoanEditRoute::loan); }
};

// The data search's advance detail: the same form, read only.
struct SalaryLoanDetailRoute {
  static constexpr const char* path = "/SalaryLoanDetail";
  // LoanEditPage also serves LoanEditRoute, so this route states a page name of its own.
  static constexpr const char* pageName = "SalaryLoanEditPage";
  using Page = LoanEditPage;
  PageMode action = PageMode::kEditing;
  LoanEntity loan{};
  static QList<RouteField<SalaryLoanDetailRoute>> keys() {
    return {routeKey(fixedValue("action", 1), &SalaryLoanDetailRoute::action)};
  }
  static RouteObject<SalaryLoanDetailRoute> object() { return routeObject(&SalaryLoanDetailRoute::loan); }
};

// The payroll of a settlement month (202401); the rows of one employee's stores when given.
struct PayrollMainRoute {
  static constexpr const char* path = "/PayrollMain";
  using Page = PayRollMainPage;
  qint64 month = 0;
  QList<AuditEmployeeEntity> rows{};
  static QList<RouteField<PayrollMainRoute>> keys() { return {routeKey("month", &PayrollMainRoute::month)}; }
  // `rows` is a list, so routeObject() also takes listArgs with the element type; routes that
  // carry a single entity do without.
  static RouteObject<PayrollMainRoute> object() {
    return routeObject(&PayrollMainRoute::rows, listArgs<AuditEmployeeEntity>());
  }
};

// One payroll row's detail ("总计明细" for the total row).
struct PayrollDetailRoute {
  static constexpr const char* path = "/PayrollDetail";
  using Page = PayRollLookPage;
  // Besides the title, this drops the name and shop lines and makes the page follow every payment,
  // whoever is paid.
  bool total = false;
  qint64 month = 0;
  qint64 index = 0;
  // The page keeps its own copy and changes it as payments arrive; the caller's row is not touched
  // by that.
  AuditEmployeeEntity row{};
  static QList<RouteField<PayrollDetailRoute>> keys() {
    return {routeKey("total", &PayrollDetailRoute::total), routeKey("month", &PayrollDetailRoute::month),
            routeKey("index", &PayrollDetailRoute::index)};
  }
  static RouteObject<PayrollDetailRoute> object() { return routeObject(&PayrollDetailRoute::row); }
};

// The payments of one employee; `type` 1 for a row without store rows.
struct PayrollRecordRoute {
  static constexpr const char* path = "/PayrollRecord";
  using Page = PayRollRecordPage;
  // 0 is allowed: the presenter then takes the current settlement month.
  qint64 month = 0;
  qint64 index = 0;
  // The page tests only for non-zero, so 2 would read the whole list just as 1 does.
  qint64 type = 0;
  // `item` is the row that new payments are made on; `childItems` are its store rows, searched by
  // employee when a payment is opened.
  PayRollItemData data{};
  static QList<RouteField<PayrollRecordRoute>> keys() {
    return {routeKey("month", &PayrollRecordRoute::month), routeKey("index", &PayrollRecordRoute::index),
            routeKey("type", &PayrollRecordRoute::type)};
  }
  static RouteObject<PayrollRecordRoute> object() { return routeObject(&PayrollRecordRoute::data); }
};

// The records page leaves `action` at kAdd and sends no record for a new payment; for an existing
// one it sends kViewing with `data.record` filled.
struct PayrollRecordEditRoute {
  static constexpr const char* path = "/PayrollRecordEdit";
  using Page = PayRollRecordEditPage;
  PageMode action = PageMode::kAdd;
  PayRollRecordEditData data{};
  static QList<RouteField<PayrollRecordEditRoute>> keys() {
    return {routeKey("action", &PayrollRecordEditRoute::action)};
  }
  static RouteObject<PayrollRecordEditRoute> object() { return routeObject(&PayrollRecordEditRoute::data); }
};

struct DutyMainRoute {
  static constexpr const char* path = "/DutyMain";
  using Page = DutyMainPage;
};

// The items; `checkItem`: as the entry pages' picker.
struct BalanceListRoute {
  static constexpr const char* path = "/BalanceList";
  using Page = BalanceMainPage;
  bool checkItem = false;
  static QList<RouteField<BalanceListRoute>> keys() { return {routeKey("checkItem", &BalanceListRoute::checkItem)}; }
};

struct BalanceEditRoute {
  static constexpr const char* path = "/BalanceEdit";
  using Page = BalanceEditPage;
  PageMode action = PageMode::kAdd;
  BalanceItemEntity item{};
  static QList<RouteField<BalanceEditRoute>> keys() { return {routeKey("action", &BalanceEditRoute::action)}; }
  static RouteObject<BalanceEditRoute> object() { return routeObject(&BalanceEditRoute::item); }
};

// "新增收支": an entry booked on the item the route carries.
struct BalanceItemAddRoute {
  static constexpr const char* path = "/BalanceItemAdd";
  // BalanceEntryEditPage serves two routes, this one and BalanceEntryRoute, and each states its
  // own page name.
  static constexpr const char* pageName = "BalanceItemAddPage";
  using Page = BalanceEntryEditPage;
  PageMode action = PageMode::kAdd;
  BalanceItemEntity item{};
  static QList<RouteField<BalanceItemAddRoute>> keys() { return {routeKey("action", &BalanceItemAddRoute::action)}; }
  static RouteObject<BalanceItemAddRoute> object() { return routeObject(&BalanceItemAddRoute::item); }
};

// The ledger's entry page; `isFromRecord`: opened from a list of booked entries.
struct BalanceEntryRoute {
  // Differs by one character from BalanceEditRoute's "/BalanceEdit", which opens another page with
  // an item instead of an entry.
  static constexpr const char* path = "/BalanceEdit1";
  static constexpr const char* pageName = "BalanceEditPage1";
  using Page = BalanceEntryEditPage;
  PageMode action = PageMode::kAdd;
  bool isFromRecord = false;
  BalanceEntity entry{};
  static QList<RouteField<BalanceEntryRoute>> keys() {
    // `action` goes through requiredInt() here, while the other editors give a bare key; mind this
    // when copying a keys() from one to another.
    return {routeKey(requiredInt("action"), &BalanceEntryRoute::action),
            routeKey("isFromRecord", &BalanceEntryRoute::isFromRecord)};
  }
  static RouteObject<BalanceEntryRoute> object() { return routeObject(&BalanceEntryRoute::entry); }
};

struct BalanceManageRoute {
  // Starts with a small letter, unlike the other paths here; copy it exactly.
  static constexpr const char* path = "/balanceManage";
  using Page = BalanceManagePage;
};

}  // namespace tallora
