#pragma once

// Between the views and the parse of long answers (json_view.cpp, json_stream.cpp only):
// the parser's element behind a view. Everything else sees JsonView alone, so the parser's
// large header stays out of the rest of the build.

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "core/entity/json_view.h"

namespace tallora::parsed_json {

static_assert(sizeof(simdjson::dom::element) == sizeof(JsonView::Parsed) &&
                  std::is_trivially_copyable_v<simdjson::dom::element>,
              "a view carries the parser's element as it is");

// The string of a string's tape word (a map's key, or a value of that kind).
inline std::string_view stringOf(const simdjson::dom::document& doc, std::uint64_t word) {
  const std::uint8_t* const at = doc.string_buf.get() + (word & simdjson::internal::JSON_VALUE_MASK);
  std::uint32_t size;
  std::memcpy(&size, at, sizeof size);
  return {reinterpret_cast<const char*>(at + sizeof size), size};
}

// The value at `i` of a parsed document's tape, read from its words once; `next` is set to
// the index past it (its container's end for a list or a map). The tape is the parser's
// documented form of a document: a word per value (its kind in the top byte), a second word
// for a number, a string's place in the string buffer, a container's end index.
inline JsonView viewAt(const simdjson::dom::document& doc, std::size_t i, std::size_t& next) {
  using K = JsonView::Kind;
  const std::uint64_t word = doc.tape[i];
  const JsonView::Parsed p{&doc, i};
  JsonView::Value v{};
  next = i + 1;
  switch (static_cast<simdjson::internal::tape_type>(word >> 56)) {
    case simdjson::internal::tape_type::STRING: {
      const std::string_view s = stringOf(doc, word);
      v.s = {s.data(), s.size()};
      return JsonView(K::string, p, v);
    }
    case simdjson::internal::tape_type::INT64:
      std::memcpy(&v.i, &doc.tape[i + 1], sizeof v.i);
      next = i + 2;
      return JsonView(K::integer, p, v);
    case simdjson::internal::tape_type::UINT64:
      std::memcpy(&v.u, &doc.tape[i + 1], sizeof v.u);
      next = i + 2;
      return JsonView(K::bigUnsigned, p, v);
    case simdjson::internal::tape_type::DOUBLE:
      std::memcpy(&v.d, &doc.tape[i + 1], sizeof v.d);
      next = i + 2;
      return JsonView(K::real, p, v);
    case simdjson::internal::tape_type::TRUE_VALUE: v.b = true; return JsonView(K::boolean, p, v);
    case simdjson::internal::tape_type::FALSE_VALUE: v.b = false; return JsonView(K::boolean, p, v);
    case simdjson::internal::tape_type::START_ARRAY:
      next = static_cast<std::uint32_t>(word);
      return JsonView(K::array, p, v);
    case simdjson::internal::tape_type::START_OBJECT:
      next = static_cast<std::uint32_t>(word);
      return JsonView(K::object, p, v);
    default: return JsonView(K::null, p, v);
  }
}

inline const simdjson::dom::document& documentOf(const JsonView& v) {
  return *static_cast<const simdjson::dom::document*>(v.parsed().doc);
}

inline JsonView viewOf(const simdjson::dom::element& e) {
  JsonView::Parsed p;
  std::memcpy(&p, &e, sizeof p);
  std::size_t next;
  return viewAt(*static_cast<const simdjson::dom::document*>(p.doc), p.index, next);
}

simdjson::dom::element elementOf(const JsonView& v);

}  // namespace tallora::parsed_json
