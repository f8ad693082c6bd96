#pragma once

// Enumerations carried by the store server's records, with their constant fields and look-ups.

#include "core/enums/enum_traits.h"

namespace tallora {

// How an employee was assigned to a service.
enum class AssignType { QUEUE, APPOINT, CONDITION, TEMP, ADD, ADDWORK };
template <>
struct EnumTraits<AssignType> {
  static constexpr const char* typeName = "AssignType";
  static constexpr EnumEntry entries[] = {
      {"QUEUE", "轮钟"}, {"APPOINT", "点钟"}, {"CONDITION", "选钟"},
      {"TEMP", "不排钟"}, {"ADD", "加钟"},    {"ADDWORK", "加班"},
  };
};

// How a member card's validity is set or extended.
enum class CustomerTerm { FOREVER, TIMESTAMP, MONTH, DAY, NONE };
template <>
struct EnumTraits<CustomerTerm> {
  static constexpr const char* typeName = "CustomerTerm";
  static constexpr EnumEntry entries[] = {
      {"FOREVER", "永久有效"}, {"TIMESTAMP", "到期时间"}, {"MONTH", "有效月份"},
      {"DAY", "有效天数"},     {"NONE", "不延期"},
  };
};

enum class GradeVdateType {
  all, half_year, one_year, two_year, three_year, custom_month, custom_day, custom_date,
};
template <>
struct EnumTraits<GradeVdateType> {
  static constexpr const char* typeName = "GradeVdateType";
  static constexpr EnumEntry entries[] = {
      {"all", "永久有效"},       {"half_year", "半年"},        {"one_year", "一年"},
      {"two_year", "两年"},      {"three_year", "三年"},       {"custom_month", "指定月份"},
      {"custom_day", "指定天数"}, {"custom_date", "指定日期"},
  };
};

enum class MemberState { INVALID, VALID, LOSS };
template <>
struct EnumTraits<MemberState> {
  static constexpr const char* typeName = "MemberState";
  static constexpr EnumEntry entries[] = {{"INVALID", "无效"}, {"VALID", "有效"}, {"LOSS", "已挂失"}};
};

// A leave record carries its type by title (see leaveTypeByName).
enum class LeaveType { LEAVE, VOCATION, OFFICIAL };
template <>
struct EnumTraits<LeaveType> {
  static constexpr const char* typeName = "LeaveType";
  static constexpr EnumEntry entries[] = {{"LEAVE", "请假"}, {"VOCATION", "休假"}, {"OFFICIAL", "公出"}};
};

enum class ReservState { NEW, HANDLED, REFUSE, CANCELED, FINISHED, COMMENTED, REFUNDED };
template <>
struct EnumTraits<ReservState> {
  static constexpr const char* typeName = "ReservState";
  static constexpr EnumEntry entries[] = {
      {"NEW", "等待确认"},     {"HANDLED", "已确认"},   {"REFUSE", "店主拒绝"},
      {"CANCELED", "客户取消"}, {"FINISHED", "已完成"}, {"COMMENTED", "已评价"},
      {"REFUNDED", "已退款"},
  };
};

enum class ReservSrc { TEL, WEIXIN, MINIPROGRAM };
template <>
struct EnumTraits<ReservSrc> {
  static constexpr const char* typeName = "ReservSrc";
  static constexpr EnumEntry entries[] = {
      {"TEL", "电话预约"}, {"WEIXIN", "公众号预约"}, {"MINIPROGRAM", "小程序"}};
};

enum class WxReservState {
  WAIT_PAY, WAIT_CONFIRM, WAIT_USE, WAIT_EVALUATE, CANCELED, COMPLETED, REFUNDED,
};
template <>
struct EnumTraits<WxReservState> {
  static constexpr const char* typeName = "WxReservState";
  static constexpr EnumEntry entries[] = {
      {"WAIT_PAY", "待付款"},      {"WAIT_CONFIRM", "待接单"}, {"WAIT_USE", "待使用"},
      {"WAIT_EVALUATE", "待评价"}, {"CANCELED", "已取消"},     {"COMPLETED", "已完成"},
      {"REFUNDED", "已退款"},
  };
};

enum class WxhPayType { WX, Customer, ToStore };
template <>
struct EnumTraits<WxhPayType> {
  static constexpr const char* typeName = "WxhPayType";
  static constexpr EnumEntry entries[] = {
      {"WX", "微信支付"}, {"Customer", "会员卡支付"}, {"ToStore", "到店支付"}};
};

enum class BalanceType { EXPENSE, RECEIPT };
template <>
struct EnumTraits<BalanceType> {
  static constexpr const char* typeName = "BalanceType";
  static constexpr EnumEntry entries[] = {{"EXPENSE", "支出"}, {"RECEIPT", "收入"}};
};

enum class CashierAction { ONDUTY, TAKE, SUBMIT, SUPPLY, TAKEBY };
template <>
struct EnumTraits<CashierAction> {
  static constexpr const char* typeName = "CashierAction";
  static constexpr EnumEntry entries[] = {
      {"ONDUTY", "接班"}, {"TAKE", "提取"}, {"SUBMIT", "上交"}, {"SUPPLY", "补款"}, {"TAKEBY", "被提取"},
  };
};

enum class CommissionType { CHARGE, CARD };
template <>
struct EnumTraits<CommissionType> {
  static constexpr const char* typeName = "CommissionType";
  static constexpr EnumEntry entries[] = {{"CHARGE", "充值提成"}, {"CARD", "办卡提成"}};
};

enum class PeriodLoopEnum { WEEK, YEAR, MONTH };
template <>
struct EnumTraits<PeriodLoopEnum> {
  static constexpr const char* typeName = "PeriodLoopEnum";
  static constexpr EnumEntry entries[] = {{"WEEK", "每周"}, {"YEAR", "每年"}, {"MONTH", "每月"}};
};

// How a time-slot offer repeats, on top of its plain repetition.
enum class PeriodLoopEnumEx { WEEK, YEAR, MONTH, MONTH_REVERSE };
template <>
struct EnumTraits<PeriodLoopEnumEx> {
  static constexpr const char* typeName = "PeriodLoopEnumEx";
  static constexpr EnumEntry entries[] = {
      {"WEEK", "每周指定日期享受优惠"},
      {"YEAR", "每年指定时间段享受优惠"},
      {"MONTH", "每月指定时间段享受优惠"},
      {"MONTH_REVERSE", "每月指定时间段(倒数)享受优惠"},
  };
};
inline constexpr PeriodLoopEnum kPeriodLoopEnumExBase[] = {
    PeriodLoopEnum::WEEK, PeriodLoopEnum::YEAR, PeriodLoopEnum::MONTH, PeriodLoopEnum::MONTH};
static_assert(std::size(kPeriodLoopEnumExBase) == enumCount<PeriodLoopEnumEx>());
constexpr PeriodLoopEnum periodLoopEnumExBase(PeriodLoopEnumEx e) {
  return kPeriodLoopEnumExBase[enumIndex(e)];
}

enum class ValidState { INVALID, VALID };
template <>
struct EnumTraits<ValidState> {
  static constexpr const char* typeName = "ValidState";
  static constexpr EnumEntry entries[] = {{"INVALID", nullptr}, {"VALID", nullptr}};
};

enum class ApplicationState { INVALID, ADDED, REFUSED, NOT_HANDLED };
template <>
struct EnumTraits<ApplicationState> {
  static constexpr const char* typeName = "ApplicationState";
  static constexpr EnumEntry entries[] = {
      {"INVALID", "加入失败"}, {"ADDED", "已关联"}, {"REFUSED", "已经拒绝"}, {"NOT_HANDLED", "尚未处理"},
  };
};

enum class AgreementType { Recharge };
template <>
struct EnumTraits<AgreementType> {
  static constexpr const char* typeName = "AgreementType";
  static constexpr EnumEntry entries[] = {{"Recharge", "充值协议"}};
};

enum class SmsStyle { LOCAL, CLOUD };
template <>
struct EnumTraits<SmsStyle> {
  static constexpr const char* typeName = "SmsStyle";
  static constexpr EnumEntry entries[] = {{"LOCAL", "本地发送"}, {"CLOUD", "云服务发送"}};
};

enum class SupplyExpenseType { BUY, SELL };
template <>
struct EnumTraits<SupplyExpenseType> {
  static constexpr const char* typeName = "SupplyExpenseType";
  static constexpr EnumEntry entries[] = {{"BUY", "进货"}, {"SELL", "销售"}};
};

enum class TurnMethod { FLOWED, FIXED, CONTINUED, FAIR };
template <>
struct EnumTraits<TurnMethod> {
  static constexpr const char* typeName = "TurnMethod";
  static constexpr EnumEntry entries[] = {
      {"FLOWED", "轮首排钟"}, {"FIXED", "固定排钟"}, {"CONTINUED", "沿袭上次排钟"},
      {"FAIR", "前一天收入最少的在前"},
  };
};

// The built-in payment kinds; their ids stand for them among the store's payment records.
enum class PaymentType { CASH, VIP, OTHERS, MP, SQB, WXH, MULTI };
template <>
struct EnumTraits<PaymentType> {
  static constexpr const char* typeName = "PaymentType";
  static constexpr EnumEntry entries[] = {
      {"CASH", "现金支付"}, {"VIP", "会员卡支付"},     {"OTHERS", "其他"},        {"MP", "扫码验券"},
      {"SQB", "收钱吧支付"}, {"WXH", "公众号微信支付"}, {"MULTI", "多方式支付"},
  };
};
inline constexpr qint64 kPaymentTypeIds[] = {-1, -2, 0, -3, -10, -5, -666};
static_assert(std::size(kPaymentTypeIds) == enumCount<PaymentType>());
constexpr qint64 paymentTypeId(PaymentType t) { return kPaymentTypeIds[enumIndex(t)]; }

// The actions recorded in a member's account log.
enum class CustomerActionType {
  OPEN, LOSS, UNLOSS, CHANGE, CONSUME, RECHARGE, PASSWORD, GRADE, TRANSFERIN, TRANSFEROUT,
  RESETPASSWORD, DELETE, EDITCONSUME, DELETECONSUME, UNRECHARGE, TURNQUEUE, TERM, FROZEN,
  UNFROZEN, EDITRECHARGE, CREATE, BACKCHARGE, BACKCONSUME, RESETPOINTS, SELL, DELETESELL,
  POINTS, ORDER_PAY, ORDER_REFUND, SIGNPOINTS, MEMBERSHIP, EDITSUPPLY, REPAYCHARGE,
  REPAYCONSUME, CUSTOMER_UPDATE, RECOVERY, OLDCARD, RENEW, BACKMONEY, UPDATECONSUMETIME,
};
template <>
struct EnumTraits<CustomerActionType> {
  static constexpr const char* typeName = "CustomerActionType";
  static constexpr EnumEntry entries[] = {
      {"OPEN", "开卡"},
      {"LOSS", "会员卡挂失"},
      {"UNLOSS", "会员卡解挂"},
      {"CHANGE", "换卡"},
      {"CONSUME", "消费"},
      {"RECHARGE", "充值"},
      {"PASSWORD", "修改密码"},
      {"GRADE", "会员类型变更"},
      {"TRANSFERIN", "转入"},
      {"TRANSFEROUT", "转出"},
      {"RESETPASSWORD", "清除密码"},
      {"DELETE", "注销会员"},
      {"EDITCONSUME", "修改账单"},
      {"DELETECONSUME", "删除账单"},
      {"UNRECHARGE", "误充删除"},
      {"TURNQUEUE", "重排轮钟"},
      {"TERM", "会员延期"},
      {"FROZEN", "冻结资金"},
      {"UNFROZEN", "解除冻结"},
      {"EDITRECHARGE", "编辑充值"},
      {"CREATE", "创建会员"},
      {"BACKCHARGE", "还款充值欠费"},
      {"BACKCONSUME", "还款消费欠费"},
      {"RESETPOINTS", "积分清零"},
      {"SELL", "商品销售"},
      {"DELETESELL", "删除商品销售"},
      {"POINTS", "修改积分"},
      {"ORDER_PAY", "公众号支付"},
      {"ORDER_REFUND", "小程序退款"},
      {"SIGNPOINTS", "签到积分"},
      {"MEMBERSHIP", "会费"},
      {"EDITSUPPLY", "修改商品销售"},
      {"REPAYCHARGE", "会员主动还款充值"},
      {"REPAYCONSUME", "会员主动还款欠费"},
      {"CUSTOMER_UPDATE", "会员信息修改"},
      {"RECOVERY", "恢复会员"},
      {"OLDCARD", "原资料办卡"},
      {"RENEW", "会员续费"},
      {"BACKMONEY", "会员退费"},
      {"UPDATECONSUMETIME", "修改消费时间"},
  };
};

// The kinds of coupon of the WeChat reservation shop.
enum class CouponType {
  Common, NewUser, Share, Profile, ChargeActivity, ShareActivity, Comment, RechargeActivity,
};
template <>
struct EnumTraits<CouponType> {
  static constexpr const char* typeName = "CouponType";
  static constexpr EnumEntry entries[] = {
      {"Common", "普通"},
      {"NewUser", "新用户登录获取"},
      {"Share", "邀请新朋友-首次消费后获得"},
      {"Profile", "完善个人资料"},
      {"ChargeActivity", "充值后赠送"},
      {"ShareActivity", "邀请新朋友-首次充值后获得"},
      {"Comment", "评价后获得"},
      {"RechargeActivity", "充值抵扣"},
  };
};
// True for the kinds the server issues by itself on an event (not creatable by hand).
inline constexpr bool kCouponTypeAutomatic[] = {false, true, true, true, false, true, true, true};
static_assert(std::size(kCouponTypeAutomatic) == enumCount<CouponType>());
constexpr bool couponTypeAutomatic(CouponType t) { return kCouponTypeAutomatic[enumIndex(t)]; }

// To whom and how often a payroll add-or-minus item applies.
enum class AddminusType {
  ALL_STUFF_PER_MONTH, ALL_STUFF_CURRENT_MONTH, SINGLE_STUFF_CURRENT_MONTH, SINGLE_STUFF_PER_MONTH,
};
template <>
struct EnumTraits<AddminusType> {
  static constexpr const char* typeName = "AddminusType";
  static constexpr EnumEntry entries[] = {
      {"ALL_STUFF_PER_MONTH", "所有员工每月"},
      {"ALL_STUFF_CURRENT_MONTH", "所有员工单月"},
      {"SINGLE_STUFF_CURRENT_MONTH", "个别员工单月"},
      {"SINGLE_STUFF_PER_MONTH", "个别员工每月"},
  };
};
inline constexpr bool kAddminusTypeMonthly[] = {true, false, false, true};
static_assert(std::size(kAddminusTypeMonthly) == enumCount<AddminusType>());
constexpr bool addminusTypeMonthly(AddminusType t) { return kAddminusTypeMonthly[enumIndex(t)]; }

// The page kinds a button of the WeChat official-account menu can open.
enum class WxMenuPTypeEnum {
  storeinfo, register_, customerinfo, queryconsumelist, queryloglist, oldreservation,
  newreservation, bindcustomer, newreservation2, newcustomerinfo, newqueryconsumelist,
  newqueryrechargelog, rechargeactivity, usercoupon, newquerycomment,
};
template <>
struct EnumTraits<WxMenuPTypeEnum> {
  static constexpr const char* typeName = "WxMenuPTypeEnum";
  static constexpr EnumEntry entries[] = {
      {"storeinfo", "展示店铺介绍"},
      {"register", "注册会员"},
      {"customerinfo", "老版本会员信息"},
      {"queryconsumelist", "老版本消费记录"},
      {"queryloglist", "老版本充值记录"},
      {"oldreservation", "老版本预约"},
      {"newreservation", "免费版预约"},
      {"bindcustomer", "老版本绑定会员卡"},
      {"newreservation2", "会员版预约"},
      {"newcustomerinfo", "会员版会员信息"},
      {"newqueryconsumelist", "会员版消费记录"},
      {"newqueryrechargelog", "会员版充值记录"},
      {"rechargeactivity", "会员版充值活动"},
      {"usercoupon", "会员版我的优惠券"},
      {"newquerycomment", "会员版快速评价"},
  };
};
// In which menu editions a page kind is offered: 0, 1 or 2 that edition only, -2 editions 1
// and 2, -1 every edition.
inline constexpr int kWxMenuPTypeEditionCodes[] = {-1, -1, 0, 0, 0, 0, 1, -1, 2, -2, -2, -2, 2, 2, -2};
static_assert(std::size(kWxMenuPTypeEditionCodes) == enumCount<WxMenuPTypeEnum>());
constexpr int wxMenuPTypeEditionCode(WxMenuPTypeEnum t) {
  return kWxMenuPTypeEditionCodes[enumIndex(t)];
}

// The store's size tier (store record); no titles.
enum class PricePolicy { TINY, SMALL, NORMAL, MEDIUM };
template <>
struct EnumTraits<PricePolicy> {
  static constexpr const char* typeName = "PricePolicy";
  static constexpr EnumEntry entries[] = {
      {"TINY", nullptr}, {"SMALL", nullptr}, {"NORMAL", nullptr}, {"MEDIUM", nullptr}};
};

// The kinds of store record whose changes the store's operation log records; the position is
// the kind's code in log searches.
enum class StoreAction {
  AddMinusItem, Announcement, Application, Balance, BalanceItemEnum, BedEnum, ChargeActivityEnum,
  CommissionEnum, EmployeeEnum, GradeEnum, LoanEnum, PaymentEnum, RoomEnum, ServiceEnum,
  StoreOfferActivityEnum, SupplyExpenseEnum, SupplyGoodEnum, SupplyVendorEnum, TitleEnum,
  WorkToken, WxhActivityEnum, WxhCouponEnum, EmployeeSalaryEnum,
};
template <>
struct EnumTraits<StoreAction> {
  static constexpr const char* typeName = "StoreAction";
  static constexpr EnumEntry entries[] = {
      {"AddMinusItem", "加减项"},
      {"Announcement", "店内公告"},
      {"Application", "入店申请"},
      {"Balance", "收支项"},
      {"BalanceItemEnum", "收支项目"},
      {"BedEnum", "床位"},
      {"ChargeActivityEnum", "充值活动"},
      {"CommissionEnum", "充值办卡提成"},
      {"EmployeeEnum", "员工"},
      {"GradeEnum", "会员卡类型"},
      {"LoanEnum", "工资预提"},
      {"PaymentEnum", "支付方式"},
      {"RoomEnum", "房间"},
      {"ServiceEnum", "服务项目"},
      {"StoreOfferActivityEnum", "时间段优惠"},
      {"SupplyExpenseEnum", "商品入库记录"},
      {"SupplyGoodEnum", "商品"},
      {"SupplyVendorEnum", "供货商"},
      {"TitleEnum", "员工职位"},
      {"WorkToken", "手牌"},
      {"WxhActivityEnum", "公众号充值"},
      {"WxhCouponEnum", "优惠券"},
      {"EmployeeSalaryEnum", "发放工资"},
  };
};

// What a store finance record bought, gave or cancelled.
enum class AdminAction {
  CHARGESTORE, REWARDSTORE, UPGRADESTORE, CHARGESMS, CHARGEWXH, CHARGEADDWXH, REWARDWXH, DELETE,
};
template <>
struct EnumTraits<AdminAction> {
  static constexpr const char* typeName = "AdminAction";
  static constexpr EnumEntry entries[] = {
      {"CHARGESTORE", "店面充值"},
      {"REWARDSTORE", "店面奖励"},
      {"UPGRADESTORE", "店面升降级"},
      {"CHARGESMS", "短信充值"},
      {"CHARGEWXH", "会员版微信预约充值"},
      {"CHARGEADDWXH", "微信公众号会员版充值补缴"},
      {"REWARDWXH", "微信公众号会员版奖励"},
      {"DELETE", "撤销"},
  };
};

// The review state of a mass SMS.
enum class ExamineState { status_0, status_1, status_2, status_3 };
template <>
struct EnumTraits<ExamineState> {
  static constexpr const char* typeName = "ExamineState";
  static constexpr EnumEntry entries[] = {
      {"status_0", "未审核"}, {"status_1", "审核通过"}, {"status_2", "审核未通过"}, {"status_3", "审核失败"},
  };
};

// ---- look-ups and conversions

// The assign type with that name, QUEUE when none has it (bill lines name theirs).
AssignType assignTypeFindByName(const QString& name);
AssignType assignTypeFromJson(const QString& name);

// The leave type whose title is the whole text, LEAVE when none is (leave records carry titles).
LeaveType leaveTypeByName(const QString& title);

// The built-in payment kind with that id, or nothing.
std::optional<PaymentType> paymentTypeIdOf(qint64 id);

// The id of the pseudo payment of a bill settled on debt (`toOwConsumePayment` builds its record).
inline constexpr qint64 kOwConsumePaymentId = -999;

// The display text of a validity term; `value` is epoch ms for TIMESTAMP, else a count.
QString getTermDesc(std::optional<CustomerTerm> term, qint64 value, const QString& endSuffix = {},
                    const QString& endSuffix2 = {});

// The page kind named `pType` when it is offered in menu edition `edition`.
std::optional<WxMenuPTypeEnum> findPType(int edition, const QString& pType);

}  // namespace tallora
