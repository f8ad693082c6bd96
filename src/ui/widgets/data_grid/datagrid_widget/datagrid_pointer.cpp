/*
 * Turns mouse events on the viewport into taps, hover, column resizing and pulls to refresh. A
 * press stores the row, cell, button and position under the pointer; later moves and the release
 * judge the gesture against that state. Moving past the slop drops the pressed cell, so a drag
 * cannot end as a tap. Lookups go through rowAt, which builds first and then maps the viewport
 * position into scrolled body coordinates. Moves with neither the left nor the right button held
 * drive the hover state instead.
 */
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"

// The grid's pointer input: hit testing, taps and double taps handed to the cells, hover,
// column resizing by drag, and pull to refresh with its indicator.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/column.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/rendering_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora {

namespace {

// How far a press may move and still count as a tap.
constexpr double kTouchSlop = 18;
// Where the refresh indicator settles below the header, and its stroke.
constexpr double kRefreshDisplacement = 40;
constexpr double kRefreshStrokeWidth = 2;

}  // namespace

void DataGrid::cancelPointer() {
  columnResizeController_->onPointerCancel();
  // Only a left press on a body cell can have started a data cell tap, so a header cell or another
  // button is forgotten without a cancel call.
  if (pressCell_ && pressButton_ == Qt::LeftButton && pressCell_->cellType != CellType::headerCell)
    cell_gestures::dataCellTapCancel(*pressCell_);
  pressCell_ = nullptr;
  pressViewTap_ = nullptr;
  pressRow_ = nullptr;
  // The indicator is painted from the pull state, so dropping that state needs a repaint to take
  // the indicator off the screen.
  if (pulling_) {
    pulling_ = false;
    pullDistance_ = 0;
    viewport()->update();
  }
}

// ---- hit testing and pointer input ----

DataRowBase* DataGrid::rowAt(const QPointF& pos, QPointF* rowLocal) {
  // Building comes first so that the bounds tested below belong to the current rows, not to those
  // from before a pending change.
  build();
  if (DataRowBase* header = headerRow()) {
    const GridParentData& pd = header->parentData;
    // A header without width is passed over. The range is half open: at offset 0 and height 40 it
    // takes y from 0 up to, but not including, 40.
    if (pd.width > 0 && pos.y() >= pd.offset.y() && pos.y() < pd.offset.y() + pd.height) {
      if (rowLocal) *rowLocal = pos - pd.offset;
      return header;
    }
  }
  const double h = headerExtent();
  // Without this check a position over the header area could reach a body row scrolled beneath it.
  if (pos.y() < h) return nullptr;
  // Body rows are hit tested in scrolled coordinates: with a header extent of 40 and a vertical
  // offset of 300, a viewport y of 100 becomes 100 - 40 + 300 = 360.
  const QPointF containerPos(pos.x() + container_->horizontalOffset(), pos.y() - h + container_->verticalOffset());
  return grid_render::hitTestContainer(bodyRows(), containerPos, rowLocal);
}

DataCellBase* DataGrid::cellAt(const QPointF& pos) {
  QPointF local;
  DataRowBase* row = rowAt(pos, &local);
  return row ? grid_render::hitTestRow(*row, local) : nullptr;
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  pressPos_ = pos;
  pressMoved_ = false;
  pressButton_ = event->button();
  QPointF local;
  DataRowBase* row = rowAt(pos, &local);
  pressRow_ = row;
  lastMovePos_ = pos;
  pressCell_ = row ? grid_render::hitTestRow(*row, local) : nullptr;
  pressViewTap_ = nullptr;
  // Remembers a press inside a view's own tap target; mouseReleaseEvent runs that view's handler
  // only if the release lands in the target too.
  if (pressCell_ && event->button() == Qt::LeftButton && pressCell_->cellType != CellType::headerCell)
    if (auto target = grid_render::tapTargetRect(configuration_, *pressCell_); target && target->contains(local))
      pressViewTap_ = pressCell_;
  if (row && configuration_.allowColumnsResizing) {
    // The cell is handed over before onPointerDown, so the controller already has it when it
    // handles the press. A press between cells passes on the row alone.
    if (pressCell_) columnResizeController_->setDataCell(pressCell_);
    columnResizeController_->onPointerDown(local, *row);
  }
  // A pull can start only with the left button, below the header, with the body scrolled to the
  // top and no refresh running. It is merely armed here; the distance comes from the moves.
  pulling_ = event->button() == Qt::LeftButton && configuration_.allowPullToRefresh && !refreshing_ &&
             pos.y() >= headerExtent() && verticalScrollBar()->value() == 0;
  pullDistance_ = 0;
  // Other buttons get no tap down; a right click is dealt with entirely on release.
  if (!pressCell_ || event->button() != Qt::LeftButton) return;
  // A view with a tap of its own takes the click; the cell's own tap does not start.
  if (pressViewTap_) return;
  if (pressCell_->cellType == CellType::headerCell)
    cell_gestures::headerCellTapDown(*pressCell_);
  else
    cell_gestures::dataCellTapDown(*pressCell_);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click has already arrived as a press; the cells tell taps
  // from double taps themselves.
  event->accept();
}

void DataGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  // While either button is held, hover is left as it was, so the highlight does not follow a drag.
  if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton))) {
    updateHover(pos);
    return;
  }
  // The controller receives the step since the last move, not the distance from the press: going
  // from x 100 to 104 to 109 passes 4, then 5.
  if (pressRow_ && pressRow_->rowType == RowType::headerRow && configuration_.allowColumnsResizing)
    columnResizeController_->onPointerMove(pos - lastMovePos_, *pressRow_);
  lastMovePos_ = pos;
  const QPointF delta = pos - pressPos_;
  // The distance is measured diagonally: a move of 12 by 12 is about 17 and still a tap, 13 by 13
  // is about 18.4 and is not. Once set, the flag stays for the whole press, so moving back does
  // not revive the tap.
  if (!pressMoved_ && std::hypot(delta.x(), delta.y()) > kTouchSlop) {
    pressMoved_ = true;
    if (pressCell_ && pressButton_ == Qt::LeftButton && pressCell_->cellType != CellType::headerCell)
      cell_gestures::dataCellTapCancel(*pressCell_);
    pressCell_ = nullptr;
    pressViewTap_ = nullptr;
  }
  if (pulling_) {
    // Dragging above the press point counts as no pull, never as a negative one.
    pullDistance_ = std::max(0.0, delta.y());
    viewport()->update();
  }
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  columnResizeController_->onPointerUp();
  // The press state moves into locals and is cleared before any tap handler runs, so a handler
  // that causes further pointer or grid work does not meet a press that is already over.
  DataCellBase* pressed = pressCell_;
  DataCellBase* viewTap = pressViewTap_;
  pressCell_ = nullptr;
  pressViewTap_ = nullptr;
  pressRow_ = nullptr;
  if (pulling_) {
    pulling_ = false;
    // A quarter of the viewport height, but at least 40: a height of 600 needs a pull of 150, a
    // height of 120 needs 40. paintRefreshIndicator computes the same value, so the two must
    // change together.
    const double threshold = std::max(kRefreshDisplacement, viewport()->height() * 0.25);
    if (pressMoved_ && pullDistance_ >= threshold) {
      pullDistance_ = 0;
      startRefresh();
      return;
    }
    pullDistance_ = 0;
    viewport()->update();
  }
  // A pull that fell short also arrives here. If it passed the slop it ends now, while a press
  // that barely moved can still be a tap.
  if (!pressed || pressMoved_ || event->button() != pressButton_) return;
  if (viewTap) {
    QPointF local;
    DataRowBase* row = rowAt(pos, &local);
    if (row && grid_render::hitTestRow(*row, local) == viewTap) {
      const auto target = grid_render::tapTargetRect(configuration_, *viewTap);
      // Copied: the handler may rebuild the row and its views.
      const std::function<void()> onTap = viewTap->columnElement ? viewTap->columnElement->child.onTap : nullptr;
      if (target && target->contains(local) && onTap) onTap();
    }
    return;
  }
  // A tap counts only when it ends on the cell it began on; otherwise the tap started by the press
  // is withdrawn.
  if (cellAt(pos) != pressed) {
    if (pressButton_ == Qt::LeftButton && pressed->cellType != CellType::headerCell)
      cell_gestures::dataCellTapCancel(*pressed);
    return;
  }
  if (event->button() == Qt::RightButton) {
    if (pressed->cellType == CellType::headerCell)
      cell_gestures::headerCellSecondaryTapUp(*pressed);
    else
      cell_gestures::dataCellSecondaryTapUp(*pressed);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (pressed->cellType == CellType::headerCell)
    cell_gestures::headerCellTapUp(*pressed, QApplication::doubleClickInterval());
  else
    cell_gestures::dataCellTapCompleted(*pressed);
}

void DataGrid::updateHover(const QPointF& pos) {
  QPointF local;
  DataRowBase* row = rowAt(pos, &local);
  DataCellBase* cell = row ? grid_render::hitTestRow(*row, local) : nullptr;
  if (row && configuration_.allowColumnsResizing) {
    if (cell) columnResizeController_->setDataCell(cell);
    columnResizeController_->onPointerEnter(local, *row);
  }
  // Read after onPointerEnter, so the highlights below follow the controller's latest state; both
  // are suppressed during a resize.
  const bool resizing = columnResizeController_->isResizing;
  DataRowBase* hoverRow = (row && row->rowType == RowType::dataRow && !resizing && configuration_.isDesktop) ? row : nullptr;
  if (hoverRow != hoveredRow_) {
    // With a hover text style of its own a row restyles its cells on enter and exit.
    const bool restyle = configuration_.dataGridThemeHelper.rowHoverTextStyle != configuration_.cellTextStyle();
    auto setHovered = [&](DataRowBase* r, bool on) {
      if (!r) return;
      r->isHoveredRow = on;
      if (!restyle) return;
      r->rowIndexChanged();
      if (attachedSource_) attachedSource_->notifyWithDataGridPropertyChangeListeners(QStringLiteral("hoverOnCell"));
    };
    // The member changes before the callbacks, so listeners notified from them already find the
    // new row. The old row is cleared first; with restyling on, going straight from one row to
    // another notifies twice.
    DataRowBase* old = hoveredRow_;
    hoveredRow_ = hoverRow;
    setHovered(old, false);
    setHovered(hoverRow, true);
    viewport()->update();
  }
  DataCellBase* headerCell = (cell && cell->cellType == CellType::headerCell && !resizing) ? cell : nullptr;
  if (headerCell != hoveredHeaderCell_) {
    if (hoveredHeaderCell_) hoveredHeaderCell_->isHovered = false;
    hoveredHeaderCell_ = headerCell;
    if (hoveredHeaderCell_) hoveredHeaderCell_->isHovered = true;
    viewport()->update();
  }
  viewport()->setCursor(columnResizeController_->showResizeCursor ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void DataGrid::clearHover() {
  if (hoveredRow_) hoveredRow_->isHoveredRow = false;
  if (hoveredHeaderCell_) hoveredHeaderCell_->isHovered = false;
  // Tested before the pointers are reset, as afterwards nothing would tell whether a highlight was
  // showing.
  if (hoveredRow_ || hoveredHeaderCell_) viewport()->update();
  hoveredRow_ = nullptr;
  hoveredHeaderCell_ = nullptr;
}

void DataGrid::leaveEvent(QEvent* event) {
  clearHover();
  QAbstractScrollArea::leaveEvent(event);
}

// ---- pull to refresh ----

void DataGrid::startRefresh() {
  if (refreshing_ || !attachedSource_) return;
  // Set before handleRefresh is called, because a refresh that finishes at once may clear it
  // straight away. While set, it keeps mousePressEvent from arming another pull.
  refreshing_ = true;
  viewport()->update();
  // The grid is passed as context, so the callback is dropped if the grid is destroyed before the
  // refresh ends.
  QCoro::connect(attachedSource_->handleRefresh(), this, [this] {
    refreshing_ = false;
    viewport()->update();
  });
}

void DataGrid::paintRefreshIndicator(QPainter& p) {
  if (!refreshing_ && !(pulling_ && pullDistance_ > 0)) return;
  const double threshold = std::max(kRefreshDisplacement, viewport()->height() * 0.25);
  // A pull of 75 against a threshold of 150 gives 0.5: the disc sits 20 below the header and the
  // arc spans 150 degrees. A running refresh is drawn at full progress.
  const double progress = refreshing_ ? 1.0 : std::min(1.0, pullDistance_ / threshold);
  const double h = headerExtent();
  const double y = h + (refreshing_ ? kRefreshDisplacement : kRefreshDisplacement * progress);
  const QPointF centre(viewport()->width() / 2.0, y);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(configuration_.dataGridThemeHelper.backgroundColor);
  p.drawEllipse(centre, 18, 18);
  QPen pen(configuration_.dataGridThemeHelper.columnResizeIndicatorColor, kRefreshStrokeWidth);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF arc(centre.x() - 10, centre.y() - 10, 20, 20);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
  // therefore starts at the top and runs clockwise, up to 300 degrees, which leaves a gap.
  p.drawArc(arc, 90 * 16, static_cast<int>(-300 * 16 * progress));
  p.restore();
}

}  // namespace tallora
