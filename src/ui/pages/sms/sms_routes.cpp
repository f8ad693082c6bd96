// Cloud SMS: mass SMS, templates, the broadcast log, the signature and greeting SMS: the route table.

#include "ui/pages/areas.h"

#include "ui/pages/sms/customer_mass_sms_log_page.h"
#include "ui/pages/sms/customer_mass_sms_page.h"
#include "ui/pages/sms/send_sms_to_customer_page.h"
#include "ui/pages/sms/signature_edit_page.h"
#include "ui/pages/sms/sms_routes.h"
#include "ui/pages/sms/sms_template_page.h"

namespace tallora {

void registerSmsRoutes(RouteTable& t) {
  addRoute<CustomerMassSmsLogRoute>(t);
  addRoute<CustomerMassSmsRoute>(t);
  addRoute<SmsTemplateRoute>(t);
  addRoute<SendSmsToCustomerRoute>(t);
  addRoute<SignatureEditRoute>(t);
}

}  // namespace tallora
