/*
 * Compares the painted grid with expected colours at chosen pixels, and checks the hover, border
 * and hit-test state behind them. PaintGrid fixes the geometry, with columns at 0..99 and 100..199
 * and known row tops, so that a pixel can be named by arithmetic. Its shot method lays the grid
 * out and renders the viewport into an image. Row state is set by hand or through sent mouse
 * events, and must be in place before the shot is taken.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include "grid_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/cell_renderers.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::test {
namespace {

// Pure, opaque colours that differ from each other, so a pixel shows which layer was painted last.
const QColor kLine(0xFFFF0000);
const QColor kSelection(0xFF00FF00);
const QColor kRowColour(0xFF0000FF);

GridTheme testTheme() {
  GridTheme t = defaultGridTheme();
  t.gridLineColor = kLine;
  t.selectionColor = kSelection;
  t.background = Qt::white;
  return t;
}

// Two fixed 100 px columns in a 400 px wide view: the columns end at 200.
struct PaintGrid : GridHarness {
  // The base constructor has already laid the grid out with the default theme, so it is settled
  // again once the test colours are set. fixedColumns can be called this early because it is
  // static.
  PaintGrid() : GridHarness({"a", "b"}, 10, QSize(400, 300), ColumnWidthMode::none, fixedColumns()) {
    grid->setGridTheme(testTheme());
    settle();
  }
  static QList<GridColumnPtr> fixedColumns() {
    auto cols = columnsFor({"a", "b"});
    for (auto& c : cols) c->width = 100;
    return cols;
  }
  // Returns null for a line that is not shown. Look the row up again after scrolling, since a row
  // object can be bound to another line.
  DataRowBase* row(int line) {
    for (DataRowBase* r : grid->bodyRows())
      if (r->isVisible && r->rowIndex == line) return r;
    return nullptr;
  }
  QImage shot() {
    // Lays out first, so that changes made just before the shot are in the picture.
    grid->ensureLayout();
    QImage img(grid->viewport()->size(), QImage::Format_ARGB32);
    grid->viewport()->render(&img);
    return img;
  }
  // Data line k spans 35 + 40 (k - 1) .. +40 in the view at scroll 0.
  static int rowTop(int line) { return 35 + 40 * (line - 1); }
};

TEST(DataGridRendering, RowColoursSelectionAndHover) {
  PaintGrid g;
  // Colours set on the source rows reach the shown rows only through the notification and layout
  // that follow.
  g.source.list[1]->backgroundColor = kRowColour;  // line 2
  g.source.list[2]->backgroundColor = kRowColour;  // line 3, selected below
  g.source.notifyListeners();
  g.grid->ensureLayout();
  // Set on the laid-out rows directly, after the layout, so no click or selection manager takes
  // part.
  g.row(3)->setIsSelectedRow(true);
  g.row(4)->isHoveredRow = true;
  const QImage img = g.shot();
  const int mid = 20;
  // x = 190 lies near the right end of the second column, clear of its short left-aligned text and
  // of the line at 199.
  EXPECT_EQ(img.pixelColor(190, PaintGrid::rowTop(2) + mid), kRowColour);
  EXPECT_EQ(img.pixelColor(190, PaintGrid::rowTop(3) + mid), kSelection) << "selection replaces the row colour";
  const QColor hover = img.pixelColor(190, PaintGrid::rowTop(4) + mid);
  // A black on-surface colour at 0.04 gives 255 * 0.96, about 245: darker than plain white, yet
  // well above 230.
  EXPECT_LT(hover.red(), 255);
  EXPECT_GT(hover.red(), 230) << "on-surface at 0.04 over white";
  EXPECT_EQ(img.pixelColor(150, PaintGrid::rowTop(4) + 39), kLine) << "the bottom grid line stays visible";
  EXPECT_EQ(img.pixelColor(300, PaintGrid::rowTop(2) + mid), QColor(Qt::white)) << "colour stops at the last column";
}

TEST(DataGridRendering, ATextTooLongForItsColumnEndsInAnEllipsisOnOneLine) {
  PaintGrid g;
  // Far wider than the 100 px column, which also loses 10 px to the left margin.
  g.source.list[0]->cells[0].value = QStringLiteral("13600136001，申请原因：调休一天");
  g.source.list[1]->cells[0].value = QStringLiteral("a1");
  g.source.notifyListeners();
  g.settle();
  // The image is not used; the call makes the cells lay out and paint before their text is read.
  g.shot();
  const auto text = [&](int line) {
    DataRowBase* r = g.row(line);
    // Gives an empty text when the row, its cells or the element are missing, so that the checks
    // on the text fail instead of the lookup crashing.
    if (!r || r->visibleColumns.empty() || !r->visibleColumns.front()->columnElement) return QString();
    return r->visibleColumns.front()->columnElement->staticText.text();
  };
  const QString longOne = text(1);
  EXPECT_TRUE(longOne.endsWith(QStringLiteral("…"))) << longOne.toStdString();
  EXPECT_TRUE(longOne.startsWith(QStringLiteral("136"))) << longOne.toStdString();
  EXPECT_EQ(text(2), "a1");
  const QFontMetricsF metrics(g.row(1)->visibleColumns.front()->columnElement->textStyle.font());
  // Text wrapped onto a second line would be about twice the font height; the extra pixel allows
  // for rounding.
  EXPECT_LE(g.row(1)->visibleColumns.front()->columnElement->staticText.size().height(), metrics.height() + 1);
}

TEST(DataGridRendering, GridLines) {
  PaintGrid g;
  const QImage img = g.shot();
  const int y = PaintGrid::rowTop(2) + 20;
  EXPECT_EQ(img.pixelColor(0, y), kLine) << "the first column draws the left line";
  // Column 0 covers 0..99, so its right line is on 99, and 100 already belongs to column 1. Lines
  // drawn by both neighbours would look two pixels thick.
  EXPECT_EQ(img.pixelColor(99, y), kLine) << "every cell draws its right line";
  EXPECT_NE(img.pixelColor(100, y), kLine) << "the next cell draws no left line of its own";
  EXPECT_EQ(img.pixelColor(150, 0), kLine) << "the header draws the top line";
  // The header is 35 px high, so its bottom line is on pixel 34 and the first record starts on 35.
  EXPECT_EQ(img.pixelColor(150, 34), kLine);
  EXPECT_NE(img.pixelColor(150, 35), kLine) << "data rows draw no top line";
}

TEST(DataGridRendering, CellBordersByPosition) {
  PaintGrid g;
  DataGridConfiguration& c = g.config();
  DataRowBase* header = g.grid->headerRow();
  DataRowBase* data = g.row(2);
  ASSERT_TRUE(header && data);
  struct Case {
    DataCellBase* cell;
    // The first flag is the top line, true only for header cells here, and the second is the start
    // line, true only for the first column.
    CellBorders want;
  } cases[] = {
      {header->visibleColumns[0].get(), {true, true, true, true}},
      {header->visibleColumns[1].get(), {true, false, true, true}},
      {data->visibleColumns[0].get(), {false, true, true, true}},
      {data->visibleColumns[1].get(), {false, false, true, true}},
  };
  for (const auto& k : cases) EXPECT_EQ(_getCellBorder(c, *k.cell), k.want) << k.cell->rowIndex << "," << k.cell->columnIndex;
  // The border is worked out from the current column widths at each call, so no layout is needed
  // between this change and the check.
  c.columns[0]->width = 0;  // a column of no width: the next one counts as the first
  EXPECT_TRUE(_getCellBorder(c, *data->visibleColumns[1]).start);
}

TEST(DataGridRendering, RowUnderTheHeaderIsClippedAndNotHit) {
  PaintGrid g;
  g.source.list[0]->backgroundColor = kRowColour;  // line 1
  g.source.notifyListeners();
  g.grid->verticalScrollBar()->setValue(20);
  const QImage img = g.shot();
  EXPECT_EQ(img.pixelColor(190, 30), QColor(Qt::white)) << "the scrolled-off part is not painted";
  EXPECT_EQ(img.pixelColor(190, 40), kRowColour);
  DataCellBase* underHeader = g.grid->cellAt(QPointF(50, 30));
  ASSERT_NE(underHeader, nullptr);
  EXPECT_EQ(underHeader->rowIndex, 0) << "the header, not the row beneath it, takes the point";
  EXPECT_EQ(g.grid->cellAt(QPointF(50, 40))->rowIndex, 1);
}

TEST(DataGridRendering, HoverFollowsThePointer) {
  PaintGrid g;
  auto move = [&](QPointF p) {
    // Sent straight to the viewport, so the result does not depend on where the real pointer is.
    QMouseEvent ev(QEvent::MouseMove, p, g.grid->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(g.grid->viewport(), &ev);
  };
  move(QPointF(50, PaintGrid::rowTop(3) + 5));
  EXPECT_TRUE(g.row(3)->isHoveredRow);
  move(QPointF(150, 10));  // header cell 1
  // Going to the header must also end the hover of the row that was left, since that row gets no
  // event of its own.
  EXPECT_FALSE(g.row(3)->isHoveredRow);
  EXPECT_FALSE(g.grid->headerRow()->isHoveredRow) << "the header row never takes a row hover";
  EXPECT_TRUE(g.grid->headerRow()->visibleColumns[1]->isHovered);
  EXPECT_FALSE(g.grid->headerRow()->visibleColumns[0]->isHovered);
  const QImage img = g.shot();
  EXPECT_NE(img.pixelColor(190, 20), QColor(Qt::white)) << "the hovered header cell is filled";
  EXPECT_EQ(img.pixelColor(90, 20), QColor(Qt::white));
  // Without a leave event the last hovered cell would stay lit after the pointer has gone.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(g.grid->viewport(), &leave);
  EXPECT_FALSE(g.grid->headerRow()->visibleColumns[1]->isHovered);
}

QImage barShot(QScrollBar* bar) {
  QImage img(bar->size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so anything the bar does not paint would make two equal
  // pictures differ.
  img.fill(Qt::transparent);
  bar->render(&img);
  return img;
}

// The grid's scroll bars keep their pictures for bars that look the same: each still looks as
// the application's style draws it, at the top, scrolled (a picture not kept yet) and back at
// the top (the kept one), both ways.
TEST(DataGridRendering, ScrollBarsLookAsTheStyleDrawsThem) {
  // Eight columns of 100 px exceed the 500 px width and 60 rows exceed the height, so both bars
  // have a range to scroll.
  GridHarness g({"a", "b", "c", "d", "e", "f", "g", "h"}, 60, QSize(500, 300), ColumnWidthMode::none);
  for (QScrollBar* bar : {g.grid->verticalScrollBar(), g.grid->horizontalScrollBar()}) {
    ASSERT_GT(bar->maximum(), 0);
    QStyle* kept = bar->style();
    // If the bar used the application's style itself, the comparison below would compare a picture
    // with itself.
    ASSERT_NE(kept, QApplication::style());
    for (int value : {0, bar->maximum() / 2, 0}) {
      bar->setValue(value);
      g.settle();
      const QImage shown = barShot(bar);
      bar->setStyle(QApplication::style());
      const QImage drawn = barShot(bar);
      // Puts the bar's own style back for the next value. QWidget::setStyle does not take
      // ownership, so the pointer stays valid through the swap.
      bar->setStyle(kept);
      EXPECT_TRUE(shown == drawn) << (bar->orientation() == Qt::Vertical ? "vertical" : "horizontal") << " at " << value;
    }
  }
}

}  // namespace
}  // namespace tallora::test
