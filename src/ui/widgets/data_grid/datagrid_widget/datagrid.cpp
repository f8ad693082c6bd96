#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <deque>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/scroll_controller.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/column.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/rendering_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

namespace {

bool sameColumns(const QList<GridColumnPtr>& a, const QList<GridColumnPtr>& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The application's look of the grid's scroll bars, each picture kept for the next bar that
// looks the same: every opening of a list shows bars of the same size at the top of it.
// Drawing one costs the raster engine's thread pool several waits (the bar's gradients and
// lines are fills of hundreds of lines or pixels, each handed to the pool), on a busy
// machine a millisecond a bar. A picture that is not opaque all over would blend otherwise
// than the bar drawn in place: such a bar is drawn in place every time.
class KeptScrollBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* p,
                          const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QTransform& t = p->deviceTransform();
    if (control != CC_ScrollBar || !bar || t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()) || option->rect.isEmpty()) {
      QProxyStyle::drawComplexControl(control, option, p, widget);
      return;
    }
    const Look look = lookOf(*bar, widget);
    auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.look == look; });
    if (kept == kept_.end()) {
      QImage picture(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
      picture.fill(Qt::transparent);
      QPainter pp(&picture);
      pp.translate(-option->rect.topLeft());
      QProxyStyle::drawComplexControl(control, option, &pp, widget);
      pp.end();
      if (!opaque(picture)) picture = QImage();
      if (kept_.size() == kKept) kept_.pop_back();
      kept_.push_front({look, std::move(picture)});
    } else if (kept != kept_.begin()) {
      std::rotate(kept_.begin(), kept, std::next(kept));
    }
    if (kept_.front().picture.isNull())
      QProxyStyle::drawComplexControl(control, option, p, widget);
    else
      p->drawImage(option->rect.topLeft(), kept_.front().picture);
  }

 private:
  // What the bar's picture depends on.
  struct Look {
    QSize size;
    Qt::Orientation orientation;
    int minimum, maximum, position, value, singleStep, pageStep;
    bool upsideDown;
    int state, subControls, activeSubControls, direction;
    QPalette palette;
    QColor areaBase;  // the style picks the handle's colour by the scroll area's base
    bool operator==(const Look&) const = default;
  };
  struct Kept {
    Look look;
    QImage picture;  // none: not opaque, drawn in place
  };
  static constexpr size_t kKept = 8;

  static Look lookOf(const QStyleOptionSlider& o, const QWidget* widget) {
    const QWidget* area = widget && widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
    return {o.rect.size(), o.orientation, o.minimum, o.maximum, o.sliderPosition, o.sliderValue, o.singleStep,
            o.pageStep, o.upsideDown, int(o.state), int(o.subControls), int(o.activeSubControls), int(o.direction),
            o.palette, area ? area->palette().color(QPalette::Base) : o.palette.color(QPalette::Base)};
  }
  static bool opaque(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      if (!std::all_of(line, line + picture.width(), [](QRgb v) { return qAlpha(v) == 255; })) return false;
    }
    return true;
  }

  mutable std::deque<Kept> kept_;  // the last used first
};

QStyle* keptScrollBarStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new KeptScrollBarStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

DataGrid::DataGrid(DataGridSettings settings, QWidget* parent)
    : QAbstractScrollArea(parent), settings_(std::move(settings)) {
  detailsGetter_ = [this]() -> DataGridConfiguration& { return configuration_; };
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // The grid handles no keys and takes no focus of its own: the page's table adapter moves the
  // row focus, so every key goes on to the page.
  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setStyle(keptScrollBarStyle());
  horizontalScrollBar()->setStyle(keptScrollBarStyle());
  configuration_.ensureLayout = [this] { build(); };
  rowFocus_ = new RowFocusProxy(detailsGetter_, viewport());
  setUp();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onVerticalScrolled(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { onHorizontalScrolled(); });
}

DataGrid::~DataGrid() {
  removeSourceListeners();
  detachController();
  if (verticalController_) verticalController_->detach(verticalScrollBar());
  if (horizontalController_) horizontalController_->detach(horizontalScrollBar());
  configuration_.gridPaint = false;
  // Rows and cells go before the container and renderers they refer to.
  rowGenerator_->items.clear();
}

// ---- set-up and settings ----

void DataGrid::setUp() {
  configuration_.gridPaint = true;
  rowGenerator_ = std::make_unique<RowGenerator>(detailsGetter_);
  container_ = std::make_unique<VisualContainerHelper>(detailsGetter_, *rowGenerator_);

  attachedSource_ = settings_.source;
  if (attachedSource_) {
    attachedSource_->dataGridStateDetails = detailsGetter_;
    addSourceListeners();
  }
  renderers_.clear();
  configuration_.cellRenderers.clear();
  auto text = std::make_unique<GridCellTextFieldRenderer>(detailsGetter_);
  auto header = std::make_unique<GridHeaderCellRenderer>(detailsGetter_);
  configuration_.cellRenderers.insert(QStringLiteral("TextField"), text.get());
  configuration_.cellRenderers.insert(QStringLiteral("ColumnHeader"), header.get());
  renderers_.push_back(std::move(text));
  renderers_.push_back(std::move(header));

  columnSizer_ = std::make_unique<ColumnSizer>(detailsGetter_);
  rowSelectionManager_ = std::make_unique<RowSelectionManager>(detailsGetter_);
  selectionListenerId_ = rowSelectionManager_->addListener([this] { markNeedsBuild(); });
  columnResizeController_ = std::make_unique<ColumnResizeController>(detailsGetter_);
  attachController();

  configuration_.ownsVerticalScrollController = false;
  attachVerticalController(settings_.verticalScrollController);
  horizontalController_ = std::make_unique<GridScrollController>();
  horizontalController_->attach(horizontalScrollBar());

  if (!sameColumns(columns_, settings_.columns)) columns_ = settings_.columns;
  _updateDataGridStateDetails();
  _updateDataGridStateDetails();
  if (attachedSource_)
    if (RowFocusNodePtr pending = attachedSource_->_takePendingFocus()) rowFocus_->focusRow(pending);

  // Dependencies: a desktop client, the window's theme.
  configuration_.isDesktop = true;
  if (configuration_.allowColumnsResizing) columnResizeController_->setHitTestPrecision();
  configuration_.defaultColumnWidth = configuration_.isDesktop ? 100 : 90;
  setGridTheme(resolveGridTheme(this));
}

void DataGrid::_updateDataGridStateDetails() {
  DataGridConfiguration& c = configuration_;
  c.source = attachedSource_;
  c.columns = columns_;
  c.container = container_.get();
  c.rowGenerator = rowGenerator_.get();
  c.headerLineCount = container_->headerLineCount;
  c.gridLinesVisibility = GridLinesVisibility::both;
  c.headerGridLinesVisibility = GridLinesVisibility::both;
  c.columnWidthMode = settings_.columnWidthMode;
  c.columnWidthCalculationRange = ColumnWidthCalculationRange::visibleRows;
  c.selectionMode = SelectionMode::single;
  c.navigationMode = GridNavigationMode::row;
  c.onCellTap = settings_.onCellTap;
  c.onCellDoubleTap = settings_.onCellDoubleTap;
  c.onCellSecondaryTap = settings_.onCellSecondaryTap;
  c.onColumnResizeUpdate = settings_.onColumnResizeUpdate;
  c.allowColumnsResizing = true;
  c.columnResizeMode = ColumnResizeMode::onResizeEnd;
  c.allowPullToRefresh = true;
  c.scrollbarsAlwaysShown = true;
  c.rowHeight = 40;
  c.headerRowHeight = 35;
  c.columnSizer = columnSizer_.get();
  c.rowSelectionManager = rowSelectionManager_.get();
  c.columnResizeController = columnResizeController_.get();
  c.controller = attachedController_;
  c.verticalScrollController = verticalController_.data();
  c.horizontalScrollController = horizontalController_.get();
}

void DataGrid::addSourceListeners() {
  DataGridSource* s = attachedSource_;
  s->_rowFocusHost = rowFocus_;
  s->_detachFromGrid = [this] { sourceDestroyed(); };
  sourceListenerIds_.push_back(s->_addDataGridPropertyChangeListener(
      [this](std::optional<RowColumnIndex> i, const QString& name, bool recalc) {
        _handleDataGridPropertyChangeListeners(i, name, recalc);
      }));
  sourceListenerIds_.push_back(s->_addDataGridSourceListener([this](std::optional<RowColumnIndex> i) {
    if (i)
      _processCellUpdate(*i);
    else
      _processUpdateDataSource();
  }));
  sourceListenerIds_.push_back(s->addListener([this] { _processUpdateDataSource(); }));
}

void DataGrid::removeSourceListeners() {
  if (!attachedSource_) return;
  if (sourceListenerIds_.size() == 3) {
    attachedSource_->_removeDataGridPropertyChangeListener(sourceListenerIds_[0]);
    attachedSource_->_removeDataGridSourceListener(sourceListenerIds_[1]);
    attachedSource_->removeListener(sourceListenerIds_[2]);
  }
  sourceListenerIds_.clear();
  // The source outlives this grid and must not call back into it.
  attachedSource_->dataGridStateDetails = nullptr;
  attachedSource_->_rowFocusHost = nullptr;
  attachedSource_->_detachFromGrid = nullptr;
  rowFocus_->unbind();
}

void DataGrid::sourceDestroyed() {
  // The source is going: forget it without calling into it.
  sourceListenerIds_.clear();
  attachedSource_ = nullptr;
  settings_.source = nullptr;
  configuration_.source = nullptr;
  rowFocus_->unbind();
  rowSelectionManager_->selectedRows.clear();
  container_->updateRowAndColumnCount();
  container_->refreshView();
  container_->isDirty = true;
  markNeedsBuild();
}

void DataGrid::controllerDestroyed() {
  controllerListenerIds_.clear();
  attachedController_ = nullptr;
  settings_.controller = nullptr;
  configuration_.controller = nullptr;
}

void DataGrid::attachController() {
  attachedController_ = settings_.controller;
  configuration_.controller = attachedController_;
  if (!attachedController_) return;
  attachedController_->dataGridStateDetails = detailsGetter_;
  attachedController_->_detachFromGrid = [this] { controllerDestroyed(); };
  controllerListenerIds_.push_back(attachedController_->_addDataGridPropertyChangeListener(
      [this](std::optional<RowColumnIndex> i, const QString& name, bool recalc) {
        _handleDataGridPropertyChangeListeners(i, name, recalc);
      }));
  controllerListenerIds_.push_back(attachedController_->_addDataGridPropertyChangeListener(
      [this](std::optional<RowColumnIndex>, const QString& name, bool) {
        rowSelectionManager_->handleSelectionPropertyChanged(name);
      }));
}

void DataGrid::detachController() {
  if (!attachedController_) return;
  for (ListenerId id : controllerListenerIds_) attachedController_->_removeDataGridPropertyChangeListener(id);
  controllerListenerIds_.clear();
  attachedController_->dataGridStateDetails = nullptr;
  attachedController_->_detachFromGrid = nullptr;
  attachedController_ = nullptr;
  configuration_.controller = nullptr;
}

void DataGrid::attachVerticalController(GridScrollController* controller) {
  if (verticalController_) verticalController_->detach(verticalScrollBar());
  if (!controller) {
    if (!ownVerticalController_) ownVerticalController_ = std::make_unique<GridScrollController>();
    controller = ownVerticalController_.get();
  }
  verticalController_ = controller;
  controller->attach(verticalScrollBar());
  configuration_.verticalScrollController = controller;
  if (controller != ownVerticalController_.get()) {
    // A page's controller that goes before the grid hands the scroll bar back to the grid's own.
    connect(controller, &QObject::destroyed, this, [this, controller](QObject*) {
      if (settings_.verticalScrollController == controller) settings_.verticalScrollController = nullptr;
      if (configuration_.verticalScrollController != controller) return;
      verticalController_ = nullptr;
      attachVerticalController(nullptr);
    });
  }
}

GridScrollController& DataGrid::verticalScrollController() { return *verticalController_; }

void DataGrid::updateSettings(DataGridSettings settings) {
  DataGridSettings old = std::move(settings_);
  settings_ = std::move(settings);
  const bool sourceChanged = old.source != settings_.source;
  const bool rowsChanged = false;  // the same source object always has the same row list
  const bool columnsChanged = !sameColumns(columns_, settings_.columns);
  const bool columnCountChanged = old.columns.size() != settings_.columns.size();
  const bool widthModeChanged = old.columnWidthMode != settings_.columnWidthMode;
  const bool controllerChanged = old.controller != settings_.controller;

  if (old.verticalScrollController != settings_.verticalScrollController) {
    configuration_.ownsVerticalScrollController = false;
    attachVerticalController(settings_.verticalScrollController);
  }
  if (sourceChanged || columnCountChanged) _initializeDataGridDataSource();
  if (controllerChanged) {
    detachController();
    attachController();
  }
  if (!sameColumns(columns_, settings_.columns)) columns_ = settings_.columns;
  _updateDataGridStateDetails();
  if (columnsChanged) container_->refreshHeaderLineCount();
  container_->refreshDefaultLineSize();
  container_->updateRowAndColumnCount();
  if (sourceChanged) rowSelectionManager_->handleDataGridSourceChanges();
  rowSelectionManager_->updateSelectionController(rowsChanged, false, false);
  if (controllerChanged) _ensureSelectionProperties();
  if (sourceChanged || columnsChanged || widthModeChanged) {
    _resetColumn();
    if (widthModeChanged) columnSizer_->_resetAutoCalculation();
  }
  if (sourceChanged || columnCountChanged || rowsChanged) container_->refreshView();
  if (sourceChanged || rowsChanged) _refreshScrollOffsets(true);
  container_->isDirty = true;
  markNeedsBuild();
}

void DataGrid::_initializeDataGridDataSource() {
  if (attachedSource_ != settings_.source) {
    removeSourceListeners();
    attachedSource_ = settings_.source;
    if (attachedSource_) {
      attachedSource_->dataGridStateDetails = detailsGetter_;
      addSourceListeners();
    }
    configuration_.source = attachedSource_;
    if (attachedSource_)
      if (RowFocusNodePtr pending = attachedSource_->_takePendingFocus()) rowFocus_->focusRow(pending);
    return;
  }
  configuration_.source = attachedSource_;
}

void DataGrid::_ensureSelectionProperties() {
  DataGridController* ctl = attachedController_;
  if (!ctl) return;
  if (!ctl->selectedRows.isEmpty()) rowSelectionManager_->handleSelectionPropertyChanged(QStringLiteral("selectedRows"));
  if (ctl->selectedRow) rowSelectionManager_->handleSelectionPropertyChanged(QStringLiteral("selectedRow"));
  if (ctl->selectedIndex != -1) rowSelectionManager_->handleSelectionPropertyChanged(QStringLiteral("selectedIndex"));
}

void DataGrid::_resetColumn() {
  columns_ = settings_.columns;
  configuration_.columns = columns_;
  for (auto& row : rowGenerator_->items)
    for (auto& cell : row->visibleColumns) cell->columnIndex = -1;
  container_->columnsNeedRefresh = true;
}

void DataGrid::_refreshScrollOffsets(bool includeHorizontal) {
  if (verticalController_ && verticalController_->hasClients() && verticalController_->pixels() == 0 &&
      container_->verticalOffset() > 0) {
    container_->setVerticalOffset(0);
    container_->verticalScrollBar().setValue(0);
  }
  if (includeHorizontal && horizontalController_->hasClients() && horizontalController_->pixels() == 0 &&
      container_->horizontalOffset() > 0) {
    container_->setHorizontalOffset(0);
    container_->horizontalScrollBar().setValue(0);
  }
}

void DataGrid::_processUpdateDataSource() {
  _initializeDataGridDataSource();
  configuration_.source = attachedSource_;
  rowSelectionManager_->removeUnWantedDataGridRows();
  if (!sameColumns(columns_, settings_.columns)) _resetColumn();
  container_->updateRowAndColumnCount();
  container_->refreshView();
  container_->isDirty = true;
  _refreshScrollOffsets();
  rowFocus_->sourceChanged();
  markNeedsBuild();
}

void DataGrid::_processCellUpdate(const RowColumnIndex& index) {
  const int rowIndex = grid_helper::resolveToRowIndex(configuration_, index.rowIndex);
  if (rowIndex == -1) {
    markNeedsBuild();
    return;
  }
  DataRowBase* row = nullptr;
  for (auto& r : rowGenerator_->items)
    if (r->rowIndex == rowIndex) row = r.get();
  if (!row || !attachedSource_) return;
  row->dataGridRow = grid_helper::getDataGridRow(configuration_, rowIndex);
  if (row->dataGridRow)
    row->dataGridRowAdapter = grid_helper::getDataGridRowAdapter(configuration_, *row->dataGridRow, rowIndex);
  for (auto& cell : row->visibleColumns)
    if (cell->columnIndex == index.columnIndex) {
      cell->isDirty = true;
      cell->updateColumn();
      markNeedsBuild();
      break;
    }
}

void DataGrid::_handleDataGridPropertyChangeListeners(std::optional<RowColumnIndex> index, const QString& name,
                                                      bool recalculateRowHeight) {
  if (name == QLatin1String("hoverOnCell") || name == QLatin1String("columnResizing")) {
    markNeedsBuild();
  } else if (name == QLatin1String("Swiping")) {
    container_->isDirty = true;
    markNeedsBuild();
  } else if (name == QLatin1String("refreshRow") && index) {
    const int rowIndex = grid_helper::resolveToRowIndex(configuration_, index->rowIndex);
    for (auto& r : rowGenerator_->items) {
      if (r->rowIndex != rowIndex) continue;
      r->isDirty = true;
      r->dataGridRow = grid_helper::getDataGridRow(configuration_, rowIndex);
      if (r->dataGridRow)
        r->dataGridRowAdapter = grid_helper::getDataGridRowAdapter(configuration_, *r->dataGridRow, rowIndex);
      r->rowIndexChanged();
      if (recalculateRowHeight) {
        container_->rowHeightManager.setDirty(rowIndex);
        container_->columnsNeedRefresh = true;
        container_->setRowHeights();
      }
      break;
    }
    markNeedsBuild();
  } else if (name == QLatin1String("Sorting") && !index) {
    container_->updateRowAndColumnCount();
    container_->refreshView();
    container_->isDirty = true;
    markNeedsBuild();
  } else if (name == QLatin1String("editing") && index) {
    _processCellUpdate(*index);
  } else if (name == QLatin1String("Filtering")) {
    container_->setRowHeights();
    container_->updateRowAndColumnCount();
    container_->refreshView();
    container_->isDirty = true;
    _refreshScrollOffsets();
    markNeedsBuild();
  } else if (name == QLatin1String("columnDragAndDrop")) {
    if (DataRowBase* h = headerRow()) {
      h->isDirty = true;
      h->rowIndexChanged();
    }
    markNeedsBuild();
  }
}

void DataGrid::setGridTheme(const GridTheme& theme) {
  if (themeSet_ && theme == theme_) return;
  themeSet_ = true;
  theme_ = theme;
  configuration_.colorScheme = theme;
  configuration_.dataGridThemeHelper = DataGridThemeHelper(theme);
  container_->refreshViewStyle();
  markNeedsBuild();
}

void DataGrid::setTextScaleFactor(double factor) {
  DataGridConfiguration& c = configuration_;
  if (factor == c.textScaleFactor) return;
  c.textScaleFactor = factor;
  c.headerRowHeight = 35;
  c.rowHeight = 40;
  if (!container_->isGridLoaded) return;
  if (c.columnWidthMode != ColumnWidthMode::none) {
    columnSizer_->_resetAutoCalculation();
    if (!container_->isDirty) columnSizer_->_refresh(0);
  }
  _updateHeaderRowHeight();
  container_->rowHeightsProvider.setDefaultLineSize(c.rowHeight);
  if (!container_->isDirty) container_->setRowHeights();
  markNeedsBuild();
}

void DataGrid::_updateHeaderRowHeight() {
  LineSizeCollection& rows = container_->rowHeightsProvider;
  if (rows.lineCount() > 0) {
    const int headerIndex = grid_helper::getHeaderIndex(configuration_);
    for (int i = 0; i <= headerIndex; ++i) rows.setRange(i, i, configuration_.headerRowHeight);
  }
  container_->updateScrollBars();
}

// ---- build and layout ----

void DataGrid::markNeedsBuild() {
  needsBuild_ = true;
  viewport()->update();
}

void DataGrid::ensureLayout() { build(); }

void DataGrid::build() {
  if (building_) return;
  building_ = true;
  // Scroll bar ranges may clamp the offsets, which asks for one more pass.
  for (int pass = 0; pass < 4 && needsBuild_; ++pass) buildOnce();
  building_ = false;
}

void DataGrid::buildOnce() {
  needsBuild_ = false;
  DataGridConfiguration& c = configuration_;
  const double width = viewport()->width();
  const double height = viewport()->height();
  VisualContainerHelper& ct = *container_;

  if (!ct.isGridLoaded) {
    ct.refreshDefaultLineSize();
    _ensureSelectionProperties();
    ct.refreshHeaderLineCount();
    c.headerLineCount = ct.headerLineCount;
    ct.updateRowAndColumnCount();
    ct.isGridLoaded = true;
    ct.isDirty = true;
    columnSizer_->initialRefresh = true;
  }

  if (ct.isDirty && !scrollInProgress_) {
    c.viewHeight = height;
    c.viewWidth = width;
    ct.updateAxis(QSizeF(width, height));
    if (columnSizer_->initialRefresh) {
      columnSizer_->_initialRefresh(width);
      columnSizer_->initialRefresh = false;
    } else {
      columnSizer_->_refresh(width);
    }
    ct.setRowHeights();
    ct.columnsNeedRefresh = true;
  }
  if (ct.needToSetHorizontalOffset) {
    ct.setHorizontalOffset(horizontalController_->pixels());
    ct.scrollColumns().linesDirty = true;
    ct.needToSetHorizontalOffset = false;
  }
  syncScrollBars();
  if (verticalController_) verticalController_->notifyLaidOut();
  if (ct.isDirty) _ensureWidgets();
  layoutRows();
  rowFocus_->updatePlacement();
  ct.isDirty = false;
  scrollInProgress_ = false;
  // The render pass takes the dirty flags over and clears them on the models.
  for (auto& row : rowGenerator_->items) {
    row->isDirty = false;
    for (auto& cell : row->visibleColumns) cell->isDirty = false;
  }
}

void DataGrid::_ensureWidgets() {
  VisualContainerHelper& ct = *container_;
  if (!ct.rowsPreGenerated) {
    ct._preGenerateItems();
    return;
  }
  const bool refreshColumns = ct.columnsNeedRefresh;
  ct.columnsNeedRefresh = false;
  VisibleLinesCollection& rows = ct.scrollRows().getVisibleLines();
  VisibleLinesCollection& columns = ct.scrollColumns().getVisibleLines();
  if (ct.isGridLoaded && !columns.empty()) rowGenerator_->ensureRows(rows, columns);
  if (refreshColumns && !columns.empty()) rowGenerator_->ensureColumns(columns);
}

double DataGrid::headerExtent() {
  return container_->scrollRows().rangeToRegionPoints(0, grid_helper::getHeaderIndex(configuration_))[1].length();
}

void DataGrid::syncScrollBars() {
  VisualContainerHelper& ct = *container_;
  const double width = viewport()->width();
  const double height = viewport()->height();
  const double rowsTotal = ct.scrollRows().totalExtent();
  const double columnsTotal = ct.scrollColumns().totalExtent();
  const double h = std::max(0.0, headerExtent());
  QScrollBar* v = verticalScrollBar();
  QScrollBar* hz = horizontalScrollBar();
  v->setRange(0, static_cast<int>(std::max(0.0, std::ceil(rowsTotal - height))));
  v->setPageStep(static_cast<int>(std::max(1.0, height - h)));
  v->setSingleStep(static_cast<int>(configuration_.rowHeight));
  hz->setRange(0, static_cast<int>(std::max(0.0, std::ceil(columnsTotal - width))));
  hz->setPageStep(static_cast<int>(std::max(1.0, width)));
  hz->setSingleStep(20);
}

DataRowBase* DataGrid::headerRow() const {
  for (const auto& row : rowGenerator_->items)
    if (row->rowIndex >= 0 && row->rowRegion == RowRegion::header && row->rowType == RowType::headerRow)
      return row.get();
  return nullptr;
}

std::vector<DataRowBase*> DataGrid::bodyRows() const {
  std::vector<DataRowBase*> out;
  auto take = [&](RowRegion region, std::initializer_list<RowType> types) {
    for (const auto& row : rowGenerator_->items) {
      if (row->rowIndex < 0 || row->rowRegion != region) continue;
      if (std::find(types.begin(), types.end(), row->rowType) != types.end()) out.push_back(row.get());
    }
  };
  take(RowRegion::header, {RowType::dataRow, RowType::tableSummaryRow, RowType::tableSummaryCoveredRow});
  take(RowRegion::body, {RowType::dataRow, RowType::footerRow});
  take(RowRegion::footer,
       {RowType::dataRow, RowType::footerRow, RowType::tableSummaryRow, RowType::tableSummaryCoveredRow});
  return out;
}

void DataGrid::layoutRows() {
  DataGridConfiguration& c = configuration_;
  VisualContainerHelper& ct = *container_;
  const double width = viewport()->width();
  PixelScrollAxis& rows = ct.scrollRows();
  PixelScrollAxis& cols = ct.scrollColumns();
  const bool canDisableHorizontal = cols.headerExtent() + cols.footerExtent() > width;
  const double rowWidth = canDisableHorizontal ? width : std::max(width, cols.totalExtent());

  if (DataRowBase* header = headerRow()) {
    const VisibleLineInfo* line = rows.getVisibleLineAtLineIndex(header->rowIndex);
    header->parentData = GridParentData{QPointF(-ct.horizontalOffset(), line ? line->origin() : 0),
                                        header->isVisible ? rowWidth : 0, line ? line->size : 0, std::nullopt};
    grid_render::layoutRow(c, *header);
  }
  grid_render::layoutContainer(c, bodyRows(), rowWidth);
}

// ---- painting ----

void DataGrid::paintEvent(QPaintEvent*) {
  build();
  QPainter p(viewport());
  DataGridConfiguration& c = configuration_;
  const QRectF area(QPointF(0, 0), QSizeF(viewport()->size()));
  p.fillRect(area, c.dataGridThemeHelper.backgroundColor);
  const double h = headerExtent();
  p.save();
  p.setClipRect(QRectF(0, h, area.width(), std::max(0.0, area.height() - h)));
  p.translate(-container_->horizontalOffset(), h - container_->verticalOffset());
  for (DataRowBase* row : bodyRows()) {
    const GridParentData& pd = row->parentData;
    if (pd.width <= 0 || pd.height <= 0) continue;
    if (pd.clip) {
      p.save();
      p.setClipRect(pd.clip->translated(pd.offset), Qt::IntersectClip);
      grid_render::paintRow(p, c, *row, pd.offset);
      p.restore();
    } else {
      grid_render::paintRow(p, c, *row, pd.offset);
    }
  }
  p.restore();
  if (DataRowBase* header = headerRow()) {
    const GridParentData& pd = header->parentData;
    if (pd.width > 0 && pd.height > 0) grid_render::paintRow(p, c, *header, pd.offset);
  }
  paintResizeIndicator(p);
  paintRefreshIndicator(p);
}

void DataGrid::paintResizeIndicator(QPainter& p) {
  const ColumnResizeController& r = *columnResizeController_;
  if (!r.isResizing || !r.dataCell) return;
  const int rowIndex = r.rowSpan > 0 ? r.rowIndex - r.rowSpan : r.rowIndex;
  DistanceRangeCounterCollection& d = container_->rowHeightsProvider.distances();
  const double top = rowIndex > 0 ? d.getCumulatedDistanceAt(rowIndex) : 0;
  const double height = container_->scrollRows().totalExtent() - top;
  const DataGridThemeHelper& t = configuration_.dataGridThemeHelper;
  p.fillRect(QRectF(r.indicatorPosition, top, t.columnResizeIndicatorStrokeWidth, height), t.columnResizeIndicatorColor);
}

// ---- geometry and scrolling ----

void DataGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  markNeedsBuild();
}

void DataGrid::scrollContentsBy(int, int) {
  // Every frame is painted from the visible lines; nothing is moved by pixels.
}

void DataGrid::onVerticalScrolled() {
  container_->setVerticalOffset(verticalScrollBar()->value());
  container_->setRowHeights();
  scrollInProgress_ = true;
  container_->isDirty = true;
  markNeedsBuild();
}

void DataGrid::onHorizontalScrolled() {
  container_->setHorizontalOffset(horizontalScrollBar()->value());
  container_->setRowHeights();
  if (!columnResizeController_->isResizing) scrollInProgress_ = true;
  container_->isDirty = true;
  markNeedsBuild();
}

void DataGrid::keyPressEvent(QKeyEvent* event) { event->ignore(); }

bool DataGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) clearHover();
  if (event->type() == QEvent::TouchCancel || event->type() == QEvent::UngrabMouse) cancelPointer();
  // The viewport also changes size when a scroll bar comes or goes.
  if (event->type() == QEvent::Resize) {
    container_->needToSetHorizontalOffset = true;
    container_->isDirty = true;
    container_->setRowHeights();
    markNeedsBuild();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void DataGrid::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    setGridTheme(resolveGridTheme(this));
  // A window that loses activation mid-press never delivers the release.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) cancelPointer();
}

void DataGrid::hideEvent(QHideEvent* event) {
  cancelPointer();
  QAbstractScrollArea::hideEvent(event);
}

}  // namespace tallora
