#pragma once

// The routes of the turn queue's adjustment and the room status (typed_route.h).

#include <QList>

#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

class BvQueueStateUpdatePage;
class BvQueueUpdateDetailPage;
class RoomStatusMainPage;

struct UpdateBvQueueRoute {
  static constexpr const char* path = "/updateBvQueue";
  using Page = BvQueueStateUpdatePage;
};

// The queue as the adjustment would leave it.
struct UpdateBvQueueDetailRoute {
  static constexpr const char* path = "/updateBvQueueDetail";
  using Page = BvQueueUpdateDetailPage;
  QList<EmployeeItemEntity> plan{};
  static RouteObject<UpdateBvQueueDetailRoute> object() {
    return routeObject(&UpdateBvQueueDetailRoute::plan, listArgs<EmployeeItemEntity>());
  }
};

struct RoomStatusMainRoute {
  static constexpr const char* path = "RoomStatusMain";
  static constexpr const char* pageName = "RoomStatusMainPage";  // the page declares no Q_OBJECT
  using Page = RoomStatusMainPage;
};

}  // namespace tallora
