#pragma once

// The routes of the shared pages that a table of this area defines (typed_route.h).

#include "core/entity/object_item.h"
#include "core/entity/page_arguments.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class AddressSelectPage;
class ImagePage;
class InputTextActionPage;
class MultipleSelectPage;

struct InputTextActionRoute {
  static constexpr const char* path = "/InputTextAction";
  using Page = InputTextActionPage;
  InputTextPageArgumentsData args{};
  static RouteObject<InputTextActionRoute> object() {
    return routeObject(&InputTextActionRoute::args, requiredObject<InputTextPageArgumentsData>());
  }
};

struct MultipleSelectRoute {
  static constexpr const char* path = "/MultipleSelect";
  using Page = MultipleSelectPage;
  MultipleSelectPageArgumentsData args{};
  static RouteObject<MultipleSelectRoute> object() {
    return routeObject(&MultipleSelectRoute::args, requiredObject<MultipleSelectPageArgumentsData>());
  }
};

struct AddressSelectRoute {
  static constexpr const char* path = "/AddressSelect";
  using Page = AddressSelectPage;
};

// A picture: its title and address; `action` 1 lets it be replaced or removed.
struct ImageShowRoute {
  static constexpr const char* path = "ImageShow";
  using Page = ImagePage;
  int action = 0;
  ObjectItemEntity picture{};
  static QList<RouteField<ImageShowRoute>> keys() { return {routeKey("action", &ImageShowRoute::action)}; }
  static RouteObject<ImageShowRoute> object() { return routeObject(&ImageShowRoute::picture); }
};

}  // namespace tallora
