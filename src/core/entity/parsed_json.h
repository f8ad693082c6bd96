#pragma once

// Between the views and the parse of long answers (json_view.cpp, json_stream.cpp only):
// the parser's element behind a view. Everything else sees JsonView alone, so the parser's
// large header stays out of the rest of the build.

#include <simdjson.h>

#include <cstring>
#include <type_traits>

#include "core/entity/json_view.h"

namespace tallora::parsed_json {

static_assert(sizeof(simdjson::dom::element) == sizeof(JsonView::Parsed) &&
                  std::is_trivially_copyable_v<simdjson::dom::element>,
              "a view carries the parser's element as it is");

inline JsonView viewOf(const simdjson::dom::element& e) {
  using T = simdjson::dom::element_type;
  using K = JsonView::Kind;
  JsonView::Parsed p;
  std::memcpy(&p, &e, sizeof p);
  JsonView::Value v{};
  switch (e.type()) {
    case T::ARRAY: return JsonView(K::array, p, v);
    case T::OBJECT: return JsonView(K::object, p, v);
    case T::INT64: v.i = e.get_int64().value_unsafe(); return JsonView(K::integer, p, v);
    case T::UINT64: v.u = e.get_uint64().value_unsafe(); return JsonView(K::bigUnsigned, p, v);
    case T::DOUBLE: v.d = e.get_double().value_unsafe(); return JsonView(K::real, p, v);
    case T::STRING: {
      const std::string_view s = e.get_string().value_unsafe();
      v.s = {s.data(), s.size()};
      return JsonView(K::string, p, v);
    }
    case T::BOOL: v.b = e.get_bool().value_unsafe(); return JsonView(K::boolean, p, v);
    case T::NULL_VALUE: break;
  }
  return JsonView(K::null, p, v);
}

simdjson::dom::element elementOf(const JsonView& v);

}  // namespace tallora::parsed_json
