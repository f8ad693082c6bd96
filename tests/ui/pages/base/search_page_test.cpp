/*
 * Drives the search conditions of a page through their dialogs: a test fills the shared map with
 * conditions, opens the list or the period picker, picks rows as a user would and reads the map
 * back. Picking writes the new text and payload into the map at once, while the search callback
 * runs only on the confirm button or after a period choice. The fixture counts the searches and
 * keeps the store payload seen during the last one, which shows that the map was up to date when
 * the search ran. The export condition goes through a question of its own and runs no search.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "support/fake_time.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/selection_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// `text` is what the condition shows as its current choice, and `value` the payload a search
// reads. The payload is type-erased, so a reader must ask for the type stored here, such as qint64
// for a store.
ObjectItemEntity condition(qint64 kind, const QString& label, const QString& text, std::any value) {
  ObjectItemEntity r(kind, label, text);
  r.entity = std::move(value);
  return r;
}

class SearchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.set(QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    clock.install();
    GlobalInfo::role = RoleEnum::BOSS;
    Store a;
    a.id = 2;
    a.shopName = QStringLiteral("总店");
    Store b;
    b.id = 3;
    b.shopName = QStringLiteral("二店");
    // The store condition offers these beside 全部, and the tests pick 二店 by its name, so they must
    // be in place before a dialog opens.
    GlobalInfo::stores = {a, b};
    page = new QWidget();
    w.nav->pushPage(page);
    // Reads the payload inside the callback, not after it, so a search started before the map was
    // written would be caught. Without a store condition the value is empty.
    conditions = std::make_unique<SearchConditions>(page, &map, [this] {
      ++searches;
      storeAtSearch = map.find("store") ? payloadAs<qint64>(map.find("store")->entity) : std::nullopt;
    });
  }
  void TearDown() override {
    // The role and the stores are static and would otherwise reach the next test.
    GlobalInfo::role.reset();
    GlobalInfo::stores.clear();
  }
  ListSelectDialog* top() const { return topContent<ListSelectDialog>(w); }
  bool pick(const QString& text) { return chooseListRow(w, text); }

  // Members are destroyed from the bottom up: `conditions` holds plain pointers to `page` and
  // `map`, so it has to stay declared below the map and the window.
  ScopedFixedClock clock;
  TestWindow w;
  QWidget* page = nullptr;
  SearchMap map;
  std::unique_ptr<SearchConditions> conditions;
  int searches = 0;
  std::optional<qint64> storeAtSearch;
};

}  // namespace

TEST_F(SearchPageTest, OnlyThePeriodOpensNoConditionsDialog) {
  map.insert("cdate", condition(0, "按日期查", "今天", QString()));
  conditions->onDataSearch(0);
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST_F(SearchPageTest, AChoiceShowsAtOnceAndConfirmSearchesWithIt) {
  map.insert("cdate", condition(0, "按日期查", "今天", QString()));
  map.insert("store", condition(2, "店铺", "总店", qint64(2)));
  conditions->onDataSearch(0);
  ListSelectDialog* dialog = top();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->visibleCount(), 1);  // the period is not among the conditions
  EXPECT_EQ(dialog->rowWidget(0)->shownText(), "店铺");
  dialog->activate(0);
  ASSERT_TRUE(pick("全部"));
  ASSERT_EQ(top(), dialog);  // the store list closed itself; the conditions stay
  EXPECT_EQ(dialog->rowWidget(0)->shownDescription(), "全部");
  // 全部 keeps the condition in the map with payload 0 and does not remove it.
  EXPECT_EQ(payloadAs<qint64>(map.find("store")->entity), 0);
  EXPECT_EQ(searches, 0);
  dialog->frame()->confirmButton()->click();
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(storeAtSearch, 0);
}

TEST_F(SearchPageTest, AChoiceLeftUnconfirmedRunsNoSearchButTheNextUsesIt) {
  map.insert("store", condition(2, "店铺", "总店", qint64(2)));
  conditions->onDataSearch(0);
  top()->activate(0);
  ASSERT_TRUE(pick("二店"));
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_EQ(searches, 0);
  // The pick has already been written to the map, and Escape does not roll it back. The next
  // search would therefore run for store 3.
  EXPECT_EQ(map.find("store")->description, "二店");
  EXPECT_EQ(payloadAs<qint64>(map.find("store")->entity), 3);
}

TEST_F(SearchPageTest, APeriodChoiceSearchesAtOnce) {
  map.insert("cdate", condition(0, "按日期查", "今天", QString()));
  conditions->onSearchTime(1);
  ASSERT_TRUE(pick("昨天"));
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(map.find("cdate")->description, "昨天");
  // The payload changes its type with the choice: it started as an empty string and is now a list
  // of two stamps.
  const auto* stamps = map.find("cdate")->entityAs<QList<qint64>>();
  ASSERT_NE(stamps, nullptr);
  EXPECT_EQ(stamps->size(), 2);
}

TEST_F(SearchPageTest, RemarkAndLogKindConditionsTakeTheirPickersValues) {
  map.insert("remark", condition(1, "备注", "不关心是否有备注", qint64(0)));
  map.insert("type", condition(10, "操作类型", "全部操作", qint64(-1)));
  conditions->onDataSearch(0);
  ListSelectDialog* dialog = top();
  dialog->activate(0);
  ASSERT_TRUE(pick("所有备注查询"));
  dialog->activate(1);
  ASSERT_TRUE(pick("删除"));
  EXPECT_EQ(dialog->rowWidget(0)->shownDescription(), "所有备注查询");
  EXPECT_EQ(dialog->rowWidget(1)->shownDescription(), "删除");
  // Each picker has its own numbers: -1 belongs to 所有备注查询 here, while the log kind started with -1
  // for 全部操作.
  EXPECT_EQ(payloadAs<qint64>(map.find("remark")->entity), -1);
  EXPECT_EQ(payloadAs<qint64>(map.find("type")->entity), 2);
}

TEST_F(SearchPageTest, TheExportConditionNeedsRowsAndAsksBeforeExporting) {
  int shown = 0;
  int exports = 0;
  // A second set of conditions on the same page and map, as the fixture's has no export. The
  // callbacks capture by reference, so each case changes `shown` without building it again.
  SearchConditions withExport(page, &map, [this] { ++searches; }, SearchExport{[&] { return shown; }, [&] { ++exports; }});
  map.insert("store", condition(2, "店铺", "总店", qint64(2)));
  map.insert("export", condition(SearchConditions::kExportKind, "数据导出", "", std::any()));
  const struct {
    int rows;
    bool yes;
    const char* toast;  // none: the question comes
    int exports;
  } cases[] = {
      {0, true, "暂无数据", 0},
      {1, true, "暂无数据", 0},  // a lone totals row holds no record
      {2, false, nullptr, 0},
      {2, true, nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    shown = c.rows;
    exports = 0;
    withExport.onDataSearch(0);
    ListSelectDialog* dialog = top();
    ASSERT_NE(dialog, nullptr);
    // Row 0 is the store and row 1 the export.
    dialog->activate(1);
    drainEvents();
    if (c.toast) {
      EXPECT_EQ(takeToast(w), c.toast);
      EXPECT_EQ(topContent<ConfirmDialog>(w), nullptr);
    } else {
      auto* asked = topContent<ConfirmDialog>(w);
      ASSERT_NE(asked, nullptr);
      EXPECT_EQ(asked->contentText()->text(), "确定要导出当前数据吗？");
      (c.yes ? asked->frame()->confirmButton() : asked->frame()->cancelButton())->click();
      drainEvents();
    }
    EXPECT_EQ(exports, c.exports);
    // A yes closes the conditions; otherwise they stay for another choice.
    EXPECT_EQ(top() == dialog, c.exports == 0);
    // Closes the conditions where they stayed, so each case starts without a dialog.
    if (top() == dialog) pressKey(Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(w.dialogCount(), 0);
  }
  EXPECT_EQ(searches, 0);  // exporting is no search
}
