#pragma once

// The one place where controls get what the screen reader says of them.

#include <QString>

class QLabel;
class QWidget;

namespace tallora {

class Spoken {
 public:
  // The accessible name, and the tooltip when one is given (an empty one clears it).
  static void set(QWidget* w, const QString& label, const QString& tooltip = QString());
  static void setLabel(QWidget* w, const QString& label);
  static void setTooltip(QWidget* w, const QString& tooltip);
  // Keeps a widget out of what the screen reader reads (decorative images, parts of a
  // merged row): its name is emptied and it takes no focus.
  static void hide(QWidget* w);
  // A label that shows outside text: plain text, never rich text.
  static void plain(QLabel* label);
  // A plain label of `pixelSize` that is part of a control read as a whole: the control
  // carries the spoken text, the label itself says nothing.
  static QLabel* partLabel(QWidget* parent, int pixelSize);
};

}  // namespace tallora
