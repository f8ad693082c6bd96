/*
 * Pairs each enumerator with a name and a Chinese title, and adds two side tables: whether an
 * operation changes a single member, and which field and direction a sort order stands for.
 * Entries hold no enumerator value, so position is the only link, and a new enumerator needs its
 * entry at the same place in each table. The static_asserts compare only the lengths of the side
 * tables, so two swapped rows would still compile.
 */
#pragma once

// Client-side enumerations: operations announced on the event bus, weekdays, and the member
// list's sort orders and search conditions.

#include "core/enums/enum_traits.h"

namespace tallora {

// The operations that pages and change notifications announce on the event bus.
enum class OperationType {
  // The numeric values index kOperationUpdatesMember, so inserting an operation in the middle
  // shifts the flags of all that follow.
  DELETE, LOSS, UNLOSS, CHANGE, TRANSFER_OUT, TRANSFER_IN, CLEAR_PASSWORD, CLEAR_WX_PASSWORD,
  CLEAR_POINTS, GIVE_POINTS, CHANGE_WXH_TO_STORE_PAY_STATE, DELETE_ALL, REFRESH, CHANGE_GRADE,
  CONSUME_CHARGE_RE_PAY, CHARGE, MAIN_DISPLAY, SHOP_NAME, VDATE, REFRESH_MAIN_PAGE,
  REFRESH_MAIN_BOSS_BODY, REFRESH_QUICK_KEY, DELETE_SINGLE, BACK_MONEY, EMPTY,
};
template <>
struct EnumTraits<OperationType> {
  static constexpr const char* typeName = "OperationType";
  static constexpr EnumEntry entries[] = {
      {"DELETE", "删除"},
      {"LOSS", ""},
      {"UNLOSS", "解挂"},
      {"CHANGE", "换卡"},
      {"TRANSFER_OUT", "转出"},
      {"TRANSFER_IN", "转入"},
      {"CLEAR_PASSWORD", "清除密码"},
      {"CLEAR_WX_PASSWORD", "清除微信密码"},
      {"CLEAR_POINTS", "清除积分"},
      {"GIVE_POINTS", "赠送积分"},
      {"CHANGE_WXH_TO_STORE_PAY_STATE", "修改微信到店支付状态"},
      {"DELETE_ALL", "删除全部"},
      {"REFRESH", "刷新"},
      {"CHANGE_GRADE", "修改会员卡类型"},
      {"CONSUME_CHARGE_RE_PAY", "消费充值欠款还款"},
      {"CHARGE", "充值"},
      {"MAIN_DISPLAY", "主界面显示设置"},
      {"SHOP_NAME", "店铺名称"},
      {"VDATE", "会员延期"},
      {"REFRESH_MAIN_PAGE", "刷新主界面"},
      {"REFRESH_MAIN_BOSS_BODY", "刷新主界面内容我是老板"},
      {"REFRESH_QUICK_KEY", "刷新快捷键"},
      {"DELETE_SINGLE", "删除单个"},
      {"BACK_MONEY", "会员退费"},
      {"EMPTY", "空返回"},
  };
};
// True for the operations that change one member: a member list updates that member's row in
// place instead of reloading.
inline constexpr bool kOperationUpdatesMember[] = {
    false, true,  true,  true, true,  true,  true,  true, true,  true,  true, false, false,
    true,  true,  true,  false, false, true, false, false, false, true, true, false,
};
// Catches a flag forgotten for a new operation, which would otherwise make the lookup below read
// past the array.
static_assert(std::size(kOperationUpdatesMember) == enumCount<OperationType>());
// For example, CHARGE has index 15 and gives true, while REFRESH has index 12 and gives false.
// DELETE and DELETE_ALL are false, but DELETE_SINGLE is true.
constexpr bool operationUpdatesMember(OperationType op) {
  return kOperationUpdatesMember[enumIndex(op)];
}

// Counts from monday = 0 to sunday = 6, whereas QDate::dayOfWeek() runs from 1 to 7, so a
// conversion has to subtract one.
enum class DayEnum { monday, tuesday, wednesday, thursday, friday, saturday, sunday };
template <>
struct EnumTraits<DayEnum> {
  static constexpr const char* typeName = "DayEnum";
  static constexpr EnumEntry entries[] = {
      {"monday", "周一"}, {"tuesday", "周二"},  {"wednesday", "周三"}, {"thursday", "周四"},
      {"friday", "周五"}, {"saturday", "周六"}, {"sunday", "周日"},
  };
};

// The sort orders of the member list.
enum class CustomerOrderType {
  // Each key comes as an ascending and descending pair, in the same sequence as
  // kCustomerOrderInfo.
  SERIAL_ASC, SERIAL_DESC, PINYIN_ASC, PINYIN_DESC, VDATE_ASC, VDATE_DESC, CREATE_TIME_ASC,
  CREATE_TIME_DESC, LAST_CONSUME_TIME_ASC, LAST_CONSUME_TIME_DESC,
};
template <>
struct EnumTraits<CustomerOrderType> {
  static constexpr const char* typeName = "CustomerOrderType";
  static constexpr EnumEntry entries[] = {
      {"SERIAL_ASC", "按卡号从小到大"},
      {"SERIAL_DESC", "按卡号从大到小"},
      {"PINYIN_ASC", "按姓名拼音升序"},
      {"PINYIN_DESC", "按姓名拼音降序"},
      {"VDATE_ASC", "按会员有效期升序"},
      {"VDATE_DESC", "按会员有效期降序"},
      {"CREATE_TIME_ASC", "按会员创建时间升序"},
      {"CREATE_TIME_DESC", "按会员创建时间降序"},
      {"LAST_CONSUME_TIME_ASC", "按会员最近消费时间升序"},
      {"LAST_CONSUME_TIME_DESC", "按会员最近消费时间降序"},
  };
};
// Splits a sort order into the two parts of a request, so that both directions of a key share one
// field name.
struct CustomerOrderInfo {
  const char* field;  // the sort key sent as the order's field
  bool ascending;
};
inline constexpr CustomerOrderInfo kCustomerOrderInfo[] = {
    {"serial", true}, {"serial", false}, {"py", true},    {"py", false},    {"vdate", true},
    {"vdate", false}, {"cdate", true},   {"cdate", false}, {"ldate", true}, {"ldate", false},
};
static_assert(std::size(kCustomerOrderInfo) == enumCount<CustomerOrderType>());
// VDATE_DESC has index 5, which gives "vdate" here and false from customerOrderAscending(). The
// two calls belong together, since the field alone does not tell the direction.
inline QString customerOrderField(CustomerOrderType t) {
  return QString::fromLatin1(kCustomerOrderInfo[enumIndex(t)].field);
}
constexpr bool customerOrderAscending(CustomerOrderType t) {
  return kCustomerOrderInfo[enumIndex(t)].ascending;
}

// ---- member search conditions

enum class CustomerSeniorBirthdayType {
  // SPECIFIED_DATE needs a date that the enumerator does not carry; the other values are relative
  // to the current day.
  TODAY, TOMORROW, SPECIFIED_DATE, FUTURE_THREE_DAYS, FUTURE_FIVE_DAYS, FUTURE_SEVEN_DAYS,
};
template <>
struct EnumTraits<CustomerSeniorBirthdayType> {
  static constexpr const char* typeName = "CustomerSeniorBirthdayType";
  static constexpr EnumEntry entries[] = {
      {"TODAY", "今天"},
      {"TOMORROW", "明天"},
      {"SPECIFIED_DATE", "指定日期"},
      {"FUTURE_THREE_DAYS", "未来三天内"},
      {"FUTURE_FIVE_DAYS", "未来五天内"},
      {"FUTURE_SEVEN_DAYS", "未来一周内"},
  };
};

enum class CustomerSeniorSpecialType {
  // The IN_DAYS values and BALANCE_LESS_THAN_AMOUNT need a number of days or an amount supplied
  // beside the enumerator, while the debt values and NOT_CONSUME_IN_MONTH are complete by
  // themselves.
  HAS_CONSUME_DEBT, HAS_RECHARGE_DEBT, HAS_DEBT, NOT_CONSUME_IN_MONTH, NOT_CONSUME_IN_DAYS,
  NOT_CONSUME_IN_DAYS_AND_HAS_BALANCE, BALANCE_LESS_THAN_AMOUNT,
};
template <>
struct EnumTraits<CustomerSeniorSpecialType> {
  static constexpr const char* typeName = "CustomerSeniorSpecialType";
  static constexpr EnumEntry entries[] = {
      {"HAS_CONSUME_DEBT", "存在消费欠款的会员"},
      {"HAS_RECHARGE_DEBT", "存在充值欠款的会员"},
      {"HAS_DEBT", "存在欠款的会员"},
      {"NOT_CONSUME_IN_MONTH", "在一个月内未消费的会员"},
      {"NOT_CONSUME_IN_DAYS", "在指定天数内未消费的会员"},
      {"NOT_CONSUME_IN_DAYS_AND_HAS_BALANCE", "在指定天数内未消费且有余额的会员"},
      {"BALANCE_LESS_THAN_AMOUNT", "会员余额低于指定金额的会员"},
  };
};

// Only WILL_EXPIRE_IN_DAYS depends on a separate number of days; the month variant has its period
// fixed.
enum class CustomerSeniorVdateType { VALID, EXPIRED, WILL_EXPIRE_IN_MONTH, WILL_EXPIRE_IN_DAYS };
template <>
struct EnumTraits<CustomerSeniorVdateType> {
  static constexpr const char* typeName = "CustomerSeniorVdateType";
  static constexpr EnumEntry entries[] = {
      {"VALID", "有效会员"},
      {"EXPIRED", "过期会员"},
      {"WILL_EXPIRE_IN_MONTH", "将在一个月内过期的会员"},
      {"WILL_EXPIRE_IN_DAYS", "将在指定天数内过期的会员"},
  };
};

// Has no value for members of both kinds, so a search without this filter must be expressed
// outside the enum.
enum class CustomerSeniorWxBindType { ONLY_BIND_WX, ONLY_NOT_BIND_WX };
template <>
struct EnumTraits<CustomerSeniorWxBindType> {
  static constexpr const char* typeName = "CustomerSeniorWxBindType";
  static constexpr EnumEntry entries[] = {
      {"ONLY_BIND_WX", "仅查看已绑定微信的会员"},
      {"ONLY_NOT_BIND_WX", "仅查看未绑定微信的会员"},
  };
};

// Names only the comparison; the operands are kept elsewhere. GE and LE include equality, GT and
// LT do not.
enum class InequalityType { GT, GE, LT, LE, EQ, NE };
template <>
struct EnumTraits<InequalityType> {
  static constexpr const char* typeName = "InequalityType";
  static constexpr EnumEntry entries[] = {
      {"GT", "大于"}, {"GE", "大于等于"}, {"LT", "小于"}, {"LE", "小于等于"}, {"EQ", "等于"}, {"NE", "不等于"},
  };
};

}  // namespace tallora
