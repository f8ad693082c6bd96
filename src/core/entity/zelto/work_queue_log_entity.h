#pragma once

// One change of the employees' turn queue, with the queue before and after it.

#include "core/entity/base_item_entity.h"
#include "core/enums/enum_traits.h"

namespace tallora {

enum class WorkQueueType {
  LEAVE, RESUME, SUSPEND, ATTENDANCE, BASE, ADJUST, ADJUST_CURRENT, CLOCK, ORDER, DELETE,
  ADD_EMPLOYEE, SCHEDULE,
};

template <>
struct EnumTraits<WorkQueueType> {
  static constexpr const char* typeName = "WorkQueueType";
  static constexpr EnumEntry entries[] = {
      {"LEAVE", "请假"},          {"RESUME", "复牌"},           {"SUSPEND", "停牌"},
      {"ATTENDANCE", "考勤排钟"}, {"BASE", "基准排钟"},         {"ADJUST", "调整员工圈数"},
      {"ADJUST_CURRENT", "调整当前排钟"}, {"CLOCK", "上下钟"}, {"ORDER", "开单动排"},
      {"DELETE", "删除工单"},     {"ADD_EMPLOYEE", "新加员工"}, {"SCHEDULE", "排钟管理"},
  };
};

struct WorkQueueLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkQueueLogEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `cdate`, `type`, `description`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> storeId;
  std::optional<WorkQueueType> type;
  OptionalText queue;       // JSON text: the queue after the change
  OptionalText last_queue;  // JSON text: the queue before it
  std::optional<qint64> cdate;
  std::optional<qint64> operatorId;
  OptionalText operatorName;
  OptionalText console;

  // "12号张三(3圈)(停牌)，…"; empty without a queue.
  QString getQueue() const;
  // The same without the suspension marks; "空，" without a queue.
  QString getLastQueue() const;
  QString getDescription() const override;
};

}  // namespace tallora
