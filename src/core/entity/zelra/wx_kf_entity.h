#pragma once

// The customer-service inbox: followers who wrote, and the messages of one chat.

#include "core/entity/base_item_entity.h"

namespace tallora {

// One follower, with the latest message.
struct WxKfUserEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxKfUserEntity)
  std::optional<qint64> bossId;
  OptionalText wx;
  OptionalText openId;  // the chat page is opened with it
  OptionalText content;
  std::optional<qint64> cdate;
  std::optional<bool> read;  // absent counts as unread
  OptionalText name;
  std::optional<bool> vs;

  QString getItem() const override;
  QString getDescription() const override;
};

// One message between the shop and a follower: text, image or voice.
struct WxKfMessageEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxKfMessageEntity)
  std::optional<qint64> bossId;
  OptionalText wx;
  OptionalText openId;
  OptionalText content;
  OptionalText mediaId;  // image or voice media
  OptionalText type;     // "image", "voice", anything else is text
  std::optional<bool> read;
  std::optional<bool> sent;  // true: the shop sent it
  std::optional<qint64> cdate;
  std::optional<bool> vs;

  bool isImage() const;
  bool isVoice() const;
  // The preview text of the chat bubble.
  QString getTypeDesc() const;
  QString getDescription() const override;
};

}  // namespace tallora
