// The factories of the work-order pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/work_order/appoint_token_page.h"
#include "ui/pages/work_order/bv_token_change_service_page.h"
#include "ui/pages/work_order/bv_work_order_edit_page.h"
#include "ui/pages/work_order/reserve_add_service_page.h"
#include "ui/pages/work_order/work_order_add_goods_page.h"
#include "ui/pages/work_order/work_order_add_service_page.h"
#include "ui/pages/work_order/work_order_bv_add_service_page.h"
#include "ui/pages/work_order/work_order_bv_muti_add_service_page.h"
#include "ui/pages/work_order/work_order_edit_page.h"
#include "ui/pages/work_order/work_order_main_page.h"

namespace tallora {

// Ties each page's class name to a lambda that builds the page from the route's values: the entity
// comes from the arguments, the options from named values. Names and keys are plain strings which
// the compiler cannot check, so a key renamed in work_order_routes.h has to be renamed here too.
void registerWorkOrderPages(PageFactories& f) {
  f.add(QStringLiteral("AppointTokenPage"), [](const RouteValues&) -> QWidget* { return new AppointTokenPage(); });
  f.add(QStringLiteral("BvTokenChangeServicePage"), [](const RouteValues& v) -> QWidget* {
    return new BvTokenChangeServicePage(v.args<AppointProEntity>());
  });
  f.add(QStringLiteral("BvWorkOrderEditPage"), [](const RouteValues& v) -> QWidget* {
    return new BvWorkOrderEditPage(v.args<WorkTokenEntity>(), int(v.integer(QStringLiteral("action"))));
  });
  f.add(QStringLiteral("ReserveAddServicePage1"), [](const RouteValues& v) -> QWidget* {
    return new ReserveAddServicePage1(int(v.integer(QStringLiteral("action"))), v.args<WorkOrderDetailEntity>());
  });
  f.add(QStringLiteral("WorkOrderBvAddServicePage"), [](const RouteValues&) -> QWidget* {
    return new WorkOrderBvAddServicePage();
  });
  // The rows come back as the page's result; the list passed along is not needed.
  f.add(QStringLiteral("WorkOrderBvMutiAddServicePage"), [](const RouteValues& v) -> QWidget* {
    return new WorkOrderBvMutiAddServicePage(int(v.integer(QStringLiteral("action"))));
  });
  // No tokenId is read here: workOrderTokenAndRoom has already looked the token up in the cache
  // and put it into the order that arrives as the arguments.
  f.add(QStringLiteral("WorkOrderEditPage"), [](const RouteValues& v) -> QWidget* {
    WorkOrderEditParams p;
    p.action = int(v.integer(QStringLiteral("action")));
    p.customerId = v.integer(QStringLiteral("customerId"));
    p.isBvBatch = v.flag(QStringLiteral("isBvBatch"));
    p.fromReserve = v.flag(QStringLiteral("fromReserve"));
    // The same route step fills roomId when the caller left it out, with 0 for no particular room.
    p.roomId = v.integer(QStringLiteral("roomId"));
    return new WorkOrderEditPage(v.args<WorkOrderEntity>(), p);
  });
  f.add(QStringLiteral("WorkOrderAddServicePage"), [](const RouteValues& v) -> QWidget* {
    WorkOrderAddServiceParams p;
    p.action = v.integer(QStringLiteral("action"));
    p.roomId = v.integer(QStringLiteral("roomId"));
    p.employeeId = v.integer(QStringLiteral("employeeId"));
    p.fromReserve = v.flag(QStringLiteral("fromReserve"));
    p.isAdd = v.flag(QStringLiteral("isAdd"));
    p.changeAdd = v.flag(QStringLiteral("changeAdd"));
    p.addService = v.flag(QStringLiteral("addService"));
    p.create = v.flag(QStringLiteral("create"));
    // The key is spelled "mutiChoose" in the route as well, although the route's field is
    // multiChoose; changing the spelling on one side alone would lose the flag.
    p.mutiChoose = v.flag(QStringLiteral("mutiChoose"));
    p.roomAdd = v.flag(QStringLiteral("roomAdd"));
    p.onceCardReservation = v.flag(QStringLiteral("onceCardReservation"));
    // workOrderServiceRows sorts the two kinds of call beforehand. A caller's list of rows arrives
    // under "list" together with a blank row as the arguments; a single row arrives as the
    // arguments with an empty list. QVariant::value also gives an empty list when the variant
    // holds another type.
    return new WorkOrderAddServicePage(v.args<WorkOrderDetailEntity>(),
                                       v.value(QStringLiteral("list")).value<QList<WorkOrderDetailEntity>>(), p);
  });
  f.add(QStringLiteral("WorkOrderAddGoodsPage"), [](const RouteValues& v) -> QWidget* {
    return new WorkOrderAddGoodsPage(v.integer(QStringLiteral("action")), v.integer(QStringLiteral("gradeId")),
                                     v.args<WorkOrderDetailEntity>());
  });
  f.add(QStringLiteral("WorkOrderMainPage"), [](const RouteValues& v) -> QWidget* {
    return new WorkOrderMainPage(v.integer(QStringLiteral("customerId")));
  });
}

}  // namespace tallora
