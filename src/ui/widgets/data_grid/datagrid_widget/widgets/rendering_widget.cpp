/*
 * Lays out, paints and hit-tests the pooled rows and cells. layoutContainer stores each row's
 * rectangle and clip in its parentData, relative to the container, and layoutRow does the same for
 * the cells, relative to their row. Painting and hit testing take positions from these stored
 * results, so layout has to run again once lines, scroll offsets or bindings change. paintRow
 * fills the background and hands each cell to paintCell, which draws grid lines and content. The
 * check box drawn and its tap target come from the same geometry helpers.
 */
#include "ui/widgets/data_grid/datagrid_widget/widgets/rendering_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_helper.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::grid_render {

namespace {

const QColor kAlmostTransparent(0, 0, 0, 0);  // transparent at opacity 0.0001 paints nothing

double headerExtentOf(DataGridConfiguration& c) {
  const int headerIndex = grid_helper::getHeaderIndex(c);
  return c.container->scrollRows().rangeToRegionPoints(0, headerIndex)[1].length();
}

// Intersecting keeps the clip already set by the caller; replacing it would let a cell paint over
// areas the outer clip cuts off.
void clipTo(QPainter& p, const QRectF& r) { p.setClipRect(r, Qt::IntersectClip); }

QRectF checkBoxRect(const GridCellView& v, const QRectF& inner) {
  // The box is at most 18 wide and shrinks to fit: an inner area of 100 by 12 gives a side of 12.
  // It is centred vertically whatever the alignment says.
  const double side = std::min(18.0, std::min(inner.width(), inner.height()));
  QRectF r(0, 0, side, side);
  if (v.alignment & Qt::AlignLeft)
    r.moveLeft(inner.left());
  else if (v.alignment & Qt::AlignRight)
    r.moveRight(inner.right());
  else
    r.moveLeft(inner.center().x() - side / 2);
  r.moveTop(inner.center().y() - side / 2);
  return r;
}

// The part of a cell box inside its grid lines.
QRectF contentBox(const DataGridConfiguration& c, const DataCellBase& cell, const QRectF& box) {
  // Grid lines are painted inside the cell box, so the content gives up one stroke width on each
  // edge that has a line.
  const CellBorders b = _getCellBorder(c, cell);
  const double w = c.dataGridThemeHelper.gridLineStrokeWidth;
  return box.adjusted(b.start ? w : 0, b.top ? w : 0, b.end ? -w : 0, b.bottom ? -w : 0);
}

void drawText(QPainter& p, GridCellElement& e, const QRectF& box, const QColor& color) {
  const GridCellView& v = e.child;
  const QRectF inner = box.marginsRemoved(v.padding);
  if (inner.width() <= 0 || inner.height() <= 0) return;
  if (v.kind == GridCellView::Kind::checkBox) {
    const QRectF r = checkBoxRect(v, inner);
    const double side = r.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(color, 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The 2-wide pen reaches 1 to either side of its path, so the inset of 1 keeps the stroke
    // inside r.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    if (v.checked) {
      QPainterPath tick;
      // The tick scales with the box: for a side of 18 it runs from (3.96, 9.36) over (7.56,
      // 12.96) to (14.04, 5.4), measured from the top left corner.
      tick.moveTo(r.left() + side * 0.22, r.top() + side * 0.52);
      tick.lineTo(r.left() + side * 0.42, r.top() + side * 0.72);
      tick.lineTo(r.left() + side * 0.78, r.top() + side * 0.30);
      p.drawPath(tick);
    }
    p.restore();
    return;
  }
  if (v.text.isEmpty()) return;
  const QFont font = e.textStyle.font();
  // The prepared text is kept for as long as the width stays the same. A new text, font or
  // alignment at an unchanged width is not noticed here, so such a change needs layoutWidth reset
  // or a new element.
  if (e.layoutWidth != inner.width()) {
    // Plain text only: outside text is never rendered as markup. A cell keeps to its lines:
    // a line too long for the column ends in "…" instead of breaking over the next rows'
    // height (the full text stays the cell's spoken text).
    const QFontMetricsF metrics(font);
    QStringList lines = v.text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, inner.width());
    e.staticText.setTextFormat(Qt::PlainText);
    e.staticText.setText(lines.join(QChar::LineSeparator));
    QTextOption option(v.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::NoWrap);
    e.staticText.setTextOption(option);
    e.staticText.setTextWidth(inner.width());
    // Preparing with the cell's font makes the size read below the size in that font, which the
    // vertical alignment depends on.
    e.staticText.prepare(QTransform(), font);
    e.layoutWidth = inner.width();
  }
  const QSizeF size = e.staticText.size();
  double y = inner.top();
  // An inner height of 40 and a text height of 16 put the text 12 below the top. Taller text gets
  // a negative shift and sticks out evenly above and below, up to the clip set by paintCell.
  if (v.alignment & Qt::AlignVCenter)
    y = inner.top() + (inner.height() - size.height()) / 2;
  else if (v.alignment & Qt::AlignBottom)
    y = inner.bottom() - size.height();
  p.setFont(font);
  p.setPen(color);
  p.drawStaticText(QPointF(inner.left(), y), e.staticText);
}

}  // namespace

std::optional<QRectF> getRowClipRect(const VisibleLineInfo* line, double h, double width) {
  if (!line || !line->isClippedBody()) return std::nullopt;
  // Size 50, scrollOffset 20, no overhang and clippedSize 30 give top 50 - 30 - 0 = 20; the height
  // stays the full row height, and the excess below the row cuts nothing. With scrollOffset 10,
  // overhang 15 and clippedSize 25 the clip starts at 10 and is 25 high.
  const double s = line->size, o = line->scrollOffset, e = line->cornerOverhang, c = line->clippedSize();
  const double top = o > 0 ? s - c - e : 0;
  const double height = e > 0 ? c : h;
  return QRectF(0, top, width, height);
}

QRectF measureRowRect(DataGridConfiguration& c, DataRowBase& row, double width, std::optional<QRectF>& clip) {
  clip.reset();
  if (!row.isVisible) return QRectF();
  const VisibleLineInfo* line = c.container->scrollRows().getVisibleLineAtLineIndex(row.rowIndex);
  const double h = line ? line->size : 0;
  double top = line ? line->origin() : 0;
  top += c.container->verticalOffset();
  // Rows after the header are placed relative to the header's end: origin 100, vertical offset 300
  // and a header extent of 40 give a top of 360.
  if (row.rowIndex > grid_helper::getHeaderIndex(c)) top -= headerExtentOf(c);
  clip = getRowClipRect(line, h, width);
  return QRectF(0, top, width, h);
}

std::optional<QRectF> getCellClipRect(const VisibleLineInfo* line, double height) {
  if (!line || !line->isClippedBody()) return std::nullopt;
  const double s = line->size, o = line->scrollOffset, e = line->cornerOverhang, c = line->clippedSize();
  // Cut on both sides: size 100, overhang 20 and clippedSize 50 leave the strip from 30 to 80. Cut
  // only at the start, the strip may run past the cell's end; cut only at the end, it begins at 0.
  if (o > 0 && e > 0) return QRectF(s - c - e, 0, c, height);
  if (o > 0) return QRectF(s - c - e, 0, s, height);
  if (e > 0) return QRectF(0, 0, c, height);
  return std::nullopt;
}

QRectF measureColumnRect(DataGridConfiguration& c, DataCellBase& cell, std::optional<QRectF>& clip) {
  clip.reset();
  if (!cell.dataRow || !cell.dataRow->isVisible || !cell.isVisible) return QRectF();
  DataRowBase& row = *cell.dataRow;
  const double width = row.getColumnWidth(cell.columnIndex, cell.columnIndex + cell.columnSpan);
  // A row span reaches upward, so the height sums the lines from rowIndex - rowSpan to rowIndex.
  const double height = row.getRowHeight(cell.rowIndex - cell.rowSpan, cell.rowIndex);
  const VisibleLineInfo* line = row.getColumnVisibleLineInfo(cell.columnIndex);
  const double origin = line ? line->origin() : 0;
  const double left = origin + c.container->horizontalOffset();
  // The clip is worked out from the line of one column only, so it is not applied to stacked
  // header cells.
  if (cell.cellType != CellType::stackedHeaderCell) clip = getCellClipRect(line, height);
  return QRectF(left, 0, width, height);
}

void layoutContainer(DataGridConfiguration& c, const std::vector<DataRowBase*>& rows, double width) {
  for (DataRowBase* row : rows) {
    if (row->isVisible) {
      std::optional<QRectF> clip;
      const QRectF r = measureRowRect(c, *row, width, clip);
      // Must be stored before layoutRow runs, since that reads the row's width to decide whether
      // its cells get rectangles.
      row->parentData = GridParentData{r.topLeft(), r.width(), r.height(), clip};
      layoutRow(c, *row);
    } else {
      // Pooled rows keep their old rectangles until they are overwritten. Zeroing a hidden row
      // makes layoutRow zero its cells as well, so neither is found by a hit test.
      row->parentData = GridParentData{};
      layoutRow(c, *row);
    }
  }
}

void layoutRow(DataGridConfiguration& c, DataRowBase& row) {
  for (auto& cell : row.visibleColumns) {
    if (row.isVisible && cell->isVisible && row.parentData.width > 0) {
      std::optional<QRectF> clip;
      const QRectF r = measureColumnRect(c, *cell, clip);
      cell->parentData = GridParentData{r.topLeft(), r.width(), r.height(), clip};
    } else {
      cell->parentData = GridParentData{};
    }
  }
}

QRectF getRowRect(DataGridConfiguration& c, DataRowBase& row, const QPointF& offset, double height,
                  bool isHoveredLayer) {
  // The horizontal offset is added so that the background follows the visible part of the row.
  // With columns of 600 in a view of 800 the fill ends at 600.
  const double left = offset.x() + c.container->horizontalOffset();
  const double width = std::min(c.container->scrollColumns().totalExtent(), c.viewWidth);
  double h = height;
  if (isHoveredLayer && row.isHoveredRow &&
      (c.gridLinesVisibility == GridLinesVisibility::horizontal || c.gridLinesVisibility == GridLinesVisibility::both))
    h -= c.dataGridThemeHelper.gridLineStrokeWidth;  // keep the row's bottom grid line visible
  return QRectF(left, offset.y(), width, h);
}

void paintRow(QPainter& p, DataGridConfiguration& c, DataRowBase& row, const QPointF& offset) {
  const double height = row.parentData.height;
  if (c.gridPaint) {
    // The order of the tests sets the priority: the row type comes first, then the selection, then
    // the adapter's own color. Where no color results, the fill is fully transparent and skipped.
    std::optional<QColor> color;
    if ((row.rowType == RowType::headerRow && row.rowRegion == RowRegion::header) ||
        row.rowType == RowType::stackedHeaderRow)
      color = c.dataGridThemeHelper.headerColor;
    else if (row.rowType == RowType::footerRow)
      color = kAlmostTransparent;
    else if (row.rowType == RowType::tableSummaryRow || row.rowType == RowType::tableSummaryCoveredRow)
      color = std::nullopt;
    else if (row.isSelectedRow())
      color = c.dataGridThemeHelper.selectionColor;
    else
      color = row.dataGridRowAdapter.backgroundColor;
    const QColor fill = color.value_or(kAlmostTransparent);
    if (fill.alpha() > 0) p.fillRect(getRowRect(c, row, offset, height), fill);
    // Drawn over the background and under the cells, so text and grid lines stay on top.
    if (c.isDesktop && row.isHoveredRow)
      p.fillRect(getRowRect(c, row, offset, height, true), c.dataGridThemeHelper.rowHoverColor);
  }
  for (auto& cell : row.visibleColumns) {
    const GridParentData& pd = cell->parentData;
    if (pd.width <= 0 || pd.height <= 0) continue;
    const QPointF at = offset + pd.offset;
    if (pd.clip) {
      p.save();
      // The stored clip is relative to the cell, so it is moved to the cell's painted position.
      // Only cell clips are applied here, not the clip of the row.
      clipTo(p, pd.clip->translated(at));
      paintCell(p, c, *cell, at);
      p.restore();
    } else {
      paintCell(p, c, *cell, at);
    }
  }
}

void paintCell(QPainter& p, DataGridConfiguration& c, DataCellBase& cell, const QPointF& offset) {
  const QRectF box(offset, QSizeF(cell.parentData.width, cell.parentData.height));
  // Comes before the element test, so a header cell without an element still shows its hover
  // color.
  if (cell.cellType == CellType::headerCell && cell.isHovered && c.gridPaint)
    p.fillRect(box, c.dataGridThemeHelper.headerHoverColor);
  GridCellElement* e = cell.columnElement.get();
  if (!e) return;
  p.save();
  clipTo(p, box);
  const CellBorders b = _getCellBorder(c, cell);
  const double w = c.dataGridThemeHelper.gridLineStrokeWidth;
  const QColor line = c.dataGridThemeHelper.gridLineColor;
  // Each line lies within the cell's own box: with a box 100 wide and a stroke of 1, the end line
  // covers 99 to 100 and stays off the next cell.
  if (b.bottom) p.fillRect(QRectF(box.left(), box.bottom() - w, box.width(), w), line);
  if (b.end) p.fillRect(QRectF(box.right() - w, box.top(), w, box.height()), line);
  if (b.top) p.fillRect(QRectF(box.left(), box.top(), box.width(), w), line);
  if (b.start) p.fillRect(QRectF(box.left(), box.top(), w, box.height()), line);
  const QRectF content = contentBox(c, cell, box);
  // A color set on the cell's view wins over that of its text style.
  const QColor color = e->child.color.value_or(e->textStyle.color);
  drawText(p, *e, content, color);
  p.restore();
}

std::optional<QRectF> tapTargetRect(DataGridConfiguration& c, DataCellBase& cell) {
  const GridCellElement* e = cell.columnElement.get();
  // Only a check box with a tap handler has a target of its own; for other cells the result is
  // empty.
  if (!e || !e->child.onTap || e->child.kind != GridCellView::Kind::checkBox) return std::nullopt;
  const GridParentData& pd = cell.parentData;
  if (pd.width <= 0 || pd.height <= 0) return std::nullopt;
  // Built from the cell's offset alone, so the result is in row coordinates, like the position
  // given to hitTestRow.
  const QRectF inner = contentBox(c, cell, QRectF(pd.offset, QSizeF(pd.width, pd.height))).marginsRemoved(e->child.padding);
  if (inner.width() <= 0 || inner.height() <= 0) return std::nullopt;
  return checkBoxRect(e->child, inner);
}

DataRowBase* hitTestContainer(const std::vector<DataRowBase*>& rows, const QPointF& position, QPointF* local) {
  // Walks backward so that the row painted last wins. QRectF::contains includes the edges, so a
  // point at y 40 lies in both a row from 0 to 40 and one from 40 to 80, and the later in the list
  // is returned.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    DataRowBase* row = *it;
    const GridParentData& pd = row->parentData;
    if (pd.width <= 0 || pd.height <= 0) continue;
    const QPointF l = position - pd.offset;
    // The clip is relative to the row, so it is tested with the local point; a spot scrolled under
    // the header or cut off does not hit the row.
    if (pd.clip && !pd.clip->contains(l)) continue;
    if (!QRectF(0, 0, pd.width, pd.height).contains(l)) continue;
    if (local) *local = l;
    return row;
  }
  return nullptr;
}

DataCellBase* hitTestRow(DataRowBase& row, const QPointF& position) {
  // Expects the row-local point that hitTestContainer writes to local, and searches backward
  // against the paint order of paintRow.
  for (auto it = row.visibleColumns.rbegin(); it != row.visibleColumns.rend(); ++it) {
    DataCellBase* cell = it->get();
    const GridParentData& pd = cell->parentData;
    if (pd.width <= 0 || pd.height <= 0) continue;
    const QPointF l = position - pd.offset;
    if (pd.clip && !pd.clip->contains(l)) continue;
    if (QRectF(0, 0, pd.width, pd.height).contains(l)) return cell;
  }
  return nullptr;
}

}  // namespace tallora::grid_render
