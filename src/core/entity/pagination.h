#pragma once

#include "core/entity/record_codec.h"

namespace tallora {

// The page block of list answers.
struct Pagination {
  TALLORA_RECORD(Pagination)
  std::optional<qint64> page;
  std::optional<qint64> pageSize;
  std::optional<bool> hasNext;
  std::optional<bool> hasPrev;
  std::optional<qint64> total;
  std::optional<qint64> pages;
};

}  // namespace tallora
