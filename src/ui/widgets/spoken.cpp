/*
 * Sets the accessible name, description and tooltip of widgets, and prepares labels that stay
 * silent. A null widget or label is ignored, so callers need no check of their own.
 */
#include "ui/widgets/spoken.h"

#include <QLabel>
#include <QWidget>

namespace tallora {

void Spoken::set(QWidget* w, const QString& label, const QString& tooltip) {
  if (!w) return;
  w->setAccessibleName(label);
  w->setToolTip(tooltip);
  w->setAccessibleDescription(tooltip);
}

void Spoken::setLabel(QWidget* w, const QString& label) {
  if (w) w->setAccessibleName(label);
}

void Spoken::setTooltip(QWidget* w, const QString& tooltip) {
  if (!w) return;
  w->setToolTip(tooltip);
  w->setAccessibleDescription(tooltip);
}

void Spoken::hide(QWidget* w) {
  if (!w) return;
  // The visible tooltip stays. A name set after this call is kept, so a label meant to survive
  // must come later.
  w->setAccessibleName(QString());
  w->setAccessibleDescription(QString());
  w->setFocusPolicy(Qt::NoFocus);
}

void Spoken::plain(QLabel* label) {
  // Without this, QLabel guesses the format and could render tags found in the text.
  if (label) label->setTextFormat(Qt::PlainText);
}

QLabel* Spoken::partLabel(QWidget* parent, int pixelSize) {
  auto* l = new QLabel(parent);
  plain(l);
  hide(l);
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  l->setFont(f);
  return l;
}

}  // namespace tallora
