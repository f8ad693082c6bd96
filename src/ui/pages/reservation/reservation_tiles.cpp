/*
 * Carries out what a reservation tile offers: setting its state, making a work order from it, and
 * checking it out. The menu dispatches to these functions, and results come back through the
 * callbacks in TileActions, which is taken by value so that the lambdas and the coroutine own
 * their copy. Making an order runs in a fixed sequence: the edit page returns an order, the order
 * is posted, the reservation is set to finished, the list drops the tile, and clock-on follows.
 * Context and presenter are guarded pointers because the tile's page can close between any two of
 * these steps.
 */
#include "ui/pages/reservation/reservation_tiles.h"

#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/reservation/reservation_main_page.h"
#include "ui/pages/reservation/reservation_routes.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora::reservation {

namespace {

constexpr qint64 kOrdersChanged = 0x200;

}  // namespace

void openTileMenu(TileActions a, const ReservationEntity& r) {
  if (!a.context) return;
  // The ids select the action, not the positions: the third row has id 3 and the fourth id 2, so
  // reordering the rows needs no change in the switch.
  const QList<ObjectItemEntity> menu{ObjectItemEntity(0, QStringLiteral("处理预约")),
                                     ObjectItemEntity(1, QStringLiteral("生成工单")),
                                     ObjectItemEntity(3, QStringLiteral("预约结账")),
                                     ObjectItemEntity(2, QStringLiteral("查看与修改预约"))};
  DialogSelectUtils::showListSelectWithItemDialog(a.context, QStringLiteral("操作菜单"), menu,
                                                  [a, r](const ObjectItemEntity& row) {
                                                    switch (row.id.value_or(-1)) {
                                                      case 0: dealTile(a, r); break;
                                                      case 1:
                                                        if (r.data.isEmpty())
                                                          Toast::show(QStringLiteral("预约无服务项目"));
                                                        else
                                                          makeOrder(a, r);
                                                        break;
                                                      case 3:
                                                        // The context is tested again because the menu
                                                        // answers later, when the widget may be gone.
                                                        if (ReservationMainPage::checkState(r, QStringLiteral("预约结账")) && a.context)
                                                          ReservationMainPage::settleAccout(a.context, r);
                                                        break;
                                                      case 2:
                                                        if (a.onEdit) a.onEdit();
                                                        break;
                                                      default: break;
                                                    }
                                                  });
}

void dealTile(TileActions a, const ReservationEntity& r) {
  if (!a.context) return;
  // Taken before the change, since applyState looks for the old title in the description to put
  // the new one in its place.
  const QString oldTitle = stateTitle(stateOf(r));
  pushRouteResult(a.context.data(), ReservationDealStateRoute{.reservation = r},
                  [a, r, oldTitle](const QVariant& result) {
                    // Leaving the page without a chosen state yields another type, and the tile
                    // stays as it is.
                    if (result.metaType() != QMetaType::fromType<ReservState>()) return;
                    ReservationEntity changed = r;
                    applyState(changed, result.value<ReservState>(), oldTitle);
                    if (a.onRow) a.onRow(0, changed);
                  });
}

void makeOrder(TileActions a, const ReservationEntity& r) {
  if (!a.context || !ReservationMainPage::checkState(r, QStringLiteral("生成工单"))) return;
  if (const auto why = workOrderRefusal(r)) {
    Toast::show(*why);
    return;
  }
  pushRouteResult(a.context, WorkOrderEditRoute{.fromReserve = true, .order = workOrderFrom(r)},
                  [a, r](const QVariant& result) {
                    if (result.metaType() != QMetaType::fromType<WorkOrderEntity>()) return;
                    whileOpen(a.presenter ? a.presenter->page() : nullptr,
                              beginMakeOrder(a, result.value<WorkOrderEntity>(), r));
                  });
}

// Order and reservation are taken by value: the coroutine outlives the lambda call that starts it,
// so references would dangle after the first co_await.
QCoro::Task<> beginMakeOrder(TileActions a, WorkOrderEntity order, ReservationEntity r) {
  if (!a.presenter) co_return;
  Json form = Json::object();
  form["id"] = 0;
  form["workorder"] = dumpJson(order.toJson());
  if (GlobalInfo::isBv()) form["bvPhone"] = 1;
  auto creating = a.presenter->pageRequest<WorkOrderEntity>(endpoints::kOrderCreate.url(), std::move(form));
  const auto created = co_await creating;
  // A failed creation ends here, before the reservation is touched, so it can still be turned into
  // an order.
  if (!created || !a.presenter) co_return;
  const WorkOrderEntity made = created.value().object.value_or(WorkOrderEntity{});
  // Told before the second request, because the new order exists whether or not the reservation
  // gets finished.
  ClientCacheHelper::instance().onDataChange(kOrdersChanged);
  const qint64 rid = r.id.value_or(0);
  auto finishing = a.presenter->pageRequest<Json>(endpoints::kReservationStatus.url(),
                                                  statusForm(StatusCaller::workOrder, rid, ReservState::FINISHED));
  const auto finished = co_await finishing;
  if (!finished) {
    // The order stays; the list shows the server's state again.
    if (a.reload) a.reload();
    co_return;
  }
  if (a.onRow) a.onRow(-1, r);
  ClientCacheHelper::instance().updateReservationById(rid, ReservState::FINISHED, true);
  // Clock-on comes last and uses the server's order, whose id the edited one may lack; an answer
  // without an object gives id 0 and no rows.
  auto clocking = ReservationMainPage::upClock(a.context, a.presenter, made.id.value_or(0),
                                               made.orderDetail.value_or(QList<WorkOrderDetailEntity>()));
  co_await clocking;
}

}  // namespace tallora::reservation
