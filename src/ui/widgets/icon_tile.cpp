/*
 * Paints a tile by hand in one pass: focus fill first, then the icon, then the wrapped title below
 * it. Subclasses supply title, icon name and fill colour through virtual methods that are asked at
 * each paint, while the sizes come from the `IconTileLook` given at construction.
 */
#include "ui/widgets/icon_tile.h"

#include <QPainter>
#include <algorithm>

#include "ui/widgets/menu_icon.h"
#include "ui/widgets/theme.h"

namespace tallora {

IconTile::IconTile(IconTileLook look, QWidget* parent) : TapButton(parent), look_(look) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

QColor IconTile::focusColor() const { return ThemeExtension::selectItemColor(); }

void IconTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hasFocus() || isHovered()) {
    if (look_.roundedFill) {
      p.setPen(Qt::NoPen);
      p.setBrush(focusColor());
      p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    } else {
      p.fillRect(rect(), focusColor());
    }
  }
  const int side = look_.iconSide;
  // With the default look a tile 100 high gives (100 - 30 - 4 - 16) / 2 = 25, and the title starts
  // at 59. A tile 52 high would give 1, which is raised to 4; a set `iconTop` is used as it is.
  const qreal top = look_.iconTop ? *look_.iconTop : std::max(4.0, (height() - side - look_.gap - look_.lineHeight) / 2.0);
  const QString icon = tileIcon();
  const QString title = tileTitle();
  p.drawPixmap(QPointF((width() - side) / 2.0, top),
               menuIcon(icon.isEmpty() ? QStringLiteral("shop/txzh") : icon, title, side));
  QFont f = font();
  f.setPixelSize(look_.textPixels);
  p.setFont(f);
  p.setPen(ThemeUtils::getTextColor());
  const qreal textTop = top + side + look_.gap;
  p.drawText(QRectF(2, textTop, width() - 4, height() - textTop), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             title);
}

}  // namespace tallora
