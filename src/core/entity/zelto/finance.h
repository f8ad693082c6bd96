#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// The store's balances and the flags of the maker's services.
struct Finance : BaseItemEntity {
  TALLORA_ITEM_RECORD(Finance)
  // id is the base's field.
  std::optional<qint64> sms;
  std::optional<qint64> bv;
  std::optional<qint64> miniProgram;
  std::optional<qint64> newWxh;
  std::optional<qint64> wxhStart;
  std::optional<qint64> wxhEnd;
  std::optional<qint64> wxhChargeCount;
  std::optional<qint64> wxhStoreCount;
  std::optional<bool> closeWxh;
  std::optional<bool> clearData;
};

}  // namespace tallora
