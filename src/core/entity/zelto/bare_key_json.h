#pragma once

// The JSON text form of the commission rules and of the settle prices, in which every object
// key made only of digits travels without quotes: {"a":{ 12:5.0, 13:0.0}}.

#include <QString>
#include <optional>

#include "core/entity/json.h"

namespace tallora {

// Compact JSON of the value, then every quoted all-digit key after "{" or "," unquoted with
// one blank in front.
QString writeBareIntKeys(const Json& value);
// The reverse rewrite, then JSON decoding; nothing when the text is not JSON.
std::optional<Json> readBareIntKeys(const QString& text);

}  // namespace tallora
