/*
 * Turns the session's role, rights and stores, together with the saved display preferences, into
 * lists of tiles. Items are made through one small helper, so each has a title, a route text and
 * both icons before a caller adjusts it. The home tiles come from an enum catalogue that is
 * ordered, reduced to the visible ones, split by position and then checked against the session;
 * the other lists are written out here and filtered by role, right or route. A returned list is a
 * snapshot of the session at the call, so callers must ask again after a store, role or preference
 * changes.
 */
#include "ui/pages/main/phone_menus.h"

#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/global/session_catalogue.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/setting_utils.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/data_search/data_search_routes.h"
#include "ui/pages/employee/employee_routes.h"
#include "ui/pages/main/bv_export_entry.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/statistics/statistics_routes.h"
#include "ui/pages/wechat/wechat_routes.h"

namespace tallora::phone_menus {

namespace {

// A menu marker, not a route: the tile opens the privacy text itself (MainPcProvider::openItem).
constexpr const char* kPrivacyPolicyMarker = "/privacyPolicy";

// Read by key, not yet rows of the preferences table (sp_util.h): adding them there rebuilds
// about sixty files. The keys and defaults stay when they move.

HomeItem tile(const QString& title, const QString& route, const QString& icon, qint64 type = 0) {
  // Both icon fields get the same name, so a tile with its own dark picture must overwrite
  // darkIcon after this call.
  HomeItem h;
  h.title = title;
  h.routeName = route;
  h.icon = icon;
  h.darkIcon = icon;
  h.type = type;
  return h;
}

HomeItem tileOf(PhoneMainDisplayEnum t) {
  return tile(enumTitle(t), phoneMainDisplayRoute(t), phoneMainDisplayIcon(t));
}

// A linear scan over the enum; a saved name that matches no value gives nullopt, which lets
// homeTiles skip it instead of failing.
std::optional<PhoneMainDisplayEnum> byName(const std::string& name) {
  for (PhoneMainDisplayEnum t : enumValues<PhoneMainDisplayEnum>())
    if (enumName(t) == name) return t;
  return std::nullopt;
}

bool hasRole(std::initializer_list<RoleEnum> roles) {
  for (RoleEnum r : roles)
    if (GlobalInfo::role == r) return true;
  return false;
}

}  // namespace

// Position is decided before permission: the four top places are counted over the visible tiles,
// refused ones included. The top group can therefore hold fewer than four, and a right gained or
// lost never moves another tile between the groups.
PhoneHomeTiles homeTiles(const QString& order, const Json& display,
                         const std::function<bool(PhoneMainDisplayEnum)>& allowed, qint64 unreadKf) {
  // 1. The names put first, then the rest in declared order.
  QList<PhoneMainDisplayEnum> tiles;
  // Anything but an array leaves the declared order. Entries that are not strings, unknown names
  // and repeats are skipped, so ["A6","A6",5] puts A6 first once.
  const Json names = parseJsonLenient(order.toStdString());
  if (names.is_array())
    for (const Json& n : names)
      if (n.is_string())
        if (const auto t = byName(n.get<std::string>()); t && !tiles.contains(*t)) tiles << *t;
  // Appending what the saved order lacks keeps each enum value in the list exactly once, so a
  // value added to the enum later still appears, at the end, for users with an older saved order.
  for (PhoneMainDisplayEnum t : enumValues<PhoneMainDisplayEnum>())
    if (!tiles.contains(t)) tiles << t;
  // 2. The user's choices, else the default visibility.
  QList<PhoneMainDisplayEnum> visible;
  for (PhoneMainDisplayEnum t : tiles) {
    const std::string name(enumName(t));
    // The choice counts only when it is a boolean stored under the tile's name; a missing key,
    // another type or a display value that is no object falls back to shownByDefault.
    const auto choice = display.is_object() ? display.find(name) : display.end();
    const bool shown = display.is_object() && choice != display.end() && choice->is_boolean()
                           ? choice->get<bool>()
                           : phoneMainDisplayInfo(t).shownByDefault;
    if (shown) visible << t;
  }
  // 3. and 4. Split by position, then the session's check: a refused tile leaves a gap.
  PhoneHomeTiles out;
  // Here i is the place among the visible tiles, not among the allowed ones. With five visible and
  // the second refused, top gets places 0, 2 and 3, and the fifth (i = 4) still goes to lower.
  for (int i = 0; i < visible.size(); ++i) {
    const PhoneMainDisplayEnum t = visible.at(i);
    if (!allowed(t)) continue;
    HomeItem h = tileOf(t);
    // The count is added even when it is zero, giving "(0)". The title can be dereferenced because
    // tile() has just set it.
    if (i >= 4 && t == PhoneMainDisplayEnum::A6)
      h.title = *h.title + QStringLiteral("(") + QString::number(unreadKf) + QStringLiteral(")");
    (i < 4 ? out.top : out.lower) << h;
  }
  return out;
}

// Preferences are read at each call, and an unread count that is not set is passed on as 0.
PhoneHomeTiles sessionHomeTiles() {
  return homeTiles(SpUtil::get(Prefs::phoneMainDisplayOrder), SpUtil::get(Prefs::phoneMainDisplay),
                   [](PhoneMainDisplayEnum t) { return PhoneMainDisplayEnumExtension::check(t); },
                   GlobalInfo::unreadKfCount.value_or(0));
}

// Tiles are appended in display order under role and right conditions, then the whole list goes
// through the route check at the end. A tile must pass both to be shown.
QList<HomeItem> settingTiles() {
  const bool bossOrManager = hasRole({RoleEnum::BOSS, RoleEnum::MANAGER});
  QList<HomeItem> out;
  if (bossOrManager) out << tile(QStringLiteral("店面管理"), routeText(StoreManagerRoute{}), QStringLiteral("setting/店面管理"));
  if (GlobalInfo::role == RoleEnum::BOSS)
    out << tile(QStringLiteral("我是老板"), routeText(BossMainRoute{}), QStringLiteral("setting/我是老板"));
  out << tile(QStringLiteral("店内设置"), routeText(StoreSettingRoute{}), QStringLiteral("setting/店内设置"));
  if (GlobalInfo::hasAuth(AllAuth::cwa))
    out << tile(QStringLiteral("考勤管理"), routeText(AttendanceManageRoute{}), QStringLiteral("setting/考勤管理"));
  out << tile(QStringLiteral("显示设置"), routeText(SettingDisplayRoute{}), QStringLiteral("setting/主功能设置"))
      << tile(QStringLiteral("店内公告"), routeText(AnnouncementListRoute{}), QStringLiteral("setting/店内公告"))
      << tile(QStringLiteral("系统公告"), routeText(SysNoticeListRoute{}), QStringLiteral("setting/系统公告"));
  if (GlobalInfo::wxBoss && bossOrManager)
    out << tile(QStringLiteral("微信预约配置"), routeText(WechatAppointmentRoute{}), QStringLiteral("setting/微信预约配置"));
  // The privacy marker and the log-off entry pass through the filter below like real routes, so
  // RouteTable::mayOpen has to accept them for their tiles to stay.
  out << tile(QStringLiteral("使用说明"), routeText(UseInstructionRoute{}), QStringLiteral("setting/使用说明"))
      << tile(QStringLiteral("问题反馈"), routeText(FeedBackSummaryRoute{}), QStringLiteral("setting/问题反馈"))
      << tile(QStringLiteral("联系我们"), routeText(ContactUsRoute{}), QStringLiteral("setting/联系我们"))
      << tile(QStringLiteral("隐私政策"), kPrivacyPolicyMarker, QStringLiteral("setting/隐私政策"))
      << tile(QStringLiteral("关于"), routeText(TlqInfoRoute{}), QStringLiteral("setting/关于"))
      << tile(QStringLiteral("退出登录"), SettingUtils::kLogOffRoute, QStringLiteral("setting/退出登录"));
  // Only the tiles whose page opens for the user (the route's own right check).
  out.removeIf([](const HomeItem& h) { return h.routeName && !RouteTable::mayOpen(*h.routeName); });
  return out;
}

// Without the vstat right the result is a single section with one tile, and none of the conditions
// further down are evaluated.
QList<QPair<QString, QList<HomeItem>>> statisticsSections() {
  // Adds the icon folder, so "会员统计" becomes "statistic/会员统计"; a tile whose picture lies elsewhere
  // has to call tile() directly.
  const auto s = [](const char* title, const QString& route, const char* icon) {
    return tile(QString::fromUtf8(title), route, QStringLiteral("statistic/") + QString::fromUtf8(icon));
  };
  if (!GlobalInfo::hasAuth(AllAuth::vstat))
    return {{QStringLiteral("营业统计"), {s("我的服务统计", routeText(EmpSvcCountRoute{}), "员工创收统计")}}};
  QList<HomeItem> members{s("会员统计", routeText(CustomerCountRoute{}), "会员统计"),
                          s("会员充值消费统计", routeText(CustomerStatRoute{}), "会员消费充值统计")};
  // With no store or just one in the session this tile is left out.
  if (GlobalInfo::stores.size() >= 2)
    members << s("分店会员数据综合统计", routeText(ConsumeRechargeGroupStoreRoute{}), "分店会员数据综合统计");
  QList<HomeItem> others{s("员工创收统计", routeText(EmployeeIncomeRoute{}), "员工创收统计"),
                         s("服务次数统计", routeText(ServiceCountLogRoute{}), "服务次数统计"),
                         s("服务综合统计", routeText(ServiceStatRoute{}), "服务综合统计"),
                         s("流量统计排行", routeText(FlowRankRoute{}), "流量统计排行"),
                         s("商品综合统计", routeText(GoodLogRoute{}), "商品综合统计")};
  if (bvExportOffered()) {
    // Built without the helper above because its icon is under "shop/", it carries type 2 and its
    // dark icon differs.
    HomeItem bv = tile(QStringLiteral("Brevik数据导出"), routeText(BvExportDataRoute{}), QStringLiteral("shop/txzh"), 2);
    bv.darkIcon = QStringLiteral("shop/dark_txzh");
    others << bv;
  }
  // The two lists are copied into the result here, so conditional tiles must be appended before
  // this point.
  return {
      {QStringLiteral("营业统计"),
       {s("营业状况统计", routeText(AuditBusinessRoute{}), "营业状况统计"),
        s("员工流量统计", routeText(EmployeeFlowRoute{}), "员工流量统计"),
        s("资金流统计", routeText(StatusDayRoute{}), "资金流量统计")}},
      {QStringLiteral("收银统计"),
       {s("收银状况统计", routeText(CashierCountRoute{}), "收银状况统计"),
        s("收银员收款方式统计", routeText(CashierAllStatRoute{}), "收银员收款方式统计"),
        s("收银员每日收款统计", routeText(CashierStatRoute{}), "收银员每日收款统计")}},
      {QStringLiteral("会员相关统计"), members},
      {QStringLiteral("其他统计"), others},
  };
}

// Works from a table: each row is checked, turned into a tile and put in its group, then the
// groups with tiles get their headings. A new search needs just a row, placed where it should
// appear within its group.
QList<QPair<QString, QList<HomeItem>>> dataSearchSections() {
  // What a tile needs beyond its right.
  enum class Also { nothing, wxBoss, managerOrBoss, partners };
  struct Row {
    // An index into kGroups, used unchecked below, so it must lie between 0 and 5 with the present
    // headings.
    int group;
    const char* title;
    QString route;
    const char* icon;
    AllAuth right;
    Also also = Also::nothing;
    // Null keeps the light icon for the dark theme too.
    const char* darkIcon = nullptr;
  };
  // Static, so the rows and their route texts are built once, on the first call. Anything that
  // depends on the session belongs in the check below, since a condition in the table would stay
  // frozen at its first value.
  static const Row kRows[] = {
      {0, "消费记录", routeText(ConsumeRecordRoute{}), "消费记录", AllAuth::el_c},
      {0, "消费详单", routeText(ConsumeDetailRoute{}), "消费详单", AllAuth::el_cd},
      {0, "快速结账记录", routeText(QuickConsumeRoute{}), "快速结账记录查询", AllAuth::el_ec},
      {0, "员工服务记录", routeText(EmployeeServiceRoute{}), "员工服务记录查询", AllAuth::el_es},
      {0, "服务记录查询", routeText(ServiceRecordRoute{}), "店内服务记录查询", AllAuth::el_s},
      {1, "会员充值记录", routeText(CustomerRechargeRoute{}), "会员充值查询", AllAuth::el_vr},
      {1, "会员续费记录", routeText(CustomerRechargeRoute{.isRenew = true}), "会员充值查询", AllAuth::el_vr},
      {1, "会员办卡记录", routeText(CreatCardRecordRoute{}), "会员办卡记录查询", AllAuth::el_vrc},
      {1, "会员转账记录", routeText(TranslateMoneyRoute{}), "转账记录", AllAuth::el_vtac},
      {1, "会员日志记录", routeText(CustomerLogRoute{}), "日志查询", AllAuth::el_vl},
      {1, "会员微信消费记录", routeText(WxhConsumeRoute{}), "微信消费记录", AllAuth::q_w_c, Also::wxBoss},
      {1, "会员微信充值记录", routeText(WxhRechargeRoute{}), "会员微信充值记录查询", AllAuth::q_w_r, Also::wxBoss},
      {1, "会员充值消费明细", routeText(CustomerLogStatRoute{}), "消费记录", AllAuth::customer_log, Also::nothing, "会员消费充值明细"},
      {1, "会员换卡记录", routeText(ChangeCardRoute{}), "会员换卡记录查询", AllAuth::el_tc},
      {2, "交班相关记录", routeText(ExchangeCashierRoute{}), "交班相关记录查询", AllAuth::el_sw},
      {2, "收银记录", routeText(CashierMainRoute{}), "收银记录查询", AllAuth::el_cl},
      {2, "店内操作日志", routeText(StoreActionRoute{}), "店内数据操作日志查询", AllAuth::s_operation_log, Also::managerOrBoss},
      {2, "收支记录", routeText(BalanceSummaryRoute{}), "收银记录查询", AllAuth::el_bl},
      {2, "加减项记录", routeText(AddMinusRoute{}), "加减项记录查询", AllAuth::el_as},
      {2, "工资预提记录", routeText(SalaryLoanRecordRoute{}), "工资预提查询", AllAuth::wppm},
      {2, "预约变更日志", routeText(ReservationLogRoute{}), "预约信息变更记录查询", AllAuth::r_u_l},
      {3, "充值办卡提成", routeText(RechargeCreateCardRoute{}), "充值办卡提成查询", AllAuth::el_carc},
      {3, "推荐服务销售提成", routeText(RecommentBvSaleRoute{}), "销售提成明细", AllAuth::el_rks},
      {3, "销售提成明细", routeText(SaleLogRoute{}), "消费记录", AllAuth::el_sks, Also::nothing, "销售提成明细"},
      {3, "商品销售提成", routeText(SellCommissionRoute{}), "商品销售提成查询", AllAuth::el_gd},
      {4, "商品销售记录", routeText(SupplyConsumeRecordRoute{}), "商品销售记录查询", AllAuth::el_gc},
      {4, "商品入库查询", routeText(SupplyExpenseRoute{}), "商品入库查询", AllAuth::el_gpi},
      {5, "他店会员在我店消费记录", routeText(OtherJumpConsumeRoute{}), "他店会员在我店消费查询", AllAuth::e_fm, Also::partners},
      {5, "我店会员在他店消费记录", routeText(JumpConsumeRoute{}), "我店会员在他店消费查询", AllAuth::e_fs, Also::partners},
  };
  // The order must match the group numbers in the rows; moving a heading without renumbering would
  // put tiles under the wrong one.
  static const char* const kGroups[] = {"服务相关查询",     "会员操作相关查询", "店内操作相关查询",
                                        "提成相关查询",     "商品操作相关查询", "跨店消费相关查询"};
  // The extra condition and the right must both hold: "会员微信消费记录" needs wxBoss and q_w_c. Passing
  // the switch only leads on to the right check.
  const auto allowed = [](const Row& r) {
    const bool managerOrBoss = hasRole({RoleEnum::MANAGER, RoleEnum::BOSS});
    switch (r.also) {
      case Also::wxBoss:
        if (!GlobalInfo::wxBoss) return false;
        break;
      case Also::managerOrBoss:
        if (!managerOrBoss) return false;
        break;
      case Also::partners:
        // Needs at least one alias store as well as the manager or boss role.
        if (GlobalInfo::aliasStores.isEmpty() || !managerOrBoss) return false;
        break;
      case Also::nothing:
        break;
    }
    return GlobalInfo::hasAuth(r.right);
  };
  // Starts with one empty list per heading, so the group index is valid before a tile is added.
  QList<QList<HomeItem>> groups(std::size(kGroups));
  for (const Row& r : kRows) {
    if (!allowed(r)) continue;
    const QString icon = QStringLiteral("search/") + QString::fromUtf8(r.icon);
    HomeItem h = tile(QString::fromUtf8(r.title), r.route, icon);
    if (r.darkIcon) h.darkIcon = QStringLiteral("search/") + QString::fromUtf8(r.darkIcon);
    groups[r.group] << h;
  }
  QList<QPair<QString, QList<HomeItem>>> out;
  // The heading is taken by the original index, so dropping empty groups does not shift it: with
  // tiles in groups 0 and 3 only, the result has two sections, headed by kGroups[0] and
  // kGroups[3].
  for (qsizetype g = 0; g < groups.size(); ++g)
    if (!groups[g].isEmpty()) out << qMakePair(QString::fromUtf8(kGroups[g]), groups[g]);
  return out;
}

}  // namespace tallora::phone_menus
