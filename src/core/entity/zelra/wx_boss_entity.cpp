#include "core/entity/zelra/wx_boss_entity.h"

namespace tallora {

TALLORA_RECORD_CODEC(WxBossEntity,
  c.field("id", &WxBossEntity::id)
   .field("vs", &WxBossEntity::vs)
   .field("cloudId", &WxBossEntity::cloudId)
   .field("wxid", &WxBossEntity::wxid)
   .field("appId", &WxBossEntity::appId)
   .field("secret", &WxBossEntity::secret)
   .field("aes", &WxBossEntity::aes)
   .field("mchId", &WxBossEntity::mchId)
   .field("menu", &WxBossEntity::menu)
   .field("extraInfos", &WxBossEntity::extraInfos)
   .field("chargeTemplate", &WxBossEntity::chargeTemplate)
   .field("consumeTemplate", &WxBossEntity::consumeTemplate)
   .field("reservationConfirmTemplate", &WxBossEntity::reservationConfirmTemplate)
   .field("reservationCancelTemplate", &WxBossEntity::reservationCancelTemplate)
   .field("customerValidTemplate", &WxBossEntity::customerValidTemplate)
   .field("moneyChangeTemplate", &WxBossEntity::moneyChangeTemplate)
   .field("keshiConsumeTemplate", &WxBossEntity::keshiConsumeTemplate)
   .field("qr", &WxBossEntity::qr)
   .field("welcome", &WxBossEntity::welcome)
   .field("member", &WxBossEntity::member)
   .field("showService", &WxBossEntity::showService)
   .field("wxTitle", &WxBossEntity::wxTitle)
   .field("wxDesc", &WxBossEntity::wxDesc)
   .field("wxImg", &WxBossEntity::wxImg)
   .field("wxNewTemplate", &WxBossEntity::wxNewTemplate)
   .field("wx", &WxBossEntity::wx);
)

}  // namespace tallora
