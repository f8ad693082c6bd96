#pragma once

// A quick item of the PC main window's top bar: its caption always bold, white and 16
// pixels, whatever colour and size it carries; a hover effect; spoken as its caption.

#include <QColor>
#include <functional>

#include "ui/widgets/tap_button.h"

namespace tallora {

class NavigationTextButton : public TapButton {
  Q_OBJECT
 public:
  NavigationTextButton(std::function<void()> onPressed, const QString& text, const QColor& color = QColor(),
                       qreal fontSize = 16, QWidget* parent = nullptr);

  QString caption() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QFont captionFont() const;

  std::function<void()> onPressed_;
  QString text_;
  QColor color_;
  qreal fontSize_;
};

}  // namespace tallora
