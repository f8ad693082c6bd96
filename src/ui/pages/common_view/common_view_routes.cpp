// The shared pages: text input, multiple choice, the address page and pictures: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/common_view/address_select_page.h"
#include "ui/pages/common_view/common_view_routes.h"
#include "ui/pages/common_view/image_page.h"
#include "ui/pages/common_view/input_text_page.h"
#include "ui/pages/common_view/multiple_select_page.h"

namespace tallora {

void registerCommonViewRoutes(RouteTable& t) {
  addRoute<InputTextActionRoute>(t);
  addRoute<MultipleSelectRoute>(t);
  addRoute<AddressSelectRoute>(t);
  addRoute<ImageShowRoute>(t);
}

}  // namespace tallora
