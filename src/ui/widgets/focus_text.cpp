/*
 * A label that can hold the focus, sets its own spoken label and can paint a background while
 * focused. Setters store the wanted alignment and colour, and applyAlignment() and applyColor()
 * work out from them what QLabel gets. The first runs again when the text or size changes, the
 * second when the theme does, so the stored values stay as the caller gave them.
 */
#include "ui/widgets/focus_text.h"

#include <QPainter>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

FocusText::FocusText(const QString& text, QWidget* parent) : QLabel(parent) {
  Spoken::plain(this);
  setWordWrap(true);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setAlignment(align_);
  setText(text);
  applyColor();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &FocusText::applyColor);
}

void FocusText::setText(const QString& text) {
  // Compared before the base call, which replaces the old text.
  const bool changed = text != QLabel::text();
  QLabel::setText(text);
  Spoken::setLabel(this, text);
  applyAlignment();
  if (changed) Q_EMIT textChanged(text);
}

void FocusText::setStyle(qreal pixelSize, const QColor& color, bool bold) {
  QFont f = font();
  f.setPixelSize(qRound(pixelSize));
  f.setBold(bold);
  setFont(f);
  color_ = color;
  applyColor();
}

void FocusText::setTextAlign(Qt::Alignment align) {
  align_ = align;
  applyAlignment();
}

void FocusText::setCenter(bool center) {
  center_ = center;
  applyAlignment();
}

void FocusText::setFocusColor(const QColor& c) {
  focusColor_ = c;
  update();
}

void FocusText::applyAlignment() {
  Qt::Alignment a = align_;
  if (center_) {
    const QFontMetrics fm(font());
    const int avail = contentsRect().width();
    const bool oneLine = !text().contains(QLatin1Char('\n')) && fm.horizontalAdvance(text()) <= avail;
    // With 200 available, a line of 180 is centred, while one of 240 keeps the horizontal part of
    // align_; both are centred vertically.
    a = (oneLine ? Qt::AlignHCenter : (align_ & Qt::AlignHorizontal_Mask)) | Qt::AlignVCenter;
  }
  if (alignment() != a) setAlignment(a);
}

void FocusText::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  applyAlignment();
}

void FocusText::paintEvent(QPaintEvent* e) {
  if (hasFocus() && focusColor_.isValid() && focusColor_.alpha() > 0) {
    QPainter p(this);
    // Filled first, so that the label draws its text on top.
    p.fillRect(rect(), focusColor_);
  }
  QLabel::paintEvent(e);
}

void FocusText::focusInEvent(QFocusEvent* e) {
  QLabel::focusInEvent(e);
  update();
}

void FocusText::focusOutEvent(QFocusEvent* e) {
  QLabel::focusOutEvent(e);
  update();
}

void FocusText::setPadding(int padding) { setContentsMargins(padding, padding, padding, padding); }

void FocusText::setSelectable(bool selectable) {
  setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                     : Qt::NoTextInteraction);
  // QLabel changes the focus policy along with the interaction flags, down to no focus when they
  // are cleared, so it is set again here.
  setFocusPolicy(Qt::StrongFocus);
}

void FocusText::setAutofocus(bool autofocus) {
  if (autofocus) Toast::focus(this, true, 400);
}

void FocusText::applyColor() {
  QPalette p = palette();
  // An explicit colour outlives theme changes; an invalid one picks up the current theme's body
  // colour.
  const QColor c = color_.isValid() ? color_ : ThemeProvider::instance().current().bodyText.color;
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  setPalette(p);
}

}  // namespace tallora
