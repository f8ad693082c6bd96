/*
 * Derives the grid's colours, text styles and fonts from a theme, using its on-surface colour at
 * fixed opacities unless the theme sets its own grid line or selection colour. The header and cell
 * styles are computed at each call, so a changed colour scheme shows at the next read.
 */
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"

namespace tallora {

QFont TextStyle::font() const {
  QFont f(fontFamily);
  // Pixel sizes are whole numbers, so a fractional size is cut: 14.5 gives 14.
  f.setPixelSize(static_cast<int>(fontSize));
  f.setWeight(static_cast<QFont::Weight>(fontWeight));
  return f;
}

DataGridThemeHelper::DataGridThemeHelper(const GridTheme& theme) {
  const QColor& on = theme.onSurface;
  gridLineColor = theme.gridLineColor.value_or(colorWithOpacity(on, 0.12));
  selectionColor = theme.selectionColor.value_or(colorWithOpacity(on, 0.08));
  currentCellColor = colorWithOpacity(on, 0.26);
  frozenPaneLineColor = colorWithOpacity(on, 0.38);
  sortIconColor = colorWithOpacity(on, 0.6);
  headerHoverColor = colorWithOpacity(on, 0.04);
  columnResizeIndicatorColor = theme.primary;
  rowHoverColor = colorWithOpacity(on, 0.04);
  rowHoverTextStyle = TextStyle{colorWithOpacity(on, 0.87), 14, 400};
  backgroundColor = theme.background;
}

TextStyle DataGridConfiguration::headerTextStyle() const {
  return TextStyle{colorWithOpacity(colorScheme.onSurface, 0.87), 14, 500};
}

TextStyle DataGridConfiguration::cellTextStyle() const {
  return TextStyle{colorWithOpacity(colorScheme.onSurface, 0.87), 14, 400};
}

}  // namespace tallora
