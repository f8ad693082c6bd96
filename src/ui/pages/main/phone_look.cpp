/*
 * Draws the phone frame's backdrops and icons with plain painter calls inside a box the caller
 * gives. Each backdrop tests the dark look first, then a coloured theme, and keeps the blue
 * gradient for the normal look. Icons go through Grid, which maps 24 drawing units onto the box
 * and puts the painter back afterwards. barHeightAt and the constants in the header tie these
 * drawings to the layout of the home tab.
 */
#include "ui/pages/main/phone_look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "ui/widgets/theme.h"

namespace tallora::phone_look {

namespace {

const QColor kBandStart = argb(0xFF5793FA);
const QColor kBandEnd = argb(0xFF4647FA);
const QColor kDarkBlock = argb(0xFF18191A);

// The gradient runs from left to right only, so the colour at a given x does not depend on the
// height. Bar and strip therefore meet without a seam as long as their boxes share the same left
// edge and width.
QLinearGradient bandGradient(const QRectF& box) {
  QLinearGradient g(box.topLeft(), box.topRight());
  g.setColorAt(0, kBandStart);
  g.setColorAt(1, kBandEnd);
  return g;
}

// Icons are drawn on a 24-unit grid scaled into the box.
struct Grid {
  QPainter& p;
  QRectF box;
  // The save here is paired with the restore in the destructor, so a Grid has to be a named local
  // that lives until the drawing is done. The pen is scaled too: 1.9 units in a 21-pixel box come
  // out about 1.7 pixels wide. A box that is not square stretches the icon.
  Grid(QPainter& painter, const QRectF& b, const QColor& colour) : p(painter), box(b) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 24.0, box.height() / 24.0);
    QPen pen(colour, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
  }
  ~Grid() { p.restore(); }
};

}  // namespace

// Scroll 0 gives 100, 30 gives 70, and 44 or more gives 56; a negative scroll counts as 0.
int barHeightAt(int scroll) { return std::max(kBarCollapsed, kBarExpanded - std::max(0, scroll)); }

void paintBand(QPainter& p, const QRectF& box) {
  // Nothing is drawn in the dark look, so the caller must have filled the background already.
  if (ThemeUtils::isDark()) return;
  if (ThemeUtils::isNormal())
    p.fillRect(box, bandGradient(box));
  else
    p.fillRect(box, ThemeUtils::getBackgroundThemeColor());
}

void paintBarBackdrop(QPainter& p, const QRectF& box) {
  if (ThemeUtils::isDark()) {
    p.fillRect(box, kDarkBlock);
    return;
  }
  if (!ThemeUtils::isNormal()) {
    p.fillRect(box, ThemeUtils::getBackgroundThemeColor());
    return;
  }
  p.fillRect(box, bandGradient(box));
  // Two soft discs of light, so the band is not a flat sheet.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 22));
  // For a box 125 high the radius is 112.5. The second disc's centre lies about 62 below the
  // bottom edge, so only its upper 51 or so reach into the box.
  const qreal r = box.height() * 0.9;
  p.drawEllipse(QPointF(box.right() - r * 0.35, box.top() + r * 0.15), r, r);
  p.setBrush(QColor(255, 255, 255, 14));
  p.drawEllipse(QPointF(box.left() + box.width() * 0.3, box.bottom() + r * 0.55), r, r);
  p.restore();
}

void paintStripBackdrop(QPainter& p, const QRectF& box) {
  if (ThemeUtils::isDark()) {
    p.fillRect(box, kDarkBlock);
    return;
  }
  if (!ThemeUtils::isNormal()) {
    p.fillRect(box, ThemeUtils::getBackgroundThemeColor());
    return;
  }
  // The band runs on under the top of the card, then the page shows.
  p.fillRect(box, ThemeExtension::backgroundColor());
  // The band reaches 115 - 100 = 15 pixels into the strip; on a 70-pixel strip the other 55 show
  // the page background.
  const QRectF top(box.left(), box.top(), box.width(), std::min<qreal>(box.height(), kBandHeight - kBarExpanded));
  p.fillRect(top, bandGradient(box));
}

QColor cardColor() { return ThemeUtils::isDark() ? argb(0xFF303233) : QColor(Qt::white); }

QColor activeTabTint() { return ThemeUtils::isDark() ? argb(0xFF3F7AE0) : argb(0xFF4688FA); }

QColor inactiveTabColor() { return ThemeUtils::isDark() ? QColor(Qt::white) : argb(0xFF999999); }

void paintTabIcon(QPainter& p, int index, const QRectF& box, const QColor& colour) {
  Grid g(p, box, colour);
  switch (index) {
    case 0: {  // a house
      QPainterPath roof;
      roof.moveTo(2.5, 11.5);
      roof.lineTo(12, 3.5);
      roof.lineTo(21.5, 11.5);
      p.drawPath(roof);
      QPainterPath body;
      body.moveTo(5, 9.5);
      body.lineTo(5, 20.5);
      body.lineTo(19, 20.5);
      body.lineTo(19, 9.5);
      p.drawPath(body);
      p.drawRect(QRectF(10, 14.5, 4, 6));
      break;
    }
    case 1: {  // the queue: three rows with their marks
      for (qreal y : {6.0, 12.0, 18.0}) {
        p.drawLine(QPointF(9, y), QPointF(21, y));
        p.drawEllipse(QPointF(4.5, y), 1.3, 1.3);
      }
      break;
    }
    case 2: {  // a magnifier over a line of text
      p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
      // The handle starts just outside the lens, whose rim on that diagonal is at about 15.1.
      p.drawLine(QPointF(15.4, 15.4), QPointF(21, 21));
      p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
      break;
    }
    case 3: {  // a bar chart
      p.drawLine(QPointF(3, 21), QPointF(21, 21));
      p.drawRect(QRectF(5, 12, 3.2, 9));
      p.drawRect(QRectF(10.4, 5, 3.2, 16));
      p.drawRect(QRectF(15.8, 9, 3.2, 12));
      break;
    }
    default: {  // a gear
      p.drawEllipse(QPointF(12, 12), 6.4, 6.4);
      p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
      // Eight short strokes, 45 degrees apart, run from radius 6.6 to 9.6, just beyond the 6.4
      // rim. Flat caps keep the teeth square, and Grid's restore undoes the changed pen.
      QPen teeth = p.pen();
      teeth.setWidthF(3.0);
      teeth.setCapStyle(Qt::FlatCap);
      p.setPen(teeth);
      for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        p.drawLine(QPointF(12 + 6.6 * qCos(a), 12 + 6.6 * qSin(a)), QPointF(12 + 9.6 * qCos(a), 12 + 9.6 * qSin(a)));
      }
      break;
    }
  }
}

void paintRefreshIcon(QPainter& p, const QRectF& box, const QColor& colour) {
  Grid g(p, box, colour);
  const QRectF ring(5, 5, 14, 14);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
  // sweep runs from 60 to 350 degrees and leaves a gap of 70.
  p.drawArc(ring, 60 * 16, 290 * 16);  // open at the top right
  // The arrow head at the end of the arc, pointing on round the circle.
  const qreal a = qDegreesToRadians(60.0);
  // The sine is subtracted because y grows downwards; the tip lands at about (15.5, 5.9), on the
  // ring at 60 degrees.
  const QPointF tip(12 + 7 * qCos(a), 12 - 7 * qSin(a));
  QPainterPath head;
  head.moveTo(tip + QPointF(-4.2, -1.6));
  head.lineTo(tip);
  head.lineTo(tip + QPointF(-0.6, 4.4));
  p.drawPath(head);
}

}  // namespace tallora::phone_look
