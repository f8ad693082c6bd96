#include "ui/widgets/data_grid/grid_theme.h"

namespace tallora {

namespace {

GridThemeResolver& resolverSlot() {
  static GridThemeResolver slot;
  return slot;
}

}  // namespace

QColor colorWithOpacity(QColor c, double opacity) {
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

GridTheme defaultGridTheme(bool dark) {
  GridTheme t;
  t.dark = dark;
  t.onSurface = dark ? QColor(0xFFFFFFFF) : QColor(0xFF000000);
  t.background = dark ? QColor(0xFF303030) : QColor(0xFFFFFFFF);
  t.textColor = dark ? QColor(0xFFFFFFFF) : QColor(0xFF000000);
  t.gridLineColor = colorWithOpacity(QColor(0xFF324465), 0.5);
  // Blue grey 600 in the dark theme, blue 100 otherwise.
  t.selectionColor = dark ? QColor(0xFF546E7A) : QColor(0xFFBBDEFB);
  return t;
}

void setGridThemeResolver(GridThemeResolver resolver) { resolverSlot() = std::move(resolver); }

GridTheme resolveGridTheme(const QWidget* grid) {
  if (const auto& r = resolverSlot()) return r(grid);
  return defaultGridTheme();
}

}  // namespace tallora
