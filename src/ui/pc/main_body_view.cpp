/*
 * Paints one tile per menu item and lays the tiles out in a vertically scrolling grid. The
 * constructor creates the tiles once; after that placeTiles only moves and sizes them, on show, on
 * a resize of the viewport or window, and on a theme change. The column count comes from the
 * window's width but the tile width from the viewport's, which is why both are watched. A click
 * hands the tile's item to MainPcProvider::openItem.
 */
#include "ui/pc/main_body_view.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

#include "ui/pages/main/main_pc_provider.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

constexpr int kTileWidthUnit = 250;
constexpr qreal kAspect = 1.6;  // tile width : height
constexpr qreal kRadius = 14;
constexpr int kOuterMargin = 1;
constexpr int kInnerMargin = 20;
constexpr int kIconWidth = 35;

QColor tileColour(bool hovered) {
  if (ThemeUtils::isDark()) return hovered ? argb(0xFF34363A) : argb(0xFF242526);
  return hovered ? argb(0xFFEEF2F8) : argb(0xFFFFFFFF);
}

}  // namespace

MainBodyTile::MainBodyTile(const HomeItem& item, QWidget* parent) : TapButton(parent), item_(item) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  Spoken::setLabel(this, item_.title.value_or(QString()));
}

void MainBodyTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kOuterMargin, kOuterMargin, -kOuterMargin, -kOuterMargin);
  QPainterPath path;
  path.addRoundedRect(card, kRadius, kRadius);
  p.fillPath(path, tileColour(isHovered()));
  if (hasFocus()) {
    p.setPen(QPen(ThemeExtension::primaryColor(), 2));
    p.drawPath(path);
  }

  const QRectF inner = card.adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
  // The icon takes 7/11 of the inner height and the caption the rest. A tile 250 wide is 156.25
  // high, which leaves 114.25 inside both margins: about 72.7 for the icon and 41.5 for the
  // caption.
  const qreal iconHeight = inner.height() * 7 / 11;
  const QString icon = ThemeUtils::isDark() ? item_.darkIcon.value_or(item_.icon.value_or(QString()))
                                            : item_.icon.value_or(QString());
  const QString asset = icon.isEmpty() ? QStringLiteral("shop/txzh") : icon;
  // The icon shrinks with a low tile but keeps at least 8 pixels, because the inner height turns
  // negative when the tile is smaller than its margins.
  const int side = qMax(8, qMin(kIconWidth, static_cast<int>(iconHeight)));
  const QPixmap pm = menuIcon(asset, item_.title.value_or(QString()), side);
  const QPointF at(inner.center().x() - side / 2.0, inner.top() + (iconHeight - side) / 2.0);
  p.drawPixmap(at, pm);

  QFont f = font();
  f.setPixelSize(16);
  p.setFont(f);
  p.setPen(ThemeUtils::getTextColor());
  const QRectF caption(inner.left(), inner.top() + iconHeight, inner.width(), inner.height() - iconHeight);
  p.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, item_.title.value_or(QString()));
}

MainBodyView::MainBodyView(QList<HomeItem> items, QWidget* parent) : QWidget(parent), items_(std::move(items)) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addSpacing(20);
  lay->addSpacing(20);

  area_ = new QScrollArea(this);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setFocusPolicy(Qt::NoFocus);  // the tiles take the focus, not the area around them
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // placeTiles fixes the grid's size itself; a grid higher than the viewport is what makes the
  // area scroll.
  area_->setWidgetResizable(false);
  grid_ = new QWidget();
  grid_->setAutoFillBackground(true);
  area_->setWidget(grid_);
  QScroller::grabGesture(area_->viewport(), QScroller::TouchGesture);
  lay->addWidget(area_, 1);

  for (const HomeItem& item : items_) {
    auto* tile = new MainBodyTile(item, grid_);
    connect(tile, &QAbstractButton::clicked, this, [this, item] { MainPcProvider::openItem(item, this); });
    tiles_.append(tile);
  }
  area_->viewport()->installEventFilter(this);
  // The grid's background is a palette colour set in placeTiles, so a new theme needs that call
  // again. Only a visible page takes the focus back to its first tile.
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] {
    placeTiles();
    if (isVisible()) focusFirst();
  });
}

// A width of 999 gives 3 columns and 1000 gives 4. Below 250 the division gives 0, and the minimum
// of 1 keeps placeTiles from dividing by zero.
int MainBodyView::columnsFor(int windowWidth) { return qMax(1, windowWidth / kTileWidthUnit); }

void MainBodyView::focusFirst() {
  if (!tiles_.isEmpty()) tiles_.first()->setFocus(Qt::OtherFocusReason);
}

void MainBodyView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The window is looked up on show, when the view sits in its final parent. Installing the same
  // filter on later shows does not make it run twice.
  if (QWidget* w = window(); w && w != this) w->installEventFilter(this);
  placeTiles();
  focusFirst();
}

bool MainBodyView::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::Resize) {
    if (obj == area_->viewport()) {
      placeTiles();
    } else if (obj == window() && isVisible()) {
      // Hidden pages skip this, since showEvent places their tiles anyway. The viewport may still
      // have its old width here; its own resize event then places the tiles again.
      placeTiles();
      focusFirst();
    }
  }
  return QWidget::eventFilter(obj, ev);
}

void MainBodyView::placeTiles() {
  QPalette pal = grid_->palette();
  pal.setColor(QPalette::Window, ThemeExtension::backgroundColor());
  grid_->setPalette(pal);
  columns_ = columnsFor(window()->width());
  const int width = area_->viewport()->width();
  const qreal tileW = static_cast<qreal>(width) / columns_;
  const qreal tileH = tileW / kAspect;
  for (int i = 0; i < tiles_.size(); ++i) {
    const int row = i / columns_;
    const int col = i % columns_;
    // Edges are rounded, not widths, so neighbours meet without gap or overlap. A viewport of 800
    // with 3 columns has edges at 0, 267, 533 and 800, giving widths of 267, 266 and 267.
    const QRect r(qRound(col * tileW), qRound(row * tileH), qRound((col + 1) * tileW) - qRound(col * tileW),
                  qRound((row + 1) * tileH) - qRound(row * tileH));
    tiles_[i]->setGeometry(r);
  }
  // Rounds up so that a part-filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3
  // rows. No tiles give 0 rows and a grid of no height.
  const int rows = (static_cast<int>(tiles_.size()) + columns_ - 1) / columns_;
  grid_->setFixedSize(width, qRound(rows * tileH));
}

}  // namespace tallora
