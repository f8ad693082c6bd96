/*
 * Shows the open orders as a list with one entry per order. A server answer and a
 * WorkOrderNotifyEvent both end in the presenter's loadData, which arranges the orders before the
 * base class takes them, so rows look the same whichever way they came. createBuildItem then draws
 * each entry by its index.
 */
#include "ui/pages/work_order/work_order_main_page.h"

#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "ui/framework/base_list_item.h"
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"

namespace tallora {

void WorkOrderMainPagePresenter::loadData(const std::optional<BaseEntity<WorkOrderEntity>>& envelope) {
  // A missing envelope or missing items count as an empty list, so arrangeOrders has a list to
  // work on in every case.
  BaseEntity<WorkOrderEntity> e = envelope ? *envelope : BaseEntity<WorkOrderEntity>{};
  // One entry per order with its merged rows, by the first row's clock-off time (the turn
  // queue's order tab sorts the same way).
  e.items = work_queue::arrangeOrders(e.items.value_or(QList<WorkOrderEntity>()), false);
  BaseListPagePresenter::loadData(e);
}

WorkOrderMainPage::WorkOrderMainPage(WorkOrderMainRoute route, QWidget* parent)
    : BaseMainPageState<WorkOrderEntity>(parent), customerId_(route.customerId) {}

QWidget* WorkOrderMainPage::createBuildItem(int index) {
  const WorkOrderEntity* order = rowAt(index);
  if (!order) return new QWidget();
  BaseListItem::Options o;
  o.item = order;
  o.title = order->getItem();
  o.description = order->getDescription();
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [this, index] {
    openRow(index);
  };
  return new BaseListItem(std::move(o));
}

void WorkOrderMainPage::initEventBus() {
  listen<WorkOrderNotifyEvent>([this](const WorkOrderNotifyEvent&) {
    if (!listPresenter()) return;
    // The cache is wrapped like a successful answer so that it passes through the same loadData.
    BaseEntity<WorkOrderEntity> e;
    e.code = 200;
    e.result = QString();
    e.items = GlobalInfo::orders;
    listPresenter()->loadData(e);
  });
}

}  // namespace tallora
