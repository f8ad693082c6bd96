#include "ui/pages/statistics/cashier_stat_pages.h"

#include "core/endpoints/statistics_endpoints.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// ---- orders per cashier ----

QueryList<AuditCashierEntity> cashierOrdersReport() {
  using C = AuditCashierEntity;
  QueryList<C> d;
  d.title = QStringLiteral("收银状况统计");
  d.url = endpoints::kQueryQuerycashierstat.url();
  d.columns = stat_cells::cashierOrders(false);
  // Months too reach the server as [start, end].
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.regroup = [](const QList<C>& received, const std::optional<QueryPeriod>&) { return C::groupByCashier(received); };
  d.regroupMore = [](QList<C>& shown, const QList<C>& page, const std::optional<QueryPeriod>&) {
    C::addByCashier(shown, page);
  };
  // The cashier's rows per service go to the detail.
  d.onOpen = [](QueryListPage<C>& page, const C& row, int) {
    pushRoute(&page, CashierCountDetailRoute{.rows = row.child.value_or(QList<C>())});
  };
  d.phoneRow = [](const C& row) {
    return std::pair<QString, QString>(row.operatorName.value_or(QString()),
                                       QStringLiteral("共") + row.countText() + QStringLiteral("单"));
  };
  d.rowTag = false;
  return d;
}

// ---- collections ----

// "2023年12月", or "12月13日 03时整至12月14日 03时整".
QString collectedOver(const std::optional<QueryPeriod>& period) {
  const DateEntity p = period ? period->chosen : DateEntity{};
  if (p.month) {
    const QString m = QString::number(*p.month);
    return m.left(4) + QStringLiteral("年") + m.mid(4, 2) + QStringLiteral("月");
  }
  return DateTimeExUtils::smartTime(DateTimeExUtils::parseDate(p.start.value_or(0))) + QStringLiteral("至") +
         DateTimeExUtils::smartTime(DateTimeExUtils::parseDate(p.end.value_or(0)));
}

// The rows by payment type dated with the period, merged into those shown by cashier and amount.
void addCollected(QList<BvAuditCashierEntity>& shown, QList<BvAuditCashierEntity> rows,
                  const std::optional<QueryPeriod>& period) {
  const QString dated = collectedOver(period);
  for (BvAuditCashierEntity& r : rows) r.date = dated;
  BvAuditCashierEntity::mergeByCashierAndAmount(shown, std::move(rows));
}

QueryList<BvAuditCashierEntity> collectionsReport(bool daily) {
  using C = BvAuditCashierEntity;
  QueryList<C> d;
  d.title = daily ? QStringLiteral("收银员每日收款统计") : QStringLiteral("收银员收款方式统计");
  d.url = daily ? endpoints::kExcelCashierstat.url() : endpoints::kExcelCashierallstat.url();
  d.columns = stat_cells::cashierCollections(daily);
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  // Daily rows as the server sends them.
  if (!daily) {
    d.regroup = [](const QList<C>& received, const std::optional<QueryPeriod>& period) {
      QList<C> rows;
      addCollected(rows, received, period);
      return rows;
    };
    d.regroupMore = [](QList<C>& shown, const QList<C>& page, const std::optional<QueryPeriod>& period) {
      addCollected(shown, page, period);
    };
  }
  d.exportUrl = d.url;
  d.exportFooter = true;
  // The workbook is what the user asked for, while the rows on screen stay those of the last
  // search that answered.
  d.exportChosen = true;
  d.rowTag = false;
  return d;
}

}  // namespace

CashierCountPage::CashierCountPage(QWidget* parent) : QueryListPage(cashierOrdersReport(), parent) {}

CashierCountDetailPage::CashierCountDetailPage(CashierCountDetailRoute route, QWidget* parent)
    : BaseMainPageState<AuditCashierEntity>(parent), rows_(std::move(route.rows)) {}

QWidget* CashierCountDetailPage::createBuildItem(int index) {
  const AuditCashierEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->operatorName.value_or(QString()),
                              row->serviceName.value_or(QString()) + row->countText() + QStringLiteral("单"),
                              [this, index] { openRow(index); });
}

CashierAuditPage::CashierAuditPage(CashierStatRoute route, QWidget* parent)
    : QueryListPage(collectionsReport(route.daily), parent) {}

}  // namespace tallora
