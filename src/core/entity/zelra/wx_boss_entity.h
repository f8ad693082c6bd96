#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// The owner's official-account settings, kept in the session from login to logoff. The
// identifiers and template ids are carried, not interpreted; `secret` and `aes` are never
// shown.
struct WxBossEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxBossEntity)
  bool vs = true;
  qint64 cloudId = 0;
  OptionalText wxid;
  OptionalText appId;
  OptionalText secret;
  OptionalText aes;
  OptionalText mchId;
  OptionalText menu;        // JSON text of a WxMenuEntity
  OptionalText extraInfos;  // JSON text of the preset WxMenuMenuButton list
  OptionalText chargeTemplate;
  OptionalText consumeTemplate;
  OptionalText reservationConfirmTemplate;
  OptionalText reservationCancelTemplate;
  OptionalText customerValidTemplate;
  OptionalText moneyChangeTemplate;
  OptionalText keshiConsumeTemplate;
  OptionalText qr;
  OptionalText welcome;
  std::optional<bool> member;       // followers may create a membership; absent reads false
  std::optional<bool> showService;  // absent reads false
  OptionalText wxTitle;   // the share card
  OptionalText wxDesc;
  OptionalText wxImg;
  std::optional<qint64> wxNewTemplate;
  OptionalText wx;
};

}  // namespace tallora
