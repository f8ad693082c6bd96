#pragma once

// The table adapter of a list page: turns the page's records into grid rows, gives each row a
// focus node whose keyboard focus speaks the row's summary, moves that focus with the arrow
// keys (one row can take focus at a time, so Tab enters the table at the current row), keeps
// the grid's selection on the focused row, scrolls it to the middle of the view, opens a row
// on Enter or a double click, asks the page for its next page at the end of the list and
// hands pull-to-refresh on. The grid itself handles no keys.
//
// A page wires it so: the grid gets `controller`, `&scrollController`, a cell-tap handler
// calling `onCellTap(row − 1)`, double- and secondary-tap handlers calling
// `onCellDoubleTap(row − 1)`; every key event that reaches the page goes to
// `onHandlerKeyEvent`, and the page ignores the events it answers false for.
//
// The records are not the adapter's: a list page's rows belong to its presenter's list
// (ui/widgets/list_rows.h). The adapter builds its grid rows from that list and follows
// it, one `applyRowsChange` per change notification of the list.

#include <QColor>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/base_item_entity.h"
#include "core/entity/column_entity.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/scroll_controller.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

class QKeyEvent;

namespace tallora {

namespace table_detail {
// A record given by value or through a pointer of any kind.
template <class E>
const BaseItemEntity& entityOf(const E& e) {
  if constexpr (requires { *e; })
    return *e;
  else
    return e;
}
}  // namespace table_detail

class MyTableDataSource : public DataGridSource {
 public:
  using AsyncCallback = std::function<QCoro::Task<>()>;

  // Text colour of a row header without colours of its own and without the page's colour.
  static constexpr QRgb kBlueGrey = 0xFF607D8B;
  // Colour of the check boxes of yes/no columns.
  static constexpr QRgb kTeal = 0xFF009688;

  MyTableDataSource(AsyncCallback onLoadMore, AsyncCallback onPullRefresh, std::function<void(int)> onOpenRow,
                    QList<ColumnEntity> columns);
  ~MyTableDataSource() override;
  MyTableDataSource(const MyTableDataSource&) = delete;
  MyTableDataSource& operator=(const MyTableDataSource&) = delete;

  DataGridController controller;
  // The grid's vertical scroll position; the adapter follows it for paging.
  GridScrollController scrollController;
  QList<RowFocusNodePtr> focusNodes;  // one per row, in row order
  QList<DataGridRowPtr> dataGridRows;
  QList<ColumnEntity> columns;
  bool hasNext = false;
  // The row that holds the roving focus (and is selected); -1 for none.
  int lastIndex = -1;
  AsyncCallback onLoadMore;
  AsyncCallback onPullRefresh;
  std::function<void(int)> onOpenRow;
  // The page's text colour, set on each build.
  std::optional<QColor> textColor;
  // The texts of a row's cells by column key; none: the record's getTableColumns().
  std::function<QHash<QString, QString>(const BaseItemEntity&)> cellsOf;

  // Appends one row; with `notify` the grid is told and, when no row has the focus yet, the
  // first row takes it. Nothing without columns.
  void addItem(const BaseItemEntity& entity, bool notify);
  template <class List>
  void formatData(const List& list) {
    if (columns.isEmpty()) return;
    for (const auto& e : list) addItem(table_detail::entityOf(e), false);
  }
  // A further page: appended, the focus stays.
  template <class List>
  void addItems(const List& list, bool hasNextPage) {
    if (!list.empty()) {
      hasNext = hasNextPage;
      formatData(list);
    }
    notifyListeners();
  }
  // A first page in place of all rows; with `isFocus` row 0 takes the focus, scrolled to the top.
  template <class List>
  void setItems(const List& list, bool hasNextPage, bool isFocus) {
    const int previous = beginSetItems();
    if (list.empty()) {
      notifyListeners();
      return;
    }
    hasNext = hasNextPage;
    formatData(list);
    notifyListeners();
    requestFocusIndex(0, isFocus, previous);
  }
  // Replaces the row at `index` (an edited record), keeping the record's row colours.
  void updateItems(const BaseItemEntity& entity, int index, bool requestFocus = true);
  // Removes `count` rows from `index`; the focus goes to the row now there, or the new last
  // row.
  void removeItems(int index, int count = 1);
  void removeAllItems();
  // Follows the page's rows: `rows` has just gone through `change`. A reset replaces the
  // grid rows as setItems does (with `focus`, row 0 takes the keyboard focus); inserted rows
  // leave the focus where it is, and the first row takes it when no row had it (an added
  // record in an empty table); an updated row is rebuilt without taking the focus; removed
  // rows hand the focus to their neighbour (removeItems), all rows gone as removeAllItems.
  void applyRowsChange(const RowList& rows, const RowsChange& change, bool hasNextPage, bool focus);
  // Swaps two rows; the focus goes to `toIndex`. Nothing unless both lie inside the rows.
  void changePos(int toIndex, int fromIndex);
  void requestFirst() { requestFocusIndex(0); }
  // Moves the roving focus to `index` (scrolled into view) or, without `isFocus`, restores
  // `restoreIndex` as the row Tab enters at without taking the focus; the grid then selects
  // that row.
  void requestFocusIndex(int index, bool isFocus = true, int restoreIndex = 0);
  // Up/Down (Ctrl: first/last) move the focus and answer true; Enter on a focused row opens
  // it and, like every other key, answers false so the event goes on.
  bool onHandlerKeyEvent(const QKeyEvent* event);
  void onCellTap(int index);
  void onCellDoubleTap(int index);

  // The spoken summary of a row: "name，value；" per non-empty column in column order, the
  // first without its name; yes/no values as "是"/"否".
  static QString findSemanticsTips(const QList<ColumnEntity>& columns, const QHash<QString, QString>& map);

  // Grid hooks.
  QList<DataGridRowPtr>& rows() override { return dataGridRows; }
  DataGridRowAdapter buildRow(const DataGridRow& row, int rowIndex) override;
  QCoro::Task<> handleRefresh() override;
  RowFocusNodePtr traversalFocusNode() const override;
  // Follows the scroll position: at the end of the list, and while the loaded rows do not fill
  // the view, the page is asked for its next page.
  void onScroll();

 private:
  int beginSetItems();
  DataGridRowPtr buildDataGridRow(const BaseItemEntity& entity) const;
  // Rows inserted before `index`; the focused record keeps the focus.
  void insertItems(int index, const QList<const BaseItemEntity*>& list);
  void loadMore();
  void checkViewFilled();

  // Row count at which a view that was not filled last asked for more.
  int fillRequestedAt_ = -1;
};

}  // namespace tallora
