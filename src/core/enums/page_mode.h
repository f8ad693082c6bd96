#pragma once

// The mode an edit page opens in. A route carries it as its "action" key, written and read
// as the number of its value (add 0, edit 1, view 2), so the query texts stay as they were.

namespace tallora {

enum class PageMode { kAdd = 0, kEditing = 1, kViewing = 2 };

}  // namespace tallora
