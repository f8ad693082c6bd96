#include "ui/pages/main/phone_menus.h"

#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/global/session_catalogue.h"
#include "core/utils/prefs/home_prefs.h"
#include "ui/framework/routes/route_table.h"

namespace tallora::phone_menus {

namespace {

// Read by key, not yet rows of the preferences table (sp_util.h): adding them there rebuilds
// about sixty files. The keys and defaults stay when they move.

HomeItem tile(const QString& title, const QString& route, const QString& icon, qint64 type = 0) {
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

PhoneHomeTiles homeTiles(const QString& order, const Json& display,
                         const std::function<bool(PhoneMainDisplayEnum)>& allowed, qint64 unreadKf) {
  // 1. The names put first, then the rest in declared order.
  QList<PhoneMainDisplayEnum> tiles;
  const Json names = parseJsonLenient(order.toStdString());
  if (names.is_array())
    for (const Json& n : names)
      if (n.is_string())
        if (const auto t = byName(n.get<std::string>()); t && !tiles.contains(*t)) tiles << *t;
  for (PhoneMainDisplayEnum t : enumValues<PhoneMainDisplayEnum>())
    if (!tiles.contains(t)) tiles << t;
  // 2. The user's choices, else the default visibility.
  QList<PhoneMainDisplayEnum> visible;
  for (PhoneMainDisplayEnum t : tiles) {
    const std::string name(enumName(t));
    const auto choice = display.is_object() ? display.find(name) : display.end();
    const bool shown = display.is_object() && choice != display.end() && choice->is_boolean()
                           ? choice->get<bool>()
                           : phoneMainDisplayInfo(t).shownByDefault;
    if (shown) visible << t;
  }
  // 3. and 4. Split by position, then the session's check: a refused tile leaves a gap.
  PhoneHomeTiles out;
  for (int i = 0; i < visible.size(); ++i) {
    const PhoneMainDisplayEnum t = visible.at(i);
    if (!allowed(t)) continue;
    HomeItem h = tileOf(t);
    if (i >= 4 && t == PhoneMainDisplayEnum::A6)
      h.title = *h.title + QStringLiteral("(") + QString::number(unreadKf) + QStringLiteral(")");
    (i < 4 ? out.top : out.lower) << h;
  }
  return out;
}

PhoneHomeTiles sessionHomeTiles() {
  return homeTiles(SpUtil::get(Prefs::phoneMainDisplayOrder), SpUtil::get(Prefs::phoneMainDisplay),
                   [](PhoneMainDisplayEnum t) { return PhoneMainDisplayEnumExtension::check(t); },
                   GlobalInfo::unreadKfCount.value_or(0));
}

QList<HomeItem> settingTiles() {
  const bool bossOrManager = hasRole({RoleEnum::BOSS, RoleEnum::MANAGER});
  QList<HomeItem> out;
  if (bossOrManager) out << tile(QStringLiteral("店面管理"), QStringLiteral("/StoreManager"), QStringLiteral("setting/店面管理"));
  if (GlobalInfo::role == RoleEnum::BOSS)
    out << tile(QStringLiteral("我是老板"), QStringLiteral("/IAmBoss"), QStringLiteral("setting/我是老板"));
  out << tile(QStringLiteral("店内设置"), QStringLiteral("/StoreSetting"), QStringLiteral("setting/店内设置"));
  if (GlobalInfo::hasAuth(AllAuth::cwa))
    out << tile(QStringLiteral("考勤管理"), QStringLiteral("/AttendanceManage"), QStringLiteral("setting/考勤管理"));
  out << tile(QStringLiteral("显示设置"), QStringLiteral("SettingDisplayMain"), QStringLiteral("setting/主功能设置"))
      << tile(QStringLiteral("店内公告"), QStringLiteral("/AnnouncementList"), QStringLiteral("setting/店内公告"))
      << tile(QStringLiteral("系统公告"), QStringLiteral("/SysNoticeList"), QStringLiteral("setting/系统公告"));
  if (GlobalInfo::wxBoss && bossOrManager)
    out << tile(QStringLiteral("微信预约配置"), QStringLiteral("WechatAppointment"), QStringLiteral("setting/微信预约配置"));
  out << tile(QStringLiteral("使用说明"), QStringLiteral("/useInstruction"), QStringLiteral("setting/使用说明"))
      << tile(QStringLiteral("问题反馈"), QStringLiteral("/feedBackSummary"), QStringLiteral("setting/问题反馈"))
      << tile(QStringLiteral("联系我们"), QStringLiteral("/contactUs"), QStringLiteral("setting/联系我们"))
      << tile(QStringLiteral("隐私政策"), QStringLiteral("/privacyPolicy"), QStringLiteral("setting/隐私政策"))
      << tile(QStringLiteral("关于"), QStringLiteral("/tlqInfo"), QStringLiteral("setting/关于"))
      << tile(QStringLiteral("退出登录"), QStringLiteral("LogOff"), QStringLiteral("setting/退出登录"));
  // Only the tiles whose page opens for the user (the route's own right check).
  out.removeIf([](const HomeItem& h) { return h.routeName && !RouteTable::mayOpen(*h.routeName); });
  return out;
}

QList<QPair<QString, QList<HomeItem>>> statisticsSections() {
  const auto s = [](const char* title, const char* route, const char* icon) {
    return tile(QString::fromUtf8(title), QString::fromUtf8(route), QStringLiteral("statistic/") + QString::fromUtf8(icon));
  };
  if (!GlobalInfo::hasAuth(AllAuth::vstat))
    return {{QStringLiteral("营业统计"), {s("我的服务统计", "/myServices", "员工创收统计")}}};
  QList<HomeItem> members{s("会员统计", "/customerCount", "会员统计"),
                          s("会员充值消费统计", "/customerStat", "会员消费充值统计")};
  if (GlobalInfo::stores.size() >= 2)
    members << s("分店会员数据综合统计", "/consumeRechargeGroupStore", "分店会员数据综合统计");
  QList<HomeItem> others{s("员工创收统计", "/employeeIncome", "员工创收统计"),
                         s("服务次数统计", "/serviceCountLog", "服务次数统计"),
                         s("服务综合统计", "/serviceStat", "服务综合统计"),
                         s("流量统计排行", "/flowRank", "流量统计排行"),
                         s("商品综合统计", "/goodLog", "商品综合统计")};
  if (GlobalInfo::isBv()) {
    HomeItem bv = tile(QStringLiteral("Brevik数据导出"), QStringLiteral("bvExportData"), QStringLiteral("shop/txzh"), 2);
    bv.darkIcon = QStringLiteral("shop/dark_txzh");
    others << bv;
  }
  return {
      {QStringLiteral("营业统计"),
       {s("营业状况统计", "/AuditBusiness", "营业状况统计"), s("员工流量统计", "/employeeFlow", "员工流量统计"),
        s("资金流统计", "/statusDay", "资金流量统计")}},
      {QStringLiteral("收银统计"),
       {s("收银状况统计", "/cashierCount", "收银状况统计"), s("收银员收款方式统计", "/cashierAllStat", "收银员收款方式统计"),
        s("收银员每日收款统计", "/cashierStat", "收银员每日收款统计")}},
      {QStringLiteral("会员相关统计"), members},
      {QStringLiteral("其他统计"), others},
  };
}

}  // namespace tallora::phone_menus
