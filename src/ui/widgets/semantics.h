#pragma once

// Tap areas, icons, images and groups with what the screen reader says of them.

#include "ui/widgets/tap_button.h"
#include <QMargins>
#include <functional>

namespace tallora {

// A tap area around a child, spoken as one node with a label and a tooltip; a button
// unless told otherwise. Space and Enter activate it.
class SemanticsInkWell : public TapButton {
  Q_OBJECT
 public:
  SemanticsInkWell(QWidget* child, const QString& label, const QString& tooltip = QString(),
                   bool button = true, QWidget* parent = nullptr);
  QWidget* child() const { return child_; }
  bool isSpokenAsButton() const { return button_; }
  void setLabel(const QString& label);
  void setOnTap(std::function<void()> onTap);
  // The highlight drawn while focused (the theme's selected-row colour by default).
  void setFocusColor(const QColor& c);
  void setRadius(qreal r);
  void setPadding(const QMargins& m);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* child_;
  bool button_;
  std::function<void()> onTap_;
  QColor focusColor_;
  qreal radius_ = 4;
  QMargins padding_;
};

// An icon button: the child inside `padding` (8 on all sides by default), labelled.
class SemanticsIcon : public SemanticsInkWell {
  Q_OBJECT
 public:
  SemanticsIcon(QWidget* child, std::function<void()> onPressed, const QString& label,
                QMargins padding = QMargins(8, 8, 8, 8), QWidget* parent = nullptr);
};

// A QR code picture that customers scan: focusable, spoken as the scanning hint.
class SemanticsImage : public QWidget {
  Q_OBJECT
 public:
  explicit SemanticsImage(QWidget* image, QWidget* parent = nullptr);
  static QString spokenText();
};

// Presents its child as one spoken node: the texts of its labels, in order.
class MergeSemanticsLayout : public QWidget {
  Q_OBJECT
 public:
  explicit MergeSemanticsLayout(QWidget* child, QWidget* parent = nullptr);
  // Recomputes the merged text after the texts inside changed.
  void refresh();
  QString mergedText() const;
};

}  // namespace tallora
