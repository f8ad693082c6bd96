#include "lib/api/customer_api.h"

#include "core/enums/gender.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"

namespace tallora::standin {

void registerCustomerApi(StoreRoutes& routes) {
  static const EnumFields customerEnums{{QStringLiteral("gender"), enumNames<Gender>()},
                                        {QStringLiteral("vs"), enumNames<MemberState>()}};
  // Members belong to the whole chain; a member write sets no change bit.
  routes.describe(QStringLiteral("customer"), {.chainWide = true, .enums = &customerEnums});
}

}  // namespace tallora::standin
