#pragma once

// The official account's broadcasts ("api/wx/querybroadcastlist", "querybroadcastcount",
// "broadcast"): the chain's own, at most four a month.

#include <QString>

namespace tallora::standin {

class AccountRoutes;
void registerWxBroadcastApi(AccountRoutes& routes);

namespace wx_broadcast {
inline const QString kModule = QStringLiteral("wxbroadcast");
constexpr int kMonthlyLimit = 4;
constexpr int kMaxMessage = 500;
}  // namespace wx_broadcast

}  // namespace tallora::standin
