#pragma once

// The work order page (WorkOrderEditRoute): one open ticket with its service and goods rows,
// hand token and remark. Mode 0 opens a new order (the service row page opens at once),
// mode 1 edits it, mode 2 is the console of the rows: the row menu clocks on and off,
// calls, pauses, adds time, merges, edits and removes rows and hands a row or the order to
// checkout. The order lives on the store server and in GlobalInfo::orders; the page keeps
// nothing of its own.
//
// Clock-on, clock-off and assign-all run one at a time: a second request while one runs is
// ignored, and a failed one is not sent again. Rows are held by their id, and a reload that
// arrives while rows are unsaved (modes 0 and 1) waits for the save.

#include <QList>
#include <QPointer>
#include <optional>

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/work_order/work_order_routes.h"

class QVBoxLayout;

namespace tallora {

class MyAppBar;
class MyButton;

class WorkOrderEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // "api/order/pauseorresume.do"; true when the server accepted ("服务已暂停"/"服务已继续").
  QCoro::Task<bool> pauseOrContinueService(qint64 detailId, bool pause, qint64 duration);
};

class WorkOrderEditPage : public BaseUpdateChangeState<WorkOrderEntity> {
  Q_OBJECT
 public:
  explicit WorkOrderEditPage(WorkOrderEditRoute route, QWidget* parent = nullptr);
  ~WorkOrderEditPage() override;

  const WorkOrderEntity& order() const { return item; }
  PageMode mode() const { return pageMode; }
  bool openedAsNew() const { return openedAsNew_; }
  bool allSettled() const { return allSettled_; }
  bool fromOnceCardReservation() const { return onceCardOrder_ && !reservationData_.isEmpty(); }
  // The view lists (kind 0 services, 1 goods) as shown.
  QList<ObjectItemEntity> getServiceOrGoodsDetails(int kind) const;
  MyAppBar* appBar() const { return bar_; }
  QString actionName() const { return getActionName(); }

  // ---- what the user does ----
  void selectService();
  void selectGoods();
  // A tap on a shown row (kind 0 service, 1 goods) at its place in the view list.
  void onTapRow(int kind, int listIndex);
  void onTapItemMenu(const ObjectItemEntity& item);
  void onTapMenu();
  void onTapToken();
  void onTapRemark();
  void settleAccount(int kind);  // 10 normal, 11 member
  QCoro::Task<> saveOrUpdate(bool hide = false);
  void keyCtrlS2SaveData() override;
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  QString getActionName() const override;

  // The row actions of the menu (public for the console's tests).
  QCoro::Task<> orderAssign(WorkOrderDetailEntity row);
  QCoro::Task<> orderOff(WorkOrderDetailEntity row);
  // A clock-on or clock-off, one at a time; true once it went and the order was reloaded.
  QCoro::Task<bool> sendClock(QString url, Json form);
  QCoro::Task<> orderAssignAll(bool called);
  QCoro::Task<> batchAdd();
  QCoro::Task<> combine();
  // Reload (closing the page when `close`), as the server has it now.
  QCoro::Task<> reload(bool close);

 protected:
  BasePresenter* createPresenter() override { return new WorkOrderEditPresenter(); }
  WorkOrderEntity getItem() override { return start_; }
  PageMode getPageMode() override { return params_.action; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kOrderDelete.url(); }
  QString recordKind() const override { return QStringLiteral("工单"); }
  void onPageModeChanged() override { rebuild(); }
  void initState() override;
  void updateElementFrame() override;

 private:
  void rebuild();
  QWidget* rowWidget(int kind, int listIndex, const ObjectItemEntity& entry);
  QList<WorkOrderDetailEntity>& rows();
  // After the rows changed locally: rebuilt while the order is new or edited, else saved.
  void afterLocalChange(bool saveChecked = false);
  void update(const WorkOrderDetailEntity& row, int mergedIndex);
  void removeRowAt(int index);
  QCoro::Task<> loadData(int actionType, bool needNotify, bool initial);
  void loadLocalData(const WorkOrderEntity& loaded, int actionType, bool needNotify);
  QCoro::Task<> initReservationInfo();
  void updateReservationInfo();
  QCoro::Task<> afterCreate();
  QCoro::Task<> create();
  void addClock(const WorkOrderDetailEntity& row);
  void updateAdd(const WorkOrderDetailEntity& row);
  void pauseOrder(const WorkOrderDetailEntity& row);
  QCoro::Task<> continueOrder(WorkOrderDetailEntity row);
  QCoro::Task<> askClock(WorkOrderDetailEntity row, bool on);
  void settleAccountItem(const WorkOrderDetailEntity& row, int type);
  void deleteFromMenu(const WorkOrderDetailEntity& row, int mergedIndex);
  void onWorkOrderEvent(qint64 orderId, qint64 type, qint64 rowId);

  WorkOrderEntity start_;
  WorkOrderEditRoute params_;  // its order lives in start_
  bool openedAsNew_ = false;
  bool goodsEnabled_ = false;
  bool tokenEnabled_ = false;
  std::optional<ReservationEntity> reservation_;
  QList<ReservationDataEntity> reservationData_;
  bool onceCardOrder_ = false;
  bool normalSettleShown_ = true;
  bool allSettled_ = false;
  int selectedKind_ = 0;
  bool clocking_ = false;      // a clock-on, clock-off or assign-all is on its way
  bool reloadWaiting_ = false; // a reload came while rows were unsaved
  bool firstOpened_ = false;

  MyAppBar* bar_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QWidget* footer_ = nullptr;
};

}  // namespace tallora
