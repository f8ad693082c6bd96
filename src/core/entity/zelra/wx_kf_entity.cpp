#include "core/entity/zelra/wx_kf_entity.h"

#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(WxKfUserEntity,
  c.field("bossId", &WxKfUserEntity::bossId)
   .field("wx", &WxKfUserEntity::wx)
   .field("openId", &WxKfUserEntity::openId)
   .field("content", &WxKfUserEntity::content)
   .field("cdate", &WxKfUserEntity::cdate)
   .field("read", &WxKfUserEntity::read)
   .field("name", &WxKfUserEntity::name)
   .field("id", &WxKfUserEntity::id)
   .field("vs", &WxKfUserEntity::vs)
   .field("item", &WxKfUserEntity::item)
   .field("description", &WxKfUserEntity::description);
)

TALLORA_RECORD_CODEC(WxKfMessageEntity,
  c.field("bossId", &WxKfMessageEntity::bossId)
   .field("wx", &WxKfMessageEntity::wx)
   .field("openId", &WxKfMessageEntity::openId)
   .field("content", &WxKfMessageEntity::content)
   .field("mediaId", &WxKfMessageEntity::mediaId)
   .field("type", &WxKfMessageEntity::type)
   .field("read", &WxKfMessageEntity::read)
   .field("sent", &WxKfMessageEntity::sent)
   .field("cdate", &WxKfMessageEntity::cdate)
   .field("id", &WxKfMessageEntity::id)
   .field("vs", &WxKfMessageEntity::vs)
   .field("item", &WxKfMessageEntity::item)
   .field("description", &WxKfMessageEntity::description);
)

QString WxKfUserEntity::getItem() const {
  return name.value_or(QStringLiteral("匿名用户")) + QStringLiteral("：") +
         content.value_or(QString());
}

QString WxKfUserEntity::getDescription() const {
  return (read.value_or(false) ? QStringLiteral("已读") : QStringLiteral("未读")) +
         QStringLiteral("，") + intEx::toTime(cdate.value_or(0));
}

namespace {
bool hasMedia(const std::optional<QString>& mediaId) { return mediaId && !mediaId->isEmpty(); }
}  // namespace

bool WxKfMessageEntity::isImage() const {
  return hasMedia(mediaId) && type == QStringLiteral("image");
}

bool WxKfMessageEntity::isVoice() const {
  return hasMedia(mediaId) && type == QStringLiteral("voice");
}

QString WxKfMessageEntity::getTypeDesc() const {
  if (isVoice()) return QStringLiteral("[语音]，点击查看");
  if (isImage()) return QStringLiteral("[图片]，点击查看");
  return content.value_or(QString());
}

QString WxKfMessageEntity::getDescription() const {
  return intEx::toTime(cdate.value_or(0));
}

}  // namespace tallora
