#pragma once

// Prices of goods and services per card grade, and the half-time prices of a service.

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

// One item's price and points for a grade.
struct GradeGoodPricePriceGradeQueries : BaseItemEntity {
  TALLORA_ITEM_RECORD(GradeGoodPricePriceGradeQueries)
  std::optional<qint64> pid;
  std::optional<Money> price;
  std::optional<qint64> points;
  OptionalText pname;

  QString getDescription() const override;
};

// The items with a price of their own for one card grade.
struct GradeGoodPriceEntity {
  TALLORA_RECORD(GradeGoodPriceEntity)
  std::optional<qint64> gradeId;
  OptionalText gradeName;
  std::optional<QList<GradeGoodPricePriceGradeQueries>> priceGradeQueries;

  // An entry for the grade holding exactly one row.
  static GradeGoodPriceEntity withPriceAndPoints(qint64 gradeId, const std::optional<QString>& pname,
                                                 qint64 pid, Money price, qint64 points);
  // Sets the price (points) of the item's row, or appends a row with points (price) 0.
  void updatePrice(qint64 pid, const std::optional<QString>& pname, Money price);
  void updatePoints(qint64 pid, const std::optional<QString>& pname, qint64 points);
};

// A half-time price for one card grade.
struct HalfPriceInfoPrices {
  TALLORA_RECORD(HalfPriceInfoPrices)
  std::optional<Money> halfTimePrice;
  std::optional<qint64> integration;
  std::optional<qint64> memberTypeId;
};

// The inner form of a service's `halfPrice` text.
struct HalfPriceInfoEntity {
  TALLORA_RECORD(HalfPriceInfoEntity)
  std::optional<qint64> allowHalfTime;  // 1: the service may be sold as half time
  std::optional<QList<HalfPriceInfoPrices>> prices;

  // The first price entry of that grade, nothing when there is none.
  std::optional<HalfPriceInfoPrices> findPrice(qint64 memberTypeId) const;
};

}  // namespace tallora
