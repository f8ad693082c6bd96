/*
 * Opens selection lists through DialogSelectUtils and checks search, groups, picks and focus in
 * the ListSelectDialog found on top of the window. Rows are ObjectItemEntity values: a row may
 * carry a payload, which goes to the callback, or a nested list, which makes it a group that opens
 * and closes. The visible rows change with the search text and with open groups, so row numbers
 * passed to `activate` and `rowWidget` refer to what is shown at that moment.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/selection_fixture.h"
#include "ui/widgets/selection_list.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/theme.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Reads the text from the row widgets and not from the data, so the "展开" or "收起" in front of a
// group name is part of it.
QStringList shownTexts(ListSelectDialog* d) {
  QStringList out;
  for (int i = 0; i < d->visibleCount(); ++i) out << d->rowWidget(i)->shownText();
  return out;
}

// Eleven rows, the fewest with which the plain selection dialog offers its search field.
QList<ObjectItemEntity> peopleRows() {
  QList<ObjectItemEntity> rows{itemRow(1, "张三", qint64(1)), itemRow(2, "李四", qint64(2)),
                               itemRow(3, "王五", qint64(3))};
  for (int i = 4; i <= 11; ++i) rows.append(itemRow(i, QStringLiteral("员工%1").arg(i), qint64(i)));
  return rows;
}

// A group "服务" holding 足疗 and 按摩, then the plain row "其他".
QList<ObjectItemEntity> groupRows() {
  ObjectItemEntity group = itemRow(100, "服务");
  // The nested list is what makes the row a group. The group has no payload of its own, since
  // choosing it opens it instead of picking.
  group.entity = QList<ObjectItemEntity>{itemRow(101, "足疗", qint64(101)), itemRow(102, "按摩", qint64(102))};
  return {group, itemRow(200, "其他", qint64(200))};
}

}  // namespace

TEST(ListSelectDialogSearch, FieldOnlyFromElevenRowsAndFirstRowFocused) {
  // 10 and 11 are the two sides of the limit for the search field.
  for (int n : {10, 11}) {
    TestWindow w;
    DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "选择", numberedRows(n),
                                                    [](std::optional<qint64>) {});
    auto* d = topContent<ListSelectDialog>(w);
    ASSERT_TRUE(d);
    if (n == 10) {
      EXPECT_FALSE(d->searchRow());
    } else {
      ASSERT_TRUE(d->searchRow());
      EXPECT_EQ(d->searchController()->fieldKey(), "search");
      EXPECT_EQ(d->searchController()->title(), "搜索");
      EXPECT_EQ(d->searchController()->hintText(), "请输入关键字、拼音或拼音首字母");
      EXPECT_EQ(d->searchRow()->field()->hint(), "请输入关键字、拼音或拼音首字母");
      // The search field comes first in the list.
      EXPECT_EQ(d->list()->entries().first().data(), d->searchRow());
    }
    // Shortly after opening the first row, never the search field, has the focus.
    ASSERT_TRUE(waitFor([&] { return hasFocus(d->rowWidget(0)); }, 3000)) << n;
    EXPECT_EQ(d->highlightedRow(), d->visibleRows().first());
    EXPECT_EQ(d->rowWidget(0)->fillColor(), ThemeExtension::selectItemColor());
  }
}

TEST(ListSelectDialogSearch, MatchesTextInitialsAndFullPinyinCaseSensitively) {
  TestWindow w;
  DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "员工", peopleRows(),
                                                  [](std::optional<qint64>) {});
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d && d->searchRow());
  struct Case {
    QString query;
    QStringList shown;
  };
  // "zs" and "zhang" find 张三 by initials and by full pinyin, while "ZS" finds nothing because case
  // counts. "员工1" matches by text and gives rows 10 and 11; the first three rows have names of
  // their own, so there is no plain 员工1.
  const Case cases[] = {{"zs", {"张三"}},   {"ZS", {}},         {"zhang", {"张三"}},
                        {"李", {"李四"}},   {"员工1", {"员工10", "员工11"}}};
  for (const Case& c : cases) {
    // Emptied first, so that each query is searched by itself and not added to the one before.
    d->searchController()->setText(QString());
    typeInto(d->searchRow(), c.query);
    EXPECT_EQ(shownTexts(d), c.shown) << c.query.toStdString();
  }
}

TEST(ListSelectDialogGroups, RowOpensAndClosesItsSubRows) {
  TestWindow w;
  QList<std::optional<qint64>> picks;
  DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "服务", groupRows(),
                                                  [&](std::optional<qint64> v) { picks << v; });
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d);
  // The group starts closed, so its two sub-rows are not counted among the visible rows.
  EXPECT_EQ(shownTexts(d), (QStringList{"展开服务", "其他"}));
  EXPECT_FALSE(d->rowWidget(0)->arrowDown());
  EXPECT_EQ(d->rowWidget(0)->fillColor(), QColor::fromRgba(0xFFF7EDE1));
  EXPECT_EQ(d->rowWidget(0)->accessibleName(), "展开服务");

  // From the keyboard: Enter on the focused group row opens it; nothing is picked.
  ASSERT_TRUE(waitFor([&] { return hasFocus(d->rowWidget(0)); }, 3000));
  pressKey(Qt::Key_Return);
  EXPECT_EQ(shownTexts(d), (QStringList{"收起服务", "足疗", "按摩", "其他"}));
  EXPECT_TRUE(d->rowWidget(0)->arrowDown());
  EXPECT_TRUE(d->hasOpenMoreItem(*d->visibleRows().first()));
  EXPECT_TRUE(hasFocus(d->rowWidget(0)));  // the group row keeps the focus
  EXPECT_TRUE(picks.isEmpty());
  EXPECT_EQ(w.dialogCount(), 1);

  // Down moves to the first sub-row, which a pick hands over.
  pressKey(Qt::Key_Down);
  EXPECT_TRUE(hasFocus(d->rowWidget(1)));
  EXPECT_EQ(d->highlightedRow(), d->visibleRows()[1]);

  // Activating an open group closes it again, and the rows below move back up.
  d->activate(0);
  EXPECT_EQ(shownTexts(d), (QStringList{"展开服务", "其他"}));
  // Opened once more before the pick: row 2 is 按摩 just while the group is open, with the group at
  // 0 and 足疗 at 1.
  d->activate(0);
  d->activate(2);  // 按摩
  ASSERT_EQ(picks.size(), 1);
  EXPECT_EQ(picks.first(), 102);
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
}

TEST(ListSelectDialogGroups, SearchFindsSubRowsAfterTheTopRows) {
  TestWindow w;
  QList<ObjectItemEntity> rows = groupRows();
  // Two rows from groupRows and ten more make twelve top rows, enough for the search field.
  for (int i = 1; i <= 10; ++i) rows.append(itemRow(i, QStringLiteral("足疗套餐%1").arg(i), qint64(i)));
  DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "服务", rows, [](std::optional<qint64>) {});
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d && d->searchRow());
  typeInto(d->searchRow(), "按摩");
  // The sub-row is found although its group is closed, and it is listed without the group row.
  EXPECT_EQ(shownTexts(d), (QStringList{"按摩"}));
  d->searchController()->setText(QString());
  typeInto(d->searchRow(), "zl");
  // The initials "zl" match the ten packages and the sub-row 足疗, eleven in all. The group 服务
  // itself does not match.
  ASSERT_EQ(d->visibleCount(), 11);
  EXPECT_EQ(d->rowWidget(10)->shownText(), "足疗");  // the sub-row comes after every top row
  d->search(QString());
  // An empty text: every row, then every sub-row.
  ASSERT_EQ(d->visibleCount(), 14);
  EXPECT_EQ(d->rowWidget(0)->shownText(), "收起服务");
  EXPECT_EQ(d->rowWidget(12)->shownText(), "足疗");
  EXPECT_EQ(d->rowWidget(13)->shownText(), "按摩");
}

TEST(ListSelectDialogPick, PayloadClosingAndEscape) {
  TestWindow w;
  QList<std::optional<qint64>> picks;
  // Filled from inside the callback with the number of open dialogs at that moment; -1 would mean
  // that it never ran.
  int openWhenCalled = -1;
  const QList<ObjectItemEntity> rows{itemRow(0, "全部"), itemRow(7, "七号", qint64(7))};
  // Opens the same dialog anew for each way of leaving it. The picks add up across the three
  // rounds, so the counts below are totals.
  const auto open = [&] {
    DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "选择", rows, [&](std::optional<qint64> v) {
      picks << v;
      openWhenCalled = w.dialogCount();
    });
    return topContent<ListSelectDialog>(w);
  };
  open()->activate(1);
  ASSERT_EQ(picks.size(), 1);
  EXPECT_EQ(picks[0], 7);
  EXPECT_EQ(openWhenCalled, 0);  // closed before the callback
  waitFor([&] { return w.dialogCount() == 0; });

  open()->activate(0);  // "全部" has no payload: the callback still runs, with nothing
  ASSERT_EQ(picks.size(), 2);
  EXPECT_FALSE(picks[1].has_value());
  waitFor([&] { return w.dialogCount() == 0; });

  auto* d = open();
  ASSERT_TRUE(waitFor([&] { return hasFocus(d->rowWidget(0)); }, 3000));
  pressKey(Qt::Key_Escape);
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
  // Still two: Escape closes the dialog without calling the callback, unlike a pick of a row
  // without a payload, which calls it with an empty value.
  EXPECT_EQ(picks.size(), 2);
  EXPECT_TRUE(d && !d->frame()->confirmButton());  // the close icon instead of buttons
}

TEST(ListSelectDialogPick, WithoutNeedBackStaysOpenForEveryPick) {
  TestWindow w;
  QStringList picked;
  ListSelectWithItemOptions o;
  // Picking no longer closes the dialog, so several rows can be chosen one after the other.
  o.needBack = false;
  QList<ObjectItemEntity> rows = numberedRows(12);
  // Markup in a row's text must show literally. Qt labels guess the format by default and would
  // render this in bold, so every label of the row has to be set to plain text.
  rows[0].item = QStringLiteral("<b>加粗</b>");  // outside text stays text
  DialogSelectUtils::showListSelectWithItemDialog(
      w.window.get(), "条件", rows, [&](const ObjectItemEntity& r) { picked << *r.item; }, o);
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->searchRow());  // the item dialog searches only when asked to
  for (QLabel* l : d->rowWidget(0)->findChildren<QLabel*>()) EXPECT_EQ(l->textFormat(), Qt::PlainText);
  EXPECT_EQ(d->rowWidget(0)->shownText(), "<b>加粗</b>");
  // Row numbers start at 0 and the names at 1, so rows 2 and 4 are "行3" and "行5".
  d->activate(2);
  d->activate(4);
  EXPECT_EQ(picked, (QStringList{"行3", "行5"}));
  EXPECT_EQ(w.dialogCount(), 1);
}

TEST(ListSelectDialogFrame, ConfirmButtonsKeyRebuildAndFirstFocus) {
  TestWindow w;
  int confirmed = 0;
  // A handle shared by opener and dialog: once the dialog is open, `key->dialog` points to it and
  // the opener can reach it later.
  auto key = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.search = true;
  o.needBack = false;
  o.key = key;
  o.confirmPressed = [&] { ++confirmed; };
  DialogSelectUtils::showListSelectWithItemDialog(w.window.get(), "查询条件", numberedRows(11),
                                                  [](const ObjectItemEntity&) {}, o);
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d && key->dialog == d);
  ASSERT_TRUE(d->searchRow());
  ASSERT_TRUE(d->frame()->confirmButton());
  EXPECT_EQ(d->frame()->confirmButton()->text(), "确定");
  EXPECT_EQ(d->frame()->cancelButton()->text(), "取消");
  EXPECT_FALSE(d->frame()->titleBar());  // the title is handed over but hidden
  d->frame()->confirmButton()->click();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(w.dialogCount(), 1);  // closing is left to the confirm action

  // The opener changes a row and rebuilds the open dialog through the key.
  key->dialog->items()[2]->description = QStringLiteral("已填写");
  key->dialog->rebuild();
  EXPECT_EQ(d->rowWidget(2)->shownDescription(), "已填写");
  EXPECT_EQ(d->rowWidget(2)->accessibleName(), "行3，已填写");

  d->frame()->cancelButton()->click();
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
}

TEST(ListSelectDialogFrame, FirstFocusGoesToTheTileOrToFocusIndex) {
  {
    TestWindow w;
    ListSelectOptions o;
    // An extra tile shown along with the rows. Its address is kept to check the focus later.
    auto* tile = new BoxShadowState("开店", QVariant(), [] {});
    o.moreItems = {tile};
    // Set on purpose together with the tile: the tile takes the first focus even though an index
    // is given.
    o.focusIndex = 1;
    DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "切换店铺", numberedRows(3),
                                                    [](std::optional<qint64>) {}, o);
    auto* d = topContent<ListSelectDialog>(w);
    EXPECT_TRUE(waitFor([&] { return hasFocus(tile); }, 3000));
    EXPECT_FALSE(d->rowWidget(0)->hasFocus());
  }
  {
    TestWindow w;
    ListSelectOptions o;
    // Without a tile the index decides, counted from 0, so the second row gets the focus.
    o.focusIndex = 1;
    DialogSelectUtils::showListSelectDialog<qint64>(w.window.get(), "选择", numberedRows(3),
                                                    [](std::optional<qint64>) {}, o);
    auto* d = topContent<ListSelectDialog>(w);
    EXPECT_TRUE(waitFor([&] { return hasFocus(d->rowWidget(1)); }, 3000));
  }
}
