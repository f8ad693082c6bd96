// The factories of the data searches.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/areas.h"
#include "ui/pages/data_search/consume_record_pages.h"

namespace tallora {

void registerDataSearchPages(PageFactories& f) {
  f.add(QStringLiteral("ConsumeDetailPage"), [](const RouteValues&) -> QWidget* { return new ConsumeDetailPage(); });
  f.add(QStringLiteral("EmployeeConsumeRecordPage"), [](const RouteValues& v) -> QWidget* {
    return new EmployeeConsumeRecordPage(v.text(QStringLiteral("start")), v.text(QStringLiteral("end")),
                                         v.text(QStringLiteral("employeeid")));
  });
}

}  // namespace tallora
