#include "ui/framework/routes/page_factories.h"
#include "ui/pages/default/developer_pages.h"
#include "ui/pages/default/template_edit_page.h"
#include "ui/pages/default/template_main_page.h"

namespace tallora {

bool developerPagesBuilt() {
#ifdef TALLORA_DEVELOPER_PAGES
  return true;
#else
  return false;
#endif
}

void registerDefaultPages(PageFactories& f) {
  if (!developerPagesBuilt()) return;
  f.add(QStringLiteral("TemplateMainPage"), [](const RouteValues&) -> QWidget* { return new TemplateMainPage(); });
  f.add(QStringLiteral("TemplateEditPage"), [](const RouteValues& v) -> QWidget* {
    return new TemplateEditPage(static_cast<int>(v.integer(QStringLiteral("action"))),
                                v.argsIfAny<ServiceItemEntity>());
  });
}

}  // namespace tallora
