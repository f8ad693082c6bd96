#pragma once

// Card grades (member card types) and the price rows of a grade.

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/enums/card_type.h"
#include "core/enums/zelto.h"

namespace tallora {

struct ServiceItemEntity;

struct CustomerGradeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CustomerGradeEntity)
  OptionalText name;
  OptionalText remark;
  std::optional<qint64> readonly;       // 1: the built-in grade of customers without a card
  std::optional<CardType> cardType;
  std::optional<CustomerTerm> termType;
  std::optional<qint64> term;
  std::optional<qint64> rechargeable;
  std::optional<qint64> pointable;
  std::optional<Money> fee;
  std::optional<qint64> sourceType;
  std::optional<Money> onceCardCommission;  // whole fen on the wire
  OptionalText onceCardInfos;      // items text
  std::optional<qint64> lv;
  std::optional<QList<Money>> nonVipPrices;
  std::optional<qint64> ddate;
  OptionalText dop;
  std::optional<Money> minChargeMoney;
  std::optional<bool> allowDemotion;
  OptionalText benefit;
  std::optional<bool> onceCardRepeatBuy;
  std::optional<qint64> discountRate;
  OptionalText timeCardServices;   // service ids joined by ","
  std::optional<qint64> oncePerDay;

  // The names of the services a time card covers, joined by ",".
  QString findTimeCardSupportServiceNames() const;
  // The ids of those services in the text's order; nothing without a services text.
  std::optional<QList<qint64>> findTimeCardSupportServiceIds() const;
  bool timeCardHasService(qint64 serviceId) const;
  // The once-card items that come with the grade.
  QList<OnceCardInfoEntity> getBoundsCounts() const;
  QString findWeChatGradeCardTermDescription() const;
};

// One service's price and points for one grade.
struct CustomerPriceEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(CustomerPriceEntity)
  Box<CustomerGradeEntity> grade;
  Box<ServiceItemEntity> service;
  std::optional<Money> price;
  std::optional<qint64> points;
};

}  // namespace tallora
