#pragma once

// The shared state of one grid instance. Every part of the grid keeps the getter
// `dataGridStateDetails` and reads this through it at each use.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/callbackargs.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/enums.h"
#include "ui/widgets/data_grid/grid_theme.h"

namespace tallora {

class VisualContainerHelper;
class RowGenerator;
class ColumnSizer;
class ColumnResizeController;
class RowSelectionManager;
class DataGridController;
class GridCellRendererBase;
class GridScrollController;

struct TextStyle {
  QColor color;
  double fontSize = 14;
  int fontWeight = 400;
  QString fontFamily = QStringLiteral("Roboto");

  QFont font() const;
  bool operator==(const TextStyle&) const = default;
};

// The grid's resolved colours and text styles.
struct DataGridThemeHelper {
  DataGridThemeHelper() = default;
  explicit DataGridThemeHelper(const GridTheme& theme);

  QColor headerColor = QColor(0, 0, 0, 0);
  QColor gridLineColor;
  double gridLineStrokeWidth = 1.0;
  QColor selectionColor;
  QColor currentCellColor;
  double currentCellWidth = 1.0;
  double frozenPaneLineWidth = 2.0;
  QColor frozenPaneLineColor;
  QColor sortIconColor;
  QColor headerHoverColor;
  double frozenPaneElevation = 5.0;
  QColor columnResizeIndicatorColor;
  double columnResizeIndicatorStrokeWidth = 2.0;
  QColor rowHoverColor;
  TextStyle rowHoverTextStyle;
  QColor backgroundColor;
};

struct DataGridConfiguration {
  QHash<QString, GridCellRendererBase*> cellRenderers;
  DataGridSource* source = nullptr;
  QList<GridColumnPtr> columns;
  VisualContainerHelper* container = nullptr;
  RowGenerator* rowGenerator = nullptr;
  ColumnWidthMode columnWidthMode = ColumnWidthMode::fill;
  ColumnWidthCalculationRange columnWidthCalculationRange = ColumnWidthCalculationRange::visibleRows;
  ColumnSizer* columnSizer = nullptr;
  RowSelectionManager* rowSelectionManager = nullptr;
  DataGridController* controller = nullptr;
  ColumnResizeController* columnResizeController = nullptr;
  double viewWidth = 0;
  double viewHeight = 0;
  int headerLineCount = 1;
  double rowHeight = 40;
  double headerRowHeight = 35;
  double defaultColumnWidth = 100;
  double textScaleFactor = 1;
  bool isDesktop = true;
  bool scrollbarsAlwaysShown = true;
  bool allowPullToRefresh = true;
  bool allowColumnsResizing = true;
  GridLinesVisibility gridLinesVisibility = GridLinesVisibility::both;
  GridLinesVisibility headerGridLinesVisibility = GridLinesVisibility::both;
  SelectionMode selectionMode = SelectionMode::single;
  GridNavigationMode navigationMode = GridNavigationMode::row;
  ColumnResizeMode columnResizeMode = ColumnResizeMode::onResizeEnd;
  QList<int> stackedHeaderRows;  // always empty
  QList<int> tableSummaryRows;   // always empty
  DataGridThemeHelper dataGridThemeHelper;
  GridTheme colorScheme;
  GridScrollController* verticalScrollController = nullptr;
  GridScrollController* horizontalScrollController = nullptr;
  bool ownsVerticalScrollController = false;
  std::function<void(const DataGridCellTapDetails&)> onCellTap;
  std::function<void(const DataGridCellDoubleTapDetails&)> onCellDoubleTap;
  std::function<void(const DataGridCellTapDetails&)> onCellSecondaryTap;
  std::function<bool(const ColumnResizeUpdateDetails&)> onColumnResizeUpdate;
  // Rows paint their backgrounds and hover colours only while the grid holds its paint.
  bool gridPaint = false;
  // Runs the grid's pending build and layout now (scrolling to a row needs the current lines).
  std::function<void()> ensureLayout;

  // Header style: on-surface at 0.87, size 14, weight 500.
  TextStyle headerTextStyle() const;
  // Cell style: on-surface at 0.87, size 14, weight 400.
  TextStyle cellTextStyle() const;
};

}  // namespace tallora
