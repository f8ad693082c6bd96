#include "core/entity/zelra/wx_menu_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(WxMenuMenuButton,
  c.field("appid", &WxMenuMenuButton::appid)
   .field("name", &WxMenuMenuButton::name)
   .field("p_type", &WxMenuMenuButton::p_type)
   .field("pagepath", &WxMenuMenuButton::pagepath)
   .field("type", &WxMenuMenuButton::type)
   .field("url", &WxMenuMenuButton::url)
   .field("sub_button", &WxMenuMenuButton::sub_button);
)

TALLORA_RECORD_CODEC(WxMenuMenu, c.field("button", &WxMenuMenu::button);)

TALLORA_RECORD_CODEC(WxMenuEntity, c.field("menu", &WxMenuEntity::menu);)

bool WxMenuMenu::hasButtonByPType(const QString& pType) const {
  if (!button) return false;
  for (const auto& top : *button) {
    if (top.p_type == pType) return true;
    if (!top.sub_button) continue;
    for (const auto& sub : *top.sub_button)
      if (sub.p_type == pType) return true;
  }
  return false;
}

}  // namespace tallora
