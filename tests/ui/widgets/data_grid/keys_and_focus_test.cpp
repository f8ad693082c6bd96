/*
 * Tests how keys and clicks move the focused row of a table, and how the focus and selection live
 * through changes of grid and data source. Most tests drive a page fixture: a key goes in, the
 * source moves its current index, and the controller's selection and the row's focus widget must
 * follow. A shared helper compares all of these after a step. The last tests build source and grid
 * by hand, because there the order of creation and destruction is what matters.
 */
#include <gtest/gtest.h>

#include <QKeySequence>

#include "table_fixture.h"

namespace tallora::test {
namespace {

// The row the table shows as focused and selected, checked from every side that must agree.
void expectFocusedRow(TablePage& p, int record) {
  EXPECT_EQ(p.source.lastIndex, record);
  EXPECT_EQ(p.source.controller.selectedIndex, record);
  // This stops the helper before rowAt() is asked for a record that does not exist.
  ASSERT_LT(record, p.source.rowCount());
  EXPECT_EQ(p.source.controller.selectedRow, p.source.rowAt(record));
  EXPECT_EQ(p.rowFocus()->recordIndex(), record);
  EXPECT_TRUE(p.rowFocus()->hasFocus());
  // Rows have a widget only while they are generated, so a null here means that the key moved the
  // focus without scrolling the row into view.
  DataRowBase* row = p.rowOf(record);
  ASSERT_NE(row, nullptr) << "the focused row is in view";
  EXPECT_TRUE(row->isSelectedRow());
  for (int i = 0; i < p.source.rowCount(); ++i)
    if (i != record) {
      EXPECT_FALSE(p.source.focusNodeAt(i)->canRequestFocus) << "only one row takes Tab, not " << i;
    }
}

TEST(TableKeys, ArrowsMoveTheFocusedRowWithinTheRows) {
  TablePage p;
  p.firstPage(people(5));
  expectFocusedRow(p, 0);
  // Ten presses on five rows show that the focus stops at row 4 and does not wrap round to the
  // first.
  for (int i = 0; i < 10; ++i) p.key(Qt::Key_Down);
  expectFocusedRow(p, 4);
  EXPECT_FALSE(p.rowOf(0)->isSelectedRow()) << "one row at a time";
  // With Control held an arrow jumps to the end of the list, here from row 4 to row 0 in one
  // press.
  p.key(Qt::Key_Up, Qt::ControlModifier);
  expectFocusedRow(p, 0);
  p.key(Qt::Key_Up);
  expectFocusedRow(p, 0);
  p.key(Qt::Key_Down, Qt::ControlModifier);
  expectFocusedRow(p, 4);
  p.key(Qt::Key_Up);
  expectFocusedRow(p, 3);
}

// Home and End reach the first and last rows, PageUp and PageDown move a view's worth of rows
// and stop at the ends; the row reached is scrolled into view and opens on Enter.
TEST(TableKeys, HomeEndAndPageKeysMoveTheFocusedRow) {
  TablePage p;
  p.firstPage(people(30));
  // The page size depends on the height of the view, so it is read from the controller and the
  // expected rows are worked out from it.
  const int page = p.source.scrollController.rowsPerPage();
  ASSERT_GT(page, 1);
  // Two pages have to fit into 30 rows, or the second PageDown below would stop at the end and no
  // longer land on 2 * page.
  ASSERT_LT(page * 2, 30) << "the view shows a part of the rows";
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int row;
  };
  // Each step starts from the row the one before it reached, so the order matters. The repeated
  // PageUp at row 0 and the PageDown at row 29 test the stops at both ends.
  const Step steps[] = {
      {Qt::Key_End, {}, 29},
      {Qt::Key_Home, {}, 0},
      {Qt::Key_End, Qt::ControlModifier, 29},
      {Qt::Key_Home, Qt::ControlModifier, 0},
      {Qt::Key_PageDown, {}, page},
      {Qt::Key_PageDown, {}, 2 * page},
      {Qt::Key_PageUp, {}, page},
      {Qt::Key_PageUp, {}, 0},
      {Qt::Key_PageUp, {}, 0},
      {Qt::Key_End, {}, 29},
      {Qt::Key_PageDown, {}, 29},
      {Qt::Key_PageUp, {}, 29 - page},
  };
  for (const Step& s : steps) {
    // Names the key in the message of any failure inside the helper, which would otherwise look
    // the same for each step.
    SCOPED_TRACE(QKeySequence(QKeyCombination(s.mods, s.key)).toString().toStdString());
    p.key(s.key, s.mods);
    expectFocusedRow(p, s.row);
  }
  // The last step left the focus at 29 - page, so End is pressed again before Enter.
  p.key(Qt::Key_End);
  p.key(Qt::Key_Return);
  EXPECT_EQ(p.opened, QList<int>{29}) << "Enter opens the row End reached";
}

TEST(TableKeys, EnterOpensOnlyTheRowThatHasTheFocus) {
  TablePage p;
  p.firstPage(people(5));
  p.key(Qt::Key_Down);
  p.key(Qt::Key_Return);
  EXPECT_EQ(p.opened, QList<int>{1});
  // Moving the keyboard focus away leaves the current index at 1, which is why the arrow further
  // down goes on to row 2.
  p.search->setFocus();
  p.key(Qt::Key_Return);
  EXPECT_EQ(p.opened, QList<int>{1}) << "Enter in the search field opens nothing";
  EXPECT_EQ(p.source.lastIndex, 1);
  // An arrow that the search field leaves alone takes the focus back into the table.
  p.key(Qt::Key_Down);
  expectFocusedRow(p, 2);
  p.key(Qt::Key_Enter);
  EXPECT_EQ(p.opened, QList<int>{1}) << "the keypad's Enter is not the main Enter";
}

TEST(TableKeys, TheAnswerTellsThePageWhichKeysGoOn) {
  TablePage p;
  // Hands the event straight to the source and returns its answer: true means the key was used up,
  // false that it travels on to others.
  auto answer = [&](Qt::Key k, QEvent::Type type = QEvent::KeyPress) {
    QKeyEvent e(type, k, Qt::NoModifier);
    return p.source.onHandlerKeyEvent(&e);
  };
  EXPECT_TRUE(answer(Qt::Key_Down)) << "arrows are the table's even without rows";
  EXPECT_EQ(p.source.lastIndex, -1);
  p.firstPage(people(3));
  EXPECT_TRUE(answer(Qt::Key_Up));
  // Enter opens row 0 and still answers false, so the answer alone does not tell whether the table
  // acted.
  EXPECT_FALSE(answer(Qt::Key_Return)) << "Enter always travels on";
  EXPECT_EQ(p.opened, QList<int>{0});
  // Only the press moves the row; the release of the same arrow is left alone and the index stays
  // 0.
  EXPECT_FALSE(answer(Qt::Key_Down, QEvent::KeyRelease));
  EXPECT_FALSE(answer(Qt::Key_A));
  EXPECT_EQ(p.source.lastIndex, 0);
}

TEST(TableKeys, TabEntersTheTableAtTheCurrentRow) {
  TablePage p;
  p.firstPage(people(5));
  p.key(Qt::Key_Down);
  p.key(Qt::Key_Down);
  p.search->setFocus();
  ASSERT_TRUE(p.search->hasFocus());
  // The focus policy lets Tab in but gives no focus on a click by itself; clicks reach the row
  // through the table's own handling.
  EXPECT_EQ(p.rowFocus()->focusPolicy(), Qt::TabFocus);
  p.key(Qt::Key_Tab);
  EXPECT_TRUE(p.rowFocus()->hasFocus());
  EXPECT_EQ(p.rowFocus()->recordIndex(), 2);
  // A restored list keeps the row Tab enters at, without taking the focus.
  p.search->setFocus();
  // The last argument asks for no focus: the index, the Tab stop and the selection all stay at row
  // 2 while the search field keeps the keyboard.
  p.firstPage(people(5), false, false);
  EXPECT_TRUE(p.search->hasFocus());
  EXPECT_EQ(p.source.lastIndex, 2);
  EXPECT_TRUE(p.source.focusNodeAt(2)->canRequestFocus);
  EXPECT_EQ(p.source.controller.selectedIndex, 2);
  EXPECT_EQ(p.scrollOffset(), 0) << "nothing scrolls";
}

TEST(TableFocus, ClicksFocusAndDoubleClicksOpen) {
  TablePage p;
  p.firstPage(people(5));
  p.search->setFocus();
  QTest::mouseClick(p.vp(), Qt::LeftButton, {}, p.cellCentre(3, 1));
  // The test waits for the row to change instead of reading it straight after the click.
  ASSERT_TRUE(waitFor([&] { return p.source.lastIndex == 3; }));
  p.settle();
  expectFocusedRow(p, 3);
  // One point serves all five events, so that they are taken as one double click. It must open the
  // row exactly once and move the focus there too.
  const QPoint at = p.cellCentre(2, 2);
  QTest::mousePress(p.vp(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(p.vp(), Qt::LeftButton, {}, at);
  QTest::mousePress(p.vp(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(p.vp(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(p.vp(), Qt::LeftButton, {}, at);
  p.settle();
  EXPECT_EQ(p.opened, QList<int>{2});
  expectFocusedRow(p, 2);
  // A right click opens too.
  QTest::mouseClick(p.vp(), Qt::RightButton, {}, p.cellCentre(4, 0));
  // Read without settling first: a right click opens its row at once.
  EXPECT_EQ(p.opened, (QList<int>{2, 4}));
}

TEST(TableFocus, AFocusAskedForBeforeTheGridExistsIsTakenByTheGrid) {
  QWidget page;
  MyTableDataSource source(nullptr, nullptr, nullptr, personColumns());
  ListRows<Person> rows;
  rows.reset(people(4));
  source.applyRowsChange(rows, {RowsChange::Kind::reset, 0, 4}, false, true);
  // No grid exists yet, so the source and its controller can only record the row; the grid has to
  // pick it up when it is built.
  source.requestFocusIndex(2);
  EXPECT_EQ(source.controller.selectedIndex, 2);
  DataGridSettings s;
  s.source = &source;
  s.controller = &source.controller;
  s.verticalScrollController = &source.scrollController;
  for (const ColumnEntity& c : source.columns) s.columns.append(GridColumn::fromColumnEntity(c, Qt::black));
  auto* grid = new DataGrid(s, &page);
  page.resize(600, 400);
  grid->resize(600, 400);
  page.show();
  page.activateWindow();
  // A widget reports the keyboard focus only in an active window, so the checks below would fail
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  grid->ensureLayout();
  EXPECT_TRUE(grid->rowFocus()->hasFocus());
  EXPECT_EQ(grid->rowFocus()->recordIndex(), 2);
  EXPECT_TRUE(grid->rowSelectionManager().isSelectedRow(source.rowAt(2))) << "the selection is re-applied";
  // Locals are destroyed in reverse order, so the source would go before the page and the grid it
  // owns. Deleting the grid here lets it go while its source still exists.
  delete grid;
}

TEST(TableLifetime, AnAdapterGoneBeforeItsGridLeavesTheGridUsable) {
  QWidget page;
  ListRows<Person> rows;
  auto source = std::make_unique<MyTableDataSource>(nullptr, nullptr, nullptr, personColumns());
  DataGridSettings s;
  s.source = source.get();
  s.controller = &source->controller;
  s.verticalScrollController = &source->scrollController;
  for (const ColumnEntity& c : source->columns) s.columns.append(GridColumn::fromColumnEntity(c, Qt::black));
  auto* grid = new DataGrid(s, &page);
  grid->resize(600, 400);
  page.show();
  // The rows arrive after the grid was built, so it must learn of them from the source.
  rows.reset(people(30));
  source->applyRowsChange(rows, {RowsChange::Kind::reset, 0, 30}, false, true);
  grid->ensureLayout();
  // The settings gave the grid plain pointers into this object. From here on layout, scrolling,
  // clicks and the grid's own destruction must manage without it.
  source.reset();
  grid->ensureLayout();
  EXPECT_TRUE(grid->bodyRows().empty());
  grid->verticalScrollBar()->setValue(100);  // the grid's own scroll position now
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(50, 60));
  grid->ensureLayout();
  delete grid;
}

}  // namespace
}  // namespace tallora::test
