#pragma once

// The store's member, service and goods summaries: the members as they stand now, card
// grade by card grade (with the once-card uses left, service by service), and a period's
// figures per member, per service item and per goods item, with the texts of their rows.
//
// Amounts are yuan on the wire; once-card uses are tenths of a use.

#include <QHash>
#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/enums/card_type.h"
#include "core/utils/money.h"

namespace tallora {

// One card grade of the member summary (and the total row the page puts first).
struct AuditGradeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditGradeEntity)
  OptionalText name;
  std::optional<qint64> count;
  std::optional<qint64> expiredCount;
  std::optional<qint64> persistCount;
  std::optional<qint64> aboutToExpiredCount;
  std::optional<Money> money;
  std::optional<Money> bonus;
  std::optional<Money> owCharge;
  std::optional<Money> owConsume;
  std::optional<qint64> points;
  std::optional<CardType> cardType;
  // JSON with bare service-id keys, values tenths of a use: { 12:25, 7:0}.
  OptionalText onceCardInfos;

  // "剩余足疗2.5次，…": the known services with uses left; empty when none.
  QString findOnceInfos() const;
  QString getItem() const override;
  QString getDescription() const override;
};

// The store's member summary.
struct AuditCustomerEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditCustomerEntity)
  std::optional<qint64> count;
  std::optional<QList<AuditGradeEntity>> auditGrade;
  std::optional<Money> money;
  std::optional<Money> bonus;
  std::optional<Money> chargeOwe;
  std::optional<Money> consumeOwe;
  std::optional<qint64> expiredCount;
  std::optional<qint64> persistCount;
  std::optional<qint64> aboutToExpiredCount;
  std::optional<qint64> points;

  // "总计" over the summary, then the grades; the total's once-card uses are the grades'
  // summed service by service (integer values only).
  QList<AuditGradeEntity> rows() const;
};

// One member's figures of a period.
struct BvAuditCustomerEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BvAuditCustomerEntity)
  std::optional<qint64> customerId;
  OptionalText customerName;
  OptionalText serial;
  OptionalText gradeName;
  std::optional<qint64> rechargeCount;
  std::optional<Money> rechargeMoney;
  std::optional<Money> rechargeBonus;
  std::optional<Money> money;
  std::optional<Money> bonus;
  std::optional<qint64> consumeCount;
  std::optional<Money> consumeMoney;
  std::optional<qint64> sellCount;
  std::optional<Money> sellMoney;

  QString getItem() const override;
  QString getDescription() const override;
};

// One service item's figures of a period. The row's texts are made when asked for (20,000
// rows' texts at once held the UI thread for frames); `item` and `description`, when set,
// are taken as they are (the "总计" row's).
struct BvAuditServiceEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BvAuditServiceEntity)
  std::optional<qint64> month;
  std::optional<qint64> serviceId;
  OptionalText name;
  std::optional<double> times;
  std::optional<double> hours;
  std::optional<Money> shouldPay;
  std::optional<Money> realPay;
  std::optional<Money> realMoney;
  std::optional<double> count;
  std::optional<Money> fixDeduct;
  std::optional<Money> totalMoney;  // the discount: shouldPay − realPay once the rows are built

  QString getItem() const override;
  QString getDescription() const override;
  // shouldPay − realPay.
  Money discount() const;
  // The rows with their discounts, under a "总计" row over them with its texts (none for no
  // rows); the rows' own texts are made as they are asked for.
  static QList<BvAuditServiceEntity> withTotal(QList<BvAuditServiceEntity> rows);
  // The same with every row's texts set in `item` and `description`.
  static QList<BvAuditServiceEntity> rowsWithTotal(QList<BvAuditServiceEntity> rows);
};

// One goods item's figures of a period.
struct BvAuditSupplyEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BvAuditSupplyEntity)
  std::optional<qint64> month;
  std::optional<qint64> goodId;
  OptionalText name;
  std::optional<qint64> count;
  std::optional<Money> shouldPay;
  std::optional<Money> realPay;
  std::optional<Money> realMoney;
  std::optional<Money> debt;

  Money discount() const;
  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
