#include "ui/pages/staff/staff_cells.h"

#include "core/utils/number_ex.h"

namespace tallora::staff_cells {

QList<ListColumn<TitleEntity>> titles() {
  using T = TitleEntity;
  return {
      column<T>("名称", [](const T& t) -> QString { return t.name.value_or(QString()); }),
      column<T>("保底工资", [](const T& t) -> QString { return doubleEx::toMoney(t.salary); }),
      column<T>("提成方案", [](const T& t) -> QString { return t.deduct ? enumTitle(*t.deduct) : QString(); }),
  };
}

}  // namespace tallora::staff_cells
