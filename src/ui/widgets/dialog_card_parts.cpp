/*
 * Supplies the pieces of a picture-topped dialog card. buildDialogCard() stacks a painted header
 * over a painted body and returns the body's layout for the caller to fill, for example with
 * buttons from roundDialogButton() or content wrapped by boundedScroll(). Header and body each
 * round their own half of the outline, so stacked without spacing they read as one card.
 */
#include "ui/widgets/dialog_card_parts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

constexpr qreal kCardRadius = 8;

// A rectangle with only its top (or only its bottom) corners rounded.
QPainterPath halfRounded(const QRectF& r, bool top) {
  QPainterPath path;
  // The two shapes overlap, and winding fill keeps the overlap solid where the default odd-even
  // rule would cut a hole. With `top` set and a height of 120, the plain rectangle covers y 8 to
  // 120 and squares off the lower corners.
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(r, kCardRadius, kCardRadius);
  path.addRect(top ? r.adjusted(0, kCardRadius, 0, 0) : r.adjusted(0, 0, 0, -kCardRadius));
  return path.simplified();
}

}  // namespace

DialogHeaderImage::DialogHeaderImage(const QString& asset, ImageFormat format, QWidget* parent)
    : QWidget(parent), picture_(ImageUtils::getAssetImage(asset, format)) {
  setFixedHeight(120);
  Spoken::hide(this);
}

void DialogHeaderImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipPath(halfRounded(rect(), true));
  if (!picture_.isNull()) {
    // The picture covers the widget and its excess hangs over the edges. At a width of 400, an
    // 800x400 picture becomes 400x200, is drawn at y -40 and loses 40 at top and bottom.
    const QPixmap scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    return;
  }
  QLinearGradient g(0, 0, width(), height());
  const QColor main = ThemeExtension::primaryColor();
  g.setColorAt(0, main.lighter(130));
  g.setColorAt(1, main);
  p.fillRect(rect(), g);
}

DialogBodyCard::DialogBodyCard(QWidget* parent) : QWidget(parent) {}

void DialogBodyCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(halfRounded(rect(), false), ThemeExtension::dialogBackgroundColor());
}

// Accepting stops the press here; an ignored one would travel on to the parent widgets.
void DialogBodyCard::mousePressEvent(QMouseEvent* e) { e->accept(); }

QVBoxLayout* buildDialogCard(QWidget* dialog, const QString& asset, ImageFormat format, int fixedWidth, int maxWidth,
                             QMargins outer) {
  // The mark makes presses around the card count as outside it. The card itself stays unmarked, so
  // presses on it count as inside.
  ElasticDialogRoute::markBackdrop(dialog);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(outer);
  column->addStretch(1);
  auto* card = new QWidget();
  // A positive fixed width wins over the maximum; with both at 0 the card has no width limit.
  if (fixedWidth > 0) card->setFixedWidth(fixedWidth);
  else if (maxWidth > 0) card->setMaximumWidth(maxWidth);
  auto* cardLay = new QVBoxLayout(card);
  cardLay->setContentsMargins(0, 0, 0, 0);
  cardLay->setSpacing(0);
  cardLay->addWidget(new DialogHeaderImage(asset, format));
  auto* body = new DialogBodyCard();
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(15, 15, 15, 15);
  lay->setSpacing(8);
  cardLay->addWidget(body);
  // A card without a fixed width takes the width inside the outer padding, up to its
  // largest width; what is left on a wide window is shared by the two sides.
  auto* centre = new QHBoxLayout();
  centre->addStretch(0);
  centre->addWidget(card, 1);
  centre->addStretch(0);
  column->addLayout(centre);
  column->addStretch(1);
  return lay;
}

MyButton* roundDialogButton(const QString& text, bool filled, qreal fontSize) {
  auto* b = new MyButton(text);
  b->setFontSize(fontSize);
  b->setMinHeight(40);
  b->setMinWidth(MyButton::kFullWidth);
  b->setPadding(QMargins(16, 0, 16, 0));
  b->setRadius(18);
  b->setDisabledTextColor(Qt::white);
  b->setDisabledBackgroundColor(argb(0xFF999999));
  const QColor primary = ThemeExtension::primaryColor();
  b->setTextColor(filled ? QColor(Qt::white) : primary);
  b->setBackgroundColor(filled ? primary : QColor(Qt::transparent));
  return b;
}

QScrollArea* boundedScroll(QWidget* content, int maxHeight) {
  auto* scroll = new QScrollArea();
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMaximumHeight(maxHeight);
  scroll->setWidget(content);
  // The second selector reaches the content, which sits inside the viewport rather than directly
  // in the scroll area.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  return scroll;
}

}  // namespace tallora
