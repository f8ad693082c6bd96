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
#include "ui/pages/setting/account_log_pages.h"
#include "ui/pages/setting/account_security_pages.h"
#include "ui/pages/setting/alias_store_pages.h"
#include "ui/pages/setting/announcement_pages.h"
#include "ui/pages/setting/branch_shop_manage.h"
#include "ui/pages/setting/data_recovery_pages.h"
#include "ui/pages/setting/data_transfer_pages.h"
#include "ui/pages/setting/help_pages.h"
#include "ui/pages/setting/search_mode_setting_page.h"
#include "ui/pages/setting/service_pages.h"
#include "ui/pages/setting/setting_display_pages.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/setting/store_admin_menus.h"
#include "ui/pages/setting/store_setting_page.h"
#include "ui/pages/setting/theme_pages.h"
#include "ui/pages/setting/wx_qr_code_page.h"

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
  addRoute<BgColorRoute>(t);
  addRoute<BossMainRoute>(t, onlyWhen([] { return GlobalInfo::role == RoleEnum::BOSS; }));
  // Store list, store management and notices.
  addRoute<ThemeRoute>(t);
  addRoute<StoreMainRoute>(t);
  addRoute<StoreManagerRoute>(t);
  addRoute<AnnouncementListRoute>(t);
  addRoute<AnnouncementEditRoute>(t);
  addRoute<SysNoticeListRoute>(t);
  t.add("/SysNoticeContent", "SysNoticeChildPage", {},
        {RouteArgs::Rule::noneWhenAbsent, {routeTypeName<SysNoticeEntity>()}, {}});
  // Partner stores.
  addRoute<AliasStoreMainRoute>(t);
  addRoute<AliasStoreServiceMainRoute>(t);
  // The page takes the record's title and list besides the two ids.
  addRoute<AliasStorePriceEditRoute>(t, onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::s_fm_sp); }));
  // Data recovery.
  addRoute<DataRecoveryMainRoute>(t);
  t.add("DataRecoveryList", "DataRecoveryListPage", {intKey("id")}, {},
        onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::dr); }));
  addRoute<WechatQrCodeRoute>(t);
  const RouteArgs search = objectArgs<SettingSearchData>();
  t.add("SettingCustomerTipMain", "SettingCustomerTipEditPage", {}, search, searchKey);
  t.add("SettingCustomerValidMain", "SettingCustomerValidEditPage", {}, search, searchKey);
  t.add("SettingCustomerOperationMain", "SettingCustomerOperationEditPage", {}, search, searchKey);
  t.add("SettingCustomerNotifyMain", "SettingCustomerNotifyEditPage", {}, search, searchKey);
  t.add("SettingWorkOrderMain", "SettingWorkOrderEditPage", {}, search, searchKey);
  t.add("SettingPrinterMain", "SettingPrintEditPage", {}, search, searchKey);
  t.add("SettingVoiceMain", "SettingVoiceEditPage", {}, search, searchKey);
  t.add("SettingOtherMain", "SettingOtherEditPage", {}, search, searchKey);
  t.add("SettingKeyCodeMain", "SettingKeyCodeEditPage", {}, search, searchKey);
  t.add("SettingBaseMain", "SettingBasicEditPage", {}, search, searchKey);
  t.add("RemoteSettingMain", "SettingRemoteEditPage", {}, search, searchKey);
  t.add("SettingDisplayMain", "SettingDisplayMainPage", {}, search, searchKey);
  addRoute<SettingDisplayEditRoute>(t);
  t.add("SettingWxMain", "SettingWxEditPage", {}, search, searchKey);
  // The store-settings hub, staff titles and commission schemes. The per-service schemes
  // take the record, the service id and name stored in it, and the mode.
  addRoute<StoreSettingRoute>(t);
  // Branch stores, accounts and permissions.
  addRoute<BranchManageRoute>(t);
  addRoute<BranchManageEditRoute>(t);
  addRoute<SearchModeRoute>(t);
  addRoute<ExportTlqDataRoute>(t);
  addRoute<ImportDataRoute>(t);
  addRoute<SoftwareUpdateLogRoute>(t);
  addRoute<TlqInfoRoute>(t);
  addRoute<ContactUsRoute>(t);
  t.add("/feedBackSummary", "FeedBackPage");
  t.add("/feedBackContinue", "FeedBackPage1", {}, objectArgs<FeedbackEntity>());
  addRoute<MyInfoRoute>(t);
  addRoute<AccountLogRoute>(t);
  addRoute<ChangeLoginCodeRoute>(t);
  addRoute<ForgetPasswordRoute>(t);  // the phone number typed so far
  t.add("/setAuthEmergency", "SetSecurePhonePage", viewModeKeys(), objectArgs<AccountEntity>());
  // Its callers pass the signed-in account, which the page does not take.
  t.add("/changLoginAuth", "ChangeAuthPhoneCodePage", viewModeKeys(), droppedArgs());
  addRoute<UseInstructionRoute>(t);
  addRoute<UseInstructionEditRoute>(t);
  addRoute<ShopFinanceRecordRoute>(t);
}

}  // namespace tallora
