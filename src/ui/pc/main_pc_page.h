#pragma once

// The PC main window of the boss, the manager and the cashier (blind mode off): a bar of
// quick items at the top, a navigation rail of the top titles on the left and, beside it,
// the home body (first title) or a grid of tiles (every other title). It owns the window
// title, the main screen's Alt letters and function keys, and rebuilds itself when a store
// switch asks for it.

#include <QList>
#include <QPointer>

#include "core/enums/others.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/pc/main_frame_keys.h"
#include "ui/shell/key_options.h"

class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tallora {

class MainBodyView;
class MainHomeBodyPage;
class MainPcProvider;
class NavigationRail;
class NavigationTextButton;
class QuickItemRow;

class MainPcPage : public BaseHotKeyPage {
  Q_OBJECT
 public:
  explicit MainPcPage(QWidget* parent = nullptr);
  ~MainPcPage() override;

  MainPcProvider* provider() const { return provider_; }
  NavigationRail* rail() const { return rail_; }
  QStackedWidget* body() const { return body_; }
  MainHomeBodyPage* homeBody() const { return homeBody_; }
  // The tile grid of title i (none for the home title).
  MainBodyView* bodyView(int i) const;
  const QList<NavigationTextButton*>& quickButtons() const;
  const QList<HotKey>& functionHotKeys() const { return keys_.functionKeys(); }

  // The window title from the store, the role and the account.
  void updateShopName();
  static QString windowTitleText();
  // The quick-item update, then the bar again.
  void updateQickItems();
  // The Alt letters of the titles.
  void onKey(int keyCode);
  // Chooses title i as the rail does.
  void selectTitle(int i);

 protected:
  void showEvent(QShowEvent* e) override;
  void dispose() override;

 private:
  void initEvent();
  void onOperation(OperationType type);
  void rebuildQuickBar();
  void refreshBossBody();
  void onSearch();

  MainPcProvider* provider_ = nullptr;
  NavigationRail* rail_ = nullptr;
  QStackedWidget* body_ = nullptr;
  MainHomeBodyPage* homeBody_ = nullptr;
  QuickItemRow* quick_ = nullptr;
  MainFrameKeys keys_;
  EventBus::SubscriptionId subscription_{};
  bool shownOnce_ = false;
};

// The rail of the top titles: a menu button that widens it, one destination per title and
// the search button at the bottom.
class NavigationRail : public QWidget {
  Q_OBJECT
 public:
  NavigationRail(MainPcProvider* provider, std::function<void(int)> onSelected, std::function<void()> onSearch,
                 QWidget* parent = nullptr);
  bool extended() const { return extended_; }
  void setExtended(bool on);
  int selectedIndex() const;
  QWidget* menuButton() const { return menu_; }
  QWidget* searchButton() const { return search_; }
  const QList<QWidget*>& destinations() const { return destinations_; }
  // Marks the provider's current title.
  void refresh();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  MainPcProvider* provider_;
  QWidget* menu_ = nullptr;
  QWidget* search_ = nullptr;
  QList<QWidget*> destinations_;
  bool extended_ = false;
};

}  // namespace tallora
