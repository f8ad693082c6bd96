/*
 * Draws a rounded text button and derives its size, colours and spoken label from a few settings.
 * Whether a press handler is set decides the enabled state, and that state picks the colour set
 * when painting. Setters that affect the size ask the layout to measure again, while those that
 * affect only the look just repaint. The measured size includes a margin around the visible box,
 * which painting takes off again, so both must use the same constants.
 */
#include "ui/widgets/my_button.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {
// The space around the button and its transparent border.
constexpr int kOuter = 8;
constexpr qreal kBorder = 0.6;
}  // namespace

MyButton::MyButton(const QString& text, QWidget* parent) : TapButton(parent) {
  setText(text);
  // There is no handler yet, so the button starts disabled; setOnPressed switches it on.
  setEnabled(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
  });
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this,
          qOverload<>(&QWidget::update));
  updatePolicy();
}

void MyButton::setText(const QString& text) {
  TapButton::setText(text);
  updateSpoken();
  updateGeometry();
  update();
}

void MyButton::setSemanticLabel(const QString& label) {
  semanticLabel_ = label;
  updateSpoken();
}

void MyButton::updateSpoken() { Spoken::setLabel(this, semanticLabel_.isEmpty() ? text() : semanticLabel_); }

// An empty function disables the button again. A lambda that wraps an empty function counts as a
// handler, so such a button stays enabled.
void MyButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  setEnabled(static_cast<bool>(onPressed_));
  update();
}

void MyButton::setFontSize(qreal px) {
  fontSize_ = px;
  updateGeometry();
  update();
}
void MyButton::setTextColor(const QColor& c) { textColor_ = c; update(); }
void MyButton::setDisabledTextColor(const QColor& c) { disabledTextColor_ = c; update(); }
void MyButton::setBackgroundColor(const QColor& c) { backgroundColor_ = c; update(); }
void MyButton::setDisabledBackgroundColor(const QColor& c) { disabledBackgroundColor_ = c; update(); }
void MyButton::setMinHeight(qreal h) { minHeight_ = h; updateGeometry(); }
void MyButton::setMinWidth(std::optional<qreal> w) {
  minWidth_ = w;
  updatePolicy();
  updateGeometry();
}
void MyButton::setPadding(const QMargins& m) { padding_ = m; updateGeometry(); }
void MyButton::setRadius(qreal r) { radius_ = r; update(); }

// An infinite minimum width is a marker, not a length: it becomes an expanding policy here, and
// the size methods must test for it before rounding.
void MyButton::updatePolicy() {
  const bool full = minWidth_ && std::isinf(*minWidth_);
  setSizePolicy(full ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont MyButton::textFont() const {
  QFont f = font();
  f.setPixelSize(qMax(1, qRound(fontSize_)));
  return f;
}

QColor MyButton::currentBackground() const {
  const bool dark = ThemeUtils::isDark();
  if (!isEnabled()) {
    if (disabledBackgroundColor_.isValid()) return disabledBackgroundColor_;
    return dark ? argb(0xFF303233) : argb(0xFF999999);
  }
  return backgroundColor_.isValid() ? backgroundColor_ : ThemeUtils::getButtonThemeColor2();
}

QColor MyButton::currentForeground() const {
  const bool dark = ThemeUtils::isDark();
  if (!isEnabled()) {
    if (disabledTextColor_.isValid()) return disabledTextColor_;
    return dark ? argb(0xFFCEDBF2) : argb(0xFFD4E2FA);
  }
  return textColor_.isValid() ? textColor_ : QColor(Qt::white);
}

// A text 40 wide and 25 high with the default padding measures 72 x 25, and the extra 18 on each
// axis makes 90 x 43. With a minimum of 80 x 50 it becomes 98 x 68, as the minimum covers the
// visible box and not the margin.
QSize MyButton::sizeHint() const {
  const QFontMetrics fm(textFont());
  int w = fm.horizontalAdvance(text()) + padding_.left() + padding_.right();
  int h = fm.height() + padding_.top() + padding_.bottom();
  if (minWidth_) {
    if (!std::isinf(*minWidth_)) w = qMax(w, qRound(*minWidth_));
    h = qMax(h, qRound(minHeight_));
  }
  const int extra = 2 * kOuter + 2;
  return {w + extra, h + extra};
}

// A full-width button may shrink to its bare margin, so a long text does not force the layout
// wider.
QSize MyButton::minimumSizeHint() const {
  QSize s = sizeHint();
  if (minWidth_ && std::isinf(*minWidth_)) s.setWidth(2 * kOuter + 2);
  return s;
}

void MyButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(kOuter + kBorder, kOuter + kBorder,
                                             -(kOuter + kBorder), -(kOuter + kBorder));
  QPainterPath path;
  path.addRoundedRect(box, radius_, radius_);
  p.fillPath(path, currentBackground());
  const bool dark = ThemeUtils::isDark();
  if (isEnabled() && (isHovered() || hasFocus() || isDown())) {
    QColor overlay = textColor_.isValid() ? textColor_ : (dark ? argb(0xFF303233) : QColor(Qt::white));
    // Multiplying keeps the colour's own transparency: an opaque text colour gives a 12 percent
    // veil, a half-transparent one 6 percent.
    overlay.setAlphaF(overlay.alphaF() * 0.12);
    p.fillPath(path, overlay);
  }
  p.setPen(QPen(dark ? argb(0xFF3A3C3D) : argb(0xFFEEEEEE), 0.6));
  p.drawPath(path);
  p.setFont(textFont());
  p.setPen(currentForeground());
  p.drawText(box.marginsRemoved(QMarginsF(padding_)), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace tallora
