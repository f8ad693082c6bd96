#pragma once

// Row selection state shared by the grid and its controller. The grid reads which records
// are selected when it binds rows and hands data-cell taps to `handleTap`.

#include <QList>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"

namespace tallora {

// The grid's controller: the selected record as the data source sees it.
class DataGridController : public DataGridSourceChangeNotifier {
 public:
  DataGridStateDetails dataGridStateDetails;
  QList<DataGridRowPtr> selectedRows;
  int selectedIndex = -1;
  DataGridRowPtr selectedRow;

  // Sets the selected index and tells the grid ("selectedIndex").
  void onSelectedIndex(int index);
};

class RowSelectionManager : public DataGridSourceChangeNotifier {
 public:
  explicit RowSelectionManager(DataGridStateDetails details) : dataGridStateDetails(std::move(details)) {}
  virtual ~RowSelectionManager() = default;

  DataGridStateDetails dataGridStateDetails;
  QList<DataGridRowPtr> selectedRows;

  bool isSelectedRow(const DataGridRowPtr& record) const { return record && selectedRows.contains(record); }
  // A tap or double tap on a data cell ended, after the page's handler ran.
  virtual void handleTap(const RowColumnIndex& rowColumnIndex) {}
  // A named change of the controller ("selectedIndex", "selectedRow", "selectedRows").
  virtual void handleSelectionPropertyChanged(const QString& propertyName) {}
  // Drops selected records that left the source.
  virtual void removeUnWantedDataGridRows();
};

}  // namespace tallora
