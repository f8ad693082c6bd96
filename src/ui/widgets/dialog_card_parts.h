#pragma once

// The parts of the update and notice dialogs. The picture across the top: 120 high, covering the width,
// the top corners rounded by 8. Without the asset a band in the theme colour stands in.

#include <QWidget>

#include "ui/widgets/image_utils.h"

class QScrollArea;
class QVBoxLayout;

namespace tallora {

class MyButton;

class DialogHeaderImage : public QWidget {
  Q_OBJECT
 public:
  DialogHeaderImage(const QString& asset, ImageFormat format, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap picture_;
};

// The body under the header: the dialog background colour, the bottom corners rounded by 8.
class DialogBodyCard : public QWidget {
  Q_OBJECT
 public:
  explicit DialogBodyCard(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
};

// Builds the card of such a dialog on `dialog`: the header picture `asset` over the body
// card, centred between stretches inside `outer` margins; the card is `fixedWidth` wide, or
// at most `maxWidth` when that is 0. Returns the body's column (padding 15).
QVBoxLayout* buildDialogCard(QWidget* dialog, const QString& asset, ImageFormat format, int fixedWidth, int maxWidth,
                             QMargins outer);

// A full-width button of the two dialogs: 40 high, radius 18, white text on grey while
// disabled; `filled` is white text on the primary colour, else primary text on none.
MyButton* roundDialogButton(const QString& text, bool filled, qreal fontSize);

// A transparent scrolling area at most `maxHeight` high around `content`.
QScrollArea* boundedScroll(QWidget* content, int maxHeight);

}  // namespace tallora
