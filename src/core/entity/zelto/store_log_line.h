#pragma once

// One entry of any of the store's three logs as one list row: the management log
// (`StoreActionLogEntity`), the work-order log (`WorkOrderLogEntity`) or the turn-queue log
// (`WorkQueueLogEntity`). The row shows its entry's own texts (and a page its entry's
// columns); it is made on the client from a decoded entry and is never sent.

#include <memory>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct StoreLogLine : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreLogLine)
  enum class Kind { management, workOrder, queue };

  StoreLogLine(Kind kind, std::shared_ptr<const BaseItemEntity> entry);

  Kind kind = Kind::management;
  std::shared_ptr<const BaseItemEntity> entry;

  // The text "日志详情" shows: the management entry's `info`, the work order's `content`, the
  // queue change's `description`; empty when it has none.
  QString detailText() const;
  // The phone row's title: the queue change's `description`, else the entry's item line.
  QString rowTitle() const;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
