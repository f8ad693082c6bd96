#pragma once

// The phone-size main frame "/main_page" of the boss, manager and cashier on a small working
// window: five tabs under a bottom bar ("首页", "营业状态", "数据查询", "数据统计", "设置"),
// each with its drawn icon. The home tab has a collapsing bar with the store's name over a
// colour band, a pinned strip with the first four tiles and the other tiles below; the
// settings tab the store header (with its refresh) and the settings tiles; the data-search
// and statistics tabs their tiles in one card per section. A back (Escape) never closes the frame: a second
// back within 2.5 s sends the client to the background.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

#include "core/entity/home_item_entity.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/main/phone_menus.h"
#include "ui/widgets/icon_tile.h"
#include "ui/widgets/tap_button.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tallora {

class DoubleTapBackExitApp;
class FocusText;
class MyFlexibleSpaceBar;
class SemanticsIcon;
class SemanticsInkWell;
class WorkQueuePage;

// One function tile of the phone frame: its icon over its title, spoken by its title.
class PhoneTile : public IconTile {
  Q_OBJECT
 public:
  explicit PhoneTile(const HomeItem& item, QWidget* parent = nullptr);
  const HomeItem& item() const { return item_; }

 protected:
  QString tileTitle() const override { return item_.title.value_or(QString()); }
  QString tileIcon() const override;
  QColor focusColor() const override;

 private:
  HomeItem item_;
};

// A grid of function tiles, four per row; a tile opens its route or runs its action.
class ShopFunctionModule : public QWidget {
  Q_OBJECT
 public:
  explicit ShopFunctionModule(QWidget* parent = nullptr);
  void setItems(const QList<HomeItem>& items);
  // The height of each tile (90 by default).
  void setTileHeight(int height);
  const QList<PhoneTile*>& tiles() const { return tiles_; }
  QStringList titles() const;

 private:
  QList<PhoneTile*> tiles_;
  int tileHeight_ = 90;
};

// A tab page without a request of its own (its presenter only covers the page base).
class PhoneTabPage : public BasePage {
  Q_OBJECT
 public:
  using BasePage::BasePage;

 protected:
  BasePresenter* createPresenter() override;
  // The store's name, or the product's when there is none.
  static QString shopName();
  // The app bar's "切换店铺" and "搜索" icons in `colour`, as the session allows.
  QWidget* barActions(const QColor& colour);
};

class HomePage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit HomePage(QWidget* parent = nullptr);
  ShopFunctionModule* topTiles() const { return top_; }
  ShopFunctionModule* lowerTiles() const { return lower_; }
  // The collapsing bar's title (the store's name, spoken and focusable).
  MyFlexibleSpaceBar* title() const { return title_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The bar's height now, and the pinned strip with the top group under it.
  int barHeight() const;
  QWidget* strip() const { return strip_; }
  // Builds the two tile groups from the session and the display preferences.
  void initDate();

 protected:
  void initState() override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Places the bar and the strip for the list's scroll position.
  void layoutHeader();
  // A lower tile that took the focus under the pinned bar and strip scrolls clear of them.
  void keepClearOfHeader(QWidget* tile);

  QWidget* bar_ = nullptr;
  MyFlexibleSpaceBar* title_ = nullptr;
  QWidget* actions_ = nullptr;
  QWidget* strip_ = nullptr;
  QWidget* card_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  ShopFunctionModule* top_ = nullptr;
  ShopFunctionModule* lower_ = nullptr;
};

class SettingPage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit SettingPage(QWidget* parent = nullptr);
  ShopFunctionModule* tiles() const { return tiles_; }
  // The store's name as the header shows it.
  QString headerText() const;
  // The header's tap area (spoken as the name and "，点击进入我的信息") and its refresh icon.
  SemanticsInkWell* header() const { return header_; }
  SemanticsIcon* refreshButton() const { return refresh_; }
  // Reloads the account's stores and the current store's record under the progress
  // indicator (a failure is shown), then redraws the header.
  QCoro::Task<> getShopInfo();

 protected:
  void initState() override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The header from the session's current store.
  void showHeader();

  SemanticsInkWell* header_ = nullptr;
  QLabel* name_ = nullptr;
  SemanticsIcon* refresh_ = nullptr;
  QWidget* rest_ = nullptr;
  ShopFunctionModule* tiles_ = nullptr;
};

// A tab of tile sections: one card per section, its heading over its tiles, under the
// app bar with the tab's title.
class TileSectionsPage : public PhoneTabPage {
  Q_OBJECT
 public:
  using Sections = QList<QPair<QString, QList<HomeItem>>>;
  TileSectionsPage(const QString& title, std::function<Sections()> sections, bool showBack, QWidget* parent);
  // The sections shown, with their tiles' titles.
  QList<QPair<QString, QStringList>> sections() const;
  QList<ShopFunctionModule*> grids() const;
  // The cards again, from the session now.
  void rebuild();

 protected:
  void initState() override;

 private:
  std::function<Sections()> source_;
  QVBoxLayout* column_ = nullptr;
  QList<QWidget*> cards_;
  QList<QPair<QString, ShopFunctionModule*>> sections_;
};

class DataStatisticsPage : public TileSectionsPage {
  Q_OBJECT
 public:
  explicit DataStatisticsPage(QWidget* parent = nullptr);
};

// "数据查询": the record searches the session may open, rebuilt when the store changes.
class DataSearchPage : public TileSectionsPage {
  Q_OBJECT
 public:
  explicit DataSearchPage(bool showBack = true, QWidget* parent = nullptr);

 protected:
  void initState() override;
};

class MainPage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit MainPage(QWidget* parent = nullptr);
  ~MainPage() override;
  static QStringList tabTitles();
  int currentIndex() const;
  void selectTab(int index);
  QWidget* tabPage(int index) const;
  TapButton* tabButton(int index) const { return tabs_.value(index); }
  DoubleTapBackExitApp* backGuard() const { return guard_; }

 protected:
  void initState() override;

 private:
  QStackedWidget* pages_ = nullptr;
  QPointer<WorkQueuePage> queue_;  // "营业状态", kept for the frame's refresh
  QList<TapButton*> tabs_;
  DoubleTapBackExitApp* guard_ = nullptr;
  std::function<void()> escRemover_;
};

}  // namespace tallora
