#include "ui/pages/setting/store_admin_menus.h"

#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/utils/setting_utils.h"
#include "core/utils/wx_mini_program_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/offer/offer_routes.h"
#include "ui/pages/payroll/payroll_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/pages/setting/setting_cells.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/sms/sms_routes.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/widgets/routers/large_window.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {
namespace {

ObjectItemEntity menuRow(const QString& title, const QString& route, qint64 id = 0) {
  ObjectItemEntity row(id, title);
  row.entity = route;
  return row;
}

}  // namespace

// ---- the boss ----

BossMainPage::BossMainPage(QWidget* parent) : BaseManagerMainPageState(parent) {
  setObjectName(QStringLiteral("BossMainPage"));
}

QList<ObjectItemEntity> BossMainPage::rows(bool largeWindow) {
  QList<ObjectItemEntity> out;
  if (GlobalInfo::hasAuth(AllAuth::prv))
    out << menuRow(QStringLiteral("Pravel"), QString::fromLatin1(SettingUtils::kPravelRoute));
  out << menuRow(QStringLiteral("分店管理"), routeText(BranchManageRoute{}))
      << menuRow(QStringLiteral("店铺财务记录"), routeText(ShopFinanceRecordRoute{}))
      << menuRow(QStringLiteral("会员查询模式设置"), routeText(SearchModeRoute{}))
      << menuRow(QStringLiteral("老板结账"), routeText(ConsumeEditRoute{.boss = true, .type = 1}))
      << menuRow(QStringLiteral("店长管理"), routeText(ShopLeaderManageRoute{}))
      << menuRow(QStringLiteral("会计管理"), routeText(AccountantManageRoute{}))
      << menuRow(QStringLiteral("权限管理"), routeText(AuthManageRoute{}))
      << menuRow(QStringLiteral("积分管理"), routeText(PointsManageRoute{}))
      << menuRow(QStringLiteral("营业款查询"), routeText(BusinessSearchRoute{}))
      << menuRow(QStringLiteral("本金赠金扣除模式"), routeText(DeductModeRoute{}));
  // The exports save spreadsheets for a desktop; a phone-size window has no use for them.
  if (largeWindow)
    out << menuRow(QStringLiteral("Tallora数据导出"), routeText(ExportTlqDataRoute{}))
        << menuRow(QStringLiteral("Tallora数据导入"), routeText(ImportDataRoute{}));
  out << menuRow(QStringLiteral("短信签名审核"), routeText(SignatureEditRoute{}));
  return out;
}

QList<ObjectItemEntity> BossMainPage::getItems() { return rows(onLargeWindow(this)); }

void BossMainPage::onTapMenu(const ObjectItemEntity& item, int index) {
  const QString* route = item.entityAs<QString>();
  if (route && *route == QLatin1String(SettingUtils::kPravelRoute)) {
    WxMiniProgramUtils::launchTlqPravel();
    return;
  }
  BaseManagerMainPageState::onTapMenu(item, index);
}

// ---- the store management ----

StoreManagerMainPage::StoreManagerMainPage(QWidget* parent) : BaseManagerMainPageState(parent) {
  setObjectName(QStringLiteral("StoreManagerMainPage"));
}

QList<ObjectItemEntity> StoreManagerMainPage::rows() {
  QList<ObjectItemEntity> out;
  if (MainPcProvider::hasSelectShop()) out << menuRow(QStringLiteral("切换店铺"), QStringLiteral("/updateShop"), 1);
  struct Row {
    const char* title;
    const char* route;
    AllAuth right;
  };
  const auto add = [&out](std::initializer_list<Row> rows) {
    for (const Row& r : rows)
      if (GlobalInfo::hasAuth(r.right)) out << menuRow(QString::fromUtf8(r.title), QString::fromUtf8(r.route));
  };
  add({{"服务项目管理", ServiceMainRoute::path, AllAuth::easm},
       {"本店服务项目管理", StoreServiceMainRoute::path, AllAuth::sm},
       {"员工职位管理", PositionSettingRoute::path, AllAuth::etm},
       {"员工管理", EmployeeMainRoute::path, AllAuth::em},
       {"会员卡类型管理", CustomerMainListRoute::path, AllAuth::cgm},
       {"加减项管理", AddMinusItemListRoute::path, AllAuth::asm_},
       {"充值活动管理", RechargeActivityMainRoute::path, AllAuth::cam},
       {"支付方式管理", PaymentTypeMainRoute::path, AllAuth::pm},
       {"办卡充值提成管理", CardDeductEditRoute::path, AllAuth::ccdm},
       {"时间段优惠管理", OfferActivityMainRoute::path, AllAuth::dam}});
  if (!GlobalInfo::store || GlobalInfo::store->aliasId.value_or(0) != 0)
    out << menuRow(QStringLiteral("合作店面管理"), routeText(AliasStoreMainRoute{}));
  add({{"查看员工加入申请", ApplicationMainRoute::path, AllAuth::ea},
       {"排钟管理", TurnQueueMainRoute::path, AllAuth::wqm},
       {"手牌管理", TokenMainRoute::path, AllAuth::wts},
       {"房间管理", RoomMainRoute::path, AllAuth::rms},
       {"收支项管理", BalanceListRoute::path, AllAuth::bm},
       {"商品管理", GoodsMainRoute::path, AllAuth::gm},
       {"本店商品管理", StoreGoodsMainRoute::path, AllAuth::sgm},
       {"数据恢复", DataRecoveryMainRoute::path, AllAuth::dr}});
  return out;
}

void StoreManagerMainPage::onTapMenuCallback(const ObjectItemEntity& item) {
  if (item.id == std::optional<qint64>(1)) DialogSelectUtils::updateShop(this);
}

// ---- the store list ----

namespace {

QueryList<Store> storeList(StoreMainRoute route) {
  QueryList<Store> d;
  d.title = QStringLiteral("店铺列表");
  d.rows = [all = route.all] {
    QList<Store> stores = GlobalInfo::stores;
    if (!all) {
      std::optional<qint64> current;
      if (GlobalInfo::store) current = GlobalInfo::store->id;
      stores.removeIf([&current](const Store& s) { return s.id == current; });
    }
    return stores;
  };
  d.columns = setting_cells::sessionStores();
  d.onOpen = [select = route.select](QueryListPage<Store>& page, const Store& row, int) {
    if (select) NavigatorUtils::goBackWithParams(&page, QVariant::fromValue(row));
  };
  return d;
}

}  // namespace

StoreMainPage::StoreMainPage(StoreMainRoute route, QWidget* parent) : QueryListPage(storeList(route), parent) {
  setObjectName(QStringLiteral("StoreMainPage"));
}

}  // namespace tallora
