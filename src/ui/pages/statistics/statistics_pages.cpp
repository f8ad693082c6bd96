// The factories of the report pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/statistics/audit_business_page.h"
#include "ui/pages/statistics/member_stat_pages.h"
#include "ui/pages/statistics/status_day_page.h"

namespace tallora {

void registerStatisticsPages(PageFactories& f) {
  f.add(QStringLiteral("AuditBusinessMainPage"), [](const RouteValues&) -> QWidget* { return new AuditBusinessMainPage(); });
  f.add(QStringLiteral("StatusDayPage"), [](const RouteValues&) -> QWidget* { return new StatusDayPage(); });
  registerMemberStatPages(f);
}

}  // namespace tallora
