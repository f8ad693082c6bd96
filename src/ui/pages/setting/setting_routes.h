/*
 * Ties each page of the settings area to a path and to the typed arguments it opens with. A route
 * struct names its path and page class, holds the arguments as defaulted members, and says through
 * keys() which members travel as named text keys and through object() which one travels as a whole
 * object. registerSettingRoutes hands the structs to addRoute one by one, adding a condition there
 * where a route has one. The option pages of the hub share one template, which finds its path by
 * page type and puts the rights check in front of the page.
 */
#pragma once

// The routes of the store-settings hub, its pages and the store administration
// (typed_route.h). `action` is a page's mode: 0 add, 1 edit, 2 view; the rows of the pages that
// open in view mode pass it themselves.

#include <QList>
#include <QString>
#include <optional>

#include "core/entity/page_arguments.h"
#include "core/entity/use_instructions_entity.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelto/announcement_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/routes/typed_route.h"

namespace tallora {

// Declarations are enough here, since a route only names its page as a type. The page headers
// include this header for their constructor argument, so including them back would make a circle;
// setting_routes.cpp includes them before it registers the routes.
class AccountLogPage;
class AliasPriceEditPage;
class AliasStoreMainPage;
class AliasStoreServicePricePage;
class AnnouncementEditPage;
class AnnouncementMainPage;
class BgColorPage;
class ChangeAuthPhoneCodePage;
class FeedBackPage;
class SetSecurePhonePage;
class SettingBasicEditPage;
class SettingCustomerNotifyEditPage;
class SettingCustomerOperationEditPage;
class SettingCustomerTipEditPage;
class SettingCustomerValidEditPage;
class SettingDisplayMainPage;
class SettingKeyCodeEditPage;
class SettingOtherEditPage;
class SettingPrintEditPage;
class SettingRemoteEditPage;
class SettingVoiceEditPage;
class SettingWorkOrderEditPage;
class SettingWxEditPage;
class SysNoticeChildPage;
class BossMainPage;
class BranchShopEditPage;
class BranchShopManage;
class ChangeLoginCodePage;
class ContactUsPage;
class DataRecoveryMainPage;
class ExportTlqPage;
class ForgetPasswordPage;
class ImportDataPage;
class MyInfoEditPage;
class SearchModeSettingPage;
class SettingDisplayEditPage;
class SoftWareUpdateLog;
class StoreFinancePage;
class StoreMainPage;
class StoreManagerMainPage;
class StoreSettingPage;
class SysNoticeMainPage;
class ThemePage;
class TlqInfoPage;
class UseInstructionsEditPage;
class UseInstructionsMainPage;
class WxQrCodePage;

// The plainest form of a route: no members, so neither keys() nor object() is needed.
struct BgColorRoute {
  static constexpr const char* path = "/updateBvBgColor";
  using Page = BgColorPage;
};

// The struct holds no condition of its own. registerSettingRoutes adds it: the route is registered
// with onlyWhen and a test that GlobalInfo::role is BOSS.
struct BossMainRoute {
  static constexpr const char* path = "/IAmBoss";
  using Page = BossMainPage;
};

struct ThemeRoute {
  static constexpr const char* path = "/ThemeMain";
  using Page = ThemePage;
};

// The store list: to pick one (`select`), among every store or only the others (`all`).
struct StoreMainRoute {
  // Has no leading slash, unlike "/StoreManager" below. The spelling is part of the path, so refer
  // to this constant instead of typing the text again.
  static constexpr const char* path = "StoreMain";
  using Page = StoreMainPage;
  // With both defaults the page is opened over every store and not for picking one.
  bool select = false;
  bool all = true;
  static QList<RouteField<StoreMainRoute>> keys() {
    // The key is a string of its own beside the member pointer: renaming the member leaves the key
    // as it was, and renaming the key changes what callers have to pass.
    return {routeKey("select", &StoreMainRoute::select),
            routeKey("all", &StoreMainRoute::all)};
  }
};

struct StoreManagerRoute {
  static constexpr const char* path = "/StoreManager";
  using Page = StoreManagerMainPage;
};

struct AnnouncementListRoute {
  static constexpr const char* path = "/AnnouncementList";
  using Page = AnnouncementMainPage;
};

struct AnnouncementEditRoute {
  static constexpr const char* path = "/AnnouncementEdit";
  using Page = AnnouncementEditPage;
  // The mode and the record go together: the defaults are add mode with an empty announcement,
  // while an edit has to set both the mode and the record to work on.
  PageMode action = PageMode::kAdd;
  AnnouncementEntity announcement{};
  static QList<RouteField<AnnouncementEditRoute>> keys() {
    // Only the mode is a text key; the announcement is a structured record and goes through
    // object() instead.
    return {routeKey("action", &AnnouncementEditRoute::action)};
  }
  static RouteObject<AnnouncementEditRoute> object() { return routeObject(&AnnouncementEditRoute::announcement); }
};

struct SysNoticeListRoute {
  static constexpr const char* path = "/SysNoticeList";
  using Page = SysNoticeMainPage;
};

// One notice; none: an empty one.
struct SysNoticeContentRoute {
  static constexpr const char* path = "/SysNoticeContent";
  using Page = SysNoticeChildPage;
  // Optional so that "no notice given" stays distinct from a notice whose fields happen to be
  // empty.
  std::optional<SysNoticeEntity> notice{};
  static RouteObject<SysNoticeContentRoute> object() {
    // The reader is named because the member is an optional; the plain routeObject(member) form
    // used for announcements is for a member that holds the entity itself.
    return routeObject(&SysNoticeContentRoute::notice, objectOrNone<SysNoticeEntity>());
  }
};

struct AliasStoreMainRoute {
  static constexpr const char* path = "/AliasStoreMain";
  using Page = AliasStoreMainPage;
};

// A partner store's services: its id and its name.
struct AliasStoreServiceMainRoute {
  static constexpr const char* path = "/AliasStoreServiceMain";
  using Page = AliasStoreServicePricePage;
  // The two arguments travel differently: the id as the key "aliasId", the name as the route's
  // object.
  qint64 aliasId = 0;
  QString partnerName{};
  static QList<RouteField<AliasStoreServiceMainRoute>> keys() {
    return {routeKey("aliasId", &AliasStoreServiceMainRoute::aliasId)};
  }
  static RouteObject<AliasStoreServiceMainRoute> object() {
    // textArgs() is passed because this object is a bare string and not an entity; the phone
    // number of ForgetPasswordRoute is handled the same way.
    return routeObject(&AliasStoreServiceMainRoute::partnerName, textArgs());
  }
};

// A partner's price of one service: the record's title and list besides the two ids.
struct AliasStorePriceEditRoute {
  static constexpr const char* path = "/AliasStorePriceEdit";
  using Page = AliasPriceEditPage;
  qint64 serviceId = 0;
  qint64 bossId = 0;
  PriceEditEntity args{};
  static QList<RouteField<AliasStorePriceEditRoute>> keys() {
    return {routeKey("serviceId", &AliasStorePriceEditRoute::serviceId),
            routeKey("bossId", &AliasStorePriceEditRoute::bossId)};
  }
  static RouteObject<AliasStorePriceEditRoute> object() {
    // Uses requiredObject where the other entity routes take the default reader or objectOrNone:
    // the two ids alone do not describe the price to edit.
    return routeObject(&AliasStorePriceEditRoute::args, requiredObject<PriceEditEntity>());
  }
};

struct DataRecoveryMainRoute {
  static constexpr const char* path = "DataRecoveryMain";
  using Page = DataRecoveryMainPage;
};

// The deleted records of one kind (recoveryKind: the employees' for an id not in the table);
// the kind picks the list's class.
struct DataRecoveryListRoute {
  static constexpr const char* path = "DataRecoveryList";
  // There is no Page alias because no single class fits: the list's class depends on the id. The
  // route therefore gives its page name as text and makes the widget itself in build().
  static constexpr const char* pageName = "DataRecoveryListPage";
  // Selects the kind of record, not a single record.
  int id = 0;
  static QList<RouteField<DataRecoveryListRoute>> keys() { return {routeKey("id", &DataRecoveryListRoute::id)}; }
  // Takes the whole route because the id has to be known before the class can be chosen. The
  // registration adds a condition on the right dr.
  static QWidget* build(const DataRecoveryListRoute& route);  // data_recovery_pages.cpp
};

// The page shown in place of an option page whose hub rights do not hold (store_setting_page.cpp):
// "无此权限"; null when they hold.
QWidget* settingOptionRefused(const QString& route);

// The path of the hub's option page P.
template <class P>
inline constexpr const char* settingOptionPath = nullptr;
// Each option page needs its own specialization. The general template is nullptr, so a page left
// out still compiles but its SettingOptionRoute has a null path. Keep the specializations above
// the template that reads them, since a specialization must be declared before its first use.
template <>
inline constexpr const char* settingOptionPath<SettingCustomerTipEditPage> = "SettingCustomerTipMain";
template <>
inline constexpr const char* settingOptionPath<SettingCustomerValidEditPage> = "SettingCustomerValidMain";
template <>
inline constexpr const char* settingOptionPath<SettingCustomerOperationEditPage> = "SettingCustomerOperationMain";
template <>
inline constexpr const char* settingOptionPath<SettingCustomerNotifyEditPage> = "SettingCustomerNotifyMain";
template <>
inline constexpr const char* settingOptionPath<SettingWorkOrderEditPage> = "SettingWorkOrderMain";
// Page names and paths do not follow one pattern: SettingPrintEditPage goes with
// "SettingPrinterMain", SettingBasicEditPage with "SettingBaseMain" and SettingRemoteEditPage with
// "RemoteSettingMain". A path cannot be worked out from the class name, which is why this table is
// written out.
template <>
inline constexpr const char* settingOptionPath<SettingPrintEditPage> = "SettingPrinterMain";
template <>
inline constexpr const char* settingOptionPath<SettingVoiceEditPage> = "SettingVoiceMain";
template <>
inline constexpr const char* settingOptionPath<SettingOtherEditPage> = "SettingOtherMain";
template <>
inline constexpr const char* settingOptionPath<SettingKeyCodeEditPage> = "SettingKeyCodeMain";
template <>
inline constexpr const char* settingOptionPath<SettingBasicEditPage> = "SettingBaseMain";
template <>
inline constexpr const char* settingOptionPath<SettingRemoteEditPage> = "RemoteSettingMain";
// This is the display settings' main page. The page for a single display type is no option page of
// this table; it has its own SettingDisplayEditRoute.
template <>
inline constexpr const char* settingOptionPath<SettingDisplayMainPage> = "SettingDisplayMain";
template <>
inline constexpr const char* settingOptionPath<SettingWxEditPage> = "SettingWxMain";

// An option page of the store-settings hub: the quick search's setting to look for (none:
// every option). It opens by the hub's rights for it however it is reached; without them
// "无此权限" stands in its place.
template <class P>
struct SettingOptionRoute {
  // Looked up by the page type, so SettingOptionRoute<SettingVoiceEditPage>::path is
  // "SettingVoiceMain" and the path is spelled in one place only.
  static constexpr const char* path = settingOptionPath<P>;
  using Page = P;
  // The page receives it through its constructor's route argument; the voice page, for example,
  // hands search.searchKey on to its base class. A default-made value is the case of no particular
  // setting.
  SettingSearchData search{};
  static RouteObject<SettingOptionRoute> object() { return routeObject(&SettingOptionRoute::search); }
  // The result replaces the page when it is not null; null means the rights hold and the page may
  // be built. As it sits in the template, a page that gets its route through an alias below has
  // the check without adding code of its own.
  static QWidget* refused(const QString& route) { return settingOptionRefused(route); }
};

using SettingCustomerTipRoute = SettingOptionRoute<SettingCustomerTipEditPage>;
using SettingCustomerValidRoute = SettingOptionRoute<SettingCustomerValidEditPage>;
using SettingCustomerOperationRoute = SettingOptionRoute<SettingCustomerOperationEditPage>;
using SettingCustomerNotifyRoute = SettingOptionRoute<SettingCustomerNotifyEditPage>;
using SettingWorkOrderRoute = SettingOptionRoute<SettingWorkOrderEditPage>;
using SettingPrinterRoute = SettingOptionRoute<SettingPrintEditPage>;
using SettingVoiceRoute = SettingOptionRoute<SettingVoiceEditPage>;
using SettingOtherRoute = SettingOptionRoute<SettingOtherEditPage>;
using SettingKeyCodeRoute = SettingOptionRoute<SettingKeyCodeEditPage>;
using SettingBaseRoute = SettingOptionRoute<SettingBasicEditPage>;
using RemoteSettingRoute = SettingOptionRoute<SettingRemoteEditPage>;
using SettingDisplayRoute = SettingOptionRoute<SettingDisplayMainPage>;
using SettingWxRoute = SettingOptionRoute<SettingWxEditPage>;

struct WechatQrCodeRoute {
  static constexpr const char* path = "WechatQrCode";
  using Page = WxQrCodePage;
};

struct SettingDisplayEditRoute {
  static constexpr const char* path = "SettingDisplayEdit";
  using Page = SettingDisplayEditPage;
  // Says which display setting the page edits and travels as the key "type"; without a value set
  // by the caller it is 0.
  int type = 0;
  static QList<RouteField<SettingDisplayEditRoute>> keys() {
    return {routeKey("type", &SettingDisplayEditRoute::type)};
  }
};

// The hub itself takes no arguments. The pages it leads to are the SettingOptionRoute aliases
// above.
struct StoreSettingRoute {
  static constexpr const char* path = "/StoreSetting";
  using Page = StoreSettingPage;
};

struct BranchManageRoute {
  static constexpr const char* path = "/branchManage";
  using Page = BranchShopManage;
  // Travels as a key and starts at 0, so a caller that means one particular store has to set it.
  qint64 cloudId = 0;
  static QList<RouteField<BranchManageRoute>> keys() { return {routeKey("cloudId", &BranchManageRoute::cloudId)}; }
};

struct BranchManageEditRoute {
  static constexpr const char* path = "/branchManageEdit";
  using Page = BranchShopEditPage;
  PageMode action = PageMode::kAdd;
  // A flag beside the mode: add mode by itself does not say that this is a first creation, so the
  // caller sets both.
  bool firstCreate = false;
  StoreEntity store{};
  static QList<RouteField<BranchManageEditRoute>> keys() {
    return {routeKey("action", &BranchManageEditRoute::action),
            routeKey("firstCreate", &BranchManageEditRoute::firstCreate)};
  }
  // The store record is the object, while action and firstCreate are text keys. An edit passes
  // "action" and the store together; the defaults give add mode with an empty store.
  static RouteObject<BranchManageEditRoute> object() { return routeObject(&BranchManageEditRoute::store); }
};

struct SearchModeRoute {
  static constexpr const char* path = "/searchMode";
  using Page = SearchModeSettingPage;
  // The key is fixed to 2, view mode, and has no member behind it, so a caller cannot set another
  // mode through this struct. The route type is written out because, unlike with routeKey, no
  // member pointer is there to deduce it from.
  static QList<RouteField<SearchModeRoute>> keys() { return {routeFixed<SearchModeRoute>("action", 2)}; }
};

struct ExportTlqDataRoute {
  static constexpr const char* path = "/exportTlqData";
  using Page = ExportTlqPage;
  static QList<RouteField<ExportTlqDataRoute>> keys() {
    return {routeFixed<ExportTlqDataRoute>("action", 2)};
  }
};

struct ImportDataRoute {
  static constexpr const char* path = "/imporData";
  using Page = ImportDataPage;
  static QList<RouteField<ImportDataRoute>> keys() { return {routeFixed<ImportDataRoute>("action", 2)}; }
};

struct SoftwareUpdateLogRoute {
  static constexpr const char* path = "/softwareUpdateLog";
  using Page = SoftWareUpdateLog;
};

struct TlqInfoRoute {
  static constexpr const char* path = "/tlqInfo";
  using Page = TlqInfoPage;
  // Fixed view mode as in SearchModeRoute; it is still listed as a key, so the route carries
  // "action" like the pages whose mode varies.
  static QList<RouteField<TlqInfoRoute>> keys() { return {routeFixed<TlqInfoRoute>("action", 2)}; }
};

struct ContactUsRoute {
  static constexpr const char* path = "/contactUs";
  using Page = ContactUsPage;
  static QList<RouteField<ContactUsRoute>> keys() { return {routeFixed<ContactUsRoute>("action", 2)}; }
};

// The feedback topics.
struct FeedBackSummaryRoute {
  static constexpr const char* path = "/feedBackSummary";
  using Page = FeedBackPage;
};

// One feedback topic's messages.
struct FeedBackContinueRoute {
  static constexpr const char* path = "/feedBackContinue";
  // Both feedback routes use the class FeedBackPage. The separate name tells a topic's messages
  // apart from the topic list.
  static constexpr const char* pageName = "FeedBackPage1";
  using Page = FeedBackPage;
  // The whole topic is handed over and not just an id, so the page starts with the record the
  // caller already has.
  FeedbackEntity topic{};
  static RouteObject<FeedBackContinueRoute> object() { return routeObject(&FeedBackContinueRoute::topic); }
};

struct MyInfoRoute {
  static constexpr const char* path = "/myInfo";
  using Page = MyInfoEditPage;
  static QList<RouteField<MyInfoRoute>> keys() { return {routeFixed<MyInfoRoute>("action", 2)}; }
};

struct AccountLogRoute {
  static constexpr const char* path = "/accountLog";
  using Page = AccountLogPage;
};

struct ChangeLoginCodeRoute {
  static constexpr const char* path = "/changeLoginCode";
  using Page = ChangeLoginCodePage;
  static QList<RouteField<ChangeLoginCodeRoute>> keys() {
    return {routeFixed<ChangeLoginCodeRoute>("action", 2)};
  }
};

// The phone number typed so far.
struct ForgetPasswordRoute {
  static constexpr const char* path = "/forgetPassword";
  using Page = ForgetPasswordPage;
  QString phone{};
  static QList<RouteField<ForgetPasswordRoute>> keys() {
    // "action" is constant here, and the only thing a caller can vary is the phone number, which
    // goes through object().
    return {routeFixed<ForgetPasswordRoute>("action", 2)};
  }
  static RouteObject<ForgetPasswordRoute> object() { return routeObject(&ForgetPasswordRoute::phone, textArgs()); }
};

// The security phone of the signed-in account; the page closes with the account it was given.
struct SetAuthEmergencyRoute {
  static constexpr const char* path = "/setAuthEmergency";
  using Page = SetSecurePhonePage;
  // Passed as a whole because the page gives an account back when it closes; a route made without
  // one holds a default AccountEntity.
  AccountEntity account{};
  static QList<RouteField<SetAuthEmergencyRoute>> keys() { return {routeFixed<SetAuthEmergencyRoute>("action", 2)}; }
  static RouteObject<SetAuthEmergencyRoute> object() { return routeObject(&SetAuthEmergencyRoute::account); }
};

// The login phone of the signed-in account.
struct ChangeLoginAuthRoute {
  static constexpr const char* path = "/changLoginAuth";
  using Page = ChangeAuthPhoneCodePage;
  static QList<RouteField<ChangeLoginAuthRoute>> keys() { return {routeFixed<ChangeLoginAuthRoute>("action", 2)}; }
  // The struct has no member for an object, so one that comes with the path is discarded instead
  // of being read. The route type is spelled out since no member pointer names it.
  static RouteObject<ChangeLoginAuthRoute> object() { return routeDropped<ChangeLoginAuthRoute>(); }
};

struct UseInstructionRoute {
  static constexpr const char* path = "/useInstruction";
  using Page = UseInstructionsMainPage;
};

struct UseInstructionEditRoute {
  static constexpr const char* path = "/useInstructionEdit";
  using Page = UseInstructionsEditPage;
  // Works like AnnouncementEditRoute: add mode with an empty topic by default, and for an edit the
  // mode as a key plus the topic as the object.
  PageMode action = PageMode::kAdd;
  UseInstructionsFunctionsItem topic{};
  static QList<RouteField<UseInstructionEditRoute>> keys() {
    return {routeKey("action", &UseInstructionEditRoute::action)};
  }
  static RouteObject<UseInstructionEditRoute> object() { return routeObject(&UseInstructionEditRoute::topic); }
};

// Takes no arguments, so the page has to find out by itself which store's records to show.
struct ShopFinanceRecordRoute {
  static constexpr const char* path = "/shopFinanceRecord";
  using Page = StoreFinancePage;
};

}  // namespace tallora
