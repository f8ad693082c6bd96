/*
 * Describes two payroll lists, salary advances and add/minus items, as QueryList values that
 * MonthSearchListPage runs. Each builder sets the address, columns, newest-first order and
 * starting month, then turns the chosen filters into request terms. The advances express their
 * filters as a criteria string, the add/minus items as plain form fields. Rows of both open in
 * viewing mode.
 */
#include "ui/pages/data_search/payroll_record_searches.h"

#include "core/endpoints/catalogue_endpoints.h"
#include "ui/pages/payroll/payroll_routes.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/payroll/payroll_cells.h"

namespace tallora {

namespace {

QueryList<LoanEntity> salaryLoanList(bool isEmp) {
  QueryList<LoanEntity> d;
  d.title = QStringLiteral("工资预提记录");
  d.url = endpoints::kLoanQuerylist.url();
  d.columns = payroll_cells::loans();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  // Advances are booked by calendar month.
  d.filters = Json{{"month", DateTimeExUtils::toMonth(0, false)}};
  // The employee's own list keeps her in every request, "全部" too.
  const qint64 me = isEmp && GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
  d.where = [isEmp, me](const std::optional<QString>&, const Json& f) -> std::optional<QString> {
    QStringList terms;
    if (isEmp) terms << CriterionUtils::eq(QStringLiteral("employeeId"), me);
    // Month 0 adds no term. For employee 7 with month 0 the criteria hold employeeId = 7 alone;
    // without isEmp nothing is left and nullopt is returned.
    if (const qint64 month = filterInt(f, "month"); month != 0)
      terms << CriterionUtils::eq(QStringLiteral("month"), month);
    if (terms.isEmpty()) return std::nullopt;
    return CriterionUtils::and_(terms);
  };
  d.editRoute = [](const LoanEntity&) { return routeText(SalaryLoanDetailRoute{}); };
  d.onOpen = [](QueryListPage<LoanEntity>& page, const LoanEntity& row, int index) {
    page.onTapEditWithAction(row, index, PageMode::kViewing);
  };
  return d;
}

QueryList<AddMinusItemEntity> addMinusLogList() {
  QueryList<AddMinusItemEntity> d;
  d.title = QStringLiteral("加减项记录");
  d.url = endpoints::kAddminusQuerylistlog.url();
  d.columns = payroll_cells::addMinus(true);
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  // Add and minus items count by settlement month.
  d.filters = Json{{"month", DateTimeExUtils::toMonth(0, true)}};
  d.fields = [](const Json& f) {
    const qint64 month = filterInt(f, "month");
    // Month 0 has to be stated here as "all" = 1, whereas the advances simply leave their month
    // term out.
    return month != 0 ? Json{{"month", month}} : Json{{"all", 1}};
  };
  d.editRoute = [](const AddMinusItemEntity&) { return routeText(AddMinusEditRoute{}); };
  d.onOpen = [](QueryListPage<AddMinusItemEntity>& page, const AddMinusItemEntity& row, int index) {
    page.onTapEditWithAction(row, index, PageMode::kViewing);
  };
  return d;
}

}  // namespace

SalaryLoanRecordPage::SalaryLoanRecordPage(SalaryPrepayRoute route, QWidget* parent)
    : MonthSearchListPage(salaryLoanList(route.isEmp), false, parent) {
  setObjectName(QStringLiteral("SalaryLoanRecordPage"));
}

AddMinusPage::AddMinusPage(QWidget* parent) : MonthSearchListPage(addMinusLogList(), true, parent) {
  setObjectName(QStringLiteral("AddMinusPage"));
}

QWidget* AddMinusPage::buildFooter() {
  // The button captures this page, so the footer must not outlive it.
  return new ExportFooter([this] { exportRecords(); });
}

void AddMinusPage::exportRecords() {
  exportList(*this, endpoints::kAddminusQuerylistlog.url(), QStringLiteral("加减项记录"), false);
}

}  // namespace tallora
