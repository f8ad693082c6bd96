#pragma once

// "当前排钟状态" ("/myQueue"): the store's turn queue as the technician may read it, each
// entry with its place, its open service (or the server's status) and its turns.

#include <qcoro/qcorotask.h>

#include "core/endpoints/work_queue_endpoints.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class QueueStatePagePresenter : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  // The queue is in: the store's orders are fetched, then the rows are composed.
  void loadData(const std::optional<BaseEntity<EmployeeItemEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kQueue2Getcurrentqueue.url(); }

 private:
  QCoro::Task<> withOrders(BaseEntity<EmployeeItemEntity> queue);
};

class QueueStatePage : public BaseMainPageState<EmployeeItemEntity> {
  Q_OBJECT
 public:
  explicit QueueStatePage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("当前排钟状态"); }
  // Read-only: no add button.
  QString getMenuTitle() override { return {}; }
  QWidget* createBuildItem(int index) override;
  // Rows have no action.
  void onTapMenu(const EmployeeItemEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new QueueStatePagePresenter(); }
};

}  // namespace tallora
