/*
 * Builds the tile lists behind the titles of the PC main window and opens the tile tapped. The
 * constructor fills the lists once through init, from the role, rights and store of that moment,
 * so they are snapshots that later changes do not reach until a list is built again. A selected
 * title index is turned into its list by findItemsByIndex, whose tables must keep the order in
 * which findMainTitleItems adds the titles. openItem then runs a marker's action, lets
 * SettingUtils handle the route or pushes it as a page. Views learn of a new index or new quick
 * items through changed().
 */
#include "ui/pages/main/main_pc_provider.h"

#include <functional>

#include "core/enums/key_code_function.h"
#include "core/enums/setting.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/setting_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/hot_keys.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/pages/main/bv_export_entry.h"
#include "ui/pages/main/main_routes.h"
#include "ui/pages/offer/offer_routes.h"
#include "ui/pages/payroll/payroll_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/pages/reservation/reservation_routes.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/setting/store_setting_page.h"
#include "ui/pages/sms/sms_routes.h"
#include "ui/pages/statistics/statistics_routes.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {
namespace {

// Menu markers, not routes: openItem handles the first three itself; the home lists' two
// name no page (their lists open by key).
constexpr const char* kUpdateShopMarker = "/updateShop";
constexpr const char* kUpdateShopManagerMarker = "/updateShopManager";
constexpr const char* kPrivacyPolicyMarker = "/privacyPolicy";
constexpr const char* kAddMemberMarker = "/AddMemberPage";
constexpr const char* kMemberSearchMarker = "/MemberSearchPage";

// An unset role counts as unkonw, so the role checks below all answer false until a role is known.
RoleEnum role() { return GlobalInfo::role.value_or(RoleEnum::unkonw); }
bool isBoss() { return role() == RoleEnum::BOSS; }
bool isManagerOrBoss() { return role() == RoleEnum::MANAGER || isBoss(); }
// The checks nest: a boss passes all three, a manager passes isManagerOrBoss and this one, a
// cashier only this one.
bool isFrontDeskRole() { return isManagerOrBoss() || role() == RoleEnum::CASHIER; }
bool can(AllAuth auth) { return GlobalInfo::hasAuth(auth); }

// One row of a menu table; `shown` empty means always.
struct Row {
  // Not owned: the bytes must stay alive until build has copied them into a QString. Literals do;
  // a title put together at run time needs a named buffer, as in findBossManagerItems.
  const char* title;
  QString route;
  std::function<bool()> shown;
  qint64 type = 0;
  // Handed to the navigator as the page's width option when openItem pushes the route; empty
  // leaves that option unset.
  std::optional<double> widthSize;
  const char* icon = "";
  // Null means that the dark theme uses icon as well.
  const char* darkIcon = nullptr;
};

HomeItem itemOf(const Row& r) {
  HomeItem item;
  item.title = QString::fromUtf8(r.title);
  item.routeName = r.route;
  item.icon = QString::fromUtf8(r.icon);
  item.darkIcon = QString::fromUtf8(r.darkIcon ? r.darkIcon : r.icon);
  item.type = r.type;
  item.widthSize = r.widthSize;
  return item;
}

// A tile is listed only when its route opens for the user: the route's own right check, so
// that no tile answers "无此权限".
QList<HomeItem> build(const QList<Row>& rows) {
  QList<HomeItem> out;
  for (const Row& r : rows) {
    // The row's own condition comes first and can only hide a tile; a row that passes it still
    // needs mayOpen below.
    if (r.shown && !r.shown()) continue;
    const HomeItem item = itemOf(r);
    // itemOf sets a route on each row, so markers such as /updateShop pass through this check too
    // and must be accepted by mayOpen for their tiles to appear.
    if (item.routeName && !RouteTable::mayOpen(*item.routeName)) continue;
    out.append(item);
  }
  return out;
}

// A title or home list with its key letter; the element key names the letter.
HomeItem lettered(const QString& title, int key, const QString& icon, const QString& route = QString()) {
  HomeItem item;
  item.title = title;
  // Without a route the field stays unset instead of holding an empty string, which keeps "no
  // route" distinct for code that tests it.
  if (!route.isEmpty()) item.routeName = route;
  item.icon = icon;
  item.darkIcon = icon;
  item.shortcutKey = key;
  // Qt's codes for the letter keys equal the capital letters' character codes, so Qt::Key_E gives
  // "menuKey_E". Keys beyond the plain characters would not give a readable name here.
  item.tileKey = QStringLiteral("menuKey_") + QChar(key);
  return item;
}

// A switch is off only when the map holds false under its name.
bool switchOn(const Json& map, std::string_view name) {
  const auto it = map.find(std::string(name));
  // A missing name and a value that is not a boolean both count as on: an empty map shows
  // everything, and a stored number 0 does not hide anything.
  return it == map.end() || !it->is_boolean() || it->get<bool>();
}

}  // namespace

// blindman_ is set before init runs, which matters because findMainTitleItems reads it to decide
// on the home title.
MainPcProvider::MainPcProvider(bool blindman, QObject* parent) : QObject(parent), blindman_(blindman) { init(); }

// No list is built from another, so the order of these calls is free. quickItems_ is not filled
// here; that takes updateQuickItems or setQuickItems.
void MainPcProvider::init() {
  main_titles = findMainTitleItems();
  help_manager_items = findHelpManagerItems();
  base_quick_items = findQuickItems();
  home_mananger_items = findHomeManagerItem();
  setting_manager_items = findSetttingManagerItems();
  store_mananger_items = findStoreManagerItems();
  consume_manager_items = findConsumeManagerItems();
  boss_manager_items = findBossManagerItems();
}

// The position of a title is the index given to findItemsByIndex. A boss gets E, D, Y, L, S, H, a
// manager the same without L, and other roles E, Y, S, H. Adding, removing or moving a title here
// needs the same change in the tables there, or a title would open its neighbour's tiles.
QList<HomeItem> MainPcProvider::findMainTitleItems() const {
  QList<HomeItem> out;
  // Leaving out the home title moves the others down by one, which findItemsByIndex makes up for.
  if (!blindman_) out.append(lettered(QStringLiteral("首    页  [E]"), Qt::Key_E, QStringLiteral("home/首页")));
  if (isManagerOrBoss()) out.append(lettered(QStringLiteral("店面管理[D]"), Qt::Key_D, QStringLiteral("home/数据查询")));
  out.append(lettered(QStringLiteral("营业管理[Y]"), Qt::Key_Y, QStringLiteral("home/营业状态")));
  if (isBoss()) out.append(lettered(QStringLiteral("我是老板[L]"), Qt::Key_L, QStringLiteral("home/数据统计")));
  out.append(lettered(QStringLiteral("设   置   [S]"), Qt::Key_S, QStringLiteral("home/设置")));
  out.append(lettered(QStringLiteral("帮   助   [H]"), Qt::Key_H, QStringLiteral("setting/关于")));
  return out;
}

QList<HomeItem> MainPcProvider::findHomeManagerItem() {
  // The letter decides which list a tab shows, since home_list::makePage goes by shortcutKey and
  // not by the route. The title has a second use as the lookup text for the display switch in
  // isListShown, so rewording it can detach a list from its switch.
  const QList<HomeItem> all = {
      lettered(QStringLiteral("当前排钟状态[Q]"), Qt::Key_Q, QStringLiteral("tab/排钟状态"),
               routeText(WorkOrderEditRoute{})),
      lettered(QStringLiteral("当前工单列表[W]"), Qt::Key_W, QStringLiteral("tab/工单列表"), kAddMemberMarker),
      lettered(QStringLiteral("预约用户列表[U]"), Qt::Key_U, QStringLiteral("tab/预约列表"), kMemberSearchMarker),
      lettered(QStringLiteral("今日生日会员[B]"), Qt::Key_B, QStringLiteral("tab/生日会员"),
               routeText(TempConsumeAddRoute{})),
      lettered(QStringLiteral("当前房间床位[R]"), Qt::Key_R, QStringLiteral("tab/房间床位状态"),
               routeText(CustomerEditRoute{})),
  };
  QList<HomeItem> out;
  for (const HomeItem& item : all)
    if (isListShown(item)) out.append(item);
  return out;
}

bool MainPcProvider::isListShown(const HomeItem& item) {
  // A title that belongs to no switch is shown regardless, as is one whose switch was never
  // stored. Only a stored false hides the list.
  const auto sw = pcListDisplayInTitle(item.title.value_or(QString()));
  if (!sw) return true;
  return switchOn(SpUtil::get(Prefs::pcMainListDisplay), enumName(*sw));
}

QList<HomeItem> MainPcProvider::findStoreManagerItems() {
  // Most rows depend on one right. The partner store row depends on data instead: it shows while
  // no store is loaded, and for a loaded store only if aliasId is set and not 0. The WeChat
  // reservation row needs both a wxBoss value and the boss role. The WeChat and queue conditions
  // are read when the list is built, not when a tile is tapped.
  return build({
      {"切换店铺", kUpdateShopMarker, &MainPcProvider::hasSelectShop, 0, {}, "goods/ellipsis"},
      {"服务项目管理", ServiceMainRoute::path, [] { return can(AllAuth::easm); }, 0, {}, "home/服务项目管理"},
      {"本店服务项目管理", StoreServiceMainRoute::path, [] { return can(AllAuth::sm); }, 0, {}, "home/本店服务项目管理"},
      {"员工职位管理", PositionSettingRoute::path, [] { return can(AllAuth::etm); }, 0, {}, "home/员工职位管理"},
      {"员工管理", EmployeeMainRoute::path, [] { return can(AllAuth::em); }, 0, {}, "home/员工管理"},
      {"会员卡类型管理", CustomerMainListRoute::path, [] { return can(AllAuth::cgm); }, 0, {}, "home/会员卡类型管理"},
      {"加减项管理", AddMinusItemListRoute::path, [] { return can(AllAuth::asm_); }, 0, {}, "main/加减项管理"},
      {"充值活动管理", RechargeActivityMainRoute::path, [] { return can(AllAuth::cam); }, 0, {}, "home/充值活动管理"},
      {"支付方式管理", PaymentTypeMainRoute::path, [] { return can(AllAuth::pm); }, 0, {}, "home/支付方式管理"},
      {"办卡充值提成管理", CardDeductEditRoute::path, [] { return can(AllAuth::ccdm); }, 0, {}, "home/办卡充值提成管理"},
      {"时间段优惠管理", OfferActivityMainRoute::path, [] { return can(AllAuth::dam); }, 0, {}, "home/时间段优惠管理"},
      {"合作店面管理", AliasStoreMainRoute::path,
       [] { return !GlobalInfo::store || GlobalInfo::store->aliasId.value_or(0) != 0; }, 0, {}, "home/合作店面管理"},
      {"微信预约配置管理", WechatAppointmentRoute::path, [] { return GlobalInfo::wxBoss.has_value() && isBoss(); }, 0, {},
       "setting/微信预约配置"},
      {"查看员工加入申请", ApplicationMainRoute::path, [] { return can(AllAuth::ea); }, 1, {}, "home/查看员工加入申请"},
      {"排钟管理", TurnQueueMainRoute::path, [] { return can(AllAuth::wqm); }, 2, {}, "home/排钟管理"},
      {"手牌管理", TokenMainRoute::path, [] { return can(AllAuth::wts); }, 2, {}, "main/手牌类别", "main/手牌类型"},
      {"房间管理", RoomMainRoute::path, [] { return can(AllAuth::rms); }, 2, {}, "home/房间管理"},
      {"收支项管理", BalanceListRoute::path, [] { return can(AllAuth::bm); }, 2, {}, "main/收支管理"},
      {"商品管理", GoodsMainRoute::path, [] { return can(AllAuth::gm); }, 3, {}, "main/商品销售"},
      {"本店商品管理", StoreGoodsMainRoute::path, [] { return can(AllAuth::sgm); }, 3, {}, "main/商品销售"},
      {"数据恢复", DataRecoveryMainRoute::path, [] { return can(AllAuth::dr); }, 4, 2.0, "home/数据恢复"},
      {"公告管理", AnnouncementListRoute::path, {}, 4, {}, "setting/店内公告"},
  });
}

QList<HomeItem> MainPcProvider::getBvItems() {
  // Outside this edition the result is empty, so findConsumeManagerItems can append it without a
  // check of its own.
  if (!GlobalInfo::isBv()) return {};
  return build({{"预派手牌", AppointTokenRoute::path, {}, 0, {}, "main/手牌类别"}});
}

QList<HomeItem> MainPcProvider::findConsumeManagerItems() {
  // The list is built in two parts so that the tile of getBvItems lands between batch opening and
  // member checkout. Several tiles share a page and differ only in route arguments: plain checkout
  // uses the default ConsumeEditRoute, member checkout passes type 1, and batch opening sets
  // isBvBatch.
  QList<HomeItem> out = build({
      {"开单", WorkOrderEditRoute::path, {}, 0, {}, "main/开单"},
      {"结账", routeText(ConsumeEditRoute{}), {}, 0, {}, "main/结账"},
      {"批量开单", routeText(WorkOrderEditRoute{.isBvBatch = true}), {}, 0, {}, "main/批量开单"},
  });
  out += getBvItems();
  // The manual queue start is offered only to front desk roles and only while the queue does not
  // reset itself daily. The announcements tile is for roles other than manager and boss, who have
  // one in the store list that findItemsByIndex gives only to them.
  out += build({
      {"会员结账", routeText(ConsumeEditRoute{.type = 1}), {}, 0, {}, "main/会员结账", "main/结账"},
      {"快速结账", TempConsumeAddRoute::path, {}, 0, {}, "main/快速结账"},
      {"新增会员", CustomerCreateAndChargeRoute::path, [] { return can(AllAuth::ac); }, 0, {}, "main/新增会员"},
      {"会员充值", ChargeActivityAddRoute::path, [] { return can(AllAuth::cr); }, 0, {}, "main/会员充值"},
      {"会员管理", CustomerMainRoute::path, {}, 0, {}, "main/会员查询"},
      {"开始今日排钟", SettingUtils::kQueue2TurnRoute, [] { return isFrontDeskRole() && !isOpenQueueAuto(); }, 0, {},
       "main/开始今日排钟"},
      {"考勤管理", AttendanceManageRoute::path, [] { return can(AllAuth::cwa); }, 0, {}, "setting/考勤管理"},
      {"预约管理", ReservationMainRoute::path, {}, 0, {}, "main/预约管理"},
      {"收支管理", BalanceManageRoute::path, {}, 0, {}, "main/收支管理"},
      {"交接班", DutyMainRoute::path, {}, 0, {}, "main/交接班管理"},
      {"工资预提", LoanMainRoute::path, [] { return can(AllAuth::wppm); }, 0, {}, "main/工资预提管理"},
      {"工资发放管理", PayrollMainRoute::path, [] { return isFrontDeskRole() && can(AllAuth::epr); }, 0, {},
       "main/工资发放管理"},
      {"员工上下钟记录", WorkDetailOrderRoute::path, {}, 0, {}, "main/员工"},
      {"商品销售", GoodsSellingRoute::path, {}, 1, {}, "main/商品销售"},
      {"病历管理", CasesMainRoute::path, {}, 0, {}, "main/交接班管理"},
      {"数据查询", DataSearchTabRoute::path, {}, 2, {}, "search/消费记录"},
      {"数据统计", DataStatisticsTabRoute::path, {}, 2, {}, "statistic/营业状况统计"},
      {"Brevik数据导出", BvExportDataRoute::path, [] { return bvExportOffered(); }, 2, {}, "statistic/会员统计"},
      {"查看店内公告", AnnouncementListRoute::path, [] { return !isManagerOrBoss(); }, 3, {}, "setting/店内公告"},
      {"微信二维码", WechatQrCodeRoute::path, {}, 3, 3.0, "main/微信二维码"},
      {"群发短信", CustomerMassSmsRoute::path, {}, 2, {}, "main/群发短信"},
  });
  return out;
}

QList<HomeItem> MainPcProvider::findBossManagerItems() {
  // The unread count is written into the title as text, 0 if unknown, so 3 unread gives "微信客服(3)".
  // It does not follow later changes; setRefreshTag rebuilds the list for that.
  const QString kf = QStringLiteral("微信客服(%1)").arg(GlobalInfo::unreadKfCount.value_or(0));
  // Row keeps just a pointer to its title, so this named buffer has to outlive the build call
  // below.
  const QByteArray kfTitle = kf.toUtf8();
  // There is no check of the boss role here: the list is built for whatever role is set, less the
  // routes that mayOpen refuses, and findItemsByIndex hands it out to a boss only.
  return build({
      {"切换店铺", kUpdateShopMarker, {}, 0, {}, "goods/ellipsis"},
      {"Pravel", SettingUtils::kPravelRoute, [] { return can(AllAuth::prv); }, 1, {}, "main/微信营销"},
      {"分店管理", BranchManageRoute::path, {}, 0, {}, "setting/店面管理"},
      {"店铺财务记录", ShopFinanceRecordRoute::path, {}, 0, {}, "setting/店面管理"},
      {"会员查询模式设置", SearchModeRoute::path, {}, 0, {}, "home/会员查询模式设置"},
      {"老板结账", routeText(ConsumeEditRoute{.boss = true, .type = 1}), {}, 0, {}, "setting/我是老板"},
      {"店长管理", ShopLeaderManageRoute::path, {}, 1, {}, "home/店长管理"},
      {"会计管理", AccountantManageRoute::path, {}, 1, {}, "home/会计管理"},
      {"权限管理", AuthManageRoute::path, {}, 1, {}, "home/权限管理"},
      {"积分管理", PointsManageRoute::path, {}, 1, {}, "home/积分管理"},
      {"营业款查询", BusinessSearchRoute::path, {}, 1, {}, "home/营业款查询"},
      {"本金赠金扣除模式", DeductModeRoute::path, {}, 1, {}, "home/本金赠金扣除模式"},
      {"微信营销", WxMarketingListRoute::path, {}, 1, {}, "main/微信营销"},
      {kfTitle.constData(), WxKfUserMainRoute::path, {}, 1, {}, "main/微信客服"},
      {"Tallora数据导出", ExportTlqDataRoute::path, {}, 2, {}, "home/数据导出"},
      {"Tallora数据导入", ImportDataRoute::path, {}, 2, {}, "home/数据导入"},
      {"短信签名审核", SignatureEditRoute::path, {}, 0, {}, "home/会员查询模式设置"},
  });
}

QList<HomeItem> MainPcProvider::findSetttingManagerItems() {
  // The option pages open as the store-settings hub opens them, so each shows by the hub's
  // rights for it, whatever the role.
  const auto hub = [](const char* route) { return storeSettingRoute(QString::fromLatin1(route)); };
  return build({
      {"我的信息", MyInfoRoute::path, {}, 0, {}, "setting/我的信息"},
      {"会员有效期相关设置", hub(SettingCustomerValidRoute::path), {}, 1, 2.0, "setting/会员有效期相关设置"},
      {"会员操作相关设置", hub(SettingCustomerOperationRoute::path), {}, 1, 2.0, "setting/会员操作相关设置"},
      {"会员通知消息设置", hub(SettingCustomerNotifyRoute::path), {}, 1, 2.0, "setting/会员通知"},
      {"会员预约设置", hub(SettingCustomerTipRoute::path), {}, 1, 2.0, "setting/会员提醒"},
      {"微信相关设置", hub(SettingWxRoute::path), {}, 1, 2.0, "setting/微信设置"},
      {"工单相关设置", hub(SettingWorkOrderRoute::path), {}, 1, 2.0, "setting/工单相关设置"},
      {"打印相关设置", hub(SettingPrinterRoute::path), {}, 1, 2.0, "setting/打印相关设置"},
      {"语音相关设置", hub(SettingVoiceRoute::path), {}, 1, 2.0, "setting/语音相关设置"},
      {"快捷键设置", hub(SettingKeyCodeRoute::path), {}, 1, 2.0, "setting/蓝牙打印机相关设置"},
      {"联动模式设置", hub(RemoteSettingRoute::path), {}, 1, 2.0, "setting/基础设置"},
      {"基础设置", hub(SettingBaseRoute::path), {}, 1, 2.0, "setting/基础设置"},
      {"显示设置", hub(SettingDisplayRoute::path), {}, 1, 2.0, "setting/主功能设置"},
      {"退出登录", SettingUtils::kLogOffRoute, {}, 2, 2.0, "setting/退出登录"},
  });
}

QList<HomeItem> MainPcProvider::findHelpManagerItems() {
  // No row has a condition of its own, so only mayOpen can hide one. The privacy policy is a
  // marker that openItem shows in a web view, and its width value is not used on that way.
  return build({
      {"使用说明", UseInstructionRoute::path, {}, 0, 3.0, "setting/使用说明"},
      {"系统公告", SysNoticeListRoute::path, {}, 0, {}, "setting/系统公告"},
      {"问题反馈", FeedBackSummaryRoute::path, {}, 0, {}, "setting/问题反馈"},
      {"联系我们", ContactUsRoute::path, {}, 0, 3.0, "setting/联系我们"},
      {"隐私政策", kPrivacyPolicyMarker, {}, 0, 3.0, "setting/隐私政策"},
      {"关于Tallora", TlqInfoRoute::path, {}, 0, 3.0, "setting/关于"},
  });
}

QList<HomeItem> MainPcProvider::findQuickItems() {
  // Read once before the loop, so that each function is judged by the same access.
  const CatalogueAccess access = HotKeys::functionKeyAccess();
  QList<HomeItem> out;
  // The tiles come in the order of the enum, not of the keys bound to them. A function for which
  // findHomeItem returns nothing leaves no gap.
  for (KeyCodeFunction f : enumValues<KeyCodeFunction>())
    if (const auto item = KeyCodeFunctionExtension::findHomeItem(f, KeyCodeFunctionExtension::boundKeyIndex(f), access))
      out.append(*item);
  return out;
}

QList<HomeItem> MainPcProvider::findItemsByIndex(int index) const {
  // Without the home title, index 0 means the second table entry. For a cashier in that mode the
  // titles are Y, S, H: index 0 becomes position 1, the business list, and index 2 becomes
  // position 3, the help list.
  const int position = blindman_ ? index + 1 : index;
  // The tables hold pointers to the member lists, so a call copies none of the lists it does not
  // return. Each table mirrors the titles of its role in findMainTitleItems.
  const QList<const QList<HomeItem>*> boss = {&home_mananger_items,  &store_mananger_items, &consume_manager_items,
                                              &boss_manager_items,   &setting_manager_items, &help_manager_items};
  const QList<const QList<HomeItem>*> manager = {&home_mananger_items, &store_mananger_items, &consume_manager_items,
                                                 &setting_manager_items, &help_manager_items};
  const QList<const QList<HomeItem>*> other = {&home_mananger_items, &consume_manager_items, &setting_manager_items,
                                               &help_manager_items};
  // The role is read anew on each call, whereas main_titles keeps the role of the time init ran;
  // index and table match only while both are the same.
  const auto& table = isBoss() ? boss : role() == RoleEnum::MANAGER ? manager : other;
  // An index outside the table, negative ones included, falls back to the home lists instead of
  // failing.
  if (position < 0 || position >= table.size()) return home_mananger_items;
  return *table[position];
}

bool MainPcProvider::isOpenQueueAuto() {
  // Tells whether the queue resets itself each day; while it does, the manual start tile is left
  // out.
  return StoreOptionUtils::getOptionByKey(ZELKIOption::QUEUE_EVERYDAY_RESET_ENABLE).toBool();
}

// A single store leaves nothing to switch to, so the tile needs at least two, and a manager or
// boss.
bool MainPcProvider::hasSelectShop() { return GlobalInfo::stores.size() > 1 && isManagerOrBoss(); }

void MainPcProvider::setIndex(int index) {
  // The index is stored unchecked and as the title's own position; findItemsByIndex adds the shift
  // and handles the range. The signal goes out even if the index is the same as before.
  index_ = index;
  Q_EMIT changed();
}

// Rebuilds the boss list so that its customer service title takes up the current unread count. It
// emits no changed(), and lists copied out earlier keep the old title.
void MainPcProvider::setRefreshTag() { boss_manager_items = findBossManagerItems(); }

void MainPcProvider::setQuickItems(QList<HomeItem> items) {
  quickItems_ = std::move(items);
  Q_EMIT changed();
}

void MainPcProvider::updateQuickItems() {
  // The base list is renewed first, so that key bindings and access changed since the last call
  // count in the matching below.
  base_quick_items = findQuickItems();
  const Json map = SpUtil::get(Prefs::pcMainDisplay);
  QList<HomeItem> shown;
  // The result follows the order of the display switches, not that of base_quick_items, and an
  // item whose title contains no switch's label is left out altogether.
  for (PcMainDisplayEnum sw : enumValues<PcMainDisplayEnum>()) {
    if (!switchOn(map, enumName(sw))) continue;
    const QString label = enumTitle(sw);
    for (const HomeItem& item : base_quick_items) {
      // The label need only occur somewhere in the title. The first match wins for each switch, so
      // a switch adds at most one item; an item whose title contains the labels of two switches
      // that are on would be listed twice.
      if (item.title.value_or(QString()).contains(label)) {
        shown.append(item);
        break;
      }
    }
  }
  // Goes through the setter so that the signal is emitted once, after the whole list is ready.
  setQuickItems(std::move(shown));
}

void MainPcProvider::openItem(const HomeItem& item, QWidget* context) {
  // An unset route becomes an empty string, which matches none of the markers below.
  const QString route = item.routeName.value_or(QString());
  // The markers are compared before anything else because they stand for dialogs or a web view;
  // further down they would be treated as routes. handleRoute comes next and returns true for a
  // route it has dealt with, so only the remaining routes are pushed as pages.
  if (route == QLatin1String(kUpdateShopMarker)) {
    DialogSelectUtils::updateShop(context);
  } else if (route == QLatin1String(kUpdateShopManagerMarker)) {
    DialogSelectUtils::updateShopManager(context);
  } else if (route == QLatin1String(kPrivacyPolicyMarker)) {
    goWebViewPage(context, QStringLiteral("隐私政策"));
  } else if (!SettingUtils::handleRoute(route, context)) {
    PushOptions o;
    // Only a pushed page takes the tile's width; the dialogs, the web view and the routes handled
    // by SettingUtils are opened without it.
    o.widthSize = item.widthSize;
    NavigatorUtils::push(context, route, o);
  }
}

}  // namespace tallora
