#pragma once

// The themed text button of forms, bars and dialogs. Without a press handler it is
// disabled and drawn in its disabled colours.

#include "ui/widgets/tap_button.h"
#include <QColor>
#include <QMargins>
#include <functional>
#include <limits>
#include <optional>

namespace tallora {

class MyButton : public TapButton {
  Q_OBJECT
 public:
  // A minimum width that makes the button take the full width it is given.
  static constexpr qreal kFullWidth = std::numeric_limits<qreal>::infinity();

  explicit MyButton(const QString& text = QString(), QWidget* parent = nullptr);

  void setText(const QString& text);
  // What the screen reader says; empty: the text.
  void setSemanticLabel(const QString& label);
  QString semanticLabel() const { return semanticLabel_; }
  void setOnPressed(std::function<void()> onPressed);

  void setFontSize(qreal px);
  qreal fontSize() const { return fontSize_; }
  void setTextColor(const QColor& c);
  QColor textColor() const { return textColor_; }
  void setDisabledTextColor(const QColor& c);
  void setBackgroundColor(const QColor& c);
  void setDisabledBackgroundColor(const QColor& c);
  void setMinHeight(qreal h);
  qreal minHeight() const { return minHeight_; }
  // The minimum size (minWidth × minHeight) applies only when a minimum width is given.
  void setMinWidth(std::optional<qreal> w);
  std::optional<qreal> minWidth() const { return minWidth_; }
  void setPadding(const QMargins& m);
  QMargins padding() const { return padding_; }
  void setRadius(qreal r);
  qreal radius() const { return radius_; }

  // The colours in use now.
  QColor currentBackground() const;
  QColor currentForeground() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void updateSpoken();
  void updatePolicy();
  QFont textFont() const;

  QString semanticLabel_;
  std::function<void()> onPressed_;
  qreal fontSize_ = 18;
  QColor textColor_;
  QColor disabledTextColor_;
  QColor backgroundColor_;
  QColor disabledBackgroundColor_;
  qreal minHeight_ = 48;
  std::optional<qreal> minWidth_;
  QMargins padding_{16, 0, 16, 0};
  qreal radius_ = 8;
};

}  // namespace tallora
