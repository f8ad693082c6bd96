#pragma once

// The functions a user can bind to a function key (F1–F12, Ctrl+0–Ctrl+9). A value's name
// is also the name of the preference that holds the position of its bound key in the
// `SettingKeyCode` table.

#include <QString>
#include <optional>

#include "core/entity/home_item_entity.h"
#include "core/enums/enum_table.h"
#include "core/enums/functions.h"
#include "core/enums/setting.h"

namespace tallora {

// clang-format off
#define TALLORA_KEY_CODE_FUNCTIONS(X) \
  X(functionkey_open_bill, "开单") \
  X(functionkey_checkout, "结账") \
  X(functionkey_checkout_member, "会员结账") \
  X(functionkey_checkout_fast, "快速结账") \
  X(functionkey_add_member, "新增会员") \
  X(functionkey_recharge_member, "会员充值") \
  X(functionkey_member_manage, "会员管理") \
  X(functionkey_today_business, "今日营业") \
  X(functionkey_setting, "设置") \
  X(functionkey_service_manage, "服务项目管理") \
  X(functionkey_service_manage_store, "本店服务项目管理") \
  X(functionkey_position_manage, "员工职位管理") \
  X(functionkey_employee_manage, "员工管理") \
  X(functionkey_member_card_manage, "会员卡类型管理") \
  X(functionkey_add_subtract_manage, "加减项管理") \
  X(functionkey_recharge_activity_manage, "充值活动管理") \
  X(functionkey_pay_manage, "支付方式管理") \
  X(functionkey_card_recharge_manage, "办卡充值提成管理") \
  X(functionkey_employee_join_apply, "查看员工加入申请") \
  X(functionkey_clock_manage, "排钟管理") \
  X(functionkey_hand_manage, "手牌管理") \
  X(functionkey_room_manage, "房间管理") \
  X(functionkey_income_manage, "收支项管理") \
  X(functionkey_commodity_manage, "商品管理") \
  X(functionkey_commodity_manage_store, "本店商品管理") \
  X(functionkey_subscribe_manage, "预约管理") \
  X(functionkey_income_expense_manage, "收支管理") \
  X(functionkey_shift, "交接班") \
  X(functionkey_advance_salary, "工资预提") \
  X(functionkey_commodity_sale, "商品销售") \
  X(functionkey_query, "数据查询") \
  X(functionkey_statistics, "数据统计") \
  X(functionkey_wechat_customer_service_message, "微信客服消息")
// clang-format on

enum class KeyCodeFunction { TALLORA_KEY_CODE_FUNCTIONS(TALLORA_ENUMERATOR) };
template <>
struct EnumTraits<KeyCodeFunction> {
  static constexpr const char* typeName = "KeyCodeFunction";
  static constexpr EnumEntry entries[] = {TALLORA_KEY_CODE_FUNCTIONS(TALLORA_ENUM_ENTRY_TITLED)};
};

// The key bound when the user chose none.
SettingKeyCode keyCodeFunctionDefaultKey(KeyCodeFunction function);
// The route it opens, written as the route tables define it (some without "/").
QString keyCodeFunctionRoute(KeyCodeFunction function);

namespace KeyCodeFunctionExtension {
// Whether the signed-in user may use the function: most always; 新增会员 and 会员充值 with
// `ac`, 今日营业 with `vstat`, 工资预提 with `wppm`; the management functions only for a
// manager or the boss holding their right; 微信客服消息 only for the boss.
bool check(KeyCodeFunction function, const CatalogueAccess& access);
// The position in the `SettingKeyCode` table of the key the user bound to the function: the
// integer preference named after it, else the function's default key.
int boundKeyIndex(KeyCodeFunction function);
// The quick button of the main window for a function and the position of its bound key:
// none when the function has no default key or the user may not use it; the title carries
// the key's label in brackets ("开单[F1]"), the bare title when the bound key is NONE.
std::optional<HomeItem> findHomeItem(KeyCodeFunction function, int keyIndex,
                                     const CatalogueAccess& access);
}  // namespace KeyCodeFunctionExtension

}  // namespace tallora
