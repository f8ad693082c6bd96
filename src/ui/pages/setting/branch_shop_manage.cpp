#include "ui/pages/setting/branch_shop_manage.h"

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/not_found_page.h"

namespace tallora {

BranchShopPresenter::BranchShopPresenter(qint64 cloudId) : cloudId_(cloudId) {
  if (cloudId_ > 0) criteria = CriterionUtils::eq(QStringLiteral("cloudId"), cloudId_);
}

QString BranchShopPresenter::getBaseRequestUrl() {
  return cloudId_ < 1 ? QStringLiteral("api/store/querylistbycloudid.do") : QStringLiteral("api/store/querylist.do");
}

std::optional<Json> BranchShopPresenter::getBaseRequestParams() {
  if (cloudId_ < 1) {
    const qint64 own = GlobalInfo::account ? GlobalInfo::account->id.value_or(0) : 0;
    return Json{{"cloudId", own}};
  }
  // Another account's stores: the request names no store of the caller's.
  return Json{{"nan_storeid", true}};
}

BranchShopManage::BranchShopManage(qint64 cloudId, QWidget* parent)
    : BaseMainPageState<StoreEntity>(parent), cloudId_(cloudId) {}

QString BranchShopManage::getTitle() { return cloudId_ > 0 ? QStringLiteral("店铺选择") : QStringLiteral("分店管理"); }

std::optional<QList<ColumnEntity>> BranchShopManage::findColumnEntity() {
  return QList<ColumnEntity>{
      ColumnEntity(QStringLiteral("店名"), QStringLiteral("name")),
      ColumnEntity(QStringLiteral("电话号码"), QStringLiteral("tele")),
      ColumnEntity(QStringLiteral("省市区"), QStringLiteral("location")),
      ColumnEntity(QStringLiteral("地址"), QStringLiteral("address")),
      ColumnEntity(QStringLiteral("结算日"), QStringLiteral("startTime")),
      ColumnEntity(QStringLiteral("可预约时间"), QStringLiteral("yuyueTime")),
      ColumnEntity(QStringLiteral("店面介绍"), QStringLiteral("shopIntro")),
  };
}

QWidget* BranchShopManage::createBuildItem(int index) {
  BaseListItem::Options o;
  o.item = rowAt(index);
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void BranchShopManage::onTapMenu(const StoreEntity& item, int index) {
  if (cloudId_ > 0) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
    return;
  }
  BaseMainPageState<StoreEntity>::onTapMenu(item, index);
}

void registerBranchPages(PageFactories& f) {
  f.add(QStringLiteral("BranchShopManage"), [](const RouteValues& v) -> QWidget* {
    const qint64 cloudId = v.integer(QStringLiteral("cloudId"));
    if (cloudId > 0) return new BranchShopManage(cloudId);
    return new PendingRoutePage(v.route);
  });
}

}  // namespace tallora
