#pragma once

// A recharge activity: a package a member buys when recharging or opening a card.

#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct ChargeActivityEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ChargeActivityEntity)
  std::optional<QString> name;
  std::optional<bool> onceCard;
  std::optional<QString> remark;
  std::optional<qint64> cdate;
  std::optional<Money> chargeValue;
  std::optional<Money> addValue;
  CustomerTerm termType = CustomerTerm::NONE;
  std::optional<qint64> term;
  std::optional<qint64> gradeId;   // 0 or none: every grade
  std::optional<QString> gradeName;
  std::optional<QString> gradeIds;
  std::optional<qint64> priority;
  std::optional<Money> commission_money;
  std::optional<Money> card_commission_money;
  std::optional<QString> addOnceCardInfos;  // items text of the services included or given
  std::optional<QString> termDesc;
  std::optional<qint64> storeId;

  QString getDescription() const override;
  QHash<QString, QString> getTableColumns() const override;
};

}  // namespace tallora
