#pragma once

// The store's payment methods and the settle prices of a service for another chain's members.

#include <QMap>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct PaymentEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(PaymentEntity)
  OptionalText name;
  OptionalText remark;
  std::optional<qint64> cdate;
  std::optional<double> ratio;   // percent of the amount due that is received; none reads 100
  std::optional<PaymentType> category;
  OptionalText prices;  // JSON text of the method's service prices
  std::optional<qint64> lv;      // sort order; none reads 1
  std::optional<qint64> ddate;
  OptionalText dop;
  std::optional<qint64> storeId;
  std::optional<double> fee;     // handling fee in percent

  QString getDescription() const override;
  QString findSortDescription() const;
};

// A payment record standing for the built-in kind: its id, its title as name, ratio 100.
PaymentEntity toPayment(PaymentType type);

// The pseudo payment of a bill settled on debt: id -999, "欠费结账", ratio 100.
PaymentEntity toOwConsumePayment();

struct ServiceSettlePriceEntity : BaseItemEntity {
  // `prices` reads as an object and writes back as a bare-key text.
  TALLORA_ITEM_RECORD(ServiceSettlePriceEntity)
  qint64 serviceId = 0;
  OptionalText name;
  std::optional<QMap<qint64, Money>> prices;  // card-grade id → price of one time
  Money benefit;  // settled per time between the stores
  qint64 bossId = 0;
  qint64 storeId = 0;
};

}  // namespace tallora
