// The template pages of developer builds: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/default/developer_pages.h"

namespace tallora {

void registerDefaultRoutes(RouteTable& t) {
  if (developerPagesBuilt()) {
    t.add("/TemplateMain", "TemplateMainPage");
    t.add("/TemplateEdit", "TemplateEditPage", {intKey("action")}, objectArgs<ServiceItemEntity>());
  }
}

}  // namespace tallora
