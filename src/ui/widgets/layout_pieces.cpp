#include "ui/widgets/layout_pieces.h"

#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

void paintSoftShadow(QPainter& p, const QRectF& box, qreal radius, const QColor& color, qreal blur,
                     QPointF offset) {
  if (!color.isValid() || color.alpha() == 0 || blur <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const int steps = qMax(1, qRound(blur));
  for (int i = steps; i >= 1; --i) {
    const qreal grow = blur * i / steps / 2.0;
    QColor c = color;
    c.setAlphaF(color.alphaF() * (1.0 - qreal(i - 1) / steps) / steps * 1.5);
    p.setBrush(c);
    p.drawRoundedRect(box.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow,
                      radius + grow);
  }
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
}

MyCard::MyCard(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom + 2);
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

void MyCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom - 2);
  paintSoftShadow(p, box, 8, shadowColor(), 8, QPointF(0, 2));
  QPainterPath path;
  path.addRoundedRect(box, 8, 8);
  p.fillPath(path, color());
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
