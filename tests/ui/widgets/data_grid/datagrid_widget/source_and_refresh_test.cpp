/*
 * Covers what happens between the grid and the objects it is connected to: listeners on the
 * source, the container's axes, the theme, pull to refresh and the end of the grid's life. The
 * refresh tests send a press, stepped moves and a release to the viewport, then read the source's
 * counter. A started refresh stays open until the test emits the gate's signal. The last test
 * destroys the grid alone and goes on using its source and controller.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <stdexcept>

#include "grid_fixture.h"
#include "support/wait.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/visual_container_helper.h"

namespace tallora::test {
namespace {

TEST(DataGridSource, PropertyListenersRunInOrderAndMayRepeat) {
  RecordSource s;
  QStringList calls;
  auto listener = [&](std::optional<RowColumnIndex>, const QString& name, bool) { calls << name; };
  // The same listener is registered twice and each registration has its own id, so removing one
  // leaves the other in place.
  s._addDataGridPropertyChangeListener(listener);
  const ListenerId second = s._addDataGridPropertyChangeListener(listener);
  s.notifyWithDataGridPropertyChangeListeners("hoverOnCell");
  EXPECT_EQ(calls, (QStringList{"hoverOnCell", "hoverOnCell"}));
  s._removeDataGridPropertyChangeListener(second);
  s.notifyWithDataGridPropertyChangeListeners("columnResizing");
  // Two calls from the first notification plus one from the listener still registered.
  EXPECT_EQ(calls.size(), 3);
}

TEST(DataGridSource, ChangingListenersDuringANotificationIsRefused) {
  RecordSource s;
  // The outer listener adds another while the notification is running, which must throw rather
  // than change the list being walked.
  s._addDataGridPropertyChangeListener([&](std::optional<RowColumnIndex>, const QString&, bool) {
    s._addDataGridPropertyChangeListener([](std::optional<RowColumnIndex>, const QString&, bool) {});
  });
  EXPECT_THROW(s.notifyWithDataGridPropertyChangeListeners("x"), std::logic_error);
  // The notifier is usable again afterwards.
  EXPECT_NO_THROW(s._addDataGridPropertyChangeListener([](std::optional<RowColumnIndex>, const QString&, bool) {}));
}


TEST(VisualContainerHelper, AxesAreMadeOnceAndBadCountsAreIgnored) {
  GridHarness h({"a"}, 3);
  VisualContainerHelper& c = h.grid->container();
  // Compares addresses: references to an axis stay good because later calls return the same
  // object.
  EXPECT_EQ(&c.scrollRows(), &c.scrollRows());
  EXPECT_EQ(c.scrollRows().name, "ScrollRows");
  EXPECT_EQ(c.scrollColumns().name, "ScrollColumns");
  EXPECT_DOUBLE_EQ(c.verticalOffset(), 0);
  c.setFrozenRows(-1);
  c.setFooterFrozenRows(-2);
  // The one frozen header line set up by the grid survives the negative count.
  EXPECT_EQ(c.rowHeightsProvider.headerLineCount(), 1);
  EXPECT_EQ(c.footerFrozenRows(), 0);
}

TEST(DataGridTheme, AThemeChangeRebuildsTheCells) {
  GridHarness h({"a", "b"}, 3);
  GridTheme dark = defaultGridTheme(true);
  h.grid->setGridTheme(dark);
  // The new theme reaches the cells' text styles with the layout, so they are read after it.
  h.grid->ensureLayout();
  EXPECT_EQ(h.config().dataGridThemeHelper.selectionColor, *dark.selectionColor);
  DataRowBase* row = h.grid->bodyRows().front();
  EXPECT_EQ(row->visibleColumns[0]->textStyle.color.rgb(), QColor(Qt::white).rgb()) << "on-surface of the dark theme";
  EXPECT_EQ(h.grid->headerRow()->visibleColumns[0]->textStyle.fontWeight, 500);
  EXPECT_EQ(row->visibleColumns[0]->textStyle.fontWeight, 400);
}

TEST(DataGridPullToRefresh, PullingDownAtTheTopRefreshesOnceUntilDone) {
  GridHarness h({"a", "b"}, 30);
  QWidget* vp = h.grid->viewport();
  // y = 60 is below the 35 px header, so the drag starts on a data row.
  const QPoint start(100, 60);
  QTest::mousePress(vp, Qt::LeftButton, {}, start);
  // Moves in steps of 20 px up to 160, as a real drag sends many small moves rather than one jump.
  for (int dy = 20; dy <= 160; dy += 20) QTest::mouseMove(vp, start + QPoint(0, dy));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(0, 160));
  EXPECT_EQ(h.source.refreshes, 1);
  EXPECT_TRUE(h.grid->isRefreshing());
  EXPECT_TRUE(h.taps.isEmpty()) << "a pull is no tap";
  // A second pull while the first is running starts nothing.
  QTest::mousePress(vp, Qt::LeftButton, {}, start);
  for (int dy = 20; dy <= 160; dy += 20) QTest::mouseMove(vp, start + QPoint(0, dy));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(0, 160));
  EXPECT_EQ(h.source.refreshes, 1);
  // Lets the suspended handleRefresh finish. The grid may leave its refreshing state a little
  // later, so the test waits for it.
  Q_EMIT h.source.gate.done();
  ASSERT_TRUE(waitFor([&] { return !h.grid->isRefreshing(); }));
}

TEST(DataGridPullToRefresh, NoRefreshWhenScrolledOrPulledTooLittle) {
  GridHarness h({"a", "b"}, 30);
  QWidget* vp = h.grid->viewport();
  const QPoint start(100, 60);
  QTest::mousePress(vp, Qt::LeftButton, {}, start);
  // A pull of 30 px stays below the distance that starts a refresh, whereas the 160 px pull in the
  // test above passes it.
  QTest::mouseMove(vp, start + QPoint(0, 30));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(0, 30));
  EXPECT_EQ(h.source.refreshes, 0);
  // The same long pull now begins away from the top, where dragging down must not refresh.
  h.grid->verticalScrollBar()->setValue(200);
  QTest::mousePress(vp, Qt::LeftButton, {}, start);
  for (int dy = 20; dy <= 160; dy += 20) QTest::mouseMove(vp, start + QPoint(0, dy));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(0, 160));
  EXPECT_EQ(h.source.refreshes, 0);
}

}  // namespace
}  // namespace tallora::test

namespace tallora::test {
namespace {

TEST(DataGridDisposal, SourceAndControllerOutliveTheGrid) {
  // The harness stays alive to the end of the test, so the two references below remain valid after
  // its grid is gone.
  auto h = std::make_unique<GridHarness>(QStringList{"a"}, 5);
  RecordSource& source = h->source;
  DataGridController& controller = h->controller;
  // Checks that both were attached at first; otherwise the checks after the reset would prove
  // nothing.
  ASSERT_TRUE(static_cast<bool>(source.dataGridStateDetails));
  ASSERT_TRUE(static_cast<bool>(controller.dataGridStateDetails));
  h->grid.reset();
  EXPECT_FALSE(static_cast<bool>(source.dataGridStateDetails));
  EXPECT_FALSE(static_cast<bool>(controller.dataGridStateDetails)) << "the controller reads as not attached";
  source.setRecords(8);  // notifies nobody, touches nothing of the old grid
  // A selection call on a detached controller must do nothing harmful, since a page can keep its
  // controller longer than the grid.
  controller.onSelectedIndex(2);
  EXPECT_EQ(source.rowCount(), 8);
}

}  // namespace
}  // namespace tallora::test
