#pragma once

// Small steps that session tests share: where the store server is, and cached store options.

#include <QString>

#include "core/enums/zelki_option.h"

namespace tallora::test {

// Points the store-server client at `baseUrl`, with the interceptor that adds the session's
// fields, and rebuilds it.
void pointStoreServerAt(const QString& baseUrl);
// Runs the event loop until no request of the store-server client is out any more (answered
// and taken in, or failed), so that nothing a test sent arrives during the next one. False
// when some are still out at the deadline.
bool settleStoreRequests(int timeoutMs = 5000);
// Caches `value` for the store option, in place of any earlier value under its key.
void setStoreOption(ZELKIOption option, const QString& value);

}  // namespace tallora::test
