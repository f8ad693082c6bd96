#pragma once

// The home section of the PC main window: a row of tabs over a pager with one home list
// per tab (turn queue, work orders, reservations, today's birthdays, rooms and beds).
// Alt+Q/W/U/B/R switch tabs, Ctrl+F5 and the floating button reload the list shown; none
// of them acts while a page or dialog is open over the main window.

#include <QList>
#include <QPointer>
#include <functional>

#include "core/entity/home_item_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/hot_keys.h"

class QStackedWidget;

namespace tallora {

class SemanticsIcon;
class TapButton;

// What the home body asks of the list page of a tab.
class HomeListPage {
 public:
  virtual ~HomeListPage() = default;
  // Reloads from the server with the progress indicator.
  virtual void onRefresh() = 0;
  // Focuses the first row.
  virtual void jumpToFirst() = 0;
};

class MainHomeBodyPage : public BasePage {
  Q_OBJECT
 public:
  explicit MainHomeBodyPage(QList<HomeItem> items, QWidget* parent = nullptr);
  ~MainHomeBodyPage() override;

  // Builds the list page of a tab (home_list::makePage; tests replace it).
  using ListPageFactory = std::function<QWidget*(const HomeItem& tab)>;
  static ListPageFactory& listPageFactory();

  const QList<HomeItem>& items() const { return items_; }
  int currentIndex() const { return currentIndex_; }
  // The list page of tab i; none until that tab was first shown.
  QWidget* listPage(int i) const;
  TapButton* tabEntry(int i) const;
  SemanticsIcon* refreshButton() const { return refresh_; }

  // A tab entry tapped: jumps the pager there.
  void selectTab(int i);
  // The letter keys and Ctrl+F5 (also what the hot keys run).
  void onLetter(int key);
  void onRefreshKey();

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void jumpToPage(int i);
  void onPageChange(int page);
  void ensureListPage(int i);
  bool covered() const;
  void refreshCurrent();
  void placeRefreshButton();

  QList<HomeItem> items_;
  int currentIndex_ = 0;
  QList<QPointer<QWidget>> slots_;
  QList<TapButton*> tabs_;
  QStackedWidget* pager_ = nullptr;
  SemanticsIcon* refresh_ = nullptr;
  QList<HotKey> letterKeys_;
  std::optional<HotKey> refreshKey_;
};

}  // namespace tallora
