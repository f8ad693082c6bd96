#pragma once

// The open ticket of one visit with its lines, and the work-order log.

#include <QList>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct WorkOrderEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkOrderEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `remark`, `cdate`, `description`.
  bool setByName(const QString& key, const Json& value);


  std::optional<qint64> storeId;
  std::optional<qint64> cdate;
  OptionalText remark;
  std::optional<WxhPayType> wxhPayType;  // null: nothing prepaid
  std::optional<Money> wxhPayMoney;
  std::optional<qint64> rid;  // the reservation the order came from
  std::optional<qint64> rcdate;
  std::optional<bool> unmodifiable;
  std::optional<qint64> statusColor;  // 1 when the reservation was paid
  Box<WorkTokenEntity> token;
  std::optional<QList<WorkOrderDetailEntity>> orderDetail;

  // Client only, taken over from a reservation or set by the session's folding.
  std::optional<Money> couponMoney;
  OptionalText useCoupon;
  qint64 customerId = 0;
  qint64 addDuration = 0;

  void updateFromConsume(const ReservationEntity& reservation);
  void clearReserve();
  QString getItem() const override;
  QString getTitle() const;
  // Sorts the lines (services first, then by id) before it builds the text.
  QString getDescription() const override;
  // The same sort, as a named change of the order.
  void sortDetails();

  // Planned minutes of the first line still to run, as the grid shows them.
  QString remainTime() const;
};

enum class WorkOrderAction {
  create, update, up_assign, off_assign, delete_, close, merge_order, pause_or_resume, quick_add,
};

template <>
struct EnumTraits<WorkOrderAction> {
  static constexpr const char* typeName = "WorkOrderAction";
  static constexpr EnumEntry entries[] = {
      {"create", "创建工单"},        {"update", "修改工单"},
      {"up_assign", "上钟"},         {"off_assign", "下钟"},
      {"delete", "删除工单"},        {"close", "结账关闭工单"},
      {"merge_order", "合并工单"},   {"pause_or_resume", "暂停/恢复工单"},
      {"quick_add", "快速加钟"},
  };
};

struct WorkOrderLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WorkOrderLogEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `remark`, `cdate`, `content`, `description`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> storeId;
  std::optional<qint64> cdate;
  OptionalText remark;
  OptionalText content;
  std::optional<WorkOrderAction> action;
  std::optional<qint64> refId;  // the work order
  Box<EmployeeItemEntity> op;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
