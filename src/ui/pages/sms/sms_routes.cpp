// Cloud SMS: mass SMS, templates, the broadcast log, the signature and greeting SMS: the route table.

#include "ui/pages/areas.h"

#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/routes/route_table.h"

namespace tallora {

void registerSmsRoutes(RouteTable& t) {
  t.add("/CustomerMassSmsLog", "CustomerMassSmsLogPage");
  // The page gets the entry only when its id is set and not 0.
  t.add("/CustomerMassSms", "CustomerMassSmsPage", {}, namedObject("SMSExamineLogEntity"));
  t.add("/SmsTemplateMain", "SmsTemplatePage");
  t.add("/sendSmsToCustomer", "SendSmsToCustomerPage", {}, requiredList<CustomerEntity>());
  t.add("/signatureMain", "SignatureEditPage");
}

}  // namespace tallora
