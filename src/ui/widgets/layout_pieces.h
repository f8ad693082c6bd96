#pragma once

// Small pieces the pages assemble their views from: cards, tiles, the scrolling form
// body, the hover effect of the desktop tiles and the fixed-column tile grid.

#include "ui/widgets/tap_button.h"
#include <QColor>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <functional>

class QVariantAnimation;

namespace tallora {

// Paints a soft shadow under a rounded box.
void paintSoftShadow(QPainter& p, const QRectF& box, qreal radius, const QColor& color,
                     qreal blur, QPointF offset);

// A rounded box filled with the colour of the moment (the theme may change it); it takes
// the clicks that land on it, so they never reach a dialog's barrier.
class RoundedBox : public QWidget {
  Q_OBJECT
 public:
  RoundedBox(std::function<QColor()> colour, qreal radius, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  std::function<QColor()> colour_;
  qreal radius_;
};

// The child inside margins.
QWidget* paddedBox(QWidget* child, QMargins margins, QWidget* parent = nullptr);

// The child on a rounded card with a soft shadow.
class MyCard : public QWidget {
  Q_OBJECT
 public:
  explicit MyCard(QWidget* child, QWidget* parent = nullptr);
  void setColor(const QColor& c);         // invalid: 0xFF242526 dark, 0xFFFAFAFA light
  void setShadowColor(const QColor& c);   // invalid: 0x80DCE7FA, transparent when dark
  QColor color() const;
  QColor shadowColor() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor color_;
  QColor shadow_;
};

// A full-size tile with a thin border that takes taps and the focus.
class MinimalGridCard : public TapButton {
  Q_OBJECT
 public:
  MinimalGridCard(QWidget* child, std::function<void()> onTap, qreal radius = 8,
                  QMargins padding = QMargins(), QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::function<void()> onTap_;
  qreal radius_;
};

// The children in a scrolling column; with `bottomButtonFixed` the bottom button stays
// below the scrolling area, otherwise it is the column's last child. The bottom button is the
// last stop of Tab after the column's fields, also of fields a page adds later.
class MyScrollView : public QWidget {
  Q_OBJECT
 public:
  MyScrollView(const QList<QWidget*>& children, QMargins padding = QMargins(),
               Qt::Alignment crossAxisAlignment = Qt::AlignLeft, QWidget* bottomButton = nullptr,
               bool bottomButtonFixed = true, QWidget* parent = nullptr);
  QScrollArea* scrollArea() const { return area_; }
  QWidget* body() const { return body_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Puts the bottom button after the column's last widget that Tab reaches.
  void keepBottomLast();

  QScrollArea* area_;
  QWidget* body_;
  QPointer<QWidget> bottom_;
};

// A 40-high gradient tile with its title in white; a focused tile has a light border.
class BoxShadowState : public TapButton {
  Q_OBJECT
 public:
  BoxShadowState(const QString& title, const QVariant& type, std::function<void()> onTap,
                 QWidget* parent = nullptr);
  QVariant type() const { return type_; }
  bool isFocused() const { return hasFocus(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QVariant type_;
  std::function<void()> onTap_;
};

// Enlarges its child by 1.2 around the centre while the mouse is over it.
class HoverMatrixPage : public QWidget {
  Q_OBJECT
 public:
  explicit HoverMatrixPage(QWidget* child, int margin = 0, QWidget* parent = nullptr);
  bool isHovered() const { return hovered_; }
  qreal scale() const { return scale_; }
  QSize sizeHint() const override;

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void animateTo(qreal target);
  void place();
  QWidget* child_;
  int margin_;
  bool hovered_ = false;
  qreal scale_ = 1.0;
  QVariantAnimation* anim_;
};

// The tile layout of the grid menus: a fixed number of columns and a fixed tile height.
struct MySliverGridFixedDelegate {
  int crossAxisCount = 1;
  qreal mainAxisExtent = 0;   // tile height
  qreal mainAxisSpacing = 0;  // between rows
  qreal crossAxisSpacing = 0; // between columns

  struct Layout {
    int crossAxisCount;
    qreal mainAxisStride;
    qreal crossAxisStride;
    qreal childMainAxisExtent;
    qreal childCrossAxisExtent;
    bool reverseCrossAxis;
  };
  Layout getLayout(qreal crossAxisExtent, bool reverseCrossAxis = false) const;
};

// Places its items by a MySliverGridFixedDelegate, row by row.
class FixedGridLayout : public QLayout {
 public:
  explicit FixedGridLayout(MySliverGridFixedDelegate delegate, QWidget* parent = nullptr);
  ~FixedGridLayout() override;
  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  const MySliverGridFixedDelegate& delegate() const { return delegate_; }

 private:
  MySliverGridFixedDelegate delegate_;
  QList<QLayoutItem*> items_;
};

}  // namespace tallora
