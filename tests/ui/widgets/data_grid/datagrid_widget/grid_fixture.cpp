/*
 * Turns a line and column into a viewport point inside the part of that cell that can be seen.
 */
#include "grid_fixture.h"

#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::test {

QPoint GridHarness::cellCentre(int line, int column) {
  grid->ensureLayout();
  VisualContainerHelper& c = grid->container();
  const VisibleLineInfo* r = c.scrollRows().getVisibleLineAtLineIndex(line);
  const VisibleLineInfo* col = c.scrollColumns().getVisibleLineAtLineIndex(column);
  // A line missing from the visible lines gives (-1, -1), so scroll it into view first.
  if (!r || !col) return QPoint(-1, -1);
  const double y = (r->clippedOrigin + r->clippedCorner()) / 2;
  const double x = (col->clippedOrigin + col->clippedCorner()) / 2;
  return QPoint(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace tallora::test
