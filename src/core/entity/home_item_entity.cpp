/*
 * Maps a tile to and from JSON; shortcutKey and tileKey have no entry, so a round trip drops them.
 */
#include "core/entity/home_item_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(HomeItem,
  c.field("title", &HomeItem::title)
   .field("routeName", &HomeItem::routeName)
   .field("icon", &HomeItem::icon)
   .field("darkIcon", &HomeItem::darkIcon)
   .field("type", &HomeItem::type)
   .field("widthSize", &HomeItem::widthSize);
)

}  // namespace tallora
