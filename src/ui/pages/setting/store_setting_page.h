#pragma once

// "店内设置": the option pages the signed-in user may open from here, in a fixed order and
// by each row's own rights, each opening its route. The same rights decide whether an option
// page's factory builds it.

#include <QList>
#include <QString>

#include "core/entity/object_item.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/widgets/routers/router.h"

namespace tallora {

class ClickItem;

// One entry of the hub: its id, title and route (no leading "/").
struct StoreSettingEntry {
  int id;
  QString title;
  QString route;
  // Whether the user's rights open the entry's page from the hub.
  bool allowed() const;
};

// The twelve entries in their order, whatever the rights.
const QList<StoreSettingEntry>& storeSettingEntries();
// The route name the hub opens an option page by: it names the hub as the opener, so the
// page opens by the hub's rights for it ("SettingBaseMain?from=StoreSetting"). The PC
// settings menu and the quick search open the option pages by it too.
QString storeSettingRoute(const QString& route);
// The entries the signed-in user may open, as the hub lists them.
QList<ObjectItemEntity> storeSettingItems();
// Whether the entry whose route this is may be opened; true for a route not in the table.
bool storeSettingRouteAllowed(const QString& route);

class StoreSettingPage : public BasePage {
  Q_OBJECT
 public:
  explicit StoreSettingPage(QWidget* parent = nullptr);

  const QList<ObjectItemEntity>& items() const { return items_; }
  const QList<ClickItem*>& rows() const { return rows_; }
  // Opens the route of the item's id; an id not in the table opens nothing.
  void onTapEdit(const ObjectItemEntity& item);

 protected:
  BasePresenter* createPresenter() override;

 private:
  QList<ObjectItemEntity> items_;
  QList<ClickItem*> rows_;
};

// A page that only says the user may not open what was asked for.
class NoSettingRightPage : public QWidget {
  Q_OBJECT
 public:
  explicit NoSettingRightPage(QWidget* parent = nullptr);
};

}  // namespace tallora
