// The factories of the SMS pages.

#include "ui/framework/routes/page_factories.h"
#include "ui/pages/sms/customer_mass_sms_log_page.h"
#include "ui/pages/sms/customer_mass_sms_page.h"
#include "ui/pages/sms/send_sms_to_customer_page.h"
#include "ui/pages/sms/signature_edit_page.h"
#include "ui/pages/sms/sms_template_page.h"

namespace tallora {

void registerSmsPages(PageFactories& f) {
  f.add(QStringLiteral("CustomerMassSmsLogPage"), [](const RouteValues&) -> QWidget* { return new CustomerMassSmsLogPage(); });
  f.add(QStringLiteral("CustomerMassSmsPage"), [](const RouteValues& v) -> QWidget* {
    return new CustomerMassSmsPage(v.argsIfAny<SMSExamineLogEntity>());
  });
  f.add(QStringLiteral("SendSmsToCustomerPage"), [](const RouteValues& v) -> QWidget* {
    return new SendSmsToCustomerPage(v.args<QList<CustomerEntity>>());
  });
  f.add(QStringLiteral("SignatureEditPage"), [](const RouteValues&) -> QWidget* { return new SignatureEditPage(); });
  f.add(QStringLiteral("SmsTemplatePage"), [](const RouteValues&) -> QWidget* { return new SmsTemplatePage(); });
}

}  // namespace tallora
