#pragma once

// A spinning activity indicator of spokes.

#include <QColor>
#include <QWidget>

class QTimer;

namespace tallora {

class ActivityIndicator : public QWidget {
  Q_OBJECT
 public:
  // `onDark`: light spokes for a dark surface.
  explicit ActivityIndicator(int radius, bool onDark = false, QWidget* parent = nullptr);
  int radius() const { return radius_; }
  QSize sizeHint() const override { return {2 * radius_, 2 * radius_}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  int radius_;
  bool onDark_;
  int step_ = 0;
  QTimer* timer_;
};

}  // namespace tallora
