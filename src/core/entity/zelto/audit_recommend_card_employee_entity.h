#pragma once

// One employee's referral totals over a period: the card openings and the recharges she
// recommended, their money and the commission she earned on them (rows of "充值办卡提成").

#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct AuditRecommendCardEmployeeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditRecommendCardEmployeeEntity)
  OptionalText shopName;
  std::optional<qint64> month;
  std::optional<qint64> employeeId;
  std::optional<qint64> refId;  // her id in her own store; another than employeeId: cross-store
  OptionalText name;
  std::optional<Money> cardDeductSalary;
  std::optional<qint64> cardDeductCount;
  std::optional<Money> cardDeductMoney;
  std::optional<Money> chargeDeductSalary;
  std::optional<qint64> chargeDeductCount;
  std::optional<Money> chargeDeductMoney;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<qint64> cdate;
  std::optional<qint64> storeId;

  // "（跨店员工）" for an employee of another store, else empty.
  QString crossStoreMark() const;
  // The whole commission as money text ("13元").
  QString getMoney() const;
  qint64 totalCount() const;
  Money totalMoney() const;
  Money totalSalary() const;
  // Whether she recommended anything in the period.
  bool hasReferrals() const;
  // "2次100元，提成12.5元" of the cards opened, the recharges and both; the commission only for
  // those who may see commissions.
  QString cardReferText() const;
  QString chargeReferText() const;
  QString totalReferText() const;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
