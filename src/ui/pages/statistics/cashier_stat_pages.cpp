#include "ui/pages/statistics/cashier_stat_pages.h"

#include "core/endpoints/statistics_endpoints.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/number_ex.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

QString dailyUrl(bool daily) {
  return daily ? endpoints::kExcelCashierstat.url() : endpoints::kExcelCashierallstat.url();
}

}  // namespace

// ---- orders per cashier ----

CashierCountPage::CashierCountPage(QWidget* parent) : StatPeriodPage<AuditCashierEntity>(parent) {}

QueryPeriod* CashierCountPage::period() {
  CashierPageStatePresenter* p = cashierPresenter();
  return p ? &p->period : nullptr;
}

std::optional<QList<ColumnEntity>> CashierCountPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("员工"), QStringLiteral("employee")),
                             ColumnEntity(QStringLiteral("服务单数"), QStringLiteral("serviceCount"))};
}

QWidget* CashierCountPage::createBuildItem(int index) {
  const AuditCashierEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->operatorName.value_or(QString()),
                              QStringLiteral("共") + row->countText() + QStringLiteral("单"),
                              [this, index] { openRow(index); });
}

void CashierCountPage::onTapEdit(const AuditCashierEntity& row, int) {
  pushRoute(this, CashierCountDetailRoute{.rows = row.child.value_or(QList<AuditCashierEntity>())});
}

CashierCountDetailPage::CashierCountDetailPage(CashierCountDetailRoute route, QWidget* parent)
    : BaseMainPageState<AuditCashierEntity>(parent), rows_(std::move(route.rows)) {}

std::optional<QList<ColumnEntity>> CashierCountDetailPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("员工"), QStringLiteral("employee")),
                             ColumnEntity(QStringLiteral("服务名称"), QStringLiteral("serviceName")),
                             ColumnEntity(QStringLiteral("服务单数"), QStringLiteral("serviceCount"))};
}

QWidget* CashierCountDetailPage::createBuildItem(int index) {
  const AuditCashierEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->operatorName.value_or(QString()),
                              row->serviceName.value_or(QString()) + row->countText() + QStringLiteral("单"),
                              [this, index] { openRow(index); });
}

// ---- collections ----

QString BvCashierAuditPagePresenter::getBaseRequestUrl() { return dailyUrl(daily_); }

QString BvCashierAuditPagePresenter::periodText() const {
  const DateEntity& p = period.chosen;
  if (p.month) {
    const QString m = QString::number(*p.month);
    return m.left(4) + QStringLiteral("年") + m.mid(4, 2) + QStringLiteral("月");
  }
  return DateTimeExUtils::smartTime(DateTimeExUtils::parseDate(p.start.value_or(0))) + QStringLiteral("至") +
         DateTimeExUtils::smartTime(DateTimeExUtils::parseDate(p.end.value_or(0)));
}

QList<BvAuditCashierEntity> BvCashierAuditPagePresenter::regroup(const QList<BvAuditCashierEntity>& received) {
  QList<BvAuditCashierEntity> rows;
  regroupMore(rows, received, received);
  return rows;
}

void BvCashierAuditPagePresenter::regroupMore(QList<BvAuditCashierEntity>& shown, const QList<BvAuditCashierEntity>&,
                                              const QList<BvAuditCashierEntity>& page) {
  QList<BvAuditCashierEntity> rows = page;
  const QString dated = daily_ ? QString() : periodText();
  for (BvAuditCashierEntity& r : rows) {
    r.isPerday = daily_;
    if (!daily_) r.date = dated;
  }
  if (daily_)
    shown.append(std::move(rows));
  else
    BvAuditCashierEntity::mergeByCashierAndAmount(shown, std::move(rows));
}

CashierAuditPage::CashierAuditPage(CashierStatRoute route, QWidget* parent)
    : StatSearchPage<BvAuditCashierEntity>(parent), daily_(route.daily) {}

QString CashierAuditPage::getTitle() {
  return daily_ ? QStringLiteral("收银员每日收款统计") : QStringLiteral("收银员收款方式统计");
}

QString CashierAuditPage::exportEndpoint() const { return dailyUrl(daily_); }

void CashierAuditPage::onExportData() {
  stat_detail::exportPeriod(exportEndpoint(), getTitle(), chosenPeriod(), listPresenter());
}

QueryPeriod* CashierAuditPage::period() {
  BvCashierAuditPagePresenter* p = auditPresenter();
  return p ? &p->period : nullptr;
}

std::optional<QList<ColumnEntity>> CashierAuditPage::findColumnEntity() {
  if (daily_)
    return QList<ColumnEntity>{ColumnEntity(QStringLiteral("日期"), QStringLiteral("date")),
                               ColumnEntity(QStringLiteral("员工"), QStringLiteral("operatorName")),
                               ColumnEntity(QStringLiteral("结账方式"), QStringLiteral("paymentName")),
                               ColumnEntity(QStringLiteral("营收类型"), QStringLiteral("reason")),
                               ColumnEntity(QStringLiteral("金额"), QStringLiteral("money"))};
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("时间"), QStringLiteral("date")),
                             ColumnEntity(QStringLiteral("员工"), QStringLiteral("operatorName")),
                             ColumnEntity(QStringLiteral("支付类型"), QStringLiteral("paymentName")),
                             ColumnEntity(QStringLiteral("实收"), QStringLiteral("money")),
                             ColumnEntity(QStringLiteral("本金"), QStringLiteral("realMoney"))};
}

QWidget* CashierAuditPage::createBuildItem(int index) {
  const BvAuditCashierEntity* row = rowAt(index);
  if (!row) return new QWidget();
  return stat_detail::textRow(row, row->getItem(), row->getDescription(), [this, index] { openRow(index); });
}

}  // namespace tallora
