/*
 * Answers, from constant tables, which function a route belongs to, whether a role may open it,
 * and which functions and settings the quick search may offer. kFunctions has one row per
 * Functions value and is read by index; kRouteUses and kRoleHomeRoutes hold the exceptions that go
 * before it. Opening a page goes through routeAllowed, which tries the exceptions first and then
 * the catalogue row, while offering goes through functionOffered, which adds the searchable mark
 * and the exclusions of FunctionEnumExtension. Both end in functionAllowed, the test of role scope
 * and rights. The setting groups are separate lists of texts that findValues narrows for the
 * caller's role, rights and WeChat state. Everything about the caller comes in through
 * CatalogueAccess, so nothing here depends on earlier calls.
 */
#include "core/enums/functions.h"

namespace tallora {

// Stops at the first right that is missing. All the rights are needed together; holding one of
// several is not enough.
bool CatalogueAccess::holdsAll(const QList<AllAuth>& auths) const {
  for (AllAuth a : auths)
    if (!holds(a)) return false;
  // An empty list also ends here, so a function whose row names no rights passes for any caller.
  return true;
}

namespace {

// clang-format off
constexpr FunctionInfo kFunctions[] = {
    {"login", false, "/login", "", "dl", {{}, 0}, 0, false},
    {"register", false, "/register", "", "zc", {{}, 0}, 0, false},
    {"logoff", false, "/logoff", "", "zx", {{}, 0}, 0, false},
    {"apply", false, "/apply", "", "jrd", {{}, 0}, 0, false},
    {"workOrder", true, "/WorkWorkEdit", "", "kd", {{}, 0}, 0, false},
    {"serviceMain", true, "/ServiceMain", "", "fwxmgl", {{AllAuth::easm}, 1}, 2, false},
    {"EmployeeMain", true, "/EmployeeMain", "", "yggl", {{AllAuth::em}, 1}, 2, false},
    {"WorkOrderMain", true, "/WorkOrderMain", "", "gdgl", {{}, 0}, 0, false},
    {"CustomerEdit", true, "/CustomerCreateAndCharge", "新增会员、添加会员", "xzhy", {{AllAuth::ac}, 1}, 0, false},
    {"CustomerMain", true, "/CustomerMain", "", "hygl", {{}, 0}, 0, false},
    {"CustomerSeniorSearch", true, "/CustomerSeniorSearch?search=true", "", "hygjcx", {{AllAuth::ceq}, 1}, 0, false},
    {"CustomerMassSms", true, "/CustomerMassSms", "", "hyqfdx", {{}, 0}, 1, false},
    {"CustomerMassSmsLog", true, "/CustomerMassSmsLog", "", "qfdxjl", {{}, 0}, 1, false},
    {"WxKfUserMain", true, "/WxKfUserMain", "", "wxkf", {{}, 0}, 1, false},
    {"WxMaketingEdit", true, "/WxMaketingEdit", "", "wxyx", {{}, 0}, 1, false},
    {"ReservationMain", true, "/ReservationMain", "", "yygl", {{}, 0}, 0, false},
    {"ReservationEdit", true, "/ReservationEdit", "", "xzyy", {{}, 0}, 0, false},
    {"SmsTemplateMain", true, "/SmsTemplateMain", "", "dxmb", {{}, 0}, 1, false},
    {"TempConsumeAdd", true, "/TempConsumeAdd", "", "ksjz", {{}, 0}, 0, false},
    {"ConsumeEdit", true, "/ConsumeEdit?type=0", "", "jz", {{}, 0}, 0, false},
    {"CustomerConsumeEdit", true, "/ConsumeEdit?type=1", "", "jz", {{}, 0}, 0, false},
    {"ConsumeOnceCardEdit", true, "/ConsumeOnceCardEdit", "", "ckjz", {{}, 0}, 0, false},
    {"ChargeActivityAdd", true, "/ChargeActivityAdd", "", "hycz", {{AllAuth::cr}, 1}, 0, false},
    {"LoanMain", true, "/LoanMain", "", "gzyt", {{AllAuth::wppm}, 1}, 0, false},
    {"LoanEdit", true, "/LoanEdit", "", "xzgzyt", {{}, 0}, 0, false},
    {"PayrollMain", true, "/PayrollMain", "", "gzff", {{AllAuth::epr}, 1}, 0, false},
    {"GroupCardAdd", true, "/GroupCardAdd", "", "dwjtkk", {{AllAuth::abc}, 1}, 0, false},
    {"DutyMain", true, "/DutyMain", "", "jjb", {{}, 0}, 0, false},
    {"RoomStatusMain", true, "RoomStatusMain", "", "fjcwzt", {{}, 0}, 0, false},
    {"BalanceList", true, "/BalanceList", "", "szgl", {{AllAuth::bm}, 1}, 0, false},
    {"customerToday", true, "/customerToday", "", "jrsrhy", {{}, 0}, 0, false},
    {"auditBusiness", true, "/AuditBusiness", "", "yyzktj", {{AllAuth::vstat}, 1}, 0, false},
    {"employeeFlow", true, "/employeeFlow", "", "yglltj", {{AllAuth::vstat}, 1}, 0, false},
    {"flowRank", true, "/flowRank", "", "lltjph", {{AllAuth::vstat}, 1}, 0, false},
    {"customerCount", true, "/customerCount", "", "hytj", {{AllAuth::vstat}, 1}, 0, false},
    {"cashierCount", true, "/cashierCount", "", "syzktj", {{AllAuth::vstat}, 1}, 0, false},
    {"employeeIncome", true, "/employeeIncome", "", "ygcs", {{AllAuth::vstat}, 1}, 0, false},
    {"statusDay", true, "/statusDay", "", "zjltj", {{AllAuth::vstat}, 1}, 0, false},
    {"consumeRechargeGroupStore", true, "/consumeRechargeGroupStore", "", "fdhyzhtj", {{AllAuth::vstat}, 1}, 0, false},
    {"customerLog", true, "/customerLog", "", "hyczxfmx", {{AllAuth::customer_log}, 1}, 0, false},
    {"customerStat", true, "/customerStat", "", "hyczxftj", {{AllAuth::vstat}, 1}, 0, false},
    {"cashierStat", true, "/cashierStat", "", "syymrsktj", {{AllAuth::vstat}, 1}, 0, false},
    {"cashierAllStat", true, "/cashierAllStat", "", "syyskfstj", {{AllAuth::vstat}, 1}, 0, false},
    {"serviceStat", true, "/serviceStat", "", "fwzhtj", {{AllAuth::vstat}, 1}, 0, false},
    {"saleLog", true, "/saleLog", "", "xstctj", {{AllAuth::el_sks}, 1}, 0, false},
    {"goodLog", true, "/goodLog", "", "spzhtj", {{AllAuth::vstat}, 1}, 0, false},
    {"serviceCountLog", true, "/serviceCountLog", "", "fwcstj", {{AllAuth::vstat}, 1}, 0, false},
    {"QuickConsumes", true, "/QuickConsume", "", "ksjzjl", {{AllAuth::el_ec}, 1}, 0, false},
    {"ConsumeRecord", true, "/ConsumeRecord", "", "xfjlcx", {{AllAuth::el_c}, 1}, 0, false},
    {"SupplyExpense", true, "/SupplyExpense", "", "sprkcx", {{AllAuth::el_gpi}, 1}, 0, false},
    {"ServiceRecord", true, "/ServiceRecord", "", "dnfwjlcx", {{AllAuth::el_s}, 1}, 0, false},
    {"RechargeCreateCard", true, "/RechargeCreateCard", "", "czbktccx", {{AllAuth::el_carc}, 1}, 0, false},
    {"CashierMain", true, "/CashierMain", "", "syjlcx", {{AllAuth::el_cl}, 1}, 0, false},
    {"SupplyConsumeRecord", true, "/SupplyConsumeRecord", "", "spxsjl", {{AllAuth::el_gc}, 1}, 0, false},
    {"EmployeeService", true, "/EmployeeService", "", "ygfwjl", {{AllAuth::el_es}, 1}, 0, false},
    {"ReservationLog", true, "/ReservationLog", "", "yybgrz", {{AllAuth::r_u_l}, 1}, 0, false},
    {"CustomerRecharge", true, "/CustomerRecharge", "", "hyczjl", {{AllAuth::el_vr}, 1}, 0, false},
    {"CustomerRenew", true, "/CustomerRecharge?isRenew=true", "", "hyxfjl", {{AllAuth::el_vr}, 1}, 0, false},
    {"SalaryLoanRecord", true, "/SalaryLoanRecord", "", "gzytjl", {{}, 0}, 0, false},
    {"CreatCardRecord", true, "/CreatCardRecord", "", "hybkjl", {{AllAuth::el_vrc}, 1}, 0, false},
    {"ExchangeCashier", true, "/ExchangeCashier", "", "jbxgjl", {{AllAuth::el_sw}, 1}, 0, false},
    {"RecommentBvSales", true, "/RecommentBvSale", "", "tjfwxsjl", {{AllAuth::el_rks}, 1}, 0, false},
    {"StoreAction", true, "/StoreAction", "", "dnczrz", {{AllAuth::s_operation_log}, 1}, 2, false},
    {"WxhRecharge", true, "/WxhRecharge", "", "hywxcz", {{AllAuth::q_w_r}, 1}, 0, true},
    {"WxhConsumes", true, "/WxhConsume", "", "hywxxf", {{AllAuth::q_w_c}, 1}, 0, true},
    {"AddMinus", true, "/AddMinus", "", "jjxjl", {{AllAuth::el_as}, 1}, 0, false},
    {"BalanceSummary", true, "/BalanceSummary", "", "szjl", {{}, 0}, 0, false},
    {"SellCommision", true, "/SellCommision", "", "spxstc", {{AllAuth::el_gd}, 1}, 0, false},
    {"TranslateMoney", true, "/TranslateMoney", "", "hyzzjl", {{AllAuth::el_vtac}, 1}, 0, false},
    {"ConsumeDetail", true, "/ConsumeDetail", "", "xfxd", {{AllAuth::el_cd}, 1}, 0, false},
    {"ChangeCardLog", true, "/ChangeCard", "", "hyhkjl", {{}, 0}, 0, false},
    {"ThemeMain", true, "/ThemeMain", "", "ztsz", {{}, 0}, 0, false},
    {"StoreManager", true, "/StoreManager", "", "dmgl", {{}, 0}, 2, false},
    {"AnnouncementList", true, "/AnnouncementList", "", "dngg", {{}, 0}, 2, false},
    {"AddMinusItemList", true, "/AddMinusItemList", "", "jjxgl", {{AllAuth::asm_}, 1}, 2, false},
    {"SysNoticeList", true, "/SysNoticeList", "", "xtgg", {{}, 0}, 0, false},
    {"CustomerMainList", true, "/CustomerMainList", "", "hyklxgl", {{AllAuth::cgm}, 1}, 2, false},
    {"RechargeActivityMain", true, "/RechargeActivityMain", "", "czhdgl", {{AllAuth::cam}, 1}, 2, false},
    {"RechargeActivityEdit", true, "/RechargeActivityEdit", "", "xzcchd", {{AllAuth::cgm}, 1}, 2, false},
    {"CardDeductEdit", true, "/CardDeductEdit", "", "bkcztcgl", {{AllAuth::ccdm}, 1}, 2, false},
    {"OfferActivityMain", true, "/OfferActivityMain", "", "sjdyhgl", {{AllAuth::dam}, 1}, 2, false},
    {"AliasStoreMain", true, "/AliasStoreMain", "", "hzdmgl", {{}, 0}, 2, false},
    {"StoreServiceMain", true, "/StoreServiceMain", "", "bdfwxmgl", {{AllAuth::sm}, 1}, 2, false},
    {"PaymentTypeMain", true, "/PaymentTypeMain", "", "zffsgl", {{AllAuth::pm}, 1}, 2, false},
    {"ApplicationMain", true, "ApplicationMain", "", "ygjr", {{AllAuth::ea}, 1}, 2, false},
    {"TurnQueueMain", true, "TurnQueueMain", "", "pzgl", {{AllAuth::wqm}, 1}, 2, false},
    {"TokenMain", true, "TokenMain", "", "spgl", {{AllAuth::wts}, 1}, 2, false},
    {"RoomMain", true, "RoomMain", "", "fjgl", {{AllAuth::rms}, 1}, 2, false},
    {"GoodsMain", true, "GoodsMain", "", "spgl", {{AllAuth::gm}, 1}, 2, false},
    {"StoreGoodsMain", true, "StoreGoodsMain", "", "bdspgl", {{AllAuth::sgm}, 1}, 2, false},
    {"DataRecoveryMain", true, "DataRecoveryMain", "", "sjhf", {{AllAuth::dr}, 1}, 2, false},
    {"WechatAppointment", true, "WechatAppointment", "", "wxyy", {{}, 0}, 2, true},
    {"WechatEmployeeSubscribe", true, "WechatEmployeeSubscribe", "", "gzhkyyjs", {{}, 0}, 2, true},
    {"WechatEmployeeSetting", true, "WechatEmployeeSetting", "", "gzhjsxx", {{}, 0}, 2, true},
    {"WechatStoreSetting", true, "WechatStoreSetting", "", "gzhshxx", {{}, 0}, 2, true},
    {"WechatMpWheel", true, "WechatMpWheel", "", "gzhshlbt", {{}, 0}, 2, true},
    {"WechatShareSetting", true, "WechatShareSetting", "", "gzhfxkp", {{}, 0}, 2, true},
    {"WechatChargeActivityMain", true, "WechatChargeActivityMain", "", "gzhczhd", {{}, 0}, 2, true},
    {"WechatCouponMain", true, "WechatCouponMain", "", "gzhyhq", {{}, 0}, 2, true},
    {"WechatPayTypeEdit", true, "WechatPayTypeEdit", "", "gzhkxzffs", {{}, 0}, 2, true},
    {"WechatReservationRemarkMain", true, "WechatReservationRemarkMain", "", "gzhbzxzfa", {{}, 0}, 2, true},
    {"WechatCommentMain", true, "WechatCommentMain", "", "gzhplgl", {{}, 0}, 2, true},
    {"WechatReservationMain", true, "WechatReservationMain", "", "gzhyyjsfa", {{}, 0}, 2, true},
    {"WechatGradeCardTermMain", true, "WechatGradeCardTermMain", "", "gzhhykbgfa", {{}, 0}, 2, true},
    {"WechatUserAgreementMain", true, "WechatUserAgreementMain", "", "gzhyhxy", {{}, 0}, 2, true},
    {"WechatServiceSubscribeMain", true, "WechatServiceSubscribeMain", "", "gzhkyyfwxm", {{}, 0}, 2, true},
    {"WechatQrCode", true, "WechatQrCode", "", "wxewm", {{}, 0}, 0, false},
    {"SettingCustomerTipMain", true, "SettingCustomerTipMain", "", "hytxsz", {{AllAuth::store_options}, 1}, 2, false},
    {"SettingCustomerValidMain", true, "SettingCustomerValidMain", "", "hyyxqxgsz", {{AllAuth::store_options, AllAuth::svipsurvivetime}, 2}, 2, false},
    {"SettingCustomerOperationMain", true, "SettingCustomerOperationMain", "", "hyczxgsz", {{AllAuth::store_options}, 1}, 2, false},
    {"SettingCustomerNotifyMain", true, "SettingCustomerNotifyMain", "", "hytzxxsz", {{AllAuth::store_options, AllAuth::smss}, 2}, 2, false},
    {"SettingWorkOrderMain", true, "SettingWorkOrderMain", "", "gdxgsz", {{AllAuth::store_options, AllAuth::s_wo}, 2}, 2, false},
    {"SettingPrinterMain", true, "SettingPrinterMain", "", "dyxgsz", {{AllAuth::store_options, AllAuth::sprint}, 2}, 2, false},
    {"SettingVoiceMain", true, "SettingVoiceMain", "", "yyxgsz", {{AllAuth::store_options, AllAuth::svoice}, 2}, 2, false},
    {"SettingOtherMain", true, "SettingOtherMain", "", "qtsz", {{AllAuth::store_options}, 1}, 2, false},
    {"SettingKeyCodeMain", true, "SettingKeyCodeMain", "", "kjjsz", {{}, 0}, 0, false},
    {"SettingBaseMain", true, "SettingBaseMain", "", "jcsz", {{AllAuth::store_options}, 1}, 2, false},
    {"RemoteSettingMain", true, "RemoteSettingMain", "", "ldms", {{AllAuth::store_options, AllAuth::slinkage}, 2}, 2, false},
    {"SettingDisplayMain", true, "SettingDisplayMain", "", "jmxssz", {{}, 0}, 0, false},
    {"SettingWxMain", true, "SettingWxMain", "", "wxsgsz", {{AllAuth::store_options}, 1}, 2, false},
    {"SettingWxMenuMain", true, "SettingWxMenuMain", "", "gzhcdsz", {{AllAuth::store_options}, 1}, 2, true},
    {"StoreSetting", true, "/StoreSetting", "", "dnsz", {{AllAuth::store_options}, 1}, 0, false, true},
    {"BlePrinterSetting", true, "BlePrinterSetting", "", "lydyjsz", {{}, 0}, 0, false},
    {"BleInputSetting", true, "BleInputSetting", "", "lyskjsz", {{}, 0}, 0, false},
    {"PositionSetting", true, "/PositionSetting", "", "ygzwgl", {{AllAuth::etm}, 1}, 2, false},
    {"AttendanceManage", true, "/AttendanceManage", "", "kqgl", {{AllAuth::cwa}, 1}, 2, false},
    {"leaveManage", true, "/leaveManage", "", "ygqjgl", {{AllAuth::cwa_leave}, 1}, 2, false},
    {"balanceManage", true, "/balanceManage", "", "szgl", {{}, 0}, 0, false},
    {"addWorkTime", true, "/addWorkTime", "", "jbgl", {{}, 0}, 2, false},
    {"attendanceSetting", true, "/attendanceSetting", "", "kqsz", {{AllAuth::cwa_setting}, 1}, 2, false},
    {"shiftManage", true, "/shiftManage", "", "kqpbgl", {{AllAuth::cwa_circle}, 1}, 2, false},
    {"attendanceRecord", true, "/attendanceRecord", "", "kqjl", {{}, 0}, 2, false},
    {"branchManage", true, "/branchManage", "", "fdgl", {{}, 0}, 1, false},
    {"accountantManage", true, "/accountantManage", "", "kjgl", {{}, 0}, 1, false},
    {"shopLeaderManage", true, "/shopLeaderManage", "", "dzgl", {{}, 0}, 1, false},
    {"authManage", true, "/authManage", "", "qxgl", {{}, 0}, 1, false},
    {"pointsManage", true, "/pointsManage", "", "jfgl", {{}, 0}, 1, false},
    {"searchMode", true, "/searchMode", "", "hycxms", {{}, 0}, 1, false},
    {"deductMode", true, "/deductMode", "", "bjzjkcms", {{}, 0}, 1, false},
    {"businessSearch", true, "/businessSearch", "", "yykcx", {{}, 0}, 1, false},
    {"exportTlqData", true, "/exportTlqData", "", "tlqsjdc", {{}, 0}, 1, false},
    {"importData", true, "/imporData", "", "tlqsjdr", {{}, 0}, 1, false},
    {"softwareUpdateLog", true, "/softwareUpdateLog", "", "rjgxrz", {{}, 0}, 0, false},
    {"tlqInfo", true, "/tlqInfo", "", "gy", {{}, 0}, 0, false},
    {"contactUs", true, "/contactUs", "", "lxwm", {{}, 0}, 0, false},
    {"feedBackSummary", true, "/feedBackSummary", "", "wtfk", {{}, 0}, 0, false},
    {"goodsSelling", true, "/goodsSelling", "", "spxs", {{}, 0}, 0, false},
    {"myInfo", true, "/myInfo", "", "wdrz", {{}, 0}, 0, false},
    {"accountLog", true, "/accountLog", "", "zhrz", {{}, 0}, 0, false},
    {"changeLoginCode", true, "/changeLoginCode", "", "xgdlmm", {{}, 0}, 0, false},
    {"forgetPassword", true, "/forgetPassword", "", "wjmm", {{}, 0}, 0, false},
    {"workDetailOrder", true, "/workDetailOrder", "", "yggzjl", {{}, 0}, 0, false},
    {"setAuthEmergency", true, "/setAuthEmergency", "", "szmbsj", {{}, 0}, 0, false},
    {"useInstruction", true, "/useInstruction", "", "sysm", {{}, 0}, 0, false},
    {"handCardStatus", true, "/handCardStatus", "", "spzt", {{}, 0}, 0, false},
    {"privacyPolicy", true, "/privacyPolicy", "", "yszc", {{}, 0}, 0, false},
    {"signatureInfo", true, "/signatureMain", "", "zyqm", {{}, 0}, 1, false},
    {"storeFinance", true, "/shopFinanceRecord", "", "dpcwjl", {{}, 0}, 1, false},
    {"caseMain", true, "/CasesMain", "", "blgl", {{}, 0}, 0, false},
    {"RemoteMain", true, "/RemoteMain", "", "ycld", {{}, 0}, 2, false},
};

// The catalogue pages that other pages open for their own purpose.
constexpr RouteUse kRouteUses[] = {
    // The employee list as the picker of the pages that pick an employee (join
    // applications, added and deducted items, the cross-store add).
    {"EmployeeMain", "select", "true", {{}, 0}, 0, false},
    // The SMS templates as the picker of the mass SMS page and of one member's SMS.
    {"SmsTemplateMain", "from", "sms", {{}, 0}, 0, false},
    // The mass SMS log from the mass SMS page's "历史记录".
    {"CustomerMassSmsLog", "from", "sms", {{}, 0}, 0, false},
    // The mass SMS page from the member list's tools menu (offered with an approved
    // signature) and from the log, to send a refused broadcast again.
    {"CustomerMassSms", "from", "tools", {{}, 0}, 0, false},
    {"CustomerMassSms", "from", "log", {{}, 0}, 0, false},
    // The stores of a boss's account, picked by someone joining a store before sign-in.
    {"branchManage", "cloudId", nullptr, {{}, 0}, 0, false},
    // The income and expense items as the item picker of the entry pages.
    {"BalanceList", "checkItem", "true", {{}, 0}, 0, false},
    // A technician's own recommended-service sales, from her service counts.
    {"RecommentBvSale", "employeeId", nullptr, {{}, 0}, 0, true},
    // The option pages from the store-settings hub: each row's own rights, for every role
    // that holds them (an accountant or a cashier too); opened from elsewhere they stay the
    // catalogue's.
    {"SettingCustomerValidMain", "from", "StoreSetting", {{AllAuth::store_options, AllAuth::svipsurvivetime}, 2}, 0, false},
    {"SettingCustomerOperationMain", "from", "StoreSetting", {{AllAuth::store_options}, 1}, 0, false},
    {"SettingCustomerNotifyMain", "from", "StoreSetting", {{AllAuth::store_options, AllAuth::smss}, 2}, 0, false},
    {"SettingCustomerTipMain", "from", "StoreSetting", {{AllAuth::store_options}, 1}, 0, false},
    {"SettingWxMain", "from", "StoreSetting", {{AllAuth::store_options}, 1}, 0, false},
    {"SettingWorkOrderMain", "from", "StoreSetting", {{AllAuth::store_options, AllAuth::s_wo}, 2}, 0, false},
    {"SettingPrinterMain", "from", "StoreSetting", {{AllAuth::store_options, AllAuth::sprint}, 2}, 0, false},
    {"SettingVoiceMain", "from", "StoreSetting", {{AllAuth::store_options, AllAuth::svoice}, 2}, 0, false},
    {"RemoteSettingMain", "from", "StoreSetting", {{AllAuth::store_options, AllAuth::slinkage}, 2}, 0, false},
    {"SettingBaseMain", "from", "StoreSetting", {{AllAuth::store_options}, 1}, 0, false},
    {"SettingDisplayMain", "from", "StoreSetting", {{}, 0}, 0, false},
    {"SettingKeyCodeMain", "from", "StoreSetting", {{}, 0}, 0, false},
};
// clang-format on
static_assert(rowsFollowEnum<Functions>(kFunctions));

// The rows of a role's own home: they open for that role, which holds every right, though the
// catalogue offers their functions to the boss (and the manager) alone.
struct RoleHomeRoute {
  // The one role the row speaks for; any other role asking for the same path goes on to the
  // catalogue row.
  RoleEnum role;
  // Compared with the result of routePath, so it is written without the leading "/" and without a
  // query.
  const char* path;
};
// Both pages have role scope 2 in kFunctions, which admits only BOSS and MANAGER. Without these
// rows GOODMANAGER would be refused there whatever rights it held, so routeAllowed reads this
// table before the catalogue.
constexpr RoleHomeRoute kRoleHomeRoutes[] = {
    {RoleEnum::GOODMANAGER, "GoodsMain"},
    {RoleEnum::GOODMANAGER, "StoreGoodsMain"},
};

// A route text without one leading "/" and without its query.
QString routePath(const QString& route) {
  // A route without "?" comes back whole from section, so no separate case is needed.
  QString p = route.section(QLatin1Char('?'), 0, 0);
  // The catalogue writes some routes with the slash ("/LoanMain") and some without ("RoomMain").
  // Both sides of a comparison have to pass through here, or the two spellings would not meet. One
  // slash at most is taken off.
  if (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
  return p;
}

// The test for a RouteUse row, which brings its own scope and rights. It follows the same rule as
// functionAllowed, but reads the rights from the row itself instead of from the function's
// catalogue entry.
bool scopeAndRights(int roleScope, const FunctionRights& rights, const CatalogueAccess& access) {
  if (!roleScopeAdmits(roleScope, access.role)) return false;
  // Only the first count codes are rights; the rest of the array is filler and must not be asked
  // for. With a count of 0 the role scope alone decides.
  for (int i = 0; i < rights.count; ++i)
    if (!access.holds(rights.codes[i])) return false;
  return true;
}

// The query pairs of a catalogue route ("type=1"), all of them in `query`.
bool queryHolds(const char* route, const QMap<QString, QStringList>& query) {
  // Takes all the text after the first "?": "/ConsumeEdit?type=1" gives "type=1", and a route
  // without a query gives an empty text.
  const QString text = QString::fromUtf8(route).section(QLatin1Char('?'), 1);
  // A catalogue route that has no query asks for nothing, so it fits any query the caller brings.
  if (text.isEmpty()) return true;
  for (const QString& pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    // The key ends at the first "=" and the value is all that follows it, so a value may itself
    // contain "=".
    const QString key = pair.section(QLatin1Char('='), 0, 0);
    // A key the caller did not send yields an empty list and fails here. When a key was sent
    // several times, one matching value is enough. Keys that the catalogue route does not mention
    // are ignored.
    if (!query.value(key).contains(pair.section(QLatin1Char('='), 1))) return false;
  }
  return true;
}

// Turns the UTF-8 literals of this file into a list in the order given. Callers rely on that
// order, since findValues cuts the basic group by position.
QStringList utf8List(std::initializer_list<const char*> texts) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(texts.size()));
  for (const char* t : texts) out.push_back(QString::fromUtf8(t));
  return out;
}

// These two texts are taken out of their groups by exact comparison in findValues. Each must stay
// letter for letter the same as its entry in functionsSettingItems; otherwise removeAll finds
// nothing and the setting stays on offer.
const QString kPayrollOwner = QStringLiteral("工资发放归属");
const QString kWeChatReservationTime = QStringLiteral("微信可预约时间设置");
// The two colour settings that close the basic group are not offered by the quick search.
constexpr int kBasicSearchable = 10;

// Without hasWxBoss one entry is left, the customer-service message hint; with it there are six,
// and that entry is among them. Its text is written in both branches and has to be changed in
// both.
QStringList wxSettingItems(bool hasWxBoss) {
  if (!hasWxBoss) return utf8List({"微信客服消息提示设置"});
  return utf8List({"微信公众号是否显示合作店信息", "是否允许微信创建会员", "微信欢迎语设置",
                   "自动回复设置", "微信公众号菜单管理", "微信客服消息提示设置"});
}

// The right a group needs before the quick search offers its settings.
std::optional<AllAuth> settingRight(FunctionsSetting setting) {
  // findValues calls this only from its default branch, so the basic, reservation and WeChat
  // groups, which have branches of their own there, never get this far. The answer is the right
  // particular to the group; store_options, which several of the pages also need, is not part of
  // it.
  switch (setting) {
    case FunctionsSetting::memberNotificationSetting: return AllAuth::smss;
    case FunctionsSetting::customerValidSetting: return AllAuth::svipsurvivetime;
    case FunctionsSetting::printSetting: return AllAuth::sprint;
    case FunctionsSetting::voiceSetting: return AllAuth::svoice;
    case FunctionsSetting::remoteSetting: return AllAuth::slinkage;
    case FunctionsSetting::workordersetting: return AllAuth::s_wo;
    // No value means that the group is offered without asking for a right, as with the display and
    // hot-key groups.
    default: return std::nullopt;
  }
}

}  // namespace

// Reads the table by the enumerator's index with no range check, so the argument must be a
// declared value. The static_assert on kFunctions compares the names row by row and so guarantees
// that row i describes value i. The reference points into a constant table and stays valid for the
// whole run.
const FunctionInfo& functionInfo(Functions function) { return kFunctions[enumIndex(function)]; }

// The title comes from EnumTraits and not from kFunctions. A value that has no title gives an
// empty text.
QString functionTitle(Functions function) { return enumTitle(function); }
// Gives the route exactly as the row spells it, with or without the leading "/" and with its
// query, such as "/ConsumeEdit?type=1".
QString functionRoute(Functions function) { return QString::fromUtf8(functionInfo(function).route); }
// Decoded as UTF-8 because the keywords are Chinese; a row without keywords gives an empty text.
QString functionKeywords(Functions function) {
  return QString::fromUtf8(functionInfo(function).keywords);
}
// The initials are plain ASCII letters, so Latin-1 decoding is enough.
QString functionInitials(Functions function) {
  return QString::fromLatin1(functionInfo(function).initials);
}

// Copies just the first count codes into a list of its own. SettingPrinterMain gives store_options
// and sprint; a row with count 0 gives an empty list, which holdsAll accepts.
QList<AllAuth> functionRights(Functions function) {
  const FunctionRights& r = functionInfo(function).rights;
  return QList<AllAuth>(r.codes, r.codes + r.count);
}

// Matches the wire name exactly, case included: "EmployeeMain" is found and "employeeMain" is not.
// The wire name counts where the enumerator is spelt differently, as it must be for "register", a
// C++ keyword. An unknown name gives no value.
std::optional<Functions> functionsFindByName(const QString& name) {
  return enumByName<Functions>(name);
}

namespace {

// A route as the catalogue look-up compares it: its path and its keys in any order, without
// "from" (the page that opened it) and without keys at 0 or false, which the typed routes
// leave out as their defaults ("/ConsumeEdit" is "/ConsumeEdit?type=0").
QString comparedRoute(const QString& route) {
  // Without a query there is nothing to normalise. The path is left as it stands, leading "/"
  // included, so "LoanMain" and "/LoanMain" remain different here, unlike in routePath.
  const qsizetype q = route.indexOf(QLatin1Char('?'));
  if (q < 0) return route;
  QStringList kept;
  for (const QString& pair : route.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const QString key = pair.section(QLatin1Char('='), 0, 0);
    const QString value = pair.section(QLatin1Char('='), 1);
    // The test is on the text of the value, for every key: "type=0" goes and "type=1" stays. A
    // catalogue route and a caller's route lose the same pairs, so leaving a default out or
    // writing it makes no difference.
    if (key == QLatin1String("from") || value == QLatin1String("0") || value == QLatin1String("false")) continue;
    kept << pair;
  }
  // Sorting whole pairs makes the order of the keys irrelevant: "b=2&a=1" and "a=1&b=2" end up as
  // the same text.
  kept.sort();
  // The "?" is added back only when a pair is left. "/ConsumeEdit?type=0" therefore becomes
  // "/ConsumeEdit", the same text as a route that never had a query.
  return route.left(q) + (kept.isEmpty() ? QString() : QLatin1Char('?') + kept.join(QLatin1Char('&')));
}

}  // namespace

// Makes two passes. The first compares the bytes as written, so a route spelt as in the catalogue
// finds its own row directly. The second compares the normalised forms:
// "/ConsumeEdit?from=x&type=1" has no exact match, becomes "/ConsumeEdit?type=1" and gives
// CustomerConsumeEdit. Any other key left in the query prevents a match, so "/ConsumeEdit?type=2"
// gives no value.
std::optional<Functions> functionsFindByRoute(const QString& route) {
  const QByteArray utf8 = route.toUtf8();
  for (Functions f : enumValues<Functions>())
    if (utf8 == functionInfo(f).route) return f;
  // The catalogue's own routes in their compared form, made once, in catalogue order.
  static const QList<QPair<QString, Functions>> catalogue = [] {
    // Runs on the first call that gets past the exact pass; later calls reuse the finished list.
    // The language makes this initialisation happen once even when several threads arrive
    // together.
    QList<QPair<QString, Functions>> out;
    for (Functions f : enumValues<Functions>()) out.append({comparedRoute(QString::fromUtf8(functionInfo(f).route)), f});
    return out;
  }();
  const QString compared = comparedRoute(route);
  // Should two rows share a compared form, the earlier one in catalogue order is returned.
  for (const auto& [text, f] : catalogue)
    if (text == compared) return f;
  return std::nullopt;
}

// Keeps three functions out of the quick search whatever the caller's rights are. functionOffered
// asks this and routeAllowed does not, so their pages can still be opened by route under the scope
// and rights of their rows.
bool FunctionEnumExtension::check(Functions function) {
  return function != Functions::BlePrinterSetting && function != Functions::BleInputSetting &&
         function != Functions::RemoteMain;
}

// Scope 1 is for BOSS alone and scope 2 for BOSS and MANAGER. The scope is a condition on top of
// the rights: neither can stand in for the other.
bool roleScopeAdmits(int roleScope, RoleEnum role) {
  switch (roleScope) {
    case 1: return role == RoleEnum::BOSS;
    case 2: return role == RoleEnum::BOSS || role == RoleEnum::MANAGER;
    // The tables write 0 for "every role". Any other number also lands here, so a new, narrower
    // scope needs a case of its own before a row may use it.
    default: return true;
  }
}

// Decides in a fixed order: the special uses, the role's own home, then the catalogue row. The
// first source that applies gives the final answer, a refusal included. The query must come in the
// query argument, because whatever follows a "?" in path is cut off and not read.
bool routeAllowed(const QString& path, const QMap<QString, QStringList>& query, const CatalogueAccess& access) {
  const QString p = routePath(path);
  for (const RouteUse& use : kRouteUses) {
    if (p != QLatin1String(use.path)) continue;
    // A use applies only when its key was sent. SettingPrinterMain opened without "from" passes
    // over its row here and is judged by the catalogue, where it has role scope 2.
    const QStringList values = query.value(QString::fromLatin1(use.key));
    if (values.isEmpty()) continue;
    // Of a key sent several times only the first value counts here, whereas queryHolds accepts any
    // of them.
    const QString value = values.first();
    // A row with a null value accepts whatever the key holds, as branchManage does for cloudId.
    // Otherwise the texts must be equal, case included.
    if (use.value && value != QLatin1String(use.value)) continue;
    // Compares with the decimal text of the caller's own number. With employeeId 7, "employeeId=7"
    // matches; "employeeId=8", or a caller without a number, leaves this row, and RecommentBvSale
    // then needs the el_rks right of its catalogue row.
    if (use.ownEmployee && (!access.employeeId || value != QString::number(*access.employeeId))) continue;
    // The use replaces the catalogue row instead of adding to it. CustomerMassSms with
    // "from=tools" opens for every role, though its catalogue row has scope 1. A failed test here
    // is final as well: no later row and no catalogue row is tried.
    return scopeAndRights(use.roleScope, use.rights, access);
  }
  for (const RoleHomeRoute& home : kRoleHomeRoutes)
    if (home.role == access.role && p == QLatin1String(home.path)) return true;
  // The function of this path; of several, the one whose own query the route carries.
  std::optional<Functions> found;
  // Several functions can share one path, as ConsumeEdit and CustomerConsumeEdit do with type 0
  // and 1, so the walk goes on after the first path match until a row's query fits too.
  for (Functions f : enumValues<Functions>()) {
    const FunctionInfo& info = functionInfo(f);
    if (routePath(QString::fromUtf8(info.route)) != p) continue;
    // The first row with this path is the fallback when no query fits: "ConsumeEdit" with type 2
    // is judged as ConsumeEdit.
    if (!found) found = f;
    // A row without a query fits at once and ends the search. CustomerRecharge is therefore chosen
    // even with "isRenew=true", ahead of CustomerRenew, whose scope and rights are the same.
    if (queryHolds(info.route, query)) {
      found = f;
      break;
    }
  }
  // Paths that no row lists are admitted. The catalogue restricts only the pages it names, so a
  // new page that needs a role or a right has to get a row.
  if (!found) return true;
  const FunctionInfo& info = functionInfo(*found);
  // Set for StoreSetting alone. The page opens without its store_options right, but that right
  // still decides whether the quick search offers it, because functionOffered does not read this
  // mark.
  if (info.opensForAll) return true;
  // Has to be asked here because functionAllowed looks at scope and rights only.
  if (info.needsWeChat && !access.hasWxBoss) return false;
  return functionAllowed(*found, access);
}

// The common core of opening and offering. The WeChat condition, the searchable mark and the
// exclusions are left to the callers, so a true result alone does not mean that the function
// should be shown.
bool functionAllowed(Functions function, const CatalogueAccess& access) {
  return roleScopeAdmits(functionInfo(function).roleScope, access.role) && access.holdsAll(functionRights(function));
}

// All the conditions must hold together. The login row, for example, has scope 0 and no rights and
// so passes functionAllowed, yet it is not offered because it is not marked searchable.
bool functionOffered(Functions function, const CatalogueAccess& access) {
  const FunctionInfo& info = functionInfo(function);
  return FunctionEnumExtension::check(function) && info.searchable && (!info.needsWeChat || access.hasWxBoss) &&
         functionAllowed(function, access);
}

// Keeps the catalogue order and works the list out anew on each call, so a change of role or
// rights shows at the next call.
QList<Functions> offeredFunctions(const CatalogueAccess& access) {
  QList<Functions> out;
  for (Functions f : enumValues<Functions>())
    if (functionOffered(f, access)) out.push_back(f);
  return out;
}

// An empty text matches every function. Otherwise the text may stand anywhere in the title or the
// initials: "hycz" finds the initials "hycz" and "hyczjl". The comparison is case-sensitive and
// the initials are stored in lower case, so capitals do not match them. Rights are not looked at
// here.
bool functionMatches(Functions function, const QString& text) {
  return text.isEmpty() || functionTitle(function).contains(text) ||
         functionInitials(function).contains(text);
}

// Gives the full list of a group for any caller; findValues is the one that narrows it by role,
// right and WeChat state. Some entries are tied to constants above by their text or their
// position, so rewording or moving them affects what findValues removes.
QStringList functionsSettingItems(FunctionsSetting setting) {
  switch (setting) {
    // Twelve entries, of which the quick search takes the first kBasicSearchable. A new searchable
    // entry belongs before the two colour settings at the end, and the constant must grow with it.
    case FunctionsSetting::basicSetting: return utf8List({
    "云服务短信剩余条数提醒",
    "开机自启动",
    "日期输入模式",
    "结账添加服务项目模式",
    "开单或结账添加服务多选模式",
    "开单或结账时允许添加商品",
    "充值结账时二次确认",
    "启用服务类型标注功能，如主项、副项:",
    "工资发放归属",
    "结账界面添加服务可选择消费人",
    "员工状态颜色配置",
    "床位状态颜色配置"
    });
    case FunctionsSetting::remoteSetting: return utf8List({
    "联动模式开关"
    });
    case FunctionsSetting::memberNotificationSetting: return utf8List({
    "通知短信发送方式",
    "会员消费后短信通知",
    "会员充值后短信通知",
    "会员转账后短信通知",
    "会员消费记录修改或删除后短信通知",
    "会员充值记录修改或删除后短信通知",
    "通知短信中显示非会员价格",
    "会员卡消费短信显示服务名称",
    "短信中附带消费或充值时间",
    "对已绑定微信的会员，不发送短信通知，仅发送微信通知",
    "微信通知消息是否显示会员姓名",
    "会员消费后微信消息",
    "会员充值后微信消息",
    "会员消费记录修改或删除后微信消息",
    "会员充值记录修改或删除后微信消息",
    "会员卡有效期到期前是否发送提醒",
    "会员生日是否提前发送祝福"
    });
    case FunctionsSetting::customerOperationSetting: return utf8List({
    "新建会员时按顺序自动产生卡号",
    "新建会员后直接显示会员二维码",
    "会员余额不足时按非会员价格补差价",
    "会员结账先输入密码",
    "允许会员充值欠费",
    "允许会员欠费结账",
    "欠费会员结账时输入提醒口令",
    "会员结账显示获得积分"
    });
    // The second entry has to stay equal to kWeChatReservationTime, the text findValues looks for.
    case FunctionsSetting::customerTipSetting: return utf8List({
    "允许微信预约",
    "微信可预约时间设置",
    "允许客户端强制预约",
    "允许微信会员在预约存在冲突时可以继续预约",
    "是否需要在微信有新预约时发送通知短信给店主",
    "微信预约状态变更后短信通知会员",
    "预约过期一定时间后是否对店长或收银员不可见",
    "微信预约自动确认开关",
    "微信预约自动确认提醒次数",
    "创建预约时是否短信通知未绑定微信用户",
    "微信预约到期前是否提醒用户",
    "预约音效提醒",
    "预约语音提醒",
    "预约弹窗提醒",
    "预约提醒时间提前多少分钟",
    "预约提醒时间延迟多少分钟",
    "微信待处理预约强制提醒音效类型",
    "微信待处理预约语音提醒",
    "微信待处理预约弹窗提醒",
    "主界面预约用户显示范围"
    });
    case FunctionsSetting::customerValidSetting: return utf8List({
    "储值卡、折扣卡到期后消费",
    "储值卡、折扣卡到期后充值",
    "储值卡、折扣卡充值或延期时有效期选择策略",
    "会员变更会员卡保留原有有效期",
    "当次卡到期后消费",
    "当次卡到期后充值",
    "次卡充值或延期时有效期选择策略",
    "当时效卡到期后消费",
    "当时效卡到期后充值",
    "时效卡充值或延期时有效期选择策略",
    "当权益卡到期后消费",
    "当权益卡到期后充值",
    "权益卡充值或延期时有效期选择策略"
    });
    case FunctionsSetting::displaySetting:
      return utf8List({"主界面按钮显示设置", "首页列表显示设置", "会员信息显示设置",
                       "新增会员窗口控件设置", "全局字体大小", "全局字体粗细"});
    case FunctionsSetting::keyCodeSetting:
      return utf8List({"最小化热键", "主界面搜索热键", "功能键设置"});
    case FunctionsSetting::printSetting: return utf8List({
    "充值票据打印方式",
    "消费票据打印方式",
    "打印底单",
    "打印行间距",
    "打印字体大小",
    "打印地址",
    "打印联系人",
    "打印联系电话",
    "打印小票说明"
    });
    case FunctionsSetting::voiceSetting: return utf8List({
    "是否播报语音",
    "语音播报方式",
    "充值或结账时是否播报会员卡余额",
    "充值或结账时是否播报会员卡有效期",
    "充值或结账时是否播报会员卡积分",
    "结账结束语播报方式"
    });
    case FunctionsSetting::workordersetting: return utf8List({
    "自动下钟",
    "自动上钟",
    "强制使用手牌开单",
    "员工上下钟设置",
    "叫钟功能设置",
    "开单时不显示正在上钟的员工",
    "开单时仅显示参与排钟的员工",
    "员工排钟列表显示结束时间",
    "启用服务消费推荐提成",
    "开单后直接上钟，不再询问",
    "开单后技师端叫钟提醒",
    "是否允许员工快速加钟",
    "工单结账后保留到下钟再删除",
    "开单/结账先选员工",
    "到时提前提醒设置"
    });
    // The full list is the one for a caller with hasWxBoss; findValues asks wxSettingItems itself
    // with the caller's real state.
    case FunctionsSetting::wxsetting: return wxSettingItems(true);
  }
  // The switch has no default, so a value without a case of its own ends here with an empty list.
  return {};
}

// Each name is both a wire name and a route path in kFunctions, and each has a "from=StoreSetting"
// row in kRouteUses. Renaming a page means changing it in all these places.
QString functionsSettingPage(FunctionsSetting setting) {
  switch (setting) {
    case FunctionsSetting::basicSetting: return QStringLiteral("SettingBaseMain");
    case FunctionsSetting::remoteSetting: return QStringLiteral("RemoteSettingMain");
    case FunctionsSetting::memberNotificationSetting: return QStringLiteral("SettingCustomerNotifyMain");
    case FunctionsSetting::customerOperationSetting: return QStringLiteral("SettingCustomerOperationMain");
    case FunctionsSetting::customerTipSetting: return QStringLiteral("SettingCustomerTipMain");
    case FunctionsSetting::customerValidSetting: return QStringLiteral("SettingCustomerValidMain");
    case FunctionsSetting::displaySetting: return QStringLiteral("SettingDisplayMain");
    case FunctionsSetting::keyCodeSetting: return QStringLiteral("SettingKeyCodeMain");
    case FunctionsSetting::printSetting: return QStringLiteral("SettingPrinterMain");
    case FunctionsSetting::voiceSetting: return QStringLiteral("SettingVoiceMain");
    case FunctionsSetting::workordersetting: return QStringLiteral("SettingWorkOrderMain");
    case FunctionsSetting::wxsetting: return QStringLiteral("SettingWxMain");
  }
  // Reached only by a value that has no case above; the empty text then stands for no page.
  return {};
}

// Narrows the group's texts to those the quick search may show this caller. Three groups have
// rules of their own and the others depend on settingRight. An empty list means that nothing of
// the group is offered.
QStringList FunctionsSettingExtension::findValues(FunctionsSetting setting,
                                                  const CatalogueAccess& access) {
  switch (setting) {
    case FunctionsSetting::basicSetting: {
      // The cut must come before the removal, since the constant counts entries of the full list.
      // If the payroll entry were removed first, eleven would remain and the first ten would
      // include a colour setting.
      QStringList out = functionsSettingItems(setting).mid(0, kBasicSearchable);
      // Only BOSS is offered the payroll setting, so other roles get nine entries instead of ten.
      if (access.role != RoleEnum::BOSS) out.removeAll(kPayrollOwner);
      return out;
    }
    case FunctionsSetting::customerTipSetting: {
      QStringList out = functionsSettingItems(setting);
      // The WeChat reservation time is offered only to a caller without hasWxBoss; the rest of the
      // group is the same for both.
      if (access.hasWxBoss) out.removeAll(kWeChatReservationTime);
      return out;
    }
    case FunctionsSetting::wxsetting: return wxSettingItems(access.hasWxBoss);
    default: {
      const std::optional<AllAuth> right = settingRight(setting);
      // A missing right hides the whole group, not single entries: without sprint none of the
      // print settings is offered. Groups for which settingRight gives no value go on to their
      // full list.
      if (right && !access.holds(*right)) return {};
      return functionsSettingItems(setting);
    }
  }
}

}  // namespace tallora
