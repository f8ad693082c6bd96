/*
 * Shows income and expense totals per item for a period, and the single entries behind a tapped
 * total. The presenter puts a computed grand total in front of the server's rows, so row 0 is
 * special wherever an index is used. The chosen direction is kept in the "balanceType" filter,
 * from which the query and the row texts both derive. Opening a total hands the current criteria
 * to the entries page, which narrows them to one item.
 */
#include "ui/pages/data_search/balance_record_pages.h"

#include <QPointer>

#include "core/endpoints/payroll_endpoints.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/payroll/payroll_cells.h"
#include "ui/pages/payroll/payroll_routes.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// Stands for no restriction on direction; it is the filter's starting value and is left out of the
// criteria.
constexpr qint64 kBalanceBothWays = -1;

// Whether the search lists both directions (no "balanceType" condition).
bool bothWays(const Json& filters) {
  // A missing or non-integer value also counts as both directions.
  const Json t = filters.value("balanceType", Json(kBalanceBothWays));
  return !t.is_number_integer() || t.get<qint64>() == kBalanceBothWays;
}

// Takes a function instead of a bool because the filter can change after this description is
// built; the phone row asks it each time a row's text is made.
QueryList<BalanceSummaryEntity> balanceSummaryList(const std::function<bool()>& listsBothWays) {
  QueryList<BalanceSummaryEntity> d;
  d.title = QStringLiteral("收支记录");
  d.url = endpoints::kBalanceQuerysummarylist.url();
  d.columns = data_search_cells::balanceTotals(listsBothWays);
  d.phoneRow = [listsBothWays](const BalanceSummaryEntity& row) {
    return std::pair<QString, QString>(data_search_cells::balanceTotalItem(row, listsBothWays()), row.getDescription());
  };
  d.order = CriterionUtils::order(QStringLiteral("cdate"), true);
  d.period = QueryPeriod{};
  d.filters = Json{{"balanceType", kBalanceBothWays}};
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    // Without a chosen period, dayCriteria(0) supplies the first term. A type term follows only
    // for a single direction: a filter of 2 adds type = 2, while -1 leaves the period alone.
    QStringList terms{period.value_or(DateTimeExUtils::dayCriteria(0))};
    if (const Json t = f.value("balanceType", Json(kBalanceBothWays)); t.is_number_integer() && t.get<qint64>() != kBalanceBothWays)
      terms << CriterionUtils::eq(QStringLiteral("type"), t.get<qint64>());
    return CriterionUtils::and_(terms);
  };
  // The grand total opens nothing; an item's total opens its entries under the same search.
  d.onOpen = [](QueryListPage<BalanceSummaryEntity>& page, const BalanceSummaryEntity& row, int index) {
    // Index 0 is the row that loadData() prepends, which belongs to no single item.
    if (index == 0) return;
    // The row is const, so a copy carries the presenter's criteria to the next page.
    BalanceSummaryEntity opened = row;
    if (auto* p = page.queryPresenter()) opened.criteria = p->criteria;
    pushRoute(&page, BalanceQueryRoute{.total = opened});
  };
  return d;
}

QueryList<BalanceEntity> balanceEntriesList(const BalanceSummaryEntity& total) {
  QueryList<BalanceEntity> d;
  d.title = QStringLiteral("收支查询");
  d.url = endpoints::kBalanceQuerylist.url();
  d.columns = payroll_cells::balanceEntries();
  // Oldest first, unlike the other entry lists.
  d.order = CriterionUtils::order(QStringLiteral("cdate"), true);
  const qint64 itemId = total.balanceItem ? total.balanceItem->id.value_or(0) : 0;
  // Keeps the period and direction of the totals search and adds the item. A total without an item
  // searches for item id 0.
  d.startCriteria = CriterionUtils::and_(
      {total.criteria.value_or(QString()), CriterionUtils::eq(QStringLiteral("itemId"), itemId)});
  d.editRoute = [](const BalanceEntity&) { return routeText(BalanceEntryRoute{.isFromRecord = true}); };
  d.onOpen = [](QueryListPage<BalanceEntity>& page, const BalanceEntity& row, int index) {
    page.onTapEditWithAction(row, index, PageMode::kViewing);
  };
  d.icon = ListItemIcon::accessTime;
  return d;
}

}  // namespace

// Adds up the rows by type and prepends the difference before the base class takes them over.
// Receipts of 100 and 30 with an expense of 50 give a first row of 80; the result is negative when
// expenses are larger.
void BalanceRecordPagePresenter::loadData(const std::optional<BaseEntity<BalanceSummaryEntity>>& envelope) {
  // Without an envelope an empty one is used, so the list still gets a grand total, of zero.
  BaseEntity<BalanceSummaryEntity> answer = envelope.value_or(BaseEntity<BalanceSummaryEntity>{});
  QList<BalanceSummaryEntity> rows = answer.items.value_or(QList<BalanceSummaryEntity>());
  Money income;
  Money expense;
  for (const BalanceSummaryEntity& r : rows) {
    // Rows of any other type stay in the list but count towards neither sum.
    if (r.type == QStringLiteral("RECEIPT")) income += r.money.value_or(Money());
    else if (r.type == QStringLiteral("EXPENSE")) expense += r.money.value_or(Money());
  }
  BalanceSummaryEntity total;
  total.index = 0;
  total.money = income - expense;
  // Has to be the first row, because a tap on index 0 is ignored.
  rows.prepend(total);
  answer.items = rows;
  QueryListPresenter<BalanceSummaryEntity>::loadData(answer);
}

BalanceRecordPage::BalanceRecordPage(QWidget* parent)
    : QueryListPage(balanceSummaryList([this] { return listsBothWays(); }), parent) {
  setObjectName(QStringLiteral("BalanceRecordPage"));
}

// The presenter gets a description of its own, built like the page's, and both ask this page for
// the direction.
BasePresenter* BalanceRecordPage::createPresenter() {
  return new BalanceRecordPagePresenter(balanceSummaryList([this] { return listsBothWays(); }));
}

// Before a presenter exists the answer is both directions, which matches the filter's starting
// value.
bool BalanceRecordPage::listsBothWays() const {
  const auto* p = queryPresenter();
  return !p || bothWays(p->filters());
}

QString BalanceRecordPage::getSubTitle() { return typeLabel_; }

void BalanceRecordPage::onTapAdd() {
  DateSearchDialog::showBalanceTypeDialog(this, [this](const QString&, const QString& text, qint64 code) { searchType(text, code); });
}

// The subtitle changes only in the callback, so it does not name a direction before that search
// has answered.
void BalanceRecordPage::searchType(const QString& label, qint64 type) {
  // The list's answer is handed over only while the page is open.
  searchFilters(Json{{"balanceType", type}}, [this, label] {
    typeLabel_ = label;
    updateSubTitle();
  });
}

QWidget* BalanceRecordPage::buildFooter() {
  return new ExportFooter([this] { exportRecords(); });
}

void BalanceRecordPage::exportRecords() {
  // The workbook holds the period's entries, not the totals.
  exportList(*this, endpoints::kBalanceQuerylist.url(), QStringLiteral("收支记录"), false);
}

BalanceQueryPage::BalanceQueryPage(BalanceQueryRoute route, QWidget* parent)
    : QueryListPage(balanceEntriesList(route.total), parent) {
  setObjectName(QStringLiteral("BalanceQueryPage"));
}

// Loads again from the first page instead of patching the row, since an edited entry may no longer
// match the criteria or keep its place in the order.
void BalanceQueryPage::onTapEditCallback(int, const BalanceEntity&) {
  if (auto* p = queryPresenter()) p->requestData(1);
}

void BalanceQueryPage::onDeleteCallback(int) {
  if (auto* p = queryPresenter()) p->requestData(1);
}

}  // namespace tallora
