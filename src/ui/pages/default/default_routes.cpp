// The template pages of developer builds: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/default/default_routes.h"
#include "ui/pages/default/developer_pages.h"
#include "ui/pages/default/template_edit_page.h"
#include "ui/pages/default/template_main_page.h"

namespace tallora {

void registerDefaultRoutes(RouteTable& t) {
  if (developerPagesBuilt()) {
    addRoute<TemplateMainRoute>(t);
    addRoute<TemplateEditRoute>(t);
  }
}

}  // namespace tallora
