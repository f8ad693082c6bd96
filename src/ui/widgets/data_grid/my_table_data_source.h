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
// (ui/widgets/list_rows.h). The adapter follows that list, one `applyRowsChange` per change
// notification of the list, and builds a row's cells, spoken summary and focus node from its
// record only when the grid first needs the row (to show, measure, select or focus it): a
// report of tens of thousands of rows costs the rows on screen, not all of them.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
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

  // Follows the page's rows: `rows` has just gone through `change` (and stays the list the
  // rows are built from). A reset replaces all rows (with `focus` row 0 takes the keyboard
  // focus, scrolled to the top; without, the row that had the roving focus keeps it if it is
  // still there, else row 0); inserted rows leave the focus where it is, and the first row
  // takes it when no row had it (an added record in an empty table); an updated row is built
  // anew and becomes the row Tab enters at, without taking the keyboard focus; removed rows
  // hand the focus to the row now at their place, or the new last row. Nothing without columns.
  void applyRowsChange(const RowList& rows, const RowsChange& change, bool hasNextPage, bool focus);
  void requestFirst() { requestFocusIndex(0); }
  // Moves the roving focus to `index` (scrolled into view) or, without `isFocus`, restores
  // `restoreIndex` as the row Tab enters at without taking the focus; the grid then selects
  // that row.
  void requestFocusIndex(int index, bool isFocus = true, int restoreIndex = 0);
  // Up/Down (Ctrl: first/last), Home/End (with or without Ctrl: first/last) and
  // PageUp/PageDown (a view's worth of rows, stopping at the first and last) move the focus
  // and answer true; Enter on a focused row opens it and, like every other key, answers false
  // so the event goes on.
  bool onHandlerKeyEvent(const QKeyEvent* event);
  void onCellTap(int index);
  void onCellDoubleTap(int index);
  // The focus node of row `index` (the row is built for it); none outside the rows.
  RowFocusNodePtr focusNodeAt(int index);

  // The spoken summary of a row: "name，value；" per non-empty column in column order, the
  // first without its name; yes/no values as "是"/"否".
  static QString findSemanticsTips(const QList<ColumnEntity>& columns, const QHash<QString, QString>& map);

  // Grid hooks.
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  DataGridRowPtr rowAt(int index) override;
  int indexOfRow(const DataGridRowPtr& row) const override;
  DataGridRowPtr rowOfFocusNode(const RowFocusNode& node) const override;
  DataGridRowAdapter buildRow(const DataGridRow& row, int rowIndex) override;
  QCoro::Task<> handleRefresh() override;
  RowFocusNodePtr traversalFocusNode() const override;
  // Follows the scroll position: at the end of the list, and while the loaded rows do not fill
  // the view, the page is asked for its next page.
  void onScroll();

 private:
  void resetRows(int count, bool hasNextPage, bool isFocus);
  void appendRows(int count, bool hasNextPage);
  void insertRows(int index, int count);
  void updateRow(int index);
  void removeRows(int index, int count);
  void removeAllRows();
  DataGridRowPtr buildDataGridRow(const BaseItemEntity& entity) const;
  // Makes row `index` (-1: none) the one row that can take focus.
  void setRoving(int index);
  void loadMore();
  void checkViewFilled();

  // The list the rows are built from.
  QPointer<const RowList> records_;
  // One per record, in record order; empty until the grid first needs the row.
  QList<DataGridRowPtr> rows_;
  // The focus node of row `lastIndex`, the one that can take focus; that row is always built.
  RowFocusNodePtr roving_;
  // Row count at which a view that was not filled last asked for more.
  int fillRequestedAt_ = -1;
};

}  // namespace tallora
