#pragma once

// The one JSON value type of the wire and of the preferences file: keys keep the order
// they were written in, integers and reals stay apart.
#include <nlohmann/json.hpp>

#include <QString>
#include <string>
#include <string_view>

namespace tallora {

using Json = nlohmann::ordered_json;

inline QString toQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string toStd(const QString& s) { return s.toStdString(); }

// Parses text into a JSON value; returns a discarded value (is_discarded()) on malformed
// input or nesting deeper than the limit, never throws.
Json parseJsonLenient(std::string_view text);

// Serialises compactly; invalid UTF-8 in strings is replaced rather than thrown on.
std::string dumpJson(const Json& j, int indent = -1);

}  // namespace tallora
