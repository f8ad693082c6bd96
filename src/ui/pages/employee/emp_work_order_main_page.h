#pragma once

// "我的工单" ("/myWorkOrder"): the technician's own open lines over the store's orders, her
// added time folded into the lines it extends. A line's menu clocks it on or off (after a
// question, or by scanning the room's code), adds time, or opens the line editor.

#include <qcoro/qcorotask.h>

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class EmpWorkOrderMainPagePresenter
    : public BaseListPagePresenter<ListIMvpView<WorkOrderDetailEntity>, WorkOrderEntity> {
  Q_OBJECT
 public:
  void loadData(const std::optional<BaseEntity<WorkOrderEntity>>& envelope) override;
  // Builds the rows from these orders.
  void loadDataAndRefresh(const QList<WorkOrderEntity>& orders);
  bool isServing() const;
  bool loading() const { return loading_; }

 protected:
  QString getBaseRequestUrl() override { return endpoints::kOrderQuerylist.url(); }
  std::optional<Json> getBaseRequestParams() override;
  void onBaseErrorCallback() override { loading_ = false; }

 private:
  bool loading_ = false;
  QList<WorkOrderEntity> merged_;
};

class EmpWorkOrderMainPage : public BaseMainPageState<WorkOrderDetailEntity> {
  Q_OBJECT
 public:
  explicit EmpWorkOrderMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("我的工单"); }
  // Nothing to add here: the add button is not shown.
  QString getMenuTitle() override { return {}; }
  QWidget* createBuildItem(int index) override;
  void onTapMenu(const WorkOrderDetailEntity& item, int index) override;
  void initEventBus() override;
  void doAction(const WorkOrderDetailEntity& row);
  EmpWorkOrderMainPagePresenter* ordersPresenter() const { return presenterAs<EmpWorkOrderMainPagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new EmpWorkOrderMainPagePresenter(); }

 private:
  QCoro::Task<> scanOrManual(WorkOrderDetailEntity row, bool notStarted, qint64 orderId);
  QCoro::Task<> orderAssign(qint64 lineId, qint64 orderId);
  QCoro::Task<> orderOff(qint64 lineId, qint64 orderId);
  // One clock request; on success the message and a reload.
  QCoro::Task<> clock(QString url, Json form, QString done);
  QCoro::Task<> addService(WorkOrderDetailEntity row, WorkOrderEntity order);
  void reload();

  bool busy_ = false;  // a clock or update request is out
};

}  // namespace tallora
