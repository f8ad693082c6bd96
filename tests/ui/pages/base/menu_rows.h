#pragma once

// Picking a row of the list selection dialog on top by its text, as the user does.

#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/test_window.h"

namespace tallora::test {

inline ListSelectDialog* topMenu(const TestWindow& w) { return topContent<ListSelectDialog>(w); }

// False when no dialog is open or none of its rows reads `text`.
inline bool pickRow(const TestWindow& w, const QString& text) {
  ListSelectDialog* d = topMenu(w);
  if (!d) return false;
  const auto rows = d->visibleRows();
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i]->item == text) {
      d->activate(i);
      return true;
    }
  return false;
}

}  // namespace tallora::test
