#pragma once

// The main frame of blind mode: a menu bar with one drop-down menu per top title, worked by
// the arrow keys, Tab and Enter; a top bar with the quick items and the search button; and
// the five home lists always on screen in three resizable columns (turn queue over
// reservations, work orders, rooms over birthdays), each header reached by its Alt letter.
// The sizes the user drags are kept in the preferences. It offers the functions of the PC
// main window from the same catalogue, and rebuilds itself (clearing every route) when a
// store switch asks for it.

#include <QHash>
#include <QList>
#include <QPointer>

#include "core/entity/home_item_entity.h"
#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/utils/sp_util.h"
#include "ui/pc/main_frame_keys.h"
#include "ui/shell/key_options.h"
#include "ui/widgets/base_hot_key_page.h"

class QHBoxLayout;
class QMenu;
class QSplitter;

namespace tallora {

class MainPcProvider;
class NavigationTextButton;
class QuickItemRow;
class TapButton;

class MainBlindPcPage : public BaseHotKeyPage {
  Q_OBJECT
 public:
  explicit MainBlindPcPage(QWidget* parent = nullptr);
  ~MainBlindPcPage() override;

  MainPcProvider* provider() const { return provider_; }
  QWidget* menuBar() const { return bar_; }
  const QList<TapButton*>& menuButtons() const { return menuButtons_; }
  const QList<QMenu*>& menus() const { return menus_; }
  int openMenuIndex() const { return openIndex_; }
  const QList<NavigationTextButton*>& quickButtons() const;
  QWidget* searchButton() const { return search_; }
  // The header of the list of a key letter; none when that list is hidden.
  QWidget* listHeader(int key) const { return headers_.value(key); }
  QWidget* listPage(int key) const { return lists_.value(key); }
  // The column splitter and the splits of the left and right columns (none when absent).
  QSplitter* mainSplit() const { return mainSplit_; }
  QSplitter* leftSplit() const { return leftSplit_; }
  QSplitter* rightSplit() const { return rightSplit_; }

  // The shares a split takes: the saved ones when there are as many as its panes and all
  // are positive, else the default.
  static QList<double> sharesFor(const QString& saved, int panes);
  static QList<double> defaultShares(int panes);

  // The Alt letters.
  void onKey(int keyCode);
  // Opens the menu of title i (closing the one open); -1 closes it.
  void openMenuByIndex(int i);
  void arrowOpen(bool previous);
  void updateShopName();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void dispose() override;

 private:
  bool handleKey(QKeyEvent* key, int mode);
  void focusFirstQuickItem();
  void buildLists(QWidget* area);
  // The lists area's Tab order: each shown header, then what its list offers to Tab (filter
  // fields, buttons, the grid's focused row), in the order Q, U, W, R, B.
  QList<QWidget*> listTraversal() const;
  QWidget* listCard(const HomeItem& item);
  void watchSplit(QSplitter* split, const Pref<QString>& pref);
  static void saveShares(QSplitter* split, const Pref<QString>& pref);
  void onOperation(OperationType type);
  void rebuildQuickBar();

  MainPcProvider* provider_ = nullptr;
  QWidget* bar_ = nullptr;
  QList<TapButton*> menuButtons_;
  QList<QMenu*> menus_;
  int openIndex_ = -1;
  int enterIndex_ = -1;
  QuickItemRow* quick_ = nullptr;
  QWidget* search_ = nullptr;
  QHash<int, QWidget*> headers_;
  QHash<int, QWidget*> lists_;
  QSplitter* mainSplit_ = nullptr;
  QSplitter* leftSplit_ = nullptr;
  QSplitter* rightSplit_ = nullptr;
  MainFrameKeys keys_;
  EventBus::SubscriptionId subscription_{};
  bool shownOnce_ = false;
};

}  // namespace tallora
