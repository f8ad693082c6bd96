#pragma once

// A recharge activity: a package a member buys when recharging or opening a card.

#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct ChargeActivityEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ChargeActivityEntity)
  OptionalText name;
  std::optional<bool> onceCard;
  OptionalText remark;
  std::optional<qint64> cdate;
  std::optional<Money> chargeValue;
  std::optional<Money> addValue;
  CustomerTerm termType = CustomerTerm::NONE;
  std::optional<qint64> term;
  std::optional<qint64> gradeId;   // 0 or none: every grade
  OptionalText gradeName;
  OptionalText gradeIds;
  std::optional<qint64> priority;
  std::optional<Money> commission_money;
  std::optional<Money> card_commission_money;
  OptionalText addOnceCardInfos;  // items text of the services included or given
  OptionalText termDesc;
  std::optional<qint64> storeId;

  QString getDescription() const override;
};

}  // namespace tallora
