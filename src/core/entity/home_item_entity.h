#pragma once

#include "core/entity/record_codec.h"

namespace tallora {

// A tile of the home and menu pages.
struct HomeItem {
  TALLORA_RECORD(HomeItem)
  OptionalText title;
  // The route the tile opens, or a command word of the menu.
  OptionalText routeName;
  OptionalText icon;
  OptionalText darkIcon;
  // Not in JSON. The hot key shown with the tile, as a toolkit key code (Qt::Key value),
  // kept as a plain number so that the record stays free of GUI types.
  std::optional<int> shortcutKey;
  // Not in JSON. Identifies the tile's control so that the menu can focus it.
  OptionalText tileKey;
  // Small kind numbers filled in by the menus of the main frames.
  qint64 type = 0;
  // Width factor for a route opened as a dialog on a wide screen.
  std::optional<double> widthSize;
};

}  // namespace tallora
