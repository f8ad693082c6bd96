/*
 * Builds the two role menus as lists of rows, where each row carries an action number as its id
 * and a route string as its entity. The common base holds the store label that getSubTitle
 * returns, reads it before the list is built and again on each REFRESH_MAIN_PAGE notice.
 * onTapMenuCallback handles log-off by id and the store switch by route text, and the switch goes
 * through openStoreSwitch, so each role brings its own dialog.
 */
#include "ui/pages/main/manager_main_pages.h"

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/setting_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/main/bv_export_entry.h"
#include "ui/pages/main/main_routes.h"

namespace tallora {

ObjectItemEntity ManagerHomePage::menuRow(ManagerMenuAction action, const QString& title, const QString& route) {
  ObjectItemEntity row(static_cast<qint64>(action), title);
  // The route is stored as a QString and read back with entityAs<QString> in onTapMenuCallback;
  // the two types must stay the same.
  row.entity = route;
  return row;
}

void ManagerHomePage::initState() {
  // Read first: the list base builds the app bar with the sub-title.
  readStoreLabel();
  BaseManagerMainPageState::initState();
  // Other operation types are ignored. The label is read before updateSubTitle because getSubTitle
  // only returns the stored field.
  listen<OperationType>([this](const OperationType& type) {
    if (type != OperationType::REFRESH_MAIN_PAGE) return;
    readStoreLabel();
    updateSubTitle();
  });
}

void ManagerHomePage::readStoreLabel() {
  // No current store, or a store without a name, gives an empty label.
  storeLabel_ = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
}

void ManagerHomePage::onTapMenuCallback(const ObjectItemEntity& item) {
  // Log-off is told by its id and tested first, because its row also carries the statistics tab's
  // route, which is not where the tap should lead.
  if (item.id == static_cast<qint64>(ManagerMenuAction::logOff)) {
    runDetached(SettingUtils::logoff(this), "log off");
    return;
  }
  // The pointer is null when the entity holds no string, and any route other than the switch
  // passes through here without effect.
  const QString* route = item.entityAs<QString>();
  if (route && *route == QLatin1String("/updateShop")) openStoreSwitch();
}

// ---- the accountant ----

AccountingMainPage::AccountingMainPage(QWidget* parent) : ManagerHomePage(parent) { isShowBack = false; }

QList<ObjectItemEntity> AccountingMainPage::getItems() {
  using A = ManagerMenuAction;
  QList<ObjectItemEntity> rows{
      menuRow(A::switchStore, QStringLiteral("切换店铺"), QStringLiteral("/updateShop")),
      menuRow(A::open, QStringLiteral("数据查询"), routeText(DataSearchTabRoute{})),
      menuRow(A::open, QStringLiteral("数据统计"), routeText(DataStatisticsTabRoute{})),
  };
  // Added before the log-off row so that log-off stays last. This route has no leading slash and
  // must match the key in main_router.cpp exactly.
  if (bvExportOffered()) rows << menuRow(A::open, QStringLiteral("Brevik数据导出"), QStringLiteral("bvExportData"));
  rows << menuRow(A::logOff, QStringLiteral("退出登录"), routeText(DataStatisticsTabRoute{}));
  return rows;
}

void AccountingMainPage::openStoreSwitch() { DialogSelectUtils::updateShopManager(this); }

// ---- the goods manager ----

QList<ObjectItemEntity> GoodManagerMainPage::getItems() {
  using A = ManagerMenuAction;
  return {
      menuRow(A::switchStore, QStringLiteral("切换店铺"), QStringLiteral("/updateShop")),
      menuRow(A::open, QStringLiteral("商品管理"), routeText(GoodsMainRoute{})),
      menuRow(A::open, QStringLiteral("本店商品管理"), routeText(StoreGoodsMainRoute{})),
      menuRow(A::open, QStringLiteral("商品销售提成查询"), QStringLiteral("/SellCommision")),
      menuRow(A::open, QStringLiteral("商品销售记录查询"), QStringLiteral("/SupplyConsumeRecord")),
      menuRow(A::open, QStringLiteral("商品入库记录查询"), QStringLiteral("/SupplyExpense")),
      menuRow(A::open, QStringLiteral("商品综合统计"), QStringLiteral("/goodLog")),
      menuRow(A::logOff, QStringLiteral("退出登录"), routeText(DataStatisticsTabRoute{})),
  };
}

void GoodManagerMainPage::openStoreSwitch() { DialogSelectUtils::updateShop(this); }

}  // namespace tallora
