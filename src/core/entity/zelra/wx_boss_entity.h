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
  std::optional<QString> wxid;
  std::optional<QString> appId;
  std::optional<QString> secret;
  std::optional<QString> aes;
  std::optional<QString> mchId;
  std::optional<QString> menu;        // JSON text of a WxMenuEntity
  std::optional<QString> extraInfos;  // JSON text of the preset WxMenuMenuButton list
  std::optional<QString> chargeTemplate;
  std::optional<QString> consumeTemplate;
  std::optional<QString> reservationConfirmTemplate;
  std::optional<QString> reservationCancelTemplate;
  std::optional<QString> customerValidTemplate;
  std::optional<QString> moneyChangeTemplate;
  std::optional<QString> keshiConsumeTemplate;
  std::optional<QString> qr;
  std::optional<QString> welcome;
  std::optional<bool> member;       // followers may create a membership; absent reads false
  std::optional<bool> showService;  // absent reads false
  std::optional<QString> wxTitle;   // the share card
  std::optional<QString> wxDesc;
  std::optional<QString> wxImg;
  std::optional<qint64> wxNewTemplate;
  std::optional<QString> wx;
};

}  // namespace tallora
