/*
 * Decides what the phone and desktop main screens may offer a user, and turns a bindable key into
 * Qt key and modifier values. The phone tiles sit in one constant table, which
 * phoneMainDisplayInfo reads by enumerator position and the route and icon lookups build on.
 * Whether a tile is allowed is decided apart from that table, from the role, rights and store
 * options the caller passes in. No mutable state is kept, so calls need no order.
 */
#include "core/enums/setting.h"

#include <QtCore/qnamespace.h>

namespace tallora {

namespace {

// clang-format off
constexpr PhoneMainDisplayInfo kPhoneTiles[] = {
    {"A1", "/WorkWorkEdit", "main/开单", true},
    {"A2", "/ConsumeEdit?type=0", "main/结账", true},
    {"A5", "/ConsumeEdit?type=1", "main/会员结账", true},
    {"A4", "/CustomerMain", "main/会员查询", true},
    {"A31", "__tlq_pravel_miniprogram__", "main/微信营销", true},
    {"A30", "/RemoteMain", "main/会员高级查询", true},
    {"A3", "/CustomerCreateAndCharge", "main/新增会员", true},
    {"A21", "/ChargeActivityAdd", "main/会员充值", true},
    {"A9", "/TempConsumeAdd", "main/快速结账", true},
    {"A10", "/WorkOrderMain", "main/工单管理", true},
    {"A11", "/ReservationMain", "main/预约管理", true},
    {"A16", "/balanceManage", "main/收支管理", true},
    {"A20", "/CustomerSeniorSearch?search=true", "main/会员高级查询", false},
    {"A17", "/goodsSelling", "main/商品销售", true},
    {"A8", "/CustomerMassSms", "main/群发短信", false},
    {"A7", "/WxMarketingList", "main/微信营销", true},
    {"A6", "/WxKfUserMain", "main/微信客服", true},
    {"A22", "/AddMinusItemList", "main/加减项管理", true},
    {"A29", "/CasesMain", "main/交接班管理", true},
    {"A12", "/LoanMain", "main/工资预提管理", true},
    {"A13", "/PayrollMain", "main/工资发放管理", true},
    {"A14", "/DutyMain", "main/交接班管理", true},
    {"A15", "/GroupCardAdd", "main/单位集体开卡", false},
    {"A18", "/queue2Turn", "main/开始今日排钟", true},
    {"A19", "/customerToday", "tab/生日会员", true},
    {"A23", "/WorkWorkEdit?isBvBatch=true", "main/批量开单", true},
    {"A24", "/yuYueShouPai", "main/手牌类别", true},
    {"A25", "WechatQrCode", "main/微信二维码", true},
    {"A26", "/AuditBusiness", "main/开始今日排钟", true},
    {"A27", "/workDetailOrder", "main/员工", true},
    {"A28", "/handCardStatus", "main/手牌类别", true},
};
// clang-format on
static_assert(rowsFollowEnum<PhoneMainDisplayEnum>(kPhoneTiles));

// The one account that never gets the mass SMS tile.
constexpr qint64 kAccountWithoutMassSms = 4080;

bool isFrontRole(RoleEnum role) {
  return role == RoleEnum::MANAGER || role == RoleEnum::BOSS || role == RoleEnum::CASHIER;
}

}  // namespace

// Position picks the row: A5 is the third enumerator and so gets the third row. A new tile must go
// in at the same place in the enum list and in the table.
const PhoneMainDisplayInfo& phoneMainDisplayInfo(PhoneMainDisplayEnum tile) {
  return kPhoneTiles[enumIndex(tile)];
}
QString phoneMainDisplayRoute(PhoneMainDisplayEnum tile) {
  return QString::fromUtf8(phoneMainDisplayInfo(tile).route);
}
QString phoneMainDisplayIcon(PhoneMainDisplayEnum tile) {
  return QString::fromUtf8(phoneMainDisplayInfo(tile).icon);
}
QString phoneMainDisplaySecondIcon(PhoneMainDisplayEnum) { return QStringLiteral("main/开单"); }

bool PhoneMainDisplayEnumExtension::check(PhoneMainDisplayEnum tile, const PhoneTileAccess& access) {
  using T = PhoneMainDisplayEnum;
  // Tiles that need a right, a role or an option have a case here; a tile without one, such as A1,
  // falls to the default and is allowed for everyone.
  switch (tile) {
    case T::A3: return access.holds(AllAuth::ac);
    case T::A24: return access.isBv;
    case T::A6:
    case T::A7: return access.role == RoleEnum::BOSS;
    case T::A31: return access.holds(AllAuth::prv);
    case T::A8:
      // accountId is optional, and an empty optional compares unequal to a number, so a boss whose
      // account id is not set still gets the tile.
      return access.role == RoleEnum::BOSS && access.accountId != kAccountWithoutMassSms;
    case T::A12: return access.holds(AllAuth::wppm);
    case T::A13: return isFrontRole(access.role) && access.holds(AllAuth::epr);
    case T::A15: return access.holds(AllAuth::abc);
    case T::A18: return isFrontRole(access.role) && !access.queueEverydayResetEnabled;
    case T::A20: return access.holds(AllAuth::ceq);
    case T::A26: return access.holds(AllAuth::vstat);
    case T::A28: return access.tokenEnabled;
    case T::A30: return access.linkageShow;
    default: return true;
  }
}

std::optional<PcListDisplayEnum> pcListDisplayInTitle(const QString& text) {
  // Titles are tried in enum order, so a text that holds two of them gives the earlier enumerator.
  for (PcListDisplayEnum e : enumValues<PcListDisplayEnum>())
    if (text.contains(enumTitle(e))) return e;
  return std::nullopt;
}

bool pcAddCustomerDisplayShownByDefault(PcAddCustomerDisplayEnum control) {
  using C = PcAddCustomerDisplayEnum;
  return control == C::A2 || control == C::A3 || control == C::A8 || control == C::A9 ||
         control == C::A10;
}

QString settingKeyCodeLabel(SettingKeyCode key) { return enumTitle(key); }

int settingKeyCodeQtKey(SettingKeyCode key) {
  const int code = settingKeyCodeCode(key);
  // NONE has code 0 and has to leave here, or the F-key formula below would give Key_F1 - 1.
  if (key == SettingKeyCode::NONE) return 0;
  // Relies on Qt numbering its F keys, and likewise its digit keys, consecutively: F5 has code 5
  // and gives Key_F1 + 4. CTRL_3 has code 16, CTRL_0 13, so the last line gives Key_0 + 3.
  if (code <= settingKeyCodeCode(SettingKeyCode::F12)) return Qt::Key_F1 + (code - 1);
  return Qt::Key_0 + (code - settingKeyCodeCode(SettingKeyCode::CTRL_0));
}

int settingKeyCodeQtModifiers(SettingKeyCode key) {
  // Works because the Ctrl entries close the enum; a plain key added after CTRL_9 would wrongly
  // get the Ctrl modifier.
  return settingKeyCodeCode(key) >= settingKeyCodeCode(SettingKeyCode::CTRL_0)
             ? static_cast<int>(Qt::ControlModifier)
             : static_cast<int>(Qt::NoModifier);
}

}  // namespace tallora
