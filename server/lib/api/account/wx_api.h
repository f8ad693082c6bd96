#pragma once

// The chain's WeChat official account and its customer-service messages ("api/wx/*").

#include <optional>

namespace tallora::standin {

class AccountRoutes;
struct AccountCall;
struct Membership;
struct StoredRecord;

void registerWxApi(AccountRoutes& routes);

// The caller's place in the store the request names (`storeid`); none when the caller does
// not work there.
std::optional<Membership> wxCaller(AccountCall& c);
// The official-account record of the member's chain; none when the chain has none.
std::optional<StoredRecord> wxAccountOf(AccountCall& c, const Membership& m);

}  // namespace tallora::standin
