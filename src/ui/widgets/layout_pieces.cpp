#include "ui/widgets/layout_pieces.h"

#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

// One rounded rectangle of a soft shadow: the shadow is its layers filled outermost first.
struct ShadowLayer {
  QRectF rect;
  qreal radius;
  QColor color;
};

std::vector<ShadowLayer> shadowLayers(const QRectF& box, qreal radius, const QColor& color, qreal blur,
                                      QPointF offset) {
  std::vector<ShadowLayer> out;
  if (!color.isValid() || color.alpha() == 0 || blur <= 0) return out;
  const int steps = qMax(1, qRound(blur));
  for (int i = steps; i >= 1; --i) {
    const qreal grow = blur * i / steps / 2.0;
    QColor c = color;
    c.setAlphaF(color.alphaF() * (1.0 - qreal(i - 1) / steps) / steps * 1.5);
    out.push_back({box.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow, c});
  }
  return out;
}

// Expects the painter antialiased and without a pen.
void fillShadowLayer(QPainter& p, const ShadowLayer& l) {
  p.setBrush(l.color);
  p.drawRoundedRect(l.rect, l.radius, l.radius);
}

}  // namespace

void paintSoftShadow(QPainter& p, const QRectF& box, qreal radius, const QColor& color, qreal blur,
                     QPointF offset) {
  const std::vector<ShadowLayer> layers = shadowLayers(box, radius, color, blur, offset);
  if (layers.empty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const ShadowLayer& l : layers) fillShadowLayer(p, l);
  p.restore();
}

RoundedBox::RoundedBox(std::function<QColor()> colour, qreal radius, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), radius_(radius) {
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void RoundedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), radius_, radius_);
  p.fillPath(path, colour_ ? colour_() : QColor(Qt::transparent));
}

void RoundedBox::mousePressEvent(QMouseEvent* e) { e->accept(); }

QWidget* paddedBox(QWidget* child, QMargins margins, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(margins);
  if (child) l->addWidget(child);
  return box;
}

namespace {

constexpr int kShadowRoom = 8;
constexpr qreal kCardRadius = 8;
constexpr qreal kCardBlur = 8;
constexpr QPointF kCardShadowOffset(0, 2);
// The card's room around its box: the shadow falls down a little.
constexpr QMargins kCardRoom(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom + 2);

QRectF cardBox(QSize size) { return QRectF(QRect(QPoint(), size)).marginsRemoved(QMarginsF(kCardRoom)); }

void fillCardFace(QPainter& p, const QRectF& box, const QColor& face) {
  QPainterPath path;
  path.addRoundedRect(box, kCardRadius, kCardRadius);
  p.fillPath(path, face);
}

// The card's paths filled as they are.
void paintCardPaths(QPainter& p, QSize size, const QColor& shadow, const QColor& face) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = cardBox(size);
  paintSoftShadow(p, box, kCardRadius, shadow, kCardBlur, kCardShadowOffset);
  fillCardFace(p, box, face);
}

// The card's look drawn once on the smallest card that has all four corners and one straight
// line of each edge, each layer (the shadow's, then the face) alone on a transparent tile. A
// larger card takes the tiles' corners as they are and repeats their edge lines, layer over
// layer, so each pixel is blended as filling the paths blends it and the card looks the same.
// Filling the paths of a list's card took milliseconds: every layer covers the whole card,
// and the raster engine hands each tall fill to its thread pool and waits for it.
class CardTiles {
 public:
  CardTiles(const QColor& shadow, const QColor& face) : shadow_(shadow.rgba()), face_(face.rgba()) {
    // Past these the arcs of every layer have ended (the shadow is offset).
    left_ = kCardRoom.left() + int(kCardRadius) + qMax(0, int(kCardShadowOffset.x()));
    right_ = kCardRoom.right() + int(kCardRadius) + qMax(0, -int(kCardShadowOffset.x()));
    top_ = kCardRoom.top() + int(kCardRadius) + qMax(0, int(kCardShadowOffset.y()));
    bottom_ = kCardRoom.bottom() + int(kCardRadius) + qMax(0, -int(kCardShadowOffset.y()));
    const QSize size(left_ + 1 + right_, top_ + 1 + bottom_);
    const QRectF box = cardBox(size);
    auto tile = [&](auto fill) {
      QImage t(size, QImage::Format_ARGB32_Premultiplied);
      t.fill(Qt::transparent);
      QPainter tp(&t);
      tp.setRenderHint(QPainter::Antialiasing);
      tp.setPen(Qt::NoPen);
      fill(tp);
      tp.end();
      layers_.push_back(std::move(t));
    };
    for (const ShadowLayer& l : shadowLayers(box, kCardRadius, shadow, kCardBlur, kCardShadowOffset))
      tile([&](QPainter& tp) { fillShadowLayer(tp, l); });
    tile([&](QPainter& tp) { fillCardFace(tp, box, face); });
  }

  bool isFor(const QColor& shadow, const QColor& face) const {
    return shadow.rgba() == shadow_ && face.rgba() == face_;
  }
  QSize minimum() const { return layers_.front().size(); }

  // The card of `size` where `region` asks; the painter draws untransformed.
  void paint(QPainter& p, QSize size, const QRegion& region) const {
    const int xe = size.width() - right_, ye = size.height() - bottom_;  // the right and bottom parts
    const int te = left_ + 1, tb = top_ + 1;                               // the same in the tiles
    const QRect corners[] = {{0, 0, left_, top_}, {xe, 0, right_, top_}, {0, ye, left_, bottom_}, {xe, ye, right_, bottom_}};
    const QPoint cornerTiles[] = {{0, 0}, {te, 0}, {0, tb}, {te, tb}};
    for (int i = 0; i < 4; ++i)
      piece(p, region, corners[i], [&](const QImage& tile, const QRect& part) {
        return Drawn{tile, QRect(cornerTiles[i] + part.topLeft() - corners[i].topLeft(), part.size())};
      });
    // Each edge is its tiles' one straight line repeated across the part.
    const int across = xe - left_, down = ye - top_;
    piece(p, region, {left_, 0, across, top_}, [&](const QImage& tile, const QRect& part) {
      return Drawn{rowsOf(tile, left_, part.top(), part.size()), {}};
    });
    piece(p, region, {left_, ye, across, bottom_}, [&](const QImage& tile, const QRect& part) {
      return Drawn{rowsOf(tile, left_, tb + part.top() - ye, part.size()), {}};
    });
    piece(p, region, {0, top_, left_, down}, [&](const QImage& tile, const QRect& part) {
      return Drawn{columnsOf(tile, part.left(), top_, part.size()), {}};
    });
    piece(p, region, {xe, top_, right_, down}, [&](const QImage& tile, const QRect& part) {
      return Drawn{columnsOf(tile, te + part.left() - xe, top_, part.size()), {}};
    });
    // Inside the edges the face covers every layer, opaque.
    const QColor face = QColor::fromRgba(face_);
    for (const QRect& r : region & QRect(left_, top_, across, down)) {
      p.setClipRect(r);
      p.fillRect(r, face);
    }
    p.setClipping(false);
  }

 private:
  // What a layer puts on a part: `source` of `image` (all of it when none).
  struct Drawn {
    QImage image;
    QRect source;
  };
  // `image(tile, part)` is a layer's Drawn for `part`, the rectangle of the card the region
  // asks of `at`. Each is drawn under a clip of one rectangle: under a clip of several the
  // engine fills line by line, through the thread pool again.
  template <class Image>
  void piece(QPainter& p, const QRegion& region, const QRect& at, Image image) const {
    const QRegion here = region & at;
    if (here.isEmpty()) return;
    const QRect part = here.boundingRect();
    for (const QImage& tile : layers_) {
      const Drawn d = image(tile, part);
      const QRect source = d.source.isNull() ? d.image.rect() : d.source;
      for (const QRect& r : here) {
        p.setClipRect(r);
        p.drawImage(part.topLeft(), d.image, source);
      }
    }
  }
  // `size` of the tile's pixels (x, y…) repeated down: the top and bottom edges.
  static QImage rowsOf(const QImage& tile, int x, int y, QSize size) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < size.height(); ++row) {
      const QRgb v = reinterpret_cast<const QRgb*>(tile.constScanLine(y + row))[x];
      auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
      std::fill(line, line + size.width(), v);
    }
    return out;
  }
  // `size` of the tile's row y from x on, repeated down: the left and right edges.
  static QImage columnsOf(const QImage& tile, int x, int y, QSize size) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const auto* from = reinterpret_cast<const QRgb*>(tile.constScanLine(y)) + x;
    for (int row = 0; row < size.height(); ++row)
      std::copy(from, from + size.width(), reinterpret_cast<QRgb*>(out.scanLine(row)));
    return out;
  }

  QRgb shadow_, face_;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  std::vector<QImage> layers_;
};

// The tiles of the colours, made once (the themes' few pairs).
const CardTiles& cardTiles(const QColor& shadow, const QColor& face) {
  static std::vector<std::unique_ptr<CardTiles>> made;
  for (const auto& t : made)
    if (t->isFor(shadow, face)) return *t;
  if (made.size() == 8) made.erase(made.begin());
  made.push_back(std::make_unique<CardTiles>(shadow, face));
  return *made.back();
}

// Whether the painter puts a pixel on a pixel of its device.
bool drawsPixelForPixel(const QPainter& p) {
  const QTransform& t = p.deviceTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

}  // namespace

MyCard::MyCard(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(kCardRoom);
  if (child) lay->addWidget(child);
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void MyCard::setColor(const QColor& c) { color_ = c; update(); }
void MyCard::setShadowColor(const QColor& c) { shadow_ = c; update(); }

QColor MyCard::color() const {
  if (color_.isValid()) return color_;
  return ThemeUtils::isDark() ? argb(0xFF242526) : argb(0xFFFAFAFA);
}

QColor MyCard::shadowColor() const {
  if (shadow_.isValid()) return shadow_;
  return ThemeUtils::isDark() ? QColor(Qt::transparent) : argb(0x80DCE7FA);
}

void MyCard::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QColor face = color(), shadow = shadowColor();
  // A see-through face shows the shadow under it: the tiles leave it out.
  if (face.alpha() == 255 && drawsPixelForPixel(p)) {
    const CardTiles& tiles = cardTiles(shadow, face);
    if (width() >= tiles.minimum().width() && height() >= tiles.minimum().height()) {
      tiles.paint(p, size(), e->region());
      return;
    }
  }
  paintCardPaths(p, size(), shadow, face);
}

MinimalGridCard::MinimalGridCard(QWidget* child, std::function<void()> onTap, qreal radius,
                                 QMargins padding, QWidget* parent)
    : TapButton(parent), onTap_(std::move(onTap)), radius_(radius) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(padding + QMargins(1, 1, 1, 1));
  if (child) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    lay->addWidget(child);
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void MinimalGridCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool dark = ThemeUtils::isDark();
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  QPainterPath path;
  path.addRoundedRect(box, radius_, radius_);
  p.fillPath(path, dark ? argb(0xFF242526) : argb(0xFFFAFAFA));
  if (hasFocus()) p.fillPath(path, ThemeExtension::selectItemColor());
  QColor border = dark ? argb(0xFF3A3C3D) : argb(0xFFEEEEEE);
  if (dark) border.setAlphaF(0.85);
  p.setPen(QPen(border, 1));
  p.drawPath(path);
}

MyScrollView::MyScrollView(const QList<QWidget*>& children, QMargins padding,
                           Qt::Alignment crossAxisAlignment, QWidget* bottomButton,
                           bool bottomButtonFixed, QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  area_ = new QScrollArea(this);
  area_->setWidgetResizable(true);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->viewport()->setAutoFillBackground(false);
  // Tab goes from row to row: the area itself is no stop (a focused row scrolls into view).
  area_->setFocusPolicy(Qt::NoFocus);
  body_ = new QWidget();
  body_->setAutoFillBackground(false);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(padding);
  col->setSpacing(0);
  for (QWidget* c : children) {
    if (crossAxisAlignment & Qt::AlignHCenter) col->addWidget(c, 0, Qt::AlignHCenter);
    else if (crossAxisAlignment & Qt::AlignRight) col->addWidget(c, 0, Qt::AlignRight);
    else col->addWidget(c);
  }
  const bool fixed = bottomButtonFixed && bottomButton;
  if (bottomButton && !fixed) col->addWidget(bottomButton);
  col->addStretch(1);
  area_->setWidget(body_);
  outer->addWidget(area_, 1);
  if (fixed) outer->addWidget(bottomButton);
  bottom_ = bottomButton;
  // Rows a page lays out after this (its fields once loaded) come later in the focus chain
  // than the button: each new layout of the column puts the button back at the end.
  if (bottom_) body_->installEventFilter(this);
}

bool MyScrollView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::LayoutRequest) keepBottomLast();
  return QWidget::eventFilter(watched, event);
}

void MyScrollView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  keepBottomLast();
}

void MyScrollView::keepBottomLast() {
  if (!bottom_ || !(bottom_->focusPolicy() & Qt::TabFocus)) return;
  // The column's widgets need not follow one another in the window's chain: the last of them,
  // going once round the chain from the column.
  QWidget* last = nullptr;
  for (QWidget* w = body_->nextInFocusChain(); w && w != body_; w = w->nextInFocusChain())
    if (w != bottom_ && body_->isAncestorOf(w) && !bottom_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
      last = w;
  if (!last || last->nextInFocusChain() == bottom_) return;
  QWidget::setTabOrder(last, bottom_);
}

BoxShadowState::BoxShadowState(const QString& title, const QVariant& type,
                               std::function<void()> onTap, QWidget* parent)
    : TapButton(parent), type_(type), onTap_(std::move(onTap)) {
  setText(title);
  Spoken::setLabel(this, title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

QSize BoxShadowState::sizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(text()) + 40, 40 + 20};
}

void BoxShadowState::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(10, 10, -10, -10);
  const bool plain = ThemeUtils::isNormal() || ThemeUtils::isDark();
  QColor from = plain ? ThemeUtils::getAppBarThemeColor() : QColor(Qt::white);
  QColor to = plain ? argb(0xFF4688FA) : ThemeUtils::themeMainColor();
  paintSoftShadow(p, box, 8, plain ? argb(0xFF96BBFA) : ThemeUtils::themeMainColor(), 5,
                  QPointF(0, 2));
  QLinearGradient g(box.topLeft(), box.topRight());
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  QPainterPath path;
  path.addRoundedRect(box, 8, 8);
  p.fillPath(path, g);
  if (hasFocus()) {
    p.setPen(QPen(argb(0xFF96BBFA), 2));
    p.drawPath(path);
  }
  p.setPen(Qt::white);
  p.drawText(box, Qt::AlignCenter, text());
}

HoverMatrixPage::HoverMatrixPage(QWidget* child, int margin, QWidget* parent)
    : QWidget(parent), child_(child), margin_(margin) {
  setAttribute(Qt::WA_Hover);
  if (child_) child_->setParent(this);
  anim_ = new QVariantAnimation(this);
  anim_->setDuration(50);
  anim_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    scale_ = v.toReal();
    place();
  });
}

QSize HoverMatrixPage::sizeHint() const {
  const QSize c = child_ ? child_->sizeHint() : QSize();
  return c + QSize(2 * margin_, 2 * margin_);
}

void HoverMatrixPage::animateTo(qreal target) {
  anim_->stop();
  anim_->setStartValue(scale_);
  anim_->setEndValue(target);
  anim_->start();
}

void HoverMatrixPage::place() {
  if (!child_) return;
  const QRectF inner = QRectF(rect()).adjusted(margin_, margin_, -margin_, -margin_);
  const QSizeF s = inner.size() * scale_;
  const QRectF r(inner.center() - QPointF(s.width() / 2, s.height() / 2), s);
  child_->setGeometry(r.toRect());
}

void HoverMatrixPage::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  raise();  // the enlarged tile lies over its neighbours
  animateTo(1.2);
  QWidget::enterEvent(e);
}

void HoverMatrixPage::leaveEvent(QEvent* e) {
  hovered_ = false;
  animateTo(1.0);
  QWidget::leaveEvent(e);
}

void HoverMatrixPage::resizeEvent(QResizeEvent*) { place(); }

MySliverGridFixedDelegate::Layout MySliverGridFixedDelegate::getLayout(qreal crossAxisExtent,
                                                                       bool reverse) const {
  const int n = qMax(1, crossAxisCount);
  const qreal usable = qMax<qreal>(0, crossAxisExtent - crossAxisSpacing * (n - 1));
  const qreal tile = usable / n;
  return {n, mainAxisExtent + mainAxisSpacing, tile + crossAxisSpacing, mainAxisExtent, tile, reverse};
}

FixedGridLayout::FixedGridLayout(MySliverGridFixedDelegate delegate, QWidget* parent)
    : QLayout(parent), delegate_(delegate) {
  setContentsMargins(0, 0, 0, 0);
}

FixedGridLayout::~FixedGridLayout() {
  while (!items_.isEmpty()) delete items_.takeFirst();
}

void FixedGridLayout::addItem(QLayoutItem* item) { items_.append(item); }
int FixedGridLayout::count() const { return static_cast<int>(items_.size()); }
QLayoutItem* FixedGridLayout::itemAt(int index) const { return items_.value(index); }
QLayoutItem* FixedGridLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FixedGridLayout::heightForWidth(int) const {
  const int n = qMax(1, delegate_.crossAxisCount);
  const int rows = (count() + n - 1) / n;
  if (rows == 0) return 0;
  return qCeil(rows * delegate_.mainAxisExtent + (rows - 1) * delegate_.mainAxisSpacing);
}

QSize FixedGridLayout::sizeHint() const { return {200, heightForWidth(200)}; }
QSize FixedGridLayout::minimumSize() const { return {0, heightForWidth(0)}; }

void FixedGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
  const auto l = delegate_.getLayout(rect.width(), rtl);
  for (int i = 0; i < items_.size(); ++i) {
    const int row = i / l.crossAxisCount;
    int col = i % l.crossAxisCount;
    if (l.reverseCrossAxis) col = l.crossAxisCount - 1 - col;
    const QRectF r(rect.x() + col * l.crossAxisStride, rect.y() + row * l.mainAxisStride,
                   l.childCrossAxisExtent, l.childMainAxisExtent);
    items_[i]->setGeometry(r.toRect());
  }
}

}  // namespace tallora
