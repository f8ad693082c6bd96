#pragma once

// The workbooks of the store's report and record pages: a list asked for with `xls` true is
// written as the page shows it, under the page's column titles, with the page's totals row
// named "总计" and without the commission columns that the caller may not see.

#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;

// The sheet of an answered list, {"header": [titles], "rows": [[cells]]} with number, text
// or null cells; none for an endpoint that no page exports (its rows keep their keys).
std::optional<Json> pageSheet(const Call& c, const Json& answer);

}  // namespace tallora::standin
