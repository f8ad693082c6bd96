#pragma once

// The official account's custom menu document, as stored in WxBossEntity::menu. Keys and
// nesting follow the platform's custom-menu JSON; `p_type` is our own addition.

#include "core/entity/record_codec.h"

namespace tallora {

struct WxMenuMenuButton {
  TALLORA_RECORD(WxMenuMenuButton)
  OptionalText appid;     // mini program a "miniprogram" button opens
  OptionalText name;      // caption
  OptionalText p_type;    // WxMenuPTypeEnum name of a preset button's store page
  OptionalText pagepath;  // page inside the mini program
  OptionalText type;      // "view", "miniprogram", or a preset's kind
  OptionalText url;       // link of a "view" button
  std::optional<QList<WxMenuMenuButton>> sub_button;
};

struct WxMenuMenu {
  TALLORA_RECORD(WxMenuMenu)
  std::optional<QList<WxMenuMenuButton>> button;  // top-level buttons in display order

  // Whether a top-level button or a sub-button opens the page of that type (exact text).
  bool hasButtonByPType(const QString& pType) const;
};

struct WxMenuEntity {
  TALLORA_RECORD(WxMenuEntity)
  Box<WxMenuMenu> menu;
};

}  // namespace tallora
