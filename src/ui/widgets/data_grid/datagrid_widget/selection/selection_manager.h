#pragma once

// Row selection state shared by the grid and its controller. The grid reads which records
// are selected when it binds rows and hands data-cell taps to `handleTap`. One row at most is
// selected: the row on which the table adapter has put its keyboard focus.

#include <QList>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/enums.h"

namespace tallora {

// The grid's controller: the selected record as the data source sees it, and scrolling a
// record into view. It belongs to the data source and outlives the grids that show it.
class DataGridController : public DataGridSourceChangeNotifier {
 public:
  // A controller destroyed while a grid uses it lets go of that grid first.
  ~DataGridController() override;

  DataGridStateDetails dataGridStateDetails;
  QList<DataGridRowPtr> selectedRows;
  int selectedIndex = -1;
  DataGridRowPtr selectedRow;

  // Sets the selected index and tells the grid ("selectedIndex"); the selection is applied
  // before this returns.
  void onSelectedIndex(int index);
  // Brings record `rowIndex` to `position` in the view. The jump has no animation, so it is
  // done when this returns; without a grid nothing happens.
  void scrollToRow(double rowIndex, DataGridScrollPosition position = DataGridScrollPosition::start);
  void scrollToCell(double rowIndex, double columnIndex, DataGridScrollPosition rowPosition = DataGridScrollPosition::start);

  // Set by the grid while it uses the controller.
  std::function<void()> _detachFromGrid;
};

// The current cell takes part in the tap logic only; row navigation never draws it.
struct CurrentCellManager {
  int rowIndex = -1;
  int columnIndex = -1;
  void _updateCurrentRowColumnIndex(int row, int column) {
    rowIndex = row;
    columnIndex = column;
  }
};

class RowSelectionManager : public DataGridSourceChangeNotifier {
 public:
  explicit RowSelectionManager(DataGridStateDetails details) : dataGridStateDetails(std::move(details)) {}
  virtual ~RowSelectionManager() = default;

  DataGridStateDetails dataGridStateDetails;
  QList<DataGridRowPtr> selectedRows;
  CurrentCellManager currentCell;

  bool isSelectedRow(const DataGridRowPtr& record) const { return record && selectedRows.contains(record); }
  // A tap or double tap on a data cell ended, after the page's handler ran.
  virtual void handleTap(const RowColumnIndex& rowColumnIndex);
  // A named change of the controller ("selectedIndex", "selectedRow", "selectedRows").
  virtual void handleSelectionPropertyChanged(const QString& propertyName);
  // Drops selected records that left the source; the controller keeps its index.
  virtual void removeUnWantedDataGridRows();
  // The grid control was updated: the rows of its source differ, or a mode changed.
  void updateSelectionController(bool dataSourceChanged, bool navigationModeChanged, bool selectionModeChanged);
  // The grid was given another source object.
  void handleDataGridSourceChanges() { _clearSelectedRows(); }

  void onSelectedIndexChanged();
  void onSelectedRowChanged();
  void onSelectedRowsChanged();
  void onGridSelectionModeChanged();

 private:
  // The configuration while a selection can be applied from the controller; none otherwise.
  DataGridConfiguration* selectingConfiguration() const;
  void clearAndNotify();
  // Makes `record` the one selected record (current cell on its line) and tells the listeners.
  void selectOnly(const DataGridRowPtr& record, int lineIndex);
  void _applySelection(const RowColumnIndex& rowColumnIndex);
  void _addSelection(const DataGridRowPtr& record);
  void _removeSelection(const DataGridRowPtr& record);
  void _changeSelection(const DataGridRowPtr& record, bool selected);
  void _clearSelectedRow();
  void _clearSelectedRows();
  void _clearSelection();
  void _refreshSelection();
  void _setRowSelection(int lineIndex, bool selected);
  void _removeCurrentCell();
};

namespace selection_helper {
// The effective row at `index`, or none outside them.
DataGridRowPtr getRecord(const DataGridConfiguration& c, int index);
}  // namespace selection_helper

}  // namespace tallora
