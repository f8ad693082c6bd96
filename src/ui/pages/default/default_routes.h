#pragma once

// The routes of the template pages of developer builds (typed_route.h).

#include <optional>

#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class TemplateEditPage;
class TemplateMainPage;

struct TemplateMainRoute {
  static constexpr const char* path = "/TemplateMain";
  using Page = TemplateMainPage;
};

// `action` 0 adds, 1 changes, 2 shows the service.
struct TemplateEditRoute {
  static constexpr const char* path = "/TemplateEdit";
  using Page = TemplateEditPage;
  PageMode action = PageMode::kAdd;
  std::optional<ServiceItemEntity> service{};
  static QList<RouteField<TemplateEditRoute>> keys() { return {routeKey("action", &TemplateEditRoute::action)}; }
  static RouteObject<TemplateEditRoute> object() {
    return routeObject(&TemplateEditRoute::service, objectArgs<ServiceItemEntity>());
  }
};

}  // namespace tallora
