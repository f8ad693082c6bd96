#pragma once

// The store's income and expense ledger: catalogue items, booked entries and summary rows.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

// A named kind of income or expense.
struct BalanceItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BalanceItemEntity)
  std::optional<qint64> storeId;
  OptionalText name;
  OptionalText remark;
  std::optional<Money> money;
  std::optional<BalanceType> type;

  QString getDescription() const override;
};

// One booking on an item. Its own item, description, id, storeId, money and remark are the
// item's fields of those names; name and type stay unset on an entry.
struct BalanceEntity : BalanceItemEntity {
  TALLORA_ITEM_RECORD(BalanceEntity)
  Box<BalanceItemEntity> balanceItem;
  std::optional<qint64> cdate;
  std::optional<qint64> mdate;
  Box<EmployeeItemEntity> operator_;
  std::optional<qint64> paymentId;
  std::optional<qint64> viewMode;

  // The name of the payment method of paymentId; empty when there is none.
  QString payName() const;
  QString getItem() const override;
  QString getDescription() const override;
};

// The short item a summary row carries.
struct BalanceSummaryBalanceItem {
  TALLORA_RECORD(BalanceSummaryBalanceItem)
  std::optional<qint64> id;
  std::optional<qint64> storeId;
  OptionalText name;
  OptionalText remark;
  OptionalText type;
};

struct BalanceSummaryEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(BalanceSummaryEntity)
  std::optional<qint64> storeId;
  Box<BalanceSummaryBalanceItem> balanceItem;
  OptionalText type;  // "RECEIPT" or "EXPENSE"
  std::optional<Money> money;
  std::optional<qint64> paymentId;
  std::optional<qint64> index;  // 0: the total of all income or expenses
  OptionalText criteria;

  QString getItem() const override;
};

}  // namespace tallora
