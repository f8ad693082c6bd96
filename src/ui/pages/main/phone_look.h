#pragma once

// The drawn look of the phone-size main frame: the colour band behind the home tab, the
// backdrops of its collapsing bar and pinned strip, the bottom bar's tab icons and the
// settings header's refresh icon. All drawn here (no pictures carried), in the theme's
// colours; the widgets that use them stay spoken and focusable on their own.

#include <QColor>
#include <QRectF>

class QPainter;

namespace tallora::phone_look {

// The home tab's collapsing bar: 100 high at the top of the list, 56 once collapsed.
constexpr int kBarExpanded = 100;
constexpr int kBarCollapsed = 56;
// The pinned strip with the top group of tiles under the bar.
constexpr int kStripHeight = 70;
// The colour band behind the top of the home tab.
constexpr int kBandHeight = 115;

// The bar's height when the home list is scrolled by `scroll` pixels: it shrinks with the
// list until it is collapsed, then stays pinned.
int barHeightAt(int scroll);

// The band behind the home tab (none in the dark look).
void paintBand(QPainter& p, const QRectF& box);
// The collapsing bar's backdrop, drawn over `box` (taller than the bar; pinned, it moves up
// as the bar collapses).
void paintBarBackdrop(QPainter& p, const QRectF& box);
// The pinned strip's backdrop.
void paintStripBackdrop(QPainter& p, const QRectF& box);
// The card behind the top group of tiles.
QColor cardColor();

// The colour of a marked tab's icon; an unmarked one takes the unmarked label colour.
QColor activeTabTint();
QColor inactiveTabColor();
// The icon of tab `index` (0 首页, 1 营业状态, 2 数据查询, 3 数据统计, 4 设置), line-drawn
// in `colour` inside `box`.
void paintTabIcon(QPainter& p, int index, const QRectF& box, const QColor& colour);
// A circular arrow: the settings header's refresh.
void paintRefreshIcon(QPainter& p, const QRectF& box, const QColor& colour);

}  // namespace tallora::phone_look
