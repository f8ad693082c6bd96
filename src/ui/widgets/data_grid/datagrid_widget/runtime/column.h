#pragma once

// Column widths: the sizer that fits or fills the columns into the view, and the controller
// of interactive column resizing.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/grid_common/visible_line_info.h"

class QMouseEvent;

namespace tallora {

class DataRowBase;
class DataCellBase;

class ColumnSizer {
 public:
  static constexpr double kMinimumWidth = 50;
  static constexpr double kTextAllowance = 32;  // 16 on each side

  explicit ColumnSizer(DataGridStateDetails details) : dataGridStateDetails(std::move(details)) {}

  DataGridStateDetails dataGridStateDetails;
  GridColumnPtr columnToFill;
  bool initialRefresh = false;

  void _initialRefresh(double viewWidth);
  void _refresh(double viewWidth);
  void _resetAutoCalculation();

  double _getSortIconWidth(const GridColumn&) const { return 0.0; }  // no column is ever sorted
  // The measured width of a column: header label and the cells of the rows in view.
  double _calculateAllCellsWidth(GridColumn& column);
  double _calculateColumnHeaderWidth(GridColumn& column, bool setWidth = true);
  double _calculateAllCellsExceptHeaderWidth(GridColumn& column, bool setWidth = true);
  QSizeF _calculateTextSize(const GridColumn& column, int rowIndex, const TextStyle& style, const QString& text) const;

 private:
  void _ensureColumnVisibility(DataGridConfiguration& c);
  void _sizerColumnWidth(DataGridConfiguration& c, double viewWidth);
  void _setWidthBasedOnGrid(DataGridConfiguration& c, double totalWidth, QList<GridColumnPtr>& sized, double viewWidth);
  void _setFillWidth(DataGridConfiguration& c, double remainingWidth, QList<GridColumnPtr> columns);
  void _setRemainingColumnsWidth(DataGridConfiguration& c, const QList<GridColumnPtr>& columns);
  GridColumnPtr _getColumnToFill(DataGridConfiguration& c) const;
  double _setColumnWidth(DataGridConfiguration& c, GridColumn& column, double width);
  double _getColumnWidth(const GridColumn& column, double width) const;
  double _calculateCellWidth(GridColumn& column);
  double _getCellWidth(GridColumn& column, int rowIndex);
  QSizeF _getGridLineStrokeWidth(DataGridConfiguration& c, int rowIndex) const;

  // Whether the last measurement of cells had rows in view, not the header alone.
  bool measuredARow_ = false;
};

// Interactive resizing of a column by dragging its right edge in the header row. While the
// pointer is dragged only the indicator line moves; the new width is reported once, at the
// release, through the configuration's `onColumnResizeUpdate`.
class ColumnResizeController {
 public:
  explicit ColumnResizeController(DataGridStateDetails details) : dataGridStateDetails(std::move(details)) {}
  virtual ~ColumnResizeController() = default;

  DataGridStateDetails dataGridStateDetails;
  // How close to a column edge the pointer must be (strictly): 10 on the desktop.
  std::optional<double> hitTestPrecision;
  bool resizeMoved = false;
  bool showResizeCursor = false;
  bool isResizing = false;
  double indicatorPosition = 0;
  // The header cell last reported by a hit test, with its row index and span.
  DataCellBase* dataCell = nullptr;
  int rowIndex = 0;
  int rowSpan = 0;
  // The column line found by the last hit test, then the line being resized.
  std::optional<VisibleLineInfo> resizingLine;
  double currentWidth = 0;
  GridColumnPtr resizingColumn;

  void setHitTestPrecision();
  // Pointer events of a row, in the row's own coordinates (content x); moves carry the delta.
  virtual void onPointerEnter(const QPointF& localPosition, DataRowBase& row);
  virtual void onPointerDown(const QPointF& localPosition, DataRowBase& row);
  virtual void onPointerMove(const QPointF& localDelta, DataRowBase& row);
  virtual void onPointerUp();
  // The pointer was taken away mid-press (a lost grab, a cancelled touch): a resize under way
  // ends without an update.
  virtual void onPointerCancel();
  virtual void setDataCell(DataCellBase* cell);
  // A row x (content coordinates) as a view x.
  double getXPosition(const DataGridConfiguration& c, double x) const;

 private:
  double precision() const { return hitTestPrecision.value_or(10.0); }
  void _ensureCursorVisibility(const QPointF& position, DataRowBase& row);
  std::optional<VisibleLineInfo> _getHitTestResult(double x, bool canAllowBuffer = true, bool isPressed = false);
  std::optional<VisibleLineInfo> _getResizingLine(double x, bool canAllowBuffer);
  void _onResizingStart();
  void _onResizing(double width, double position);
  double _getIndicatorPosition(const VisibleLineInfo& line, double currentColumnWidth, bool isDefault) const;
  bool _raiseColumnResizeUpdate(double width);
  void _resetColumnResize(bool canResetDataCell = true);
  void _rebuild();
};

}  // namespace tallora
