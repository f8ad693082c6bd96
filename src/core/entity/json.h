#pragma once

// The one JSON value type of the wire and of the preferences file: keys keep the order
// they were written in, integers and reals stay apart.
#include <nlohmann/json.hpp>

#include <QString>
#include <string>
#include <string_view>

// In an unoptimised build (the tests') the value type's members, its parser of text and
// pointer ranges and its writer are compiled once, in json.cpp, rather than in every file
// that uses them; an optimised build keeps them inline.
#ifndef __OPTIMIZE__
#define TALLORA_JSON_INSTANCES(kind)                                                        \
  kind template class nlohmann::basic_json<nlohmann::ordered_map>;                          \
  kind template class nlohmann::detail::serializer<nlohmann::ordered_json>;                 \
  kind template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;        \
  kind template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>; \
  kind template class nlohmann::detail::lexer<nlohmann::ordered_json,                       \
      nlohmann::detail::iterator_input_adapter<const char*>>;                               \
  kind template class nlohmann::detail::parser<nlohmann::ordered_json,                      \
      nlohmann::detail::iterator_input_adapter<const char*>>;                               \
  kind template class nlohmann::detail::lexer<nlohmann::ordered_json,                       \
      nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;               \
  kind template class nlohmann::detail::parser<nlohmann::ordered_json,                      \
      nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
#else
#define TALLORA_JSON_INSTANCES(kind)
#endif
TALLORA_JSON_INSTANCES(extern)

namespace tallora {

using Json = nlohmann::ordered_json;

inline QString toQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string toStd(const QString& s) { return s.toStdString(); }

// Nesting deeper than this is refused by every parse of outside text: later copies and
// conversions would recurse too deep.
inline constexpr int kMaxJsonDepth = 512;

// Parses text into a JSON value; returns a discarded value (is_discarded()) on malformed
// input or nesting deeper than `maxDepth`, never throws.
Json parseJsonLenient(std::string_view text, int maxDepth = kMaxJsonDepth);

// Serialises compactly; invalid UTF-8 in strings is replaced rather than thrown on.
std::string dumpJson(const Json& j, int indent = -1);

}  // namespace tallora
