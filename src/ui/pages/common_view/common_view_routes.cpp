// The shared pages: text input, multiple choice, the address page and pictures: the route table.

#include "ui/pages/areas.h"

#include "core/entity/object_item.h"
#include "core/entity/page_arguments.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerCommonViewRoutes(RouteTable& t) {
  t.add("/InputTextAction", "InputTextActionPage", {}, requiredObject<InputTextPageArgumentsData>());
  t.add("/MultipleSelect", "MultipleSelectPage", {}, requiredObject<MultipleSelectPageArgumentsData>());
  t.add("/AddressSelect", "AddressSelectPage");
  t.add("ImageShow", "ImagePage", {intKey("action")}, objectArgs<ObjectItemEntity>());
}

}  // namespace tallora
