/*
 * Shows the turn queue as read-only rows whose texts need a second request. When the queue
 * arrives, loadData hands it to withOrders, which fetches the store's work orders, has
 * queueStateRows write the descriptions and only then passes the list to the base presenter.
 */
#include "ui/pages/employee/queue_state_page.h"

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/employee/employee_rules.h"

namespace tallora {

void QueueStatePagePresenter::loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) {
  // A missing envelope goes on as an empty queue.
  BaseEntity<EmployeeItemEntity> queue = envelope ? *envelope : BaseEntity<EmployeeItemEntity>{};
  whileOpen(viewAs<BasePage>(), withOrders(std::move(queue)));
}

QCoro::Task<> QueueStatePagePresenter::withOrders(BaseEntity<EmployeeItemEntity> queue) {
  PageRequestOptions o;
  // A failed order request stays silent: the rows then appear with the entries' own status.
  o.showError = false;
  auto fetching = pageRequest<WorkOrderEntity>(endpoints::kOrderQuerylist.url(), Json::object(), o);
  const auto r = co_await fetching;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  const QList<WorkOrderEntity> orders = r.ok() ? r.value().items.value_or(QList<WorkOrderEntity>()) : QList<WorkOrderEntity>();
  queue.items = employee::queueStateRows(queue.items.value_or(QList<EmployeeItemEntity>()), orders);
  // The base version is named on purpose; this class's loadData would start the fetch again.
  BaseListPagePresenter::loadData(queue);
}

QueueStatePage::QueueStatePage(QWidget* parent) : BaseMainPageState<EmployeeItemEntity>(parent) {}

QWidget* QueueStatePage::createBuildItem(int index) {
  const EmployeeItemEntity* row = rowAt(index);
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.title = row->getItem();
  o.description = row->description.value_or(QString());
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [] {};  // no action, but each row takes the keyboard to be read
  return new BaseListItem(std::move(o));
}

}  // namespace tallora
