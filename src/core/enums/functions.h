#pragma once

// The function catalogue: every function a user can reach by name, with its route, its pinyin
// initials for typed search and what a user needs to be offered it; and the groups of store
// settings that the quick search also finds.

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/enums/auth.h"
#include "core/enums/enum_table.h"
#include "core/enums/role.h"

namespace tallora {

// What the session holds at the moment of a question; the catalogue itself never reads the
// session, so every check follows a change of role, store or rights at once.
struct CatalogueAccess {
  RoleEnum role = RoleEnum::unkonw;
  // The store has a WeChat official account (GlobalInfo's wxBoss is present).
  bool hasWxBoss = false;
  // GlobalInfo::hasAuth; when unset the user holds no code.
  std::function<bool(AllAuth)> hasAuth;
  // The signed-in employee's id, for the routes that show one's own records.
  std::optional<qint64> employeeId;

  bool holds(AllAuth auth) const { return hasAuth && hasAuth(auth); }
  bool holdsAll(const QList<AllAuth>& auths) const;
};

// clang-format off
#define TALLORA_FUNCTIONS(X, XK) \
  X(login, "登录") \
  XK(register_, register, "注册") \
  X(logoff, "注销账户") \
  X(apply, "加入店") \
  X(workOrder, "开单") \
  X(serviceMain, "服务项目管理") \
  X(EmployeeMain, "员工管理") \
  X(WorkOrderMain, "工单管理") \
  X(CustomerEdit, "新增会员") \
  X(CustomerMain, "会员管理") \
  X(CustomerSeniorSearch, "会员高级查询") \
  X(CustomerMassSms, "会员") \
  X(CustomerMassSmsLog, "群发短信记录") \
  X(WxKfUserMain, "微信客服") \
  X(WxMaketingEdit, "微信营销") \
  X(ReservationMain, "预约管理") \
  X(ReservationEdit, "新增预约") \
  X(SmsTemplateMain, "短信模板") \
  X(TempConsumeAdd, "快速结账") \
  X(ConsumeEdit, "结账") \
  X(CustomerConsumeEdit, "会员结账") \
  X(ConsumeOnceCardEdit, "次卡结账") \
  X(ChargeActivityAdd, "会员充值") \
  X(LoanMain, "工资预提") \
  X(LoanEdit, "新增工资预提") \
  X(PayrollMain, "工资发放") \
  X(GroupCardAdd, "单位集体开卡") \
  X(DutyMain, "交接班") \
  X(RoomStatusMain, "房间状态") \
  X(BalanceList, "收支项管理") \
  X(customerToday, "今日生日会员") \
  X(auditBusiness, "营业状况统计") \
  X(employeeFlow, "员工流量统计") \
  X(flowRank, "流量统计排行") \
  X(customerCount, "会员统计") \
  X(cashierCount, "收银状况统计") \
  X(employeeIncome, "员工创收") \
  X(statusDay, "资金流统计") \
  X(consumeRechargeGroupStore, "分店会员数据综合统计") \
  X(customerLog, "会员充值消费明细") \
  X(customerStat, "会员充值消费统计") \
  X(cashierStat, "收银员每日收款统计") \
  X(cashierAllStat, "收银员收款方式统计") \
  X(serviceStat, "服务综合统计") \
  X(saleLog, "销售提成明细") \
  X(goodLog, "商品综合统计") \
  X(serviceCountLog, "服务次数统计") \
  X(QuickConsumes, "快速结账记录") \
  X(ConsumeRecord, "消费记录查询") \
  X(SupplyExpense, "商品入库查询") \
  X(ServiceRecord, "服务记录查询") \
  X(RechargeCreateCard, "充值办卡提成查询") \
  X(CashierMain, "收银记录查询") \
  X(SupplyConsumeRecord, "商品销售记录") \
  X(EmployeeService, "员工服务记录") \
  X(ReservationLog, "预约变更日志") \
  X(CustomerRecharge, "会员充值记录") \
  X(CustomerRenew, "会员续费记录") \
  X(SalaryLoanRecord, "工资预提记录") \
  X(CreatCardRecord, "会员办卡记录") \
  X(ExchangeCashier, "交班相关记录") \
  X(RecommentBvSales, "推荐服务销售记录") \
  X(StoreAction, "店内操作日志") \
  X(WxhRecharge, "会员微信充值记录") \
  X(WxhConsumes, "会员微信消费记录") \
  X(AddMinus, "加减项记录") \
  X(BalanceSummary, "收支记录") \
  X(SellCommision, "商品销售提成") \
  X(TranslateMoney, "会员转账记录") \
  X(ConsumeDetail, "消费详单查询") \
  X(ChangeCardLog, "会员换卡记录查询") \
  X(ThemeMain, "主题设置") \
  X(StoreManager, "店面管理") \
  X(AnnouncementList, "店内公告") \
  X(AddMinusItemList, "加减项管理") \
  X(SysNoticeList, "系统公告") \
  X(CustomerMainList, "会员卡类型管理") \
  X(RechargeActivityMain, "充值活动管理") \
  X(RechargeActivityEdit, "新增充值活动") \
  X(CardDeductEdit, "办卡充值提成管理") \
  X(OfferActivityMain, "时间段优惠管理") \
  X(AliasStoreMain, "合作店面管理") \
  X(StoreServiceMain, "本店服务项目管理") \
  X(PaymentTypeMain, "支付方式管理") \
  X(ApplicationMain, "员工加入申请") \
  X(TurnQueueMain, "排钟管理") \
  X(TokenMain, "手牌管理") \
  X(RoomMain, "房间管理") \
  X(GoodsMain, "商品管理") \
  X(StoreGoodsMain, "本店商品管理") \
  X(DataRecoveryMain, "数据恢复") \
  X(WechatAppointment, "微信预约配置") \
  X(WechatEmployeeSubscribe, "公众号可预约技师配置") \
  X(WechatEmployeeSetting, "公众号技师信息设置") \
  X(WechatStoreSetting, "公众号商户信息设置") \
  X(WechatMpWheel, "公众号商户轮播图设置") \
  X(WechatShareSetting, "公众号分享卡片设置") \
  X(WechatChargeActivityMain, "公众号充值活动设置") \
  X(WechatCouponMain, "公众号优惠券设置") \
  X(WechatPayTypeEdit, "公众号可选支付方式设置") \
  X(WechatReservationRemarkMain, "公众号备注选择方案") \
  X(WechatCommentMain, "公众号评论管理") \
  X(WechatReservationMain, "公众号预约计算方案") \
  X(WechatGradeCardTermMain, "公众号会员卡变更方案") \
  X(WechatUserAgreementMain, "公众号用户协议") \
  X(WechatServiceSubscribeMain, "公众号可预约服务项目") \
  X(WechatQrCode, "微信二维码") \
  X(SettingCustomerTipMain, "会员预约设置") \
  X(SettingCustomerValidMain, "会员有效期相关设置") \
  X(SettingCustomerOperationMain, "会员操作相关设置") \
  X(SettingCustomerNotifyMain, "会员通知消息设置") \
  X(SettingWorkOrderMain, "工单相关设置") \
  X(SettingPrinterMain, "打印相关设置") \
  X(SettingVoiceMain, "语音相关设置") \
  X(SettingOtherMain, "其他设置") \
  X(SettingKeyCodeMain, "快捷键设置") \
  X(SettingBaseMain, "基础设置") \
  X(RemoteSettingMain, "联动模式设置") \
  X(SettingDisplayMain, "显示设置") \
  X(SettingWxMain, "微信相关设置") \
  X(SettingWxMenuMain, "公众号菜单设置") \
  X(StoreSetting, "店内设置") \
  X(BlePrinterSetting, "蓝牙打印机设置") \
  X(BleInputSetting, "蓝牙刷卡机设置") \
  X(PositionSetting, "员工职位管理") \
  X(AttendanceManage, "考勤管理") \
  X(leaveManage, "员工请假管理") \
  X(balanceManage, "收支管理") \
  X(addWorkTime, "员工加班管理") \
  X(attendanceSetting, "考勤设置") \
  X(shiftManage, "考勤排班管理") \
  X(attendanceRecord, "考勤记录") \
  X(branchManage, "分店管理") \
  X(accountantManage, "会计管理") \
  X(shopLeaderManage, "店长管理") \
  X(authManage, "权限管理") \
  X(pointsManage, "积分管理") \
  X(searchMode, "会员查询模式设置") \
  X(deductMode, "本金赠金扣除模式") \
  X(businessSearch, "营业款查询") \
  X(exportTlqData, "Tallora数据导出") \
  X(importData, "Tallora数据导入") \
  X(softwareUpdateLog, "软件更新日志") \
  X(tlqInfo, "关于") \
  X(contactUs, "联系我们") \
  X(feedBackSummary, "问题反馈") \
  X(goodsSelling, "商品销售") \
  X(myInfo, "我的信息") \
  X(accountLog, "账户日志") \
  X(changeLoginCode, "修改登录密码") \
  X(forgetPassword, "忘记密码") \
  X(workDetailOrder, "员工上下钟记录") \
  X(setAuthEmergency, "设置密保手机") \
  X(useInstruction, "使用说明") \
  X(handCardStatus, "手牌状态") \
  X(privacyPolicy, "隐私政策") \
  X(signatureInfo, "短信签名审核") \
  X(storeFinance, "店铺财务记录") \
  X(caseMain, "病历管理") \
  X(RemoteMain, "远程联动")
// clang-format on

// `register` is a C++ keyword: its enumerator is `register_`, its name stays "register".
enum class Functions { TALLORA_FUNCTIONS(TALLORA_ENUMERATOR, TALLORA_ENUMERATOR) };
template <>
struct EnumTraits<Functions> {
  static constexpr const char* typeName = "Functions";
  static constexpr EnumEntry entries[] = {
      TALLORA_FUNCTIONS(TALLORA_ENUM_ENTRY_TITLED, TALLORA_ENUM_ENTRY_RENAMED)};
};

struct FunctionRights {
  AllAuth codes[2];
  int count;
};

struct FunctionInfo {
  const char* name;
  bool searchable;       // whether the quick search may offer it
  const char* route;     // a path with "/" or a bare page name, as the route tables define it
  const char* keywords;  // other words for the function
  const char* initials;  // pinyin initials of the title, lower case
  FunctionRights rights; // all needed
  int roleScope;         // 0 every role, 1 the boss only, 2 the boss and the manager
  bool needsWeChat;      // offered only while the store has a WeChat official account
  // Its route opens for every role: the page lists only what the user's rights allow.
  bool opensForAll = false;
};

const FunctionInfo& functionInfo(Functions function);

QString functionTitle(Functions function);
QString functionRoute(Functions function);
QString functionKeywords(Functions function);
QString functionInitials(Functions function);
QList<AllAuth> functionRights(Functions function);

// Exact, case-sensitive name ("RemoteMain"); none when no value has that name.
std::optional<Functions> functionsFindByName(const QString& name);
// The first value in catalogue order whose route equals the text exactly, or else the first
// that names the same path and keys in any order, leaving out "from" (the page that opened
// it: "SettingBaseMain?from=StoreSetting") and keys at 0 or false, which routes leave out as
// their defaults ("/ConsumeEdit" finds the catalogue's "/ConsumeEdit?type=0").
std::optional<Functions> functionsFindByRoute(const QString& route);

namespace FunctionEnumExtension {
// False for the functions this client never offers in the quick search: the Bluetooth printer
// and card-reader settings and the phone's linked-mode page.
bool check(Functions function);
}  // namespace FunctionEnumExtension

// 1 admits the boss only, 2 the boss and the manager, any other value every role.
bool roleScopeAdmits(int roleScope, RoleEnum role);

// Whether the user may use the function's page: its role scope admits the role and the user
// holds every one of its rights. The stand-in asks the same before a write.
bool functionAllowed(Functions function, const CatalogueAccess& access);
// A catalogue page opened for another purpose than its function, or for roles its row leaves
// out: a picker, or a step of another page's work. The query value that names the purpose,
// and the role scope and rights that purpose needs.
struct RouteUse {
  const char* path;   // as the route tables define it, without a leading "/"
  const char* key;    // the query key naming the purpose
  const char* value;  // its value; none: any value
  FunctionRights rights;
  int roleScope;
  bool ownEmployee;  // the value must be the signed-in employee's id
};
// Whether the user may open the route `path` (with or without its leading "/") with `query`:
// a purpose of the uses above that the query names needs that use's role and rights; any
// other route of a catalogue function's path needs that function's (its WeChat account, role
// and rights), unless the function opens for all; other routes open.
bool routeAllowed(const QString& path, const QMap<QString, QStringList>& query, const CatalogueAccess& access);

// Whether the function is offered to the user: it passes FunctionEnumExtension::check, is
// searchable, needs no official account or the store has one, and functionAllowed.
bool functionOffered(Functions function, const CatalogueAccess& access);
// The offered functions in catalogue order.
QList<Functions> offeredFunctions(const CatalogueAccess& access);

// The quick search's match: the title or the initials contain the text, case-sensitively,
// so "kd" finds 开单 and "KD" does not. An empty text matches every function.
bool functionMatches(Functions function, const QString& text);

enum class FunctionsSetting {
  basicSetting, remoteSetting, memberNotificationSetting, customerOperationSetting,
  customerTipSetting, customerValidSetting, displaySetting, keyCodeSetting, printSetting,
  voiceSetting, workordersetting, wxsetting,
};
template <>
struct EnumTraits<FunctionsSetting> {
  static constexpr const char* typeName = "FunctionsSetting";
  static constexpr EnumEntry entries[] = {
      {"basicSetting", nullptr},        {"remoteSetting", nullptr},
      {"memberNotificationSetting", nullptr}, {"customerOperationSetting", nullptr},
      {"customerTipSetting", nullptr},  {"customerValidSetting", nullptr},
      {"displaySetting", nullptr},      {"keyCodeSetting", nullptr},
      {"printSetting", nullptr},        {"voiceSetting", nullptr},
      {"workordersetting", nullptr},    {"wxsetting", nullptr},
  };
};

// The titles of the settings that the group holds, in order.
QStringList functionsSettingItems(FunctionsSetting setting);
// The group's settings page, the same text as the route of that page's function.
QString functionsSettingPage(FunctionsSetting setting);

namespace FunctionsSettingExtension {
// The setting titles that the quick search offers for the group, a new list on each call;
// empty for a group whose right the user lacks.
QStringList findValues(FunctionsSetting setting, const CatalogueAccess& access);
}  // namespace FunctionsSettingExtension

}  // namespace tallora
