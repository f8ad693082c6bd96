#include "lib/api/customer_api.h"

#include "core/enums/gender.h"
#include "core/enums/zelto.h"
#include "lib/api/call.h"
#include "lib/api/generic_api.h"

namespace tallora::standin {

void registerCustomerApi(StoreRoutes& routes) {
  static const EnumFields customerEnums{{QStringLiteral("gender"), enumNames<Gender>()},
                                        {QStringLiteral("vs"), enumNames<MemberState>()}};
  // Members belong to the whole chain; a member write sets no change bit.
  routes.describe(QStringLiteral("customer"), {.chainWide = true, .enums = &customerEnums});
  // Members are edited at the desk; adding one and deleting one need their rights.
  routes.add(QStringLiteral("customer/create"), createRecord, {.page = Functions::CustomerEdit});
  routes.add(QStringLiteral("customer/delete"), deleteRecord, {.right = AllAuth::dc});
}

}  // namespace tallora::standin
