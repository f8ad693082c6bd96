#pragma once

// The colours the grid takes from the application theme. The page framework fills them (it
// knows the theme); until it does, or for a grid outside any page, the defaults below apply.

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace tallora {

struct GridTheme {
  bool dark = false;
  QColor onSurface = QColor(0xFF000000);  // the colour scheme's on-surface colour
  QColor primary = QColor(0xFF2196F3);    // the colour scheme's primary colour
  QColor background = QColor(0xFFFFFFFF); // fill of the grid's scrolling body
  QColor textColor = QColor(0xFF000000);  // header label colour (white in the dark theme)
  // The grid theme around the grid; none means the grid's own fallback (on-surface at 0.12
  // for lines, 0.08 for the selection).
  std::optional<QColor> gridLineColor;
  std::optional<QColor> selectionColor;

  bool operator==(const GridTheme&) const = default;
};

// The colour with the given opacity (0 to 1).
QColor colorWithOpacity(QColor c, double opacity);

// The application's own colours: light theme, app-bar colour 0xFF324465 at half opacity for
// the grid lines, light blue (dark theme: blue grey) for the selected row.
GridTheme defaultGridTheme(bool dark = false);

// The page framework installs a resolver that answers the theme for a grid in its window.
using GridThemeResolver = std::function<GridTheme(const QWidget* grid)>;
void setGridThemeResolver(GridThemeResolver resolver);
GridTheme resolveGridTheme(const QWidget* grid);

}  // namespace tallora
