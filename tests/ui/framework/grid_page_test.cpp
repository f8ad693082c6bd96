#include "list_fixture.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"

namespace tallora::test {
namespace {

using GridPage = ListPageTest;

// Gives the keyboard focus to a row and presses a key there, as the user would after
// moving onto it.
void keyOnRow(MemberListPage* page, int row, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  // The progress dialog has closed: the offscreen platform hands the activation back only
  // when asked.
  page->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
  page->dataSource->requestFocusIndex(row);
  ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == page->tableWidget()->rowFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), key, mods);
}

TEST_F(GridPage, ColumnsDecideTheWidthModeAndTheHeaders) {
  struct Case {
    int columns;
    ColumnWidthMode mode;
    QStringList headers;
  } cases[] = {
      {3, ColumnWidthMode::fill, {"姓名", "电话", "性别"}},
      {4, ColumnWidthMode::lastColumnFill, {"姓名", "电话", "性别", "余额"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.columns);
    server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
    open(QSize(1600, 900), [&](MemberListPage& pg) { pg.cols = columnsOf(k.columns); });
    ASSERT_TRUE(waitRows(30));
    ASSERT_TRUE(page->isGridLayout());
    ASSERT_TRUE(page->tableWidget()->isVisible());
    EXPECT_EQ(page->tableWidget()->configuration().columnWidthMode, k.mode);
    EXPECT_EQ(headers(), k.headers);
    EXPECT_EQ(page->dataSource->rowCount(), 30);
    EXPECT_EQ(page->p()->isTablet, true);
    w.reset();
  }
}

TEST_F(GridPage, RowsOpenTheEditRouteInViewingModeAndApplyItsResult) {
  server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
  open();
  ASSERT_TRUE(waitRows(30));

  keyOnRow(page, 4, Qt::Key_Return);
  ASSERT_EQ(routes.opened.size(), 1);
  EXPECT_EQ(routes.opened[0].route, "/CustomerEdit?action=2");
  ASSERT_EQ(routes.opened[0].arguments.metaType(), QMetaType::fromType<Member>());
  EXPECT_EQ(routes.opened[0].arguments.value<Member>().getItem(), "会员5");

  // A changed record replaces its row in the list and the grid, the focus stays.
  Member changed = member(5, "改名");
  routes.answer(QVariant::fromValue(changed));
  EXPECT_EQ(page->rowName(4), "改名");
  EXPECT_EQ(page->p()->items[4].getItem(), "改名");
  EXPECT_EQ(page->dataSource->rowAt(4)->cells[0].value, "改名");
  EXPECT_EQ(page->dataSource->lastIndex, 4);

  // Deleted: the row goes, the next one takes the focus.
  keyOnRow(page, 4, Qt::Key_Return);
  ASSERT_EQ(routes.opened.size(), 2);
  routes.answer(QVariant::fromValue(OperationType::DELETE));
  EXPECT_EQ(page->rows(), 29);
  EXPECT_EQ(page->p()->items.size(), 29);
  EXPECT_EQ(page->rowName(4), "会员6");
  EXPECT_EQ(page->dataSource->rowCount(), 29);
  EXPECT_EQ(page->dataSource->lastIndex, 4);
  // The window's own focus child: which window is active just after a route closed is the
  // platform's affair, not the page's.
  ASSERT_TRUE(waitFor([&] { return page->window()->focusWidget() == page->tableWidget()->rowFocus(); }));

  // The last row deleted: the one above takes the focus.
  keyOnRow(page, 28, Qt::Key_Return);
  routes.answer(QVariant::fromValue(OperationType::DELETE));
  EXPECT_EQ(page->rows(), 28);
  EXPECT_EQ(page->dataSource->lastIndex, 27);

  // Refresh reloads page 1; something else changes nothing.
  const int before = server.count();
  for (const QVariant& other : {QVariant::fromValue(OperationType::CHARGE), QVariant(QStringLiteral("其他")), QVariant()}) {
    keyOnRow(page, 0, Qt::Key_Return);
    routes.answer(other);
  }
  EXPECT_EQ(routes.opened.size(), 6);
  EXPECT_EQ(server.count(), before);
  EXPECT_EQ(page->rows(), 28);
  keyOnRow(page, 0, Qt::Key_Return);
  routes.answer(QVariant::fromValue(OperationType::REFRESH));
  ASSERT_TRUE(server.waitForRequests(before + 1));
  EXPECT_EQ(server.last().field("page"), "1");
  ASSERT_TRUE(waitRows(30));

  // Delete all.
  keyOnRow(page, 0, Qt::Key_Return);
  routes.answer(QVariant::fromValue(OperationType::DELETE_ALL));
  EXPECT_EQ(page->rows(), 0);
  EXPECT_EQ(page->dataSource->rowCount(), 0);
  EXPECT_TRUE(page->gridStateView()->isVisible());
}

// Freshly opened, the grid's first row has the keyboard once the title has been read: the
// first keys the user presses move in the grid and open its row, End included.
TEST_F(GridPage, TheFirstKeysOnAFreshlyOpenedGridAct) {
  for (const Qt::Key first : {Qt::Key_Return, Qt::Key_End}) {
    SCOPED_TRACE(first == Qt::Key_Return ? "Enter" : "End");
    routes.opened.clear();
    server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
    open();
    ASSERT_TRUE(waitRows(30));
    page->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    QTest::qWait(400);  // past the moment the title takes the keyboard
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), page->tableWidget()->rowFocus());
    QTest::keyClick(QApplication::focusWidget(), first);
    if (first == Qt::Key_End) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(routes.opened.size(), 1);
    EXPECT_EQ(routes.opened[0].arguments.value<Member>().getItem(), first == Qt::Key_End ? "会员30" : "会员1");
    w.reset();
  }
}

TEST_F(GridPage, DoubleClickAndEditRoutesWithAQuery) {
  server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
  open(QSize(1600, 900), [](MemberListPage& pg) { pg.editRoute = "/X?type=1"; });
  ASSERT_TRUE(waitRows(30));
  // Up and Down move the row; Ctrl jumps to the ends; Enter opens the row reached.
  keyOnRow(page, 3, Qt::Key_Down);
  EXPECT_EQ(page->dataSource->lastIndex, 4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(page->dataSource->lastIndex, 29);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(page->dataSource->lastIndex, 28);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(routes.opened.size(), 1);
  EXPECT_EQ(routes.opened[0].route, "/X?type=1&action=2");
  EXPECT_EQ(routes.opened[0].arguments.value<Member>().getItem(), "会员29");

  // A double click and a right click on a row open it the same way.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(page->dataSource->lastIndex, 0);
  QWidget* vp = page->tableWidget()->viewport();
  const QPoint at = cellCentre(page->tableWidget(), 2, 1);
  QTest::mousePress(vp, Qt::LeftButton, {}, at);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
  QTest::mousePress(vp, Qt::LeftButton, {}, at);
  QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
  ASSERT_EQ(routes.opened.size(), 2);
  EXPECT_EQ(routes.opened[1].arguments.value<Member>().getItem(), "会员3");
  EXPECT_EQ(page->dataSource->lastIndex, 2);
  QTest::mouseClick(vp, Qt::RightButton, {}, cellCentre(page->tableWidget(), 0, 0));
  ASSERT_EQ(routes.opened.size(), 3);
  EXPECT_EQ(routes.opened[2].arguments.value<Member>().getItem(), "会员1");
}

TEST_F(GridPage, AddIsHiddenForTheAccountantAndAppendsOnlyOnceAllPagesAreIn) {
  GlobalInfo::role = RoleEnum::ACCOUNTING;
  server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
  open();
  ASSERT_TRUE(waitRows(30));
  ASSERT_TRUE(page->appBar());
  EXPECT_EQ(page->getMenuTitle(), "");
  EXPECT_TRUE(!page->appBar()->actionButton() || page->appBar()->actionButton()->isHidden());
  w.reset();

  GlobalInfo::role = RoleEnum::MANAGER;
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
  open();
  ASSERT_TRUE(waitRows(30));
  MyButton* add = page->appBar()->actionButton();
  ASSERT_TRUE(add && add->isVisible());
  EXPECT_EQ(add->text(), "添加");
  add->click();
  ASSERT_EQ(routes.opened.size(), 1);
  EXPECT_EQ(routes.opened[0].route, "/CustomerEdit?action=0");
  EXPECT_FALSE(routes.opened[0].arguments.isValid());
  // More pages follow: the new record comes with them.
  routes.answer(QVariant::fromValue(member(500, "新会员")));
  EXPECT_EQ(page->rows(), 30);
  EXPECT_EQ(page->dataSource->rowCount(), 30);

  // The last page is in: the record is appended in the list and the grid.
  server.onNext(path, Reply::json(pageAnswer(31, 5, 2, false)));
  auto more = page->_loadMore();
  ASSERT_TRUE(waitRows(35));
  add->click();
  routes.answer(QVariant::fromValue(member(500, "新会员")));
  EXPECT_EQ(page->rows(), 36);
  EXPECT_EQ(page->rowName(35), "新会员");
  EXPECT_EQ(page->p()->items.size(), 36);
  EXPECT_EQ(page->dataSource->rowCount(), 36);
  EXPECT_EQ(page->dataSource->rowAt(35)->cells[0].value, "新会员");

  // A refresh result from the add page reloads.
  const int before = server.count();
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, false)));
  add->click();
  routes.answer(QVariant::fromValue(OperationType::REFRESH));
  ASSERT_TRUE(server.waitForRequests(before + 1));
  ASSERT_TRUE(waitRows(30));
}

TEST_F(GridPage, AnEmptyFirstPageShowsTheEmptyStateAndAnAddedRowTheGrid) {
  server.on(path, Reply::json(R"({"code":200,"result":"ok","items":[]})"));
  open();
  ASSERT_TRUE(waitFor([&] { return page->gridStateView() && page->gridStateView()->isVisible(); }));
  EXPECT_EQ(page->rows(), 0);
  EXPECT_EQ(page->gridStateView()->type(), StateType::empty);
  EXPECT_EQ(page->gridStateView()->shownText(), "数据为空");
  EXPECT_FALSE(page->tableWidget()->isVisible());

  page->appBar()->actionButton()->click();
  routes.answer(QVariant::fromValue(member(1, "第一位")));
  ASSERT_TRUE(waitRows(1));  // the grid takes the row in on a later turn of the event loop
  EXPECT_TRUE(page->tableWidget()->isVisible());
  EXPECT_EQ(page->dataSource->rowCount(), 1);
  EXPECT_EQ(page->dataSource->lastIndex, 0);
}

TEST_F(GridPage, ALeadingRowGoesWithTheLastRecord) {
  server.on(path, Reply::json(pageAnswer(1, 2, 1, false)));
  open(QSize(1600, 900), [](MemberListPage& pg) { pg.leading = true; });
  ASSERT_TRUE(waitRows(2));
  keyOnRow(page, 1, Qt::Key_Return);
  routes.answer(QVariant::fromValue(OperationType::DELETE));
  EXPECT_EQ(page->rows(), 0);
  EXPECT_EQ(page->stateType, StateType::data);
  EXPECT_EQ(page->dataSource->rowCount(), 0);
  EXPECT_TRUE(page->gridStateView()->isVisible());
}

TEST_F(GridPage, AFurtherPageOfTheGridOpensNoProgressDialog) {
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
  open();
  ASSERT_TRUE(waitRows(30));
  server.onNext(path, Reply::json(pageAnswer(31, 30, 2, false)).delayed(100));
  QScrollBar* bar = page->tableWidget()->verticalScrollBar();
  bar->setValue(bar->maximum());
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("page"), "2");
  EXPECT_TRUE(page->isLoadingMore);
  EXPECT_FALSE(page->isShowDialog());
  EXPECT_EQ(w->dialogCount(), 0);
  ASSERT_TRUE(waitRows(60));
  EXPECT_FALSE(page->isLoadingMore);
  EXPECT_EQ(page->dataSource->rowCount(), 60);
  EXPECT_EQ(page->rowName(59), "会员60");
}

TEST_F(GridPage, ResizingAColumnKeepsItsWidthAndUpdatingTheBarReachesIt) {
  server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
  open(QSize(1600, 900), [](MemberListPage& pg) { pg.cols = columnsOf(4); });
  ASSERT_TRUE(waitRows(30));
  DataGrid* grid = page->tableWidget();
  ASSERT_TRUE(grid->configuration().onColumnResizeUpdate);
  EXPECT_TRUE(grid->configuration().onColumnResizeUpdate(ColumnResizeUpdateDetails{180, 1}));
  EXPECT_EQ(page->columns[1].width, 180);
  grid->ensureLayout();
  EXPECT_EQ(grid->configuration().columns[1]->width, 180);
}

TEST_F(GridPage, ASmallWindowShowsThePhoneListAndGrowingItTheGrid) {
  server.on(path, Reply::json(pageAnswer(1, 30, 1, false)));
  open(QSize(400, 700));
  ASSERT_TRUE(waitRows(30));
  EXPECT_FALSE(page->isGridLayout());
  EXPECT_FALSE(page->p()->isTablet);
  ASSERT_TRUE(page->phoneList());
  EXPECT_EQ(page->phoneList()->itemCount(), 30);
  auto* first = qobject_cast<BaseListItem*>(page->phoneList()->scrollArea()->widget()->layout()->itemAt(0)->widget());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title(), "会员1");

  // A tap on a phone row opens it too.
  first->click();
  ASSERT_EQ(routes.opened.size(), 1);
  EXPECT_EQ(routes.opened[0].route, "/CustomerEdit?action=2");
  EXPECT_TRUE(w->nav->isTopMostAndVisible(routes.opened[0].page)) << "a whole page on a phone";
  routes.answer(QVariant());
  EXPECT_TRUE(w->nav->isTopMostAndVisible(page));

  w->window->resize(1400, 900);
  ASSERT_TRUE(waitFor([&] { return page->isGridLayout(); }));
  EXPECT_TRUE(page->p()->isTablet);
  EXPECT_TRUE(page->tableWidget()->isVisible());
  EXPECT_FALSE(page->phoneList()->isVisible());
}

}  // namespace
}  // namespace tallora::test
