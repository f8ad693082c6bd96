// The turn queue, its adjustment and the room status: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/work_queue/bv_queue_state_page.h"
#include "ui/pages/work_queue/room_status_main_page.h"
#include "ui/pages/work_queue/work_queue_routes.h"

namespace tallora {

void registerWorkQueueRoutes(RouteTable& t) {
  addRoute<UpdateBvQueueRoute>(t);
  addRoute<UpdateBvQueueDetailRoute>(t);
  addRoute<RoomStatusMainRoute>(t);
}

}  // namespace tallora
