#pragma once

// Between the views and the parse of long answers (json_view.cpp, json_stream.cpp only):
// the parser's element behind a view. Everything else sees JsonView alone, so the parser's
// large header stays out of the rest of the build.

#include <simdjson.h>

#include <type_traits>

#include "core/entity/json_view.h"

namespace tallora::parsed_json {

static_assert(sizeof(simdjson::dom::element) == sizeof(JsonView::Parsed) &&
                  std::is_trivially_copyable_v<simdjson::dom::element>,
              "a view carries the parser's element as it is");

JsonView viewOf(const simdjson::dom::element& e);
simdjson::dom::element elementOf(const JsonView& v);

}  // namespace tallora::parsed_json
