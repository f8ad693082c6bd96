/*
 * Builds a menu picture at the screen's pixel density: the named asset scaled inside a square of
 * the given size, or a ring with one character when the name is empty or the lookup gives a null
 * pixmap.
 */
#include "ui/widgets/menu_icon.h"

#include <QGuiApplication>
#include <QPainter>

#include "ui/widgets/image_utils.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

QChar firstCharacter(const QString& caption) {
  for (const QChar c : caption)
    if (!c.isSpace()) return c;
  return QChar(u'•');
}

}  // namespace

QPixmap menuIcon(const QString& assetName, const QString& caption, int size, const QColor& tint) {
  const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  const QPixmap asset = assetName.isEmpty() ? QPixmap() : ImageUtils::getAssetImage(assetName);
  if (!asset.isNull()) {
    QPixmap scaled = asset.scaled(QSize(size, size) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    return tint.isValid() ? ImageUtils::tinted(scaled, tint) : scaled;
  }
  // The buffer is sized in device pixels, and the ratio is set before the painter opens, so all
  // drawing below stays in logical units: size 24 at ratio 2 gives 48 x 48 pixels.
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = tint.isValid() ? tint : ThemeUtils::getTextColor();
  p.setPen(QPen(colour, qMax(1.5, size / 14.0)));
  const qreal inset = size / 14.0;
  p.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
  QFont f = p.font();
  // Integer arithmetic with a floor of 8: size 28 gives 15 pixels, size 14 would give 7 and takes
  // 8.
  f.setPixelSize(qMax(8, size * 11 / 20));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(firstCharacter(caption)));
  return pm;
}

}  // namespace tallora
