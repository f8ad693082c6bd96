/*
 * Paints the two halves of a dialog card: a header picture with rounded top corners and a body
 * with rounded bottom corners. Both take their outline from halfRounded(), so the halves meet
 * along straight edges. The header loads its picture once at construction and falls back to a
 * gradient of the theme's main colour when the picture is null.
 */
#include "ui/widgets/dialog_header_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/framework/theme.h"
#include "ui/widgets/spoken.h"

namespace tallora {
namespace {

constexpr qreal kRadius = 8;

// A rectangle with only its top (or only its bottom) corners rounded.
QPainterPath halfRounded(const QRectF& r, bool top) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(r, kRadius, kRadius);
  path.addRect(top ? r.adjusted(0, kRadius, 0, 0) : r.adjusted(0, 0, 0, -kRadius));
  return path.simplified();
}

}  // namespace

DialogHeaderImage::DialogHeaderImage(const QString& asset, ImageFormat format, QWidget* parent)
    : QWidget(parent), picture_(ImageUtils::getAssetImage(asset, format)) {
  setFixedHeight(120);
  Spoken::hide(this);
}

void DialogHeaderImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipPath(halfRounded(rect(), true));
  if (!picture_.isNull()) {
    // A 300x100 picture in a 300x120 header needs factors 1 and 1.2; the larger one is used,
    // giving 360x120 drawn at x -30.
    const QPixmap scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    return;
  }
  QLinearGradient g(0, 0, width(), height());
  const QColor main = ThemeUtils::themeMainColor();
  g.setColorAt(0, main.lighter(130));
  g.setColorAt(1, main);
  p.fillRect(rect(), g);
}

DialogBodyCard::DialogBodyCard(QWidget* parent) : QWidget(parent) {}

void DialogBodyCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(halfRounded(rect(), false), ThemeExtension::dialogBackgroundColor());
}

void DialogBodyCard::mousePressEvent(QMouseEvent* e) { e->accept(); }

}  // namespace tallora
