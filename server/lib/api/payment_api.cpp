#include "lib/api/payment_api.h"

#include "core/enums/zelto.h"
#include "lib/api/call.h"

namespace tallora::standin {

void registerPaymentApi(StoreRoutes& routes) {
  static const EnumFields paymentEnums{{QStringLiteral("category"), enumNames<PaymentType>()}};
  routes.describe(QStringLiteral("paytype"), {.changeBits = change::kPayments, .enums = &paymentEnums});
}

}  // namespace tallora::standin
