/*
 * Keeps one constant table with the default key, route and access rule of each bindable function,
 * and builds the main window's quick button from it. The enumerator's position picks the row, and
 * check() applies that row's role and right to the access passed in. findHomeItem() runs check()
 * and then labels the button with the key position it is given; it does not read the preference
 * itself, which is what boundKeyIndex() is for.
 */
#include "core/enums/key_code_function.h"

#include "core/utils/prefs/look_prefs.h"

namespace tallora {
namespace {

struct Row {
  // Repeats the enumerator's name; the lookups below go by position and never read it.
  const char* name;
  // Also decides whether the function can have a quick button at all: NONE rules it out in
  // findHomeItem().
  SettingKeyCode defaultKey;
  const char* route;
  // Needed right; none for the functions everybody may use.
  std::optional<AllAuth> right;
  // Adds to `right` rather than replacing it: a boss without the code is still refused.
  bool managersOnly;  // the manager and the boss
  // Settles the answer alone: check() returns before it looks at `right`.
  bool bossOnly;
};

using K = SettingKeyCode;
// clang-format off
constexpr Row kRows[] = {
    {"functionkey_open_bill", K::F1, "/WorkWorkEdit", std::nullopt, false, false},
    {"functionkey_checkout", K::F2, "/ConsumeEdit?type=0", std::nullopt, false, false},
    {"functionkey_checkout_member", K::F3, "/ConsumeEdit?type=1", std::nullopt, false, false},
    {"functionkey_checkout_fast", K::F4, "/TempConsumeAdd", std::nullopt, false, false},
    {"functionkey_add_member", K::F5, "/CustomerCreateAndCharge", AllAuth::ac, false, false},
    {"functionkey_recharge_member", K::F6, "/ChargeActivityAdd", AllAuth::cr, false, false},
    {"functionkey_member_manage", K::F7, "/CustomerMain", std::nullopt, false, false},
    {"functionkey_today_business", K::F8, "/AuditBusiness", AllAuth::vstat, false, false},
    {"functionkey_setting", K::F9, "/StoreSetting", std::nullopt, false, false},
    {"functionkey_service_manage", K::NONE, "/ServiceMain", AllAuth::easm, true, false},
    {"functionkey_service_manage_store", K::NONE, "/StoreServiceMain", AllAuth::sm, true, false},
    {"functionkey_position_manage", K::NONE, "/PositionSetting", AllAuth::etm, true, false},
    {"functionkey_employee_manage", K::NONE, "/EmployeeMain", AllAuth::em, true, false},
    {"functionkey_member_card_manage", K::NONE, "/CustomerMainList", AllAuth::cgm, true, false},
    {"functionkey_add_subtract_manage", K::NONE, "/AddMinusItemList", AllAuth::asm_, true, false},
    {"functionkey_recharge_activity_manage", K::NONE, "/RechargeActivityMain", AllAuth::cam, true, false},
    {"functionkey_pay_manage", K::NONE, "/PaymentTypeMain", AllAuth::pm, true, false},
    {"functionkey_card_recharge_manage", K::NONE, "/CardDeductEdit", AllAuth::ccdm, true, false},
    {"functionkey_employee_join_apply", K::NONE, "ApplicationMain", AllAuth::ea, true, false},
    {"functionkey_clock_manage", K::NONE, "TurnQueueMain", AllAuth::wqm, true, false},
    {"functionkey_hand_manage", K::NONE, "TokenMain", AllAuth::wts, true, false},
    {"functionkey_room_manage", K::NONE, "RoomMain", AllAuth::rms, true, false},
    {"functionkey_income_manage", K::NONE, "/BalanceList", AllAuth::bm, true, false},
    {"functionkey_commodity_manage", K::NONE, "GoodsMain", AllAuth::gm, true, false},
    {"functionkey_commodity_manage_store", K::NONE, "StoreGoodsMain", AllAuth::sgm, true, false},
    {"functionkey_subscribe_manage", K::NONE, "/ReservationMain", std::nullopt, false, false},
    {"functionkey_income_expense_manage", K::NONE, "/balanceManage", std::nullopt, false, false},
    {"functionkey_shift", K::NONE, "/DutyMain", std::nullopt, false, false},
    {"functionkey_advance_salary", K::NONE, "/LoanMain", AllAuth::wppm, false, false},
    {"functionkey_commodity_sale", K::NONE, "/goodsSelling", std::nullopt, false, false},
    {"functionkey_query", K::F10, "/data_search_page", std::nullopt, false, false},
    {"functionkey_statistics", K::F11, "/data_statistics_page", std::nullopt, false, false},
    {"functionkey_wechat_customer_service_message", K::NONE, "/WxKfUserMain", std::nullopt, false, true},
};
// clang-format on
static_assert(rowsFollowEnum<KeyCodeFunction>(kRows));

// Indexes by position without a search, so a row out of place would hand a function another one's
// route and right.
const Row& row(KeyCodeFunction f) { return kRows[enumIndex(f)]; }

}  // namespace

SettingKeyCode keyCodeFunctionDefaultKey(KeyCodeFunction function) { return row(function).defaultKey; }

QString keyCodeFunctionRoute(KeyCodeFunction function) {
  return QString::fromUtf8(row(function).route);
}

namespace KeyCodeFunctionExtension {

bool check(KeyCodeFunction function, const CatalogueAccess& access) {
  const Row& r = row(function);
  // Must come before the right test, because a boss-only row carries no right and would otherwise
  // pass for every role.
  if (r.bossOnly) return access.role == RoleEnum::BOSS;
  if (r.managersOnly && access.role != RoleEnum::MANAGER && access.role != RoleEnum::BOSS) return false;
  // A row without a right passes here. For functionkey_room_manage, a manager gets this far and
  // still needs `rms`; with no hasAuth callback set, holds() is false and the function is refused.
  return !r.right || access.holds(*r.right);
}

int boundKeyIndex(KeyCodeFunction function) {
  // The fallback is a table position, not a key code: functionkey_checkout falls back to the
  // position of F2.
  const qint64 ownDefault = enumIndex(keyCodeFunctionDefaultKey(function));
  return static_cast<int>(SpUtil::get(Prefs::functionKey.at(enumNameQ(function), ownDefault)));
}

std::optional<HomeItem> findHomeItem(KeyCodeFunction function, int keyIndex,
                                     const CatalogueAccess& access) {
  // Tests the default key, not the bound one, so functionkey_shift gets no button even after the
  // user binds a key to it.
  if (keyCodeFunctionDefaultKey(function) == SettingKeyCode::NONE || !check(function, access))
    return std::nullopt;
  // The position may come from a stored preference, so it can fail to name a key; the title then
  // stays bare, as for NONE.
  const auto key = enumAt<SettingKeyCode>(keyIndex);
  HomeItem item;
  const QString title = enumTitle(function);
  item.title = !key || *key == SettingKeyCode::NONE
                   ? title
                   : title + QStringLiteral("[") + settingKeyCodeLabel(*key) + QStringLiteral("]");
  // The route depends on the function alone, so rebinding a key changes the label but not the page
  // opened.
  item.routeName = keyCodeFunctionRoute(function);
  item.type = 0;
  return item;
}

}  // namespace KeyCodeFunctionExtension

}  // namespace tallora
