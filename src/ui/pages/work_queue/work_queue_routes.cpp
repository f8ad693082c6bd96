// The turn queue, its adjustment and the room status: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerWorkQueueRoutes(RouteTable& t) {
  t.add("/updateBvQueue", "BvQueueStateUpdatePage");
  t.add("/updateBvQueueDetail", "BvQueueUpdateDetailPage", {}, listArgs<EmployeeItemEntity>());
  t.add("RoomStatusMain", "RoomStatusMainPage");
}

}  // namespace tallora
