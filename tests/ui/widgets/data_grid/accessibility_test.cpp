/*
 * Checks what the table says to a screen reader and how its rows are built: the focused row's
 * summary, the yes/no box and the row and cell colours. Each page-level test fills a TablePage
 * through firstPage, then reads the result either through Qt's accessibility interface for the row
 * focus element or as a DataGridRowAdapter from buildRow. The summary rules are tested apart from
 * the page, on the static findSemanticsTips. Row numbers passed to buildRow are one above the
 * record's index in the source, since row 0 is the header.
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include "core/utils/string_ex.h"
#include "table_fixture.h"

namespace tallora::test {
namespace {

// Goes through Qt's own lookup, so the tests see what an assistive tool would see. The result can
// be null and is asserted before it is used.
QAccessibleInterface* rowItem(TablePage& p) { return QAccessible::queryAccessibleInterface(p.rowFocus()); }

TEST(TableSummary, TheFocusedRowIsNamedByItsSummary) {
  TablePage p;
  p.firstPage({Person("张三", "男", "0"), Person("李四", "女", "12.5")});
  QAccessibleInterface* item = rowItem(p);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->role(), QAccessible::ListItem);
  EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("，张三；性别，男；余额，0；"));
  EXPECT_TRUE(item->state().focused);
  EXPECT_TRUE(item->state().selected);
  p.key(Qt::Key_Down);
  // The item fetched before the key press is read again on purpose: one interface follows the
  // focus, so a name stored at creation would still say 张三 here.
  EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("，李四；性别，女；余额，12.5；"));
  // The first column's text is not read again among the row's cells.
  ASSERT_EQ(item->childCount(), 2);
  // Child 0 is therefore the second column, 性别.
  EXPECT_EQ(item->child(0)->text(QAccessible::Name), QStringLiteral("女"));
  EXPECT_EQ(item->child(1)->role(), QAccessible::StaticText);
}

TEST(TableSummary, SummaryRules) {
  // The order of the spoken text comes from this list, as the maps below are hashes without an
  // order.
  const QList<ColumnEntity> cols = {ColumnEntity("姓名", "name"), ColumnEntity("会员", "vip"), ColumnEntity("备注", "note")};
  struct Case {
    QHash<QString, QString> map;
    QString spoken;
  } cases[] = {
      {{{"name", "张三"}, {"vip", "true"}, {"note", "x"}}, "，张三；会员，是；备注，x；"},
      {{{"name", "张三"}, {"vip", "false"}}, "，张三；会员，否；"},
      {{{"name", " "}, {"vip", "true"}, {"note", "x"}}, "，是；备注，x；"},  // the first counted column has no name
      {{{"name", ""}, {"vip", ""}, {"note", "  "}}, ""},
      {{{"other", "y"}}, ""},  // keys outside the columns are not read
  };
  // Each kept column gives its name, "，", its value and "；", with true and false read as 是 and 否.
  // A missing or blank value drops its column, and the first one kept loses its name, which is why
  // the text starts with "，".
  for (const Case& c : cases) EXPECT_EQ(MyTableDataSource::findSemanticsTips(cols, c.map), c.spoken);
}

TEST(TableSummary, AHugeTextIsShownAndReadCutToTheBound) {
  TablePage p;
  const QString huge(5 * 1000 * 1000, QChar(u'王'));
  p.firstPage({Person(huge, "男", "0")});
  // The ellipsis comes on top of the bound, so the shown text is kShownTextMax + 1 characters
  // long.
  const QString shown = QString(StringEx::kShownTextMax, QChar(u'王')) + QStringLiteral("…");
  ASSERT_EQ(p.source.rowCount(), 1);
  EXPECT_EQ(p.source.rowAt(0)->cells[0].value, shown);
  QAccessibleInterface* item = rowItem(p);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("，") + shown + QStringLiteral("；性别，男；余额，0；"));
}

TEST(TableCheckBox, AYesNoCellShowsABoxAndReadsYesOrNo) {
  const QList<ColumnEntity> cols = {ColumnEntity("姓名", "name"), ColumnEntity("会员", "vip")};
  TablePage p(cols);
  Person yes, no;
  yes.cells = {{"name", "张三"}, {"vip", "true"}};
  no.cells = {{"name", "李四"}, {"vip", "false"}};
  p.firstPage({yes, no});
  const DataGridRowAdapter a = p.source.buildRow(*p.source.rowAt(0), 1);
  ASSERT_EQ(a.cells.size(), 2);
  EXPECT_EQ(a.cells[0].text, QStringLiteral("张三"));
  EXPECT_EQ(a.cells[0].alignment, Qt::AlignCenter) << "the row's focus element";
  const GridCellView box = a.cells[1];
  EXPECT_EQ(box.kind, GridCellView::Kind::checkBox);
  EXPECT_TRUE(box.checked);
  EXPECT_EQ(box.accessibleText, QStringLiteral("是"));
  EXPECT_EQ(box.color, QColor::fromRgba(MyTableDataSource::kTeal));
  EXPECT_FALSE(p.source.buildRow(*p.source.rowAt(1), 2).cells[1].checked);

  QAccessibleInterface* cell = rowItem(p)->child(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::CheckBox);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("是"));
  EXPECT_TRUE(cell->state().checked);
  EXPECT_FALSE(cell->rect().isEmpty());

  // Clicking the box itself opens its row at once; beside the box the click is a plain tap.
  DataCellBase* boxCell = p.grid->cellAt(p.cellCentre(1, 1));
  ASSERT_NE(boxCell, nullptr);
  // The 18-pixel box sits after the 10-pixel margin, centred in the row.
  const QPoint at(static_cast<int>(boxCell->parentData.offset.x() + 20), p.cellCentre(1, 1).y());
  // The box covers 10 to 28 pixels from the cell's left edge, so an offset of 20 lands inside it.
  QTest::mouseClick(p.vp(), Qt::LeftButton, {}, at);
  EXPECT_EQ(p.opened, QList<int>{1});
  EXPECT_EQ(p.source.lastIndex, 1);
  // This click is 100 pixels from the cell's left edge, well past the box, and must add nothing to
  // the opened rows.
  QTest::mouseClick(p.vp(), Qt::LeftButton, {}, at + QPoint(80, 0));
  p.settle();
  EXPECT_EQ(p.opened, QList<int>{1});
}

TEST(TableRowLook, RowHeaderAndCellColours) {
  TablePage p;
  Person coloured("王五", "男", "1");
  coloured.bg = 0xFFFFEB3B;
  coloured.tx = 0xFFD32F2F;
  p.firstPage({Person("张三", "男", "0"), coloured});
  // Without a page text colour the row header falls back to kBlueGrey; a colour left set would
  // hide that fallback.
  p.source.textColor.reset();
  const DataGridRowAdapter plain = p.source.buildRow(*p.source.rowAt(0), 1);
  EXPECT_EQ(plain.cells[0].color, QColor::fromRgba(MyTableDataSource::kBlueGrey));
  EXPECT_EQ(plain.cells[0].padding, QMarginsF(3, 3, 3, 3));
  EXPECT_FALSE(plain.cells[1].color.has_value()) << "the grid's own text style";
  EXPECT_EQ(plain.cells[1].padding, QMarginsF(10, 0, 0, 0));
  EXPECT_EQ(plain.cells[1].alignment, Qt::AlignLeft | Qt::AlignVCenter);
  p.source.textColor = QColor(Qt::white);
  EXPECT_EQ(p.source.buildRow(*p.source.rowAt(0), 1).cells[0].color, QColor(Qt::white))
      << "the page's colour as it is at this build";
  const DataGridRowAdapter own = p.source.buildRow(*p.source.rowAt(1), 2);
  EXPECT_EQ(own.backgroundColor, QColor(0xFFFFEB3B));
  // The record's own text colour wins over the page's white, which is still set here, and reaches
  // the other cells as well as the row header.
  EXPECT_EQ(own.cells[0].color, QColor(0xFFD32F2F));
  EXPECT_EQ(own.cells[2].color, QColor(0xFFD32F2F));
}

}  // namespace
}  // namespace tallora::test
