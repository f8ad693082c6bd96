/*
 * Maps a WeChat auto reply to and from its record form and builds its two display texts.
 */
#include "core/entity/zelra/wx_reply_entity.h"

namespace tallora {

namespace {
const QString kUniversal = QStringLiteral("万能回复");
}

TALLORA_RECORD_CODEC(WxReplyEntity,
  c.field("description", &WxReplyEntity::description)
   .field("id", &WxReplyEntity::id)
   .field("vs", &WxReplyEntity::vs)
   .field("cloudId", &WxReplyEntity::cloudId)
   .field("content", &WxReplyEntity::content)
   .field("keyWord", &WxReplyEntity::keyWord);
)

QString WxReplyEntity::getItem() const {
  // A missing and an empty keyword both count as universal, so `*keyWord` is reached only when
  // there is text.
  return isUniversal() ? kUniversal : QStringLiteral("关键词：") + *keyWord;
}

QString WxReplyEntity::getDescription() const {
  return QStringLiteral("微信回复内容：") + content.value_or(QString());
}

}  // namespace tallora
