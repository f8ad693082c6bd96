#pragma once

// The "营业状态" screen: four tabs over the shop floor's lists (the turn queue, the open
// work orders, today's reservations, the rooms and beds), each a list page whose presenter
// is the WorkQueueListPagePresenter of its kind. Only the tab bar changes the tab.

#include <QColor>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>

#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"
#include "ui/widgets/navigator.h"

namespace tallora {

namespace work_queue {

// The kind of a tab: 0, 1, 2, then 3 the rooms (kind 4); another index is its own kind.
int kindOfTab(int tab);
// "排钟状态", "工单列表", "预约列表", "房间床位", else "服务".
QString tabTitle(int tab);
QString tabIcon(int tab);
// The tint of the chosen tab's icon and title.
inline constexpr QRgb kTabTint = 0xFF4688FA;
// A turn-queue row's state line: in the chain edition its shift, live state and place in
// the queue, else "状态：" and its live state (from the session's queue and orders, not
// the answer's description).
QString employeeStateLine(const EmployeeItemEntity& e, bool chainEdition);

}  // namespace work_queue

// One tab's list.
template <class T>
class WorkQueueListPage : public BaseMainPageState<T> {
  using Presenter = WorkQueueListPagePresenter<T>;

 public:
  explicit WorkQueueListPage(int tab, QWidget* parent = nullptr)
      : BaseMainPageState<T>(parent), tab_(tab), kind_(work_queue::kindOfTab(tab)) {
    this->isShowBack = false;
  }

  int tab() const { return tab_; }
  Presenter* presenter() const { return this->template presenterAs<Presenter>(); }

  QString getTitle() override { return work_queue::tabTitle(tab_); }
  QString getMenuTitle() override { return QString(); }
  bool isShowAppBar() override { return false; }  // the tab names it
  QString getEditRoutePage() override {
    if (tab_ == 1) return QStringLiteral("/WorkWorkEdit");
    if (tab_ == 2) return QStringLiteral("/ReservationEdit");
    return QString();
  }
  QWidget* createBuildItem(int index) override {
    const T* record = this->rowAt(index);
    if (!record) return new QWidget();
    QWidget* row = home_list::row(kind_, *record, [this, index] { this->openRow(index); });
    if constexpr (std::is_same_v<T, EmployeeItemEntity>)
      if (auto* item = qobject_cast<BaseListItem*>(row))
        item->setDescription(work_queue::employeeStateLine(*record, GlobalInfo::isBv()));
    return row;
  }
  void initEventBus() override {
    // The subscriptions end with the page.
    auto reload = [this](bool forced) {
      if (!this->presenter()) return;
      this->presenter()->isShow = false;
      this->presenter()->requestDataWithForced(forced);
    };
    if (tab_ == 0) {
      this->template listen<WorkQueueEvent>([this](const WorkQueueEvent& e) {
        if (!this->presenter()) return;
        this->presenter()->isShow = e.focus == false ? false : e.forced;
        this->presenter()->requestDataWithForced(e.forced);
      });
    } else if (tab_ == 1) {
      this->template listen<WorkOrderNotifyEvent>([reload](const WorkOrderNotifyEvent& e) { reload(e.forced); });
    } else if (tab_ == 2) {
      this->template listen<ReservationEvent>([reload](const ReservationEvent&) { reload(true); });
      this->template listen<UpdateReservationStateEvent>([reload](const UpdateReservationStateEvent&) { reload(true); });
    } else if (tab_ == 3) {
      // The rooms follow the event the page fires for this tab, not RoomEvent.
      this->template listen<TodayBirthdayEvent>([reload](const TodayBirthdayEvent&) { reload(true); });
    }
  }
  void onTapEdit(const T& record, int index) override {
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) {
      if (Presenter* p = presenter()) p->onEmployeeQueueTapMenu(this, record, index);
    } else if constexpr (std::is_same_v<T, WorkOrderEntity>) {
      this->onTapEditWithAction(record, index, PageMode::kViewing);
    } else if constexpr (std::is_same_v<T, ReservationEntity>) {
      QPointer<BaseMainPageState<T>> self(this);
      if (Presenter* p = presenter())
        p->onTapReservation(this, record, [self, record, index] {
          if (self) self->onTapEditWithAction(record, index, PageMode::kViewing);
        });
    } else if constexpr (std::is_same_v<T, RoomEntity>) {
      work_queue::onTapRoomBed(work_queue::roomActions(this, presenter()), record);
    }
    Q_UNUSED(record);
    Q_UNUSED(index);
  }

 protected:
  BasePresenter* createPresenter() override { return new Presenter(kind_); }

 private:
  int tab_;
  int kind_;
};

class WorkQueuePage : public BasePage {
  Q_OBJECT
 public:
  explicit WorkQueuePage(QWidget* parent = nullptr);

  int selectedTab() const;
  void selectTab(int tab);
  // The list page of a tab once built; none before it was first shown.
  QWidget* tabPage(int tab) const;
  QTabBar* tabBar() const { return tabs_; }
  // Fires the event the selected tab listens to (a reload from the server; the queue with
  // the progress dialog).
  void refreshData();

 protected:
  BasePresenter* createPresenter() override;

 private:
  QWidget* build(int tab);
  // Each tab's icon over its title; the chosen one's both in the tint.
  void paintTabs();

  QTabBar* tabs_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QList<QWidget*> pages_;
};

}  // namespace tallora
