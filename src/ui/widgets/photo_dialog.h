#pragma once

// The full-window photo viewer: one picture at a time on black, turned with the arrow keys,
// a sideways drag or the horizontal wheel (stopping at both ends), zoomed between the fitted
// size and twice it with the wheel or + and -. The title reads "2/3". A tap on the picture
// (or Enter) closes the viewer and hands the picture's text to the caller; the back arrow
// closes it without.
//
// Where a picture comes from: a text starting with "http://" or "https://" from the web
// (through the image cache), one starting with "assets/" from the client's own assets, and
// any other text only when it is a file this PC's own picker produced. Nothing else is
// opened as a path: such a page shows the "none" picture.

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;

namespace tallora {

class ActivityIndicator;
class SemanticsIcon;

// One page of the viewer.
class ZoomImage : public QWidget {
  Q_OBJECT
 public:
  enum class Source { web, asset, file, refused };

  explicit ZoomImage(const QString& image, QWidget* parent = nullptr);
  static Source sourceOf(const QString& image);

  QString image() const { return image_; }
  Source source() const { return source_; }
  bool isLoading() const { return loading_; }
  bool showsPicture() const { return !picture_.isNull() && !placeholder_; }
  const QPixmap& picture() const { return picture_; }
  qreal scale() const { return scale_; }
  // Clamped to 1 … 2 (the fitted size up to twice it).
  void setScale(qreal s);

 Q_SIGNALS:
  void loaded(bool ok);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void setPicture(const QPixmap& pm, bool placeholder);

  QString image_;
  Source source_;
  QPixmap picture_;
  bool placeholder_ = false;
  bool loading_ = false;
  qreal scale_ = 1.0;
  ActivityIndicator* ring_ = nullptr;
};

class ShowImageWidget : public QWidget {
  Q_OBJECT
 public:
  ShowImageWidget(const QStringList& images, std::function<void(const QString& image)> onTap,
                  QWidget* parent = nullptr);

  int currentIndex() const { return index_; }
  // "1/3"; 1 is shown when the position lies past the end ("1/0" without images).
  QString titleText() const;
  void setCurrentIndex(int index);
  // Turns one page; nothing at the ends.
  void turn(int step);
  // The tap on the gallery: closes the viewer, then hands over the picture on show.
  void tapPicture();
  void back();

  QLabel* titleLabel() const { return title_; }
  SemanticsIcon* backButton() const { return back_; }
  QWidget* gallery() const { return gallery_; }
  ZoomImage* page(int index) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void refreshTitle();

  QStringList images_;
  std::function<void(const QString&)> onTap_;
  int index_ = 0;
  QLabel* title_ = nullptr;
  SemanticsIcon* back_ = nullptr;
  QWidget* gallery_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QPoint pressAt_;
  bool pressed_ = false;
  bool dragged_ = false;
  bool closed_ = false;
};

}  // namespace tallora
