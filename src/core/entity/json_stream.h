#pragma once

// Parsing a long answer without holding its whole tree: the elements of one list member of
// the top object are handed over one at a time, and only the rest becomes a tree. Each
// element is parsed straight from the text by a fast parser and read through a JsonView, so
// that no tree is built for it at all; a list of records costs several times its text as a
// tree.

#include <functional>
#include <string_view>

#include "core/entity/json.h"
#include "core/entity/json_view.h"

namespace tallora {

struct JsonListReader {
  std::function<void()> begin;                 // the list opens (again, for a repeated key)
  std::function<void(JsonView)> element;       // one element, gone when this returns
  // After each element: the text before this offset is not read again (may be empty).
  std::function<void(size_t)> passed = {};
  // Before the list's first element: its length and the length of the text from its start
  // on, for a guess of how many elements the list holds (may be empty).
  std::function<void(size_t first, size_t left)> firstSized = {};
};

// Parses text as parseJsonLenient does (a discarded value for malformed text or nesting
// beyond kMaxJsonDepth), except that when the text is an object whose member `key` is a
// list, that list's elements go to `reader` in order and the result holds an empty list in
// their place. Elements handed over before a fault further on are not taken back: the
// result is discarded then. What the reader throws goes to the caller and ends the parse.
Json parseJsonListing(std::string_view text, std::string_view key, const JsonListReader& reader);

}  // namespace tallora
