#pragma once

// Parsing a long answer without holding its whole tree: the elements of one list member of
// the top object are handed over as each is complete, and only the rest is kept. A list of
// records costs several times its text as a tree; handed over element by element, no more
// than one element's tree exists at a time.

#include <functional>
#include <string_view>

#include "core/entity/json.h"

namespace tallora {

// Nesting deeper than this is refused by every parse of outside text: later copies and
// conversions would recurse too deep.
inline constexpr int kMaxJsonDepth = 512;

struct JsonListReader {
  std::function<void()> begin;              // the list opens (again, for a repeated key)
  std::function<void(const Json&)> element;  // one element, freed when this returns
};

// Parses text as parseJsonLenient does (a discarded value for malformed text or nesting
// beyond kMaxJsonDepth), except that when the text is an object whose member `key` is a
// list, that list's elements go to `reader` in order and the result holds an empty list in
// their place. What the reader throws goes to the caller and ends the parse.
Json parseJsonListing(std::string_view text, std::string_view key, const JsonListReader& reader);

}  // namespace tallora
