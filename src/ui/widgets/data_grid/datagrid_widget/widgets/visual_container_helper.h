/*
 * Owns the line sizes, scroll bars and axes and refers to a row generator that must outlive it.
 * The axes and bars are created by their accessors on first use, so even a simple offset or extent
 * query may build them. Offsets count from the bar's minimum.
 */
#pragma once

// The bridge between the grid's rows and columns and the line engine: both line size
// collections, both scroll axes with their scroll bars, the counts and the scroll offsets.

#include <QList>
#include <QSizeF>
#include <memory>
#include <utility>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/grid_common/line_size_host.h"
#include "ui/widgets/data_grid/grid_common/scroll_axis.h"

namespace tallora {

class RowGenerator;

// Holds a row index at most once, in the order of first marking; the linear search suits short
// lists.
struct RowHeightManager {
  QList<int> dirtyRows;
  void setDirty(int rowIndex) {
    if (!dirtyRows.contains(rowIndex)) dirtyRows.append(rowIndex);
  }
};

class VisualContainerHelper {
 public:
  VisualContainerHelper(DataGridStateDetails details, RowGenerator& rowGenerator);
  ~VisualContainerHelper();
  // A copied helper would need axes tied to its own collections and bars, so copying is ruled out.
  VisualContainerHelper(const VisualContainerHelper&) = delete;
  VisualContainerHelper& operator=(const VisualContainerHelper&) = delete;

  bool rowsPreGenerated = false;
  // Raised by setHorizontalOffset; no method of this class lowers it.
  bool columnsNeedRefresh = false;
  // Starts with the column header alone and is recomputed by refreshHeaderLineCount.
  int headerLineCount = 1;
  bool isDirty = false;
  bool isGridLoaded = false;
  bool needToSetHorizontalOffset = false;
  RowGenerator& rowGenerator;
  LineSizeCollection rowHeightsProvider;
  LineSizeCollection columnWidthsProvider;
  RowHeightManager rowHeightManager;
  DataGridStateDetails dataGridStateDetails;

  PixelScrollAxis& scrollRows();
  PixelScrollAxis& scrollColumns();
  ScrollInfo& verticalScrollBar();
  ScrollInfo& horizontalScrollBar();
  void updateScrollBars();
  void updateAxis(const QSizeF& size);

  // Not const, because the accessor may have to create the axis first.
  double extentHeight() { return scrollRows().totalExtent(); }
  double extentWidth() { return scrollColumns().totalExtent(); }
  double verticalOffset() { return verticalScrollBar().value() - verticalScrollBar().minimum; }
  void setVerticalOffset(double x);
  double horizontalOffset() { return horizontalScrollBar().value() - horizontalScrollBar().minimum; }
  void setHorizontalOffset(double x);

  int rowCount() const { return rowHeightsProvider.lineCount(); }
  void setRowCount(int n);
  void setColumnCount(int n);
  void setFrozenRows(int n);
  int footerFrozenRows() const { return rowHeightsProvider.footerLineCount(); }
  void setFooterFrozenRows(int n);
  void setFrozenColumns(int);
  void setFooterFrozenColumns(int);

  void refreshDefaultLineSize();
  void refreshHeaderLineCount();
  void updateRowAndColumnCount();
  void refreshView(bool clearEditing = false);
  void refreshViewStyle();
  void setRowHeights();
  // [start, end] line indexes of a region (0 header, 1 body, 2 footer); [0, -1] when none.
  static std::pair<int, int> getStartEndIndex(const VisibleLinesCollection& visibleLines, int region);
  void _preGenerateItems();

 private:
  void _updateRowCount();
  void _updateFreezePaneRows();

  std::unique_ptr<ScrollInfo> verticalBar_;
  std::unique_ptr<ScrollInfo> horizontalBar_;
  // Declared after the bars and collections they are built on, so that member destruction also
  // takes the axes first.
  std::unique_ptr<PixelScrollAxis> rowAxis_;
  std::unique_ptr<PixelScrollAxis> columnAxis_;
};

}  // namespace tallora
