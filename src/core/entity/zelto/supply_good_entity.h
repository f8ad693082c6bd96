#pragma once

// The goods catalogue: goods items, their suppliers and their prices per card grade.

#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"

namespace tallora {

struct SupplyVendorEntity {
  TALLORA_RECORD(SupplyVendorEntity)
  std::optional<qint64> id;
  std::optional<qint64> bossId;
  OptionalText name;
  OptionalText remark;
  OptionalText tel;
  OptionalText location;
  OptionalText address;
  OptionalText cdate;
  OptionalText item;
  OptionalText description;
};

struct SupplyGoodEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SupplyGoodEntity)
  std::optional<qint64> bossId;
  OptionalText name;
  OptionalText remark;
  std::optional<double> commission;  // yuan, or percent by `commType`
  qint64 commType = 0;               // 0 fixed amount, 1 percentage
  OptionalText cdate;
  Box<SupplyVendorEntity> supplier;

  QString findCommissionDesc() const;
  QString getDescription() const override;
};

struct SupplyGoodPriceEntity {
  TALLORA_RECORD(SupplyGoodPriceEntity)
  std::optional<qint64> id;
  std::optional<Money> price;
  std::optional<qint64> points;
  OptionalText item;
  OptionalText description;
  Box<SupplyGoodEntity> good;
  Box<CustomerGradeEntity> grade;
};

// A sales commission setting as text: a percentage ("12.5%") when `commType` is not 0,
// else money ("8元"); a missing figure reads 0.
QString commissionSettingText(const std::optional<double>& commission, qint64 commType);

}  // namespace tallora
