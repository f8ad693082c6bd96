/*
 * Defines the columns of the two offer grids, pairing each heading with a function that reads its
 * text from one record. Missing names and descriptions become empty cells, the enabled flag
 * becomes a word, and the rule columns use texts the rule entity works out itself.
 */
#include "ui/pages/offer/offer_cells.h"

namespace tallora::offer_cells {

QList<ListColumn<StoreOfferActivityEntity>> activities() {
  using O = StoreOfferActivityEntity;
  return {
      column<O>("名称", [](const O& o) -> QString { return o.name.value_or(QString()); }),
      column<O>("状态", [](const O& o) -> QString { return o.enable ? QStringLiteral("已启用") : QStringLiteral("未启用"); }),
      column<O>("描述", [](const O& o) -> QString { return o.description.value_or(QString()); }),
  };
}

QList<ListColumn<StoreOfferRuleItemEntity>> rules() {
  using R = StoreOfferRuleItemEntity;
  return {
      column<R>("项目", [](const R& r) -> QString { return r.getItem(); }),
      column<R>("会员卡类型", [](const R& r) -> QString { return r.findCardTypeDesc(); }),
      column<R>("折扣信息", [](const R& r) -> QString { return r.findOfferInfo(); }),
  };
}

}  // namespace tallora::offer_cells
