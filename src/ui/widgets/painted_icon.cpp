#include "ui/widgets/painted_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

PaintedIcon::PaintedIcon(Kind kind, int size, QWidget* parent)
    : QWidget(parent), kind_(kind), size_(size) {
  setFixedSize(size, size);
  Spoken::hide(this);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void PaintedIcon::setKind(Kind kind) {
  kind_ = kind;
  update();
}

void PaintedIcon::setColor(const QColor& c) {
  color_ = c;
  update();
}

void PaintedIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = color_.isValid() ? color_ : ThemeUtils::getTextColor();
  const qreal s = size_;
  QPen pen(c, qMax<qreal>(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  switch (kind_) {
    case Kind::chevronRight: {
      QPainterPath path;
      path.moveTo(s * 0.38, s * 0.25);
      path.lineTo(s * 0.63, s * 0.5);
      path.lineTo(s * 0.38, s * 0.75);
      p.drawPath(path);
      break;
    }
    case Kind::clear: {
      p.setPen(Qt::NoPen);
      QColor disc = c;
      disc.setAlphaF(0.45);
      p.setBrush(disc);
      p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
      p.setPen(QPen(ThemeUtils::isDark() ? QColor(Qt::black) : QColor(Qt::white),
                    qMax<qreal>(1.5, s / 10.0), Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(s * 0.35, s * 0.35), QPointF(s * 0.65, s * 0.65));
      p.drawLine(QPointF(s * 0.65, s * 0.35), QPointF(s * 0.35, s * 0.65));
      break;
    }
    case Kind::menu:
      for (qreal y : {0.3, 0.5, 0.7}) p.drawLine(QPointF(s * 0.2, s * y), QPointF(s * 0.8, s * y));
      break;
    case Kind::expandMore:
    case Kind::expandLess: {
      const bool more = kind_ == Kind::expandMore;
      QPainterPath path;
      path.moveTo(s * 0.27, s * (more ? 0.4 : 0.6));
      path.lineTo(s * 0.5, s * (more ? 0.63 : 0.37));
      path.lineTo(s * 0.73, s * (more ? 0.4 : 0.6));
      p.drawPath(path);
      break;
    }
    case Kind::dateRange: {
      // A calendar leaf: the frame, its header line and two rows of days.
      const QRectF leaf(s * 0.18, s * 0.22, s * 0.64, s * 0.6);
      p.drawRoundedRect(leaf, s * 0.06, s * 0.06);
      p.drawLine(QPointF(leaf.left(), s * 0.38), QPointF(leaf.right(), s * 0.38));
      p.drawLine(QPointF(s * 0.36, s * 0.14), QPointF(s * 0.36, s * 0.28));
      p.drawLine(QPointF(s * 0.64, s * 0.14), QPointF(s * 0.64, s * 0.28));
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      for (qreal y : {0.52, 0.68})
        for (qreal x : {0.32, 0.5, 0.68}) p.drawEllipse(QPointF(s * x, s * y), s * 0.04, s * 0.04);
      break;
    }
  }
}

PaintedText::PaintedText(int pixelSize, QWidget* parent) : QWidget(parent) {
  QFont f = font();
  f.setPixelSize(pixelSize);
  setFont(f);
  Spoken::hide(this);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void PaintedText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void PaintedText::setColor(const QColor& c) {
  color_ = c;
  update();
}

QSize PaintedText::sizeHint() const {
  const QFontMetrics fm(font());
  return QSize(fm.horizontalAdvance(text_) + 2, fm.height());
}

void PaintedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(color_.isValid() ? color_ : ThemeUtils::getTextLightColor());
  p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, text_);
}

}  // namespace tallora
