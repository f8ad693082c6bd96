#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

namespace tallora {

void DataGridController::onSelectedIndex(int index) {
  selectedIndex = index;
  notifyWithDataGridPropertyChangeListeners(QStringLiteral("selectedIndex"));
}

void RowSelectionManager::removeUnWantedDataGridRows() {
  if (!dataGridStateDetails) return;
  DataGridConfiguration& c = dataGridStateDetails();
  if (!c.source) return;
  const auto copy = selectedRows;
  for (const auto& r : copy) {
    if (c.source->effectiveRows().contains(r)) continue;
    selectedRows.removeOne(r);
    if (c.controller) c.controller->selectedRows.removeOne(r);
  }
}

}  // namespace tallora
