#pragma once

// The boss's menu ("/IAmBoss", "我是老板"), the store-management menu ("/StoreManager",
// "店面管理", each row by the user's rights) and the store list ("StoreMain", "店铺列表"),
// which other pages open to pick a store.

#include <QList>

#include "core/entity/object_item.h"
#include "core/entity/zelto/store.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

class BossMainPage : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  explicit BossMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("我是老板"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override;
  void onTapMenu(const ObjectItemEntity& item, int index) override;

  // The rows for a window of that size class.
  static QList<ObjectItemEntity> rows(bool largeWindow);
};

class StoreManagerMainPage : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  explicit StoreManagerMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("店面管理"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override { return rows(); }
  // "切换店铺" (id 1) opens the store switch.
  void onTapMenuCallback(const ObjectItemEntity& item) override;

  // The rows the signed-in user's role and rights allow.
  static QList<ObjectItemEntity> rows();
};

// The session's stores, without the current one unless `all`; no request. In choice mode
// (`select`) a row closes the page with its store; otherwise nothing happens.
class StoreMainPage : public QueryListPage<Store> {
  Q_OBJECT
 public:
  explicit StoreMainPage(StoreMainRoute route, QWidget* parent = nullptr);
};

}  // namespace tallora
