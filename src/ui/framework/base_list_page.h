#pragma once

// The base of every list page. From a few answers of the page (title, columns, edit route,
// header, footer, search) it builds the app bar and the rows: on a desktop-size window with
// declared columns the keyboard-driven grid, else the phone list of row views with
// pull-to-refresh and load-more; the empty state; loading of further pages at the end of the
// list; the add and edit pages, their results applied to the rows without a request; Up and
// Down between the phone rows, the first taking the keyboard on arrival (list_row_keys.h).
//
// The rows have one owner, the presenter's list (`items`, a ListRows of
// ui/widgets/list_rows.h). The page reads it through `provider`; the grid's table adapter
// and the phone list follow its one change notification (reset, insert, update, remove),
// so a change made anywhere shows in both layouts, and nobody keeps a copy.
//
// A page derives from BaseMainPageState<T> (T its row record), supplies its presenter (a
// BaseListPagePresenter over T) and `getTitle()`, and overrides what it needs:
//
//   class MemberListPage : public BaseMainPageState<CustomerEntity> {
//     QString getTitle() override { return QStringLiteral("会员列表"); }
//     std::optional<QList<ColumnEntity>> findColumnEntity() override { return columns_; }
//     EditRoute getEditRoute() override { return CustomerEditRoute{}; }
//     QWidget* createBuildItem(int index) override;  // a phone row of rowAt(index)
//     BasePresenter* createPresenter() override { return new MemberListPresenter(); }
//   };
//
// The add and edit pages close with their result as QVariant: a row as
// QVariant::fromValue(T) (added, or the changed row), else QVariant::fromValue(
// OperationType::DELETE / DELETE_ALL / REFRESH). The base applies it to the presenter's
// list, once: onAddCallback appends, onTapEditCallback replaces, onDeleteCallback removes,
// onDeleteAllCallback empties, REFRESH reloads page 1. A page that overrides one of them
// changes the same list, e.g.
//
//   void MemberListPage::onTapEditCallback(int index, const CustomerEntity& item) {
//     if (item.isDeleted()) provider.items->removeAt(index);
//     else provider.items->replace(index, item);
//   }
//
// The presenter changes its rows the same way (items.append / replace / removeAt); see
// base_list_page_presenter.h.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/column_entity.h"
#include "core/entity/object_item.h"
#include "core/enums/others.h"
#include "ui/framework/base_list_page_presenter.h"
#include "ui/framework/base_page.h"
#include "ui/framework/routes/typed_route.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/enums.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/state_layout.h"

class QLabel;
class QScrollBar;
class QStackedWidget;
class QVBoxLayout;

namespace tallora {

class BaseScaffold;
class DataGrid;
class DeerListView;
class MyAppBar;
class MyTableDataSource;
struct DataGridSettings;

// List pages add nothing to the page view base of their own.
class BaseListPageMixin : public BasePage {
  Q_OBJECT
 public:
  using BasePage::BasePage;
};

// The rows a list page shows: a handle on its presenter's list, which owns them. It is set
// when the page's presenter is made.
template <class T>
struct BaseListMainProvider {
  // The presenter's rows; none before the page has its presenter.
  ListRows<T>* items = nullptr;

  int size() const { return items ? items->size() : 0; }
  // The row at `index`; none outside the rows.
  const T* at(int index) const { return items ? items->find(index) : nullptr; }
};

// What a list page is whatever its rows.
class BaseMainPageStateBase : public BaseListPageMixin {
  Q_OBJECT
 public:
  explicit BaseMainPageStateBase(QWidget* parent = nullptr);
  ~BaseMainPageStateBase() override;

  // Set by setItems and the delete results.
  StateType stateType = StateType::data;
  // A further page is being requested.
  bool isLoadingMore = false;
  // Whether the phone layout's app bar shows its back button.
  bool isShowBack = true;
  // The grid's table adapter; only when the page declares columns.
  std::unique_ptr<MyTableDataSource> dataSource;
  // The grid's columns.
  QList<ColumnEntity> columns;

  // --- what a page answers ---
  virtual QString getTitle() = 0;
  virtual QString getSubTitle() { return {}; }
  // The app bar's action: empty for the accountant role (hidden), else "添加".
  virtual QString getMenuTitle();
  // Spoken label of the search icon; none shows "更多筛选".
  virtual std::optional<QString> getSearchHint() { return std::nullopt; }
  virtual bool isShowSearch() { return false; }
  virtual void onSearch() {}
  virtual bool isHeaderInBarBottom() { return false; }
  virtual void onTapBottomMenuClick(int index) { Q_UNUSED(index); }
  virtual bool hasBottomMenu() { return false; }
  virtual bool isShowAppBar() { return true; }
  virtual bool isResizeForKeyboard() { return false; }
  // The grid's columns; none or empty: the phone list on every window.
  virtual std::optional<QList<ColumnEntity>> findColumnEntity() { return std::nullopt; }
  virtual std::optional<ColumnWidthMode> getTableColumnWidthMode() { return std::nullopt; }
  // The texts of a row's grid cells by column key: the record's getTableColumns() unless
  // the page makes them itself (the one-line columns of list_columns.h).
  virtual QHash<QString, QString> tableCells(const BaseItemEntity& row) const { return row.getTableColumns(); }
  // Shown above and below the rows; built once, the page keeps them up to date itself.
  virtual QWidget* buildHeader() { return nullptr; }
  virtual QWidget* buildFooter() { return nullptr; }
  // One row of the phone list.
  virtual QWidget* createBuildItem(int index);
  // Subscribes to the page's events (through `listen`).
  virtual void initEventBus() {}
  // Route of the add and edit page, e.g. "/PaymentEdit", for a page whose route is no struct yet.
  virtual QString getEditRoutePage() { return {}; }
  // The add and edit page's route, e.g. `CustomerEditRoute{}`; by default getEditRoutePage().
  virtual EditRoute getEditRoute() { return getEditRoutePage(); }
  // The app bar's action: opens the edit route in mode 0.
  virtual void onTapAdd();
  // The rows begin with one row that is no record of its own.
  virtual bool hasLeadingRow() { return false; }
  // Whether pull-to-refresh and refresh results reload the list.
  virtual bool isRefreshEnabled() { return true; }
  // The grid's selection colour: blue grey 600 in the dark theme, else blue 100.
  virtual QColor getSelectedColor();

  // --- operations ---
  void initTablet();
  // Lays the page out for its window again (layout, app bar, rows, grid colours).
  void build();
  // The progress dialog, but not while the grid loads a further page.
  void showProgress() override;
  // Asks for the next page when there is one and none is being loaded.
  QCoro::Task<> _loadMore();
  // Reloads from page 1 when refresh is enabled.
  QCoro::Task<> onBaseRefresh();
  // Runs a search of the presenter (ListPagePresenterBase::searchOrRestore, searchCriteria)
  // while the page is open; `done` runs once its rows came.
  void searchThen(QCoro::Task<bool> search, std::function<void()> done = {});
  // Opens `route` in mode `mode` with `arguments`; `onResult` gets what the page closes
  // with. Nothing for an empty route.
  void openEditRoute(const EditRoute& route, PageMode mode, const QVariant& arguments,
                     std::function<void(const QVariant&)> onResult);
  // A page whose route is no struct yet: its path, the mode going as "action".
  void openEditRoute(const QString& path, PageMode mode, const QVariant& arguments,
                     std::function<void(const QVariant&)> onResult) {
    openEditRoute(EditRoute(path), mode, arguments, std::move(onResult));
  }
  void updateSubTitle();
  void updateSearchHint();
  void updateMyBar();
  void updateColumns(const QList<ColumnEntity>& list);
  // Jumps the phone list to its end.
  void scrollToBottom();

  // --- what the page shows ---
  MyAppBar* appBar() const;
  BaseScaffold* scaffold() const;
  bool isGridLayout() const { return built_ && grid_; }
  DataGrid* tableWidget() const;
  DeerListView* phoneList() const;
  // The empty state of the grid layout.
  StateLayout* gridStateView() const;
  // The line under the grid saying "已加载全部" (shown once the paging ended early).
  QLabel* gridEndLine() const;
  // The phone list's scroll position.
  QScrollBar* scrollController() const;
  ListPagePresenterBase* listPresenter() const { return presenterAs<ListPagePresenterBase>(); }

 protected:
  void initState() override;
  void dispose() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The rows' typed handling, supplied by BaseMainPageState<T>.
  virtual void openRow(int index) = 0;
  virtual void onAddResult(const QVariant& result) = 0;
  // The presenter's rows have been found (`shownRows`); the typed handle takes them.
  virtual void takeRows(RowList& rows) = 0;

  // The number of rows shown (the presenter's list).
  int rowCount() const { return rows_ ? rows_->size() : 0; }
  // Shows one change of the presenter's rows in the grid's adapter and the rows view.
  void onRowsChanged(const RowsChange& change);
  // Rebuilds the rows view after the rows changed.
  void rebuildRows();
  // Scrolls the phone list back to its top.
  void scrollToTop();
  bool pageHasNext() const;
  // The presenter's rows are of another record type than the page's.
  void warnRowType() const;

 private:
  QSize screenSize() const;
  bool wantsGrid() const;
  void layoutPage(bool grid);
  void buildTableWidget();
  DataGridSettings tableSettings();
  void watchScreen();

  bool built_ = false;
  bool grid_ = false;
  bool headerBuilt_ = false;
  QVBoxLayout* outer_ = nullptr;
  QPointer<BaseScaffold> scaffold_;
  QPointer<MyAppBar> appBar_;
  QPointer<QWidget> header_;
  QPointer<QWidget> footer_;
  QPointer<DeerListView> phoneList_;
  QPointer<QStackedWidget> gridRows_;
  QPointer<DataGrid> table_;
  QPointer<StateLayout> gridState_;
  QPointer<QLabel> gridEnd_;
  QPointer<QWidget> watchedScreen_;
  QPointer<RowList> rows_;
};

// T is the row record; V the view interface the page's presenter calls (a ListIMvpView<T>).
template <class T, class V = ListIMvpView<T>>
class BaseMainPageState : public BaseMainPageStateBase, public V {
  static_assert(std::is_base_of_v<BaseItemEntity, T>, "list rows are BaseItemEntity records");
  static_assert(std::is_base_of_v<ListIMvpView<T>, V>, "the view of a list page is a ListIMvpView");

 public:
  using Row = T;
  using BaseMainPageStateBase::BaseMainPageStateBase;

  BaseListMainProvider<T> provider;

  // Both view interfaces reach the page's one progress dialog.
  void showProgress() override { BaseMainPageStateBase::showProgress(); }
  void closeProgress() override { BaseMainPageStateBase::closeProgress(); }

  // An answer is in the presenter's rows (already shown through their notification).
  void setItems(const ListRows<T>& rows, bool isTop = false) override {
    if (!mounted()) return;
    stateType = rows.isEmpty() ? StateType::list : StateType::data;
    if (isTop) scrollToTop();
    isLoadingMore = false;
  }

  // A route chosen per row; empty: getEditRoutePage().
  virtual QString getEditRoutePageByItemAndIndex(const T& item, int index) {
    Q_UNUSED(item);
    Q_UNUSED(index);
    return {};
  }
  // The argument of the edit route; none: the row itself.
  virtual std::optional<QVariant> getEditRoutePageArguments(const T& item) {
    Q_UNUSED(item);
    return std::nullopt;
  }
  // Activation of a row (Enter, double click, a tap on a phone row).
  virtual void onTapMenu(const T& item, int index) { onTapEdit(item, index); }
  virtual void onTapEdit(const T& item, int index) { onTapEditWithAction(item, index); }
  // Opens the edit page of a row in `mode` and applies its result.
  void onTapEditWithAction(const T& item, int index, PageMode mode = PageMode::kViewing);
  // The results of the add and edit pages, each one change of the presenter's list.
  virtual void onAddCallback(const T& item);
  virtual void onTapEditCallback(int index, const T& item);
  virtual void onDeleteCallback(int index);
  virtual void onDeleteAllCallback();

  // The row shown at `index`; none outside the rows.
  const T* rowAt(int index) const { return provider.at(index); }

 protected:
  void openRow(int index) override {
    if (const T* row = rowAt(index)) {
      const T copy = *row;  // the handler may change the rows
      onTapMenu(copy, index);
    }
  }
  void onAddResult(const QVariant& result) override {
    if (result.metaType() == QMetaType::fromType<OperationType>()) {
      if (result.value<OperationType>() == OperationType::REFRESH) onBaseRefresh();
      return;
    }
    if (result.metaType() == QMetaType::fromType<T>()) onAddCallback(result.value<T>());
  }
  void takeRows(RowList& rows) override {
    provider.items = dynamic_cast<ListRows<T>*>(&rows);
    if (!provider.items) warnRowType();
  }
};

// A menu page: its rows are a fixed list the page supplies; a row with an id goes to the
// page, one without names the route it opens.
class BaseManagerMainPageState
    : public BaseMainPageState<ObjectItemEntity, MainManagerIMvpView<ObjectItemEntity>> {
 public:
  using BaseMainPageState::BaseMainPageState;

  // The menu rows.
  QList<ObjectItemEntity> getItems() override = 0;
  // A row with an id other than 0.
  virtual void onTapMenuCallback(const ObjectItemEntity& item) { Q_UNUSED(item); }
  void onTapMenu(const ObjectItemEntity& item, int index) override;
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override;
};

// The presenter of a menu page: no request, the page's own rows.
class MainManagerPresenter
    : public BaseListPagePresenter<MainManagerIMvpView<ObjectItemEntity>, ObjectItemEntity> {
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  void requestData(int page) override;
};

// --- templates ---

template <class T, class V>
void BaseMainPageState<T, V>::onTapEditWithAction(const T& item, int index, PageMode mode) {
  EditRoute route = getEditRoutePageByItemAndIndex(item, index);
  if (route.isEmpty()) route = getEditRoute();
  const std::optional<QVariant> args = getEditRoutePageArguments(item);
  QPointer<BaseMainPageState> self(this);
  openEditRoute(route, mode, args ? *args : QVariant::fromValue(item), [self, index](const QVariant& result) {
    if (!self || !self->mounted()) return;
    if (result.metaType() == QMetaType::fromType<T>()) {
      self->onTapEditCallback(index, result.value<T>());
    } else if (result.metaType() == QMetaType::fromType<OperationType>()) {
      switch (result.value<OperationType>()) {
        case OperationType::DELETE: self->onDeleteCallback(index); break;
        case OperationType::DELETE_ALL: self->onDeleteAllCallback(); break;
        case OperationType::REFRESH: self->onBaseRefresh(); break;
        default: break;
      }
    }
  });
}

template <class T, class V>
void BaseMainPageState<T, V>::onAddCallback(const T& item) {
  // With further pages the new row arrives with them.
  if (pageHasNext() || !provider.items) return;
  provider.items->append(item);
}

template <class T, class V>
void BaseMainPageState<T, V>::onTapEditCallback(int index, const T& item) {
  if (provider.items) provider.items->replace(index, item);
}

template <class T, class V>
void BaseMainPageState<T, V>::onDeleteCallback(int index) {
  if (!rowAt(index)) return;
  // A leading row goes with the last record.
  if (hasLeadingRow() && provider.size() == 2)
    provider.items->removeAt(0, 2);
  else
    provider.items->removeAt(index);
  if (provider.size() == 0) stateType = StateType::data;
}

template <class T, class V>
void BaseMainPageState<T, V>::onDeleteAllCallback() {
  if (provider.items) provider.items->clear();
  stateType = StateType::data;
}

}  // namespace tallora
