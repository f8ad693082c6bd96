#pragma once

// The home lists of the main window: one list page per home tab, its kind chosen by the
// tab's key letter: Q the turn queue, W the open work orders, U today's reservations, B
// today's birthdays, R rooms and beds. The kind gives the presenter
// (WorkQueueListPagePresenter), the grid columns and phone rows, the chain edition's filter
// row, the events that reload the list and what opening a row does.

#include <QList>
#include <QPointer>
#include <QString>

#include "core/entity/home_item_entity.h"
#include "core/eventbus/events.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/main/main_home_body_page.h"
#include "ui/pages/work_queue/room_tiles.h"
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/pages/main/main_cells.h"

namespace tallora {

class TextEditingController;

namespace home_list {

// The kind of a tab's key letter (Q 0, W 1, U 2, B 3, R 4); none for another letter.
std::optional<int> kindOfLetter(int key);
// The phone row of a record.
QWidget* row(int kind, const BaseItemEntity& record, std::function<void()> onTap);
// The placeholder of a row menu that its page does not offer yet.
void openPendingMenu(QWidget* context, const QString& menu);
// The chain edition's filter row of a kind (none for reservations and birthdays): a label,
// a field that calls `onText` as the user types and, for the work orders, the three buttons.
struct FilterRow {
  QWidget* widget = nullptr;
  TextEditingController* text = nullptr;
  QWidget* field = nullptr;  // the editor that takes the focus back
};
FilterRow filterRow(int kind, QWidget* page, std::function<void(const QString&)> onText,
                    std::function<void()> onFinished, std::function<void()> onAll,
                    std::function<void()> onRoom);
// Opens the list page of a home tab: the list of its letter, else the shared placeholder.
QWidget* makePage(const HomeItem& tab);

}  // namespace home_list

template <class T>
class MainHomeListPage : public BaseMainPageState<T>, public HomeListPage {
  using Presenter = WorkQueueListPagePresenter<T>;

 public:
  MainHomeListPage(HomeItem item, int kind, QWidget* parent = nullptr)
      : BaseMainPageState<T>(parent), item_(std::move(item)), kind_(kind) {
    this->isShowBack = false;
  }

  const HomeItem& item() const { return item_; }
  int kind() const { return kind_; }
  Presenter* presenter() const { return this->template presenterAs<Presenter>(); }
  TextEditingController* searchText() const { return filter_.text; }
  QWidget* searchField() const { return filter_.field; }

  // HomeListPage
  void onRefresh() override {
    if (Presenter* p = presenter()) p->onRefresh();
  }
  void jumpToFirst() override {
    if (this->dataSource) this->dataSource->requestFirst();
  }

  QString getTitle() override { return item_.title.value_or(QString()); }
  QString getMenuTitle() override { return QString(); }
  // The tab or the card around the list names it.
  bool isShowAppBar() override { return false; }
  // The chain edition's columns are read when the grid is built.
  std::optional<QList<ColumnEntity>> findColumnEntity() override {
    cells_ = list_columns::shown(main_cells::home<T>(GlobalInfo::isBv()));
    return list_columns::entities(cells_);
  }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  std::optional<ColumnWidthMode> getTableColumnWidthMode() override {
    if (kind_ == 1) return std::nullopt;  // the base: the last of many columns fills
    return ColumnWidthMode::fill;
  }
  QString getEditRoutePage() override {
    if (kind_ == 1) return QStringLiteral("/WorkWorkEdit");
    if (kind_ == 2) return QStringLiteral("/ReservationEdit");
    return QString();
  }
  QWidget* createBuildItem(int index) override {
    const T* record = this->rowAt(index);
    if (!record) return new QWidget();
    return home_list::row(kind_, *record, [this, index] { this->openRow(index); });
  }
  QWidget* buildHeader() override {
    if (!GlobalInfo::isBv()) return nullptr;
    // The filter row is the page's child; the room menu answers an open page only.
    filter_ = home_list::filterRow(
        kind_, this, [this](const QString& text) { this->search(text); },
        [this] { NavigatorUtils::push(this, QStringLiteral("/finishedServices")); },
        [this] { this->onRefresh(); },
        // The orders of the room picked, then the focus back to the field.
        [this] {
          DateSearchDialog::showRooms(this, [this](const ObjectItemEntity& room) {
            if constexpr (std::is_same_v<T, WorkOrderEntity>) {
              if (Presenter* p = this->presenter()) p->onSearch(room.item.value_or(QString()), GlobalInfo::orders, true);
            }
            if (this->filter_.field) this->filter_.field->setFocus();
          });
        });
    return filter_.widget;
  }
  void initEventBus() override {
    // The subscriptions end with the page.
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) {
      this->template listen<WorkQueueEvent>([this](const WorkQueueEvent& e) {
        if (!this->presenter()) return;
        this->presenter()->isShow = e.focus == false ? false : e.forced;
        this->presenter()->requestDataWithForced(e.forced);
      });
    } else if constexpr (std::is_same_v<T, WorkOrderEntity>) {
      this->template listen<WorkOrderNotifyEvent>([this](const WorkOrderNotifyEvent& e) {
        if (!this->presenter()) return;
        this->presenter()->isShow = false;
        this->presenter()->requestDataWithForced(e.forced);
      });
    } else if constexpr (std::is_same_v<T, ReservationEntity>) {
      auto reload = [this] {
        if (!this->presenter() || !Navigator::of(this)) return;
        this->presenter()->isShow = false;
        this->presenter()->requestDataWithForced(true);
      };
      this->template listen<ReservationEvent>([reload](const ReservationEvent&) { reload(); });
      this->template listen<UpdateReservationStateEvent>([reload](const UpdateReservationStateEvent&) { reload(); });
    } else if constexpr (std::is_same_v<T, CustomerEntity>) {
      this->template listen<TodayBirthdayEvent>([this](const TodayBirthdayEvent&) {
        if (!this->presenter()) return;
        Navigator* nav = Navigator::of(this);
        if (!nav || !nav->isTopMostAndVisible(this)) return;  // covered: left as it was
        this->presenter()->isShow = false;
        this->presenter()->requestDataWithForced(true);
      });
    } else if constexpr (std::is_same_v<T, RoomEntity>) {
      this->template listen<RoomEvent>([this](const RoomEvent&) {
        if (!this->presenter()) return;
        this->presenter()->isShow = false;
        this->presenter()->requestDataWithForced(true);
      });
    }
  }

  void onTapEdit(const T& record, int index) override {
    if constexpr (std::is_same_v<T, WorkOrderEntity>) {
      this->onTapEditWithAction(record, index, PageMode::kViewing);
    } else if constexpr (std::is_same_v<T, ReservationEntity>) {
      QPointer<BaseMainPageState<T>> self(this);
      if (Presenter* p = presenter())
        p->onTapReservation(this, record, [self, record, index] {
          if (self) self->onTapEditWithAction(record, index, PageMode::kViewing);
        });
    } else if constexpr (std::is_same_v<T, EmployeeItemEntity>) {
      if (Presenter* p = presenter()) p->onEmployeeQueueTapMenu(this, record, index);
    } else if constexpr (std::is_same_v<T, RoomEntity>) {
      // Outside the chain edition a room row opens nothing.
      work_queue::onTapRoomBed(work_queue::roomActions(this, presenter()), record);
    } else if constexpr (std::is_same_v<T, CustomerEntity>) {
      // This member, or every member of the list, then the SMS page with that list.
      DateSearchDialog::sendSms(this, [this, record](const ObjectItemEntity& choice) {
        QList<CustomerEntity> targets;
        if (choice.id.value_or(0) == 0) {
          targets.append(record);
        } else if (Presenter* p = this->presenter()) {
          targets = p->items.list();
        }
        PushOptions options;
        options.arguments = QVariant::fromValue(targets);
        NavigatorUtils::push(this, QStringLiteral("/sendSmsToCustomer"), options);
      }, record);
    }
    Q_UNUSED(record);
    Q_UNUSED(index);
  }

 protected:
  BasePresenter* createPresenter() override { return new Presenter(kind_); }

 private:
  void search(const QString& text) {
    Presenter* p = presenter();
    if (!p) return;
    if constexpr (std::is_same_v<T, EmployeeItemEntity>) p->onSearch(text, GlobalInfo::queueEmployees);
    if constexpr (std::is_same_v<T, WorkOrderEntity>) p->onSearch(text, GlobalInfo::orders);
    if constexpr (std::is_same_v<T, RoomEntity>) p->onSearchRoom(text);
    if (filter_.field) filter_.field->setFocus();
  }

  HomeItem item_;
  int kind_;
  home_list::FilterRow filter_;
  QList<ListColumn<T>> cells_;
};

}  // namespace tallora
