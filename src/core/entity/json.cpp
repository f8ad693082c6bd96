/*
 * Scans outside text for nesting depth before the library parses it, so bad input yields a
 * discarded value, and writes values back as text.
 */
#include "core/entity/json.h"

TALLORA_JSON_INSTANCES()  // see json.h

namespace tallora {

namespace {

// Whether the text nests no deeper than `limit`, read without parsing it.
bool nestingWithinLimit(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // With limit 2, [[1]] passes and [[[1]]] stops at the third bracket.
        if (++depth > limit) return false;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  // Unbalanced or mismatched brackets can pass here; the parser rejects them.
  return true;
}

}  // namespace

Json parseJsonLenient(std::string_view text, int maxDepth) {
  if (!nestingWithinLimit(text, maxDepth)) return Json(Json::value_t::discarded);
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string dumpJson(const Json& j, int indent) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tallora
