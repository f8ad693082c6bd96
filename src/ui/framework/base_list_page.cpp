/*
 * Carries a list page from its start to its end. initState() finds the presenter's rows, follows
 * their notification, makes the table adapter and calls build(); later row changes pass through
 * onRowsChanged() to the adapter and the visible view. build() has layoutPage() make a new frame
 * only the first time or when the window calls for the other layout, while header, footer and both
 * row views are kept from frame to frame. Grid and phone list ask for further pages through the
 * same _loadMore(), where isLoadingMore admits one request at a time. The menu page at the end
 * uses the same path with rows it supplies itself.
 */
#include "ui/framework/base_list_page.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/device_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/list_row_keys.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/widgets/row_focus_widget.h"
#include "ui/widgets/data_grid/grid_theme.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

// The header's card: flat, in the page's background colour.
class HeaderCard : public QWidget {
 public:
  // Adding the child to the layout makes this card its parent and owner.
  explicit HeaderCard(QWidget* child, QWidget* parent = nullptr) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(child);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeExtension::backgroundColor());
  }
};

}  // namespace

// The theme handler waits for built_, because a build() ahead of initState() would lay the page
// out before its adapter exists.
BaseMainPageStateBase::BaseMainPageStateBase(QWidget* parent) : BaseListPageMixin(parent) {
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, [this] {
    if (built_ && mounted()) build();
  });
}

// dataSource is a member and so is destroyed before the QWidget base deletes the child widgets.
// Left to that, the table would outlive the adapter it points to. table_ is null if no grid was
// ever made, and deleting null does nothing.
BaseMainPageStateBase::~BaseMainPageStateBase() {
  // The grid shows the adapter's rows: it goes first.
  delete table_.data();
  if (watchedScreen_) watchedScreen_->removeEventFilter(this);
}

MyAppBar* BaseMainPageStateBase::appBar() const { return appBar_; }
BaseScaffold* BaseMainPageStateBase::scaffold() const { return scaffold_; }
DataGrid* BaseMainPageStateBase::tableWidget() const { return table_; }
DeerListView* BaseMainPageStateBase::phoneList() const { return phoneList_; }
StateLayout* BaseMainPageStateBase::gridStateView() const { return gridState_; }
QLabel* BaseMainPageStateBase::gridEndLine() const { return gridEnd_; }

QString BaseMainPageStateBase::getMenuTitle() {
  return GlobalInfo::role == RoleEnum::ACCOUNTING ? QString() : QStringLiteral("添加");
}

QWidget* BaseMainPageStateBase::createBuildItem(int index) {
  Q_UNUSED(index);
  return new QLabel(QStringLiteral("默认"));
}

QColor BaseMainPageStateBase::getSelectedColor() {
  return ThemeUtils::isDark() ? argb(0xFF546E7A) : argb(0xFFBBDEFB);
}

// The order counts: rows_ must be known before initTablet(), which hands rows already present to
// the new adapter, and the adapter must exist before build(), because wantsGrid() is false without
// it.
void BaseMainPageStateBase::initState() {
  BaseListPageMixin::initState();
  if (ListPagePresenterBase* p = listPresenter()) {
    // The presenter's list is the page's rows: the page follows its one notification.
    rows_ = &p->shownRows();
    takeRows(*rows_);
    connect(rows_, &RowList::changed, this, &BaseMainPageStateBase::onRowsChanged);
    // A failed request ends the load-more that asked for it: the next end of the list asks
    // again, unless the failure ended the paging.
    connect(p, &ListPagePresenterBase::listRequestFailed, this, [this, p] {
      // After an answer setItems() clears this flag; after a failure it is cleared here. Left set,
      // it would make _loadMore() return at once from then on.
      isLoadingMore = false;
      if (!p->allLoaded()) return;
      // The adapter keeps its own hasNext, otherwise refreshed along with row changes. A failure
      // that only ends the paging has to set it directly, and rebuildRows() then shows the end
      // line.
      if (dataSource) dataSource->hasNext = false;
      rebuildRows();
    });
  }
  // Up and Down between the phone rows.
  installRowKeys(this);
  initEventBus();
  initTablet();
  build();
}

void BaseMainPageStateBase::onRowsChanged(const RowsChange& change) {
  if (disposed_) return;
  if (dataSource && rows_) {
    const ListPagePresenterBase* p = listPresenter();
    dataSource->applyRowsChange(*rows_, change, pageHasNext(), p && p->isShow);
  }
  rebuildRows();
  // Arriving rows of the phone list: the first takes the keyboard unless the page has it.
  const bool arrived = change.kind == RowsChange::Kind::reset || change.kind == RowsChange::Kind::insert;
  // Updates and removals are left out, so editing or deleting a row does not pull the keyboard
  // back to the first one.
  if (!grid_ && rowCount() > 0 && arrived) focusFirstRow(this);
  // The grid's row took it at once; the app bar's title takes it for a moment after the first
  // frame, so the row takes it back then, and the first Enter opens the row.
  const ListPagePresenterBase* p = listPresenter();
  if (grid_ && dataSource && rowCount() > 0 && change.kind == RowsChange::Kind::reset && p && p->isShow)
    focusRowAfterTitle(
        this, [this](QWidget* focused) { return table_ && focused == static_cast<QWidget*>(table_->rowFocus()); },
        [this] {
          // This runs later than the change itself, so the adapter is tested again. A negative
          // lastIndex becomes row 0, while 4 stays 4.
          if (dataSource) dataSource->requestFocusIndex(std::max(dataSource->lastIndex, 0));
        });
}

void BaseMainPageStateBase::warnRowType() const {
  qCWarning(lcList) << metaObject()->className() << "shows rows of another type than its presenter's";
}

// The filter comes off before the base tears the page down, so no later resize of the window
// reaches this page.
void BaseMainPageStateBase::dispose() {
  if (watchedScreen_) watchedScreen_->removeEventFilter(this);
  BaseListPageMixin::dispose();
}

// Makes the adapter at most once. With no columns or an empty list dataSource stays null, which
// keeps the page on the phone list at any window size.
void BaseMainPageStateBase::initTablet() {
  const std::optional<QList<ColumnEntity>> list = findColumnEntity();
  if (!list || list->isEmpty() || dataSource) return;
  dataSource = std::make_unique<MyTableDataSource>([this] { return _loadMore(); }, [this] { return onBaseRefresh(); },
                                                   [this](int index) { openRow(index); }, *list);
  dataSource->cellsOf = [this](const BaseItemEntity& row) { return tableCells(row); };
  columns = *list;
  // Rows the presenter already holds.
  if (rows_ && !rows_->isEmpty())
    dataSource->applyRowsChange(*rows_, {RowsChange::Kind::reset, 0, rows_->size()}, pageHasNext(), false);
}

// The size of the whole window decides the layout, not that of the page, which may fill only a
// part of it. A page outside a navigator uses its own top-level window.
QSize BaseMainPageStateBase::screenSize() const {
  const Navigator* nav = Navigator::of(this);
  const QWidget* w = nav && nav->window() ? nav->window() : window();
  return w ? w->size() : size();
}

bool BaseMainPageStateBase::wantsGrid() const {
  return dataSource && !columns.isEmpty() && Device::isTablet(screenSize());
}

void BaseMainPageStateBase::watchScreen() {
  const Navigator* nav = Navigator::of(this);
  QWidget* w = nav && nav->window() ? nav->window() : window();
  // watchedScreen_ is a QPointer: a window destroyed in the meantime reads as null, so the new one
  // is taken up without touching the old.
  if (w == watchedScreen_.data()) return;
  if (watchedScreen_) watchedScreen_->removeEventFilter(this);
  watchedScreen_ = w;
  if (w && w != this) w->installEventFilter(this);
}

// Only a resize that changes the answer of wantsGrid() builds again; other resizes cost just this
// test. The event is then passed on to the base in either case.
bool BaseMainPageStateBase::eventFilter(QObject* watched, QEvent* event) {
  // A window that grows or shrinks past the desktop size changes the layout.
  if (watched == watchedScreen_.data() && event->type() == QEvent::Resize && built_ && mounted() &&
      wantsGrid() != grid_)
    build();
  return BaseListPageMixin::eventFilter(watched, event);
}

void BaseMainPageStateBase::build() {
  if (disposed_) return;
  watchScreen();
  const bool tablet = Device::isTablet(screenSize());
  if (ListPagePresenterBase* p = listPresenter()) p->isTablet = tablet;
  if (dataSource) dataSource->textColor = ThemeUtils::getTextColor();
  const bool grid = wantsGrid();
  // grid_ still names the layout on screen here. layoutPage() updates it, so the test on the next
  // line already sees the new one.
  if (!built_ || grid != grid_) layoutPage(grid);
  // A theme change usually keeps the layout and skips layoutPage(), so this call is what brings
  // new colours and columns to an existing table.
  if (grid_) buildTableWidget();
  rebuildRows();
}

// Makes a new body, app bar and scaffold around the kept pieces. Those sit inside the old
// scaffold, and Qt deletes children with their parent, so they must be moved to the page before
// the scaffold goes; otherwise switching layouts would destroy the header, the footer and the rows
// view.
void BaseMainPageStateBase::layoutPage(bool grid) {
  if (!headerBuilt_) {
    // A flag of its own, since header_ may stay null: a page without a header is not asked for one
    // again at the next layout change.
    headerBuilt_ = true;
    if (QWidget* h = buildHeader()) header_ = new HeaderCard(h, this);
    footer_ = buildFooter();
  }
  // The pieces that outlive a layout change leave the old frame first.
  for (QWidget* keep : {header_.data(), footer_.data(), static_cast<QWidget*>(phoneList_.data()),
                        static_cast<QWidget*>(gridRows_.data())}) {
    // Null for a header or footer the page does not have and for a rows view not yet needed.
    if (!keep) continue;
    keep->hide();
    keep->setParent(this);
  }
  if (scaffold_) {
    outer_->removeWidget(scaffold_);
    scaffold_->hide();
    // Deletion waits for the event loop, because a layout change can start while a resize event is
    // still being handled.
    scaffold_->deleteLater();
  }

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  if (header_) col->addWidget(header_);
  if (grid) {
    // Each rows view is made when its layout is first needed and reused afterwards, so switching
    // back finds the same widgets.
    if (!gridRows_) {
      gridRows_ = new QStackedWidget(this);
      table_ = new DataGrid(tableSettings());
      auto* rowsPage = new QWidget();
      auto* rowsCol = new QVBoxLayout(rowsPage);
      rowsCol->setContentsMargins(0, 0, 0, 0);
      rowsCol->setSpacing(0);
      rowsCol->addWidget(new MyCard(table_), 1);
      gridEnd_ = new QLabel(QStringLiteral("已加载全部"), rowsPage);
      gridEnd_->setAlignment(Qt::AlignCenter);
      gridEnd_->setContentsMargins(0, 6, 0, 6);
      Spoken::plain(gridEnd_);
      gridEnd_->hide();
      rowsCol->addWidget(gridEnd_);
      // The order of the two addWidget() calls matters: rebuildRows() selects the table with its
      // end line as index 0 and the empty state as index 1.
      gridRows_->addWidget(rowsPage);
      gridState_ = new StateLayout(StateType::empty);
      gridRows_->addWidget(gridState_);
    }
    col->addWidget(gridRows_, 1);
  } else {
    if (!phoneList_) {
      phoneList_ = new DeerListView([this] { return onBaseRefresh(); }, [this] { return _loadMore(); },
                                    [this](int index) { return createBuildItem(index); }, StateType::empty, this);
    }
    col->addWidget(phoneList_, 1);
  }
  if (footer_) col->addWidget(footer_);
  // The pieces were hidden while they moved and have to be shown again. The rows view of the other
  // layout stays hidden as a child of the page.
  for (QWidget* keep : {header_.data(), footer_.data(), grid ? static_cast<QWidget*>(gridRows_.data())
                                                             : static_cast<QWidget*>(phoneList_.data())})
    if (keep) keep->show();

  // Stays null on a page without an app bar; appBar_ is then null too, and updateSubTitle() and
  // its siblings do nothing.
  MyAppBar* bar = nullptr;
  if (isShowAppBar()) {
    MyAppBar::Options o;
    o.title = getTitle();
    o.subTitle = getSubTitle();
    o.actionName = getMenuTitle();
    o.onPressed = [this] { onTapAdd(); };
    o.showSearch = isShowSearch();
    o.onSearch = [this] { onSearch(); };
    o.searchHint = getSearchHint();
    o.showBack = grid ? true : isShowBack;
    o.headerInBarBottom = isHeaderInBarBottom();
    if (hasBottomMenu()) o.onTapBottomMenuClick = [this](int index) { onTapBottomMenuClick(index); };
    bar = new MyAppBar(std::move(o));
  }
  appBar_ = bar;
  BaseScaffold::Options so;
  so.appBar = bar;
  if (!grid) so.resizeToAvoidBottomInset = isResizeForKeyboard();
  scaffold_ = new BaseScaffold(body, std::move(so), this);
  outer_->addWidget(scaffold_);
  scaffold_->show();
  // Set once the frame is complete: rebuildRows() and the resize handling leave the page alone
  // until built_ is true.
  grid_ = grid;
  built_ = true;
}

// Uses dataSource without a test. Both callers see to it: layoutPage() gets here only when
// wantsGrid() has found an adapter, and buildTableWidget() checks for one.
DataGridSettings BaseMainPageStateBase::tableSettings() {
  DataGridSettings s;
  s.source = dataSource.get();
  s.controller = &dataSource->controller;
  s.verticalScrollController = &dataSource->scrollController;
  const QColor text = ThemeUtils::getTextColor();
  for (const ColumnEntity& c : columns) s.columns.append(GridColumn::fromColumnEntity(c, text));
  // The page's own width mode wins; without one the number of columns decides.
  s.columnWidthMode =
      getTableColumnWidthMode().value_or(DataGridSettings::widthModeFor(static_cast<int>(columns.size())));
  // Grid rows count the header as row 0.
  s.onCellTap = [this](const DataGridCellTapDetails& d) {
    // The first record is grid row 1 and becomes adapter row 0; the third is grid row 3 and
    // becomes 2.
    if (dataSource) dataSource->onCellTap(d.rowColumnIndex.rowIndex - 1);
  };
  s.onCellDoubleTap = [this](const DataGridCellDoubleTapDetails& d) {
    if (dataSource) dataSource->onCellDoubleTap(d.rowColumnIndex.rowIndex - 1);
  };
  s.onCellSecondaryTap = [this](const DataGridCellTapDetails& d) {
    // A secondary tap takes the same way as a double tap.
    if (dataSource) dataSource->onCellDoubleTap(d.rowColumnIndex.rowIndex - 1);
  };
  s.onColumnResizeUpdate = [this](const ColumnResizeUpdateDetails& d) {
    if (!columns.isEmpty() && d.columnIndex >= 0 && d.columnIndex < columns.size()) {
      // The width goes into both lists: tableSettings() reads the page's columns, while the
      // adapter holds a list of its own. That list is checked against its own length.
      // buildTableWidget() then hands the new width back to the table.
      columns[d.columnIndex].width = d.width;
      if (dataSource && d.columnIndex < dataSource->columns.size()) dataSource->columns[d.columnIndex].width = d.width;
      buildTableWidget();
    }
    return true;
  };
  return s;
}

void BaseMainPageStateBase::buildTableWidget() {
  if (!table_ || !dataSource) return;
  table_->updateSettings(tableSettings());
  // Starts from the theme already in force for the table and replaces just these two colours.
  GridTheme theme = resolveGridTheme(table_);
  theme.gridLineColor = colorWithOpacity(ThemeUtils::getAppBarThemeColor(), 0.5);
  theme.selectionColor = getSelectedColor();
  table_->setGridTheme(theme);
}

// Rows may change before the first build. Nothing is lost by returning then, as build() ends with
// this call.
void BaseMainPageStateBase::rebuildRows() {
  if (!built_ || disposed_) return;
  if (dataSource) dataSource->textColor = ThemeUtils::getTextColor();
  const ListPagePresenterBase* p = listPresenter();
  const bool allLoaded = p && p->allLoaded();
  if (grid_) {
    if (gridRows_) gridRows_->setCurrentIndex(rowCount() > 0 ? 0 : 1);
    if (gridEnd_) gridEnd_->setVisible(allLoaded);
  } else if (phoneList_) {
    phoneList_->setItems(rowCount(), pageHasNext(), allLoaded);
  }
}

bool BaseMainPageStateBase::pageHasNext() const {
  const ListPagePresenterBase* p = listPresenter();
  return p && p->hasNext();
}

// Null until the phone layout has been shown for the first time; scrollToTop() and
// scrollToBottom() then do nothing.
QScrollBar* BaseMainPageStateBase::scrollController() const {
  return phoneList_ ? phoneList_->scrollArea()->verticalScrollBar() : nullptr;
}

void BaseMainPageStateBase::scrollToTop() {
  if (QScrollBar* bar = scrollController(); bar && bar->value() > 0) bar->setValue(0);
}

void BaseMainPageStateBase::scrollToBottom() {
  if (!phoneList_) return;
  // Rows just added may still wait for their layout pass, and maximum() would then give the old
  // end. Activating the layout first brings the size up to date.
  if (QWidget* rows = phoneList_->scrollArea()->widget())
    if (rows->layout()) rows->layout()->activate();
  if (QScrollBar* bar = scrollController()) bar->setValue(bar->maximum());
}

void BaseMainPageStateBase::showProgress() {
  // A further page of the grid loads without a dialog.
  if (dataSource && isLoadingMore) return;
  BaseListPageMixin::showProgress();
}

QCoro::Task<> BaseMainPageStateBase::_loadMore() {
  if (isLoadingMore) co_return;
  ListPagePresenterBase* p = listPresenter();
  if (!p || !p->hasNext()) co_return;
  // Set before the request: an answer that came within requestData() would clear it in setItems(),
  // and setting it afterwards would block all later loading.
  isLoadingMore = true;
  p->requestData(p->nextPage());
}

// The task ends once the refresh has been started; it does not wait for the rows.
QCoro::Task<> BaseMainPageStateBase::onBaseRefresh() {
  if (!isRefreshEnabled()) co_return;
  if (ListPagePresenterBase* p = listPresenter()) p->onRefresh();
}

void BaseMainPageStateBase::searchThen(QCoro::Task<bool> search, std::function<void()> done) {
  // The lambda captures nothing on purpose. Its closure is a temporary that is gone after this
  // statement, while the coroutine may still be suspended. The search and the callback are
  // therefore passed as parameters by value, which live in the coroutine's own frame.
  whileOpen(this, [](QCoro::Task<bool> s, std::function<void()> then) -> QCoro::Task<> {
    // False as well once the page's presenter went with the page: nothing of it runs then.
    if (co_await s && then) then();
  }(std::move(search), std::move(done)));
}

void BaseMainPageStateBase::openEditRoute(const EditRoute& route, PageMode mode, const QVariant& arguments,
                                          std::function<void(const QVariant&)> onResult) {
  if (route.isEmpty()) return;
  NavigatorUtils::pushResult(this, route.text(mode), std::move(onResult), arguments);
}

void BaseMainPageStateBase::onTapAdd() {
  // The page may be gone by the time the add page closes; the QPointer is then null and the result
  // is dropped.
  QPointer<BaseMainPageStateBase> self(this);
  openEditRoute(getEditRoute(), PageMode::kAdd, QVariant(), [self](const QVariant& result) {
    if (self && self->mounted()) self->onAddResult(result);
  });
}

void BaseMainPageStateBase::updateSubTitle() {
  if (appBar_) appBar_->updateSubTitle(getSubTitle());
}

void BaseMainPageStateBase::updateSearchHint() {
  if (appBar_) appBar_->updateSearchHint(getSearchHint().value_or(QString()));
}

void BaseMainPageStateBase::updateMyBar() {
  if (appBar_) appBar_->refresh(getSubTitle(), getSearchHint().value_or(QString()));
}

// An empty list makes wantsGrid() false, so build() falls back to the phone list. On a page that
// started without columns there is no adapter, and new columns alone do not bring up the grid.
void BaseMainPageStateBase::updateColumns(const QList<ColumnEntity>& list) {
  columns = list;
  if (dataSource) dataSource->columns = list;
  if (built_ && mounted()) build();
}

void BaseMainPageStateBase::keyPressEvent(QKeyEvent* event) {
  // In the grid layout every key from inside the page goes to the table adapter first.
  if (grid_ && dataSource && dataSource->onHandlerKeyEvent(event)) {
    event->accept();
    return;
  }
  // Ignoring the event lets Qt offer the key to the parent widget.
  event->ignore();
}

// --- menu pages ---

BasePresenter* BaseManagerMainPageState::createPresenter() { return new MainManagerPresenter(); }

// Only an id of exactly 0 opens a route. The comparison is between optionals, so an item with no
// id at all differs from 0 and goes to onTapMenuCallback(), just as id 7 does.
void BaseManagerMainPageState::onTapMenu(const ObjectItemEntity& item, int index) {
  Q_UNUSED(index);
  if (item.id != std::optional<qint64>(0)) {
    onTapMenuCallback(item);
    return;
  }
  const QString* route = item.entityAs<QString>();
  // An item that carries no text, or an empty one, opens nothing.
  if (!route || route->isEmpty()) return;
  NavigatorUtils::push(this, *route);
}

QWidget* BaseManagerMainPageState::createBuildItem(int index) {
  const ObjectItemEntity* row = rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.showImg = true;
  o.iconData = ListItemIcon::circle;
  o.item = row;
  // The row pointer leads into the presenter's list, which may change before the tap, so the
  // callback holds its own copy. The index is the one from the time the row was built.
  const ObjectItemEntity copy = *row;
  QPointer<BaseManagerMainPageState> self(this);
  o.onTapMenu = [self, copy, index] {
    if (self && self->mounted()) self->onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

// Wraps the page's own rows in a successful answer, so they pass through loadData() as requested
// rows would. The page number plays no part: each call supplies the whole menu.
void MainManagerPresenter::requestData(int page) {
  Q_UNUSED(page);
  MainManagerIMvpView<ObjectItemEntity>* v = mView();
  if (!v) return;
  BaseEntity<ObjectItemEntity> e;
  e.code = 200;
  e.result = QStringLiteral("success");
  e.items = v->getItems();
  loadData(e);
}

}  // namespace tallora
