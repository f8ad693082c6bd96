/*
 * Pairs each column title of the planned queue with a function that makes the cell's text from an
 * employee; an absent place shows as 0, while an absent number, name or shift shows as empty text.
 */
#include "ui/pages/work_queue/work_queue_cells.h"

#include "core/entity/zelto/record_context.h"

namespace tallora::work_queue_cells {

QList<ListColumn<EmployeeItemEntity>> queuePlan() {
  using E = EmployeeItemEntity;
  // The status column asks for the edition whenever a cell is read, not when the list is built.
  return {
      column<E>("排序", [](const E& e) { return QString::number(e.index.value_or(0)); }),
      column<E>("工号", [](const E& e) { return e.sn.value_or(QString()); }),
      column<E>("姓名", [](const E& e) { return e.name.value_or(QString()); }),
      column<E>("班次", [](const E& e) -> QString { return e.circleOrder ? e.circleOrder->name : QString(); }),
      column<E>("当班状态",
                [](const E& e) { return RecordContext::instance().isBv() ? e.getBvStatus() : e.getStatus(); }),
      column<E>("额外操作", [](const E& e) { return e.getBvExtraOpe(); }),
  };
}

}  // namespace tallora::work_queue_cells
