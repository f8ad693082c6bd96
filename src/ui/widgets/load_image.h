#pragma once

// Pictures: the client's own assets (tinted by the theme) and pictures from a web
// address or a local file, with the "none" asset while loading and on failure.

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

class QNetworkReply;

namespace tallora {

enum class BoxFit { contain, cover, fill, scaleDown };

// Draws a picture into the widget's box by a fit rule.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  // Fixed box size; a negative value leaves that side free.
  void setBoxSize(int width, int height);
  void setFit(BoxFit fit);
  // The colour the picture is painted in (its alpha kept); invalid: none.
  void setTint(const QColor& c);
  void setPicture(const QPixmap& pm);
  const QPixmap& picture() const { return picture_; }
  QColor tint() const { return tint_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap picture_;
  QColor tint_;
  BoxFit fit_ = BoxFit::scaleDown;
  int w_ = -1;
  int h_ = -1;
};

// An asset by name (no folder, no extension; png), hidden from the screen reader.
class LoadAssetImage : public PictureBox {
  Q_OBJECT
 public:
  LoadAssetImage(const QString& name, int width = -1, int height = -1, QWidget* parent = nullptr);
  QString name() const { return name_; }
  // Tint: none with noTint; else `color`; else none in the normal theme; else 0xFFF6F6F6
  // when dark; else the theme's button colour.
  void setColor(const QColor& c);
  void setNoTint(bool noTint);
  void setSemanticLabel(const QString& label) { semanticLabel_ = label; }
  QColor effectiveTint() const;

 private:
  void retint();
  QString name_;
  QColor color_;
  bool noTint_ = false;
  QString semanticLabel_;
};

// A picture from a web address (through the disk cache), a file path (`isFile`) or an
// asset name.
class LoadImage : public QWidget {
  Q_OBJECT
 public:
  LoadImage(const QString& imageUrl, int width = -1, int height = -1, bool isFile = false,
            QWidget* parent = nullptr);
  ~LoadImage() override;
  void setFit(BoxFit fit);
  void setNoTint(bool noTint);
  void setSemanticLabel(const QString& label);
  QString imageUrl() const { return url_; }
  // The picture on show now (the "none" asset while loading or after a failure).
  bool showsPlaceholder() const { return placeholder_; }
  PictureBox* box() const { return box_; }

 Q_SIGNALS:
  void loaded(bool ok);

 private:
  void showPlaceholder();
  void fetch();
  QString url_;
  bool isFile_;
  int w_;
  int h_;
  PictureBox* box_ = nullptr;
  bool placeholder_ = false;
  QPointer<QNetworkReply> reply_;
};

}  // namespace tallora
