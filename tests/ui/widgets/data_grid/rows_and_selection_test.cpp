#include <gtest/gtest.h>

#include "table_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

namespace tallora::test {
namespace {

QString nameOf(TablePage& p, int record) { return p.source.dataGridRows[record]->cells[0].value; }

TEST(TableRows, RemovingARowFocusesItsNeighbour) {
  struct Case {
    int rows, focused, removed, focusAfter;
  } cases[] = {{5, 3, 3, 3}, {5, 4, 4, 3}, {2, 1, 1, 0}, {2, 0, 0, 0}, {5, 1, 3, 3}};
  for (const Case& c : cases) {
    TablePage p;
    p.firstPage(people(c.rows));
    p.source.requestFocusIndex(c.focused);
    const QString next = c.removed + 1 < c.rows ? nameOf(p, c.removed + 1) : QString();
    p.source.removeItems(c.removed);
    p.settle();
    EXPECT_EQ(p.source.lastIndex, c.focusAfter) << c.rows << " rows, removed " << c.removed;
    EXPECT_EQ(p.source.controller.selectedIndex, c.focusAfter);
    EXPECT_EQ(p.source.focusNodes.size(), c.rows - 1);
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
  p.source.removeItems(0);
  p.source.removeItems(0);  // nothing left to remove
  p.settle();
  EXPECT_EQ(p.source.lastIndex, -1);
  EXPECT_TRUE(p.grid->rowSelectionManager().selectedRows.isEmpty()) << "the grid dropped the row that left";
  p.source.addItem(people(1, 7).first(), true);
  p.settle();
  EXPECT_EQ(p.source.lastIndex, 0) << "the first row added takes the focus";
  EXPECT_EQ(p.rowFocus()->summary(), QStringLiteral("，人7；性别，男；余额，7；"));
}

TEST(TableRows, AddingRowsKeepsTheFocus) {
  TablePage p;
  p.source.addItem(Person("张三", "男", "0"), true);
  p.settle();
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_TRUE(p.rowOf(0)->isSelectedRow());
  p.source.addItem(Person("李四", "女", "1"), true);
  p.settle();
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_FALSE(p.source.focusNodes[1]->canRequestFocus);
  p.source.addItems(people(3), true);
  p.settle();
  EXPECT_EQ(p.source.dataGridRows.size(), 5);
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_TRUE(p.source.hasNext);
  p.source.addItems(QList<Person>{}, false);
  EXPECT_TRUE(p.source.hasNext) << "an empty page records nothing";
  // Without columns nothing is added.
  MyTableDataSource bare(nullptr, nullptr, nullptr, {});
  bare.addItem(Person("张三", "男", "0"), true);
  bare.setItems(people(3), false, true);
  EXPECT_TRUE(bare.dataGridRows.isEmpty());
  EXPECT_EQ(bare.lastIndex, -1);
}

TEST(TableRows, ChangePosSwapsAndFollowsTheMovedRow) {
  TablePage p;
  p.firstPage(people(5));
  p.source.requestFocusIndex(3);
  p.source.changePos(0, 1);
  p.settle();
  EXPECT_EQ(nameOf(p, 0), QStringLiteral("人1"));
  EXPECT_EQ(nameOf(p, 1), QStringLiteral("人0"));
  EXPECT_EQ(p.source.lastIndex, 0);
  EXPECT_EQ(p.rowFocus()->summary(), QStringLiteral("，人1；性别，男；余额，1；"));
  p.source.changePos(5, 4);
  p.source.changePos(-1, 0);
  EXPECT_EQ(nameOf(p, 4), QStringLiteral("人4"));
  EXPECT_EQ(p.source.lastIndex, 0);
}

TEST(TableRows, AnEditedRowKeepsItsColoursAndTakesTheFocusQuietly) {
  TablePage p;
  p.firstPage(people(4));
  p.source.requestFocusIndex(1);
  Person edited("王五", "女", "9");
  edited.bg = 0xFFFFEB3B;
  edited.tx = 0xFFD32F2F;
  p.search->setFocus();
  p.source.updateItems(edited, 2, false);
  p.settle();
  const DataGridRowPtr row = p.source.dataGridRows[2];
  EXPECT_EQ(row->backgroundColor, QColor(0xFFFFEB3B));
  EXPECT_EQ(row->textColor, QColor(0xFFD32F2F));
  EXPECT_EQ(p.source.lastIndex, 2);
  EXPECT_EQ(p.source.controller.selectedIndex, 2);
  EXPECT_TRUE(p.search->hasFocus()) << "the keyboard focus stays where it was";
  EXPECT_TRUE(p.rowOf(2)->isSelectedRow());
  p.source.updateItems(edited, 9, true);  // outside the rows: nothing
  p.source.updateItems(edited, 3, true);
  p.settle();
  EXPECT_TRUE(p.rowFocus()->hasFocus());
  EXPECT_EQ(p.rowFocus()->recordIndex(), 3);
}

TEST(TableRows, SetItemsWithoutFocusRestoresTheRowAndClearRemovesAll) {
  TablePage p;
  p.firstPage(people(6));
  p.source.requestFocusIndex(4);
  p.firstPage(people(6), false, false);
  EXPECT_EQ(p.source.lastIndex, 4);
  p.firstPage(people(3), false, false);
  EXPECT_EQ(p.source.lastIndex, 0) << "the old row is gone: back to the first";
  p.source.removeAllItems();
  p.settle();
  EXPECT_EQ(p.source.lastIndex, -1);
  EXPECT_FALSE(p.source.hasNext);
  EXPECT_TRUE(p.grid->bodyRows().empty());
  EXPECT_EQ(p.rowFocus()->focusPolicy(), Qt::NoFocus) << "Tab does not stop at an empty table";
}

// The controller's selected index as the grid applies it.
struct Selection : TablePage {
  int notified = 0;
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
  EXPECT_EQ(ctl.selectedRow, s.source.dataGridRows[2]);
  EXPECT_EQ(ctl.selectedIndex, 2);
  EXPECT_EQ(ctl.selectedRows, QList<DataGridRowPtr>{s.source.dataGridRows[2]});
  EXPECT_EQ(s.manager().selectedRows, ctl.selectedRows);
  EXPECT_EQ(s.notified, 1);
  EXPECT_TRUE(s.rowOf(2)->isSelectedRow()) << "the generated row is rebuilt at once";
  ctl.onSelectedIndex(2);
  EXPECT_EQ(s.notified, 1) << "already selected: nobody is told";
  for (int outside : {5, 6, -3}) {
    ctl.onSelectedIndex(outside);
    EXPECT_EQ(s.manager().selectedRows.size(), 1) << outside;
  }
  EXPECT_EQ(s.notified, 1);
  ctl.onSelectedIndex(3);
  EXPECT_EQ(s.manager().selectedRows, QList<DataGridRowPtr>{s.source.dataGridRows[3]});
  EXPECT_FALSE(s.rowOf(2)->isSelectedRow());
  ctl.onSelectedIndex(-1);
  EXPECT_TRUE(s.manager().selectedRows.isEmpty());
  EXPECT_EQ(ctl.selectedIndex, -1);
  EXPECT_EQ(ctl.selectedRow, nullptr);
  EXPECT_EQ(s.notified, 3);
  ctl.onSelectedIndex(-1);
  EXPECT_EQ(s.notified, 3);
}

TEST(TableSelection, OutOfViewRowsAndRowsThatLeave) {
  Selection s;
  s.firstPage(people(60), false, false);
  s.source.controller.onSelectedIndex(-1);
  s.source.controller.onSelectedIndex(55);  // not generated: only the lists change
  EXPECT_EQ(s.source.controller.selectedIndex, 55);
  EXPECT_EQ(s.rowOf(55), nullptr);
  s.source.controller.scrollToRow(55, DataGridScrollPosition::center);
  s.settle();
  ASSERT_NE(s.rowOf(55), nullptr);
  EXPECT_TRUE(s.rowOf(55)->isSelectedRow()) << "read when the row is bound";
  s.source.dataGridRows.removeAt(55);
  s.source.focusNodes.removeAt(55);
  s.source.notifyListeners();
  EXPECT_TRUE(s.manager().selectedRows.isEmpty());
  EXPECT_TRUE(s.source.controller.selectedRows.isEmpty());
}

TEST(TableSelection, TappingTheSelectedRowKeepsIt) {
  Selection s;
  s.source.requestFocusIndex(1);
  EXPECT_EQ(s.manager().currentCell.rowIndex, 2) << "the selected row's line, column 0";
  const int before = s.notified;
  QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.cellCentre(1, 2));
  // The page's tap handler focuses the row first; the tap then finds it selected already.
  ASSERT_TRUE(waitFor([&] { return s.manager().currentCell.rowIndex == -1; }, 2000));
  EXPECT_EQ(s.manager().selectedRows, QList<DataGridRowPtr>{s.source.dataGridRows[1]});
  EXPECT_TRUE(s.rowOf(1)->isSelectedRow());
  EXPECT_EQ(s.notified, before);
  QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.cellCentre(1, 2));
  ASSERT_TRUE(waitFor([&] { return s.manager().currentCell.rowIndex == 2; }, 2000)) << "a second tap sets it again";
}

}  // namespace
}  // namespace tallora::test
