#pragma once

// Small steps that session tests share: where the store server is, and cached store options.

#include <QString>

#include "core/enums/zelki_option.h"

namespace tallora::test {

// Points the store-server client at `baseUrl`, with the interceptor that adds the session's
// fields, and rebuilds it.
void pointStoreServerAt(const QString& baseUrl);
// Caches `value` for the store option, in place of any earlier value under its key.
void setStoreOption(ZELKIOption option, const QString& value);

}  // namespace tallora::test
