#pragma once

// What the main screens can show, and the keys a function key can be bound to.

#include "core/enums/functions.h"

namespace tallora {

// clang-format off
#define TALLORA_PHONE_MAIN_DISPLAY(X) \
  X(A1, "开单") \
  X(A2, "结账") \
  X(A5, "会员结账") \
  X(A4, "会员管理") \
  X(A31, "Pravel") \
  X(A30, "远程联动") \
  X(A3, "新增会员") \
  X(A21, "会员充值") \
  X(A9, "快速结账") \
  X(A10, "工单管理") \
  X(A11, "预约管理") \
  X(A16, "收支管理") \
  X(A20, "会员高级查询") \
  X(A17, "商品销售") \
  X(A8, "群发短信") \
  X(A7, "微信营销") \
  X(A6, "微信客服") \
  X(A22, "加减项管理") \
  X(A29, "病历管理") \
  X(A12, "工资预提管理") \
  X(A13, "工资发放管理") \
  X(A14, "交接班") \
  X(A15, "单位集体办卡") \
  X(A18, "开始今日排钟") \
  X(A19, "今日生日会员") \
  X(A23, "批量开单") \
  X(A24, "预派手牌") \
  X(A25, "微信二维码") \
  X(A26, "今日营业") \
  X(A27, "员工上下钟记录") \
  X(A28, "手牌状态")
// clang-format on

// The tiles of the phone-size main screen.
enum class PhoneMainDisplayEnum { TALLORA_PHONE_MAIN_DISPLAY(TALLORA_ENUMERATOR) };
template <>
struct EnumTraits<PhoneMainDisplayEnum> {
  static constexpr const char* typeName = "PhoneMainDisplayEnum";
  static constexpr EnumEntry entries[] = {TALLORA_PHONE_MAIN_DISPLAY(TALLORA_ENUM_ENTRY_TITLED)};
};

struct PhoneMainDisplayInfo {
  const char* name;
  const char* route;
  const char* icon;
  bool shownByDefault;  // until the user has saved a choice for the tile
};

const PhoneMainDisplayInfo& phoneMainDisplayInfo(PhoneMainDisplayEnum tile);
QString phoneMainDisplayRoute(PhoneMainDisplayEnum tile);
QString phoneMainDisplayIcon(PhoneMainDisplayEnum tile);
// The second image name every tile carries; nothing shows it.
QString phoneMainDisplaySecondIcon(PhoneMainDisplayEnum tile);

// What the tile check reads besides the role and rights, taken at the moment of the call.
struct PhoneTileAccess : CatalogueAccess {
  bool isBv = false;                      // GlobalInfo::isBv, the chain edition
  std::optional<qint64> accountId;        // the signed-in account's id
  bool queueEverydayResetEnabled = true;  // store option QUEUE_EVERYDAY_RESET_ENABLE
  bool tokenEnabled = false;              // store option ENABLE_TOKEN
  bool linkageShow = false;               // preference "menu_function_linkage_show"
};

namespace PhoneMainDisplayEnumExtension {
// Whether the user may see the tile at all; the saved choice or shownByDefault decides the rest.
bool check(PhoneMainDisplayEnum tile, const PhoneTileAccess& access);
}  // namespace PhoneMainDisplayEnumExtension

// The buttons of the desktop main screen; A10 is not used.
enum class PcMainDisplayEnum { A1, A2, A3, A4, A5, A6, A7, A8, A9, A11, A12 };
template <>
struct EnumTraits<PcMainDisplayEnum> {
  static constexpr const char* typeName = "PcMainDisplayEnum";
  static constexpr EnumEntry entries[] = {
      {"A1", "开单"},     {"A2", "结账"},     {"A3", "会员结账"}, {"A4", "快速结账"},
      {"A5", "新增会员"}, {"A6", "会员充值"}, {"A7", "会员管理"}, {"A8", "今日营业"},
      {"A9", "设置"},     {"A11", "数据查询"}, {"A12", "数据统计"},
  };
};

// The lists of the desktop home screen.
enum class PcListDisplayEnum { A1, A2, A3, A4, A5 };
template <>
struct EnumTraits<PcListDisplayEnum> {
  static constexpr const char* typeName = "PcListDisplayEnum";
  static constexpr EnumEntry entries[] = {
      {"A1", "当前排钟状态"}, {"A2", "当前工单列表"}, {"A3", "预约用户列表"},
      {"A4", "今日生日会员"}, {"A5", "当前房间床位"},
  };
};

// The first list switch whose title the text contains ("当前排钟状态[Q]" gives A1).
std::optional<PcListDisplayEnum> pcListDisplayInTitle(const QString& text);

// The fields of the member information panel.
enum class PcCustomerDisplayEnum { A1, A2, A3, A4, A5, A6 };
template <>
struct EnumTraits<PcCustomerDisplayEnum> {
  static constexpr const char* typeName = "PcCustomerDisplayEnum";
  static constexpr EnumEntry entries[] = {
      {"A1", "会员卡号"},   {"A2", "会员积分"},   {"A3", "会员手机号"},
      {"A4", "会员状态"},   {"A5", "会员有效期"}, {"A6", "会员微信绑定状态"},
  };
};

// The controls of the add-member window.
enum class PcAddCustomerDisplayEnum { A1, A2, A3, A4, A5, A6, A7, A8, A9, A10 };
template <>
struct EnumTraits<PcAddCustomerDisplayEnum> {
  static constexpr const char* typeName = "PcAddCustomerDisplayEnum";
  static constexpr EnumEntry entries[] = {
      {"A1", "会员生日"}, {"A2", "会员性别"}, {"A3", "会员密码"},     {"A4", "微信绑定密码"},
      {"A5", "身份证号码"}, {"A6", "家庭地址"}, {"A7", "单位名称"}, {"A8", "备注"},
      {"A9", "是否接受短信"}, {"A10", "卡号"},
  };
};
bool pcAddCustomerDisplayShownByDefault(PcAddCustomerDisplayEnum control);

// The keys a function key can be bound to. The preferences store a key by its position, which
// is also its `code`; the title is the key's label.
enum class SettingKeyCode {
  NONE, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  CTRL_0, CTRL_1, CTRL_2, CTRL_3, CTRL_4, CTRL_5, CTRL_6, CTRL_7, CTRL_8, CTRL_9,
};
template <>
struct EnumTraits<SettingKeyCode> {
  static constexpr const char* typeName = "SettingKeyCode";
  static constexpr EnumEntry entries[] = {
      {"NONE", "无"},          {"F1", "F1"},           {"F2", "F2"},           {"F3", "F3"},
      {"F4", "F4"},            {"F5", "F5"},           {"F6", "F6"},           {"F7", "F7"},
      {"F8", "F8"},            {"F9", "F9"},           {"F10", "F10"},         {"F11", "F11"},
      {"F12", "F12"},          {"CTRL_0", "Ctrl+0"},   {"CTRL_1", "Ctrl+1"},   {"CTRL_2", "Ctrl+2"},
      {"CTRL_3", "Ctrl+3"},    {"CTRL_4", "Ctrl+4"},   {"CTRL_5", "Ctrl+5"},   {"CTRL_6", "Ctrl+6"},
      {"CTRL_7", "Ctrl+7"},    {"CTRL_8", "Ctrl+8"},   {"CTRL_9", "Ctrl+9"},
  };
};

constexpr int settingKeyCodeCode(SettingKeyCode key) { return enumIndex(key); }
QString settingKeyCodeLabel(SettingKeyCode key);
// The toolkit's key (a Qt::Key value) and modifiers (Qt::KeyboardModifiers) of the bindable
// key: F1-F12 alone, Ctrl with a digit of the main keyboard; 0 and no modifier for NONE.
int settingKeyCodeQtKey(SettingKeyCode key);
int settingKeyCodeQtModifiers(SettingKeyCode key);

}  // namespace tallora
