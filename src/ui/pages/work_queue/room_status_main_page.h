#pragma once

// "房间状态" ("RoomStatusMain"): the room and bed tiles of the rooms tab, read only. A tap
// does nothing; the page sends nothing of its own beyond the rooms' list.

#include "core/global/global_info.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/pages/work_queue/work_queue_list_page_presenter.h"
#include "ui/pages/main/main_cells.h"

namespace tallora {

class RoomStatusMainPage : public BaseMainPageState<RoomEntity> {
 public:
  explicit RoomStatusMainPage(QWidget* parent = nullptr) : BaseMainPageState<RoomEntity>(parent) {}

  WorkQueueListPagePresenter<RoomEntity>* presenter() const {
    return this->template presenterAs<WorkQueueListPagePresenter<RoomEntity>>();
  }
  QString getTitle() override { return QStringLiteral("房间状态"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<RoomEntity>> cells_ = list_columns::shown(main_cells::home<RoomEntity>(false));
  QWidget* createBuildItem(int index) override {
    const RoomEntity* record = rowAt(index);
    if (!record) return new QWidget();
    // The row still takes the keyboard, to be read.
    return home_list::row(4, *record, [] {});
  }
  void onTapMenu(const RoomEntity&, int) override {}
  void onTapEdit(const RoomEntity&, int) override {}

 protected:
  BasePresenter* createPresenter() override { return new WorkQueueListPagePresenter<RoomEntity>(4); }
};

}  // namespace tallora
