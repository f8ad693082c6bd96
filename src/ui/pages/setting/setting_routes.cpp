// The store-settings hub, its option pages and the store administration: the route table.

#include "ui/pages/areas.h"

#include "core/entity/page_arguments.h"
#include "core/entity/use_instructions_entity.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelto/announcement_entity.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {
namespace {

// The option pages take only the search's key, "searchKey" (none: every option).
void searchKey(const RouteContext&, RouteValues& v) {
  const auto key = v.args<SettingSearchData>().searchKey;
  v.set(QStringLiteral("searchKey"), key ? QVariant(*key) : QVariant());
  v.arguments = QVariant();
}

}  // namespace

void registerSettingRoutes(RouteTable& t) {
  t.add("/updateBvBgColor", "BgColorPage");
  t.add("/IAmBoss", "BossMainPage", {}, {}, onlyWhen([] { return GlobalInfo::role == RoleEnum::BOSS; }));
  // Store list, store management and notices.
  t.add("/ThemeMain", "ThemePage");
  t.add("StoreMain", "StoreMainPage", {boolKey("select"), boolKey("all", true)});
  t.add("/StoreManager", "StoreManagerMainPage");
  t.add("/AnnouncementList", "AnnouncementMainPage");
  t.add("/AnnouncementEdit", "AnnouncementEditPage", {intKey("action")}, objectArgs<AnnouncementEntity>());
  t.add("/SysNoticeList", "SysNoticeMainPage");
  t.add("/SysNoticeContent", "SysNoticeChildPage", {},
        {RouteArgs::Rule::noneWhenAbsent, {routeTypeName<SysNoticeEntity>()}, {}});
  // Partner stores.
  t.add("/AliasStoreMain", "AliasStoreMainPage");
  t.add("/AliasStoreServiceMain", "AliasStoreServicePricePage", {intKey("aliasId")}, textArgs());
  // The page takes the record's title and list besides the two ids.
  t.add("/AliasStorePriceEdit", "AliasPriceEditPage", {intKey("serviceId"), intKey("bossId")},
        requiredObject<PriceEditEntity>(), onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::s_fm_sp); }));
  // Data recovery.
  t.add("DataRecoveryMain", "DataRecoveryMainPage");
  t.add("DataRecoveryList", "DataRecoveryListPage", {intKey("id")}, {},
        onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::dr); }));
  t.add("WechatQrCode", "WxQrCodePage");
  const RouteArgs search = objectArgs<SettingSearchData>();
  t.add("SettingCustomerTipMain", "SettingCustomerTipEditPage", {}, search, searchKey);
  t.add("SettingCustomerValidMain", "SettingCustomerValidEditPage", {}, search, searchKey);
  t.add("SettingCustomerOperationMain", "SettingCustomerOperationEditPage", {}, search, searchKey);
  t.add("SettingCustomerNotifyMain", "SettingCustomerNotifyEditPage", {}, search, searchKey);
  t.add("SettingWorkOrderMain", "SettingWorkOrderEditPage", {}, search, searchKey);
  t.add("SettingPrinterMain", "SettingPrintEditPage", {}, search, searchKey);
  t.add("SettingVoiceMain", "SettingVoiceEditPage", {}, search, searchKey);
  t.add("SettingOtherMain", "SettingOtherEditPage");
  t.add("SettingKeyCodeMain", "SettingKeyCodeEditPage", {}, search, searchKey);
  t.add("SettingBaseMain", "SettingBasicEditPage", {}, search, searchKey);
  t.add("RemoteSettingMain", "SettingRemoteEditPage", {}, search, searchKey);
  t.add("SettingDisplayMain", "SettingDisplayMainPage", {}, search, searchKey);
  t.add("SettingDisplayEdit", "SettingDisplayEditPage", {intKey("type")});
  t.add("SettingWxMain", "SettingWxEditPage", {}, search, searchKey);
  // The store-settings hub, staff titles and commission schemes. The per-service schemes
  // take the record, the service id and name stored in it, and the mode.
  t.add("/StoreSetting", "StoreSettingPage");
  // Branch stores, accounts and permissions.
  t.add("/branchManage", "BranchShopManage", {intKey("cloudId")});
  t.add("/branchManageEdit", "BranchShopEditPage", {intKey("action"), boolKey("firstCreate")},
        objectArgs<StoreEntity>());
  t.add("/searchMode", "SearchModeSettingPage", viewModeKeys());
  t.add("/exportTlqData", "ExportTlqPage", viewModeKeys());
  t.add("/imporData", "ImportDataPage", viewModeKeys());
  t.add("/softwareUpdateLog", "SoftWareUpdateLog");
  t.add("/tlqInfo", "TlqInfoPage", viewModeKeys());
  t.add("/contactUs", "ContactUsPage", viewModeKeys());
  t.add("/feedBackSummary", "FeedBackPage");
  t.add("/feedBackContinue", "FeedBackPage1", {}, objectArgs<FeedbackEntity>());
  t.add("/myInfo", "MyInfoEditPage", viewModeKeys());
  t.add("/accountLog", "AccountLogPage");
  t.add("/changeLoginCode", "ChangeLoginCodePage", viewModeKeys());
  t.add("/forgetPassword", "ForgetPasswordPage", viewModeKeys(), textArgs());  // the phone number typed so far
  t.add("/setAuthEmergency", "SetSecurePhonePage", viewModeKeys(), objectArgs<AccountEntity>());
  // Its callers pass the signed-in account, which the page does not take.
  t.add("/changLoginAuth", "ChangeAuthPhoneCodePage", viewModeKeys(), droppedArgs());
  t.add("/useInstruction", "UseInstructionsMainPage");
  t.add("/useInstructionEdit", "UseInstructionsEditPage", {intKey("action")},
        objectArgs<UseInstructionsFunctionsItem>());
  t.add("/shopFinanceRecord", "StoreFinancePage");
}

}  // namespace tallora
