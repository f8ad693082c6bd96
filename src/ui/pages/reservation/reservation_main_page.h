#pragma once

// The front desk's reservation list ("/ReservationMain", "预约管理"): today's and later
// reservations, or the past ones, each with a menu to view, handle, refund, delete, turn into
// a work order (with clock-on), settle at checkout or read its log. Given the reminder kinds
// (1 "预约提醒", 2 "微信预约提醒") it lists only the handed reservations and its menu is cut
// to the handling actions. WeChat reservations that are not paid are never listed.

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/reservation_endpoints.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/eventbus/events.h"
#include "core/global/reservation_page_key.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/reservation/reservation_routes.h"
#include "ui/pages/reservation/reservation_cells.h"

namespace tallora {

class ReservationPagePresenter
    : public BaseListPagePresenter<ListIMvpView<ReservationEntity>, ReservationEntity> {
 public:
  explicit ReservationPagePresenter(QList<ReservationEntity> handed = {}, QObject* parent = nullptr);

  // 0 current, 1 past.
  int viewType() const { return viewType_; }
  qint64 keepValidHours() const { return keepValidHours_; }
  const QList<ReservationEntity>& handed() const { return handed_; }

  void initState() override;
  // Switches the view; reloads from page 1 unless `init`.
  void requestByType(int type, bool init = false);
  QString getTodayTime() const;
  // The past view's search: the phone number contains `phone`, the time criteria, before
  // the boundary.
  void onSearch(const QString& phone, const QString& timeCriteria);
  void requestData(int page) override;
  void loadData(const std::optional<BaseEntity<ReservationEntity>>& envelope) override;
  // Shows the list at once as the first page and restricts later loads to its ids.
  void refreshByData(const QList<ReservationEntity>& list);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kReservationQuerylist.url(); }

 private:
  int viewType_ = 0;
  qint64 keepValidHours_ = 0;
  QList<ReservationEntity> handed_;
};

class ReservationMainPage : public BaseMainPageState<ReservationEntity> {
  Q_OBJECT
 public:
  explicit ReservationMainPage(ReservationMainRoute route, QWidget* parent = nullptr);

  int kind() const { return int(event_.type); }
  ReservationPagePresenter* reservationPresenter() const { return presenterAs<ReservationPagePresenter>(); }

  QString getTitle() override;
  QString getMenuTitle() override;
  bool isShowSearch() override;
  EditRoute getEditRoute() override { return ReservationEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  // The phone shows to a session with the right to see it.
  const QList<ListColumn<ReservationEntity>> cells_ =
      list_columns::shown(reservation_cells::reservations(AllAuth::show_res_phone));
  QWidget* createBuildItem(int index) override;
  void onTapAdd() override;
  void onSearch() override;
  void onTapEdit(const ReservationEntity& reservation, int index) override;
  void onTapEditCallback(int index, const ReservationEntity& reservation) override;
  void initEventBus() override;
  void updateMessage(const QList<ReservationEntity>& list);
  // The reminder dialog of a change notice: this page in a box a third of the window wide,
  // bound to `key` while it lives.
  static void showReminderDialog(std::shared_ptr<ReservationPageKey> key, const ReservationEvent& event);
  void bindKey(std::shared_ptr<ReservationPageKey> key);

  // One action of the row menu by its code, on the row at `index`.
  void runRowAction(qint64 code, const ReservationEntity& reservation, int index);
  // The row's state changed to `state` (handling page, work order): kind 0 replaces the
  // row, the reminders remove it.
  void updateReservationState(ReservState state, ReservationEntity reservation, int index, const QString& oldTitle);

  // Settle and work-order gate; false (and the reason shown) when the reservation cannot.
  static bool checkState(const ReservationEntity& reservation, const QString& operation);
  // Opens checkout with a bill made from the reservation.
  static void settleAccout(QWidget* context, const ReservationEntity& reservation);
  // After a work order was made: call the employees and offer to clock them on.
  static QCoro::Task<> upClock(QPointer<QWidget> context, QPointer<BasePagePresenter> presenter, qint64 orderId,
                               QList<WorkOrderDetailEntity> rows);
  static QCoro::Task<> orderAssignAll(QPointer<BasePagePresenter> presenter, qint64 orderId,
                                      QList<WorkOrderDetailEntity> rows, bool called);

 protected:
  BasePresenter* createPresenter() override;
  void dispose() override;

 private:
  int indexOf(qint64 id) const;
  void removeRow(qint64 id, bool closeWhenEmpty);
  QCoro::Task<> refund(ReservationEntity reservation, QString question);
  QCoro::Task<> refuseRefund(ReservationEntity reservation);
  QCoro::Task<> remove(ReservationEntity reservation);
  QCoro::Task<> dealReservation(ReservationEntity reservation, ReservState state);
  QCoro::Task<> showConsume(ReservationEntity reservation);
  void reservation2WorkOrder(const ReservationEntity& reservation);
  QCoro::Task<> makeWorkOrder(WorkOrderEntity order, ReservationEntity reservation);

  ReservationEvent event_;
  std::shared_ptr<ReservationPageKey> key_;
  QString searchPhone_;
  QString searchPhoneText_ = QStringLiteral("无");
  QString searchTime_;
  QString searchTimeText_ = QStringLiteral("全部");
};

}  // namespace tallora
