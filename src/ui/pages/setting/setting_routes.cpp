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
#include "ui/pages/setting/setting_basic_edit_page.h"
#include "ui/pages/setting/setting_customer_notify_edit_page.h"
#include "ui/pages/setting/setting_customer_operation_edit_page.h"
#include "ui/pages/setting/setting_customer_tip_edit_page.h"
#include "ui/pages/setting/setting_customer_valid_edit_page.h"
#include "ui/pages/setting/service_pages.h"
#include "ui/pages/setting/setting_display_pages.h"
#include "ui/pages/setting/setting_keycode_edit_page.h"
#include "ui/pages/setting/setting_print_edit_page.h"
#include "ui/pages/setting/setting_remote_edit_page.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/setting/setting_voice_edit_page.h"
#include "ui/pages/setting/setting_wx_edit_page.h"
#include "ui/pages/setting/setting_work_order_edit_page.h"
#include "ui/pages/setting/store_admin_menus.h"
#include "ui/pages/setting/store_setting_page.h"
#include "ui/pages/setting/theme_pages.h"
#include "ui/pages/setting/wx_qr_code_page.h"

namespace tallora {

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
  addRoute<SysNoticeContentRoute>(t);
  // Partner stores.
  addRoute<AliasStoreMainRoute>(t);
  addRoute<AliasStoreServiceMainRoute>(t);
  // The page takes the record's title and list besides the two ids.
  addRoute<AliasStorePriceEditRoute>(t, onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::s_fm_sp); }));
  // Data recovery.
  addRoute<DataRecoveryMainRoute>(t);
  addRoute<DataRecoveryListRoute>(t, onlyWhen([] { return GlobalInfo::hasAuth(AllAuth::dr); }));
  addRoute<WechatQrCodeRoute>(t);
  // The hub's option pages.
  addRoute<SettingCustomerTipRoute>(t);
  addRoute<SettingCustomerValidRoute>(t);
  addRoute<SettingCustomerOperationRoute>(t);
  addRoute<SettingCustomerNotifyRoute>(t);
  addRoute<SettingWorkOrderRoute>(t);
  addRoute<SettingPrinterRoute>(t);
  addRoute<SettingVoiceRoute>(t);
  addRoute<SettingOtherRoute>(t);
  addRoute<SettingKeyCodeRoute>(t);
  addRoute<SettingBaseRoute>(t);
  addRoute<RemoteSettingRoute>(t);
  addRoute<SettingDisplayRoute>(t);
  addRoute<SettingDisplayEditRoute>(t);
  addRoute<SettingWxRoute>(t);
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
  addRoute<FeedBackSummaryRoute>(t);
  addRoute<FeedBackContinueRoute>(t);
  addRoute<MyInfoRoute>(t);
  addRoute<AccountLogRoute>(t);
  addRoute<ChangeLoginCodeRoute>(t);
  addRoute<ForgetPasswordRoute>(t);  // the phone number typed so far
  addRoute<SetAuthEmergencyRoute>(t);
  // A text with the signed-in account loses it: the page does not take it.
  addRoute<ChangeLoginAuthRoute>(t);
  addRoute<UseInstructionRoute>(t);
  addRoute<UseInstructionEditRoute>(t);
  addRoute<ShopFinanceRecordRoute>(t);
}

}  // namespace tallora
