#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "grid_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/column.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::test {
namespace {

std::vector<double> widths(GridHarness& h) {
  h.grid->ensureLayout();
  std::vector<double> out;
  const LineSizeCollection& w = h.grid->container().columnWidthsProvider;
  for (int i = 0; i < w.lineCount(); ++i) out.push_back(w[i]);
  return out;
}

double measured(GridHarness& h, const QString& text, int weight) {
  TextStyle style = weight == 500 ? h.config().headerTextStyle() : h.config().cellTextStyle();
  return std::round(QFontMetricsF(style.font()).horizontalAdvance(text) + 1 + 32);
}

// The viewport is the grid's width while no vertical scroll bar shows (few rows).
TEST(ColumnSizer, FillSharesTheViewInWholePixels) {
  GridHarness h({"a", "b", "c"}, 2, QSize(1000, 300));
  EXPECT_EQ(h.config().columnWidthMode, ColumnWidthMode::fill) << "three columns fill";
  EXPECT_EQ(widths(h), (std::vector<double>{333, 333, 334}));
}

// Nor below its content: cells read "a0", "a1" …
TEST(ColumnSizer, FillNeverGoesBelowTheMinimum) {
  const QStringList keys{"a", "b", "c", "d"};
  GridHarness h(keys, 2, QSize(150, 300), ColumnWidthMode::fill);
  std::vector<double> expected;
  for (const QString& k : keys)
    expected.push_back(std::max({50.0, measured(h, k, 500), measured(h, k + "0", 400), measured(h, k + "1", 400)}));
  EXPECT_EQ(widths(h), expected);
  EXPECT_DOUBLE_EQ(h.grid->container().scrollColumns().totalExtent(),
                   expected[0] + expected[1] + expected[2] + expected[3]);
}

// A column whose text needs more than an equal share gets what it needs; the others share the
// rest equally.
TEST(ColumnSizer, FillGivesALongTextWhatItNeedsAndSharesTheRest) {
  const QStringList keys{"k1", "k2", "k3", "k4"};
  const QStringList names{"工号", "姓名", "状态", "圈数"};
  GridHarness h(keys, 0, QSize(500, 300), ColumnWidthMode::fill, columnsFor(keys, names));
  GridRecord r;
  r.columns = {{"k1", "01"}, {"k2", "刘芳"}, {"k3", "足疗01:10开始，剩余35分钟"}, {"k4", "0"}};
  h.source.list.append(RecordSource::rowOf(r, keys));
  h.source.notifyListeners();
  h.settle();
  const auto w = widths(h);
  const double status = measured(h, "足疗01:10开始，剩余35分钟", 400);
  ASSERT_LT(status, 300) << "the case needs room for the others";
  EXPECT_DOUBLE_EQ(w[2], status);
  EXPECT_NEAR(w[0], (500 - status) / 3, 1);
  EXPECT_NEAR(w[1], w[0], 1);
  EXPECT_DOUBLE_EQ(w[0] + w[1] + w[2] + w[3], 500);
}

TEST(ColumnSizer, LastColumnFillFitsContentAndGivesTheRestToTheLast) {
  const QStringList keys{"k1", "k2", "k3", "k4"};
  const QStringList names{"姓名", "性别", "余额", "备注"};
  GridHarness h(keys, 3, QSize(800, 300), std::nullopt, columnsFor(keys, names));
  EXPECT_EQ(h.config().columnWidthMode, ColumnWidthMode::lastColumnFill) << "more than three columns";
  const auto w = widths(h);
  ASSERT_EQ(w.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    // Cells read "k<i>0".."k<i>2"; headers are measured from the label shown.
    const double expected = std::max({measured(h, names[i], 500), measured(h, keys[i] + "2", 400), 50.0});
    EXPECT_DOUBLE_EQ(w[i], expected) << i;
  }
  EXPECT_DOUBLE_EQ(w[3], 800 - w[0] - w[1] - w[2]);
}

// A list page lays its grid out before the first answer comes.
TEST(ColumnSizer, LastColumnFillMeasuresTheContentAgainWhenTheFirstRowsArrive) {
  const QStringList keys{"k1", "k2", "k3", "k4"};
  const QStringList names{"名称", "折合钟数", "是否算一轮", "备注"};
  GridHarness h(keys, 0, QSize(800, 300), std::nullopt, columnsFor(keys, names));
  EXPECT_DOUBLE_EQ(widths(h)[0], measured(h, names[0], 500));
  GridRecord r;
  r.columns = {{"k1", "精油SPA全身按摩"}, {"k2", "1.5"}, {"k3", "是"}, {"k4", ""}};
  h.source.list.append(RecordSource::rowOf(r, keys));
  h.source.notifyListeners();
  h.settle();
  const auto w = widths(h);
  EXPECT_DOUBLE_EQ(w[0], measured(h, "精油SPA全身按摩", 400));
  EXPECT_DOUBLE_EQ(w[1], measured(h, names[1], 500)) << "a header wider than its cells keeps its width";
  EXPECT_DOUBLE_EQ(w[3], 800 - w[0] - w[1] - w[2]);
}

// A grid that gets its rows before its height (a page opening in its box) shows the header
// alone at first: measured then, a column would keep the width of its first row for good.
TEST(ColumnSizer, LastColumnFillMeasuresAgainOnceTheRowsAreInView) {
  const QStringList keys{"k1", "k2", "k3", "k4"};
  const QStringList names{"名称", "折合钟数", "是否算一轮", "备注"};
  GridHarness h(keys, 0, QSize(800, 0), std::nullopt, columnsFor(keys, names));
  for (const char* name : {"足疗", "精油SPA全身按摩"}) {
    GridRecord r;
    r.columns = {{"k1", QString::fromUtf8(name)}, {"k2", "1"}, {"k3", "是"}, {"k4", ""}};
    h.source.list.append(RecordSource::rowOf(r, keys));
  }
  h.source.notifyListeners();
  h.settle();
  h.grid->resize(800, 300);
  h.settle();
  const auto w = widths(h);
  EXPECT_DOUBLE_EQ(w[0], measured(h, "精油SPA全身按摩", 400));
  EXPECT_DOUBLE_EQ(w[3], 800 - w[0] - w[1] - w[2]);
}

TEST(ColumnSizer, LastColumnGetsAtLeastTheMinimumOrTheDefault) {
  QList<GridColumnPtr> cols = columnsFor({"a", "b", "c", "d"});
  cols[0]->width = 140;
  cols[1]->width = 140;
  GridHarness h({"a", "b", "c", "d"}, 1, QSize(400, 300), ColumnWidthMode::lastColumnFill, cols);
  const auto w = widths(h);
  EXPECT_DOUBLE_EQ(w[0], 140);
  EXPECT_DOUBLE_EQ(w[1], 140);
  EXPECT_DOUBLE_EQ(w[2], 50);
  EXPECT_DOUBLE_EQ(w[3], 70);
  // Past the view the last column takes the default width.
  QList<GridColumnPtr> wide = columnsFor({"a", "b", "c", "d"});
  wide[0]->width = 500;
  GridHarness g({"a", "b", "c", "d"}, 1, QSize(400, 300), ColumnWidthMode::lastColumnFill, wide);
  EXPECT_DOUBLE_EQ(widths(g)[3], 100);
}

TEST(ColumnSizer, RequestedWidthsAreKeptExactly) {
  QList<GridColumnPtr> cols = columnsFor({"a", "b", "c"});
  cols[0]->width = 120;
  cols[1]->width = 30;  // below the minimum: the second pass applies it as it stands
  GridHarness h({"a", "b", "c"}, 2, QSize(600, 300), ColumnWidthMode::fill, cols);
  const auto w = widths(h);
  EXPECT_DOUBLE_EQ(w[0], 120);
  EXPECT_DOUBLE_EQ(w[1], 30);
  EXPECT_DOUBLE_EQ(w[2], 450);
}

TEST(ColumnSizer, EmptySourceMeasuresHeadersOnly) {
  const QStringList keys{"a", "b", "c", "d"};
  const QStringList names{"很长很长的列名称", "x", "y", "z"};
  GridHarness h(keys, 0, QSize(900, 300), ColumnWidthMode::lastColumnFill, columnsFor(keys, names));
  const auto w = widths(h);
  EXPECT_DOUBLE_EQ(w[0], std::max(50.0, measured(h, names[0], 500)));
  EXPECT_DOUBLE_EQ(w[1], 50) << "a short header gets the minimum";
}

}  // namespace
}  // namespace tallora::test
