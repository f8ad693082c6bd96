#include "ui/widgets/activity_indicator.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {
constexpr int kSpokes = 8;
}

ActivityIndicator::ActivityIndicator(int radius, bool onDark, QWidget* parent)
    : QWidget(parent), radius_(radius), onDark_(onDark), timer_(new QTimer(this)) {
  setFixedSize(2 * radius_, 2 * radius_);
  Spoken::hide(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % kSpokes;
    update();
  });
}

void ActivityIndicator::showEvent(QShowEvent*) { timer_->start(); }
void ActivityIndicator::hideEvent(QHideEvent*) { timer_->stop(); }

void ActivityIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(width() / 2.0, height() / 2.0);
  const bool light = onDark_ || ThemeUtils::isDark();
  const QColor base = light ? argb(0xFFEBEBF5) : argb(0xFF3C3C44);
  const qreal w = radius_ / 4.0;
  for (int i = 0; i < kSpokes; ++i) {
    QColor c = base;
    const int age = (step_ - i + kSpokes) % kSpokes;
    c.setAlphaF(1.0 - 0.85 * age / kSpokes);
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    const qreal a = 2 * M_PI * i / kSpokes - M_PI / 2;
    p.drawLine(QPointF(std::cos(a) * radius_ * 0.45, std::sin(a) * radius_ * 0.45),
               QPointF(std::cos(a) * (radius_ - w / 2), std::sin(a) * (radius_ - w / 2)));
  }
}

}  // namespace tallora
