#pragma once

// Small line icons of the form rows, drawn in the theme's text colour (or a given colour).
// Decorative: never focused and not read by the screen reader; the control around them
// carries the spoken label.

#include <QColor>
#include <QWidget>

namespace tallora {

class PaintedIcon : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { chevronRight, clear, menu, expandMore, expandLess, dateRange };

  PaintedIcon(Kind kind, int size, QWidget* parent = nullptr);
  Kind kind() const { return kind_; }
  void setKind(Kind kind);
  // Invalid: the theme's text colour.
  void setColor(const QColor& c);
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
  int size_;
  QColor color_;
};

// A short text drawn, not a label: counters and the like that the screen reader must not
// read. Not focusable, no accessible name.
class PaintedText : public QWidget {
  Q_OBJECT
 public:
  explicit PaintedText(int pixelSize = 14, QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const { return text_; }
  // Invalid: the theme's light text colour.
  void setColor(const QColor& c);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor color_;
};

}  // namespace tallora
