#pragma once

// The store's cloud SMS broadcasts: "api/customer/sendbroadcast.do" keeps each broadcast
// (nothing is sent) as not yet reviewed; the account server lists them
// ("api/inner/querysmsbroadcastlog.do", lib/api/account/sms_api.cpp).

#include <QString>

namespace tallora::standin {

class StoreRoutes;
void registerSmsApi(StoreRoutes& routes);

namespace sms_module {
// The broadcasts of a store, and the chain's SMS signature application.
inline const QString kBroadcast = QStringLiteral("smsbroadcast");
inline const QString kSignature = QStringLiteral("smssignature");
}  // namespace sms_module

}  // namespace tallora::standin
