#pragma once

// The collapsing header of the phone home page: the title grows, moves to the middle and
// turns bold as the bar expands; the background moves by the collapse mode.

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace tallora {

class MyFlexibleSpaceBar : public QWidget {
  Q_OBJECT
 public:
  enum class CollapseMode { parallax, pin, none };

  MyFlexibleSpaceBar(const QString& title, QWidget* background, bool centerTitle = true,
                     CollapseMode mode = CollapseMode::pin, QWidget* parent = nullptr);

  // A new title (the store switched); measured again.
  void setTitle(const QString& title);
  QString title() const { return title_; }
  // Invalid (the default): the theme's large title colour.
  void setTitleColor(const QColor& c);

  // The enclosing bar's extents; the header lays itself out from them.
  void setExtents(qreal current, qreal min, qreal max);

  // 0 fully expanded, 1 collapsed.
  qreal t() const;
  qreal backgroundOffset() const;
  qreal titleScale() const;
  // The horizontal shift of the title, before scaling.
  qreal titleTranslation() const;
  bool titleBold() const { return t() == 0.0; }
  qreal halfTitleWidth() const { return halfTitleWidth_; }
  // The width the title is centred in (the screen's width).
  void setScreenWidth(qreal w);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  void layoutBackground();
  void measureTitle();
  QFont titleFont(bool bold) const;

  QString title_;
  QColor titleColor_;
  QPointer<QWidget> background_;
  bool centerTitle_;
  CollapseMode mode_;
  qreal current_ = 0;
  qreal min_ = 0;
  qreal max_ = 0;
  qreal halfTitleWidth_ = 0;
  qreal screenWidth_ = -1;
};

}  // namespace tallora
