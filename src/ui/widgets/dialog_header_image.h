#pragma once

// The picture across the top of the update and notice dialogs: 120 high, covering the width,
// the top corners rounded by 8. Without the asset a band in the theme colour stands in.

#include <QWidget>

#include "ui/framework/image_utils.h"

namespace tallora {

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

}  // namespace tallora
