#pragma once

// The list of the store's work orders (WorkOrderMainRoute, "工单管理"): every open order once,
// its added time folded into its rows, sorted by the first row's clock-off time. The
// customer id of the route is only handed on to the work order page; the list is never
// filtered by it. A WorkOrderNotifyEvent shows the session's order cache.

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/work_order/work_order_routes.h"

namespace tallora {

class WorkOrderMainPagePresenter : public BaseListPagePresenter<ListIMvpView<WorkOrderEntity>, WorkOrderEntity> {
 public:
  void loadData(const std::optional<BaseEntity<WorkOrderEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kOrderQuerylist.url(); }
};

class WorkOrderMainPage : public BaseMainPageState<WorkOrderEntity> {
  Q_OBJECT
 public:
  explicit WorkOrderMainPage(WorkOrderMainRoute route, QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("工单管理"); }
  EditRoute getEditRoute() override { return WorkOrderEditRoute{.customerId = customerId_}; }
  QWidget* createBuildItem(int index) override;
  void initEventBus() override;
  WorkOrderMainPagePresenter* listPresenter() const { return presenterAs<WorkOrderMainPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new WorkOrderMainPagePresenter(); }

 private:
  qint64 customerId_;
};

}  // namespace tallora
