/*
 * Declares the service count and sold service reports and builds the detail page behind the first.
 * Server rows are grouped into one row per service, each keeping its source rows in employeeRows;
 * opening a row passes these through the route to the detail page, which groups them again by
 * employee. The sold lines need only their declaration.
 */
#include "ui/pages/statistics/service_count_pages.h"

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// ---- service counts ----

QueryList<BvServiceCountEntity> serviceCountReport() {
  using S = BvServiceCountEntity;
  QueryList<S> d;
  d.title = QStringLiteral("服务次数统计");
  d.url = endpoints::kExcelServicecountstat.url();
  d.columns = stat_cells::serviceCounts(false);
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  // Whatever is asked, a search too: every row of the period.
  d.wholeList = true;
  d.searchPage = -1;
  d.regroup = [](const QList<S>& received, const std::optional<QueryPeriod>&) { return S::groupByService(received); };
  // The service's server rows go to its detail.
  d.onOpen = [](QueryListPage<S>& page, const S& row, int) {
    pushRoute(&page, ServiceCountDetailRoute{.rows = row.employeeRows});
  };
  // Copied from the list's address, so it has to come after d.url is set.
  d.exportUrl = d.url;
  d.exportFooter = true;
  d.rowTag = false;
  return d;
}

// ---- sold service lines ----

QueryList<BvSellEntity> soldServicesReport() {
  QueryList<BvSellEntity> d;
  d.title = QStringLiteral("销售提成明细");
  d.url = endpoints::kExcelSalelog.url();
  d.columns = stat_cells::soldServices();
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  d.exportUrl = d.url;
  d.exportFooter = true;
  d.rowTag = false;
  return d;
}

}  // namespace

BvServiceCountPage::BvServiceCountPage(QWidget* parent) : QueryListPage(serviceCountReport(), parent) {}

BvServiceCountDetailPage::BvServiceCountDetailPage(ServiceCountDetailRoute route, QWidget* parent)
    : BaseMainPageState<BvServiceCountEntity>(parent), rows_(std::move(route.rows)) {}

BasePresenter* BvServiceCountDetailPage::createPresenter() {
  // Grouping happens once, when the presenter is created, and rows_ stays as the route delivered
  // it. Names are looked up by employee id through the callback, so the entity does not depend on
  // the session.
  return new StatRowsPresenter<BvServiceCountEntity>(BvServiceCountEntity::groupByEmployee(
      rows_, [](qint64 id) { return GlobalInfo::findEmployeeNameById(id); }));
}

QWidget* BvServiceCountDetailPage::createBuildItem(int index) {
  const BvServiceCountEntity* row = rowAt(index);
  // An index without a row still yields a widget, so the caller is not handed null.
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->findItem(), row->getDescription(), [this, index] { openRow(index); });
}

BvSellPage::BvSellPage(QWidget* parent) : QueryListPage(soldServicesReport(), parent) {}

}  // namespace tallora
