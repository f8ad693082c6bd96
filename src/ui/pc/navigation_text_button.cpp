/*
 * Paints a flat caption button and runs the callback it was given on each click; sizeHint and
 * paintEvent share captionFont, so the measured width and the drawn text agree.
 */
#include "ui/pc/navigation_text_button.h"

#include <QPainter>

#include "ui/widgets/spoken.h"

namespace tallora {

NavigationTextButton::NavigationTextButton(std::function<void()> onPressed, const QString& text, const QColor& color,
                                           qreal fontSize, QWidget* parent)
    : TapButton(parent), onPressed_(std::move(onPressed)), text_(text), color_(color), fontSize_(fontSize) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  Spoken::setLabel(this, text_);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
  });
}

QFont NavigationTextButton::captionFont() const {
  // The caption never takes the colour and size it carries.
  QFont f = font();
  f.setPixelSize(16);
  f.setWeight(QFont::Bold);
  return f;
}

QSize NavigationTextButton::sizeHint() const {
  const QFontMetrics fm(captionFont());
  // The 24 extra pixels leave 12 on either side of the centred caption: a text 64 pixels wide asks
  // for 88 by 40.
  return QSize(fm.horizontalAdvance(text_) + 24, 40);
}

void NavigationTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Keyboard focus gets the same veil as hovering, alpha 40 of 255; pressing raises it to 70.
  if (isHovered() || hasFocus() || isDown())
    p.fillRect(rect(), QColor(255, 255, 255, isDown() ? 70 : 40));
  p.setFont(captionFont());
  p.setPen(Qt::white);
  p.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace tallora
