#include "ui/pages/setting/setting_pages.h"

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/setting/alias_store_pages.h"
#include "ui/pages/setting/data_transfer_pages.h"
#include "ui/pages/setting/search_mode_setting_page.h"
#include "ui/pages/setting/setting_basic_edit_page.h"
#include "ui/pages/setting/setting_customer_notify_edit_page.h"
#include "ui/pages/setting/setting_customer_operation_edit_page.h"
#include "ui/pages/setting/setting_customer_tip_edit_page.h"
#include "ui/pages/setting/setting_customer_valid_edit_page.h"
#include "ui/pages/setting/setting_display_pages.h"
#include "ui/pages/setting/setting_keycode_edit_page.h"
#include "ui/pages/setting/setting_print_edit_page.h"
#include "ui/pages/setting/setting_remote_edit_page.h"
#include "ui/pages/setting/setting_voice_edit_page.h"
#include "ui/pages/setting/setting_work_order_edit_page.h"
#include "ui/pages/setting/setting_wx_edit_page.h"
#include "ui/pages/setting/store_admin_menus.h"
#include "ui/pages/setting/store_setting_page.h"
#include "ui/pages/setting/theme_pages.h"
#include "ui/pages/setting/wx_qr_code_page.h"

namespace tallora {

void registerAccountLogPages(PageFactories& f);       // account_log_pages.cpp
void registerAccountSecurityPages(PageFactories& f);  // account_security_pages.cpp
void registerBranchPages(PageFactories& f);    // branch_shop_manage.cpp
void registerRecoveryPages(PageFactories& f);  // data_recovery_pages.cpp
void registerServicePages(PageFactories& f);   // service_pages.cpp
void registerAnnouncementPages(PageFactories& f);  // announcement_pages.cpp
void registerHelpPages(PageFactories& f);          // help_pages.cpp

namespace {

template <class Page>
void addOptionPage(PageFactories& f, const QString& name) {
  f.add(name, [](const RouteValues& v) -> QWidget* {
    return guardedSettingRoute(v.route, [&v]() -> QWidget* {
      std::optional<QString> key;
      if (v.value(QStringLiteral("searchKey")).isValid()) key = v.text(QStringLiteral("searchKey"));
      return new Page(key);
    });
  });
}

}  // namespace

void registerSettingPages(PageFactories& f) {
  addOptionPage<SettingBasicEditPage>(f, QStringLiteral("SettingBasicEditPage"));
  addOptionPage<SettingCustomerNotifyEditPage>(f, QStringLiteral("SettingCustomerNotifyEditPage"));
  addOptionPage<SettingCustomerOperationEditPage>(f, QStringLiteral("SettingCustomerOperationEditPage"));
  addOptionPage<SettingCustomerTipEditPage>(f, QStringLiteral("SettingCustomerTipEditPage"));
  addOptionPage<SettingCustomerValidEditPage>(f, QStringLiteral("SettingCustomerValidEditPage"));
  addOptionPage<SettingKeyCodeEditPage>(f, QStringLiteral("SettingKeyCodeEditPage"));
  addOptionPage<SettingDisplayMainPage>(f, QStringLiteral("SettingDisplayMainPage"));
  addOptionPage<SettingOtherEditPage>(f, QStringLiteral("SettingOtherEditPage"));
  addOptionPage<SettingPrintEditPage>(f, QStringLiteral("SettingPrintEditPage"));
  addOptionPage<SettingRemoteEditPage>(f, QStringLiteral("SettingRemoteEditPage"));
  addOptionPage<SettingVoiceEditPage>(f, QStringLiteral("SettingVoiceEditPage"));
  addOptionPage<SettingWorkOrderEditPage>(f, QStringLiteral("SettingWorkOrderEditPage"));
  addOptionPage<SettingWxEditPage>(f, QStringLiteral("SettingWxEditPage"));
  registerAccountLogPages(f);
  registerAccountSecurityPages(f);
  registerBranchPages(f);
  registerRecoveryPages(f);
  registerServicePages(f);
  registerAnnouncementPages(f);
  registerHelpPages(f);
  registerWxQrCodePage(f);
  // Store administration.
}

}  // namespace tallora
