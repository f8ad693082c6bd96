#pragma once

// One list presenter for the lists of the shop floor, by kind: 0 the turn queue
// (EmployeeItemEntity), 1 the open work orders (WorkOrderEntity), 2 today's reservations
// (ReservationEntity), 3 today's birthdays (CustomerEntity), 4 rooms and beds, one row per
// bed (RoomEntity), any other the services (BaseItemEntity). The turn-queue page, the room
// status page and the home lists of the main window use it.
//
// Every list asks for all rows (page -1), without the progress dialog or error messages
// unless asked (onRefresh). The queue and the orders are also the session's caches
// (GlobalInfo::queueEmployees, GlobalInfo::orders): a reload that is not forced rebuilds
// them from the cache without a request. The searches filter locally and leave the caches
// alone.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <QString>
#include <type_traits>

#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/sp_util.h"
#include "ui/framework/base_list_page_presenter.h"
#include "ui/pages/reservation/reservation_tiles.h"

namespace tallora {

namespace work_queue {

// The endpoint of a kind.
QString requestUrl(int kind);
// The criteria of today's reservations: today only (range 0) or from today on, by calendar
// day.
QString reservationCriteria(const QDate& today, qint64 range);
// Members whose solar birthday (lunar 0) or lunar birthday (lunar 1) is today.
QString birthdayCriteria(const QDate& today);
// The form of a kind's list request (page -1; the order and the criteria where it has them).
Json requestParams(int kind, const QDate& today, bool chainEdition, qint64 reservationRange);
// The stored range of the reservations' list ("CUSTOMER_SUBSCRIBE_NOTIFY_SHOW_RANGE").
qint64 reservationRange();

// One row per bed: a room of two or more beds becomes one copy per bed; a room without beds
// none.
QList<RoomEntity> roomTiles(const QList<RoomEntity>& rooms);
// The reservations that are NEW or HANDLED, by arrival time.
QList<ReservationEntity> openReservations(const QList<ReservationEntity>& list);
// The orders split by line (GlobalInfo::mergeOrder); on a narrow screen one entry per order
// again; sorted by the first line's clock-off time, entries without it last.
QList<WorkOrderEntity> arrangeOrders(const QList<WorkOrderEntity>& orders, bool wide);

// The employees whose job number contains the text.
QList<EmployeeItemEntity> searchEmployees(const QString& text, const QList<EmployeeItemEntity>& list);
// The orders whose hand token contains the text, or (isRoom) that have a line in the room
// named exactly so, each once.
QList<WorkOrderEntity> searchOrders(const QString& text, const QList<WorkOrderEntity>& list, bool isRoom);
// The rooms whose name or first bed's name contains the text.
QList<RoomEntity> searchRooms(const QString& text, const QList<RoomEntity>& rooms);

// The chain edition's tile colours, by preference key; a key without a colour (a text
// colour never stored) is absent, and the tile keeps its normal colour.
using ColorTable = QHash<QString, quint32>;
// A stored colour: the JSON text of [red, green, blue], opaque; none for another text.
std::optional<quint32> storedColor(const QString& text);
// The employee colours (kind 0) or the bed colours (kind 4) from the preferences, with
// their defaults; empty for another kind.
ColorTable colorTable(int kind);
// Not on shift first, then stopped or on leave, else on shift.
void colourEmployee(EmployeeItemEntity& employee, const ColorTable& colors);
// The bed's state from the open orders' lines: finished, in service, waiting for clock-on,
// reserved (a line of the room without a bed) or free; its status text and colours.
void colourRoom(RoomEntity& tile, const QList<WorkOrderEntity>& orders, const ColorTable& colors);

// The queue menu of the employee at position `p` of a queue of `n`: the moves (with
// `adjust_turn`), stop or resume, the chain edition's overtime, leave and state page, the
// turn count (with `fr`). Each row's id names its action.
QList<ObjectItemEntity> queueMenu(const EmployeeItemEntity& employee, int p, int n, bool adjustTurn, bool fr,
                                  bool chainEdition);
// The queue after move 0 (up), 1 (down), 2 (to the top) or 3 (to the end) of position p;
// unchanged where the move does not apply.
QList<EmployeeItemEntity> movedQueue(QList<EmployeeItemEntity> queue, int p, qint64 action);
// The queue with the employee of `id` taken out and put directly below the one of `belowId`.
QList<EmployeeItemEntity> movedBelow(QList<EmployeeItemEntity> queue, qint64 id, qint64 belowId);
// The JSON text of the queue's ids, in order.
QString queueIds(const QList<EmployeeItemEntity>& queue);
// A turn count as typed: a whole number, else none.
std::optional<qint64> turnCount(const QString& text);

// What a queue action needs of its presenter: the requests, the list shown at the choice,
// and the two reloads (with the progress dialog, and without changing it).
struct QueueActions {
  QPointer<BasePagePresenter> presenter;
  QPointer<QWidget> context;
  std::function<QList<EmployeeItemEntity>()> shown;
  std::function<void()> refresh;
  std::function<void()> reload;
};
// Shows "操作菜单" for the employee and runs the chosen action.
void openQueueMenu(QueueActions actions, const EmployeeItemEntity& employee, int index);
// One action of the menu, on the list shown when it was chosen; the employee is found there
// by id (gone: nothing happens).
QCoro::Task<> runQueueAction(QueueActions actions, EmployeeItemEntity employee, qint64 action);
// Posts the new order; the answer's queue becomes the session's, then "设置成功" and a
// refresh. False when it failed or carried no queue.
QCoro::Task<bool> requestQueue(QueueActions actions, QList<EmployeeItemEntity> queue);

}  // namespace work_queue

template <class T>
class WorkQueueListPagePresenter : public BaseListPagePresenter<ListIMvpView<T>, T> {
  using Base = BaseListPagePresenter<ListIMvpView<T>, T>;

 public:
  explicit WorkQueueListPagePresenter(int kind, QObject* parent = nullptr) : Base(parent), kind_(kind) {}

  int kind() const { return kind_; }
  // The room rows of the last load (kind 4), for onSearchRoom.
  QList<RoomEntity> rooms;
  // The next orders answer also becomes the session's order cache.
  bool cacheOrders = false;

  void initState() override {
    this->isShow = false;
    this->isShowErrorMsg = false;
    if (kind_ != 4) this->order = CriterionUtils::order(QStringLiteral("cdate"), false);
    Base::initState();
    initItemColor();
  }
  // Always all rows, from the server.
  void requestData(int page) override {
    Q_UNUSED(page);
    requestDataWithForced(true);
  }
  // Not forced, the queue and the orders are rebuilt from the session's cache.
  void requestDataWithForced(bool forced) {
    if (kind_ == 1 && forced) cacheOrders = true;
    if (!forced && (kind_ == 0 || kind_ == 1)) {
      BaseEntity<T> e;
      e.code = 200;
      e.result = QString();
      if constexpr (std::is_same_v<T, EmployeeItemEntity>) e.items = GlobalInfo::queueEmployees;
      if constexpr (std::is_same_v<T, WorkOrderEntity>) e.items = GlobalInfo::orders;
      loadData(e);
      return;
    }
    ListPagePresenterBase::requestData(-1);
  }
  // A reload the user asked for: with the progress dialog.
  void onRefresh() override {
    this->isShow = true;
    cacheOrders = true;
    ListPagePresenterBase::requestData(-1);
  }

  void loadData(const std::optional<BaseEntity<T>>& envelope) override {
    BaseEntity<T> e = envelope ? *envelope : BaseEntity<T>{};
    QList<T> list = e.items.value_or(QList<T>());
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) {
      GlobalInfo::queueEmployees = list;
      qint64 index = 1;
      for (T& employee : list) {
        employee.index = index++;
        formatColor(employee);
      }
    } else if constexpr (std::is_same_v<T, WorkOrderEntity>) {
      if (cacheOrders) {
        GlobalInfo::orders = list;
        cacheOrders = false;
      }
      list = work_queue::arrangeOrders(list, this->isTablet);
    } else if constexpr (std::is_same_v<T, ReservationEntity>) {
      list = work_queue::openReservations(list);
    } else if constexpr (std::is_same_v<T, RoomEntity>) {
      list = work_queue::roomTiles(list);
      for (T& room : list) formatColor(room);
      rooms = list;
    }
    e.items = list;
    Base::loadData(e);
  }

  // The local searches of the home lists; an empty text shows every row.
  void onSearch(const QString& text, const QList<T>& items, bool isRoom = false) {
    QList<T> shown;
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) {
      shown = text.isEmpty() ? GlobalInfo::queueEmployees : work_queue::searchEmployees(text, items);
    } else if constexpr (std::is_same_v<T, WorkOrderEntity>) {
      shown = text.isEmpty() ? GlobalInfo::orders : work_queue::searchOrders(text, items, isRoom);
    } else {
      Q_UNUSED(isRoom);
      shown = items;
    }
    show(shown);
  }
  void onSearchRoom(const QString& text) {
    if constexpr (std::is_same_v<T, RoomEntity>) show(work_queue::searchRooms(text, rooms));
  }

  // The employee's action menu (kind 0): moves, stop or resume, turn count.
  void onEmployeeQueueTapMenu(QWidget* context, const EmployeeItemEntity& employee, int index) {
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) work_queue::openQueueMenu(queueActions(context), employee, index);
  }
  work_queue::QueueActions queueActions(QWidget* context) {
    work_queue::QueueActions a;
    a.presenter = this;
    a.context = context;
    QPointer<WorkQueueListPagePresenter> self(this);
    if constexpr (std::is_same_v<T, EmployeeItemEntity>)
      a.shown = [self] { return self ? self->items.list() : QList<EmployeeItemEntity>(); };
    a.refresh = [self] { if (self) self->onRefresh(); };
    a.reload = [self] { if (self) self->requestDataWithForced(true); };
    return a;
  }

  // The reservation tile's menu (kind 2): handling, work order, checkout, the edit page.
  void onTapReservation(QWidget* context, const ReservationEntity& reservation, std::function<void()> onEdit) {
    if constexpr (std::is_same_v<T, ReservationEntity>) {
      QPointer<WorkQueueListPagePresenter> self(this);
      reservation::TileActions a;
      a.context = context;
      a.presenter = this;
      a.onRow = [self](int change, const ReservationEntity& r) {
        if (self) self->onReservationRow(change, r);
      };
      a.onEdit = std::move(onEdit);
      a.reload = [self] {
        if (self) self->requestDataWithForced(true);
      };
      reservation::openTileMenu(std::move(a), reservation);
    }
  }
  // A tile's reservation changed (0: its row shows the change) or left the list (another
  // value); the row is found by id.
  void onReservationRow(int change, const ReservationEntity& r) {
    if constexpr (std::is_same_v<T, ReservationEntity>) {
      for (int i = 0; i < this->items.size(); ++i) {
        if (this->items.at(i).id != r.id) continue;
        if (change == 0)
          this->items.replace(i, r);
        else
          this->items.removeAt(i);
        return;
      }
    }
  }

  // The chain edition's colours and status texts; outside it the answer's stay. The
  // colours are read once, at start.
  work_queue::ColorTable colors;
  void initItemColor() {
    if (GlobalInfo::isBv()) colors = work_queue::colorTable(kind_);
  }
  void formatColor(T& record) {
    if (!GlobalInfo::isBv()) return;
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) work_queue::colourEmployee(record, colors);
    if constexpr (std::is_same_v<T, RoomEntity>) work_queue::colourRoom(record, GlobalInfo::orders, colors);
  }

 protected:
  QString getBaseRequestUrl() override { return work_queue::requestUrl(kind_); }
  std::optional<Json> getBaseRequestParams() override {
    return work_queue::requestParams(kind_, Clock::now().date(), GlobalInfo::isBv(),
                                     work_queue::reservationRange());
  }

 private:
  void show(const QList<T>& list) {
    this->items.reset(list);
    if (auto* v = this->mView()) v->setItems(this->items, true);
  }

  int kind_;
};

}  // namespace tallora
