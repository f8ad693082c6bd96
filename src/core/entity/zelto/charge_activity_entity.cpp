/*
 * Registers the record fields of a recharge activity and builds the text that describes it. The
 * text is put together from pieces in a fixed order: card kind, grade, services, validity and
 * remark. Each piece brings its own closing mark, so an optional one can drop out without
 * disturbing its neighbours, and a single cut at the end removes the last mark.
 */
#include "core/entity/zelto/charge_activity_entity.h"

#include "core/entity/zelto/once_card_info_entity.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(ChargeActivityEntity,
  c.field("name", &ChargeActivityEntity::name)
   .field("onceCard", &ChargeActivityEntity::onceCard)
   .field("remark", &ChargeActivityEntity::remark)
   .field("cdate", &ChargeActivityEntity::cdate)
   .field("chargeValue", &ChargeActivityEntity::chargeValue)
   .field("addValue", &ChargeActivityEntity::addValue)
   .field("termType", &ChargeActivityEntity::termType)
   .field("term", &ChargeActivityEntity::term)
   .field("gradeId", &ChargeActivityEntity::gradeId)
   .field("gradeName", &ChargeActivityEntity::gradeName)
   .field("gradeIds", &ChargeActivityEntity::gradeIds)
   .field("priority", &ChargeActivityEntity::priority)
   .field("commission_money", &ChargeActivityEntity::commission_money)
   .field("card_commission_money", &ChargeActivityEntity::card_commission_money)
   .field("addOnceCardInfos", &ChargeActivityEntity::addOnceCardInfos)
   .field("termDesc", &ChargeActivityEntity::termDesc)
   .field("id", &ChargeActivityEntity::id)
   .field("storeId", &ChargeActivityEntity::storeId)
   .field("item", &ChargeActivityEntity::item)
   .field("description", &ChargeActivityEntity::description);
)

namespace {
// The validity the activity gives: "不延期", "延期一年", ...
QString termText(const ChargeActivityEntity& a) {
  return getTermDesc(a.termType, a.term.value_or(0), QStringLiteral("延期"));
}
}  // namespace

QString ChargeActivityEntity::getDescription() const {
  const bool once = onceCard.value_or(false);
  QString out = once ? QStringLiteral("次卡充值活动，") : QString();
  out += QStringLiteral("会员卡类型：");
  // Id 0 and a missing id both mean no restriction and print 全部, which reads 全部次卡 on a once-card
  // activity.
  if (gradeId.value_or(0) != 0) out += gradeName.value_or(QString());
  else out += QStringLiteral("全部") + (once ? QStringLiteral("次卡") : QString());
  out += QStringLiteral("，");
  // The description is tested as well as the stored text, because a heading must not stand with
  // nothing behind it.
  if (addOnceCardInfos && !addOnceCardInfos->isEmpty()) {
    const QString services = OnceCardInfoEntity::getOnceInfoDesc(addOnceCardInfos, true);
    if (!services.isEmpty())
      out += (once ? QStringLiteral("包含次数：") : QStringLiteral("赠送服务：")) + services +
             QStringLiteral("，");
  }
  const QString term = termText(*this);
  if (!term.isEmpty()) out += term + QStringLiteral("，");
  if (remark && !remark->isEmpty()) out += *remark + QStringLiteral("。");
  // The grade piece is unconditional and ends in a comma, so there is always a mark to cut. With a
  // remark the cut takes its full stop, otherwise the comma of the last piece.
  out.chop(1);
  return out;
}

}  // namespace tallora
