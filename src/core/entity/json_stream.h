#pragma once

// Parsing a long answer without holding its whole tree: the elements of one list member of
// the top object are handed over one at a time, and only the rest becomes a tree. Each
// element is parsed straight from the text by a fast parser and read through a JsonView, so
// that no tree is built for it at all; a list of records costs several times its text as a
// tree.

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/entity/json.h"
#include "core/entity/json_view.h"

namespace tallora {

struct JsonListReader {
  std::function<void()> begin;                 // the list opens (again, for a repeated key)
  std::function<void(JsonView)> element;       // one element, gone when this returns
};

// Parses text as parseJsonLenient does (a discarded value for malformed text or nesting
// beyond kMaxJsonDepth), except that when the text is an object whose member `key` is a
// list, that list's elements go to `reader` in order and the result holds an empty list in
// their place. Elements handed over before a fault further on are not taken back: the
// result is discarded then. What the reader throws goes to the caller and ends the parse.
Json parseJsonListing(std::string_view text, std::string_view key, const JsonListReader& reader);

// The same in one walk of the fast parser over the whole text, each element read in place
// (a view that inPlace()): no element is parsed on its own. `readable` bytes may be read
// from the text's start; with fewer than the text and kJsonPadding the text is copied first.
// An element whose decode throws JsonViewRefused is handed over again as parseJsonListing
// would have; a text the walk cannot take as it is (malformed, numbers beyond 64 bits,
// deep nesting) is read by parseJsonListing from the start, each list beginning again, so
// the reader sees what it would have seen there. The reader lets JsonViewRefused pass.
Json parseJsonListingInPlace(std::string_view text, std::size_t readable, std::string_view key,
                             const JsonListReader& reader);

// What the fast parser may read past a text's end.
inline constexpr std::size_t kJsonPadding = 64;

}  // namespace tallora
