#pragma once

// The table in which list pages show their records. One widget lays out and paints the
// visible rows and cells itself from the line engine; the row and cell objects are a small
// pool rebound as the view scrolls, so the cost of a frame follows the rows on screen, not the
// rows in the source.

#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>
#include <vector>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"

namespace tallora {

class DataRowBase;
class DataCellBase;
class RowFocusProxy;

// What the list page hands the grid on every build.
struct DataGridSettings {
  DataGridSource* source = nullptr;  // outlives the grid
  QList<GridColumnPtr> columns;
  DataGridController* controller = nullptr;                  // the source's; outlives the grid
  GridScrollController* verticalScrollController = nullptr;  // the source's; none: the grid's own
  ColumnWidthMode columnWidthMode = ColumnWidthMode::fill;
  std::function<void(const DataGridCellTapDetails&)> onCellTap;
  std::function<void(const DataGridCellDoubleTapDetails&)> onCellDoubleTap;
  std::function<void(const DataGridCellTapDetails&)> onCellSecondaryTap;
  std::function<bool(const ColumnResizeUpdateDetails&)> onColumnResizeUpdate;

  // The list pages' rule: fit the columns to their content past three columns, else share.
  static ColumnWidthMode widthModeFor(int columnCount) {
    return columnCount > 3 ? ColumnWidthMode::lastColumnFill : ColumnWidthMode::fill;
  }
};

class DataGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DataGrid(DataGridSettings settings, QWidget* parent = nullptr);
  ~DataGrid() override;

  // A rebuilt page hands new settings (new column objects every time).
  void updateSettings(DataGridSettings settings);
  void setGridTheme(const GridTheme& theme);
  void setTextScaleFactor(double factor);

  DataGridConfiguration& configuration() { return configuration_; }
  VisualContainerHelper& container() { return *container_; }
  RowGenerator& rowGenerator() { return *rowGenerator_; }
  ColumnSizer& columnSizer() { return *columnSizer_; }
  RowSelectionManager& rowSelectionManager() { return *rowSelectionManager_; }
  GridScrollController& horizontalScrollController() { return *horizontalController_; }
  GridScrollController& verticalScrollController();
  // Runs any pending build and layout now (a paint does the same).
  void ensureLayout();
  // The header row, when generated.
  DataRowBase* headerRow() const;
  // The generated body rows in container order.
  std::vector<DataRowBase*> bodyRows() const;
  // The cell under a viewport position, after layout; none between cells.
  DataCellBase* cellAt(const QPointF& viewportPos);
  // Whether the pull-to-refresh indicator is showing.
  bool isRefreshing() const { return refreshing_; }
  // The widget that holds the keyboard focus for the source's focused row.
  RowFocusProxy* rowFocus() const { return rowFocus_; }

  QSize sizeHint() const override { return QSize(600, 400); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  DataGridConfiguration& details() { return configuration_; }
  void setUp();
  void applySettings();
  void _updateDataGridStateDetails();
  void _initializeDataGridDataSource();
  void addSourceListeners();
  void removeSourceListeners();
  void sourceDestroyed();
  void controllerDestroyed();
  // The pointer was taken away mid-press: what it started ends without its release.
  void cancelPointer();
  void attachController();
  void detachController();
  void attachVerticalController(GridScrollController* controller);
  void _ensureSelectionProperties();
  void _resetColumn();
  void _refreshScrollOffsets(bool includeHorizontal = false);
  void _processUpdateDataSource();
  void _processCellUpdate(const RowColumnIndex& index);
  void _handleDataGridPropertyChangeListeners(std::optional<RowColumnIndex> index, const QString& name,
                                              bool recalculateRowHeight);
  void _updateHeaderRowHeight();
  void markNeedsBuild();
  void build();
  void buildOnce();
  void _ensureWidgets();
  void syncScrollBars();
  void layoutRows();
  double headerExtent();
  void onVerticalScrolled();
  void onHorizontalScrolled();
  void updateHover(const QPointF& pos);
  void clearHover();
  // Hit test: the row and cell under a viewport position.
  DataRowBase* rowAt(const QPointF& viewportPos, QPointF* rowLocal);
  void startRefresh();
  void paintRefreshIndicator(QPainter& p);
  void paintResizeIndicator(QPainter& p);

  DataGridSettings settings_;
  DataGridConfiguration configuration_;
  DataGridStateDetails detailsGetter_;
  std::unique_ptr<RowGenerator> rowGenerator_;
  std::unique_ptr<VisualContainerHelper> container_;
  std::unique_ptr<ColumnSizer> columnSizer_;
  std::unique_ptr<RowSelectionManager> rowSelectionManager_;
  std::unique_ptr<ColumnResizeController> columnResizeController_;
  std::vector<std::unique_ptr<GridCellRendererBase>> renderers_;
  std::unique_ptr<GridScrollController> horizontalController_;
  std::unique_ptr<GridScrollController> ownVerticalController_;
  QPointer<GridScrollController> verticalController_;
  QList<GridColumnPtr> columns_;
  GridTheme theme_;
  bool themeSet_ = false;

  DataGridSource* attachedSource_ = nullptr;
  std::vector<ListenerId> sourceListenerIds_;
  DataGridController* attachedController_ = nullptr;
  std::vector<ListenerId> controllerListenerIds_;
  ListenerId selectionListenerId_ = 0;

  bool needsBuild_ = true;
  bool building_ = false;
  bool scrollInProgress_ = false;
  bool syncingBars_ = false;

  // Pointer state.
  RowFocusProxy* rowFocus_ = nullptr;
  DataCellBase* pressCell_ = nullptr;
  DataCellBase* pressViewTap_ = nullptr;
  DataRowBase* pressRow_ = nullptr;
  QPointF lastMovePos_;
  Qt::MouseButton pressButton_ = Qt::NoButton;
  QPointF pressPos_;
  bool pressMoved_ = false;
  DataRowBase* hoveredRow_ = nullptr;
  DataCellBase* hoveredHeaderCell_ = nullptr;
  bool pulling_ = false;
  double pullDistance_ = 0;
  bool refreshing_ = false;
};

}  // namespace tallora
