#pragma once

// The phone-layout list: rows from a builder, a load-more footer, pull to refresh (a wheel
// turn upwards at the top), and the empty-state view when there are no rows.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

#include "ui/widgets/state_layout.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tallora {

class MoreWidget;

class DeerListView : public QWidget {
  Q_OBJECT
 public:
  using AsyncAction = std::function<QCoro::Task<void>()>;
  using ItemBuilder = std::function<QWidget*(int index)>;

  DeerListView(AsyncAction onRefresh, AsyncAction loadMore, ItemBuilder itemBuilder,
               StateType stateType = StateType::empty, QWidget* parent = nullptr);

  // Rebuilds the rows (0 rows: the state view, no footer). `allLoaded`: the list ended its
  // paging although the server offered more; the footer says so.
  void setItems(int itemCount, bool hasMore, bool allLoaded = false);
  int itemCount() const { return count_; }
  bool hasMore() const { return hasMore_; }
  bool isLoading() const { return isLoading_; }
  bool isRefreshing() const { return refreshing_; }

  QScrollArea* scrollArea() const { return area_; }
  StateLayout* stateLayout() const { return state_; }
  MoreWidget* footer() const { return footer_; }
  bool showsState() const;

  // What the scroll and the wheel trigger.
  void loadMoreIfAtEnd();
  void refresh();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QCoro::Task<void> runLoadMore();
  QCoro::Task<void> runRefresh();

  AsyncAction onRefresh_;
  AsyncAction loadMore_;
  ItemBuilder builder_;
  int count_ = 0;
  bool hasMore_ = false;
  bool isLoading_ = false;
  bool refreshing_ = false;
  QStackedLayout* stack_;
  QScrollArea* area_;
  QWidget* rows_;
  QVBoxLayout* rowsLayout_;
  StateLayout* state_;
  QWidget* stateHost_;
  MoreWidget* footer_ = nullptr;
  QWidget* refreshIndicator_;
};

}  // namespace tallora
