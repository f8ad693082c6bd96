/*
 * Paints a collapsing header whose title shrinks and slides as the bar gets lower, over an
 * optional background widget. The owner feeds the current, smallest and largest heights through
 * setExtents, and t() turns them into a progress from 0 (expanded) to 1 (collapsed). The
 * background's position and the title's scale and shift all follow from that one value or the same
 * heights. The title's measured half width is kept between paints and has to be refreshed when the
 * text changes.
 */
#include "ui/widgets/my_flexible_space_bar.h"

#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {
constexpr qreal kStart = 16;
constexpr qreal kBottom = 14;
constexpr int kLargeTitle = 22;
}  // namespace

MyFlexibleSpaceBar::MyFlexibleSpaceBar(const QString& title, QWidget* background, bool centerTitle,
                                       CollapseMode mode, QWidget* parent)
    : QWidget(parent), title_(title), background_(background), centerTitle_(centerTitle), mode_(mode) {
  if (background_) {
    background_->setParent(this);
    background_->lower();
  }
  Spoken::setLabel(this, title_);
}

void MyFlexibleSpaceBar::setExtents(qreal current, qreal min, qreal max) {
  current_ = current;
  min_ = min;
  max_ = max;
  layoutBackground();
  update();
}

void MyFlexibleSpaceBar::setTitle(const QString& title) {
  title_ = title;
  Spoken::setLabel(this, title_);
  measureTitle();
}

void MyFlexibleSpaceBar::setTitleColor(const QColor& c) {
  titleColor_ = c;
  update();
}

void MyFlexibleSpaceBar::setScreenWidth(qreal w) {
  screenWidth_ = w;
  update();
}

qreal MyFlexibleSpaceBar::t() const {
  // Equal limits leave no room to collapse, so the bar counts as collapsed and the division by
  // zero is avoided.
  if (max_ <= min_) return 1.0;
  return std::clamp(1.0 - (current_ - min_) / (max_ - min_), 0.0, 1.0);
}

// Tells how far the background moves up. With limits 50 and 150 and a current height of 100,
// parallax gives 100 / 4 * 0.5 = 12.5, while pin gives 50, which keeps the background's lower edge
// at the current height.
qreal MyFlexibleSpaceBar::backgroundOffset() const {
  switch (mode_) {
    case CollapseMode::parallax: return (max_ - min_) / 4.0 * t();
    case CollapseMode::pin: return max_ - current_;
    case CollapseMode::none: break;
  }
  return 0;
}

qreal MyFlexibleSpaceBar::titleScale() const { return 1.5 - 0.5 * t(); }

// On a screen 360 wide with a half width of 40, the full shift is 164 - 40 = 124. Added to the
// start of 16 it puts the title at 140, so its middle is at 180, the screen's centre. A negative
// stored width means the real screen is used.
qreal MyFlexibleSpaceBar::titleTranslation() const {
  qreal screen = screenWidth_;
  if (screen < 0) screen = this->screen() ? this->screen()->geometry().width() : width();
  return t() * ((screen - 32) / 2.0 - halfTitleWidth_);
}

QFont MyFlexibleSpaceBar::titleFont(bool bold) const {
  QFont f = font();
  f.setPixelSize(kLargeTitle);
  f.setBold(bold);
  return f;
}

void MyFlexibleSpaceBar::showEvent(QShowEvent*) {
  // The title's width is measured once, after the first frame.
  QTimer::singleShot(0, this, [this] { measureTitle(); });
}

// Until this has run, the shift and the focus underline work with the earlier half width.
void MyFlexibleSpaceBar::measureTitle() {
  halfTitleWidth_ = QFontMetricsF(titleFont(titleBold())).horizontalAdvance(title_) / 2.0;
  update();
}

// A header that takes the focus (so the screen reader reaches the title) marks it.
void MyFlexibleSpaceBar::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void MyFlexibleSpaceBar::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void MyFlexibleSpaceBar::layoutBackground() {
  if (background_) background_->setGeometry(0, qRound(-backgroundOffset()), width(), qRound(max_));
}

void MyFlexibleSpaceBar::resizeEvent(QResizeEvent*) { layoutBackground(); }

void MyFlexibleSpaceBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setClipRect(rect());
  p.setRenderHint(QPainter::Antialiasing);
  const QFont f = titleFont(titleBold());
  p.setFont(f);
  QColor c = titleColor_.isValid() ? titleColor_ : ThemeProvider::instance().current().bodyText.color;
  c.setAlpha(255);
  p.setPen(c);
  const qreal s = titleScale();
  if (hasFocus()) {
    // Under the title as drawn: scaled about the anchor, then shifted.
    const qreal w = 2 * halfTitleWidth_ * s;
    const qreal x = kStart + titleTranslation() * s;
    p.fillRect(QRectF(x, height() - kBottom + 3, w, 2), c);
  }
  // Scale about the bottom-start corner of the title's padded area, then shift.
  const QPointF anchor(kStart, height() - kBottom);
  p.translate(anchor);
  p.scale(s, s);
  // The shift comes after the scale, so it is itself multiplied by s; the underline's x above
  // repeats that product and must change along with it.
  p.translate(titleTranslation(), 0);
  p.drawText(QPointF(0, -QFontMetricsF(f).descent()), title_);
}

}  // namespace tallora
