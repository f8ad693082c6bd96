/*
 * Sends mouse events to the grid's viewport and checks which tap callbacks they cause and when. A
 * left click starts a timer in the cell's tapState and is reported as a tap only when
 * kDoubleTapWaitMs has passed without a second click; a second click in time makes it a double
 * tap, and a right click is reported at once. Taps on data cells then go on to the selection
 * manager, which TapGrid can replace with a recorder. Because single taps come late, the tests
 * wait for them or look at the timer to show that none is pending.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include "grid_fixture.h"
#include "support/wait.h"
#include "ui/widgets/data_grid/datagrid_widget/runtime/generator.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/cell_widget.h"

namespace tallora::test {
namespace {

// Records the selection step that follows a data-cell tap.
class RecordingSelection : public RowSelectionManager {
 public:
  using RowSelectionManager::RowSelectionManager;
  QList<RowColumnIndex> handled;
  // The base method is not called, so a tap is noted down but selects nothing.
  void handleTap(const RowColumnIndex& i) override { handled.append(i); }
};

// A double click as the platform delivers it: press, release, press, double click, release.
void doubleClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

struct TapGrid : GridHarness {
  TapGrid() : GridHarness({"name", "sex", "balance"}, 20) {}
  // Runs before the recorder is freed and before the harness takes the grid down, so the grid is
  // never left with a pointer to a dead manager. When no recorder was set, original is null and
  // nothing is put back.
  ~TapGrid() {
    if (original) config().rowSelectionManager = original;
  }
  QWidget* vp() { return grid->viewport(); }
  // Puts a recording selection manager in place of the grid's for the test.
  RecordingSelection* recordSelection() {
    // Call this once per grid: a second call would take the recorder for the original and then
    // free it.
    original = config().rowSelectionManager;
    // The recorder gets the state details of the manager it replaces, so it is tied to the same
    // grid.
    recording = std::make_unique<RecordingSelection>(original->dataGridStateDetails);
    config().rowSelectionManager = recording.get();
    return recording.get();
  }
  RowSelectionManager* original = nullptr;
  std::unique_ptr<RecordingSelection> recording;
};

TEST(DataGridTaps, SingleClickReportsTheTapAfterTheDoubleTapWait) {
  TapGrid g;
  const QPoint at = g.cellCentre(3, 1);  // record 2
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(g.vp(), Qt::LeftButton, {}, at);
  // No event loop has run since the click, so the timer cannot have fired yet.
  EXPECT_TRUE(g.taps.isEmpty()) << "the tap waits for a possible second one";
  ASSERT_TRUE(waitFor([&] { return !g.taps.isEmpty(); }, 2000));
  // The ten milliseconds of slack allow for a timer that fires slightly early against this clock.
  EXPECT_GE(clock.elapsed(), kDoubleTapWaitMs - 10);
  EXPECT_EQ(g.taps, (QList<RowColumnIndex>{{3, 1}}));
  EXPECT_TRUE(g.doubleTaps.isEmpty());
}

TEST(DataGridTaps, TwoClicksWithinTheWaitAreOnlyADoubleTap) {
  TapGrid g;
  const QPoint at = g.cellCentre(2, 0);
  doubleClick(g.vp(), at);
  EXPECT_EQ(g.doubleTaps, (QList<RowColumnIndex>{{2, 0}}));
  DataCellBase* cell = g.grid->cellAt(at);
  ASSERT_NE(cell, nullptr);
  // Asserted before the timer is read, as a cell can be without a tap state.
  ASSERT_TRUE(cell->tapState);
  EXPECT_FALSE(cell->tapState->timer.isActive()) << "no single tap is left pending";
  // A later click elsewhere is reported on its own, and nothing of the double click before it.
  QTest::mouseClick(g.vp(), Qt::LeftButton, {}, g.cellCentre(4, 0));
  // By the time this tap arrives, one left over from the double click would have come first and be
  // in the list too.
  ASSERT_TRUE(waitFor([&] { return !g.taps.isEmpty(); }, 2000));
  EXPECT_EQ(g.taps, (QList<RowColumnIndex>{{4, 0}}));
}

TEST(DataGridTaps, PressHeldPastTheWaitIsOneTap) {
  TapGrid g;
  const QPoint at = g.cellCentre(2, 2);
  QTest::mousePress(g.vp(), Qt::LeftButton, {}, at);
  // The tap arrives while the button is still down, and the release that follows must not add
  // another.
  ASSERT_TRUE(waitFor([&] { return !g.taps.isEmpty(); }, 2000));
  QTest::mouseRelease(g.vp(), Qt::LeftButton, {}, at);
  EXPECT_EQ(g.taps.size(), 1);
  EXPECT_TRUE(g.doubleTaps.isEmpty());
}

TEST(DataGridTaps, RightClickIsTheSecondaryTapOnly) {
  TapGrid g;
  QTest::mouseClick(g.vp(), Qt::RightButton, {}, g.cellCentre(5, 1));
  // Read without waiting, because a right click has no second click to wait for.
  EXPECT_EQ(g.secondaryTaps, (QList<RowColumnIndex>{{5, 1}}));
  EXPECT_TRUE(g.taps.isEmpty());
  EXPECT_TRUE(g.doubleTaps.isEmpty());
}

TEST(DataGridTaps, DataTapsGoOnToTheSelectionAfterThePageHandler) {
  TapGrid g;
  RecordingSelection* selection = g.recordSelection();
  bool pageFirst = false;
  // True only if the page's handler runs while the selection has handled nothing; the other order
  // would leave it false.
  g.config().onCellDoubleTap = [&](const DataGridCellDoubleTapDetails&) { pageFirst = selection->handled.isEmpty(); };
  doubleClick(g.vp(), g.cellCentre(2, 0));
  EXPECT_TRUE(pageFirst);
  EXPECT_EQ(selection->handled, (QList<RowColumnIndex>{{2, 0}}));
  QTest::mouseClick(g.vp(), Qt::RightButton, {}, g.cellCentre(3, 0));
  EXPECT_EQ(selection->handled.size(), 1) << "a secondary tap does not select";
}

TEST(DataGridTaps, HeaderClickReportsRowZeroAndNeverSelects) {
  TapGrid g;
  RecordingSelection* selection = g.recordSelection();
  // The header is row 0, so the page gets -1 for it and must be ready for an index that is no
  // record.
  QList<int> adapterIndexes;  // what the page hands the adapter: row index - 1
  g.config().onCellTap = [&](const DataGridCellTapDetails& d) { adapterIndexes.append(d.rowColumnIndex.rowIndex - 1); };
  QTest::mouseClick(g.vp(), Qt::LeftButton, {}, g.cellCentre(0, 1));
  ASSERT_TRUE(waitFor([&] { return !adapterIndexes.isEmpty(); }, 3000));
  EXPECT_EQ(adapterIndexes, QList<int>{-1});
  EXPECT_TRUE(selection->handled.isEmpty());
}

TEST(DataGridTaps, PendingTapIsDroppedWhenItsRowShowsAnotherRecord) {
  TapGrid g;
  const QPoint at = g.cellCentre(1, 0);
  QTest::mouseClick(g.vp(), Qt::LeftButton, {}, at);
  // Taken before the scroll and kept, since the same cell object is used again for the new record
  // and its timer must be the one stopped.
  DataCellBase* cell = g.grid->cellAt(at);
  ASSERT_TRUE(cell && cell->tapState && cell->tapState->timer.isActive());
  // Scrolling a page down rebinds the row to another record before the wait ends.
  g.grid->verticalScrollBar()->setValue(400);
  // Lays the rows out now instead of at the next paint, so the rebinding happens well inside the
  // wait.
  g.grid->ensureLayout();
  EXPECT_FALSE(cell->tapState->timer.isActive());
  QTest::mouseClick(g.vp(), Qt::LeftButton, {}, g.cellCentre(12, 0));
  ASSERT_TRUE(waitFor([&] { return !g.taps.isEmpty(); }, 2000));
  // Row 1 must be missing here: its tap would otherwise be reported for a record the user never
  // clicked.
  EXPECT_EQ(g.taps, (QList<RowColumnIndex>{{12, 0}}));
}

TEST(DataGridTaps, DragIsNoTap) {
  TapGrid g;
  const QPoint at = g.cellCentre(3, 0);
  QTest::mousePress(g.vp(), Qt::LeftButton, {}, at);
  QTest::mouseMove(g.vp(), at + QPoint(60, 0));
  QTest::mouseRelease(g.vp(), Qt::LeftButton, {}, at + QPoint(60, 0));
  DataCellBase* cell = g.grid->cellAt(at);
  ASSERT_NE(cell, nullptr);
  // Either no tap state or a stopped timer will do. The empty list below would not be enough
  // alone, as a pending tap would not have been reported yet.
  EXPECT_FALSE(cell->tapState && cell->tapState->timer.isActive());
  EXPECT_TRUE(g.taps.isEmpty());
}

}  // namespace
}  // namespace tallora::test
