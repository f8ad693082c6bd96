#pragma once

// A text that can take the focus so that the screen reader reaches it; it is spoken as
// its text. Outside text is always shown as plain text.

#include <QLabel>

namespace tallora {

class FocusText : public QLabel {
  Q_OBJECT
 public:
  explicit FocusText(const QString& text = QString(), QWidget* parent = nullptr);

  void setText(const QString& text);
  // Text size in pixels, colour (invalid: the theme's body colour) and weight.
  void setStyle(qreal pixelSize, const QColor& color = QColor(), bool bold = false);
  void setTextAlign(Qt::Alignment align);
  // Centres the text as a block: a text that fits on one line sits in the middle, a
  // longer one keeps its own alignment.
  void setCenter(bool center);
  // The background while focused; transparent by default.
  void setFocusColor(const QColor& c);
  void setPadding(int padding);
  void setSelectable(bool selectable);
  // Asks for the focus 400 ms after the first frame.
  void setAutofocus(bool autofocus);

 Q_SIGNALS:
  // setText gave another text (a header that follows its page's mode).
  void textChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void applyColor();
  void applyAlignment();
  QColor color_;
  QColor focusColor_;
  bool center_ = false;
  Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace tallora
