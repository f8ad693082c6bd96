/*
 * Tests that changes to the page's list reach the table's rows, and that focus and selection stay
 * in step with them. A change to the list passes through the source, which updates its rows and
 * current index, then to the controller's selected row and the grid's selection manager. Most
 * tests settle the page before reading the result, while some selection tests read at once to show
 * that nothing is deferred. Lines in the grid count the header as 0, so record n sits on line n +
 * 1.
 */
#include <gtest/gtest.h>

#include "table_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

namespace tallora::test {
namespace {

// The record must exist, since rowAt() gives null outside the rows.
QString nameOf(TablePage& p, int record) { return p.source.rowAt(record)->cells[0].value; }

TEST(TableRows, RemovingARowFocusesItsNeighbour) {
  struct Case {
    int rows, focused, removed, focusAfter;
  } cases[] = {{5, 3, 3, 3}, {5, 4, 4, 3}, {2, 1, 1, 0}, {2, 0, 0, 0}, {5, 1, 3, 3}};
  for (const Case& c : cases) {
    TablePage p;
    p.firstPage(people(c.rows));
    p.source.requestFocusIndex(c.focused);
    // Read before the removal, because afterwards the neighbour has moved up into the removed
    // place.
    const QString next = c.removed + 1 < c.rows ? nameOf(p, c.removed + 1) : QString();
    p.list.removeAt(c.removed);
    p.settle();
    EXPECT_EQ(p.source.lastIndex, c.focusAfter) << c.rows << " rows, removed " << c.removed;
    EXPECT_EQ(p.source.controller.selectedIndex, c.focusAfter);
    EXPECT_EQ(p.source.rowCount(), c.rows - 1);
    EXPECT_TRUE(p.rowFocus()->hasFocus());
    EXPECT_EQ(p.rowFocus()->recordIndex(), c.focusAfter);
    if (!next.isEmpty() && c.focusAfter == c.removed) {
      EXPECT_EQ(nameOf(p, c.focusAfter), next);
    }
  }
}

TEST(TableRows, RemovingTheLastRowAndAddingAgain) {
  TablePage p;
  p.firstPage(people(1));
  p.list.removeAt(0);
  p.list.removeAt(0);  // nothing left to remove
  p.settle();
  EXPECT_EQ(p.source.lastIndex, -1);
  EXPECT_TRUE(p.grid->rowSelectionManager().selectedRows.isEmpty()) << "the grid dropped the row that left";
  // The row is made with number 7, so the summary below can only come from the new record and not
  // from the one removed.
  p.list.append(people(1, 7).first());
  p.settle();
  EXPECT_EQ(p.source.lastIndex, 0) << "the first row added takes the focus";
  EXPECT_EQ(p.rowFocus()->summary(), QStringLiteral("，人7；性别，男；余额，7；"));
}

TEST(TableRows, AddingRowsKeepsTheFocus) {
  TablePage p;
  p.list.append(Person("张三", "男", "0"));
  p.settle();
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_TRUE(p.rowOf(0)->isSelectedRow());
  // Only a row added to an empty table takes the focus; the second one leaves it at 0 and does not
  // become a Tab stop.
  p.list.append(Person("李四", "女", "1"));
  p.settle();
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_FALSE(p.source.focusNodeAt(1)->canRequestFocus);
  // Whether more pages exist is noted when rows are appended, so the later change of the page's
  // flag leaves hasNext true.
  p.hasNextPage = true;
  p.list.append(people(3));
  p.hasNextPage = false;  // the page has nothing more to give when the short view asks
  p.settle();
  EXPECT_EQ(p.source.rowCount(), 5);
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_TRUE(p.source.hasNext);
  p.hasNextPage = false;
  p.list.append(QList<Person>{});
  EXPECT_TRUE(p.source.hasNext) << "an empty page records nothing";
  // Without columns nothing is added.
  MyTableDataSource bare(nullptr, nullptr, nullptr, {});
  ListRows<Person> rows;
  rows.reset(people(3));
  bare.applyRowsChange(rows, {RowsChange::Kind::reset, 0, 3}, false, true);
  bare.applyRowsChange(rows, {RowsChange::Kind::insert, 3, 1}, false, true);
  EXPECT_EQ(bare.rowCount(), 0);
  EXPECT_EQ(bare.rowAt(0), nullptr);
  EXPECT_EQ(bare.lastIndex, -1);
}

TEST(TableRows, RowsAreBuiltFromTheirRecordsOnlyWhenReached) {
  int built = 0;
  TablePage p;
  // Replaced before the first page arrives, so that each record turned into cells is counted.
  p.source.cellsOf = [&built](const BaseItemEntity& e) {
    ++built;
    return e.getTableColumns();
  };
  p.firstPage(people(2000));
  EXPECT_LT(built, 40) << "a first page builds the rows in view, not all of them";
  // Changes that reach rows never built: each row is still built from the record now at its place.
  p.list.insert(0, people(3, 5000));
  p.list.replace(1500, Person("改名", "女", "7"));
  p.list.removeAt(10, 5);
  p.list.append(people(2, 6000));
  p.settle();
  // Jumps to a row that has not been in view, whose cells must come from the second appended
  // person, number 6001.
  p.key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(p.rowFocus()->summary(), QStringLiteral("，人6001；性别，男；余额，6001；")) << "the last row, never shown";
  ASSERT_EQ(p.source.rowCount(), p.list.size());
  for (int i = 0; i < p.list.size(); ++i) ASSERT_EQ(nameOf(p, i), p.list.at(i).cells.value("name")) << i;
  EXPECT_EQ(nameOf(p, 1495), QStringLiteral("改名"));
}

TEST(TableRows, AnEditedRowKeepsItsColoursAndTakesTheFocusQuietly) {
  TablePage p;
  p.firstPage(people(4));
  p.source.requestFocusIndex(1);
  Person edited("王五", "女", "9");
  edited.bg = 0xFFFFEB3B;
  edited.tx = 0xFFD32F2F;
  // The keyboard focus is put elsewhere first, to show that an edit moves the current row and the
  // selection but does not take the keyboard.
  p.search->setFocus();
  p.list.replace(2, edited);
  p.settle();
  const DataGridRowPtr row = p.source.rowAt(2);
  EXPECT_EQ(row->backgroundColor, QColor(0xFFFFEB3B));
  EXPECT_EQ(row->textColor, QColor(0xFFD32F2F));
  EXPECT_EQ(p.source.lastIndex, 2);
  EXPECT_EQ(p.source.controller.selectedIndex, 2);
  EXPECT_TRUE(p.search->hasFocus()) << "the keyboard focus stays where it was";
  EXPECT_TRUE(p.rowOf(2)->isSelectedRow());
  p.list.replace(9, edited);  // outside the rows: nothing
  p.list.replace(3, edited);
  p.settle();
  EXPECT_TRUE(p.search->hasFocus());
  p.key(Qt::Key_Tab);
  EXPECT_TRUE(p.rowFocus()->hasFocus());
  EXPECT_EQ(p.rowFocus()->recordIndex(), 3) << "Tab enters at the row edited last";
}

TEST(TableRows, SetItemsWithoutFocusRestoresTheRowAndClearRemovesAll) {
  TablePage p;
  p.firstPage(people(6));
  p.source.requestFocusIndex(4);
  // The same number of rows comes in again without asking for focus, so row 4 is still there and
  // stays current. With three rows index 4 no longer exists and the first row is used.
  p.firstPage(people(6), false, false);
  EXPECT_EQ(p.source.lastIndex, 4);
  p.firstPage(people(3), false, false);
  EXPECT_EQ(p.source.lastIndex, 0) << "the old row is gone: back to the first";
  // Removing all the rows must also take the Tab stop away, or Tab would halt at a table with
  // nothing to focus.
  p.list.removeAt(0, 3);
  p.settle();
  EXPECT_EQ(p.source.lastIndex, -1);
  EXPECT_FALSE(p.source.hasNext);
  EXPECT_TRUE(p.grid->bodyRows().empty());
  EXPECT_EQ(p.rowFocus()->focusPolicy(), Qt::NoFocus) << "Tab does not stop at an empty table";
}

// The controller's selected index as the grid applies it.
struct Selection : TablePage {
  int notified = 0;
  // Loading the rows selects one of them, so the selection is cleared again and the counter set
  // back to 0 afterwards. Each test then starts with nothing selected and counts only its own
  // changes.
  Selection() {
    firstPage(people(5), false, false);
    grid->rowSelectionManager().addListener([this] { ++notified; });
    source.controller.onSelectedIndex(-1);
    notified = 0;
  }
  RowSelectionManager& manager() { return grid->rowSelectionManager(); }
};

TEST(TableSelection, SelectedIndexSelectsOneRecord) {
  Selection s;
  DataGridController& ctl = s.source.controller;
  ctl.onSelectedIndex(2);
  EXPECT_EQ(ctl.selectedRow, s.source.rowAt(2));
  EXPECT_EQ(ctl.selectedIndex, 2);
  EXPECT_EQ(ctl.selectedRows, QList<DataGridRowPtr>{s.source.rowAt(2)});
  EXPECT_EQ(s.manager().selectedRows, ctl.selectedRows);
  // The counter rises by one for each real change: 1 for selecting row 2, 2 for moving to row 3
  // and 3 for clearing. Moving counts once, not once for the old row and once for the new.
  EXPECT_EQ(s.notified, 1);
  EXPECT_TRUE(s.rowOf(2)->isSelectedRow()) << "the generated row is rebuilt at once";
  ctl.onSelectedIndex(2);
  EXPECT_EQ(s.notified, 1) << "already selected: nobody is told";
  // Indexes outside the five rows are ignored and the selection stays. Only -1 clears it; -3 is
  // treated like any other index out of range.
  for (int outside : {5, 6, -3}) {
    ctl.onSelectedIndex(outside);
    EXPECT_EQ(s.manager().selectedRows.size(), 1) << outside;
  }
  EXPECT_EQ(s.notified, 1);
  ctl.onSelectedIndex(3);
  EXPECT_EQ(s.manager().selectedRows, QList<DataGridRowPtr>{s.source.rowAt(3)});
  EXPECT_FALSE(s.rowOf(2)->isSelectedRow());
  ctl.onSelectedIndex(-1);
  EXPECT_TRUE(s.manager().selectedRows.isEmpty());
  EXPECT_EQ(ctl.selectedIndex, -1);
  EXPECT_EQ(ctl.selectedRow, nullptr);
  EXPECT_EQ(s.notified, 3);
  // Clearing an empty selection is no change, so the listener is not called.
  ctl.onSelectedIndex(-1);
  EXPECT_EQ(s.notified, 3);
}

TEST(TableSelection, OutOfViewRowsAndRowsThatLeave) {
  Selection s;
  s.firstPage(people(60), false, false);
  s.source.controller.onSelectedIndex(-1);
  s.source.controller.onSelectedIndex(55);  // not generated: only the lists change
  EXPECT_EQ(s.source.controller.selectedIndex, 55);
  // A null row here proves that the selection was made without a widget; scrolling then creates
  // it, and it must come up selected.
  EXPECT_EQ(s.rowOf(55), nullptr);
  s.source.controller.scrollToRow(55, DataGridScrollPosition::center);
  s.settle();
  ASSERT_NE(s.rowOf(55), nullptr);
  EXPECT_TRUE(s.rowOf(55)->isSelectedRow()) << "read when the row is bound";
  // Holding the pointer keeps the removed row alive, so the check below compares with the real row
  // and not with a reused address.
  const DataGridRowPtr removed = s.source.rowAt(55);
  // Read without settling: the removal itself replaces the old row in the selection by the one
  // that moved up from 56 to 55.
  s.list.removeAt(55);
  EXPECT_FALSE(s.manager().selectedRows.contains(removed));
  EXPECT_EQ(s.manager().selectedRows, QList<DataGridRowPtr>{s.source.rowAt(55)}) << "the row now in its place";
  EXPECT_EQ(s.source.controller.selectedRows, s.manager().selectedRows);
}

TEST(TableSelection, TappingTheSelectedRowKeepsIt) {
  Selection s;
  s.source.requestFocusIndex(1);
  EXPECT_EQ(s.manager().currentCell.rowIndex, 2) << "the selected row's line, column 0";
  const int before = s.notified;
  QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.cellCentre(1, 2));
  // The page's tap handler focuses the row first; the tap then finds it selected already.
  ASSERT_TRUE(waitFor([&] { return s.manager().currentCell.rowIndex == -1; }));
  EXPECT_EQ(s.manager().selectedRows, QList<DataGridRowPtr>{s.source.rowAt(1)});
  EXPECT_TRUE(s.rowOf(1)->isSelectedRow());
  EXPECT_EQ(s.notified, before);
  QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.cellCentre(1, 2));
  ASSERT_TRUE(waitFor([&] { return s.manager().currentCell.rowIndex == 2; })) << "a second tap sets it again";
}

TEST(TableRows, ARowTheStoreColoursWithoutATextColourStaysReadableInEitherTheme) {
  TablePage p;
  Person light("浅色", "女", "1");
  light.bg = 0xFFFFEB3B;
  Person dark("深色", "男", "2");
  dark.bg = 0xFF263238;
  p.firstPage({light, dark});
  // The first colour is the text colour set on the source, the last the one the cell must end up
  // with.
  struct Case {
    QColor page;
    int row;
    QColor shown;
  };
  // The background decides the result: the light row gives black and the dark row white, whichever
  // text colour the source has.
  const Case cases[] = {
      {QColor(Qt::white), 0, QColor(Qt::black)},  // the dark theme's text on a light row
      {QColor(Qt::black), 0, QColor(Qt::black)},  // the light theme's own colour reads there
      {QColor(Qt::black), 1, QColor(Qt::white)},
      {QColor(Qt::white), 1, QColor(Qt::white)},
  };
  for (const Case& c : cases) {
    // Set before buildRow(), which works out the cell colours. The second argument is the line in
    // the grid, one more than the record.
    p.source.textColor = c.page;
    const DataGridRowPtr row = p.source.rowAt(c.row);
    ASSERT_TRUE(row);
    const DataGridRowAdapter shown = p.source.buildRow(*row, c.row + 1);
    ASSERT_GE(shown.cells.size(), 2);
    EXPECT_EQ(shown.cells.at(1).color, c.shown) << c.page.name().toStdString() << " on row " << c.row;
  }
}


}  // namespace
}  // namespace tallora::test
