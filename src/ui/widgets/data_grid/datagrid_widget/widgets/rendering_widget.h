#pragma once

// The grid's render layer: lays out, paints and hit-tests the generated rows and cells from
// the visible lines of both axes. Rows live in the container below the header, whose
// coordinates start just below the header and scroll with the body; cells live in their row,
// whose coordinates span the whole scrolled content width.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;

namespace tallora {

class DataRowBase;
class DataCellBase;
struct DataGridConfiguration;
struct VisibleLineInfo;

namespace grid_render {

// Row rectangle in container coordinates (step 1), and the row's clip in its own coordinates.
QRectF measureRowRect(DataGridConfiguration& c, DataRowBase& row, double width, std::optional<QRectF>& clip);
std::optional<QRectF> getRowClipRect(const VisibleLineInfo* line, double height, double width);
// Cell rectangle in row coordinates, and the cell's clip in its own coordinates.
QRectF measureColumnRect(DataGridConfiguration& c, DataCellBase& cell, std::optional<QRectF>& clip);
std::optional<QRectF> getCellClipRect(const VisibleLineInfo* line, double height);

// Lays out the container's rows (each visible row gets its rectangle, the others 0 x 0).
void layoutContainer(DataGridConfiguration& c, const std::vector<DataRowBase*>& rows, double width);
// Lays out the cells of a row whose own size is `rowSize`.
void layoutRow(DataGridConfiguration& c, DataRowBase& row);

// The rectangle the row's background fills, at `offset` in painter coordinates.
QRectF getRowRect(DataGridConfiguration& c, DataRowBase& row, const QPointF& offset, double height,
                  bool isHoveredLayer = false);
void paintRow(QPainter& p, DataGridConfiguration& c, DataRowBase& row, const QPointF& offset);
void paintCell(QPainter& p, DataGridConfiguration& c, DataCellBase& cell, const QPointF& offset);

// Where a view with a tap of its own (a check box) takes it, in its row's coordinates.
std::optional<QRectF> tapTargetRect(DataGridConfiguration& c, DataCellBase& cell);

// The row under a point in container coordinates (rows tested from the last to the first),
// and the cell under a point in that row's coordinates.
DataRowBase* hitTestContainer(const std::vector<DataRowBase*>& rows, const QPointF& position, QPointF* local);
DataCellBase* hitTestRow(DataRowBase& row, const QPointF& position);

}  // namespace grid_render
}  // namespace tallora
