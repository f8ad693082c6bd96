// The factories of the report pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/statistics/audit_business_page.h"
#include "ui/pages/statistics/bv_export_page.h"
#include "ui/pages/statistics/cashier_stat_pages.h"
#include "ui/pages/statistics/member_stat_pages.h"
#include "ui/pages/statistics/service_count_pages.h"
#include "ui/pages/statistics/staff_stat_pages.h"
#include "ui/pages/statistics/status_day_page.h"

namespace tallora {

void registerStatisticsPages(PageFactories& f) {
  f.add(QStringLiteral("AuditBusinessMainPage"), [](const RouteValues&) -> QWidget* { return new AuditBusinessMainPage(); });
  f.add(QStringLiteral("StatusDayPage"), [](const RouteValues&) -> QWidget* { return new StatusDayPage(); });
  f.add(QStringLiteral("BvServiceCountPage"), [](const RouteValues&) -> QWidget* { return new BvServiceCountPage(); });
  f.add(QStringLiteral("BvServiceCountDetailPage"), [](const RouteValues& v) -> QWidget* {
    return new BvServiceCountDetailPage(v.args<QList<BvServiceCountEntity>>());
  });
  f.add(QStringLiteral("BvExportDataPage"), [](const RouteValues&) -> QWidget* { return new BvExportDataPage(); });
  f.add(QStringLiteral("BvSellPage"), [](const RouteValues&) -> QWidget* { return new BvSellPage(); });
  f.add(QStringLiteral("CashierCountPage"), [](const RouteValues&) -> QWidget* { return new CashierCountPage(); });
  f.add(QStringLiteral("CashierCountDetailPage"), [](const RouteValues& v) -> QWidget* {
    return new CashierCountDetailPage(v.args<QList<AuditCashierEntity>>());
  });
  f.add(QStringLiteral("CashierAuditPage"),
        [](const RouteValues& v) -> QWidget* { return new CashierAuditPage(v.flag(QStringLiteral("daily"))); });
  registerMemberStatPages(f);
  registerStaffStatPages(f);
}

}  // namespace tallora
