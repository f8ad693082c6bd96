#pragma once

// The phone-size main frame "/main_page" of the boss, manager and cashier on a small working
// window: five tabs under a bottom bar ("首页", "营业状态", "数据查询", "数据统计", "设置").
// The home tab shows the store and its function tiles, the settings tab the settings tiles,
// the statistics tab the report tiles by section; the queue and data-search tabs are not
// built yet and show their placeholders. A back never closes the frame: a second back
// within 2.5 s sends the client to the background.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include "core/entity/home_item_entity.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/main/phone_menus.h"

class QStackedWidget;
class QVBoxLayout;

namespace tallora {

class FocusText;
class TapButton;

// One function tile of the phone frame: its icon over its title, spoken by its title.
class PhoneTile;

// A grid of function tiles, four per row; a tile opens its route or runs its action.
class ShopFunctionModule : public QWidget {
  Q_OBJECT
 public:
  explicit ShopFunctionModule(QWidget* parent = nullptr);
  void setItems(const QList<HomeItem>& items);
  const QList<PhoneTile*>& tiles() const { return tiles_; }
  QStringList titles() const;

 private:
  QList<PhoneTile*> tiles_;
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
  // The app bar's "切换店铺" and "搜索" actions, as the session allows.
  QWidget* barActions();
};

class HomePage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit HomePage(QWidget* parent = nullptr);
  ShopFunctionModule* topTiles() const { return top_; }
  ShopFunctionModule* lowerTiles() const { return lower_; }
  FocusText* title() const { return title_; }
  // Builds the two tile groups from the session and the display preferences.
  void initDate();

 protected:
  void initState() override;

 private:
  FocusText* title_ = nullptr;
  ShopFunctionModule* top_ = nullptr;
  ShopFunctionModule* lower_ = nullptr;
};

class SettingPage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit SettingPage(QWidget* parent = nullptr);
  ShopFunctionModule* tiles() const { return tiles_; }
  FocusText* header() const { return header_; }

 protected:
  void initState() override;

 private:
  FocusText* header_ = nullptr;
  ShopFunctionModule* tiles_ = nullptr;
};

class DataStatisticsPage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit DataStatisticsPage(QWidget* parent = nullptr);
  // The sections shown, with their tiles' titles.
  QList<QPair<QString, QStringList>> sections() const;

 protected:
  void initState() override;

 private:
  QVBoxLayout* column_ = nullptr;
  QList<QPair<QString, ShopFunctionModule*>> sections_;
};

class MainPage : public PhoneTabPage {
  Q_OBJECT
 public:
  explicit MainPage(QWidget* parent = nullptr);
  static QStringList tabTitles();
  int currentIndex() const;
  void selectTab(int index);
  QWidget* tabPage(int index) const;
  TapButton* tabButton(int index) const { return tabs_.value(index); }

 private:
  QStackedWidget* pages_ = nullptr;
  QList<TapButton*> tabs_;
};

}  // namespace tallora
