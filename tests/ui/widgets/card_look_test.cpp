#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/theme.h"

using namespace tallora;

namespace {

// A child that paints every pixel itself, as the grid's viewport does: the card is asked only
// for the rest.
class SolidChild : public QWidget {
 public:
  SolidChild() { setAttribute(Qt::WA_OpaquePaintEvent); }
  static QColor colour() { return QColor(0x20, 0x80, 0x40); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour()); }
};

// The card as its paths paint it: the shadow's layers and the rounded face over its box.
QImage pathsLook(QSize size, const QColor& shadow, const QColor& face, bool solidChild) {
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(QRect(QPoint(), size)).adjusted(8, 8, -8, -10);
  paintSoftShadow(p, box, 8, shadow, 8, QPointF(0, 2));
  QPainterPath path;
  path.addRoundedRect(box, 8, 8);
  p.fillPath(path, face);
  if (solidChild) p.fillRect(box, SolidChild::colour());
  return out;
}

QImage rendered(QWidget& w, const QRegion& region) {
  QImage out(w.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  w.render(&out, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
  return out;
}

// The first pixel (in `region`) where the two differ, as text; empty when none does.
std::string firstDifference(const QImage& a, const QImage& b, const QRegion& region) {
  for (const QRect& r : region)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
          return QStringLiteral("(%1, %2): %3 against %4")
              .arg(x)
              .arg(y)
              .arg(a.pixel(x, y), 8, 16)
              .arg(b.pixel(x, y), 8, 16)
              .toStdString();
  return {};
}

}  // namespace

// A card of any size looks as its paths paint it, pixel for pixel: with and without a child
// that covers its face, in the light theme and the dark one (no shadow), for the whole card
// and for a part of it asked again (a corner and the edges beside it).
TEST(CardLook, SamePixelsAsItsPaths) {
  struct Case {
    QSize size;
    bool dark;
    bool solidChild;
    QRect asked;  // none: all of it
  };
  const Case cases[] = {
      {{900, 500}, false, false, {}},
      {{900, 500}, false, true, {}},
      {{900, 500}, true, true, {}},
      {{900, 500}, false, true, {860, 3, 40, 300}},
      {{900, 500}, false, false, {5, 470, 500, 30}},
      {{40, 44}, false, false, {}},  // the smallest card the tiles make
      {{20, 30}, false, false, {}},  // smaller than the tiles: the paths themselves
  };
  for (const Case& c : cases) {
    ThemeProvider::instance().chooseEntry(c.dark ? "black" : "normal");
    MyCard card(c.solidChild ? new SolidChild() : nullptr);
    card.resize(c.size);
    card.ensurePolished();
    if (card.layout()) card.layout()->activate();
    const QRegion asked = c.asked.isNull() ? QRegion(card.rect()) : QRegion(c.asked);
    const QImage want = pathsLook(c.size, card.shadowColor(), card.color(), c.solidChild);
    EXPECT_EQ(firstDifference(rendered(card, asked), want, asked), "")
        << c.size.width() << "x" << c.size.height() << (c.dark ? " dark" : "") << (c.solidChild ? " child" : "");
  }
  ThemeProvider::instance().chooseEntry("normal");
}
