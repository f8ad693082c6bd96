#include "core/entity/zelto/store_log_line.h"

#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"

namespace tallora {

// Only the base's fields: the entry is the client's own.
TALLORA_RECORD_CODEC(StoreLogLine,
  c.field("id", &StoreLogLine::id);
)

StoreLogLine::StoreLogLine(Kind k, std::shared_ptr<const BaseItemEntity> e) : kind(k), entry(std::move(e)) {
  if (entry) id = entry->id;
}

QString StoreLogLine::detailText() const {
  if (const auto* a = dynamic_cast<const StoreActionLogEntity*>(entry.get())) return a->info.value_or(QString());
  if (const auto* w = dynamic_cast<const WorkOrderLogEntity*>(entry.get())) return w->content.value_or(QString());
  if (const auto* q = dynamic_cast<const WorkQueueLogEntity*>(entry.get())) return q->description.value_or(QString());
  return {};
}

QString StoreLogLine::rowTitle() const {
  if (const auto* q = dynamic_cast<const WorkQueueLogEntity*>(entry.get())) return q->description.value_or(QString());
  return getItem();
}

QString StoreLogLine::getItem() const { return entry ? entry->getItem() : QString(); }

QString StoreLogLine::getDescription() const { return entry ? entry->getDescription() : QString(); }

}  // namespace tallora
