#pragma once

// The pool of row and cell objects the grid shows: one row per visible row line, one cell per
// visible column line. Rows whose lines leave the view are rebound to lines that come in;
// nothing is ever deleted while the grid lives. Rows and cells also carry the layout results
// of the render pass (their rectangles and clips), since they are the grid's render objects.

#include <QPointF>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/enums.h"

namespace tallora {

class DataRowBase;
class GridCellRendererBase;
class VisibleLinesCollection;
struct VisibleLineInfo;
struct GridCellElement;
struct GridCellTapState;

// Where the render pass placed a row in its container, or a cell in its row.
struct GridParentData {
  QPointF offset;
  double width = 0;
  double height = 0;
  std::optional<QRectF> clip;
};

class DataCellBase {
 public:
  DataCellBase();
  virtual ~DataCellBase();
  DataCellBase(const DataCellBase&) = delete;
  DataCellBase& operator=(const DataCellBase&) = delete;

  bool isVisible = true;
  bool isEnsured = false;
  bool isDirty = false;
  bool isCurrentCell = false;
  int columnIndex = -1;
  int rowIndex = -1;
  int columnSpan = 0;
  int rowSpan = 0;
  TextStyle textStyle;
  CellType cellType = CellType::gridCell;
  std::unique_ptr<GridCellElement> columnElement;
  GridCellRendererBase* renderer = nullptr;
  DataRowBase* dataRow = nullptr;
  GridColumnPtr gridColumn;

  // Render state: the cell rectangle in its row, its clip, and the header-cell hover flag.
  GridParentData parentData;
  bool isHovered = false;
  // Pending single tap of a data cell while a second tap may follow.
  std::unique_ptr<GridCellTapState> tapState;

  virtual void updateColumn() = 0;
  // A tap or double tap ended on the cell: data-cell taps go on to the row selection.
  void onTouchUp();
  // Drops a pending single tap (the cell now shows another record or column).
  void cancelPendingTap();
};

class DataRowBase {
 public:
  explicit DataRowBase(DataGridStateDetails details);
  virtual ~DataRowBase();
  DataRowBase(const DataRowBase&) = delete;
  DataRowBase& operator=(const DataRowBase&) = delete;

  bool hasKey = false;  // header rows have an identity key, data rows none
  bool isDirty = false;
  bool isEnsured = false;
  bool isVisible = true;
  std::vector<std::unique_ptr<DataCellBase>> visibleColumns;
  int rowIndex = -1;
  RowType rowType = RowType::headerRow;
  RowRegion rowRegion = RowRegion::header;
  bool isCurrentRow = false;
  bool isHoveredRow = false;
  DataGridRowPtr dataGridRow;
  DataGridRowAdapter dataGridRowAdapter;
  DataGridStateDetails dataGridStateDetails;

  // Render state: where the row sits in its container and its clip.
  GridParentData parentData;

  bool isSelectedRow() const { return isSelectedRow_; }
  // Restyles and rebuilds every cell when the value changes.
  void setIsSelectedRow(bool value);
  void setIsSelectedRowField(bool value) { isSelectedRow_ = value; }

  double getRowHeight(int start, int end);
  double getColumnWidth(int start, int end);
  const VisibleLineInfo* getRowVisibleLineInfo(int index);
  const VisibleLineInfo* getColumnVisibleLineInfo(int index);
  void rowIndexChanged();

  virtual void _onGenerateVisibleColumns(const VisibleLinesCollection& visibleColumns) = 0;
  virtual void _ensureColumns(const VisibleLinesCollection& visibleColumns) = 0;
  void _initializeDataRow(const VisibleLinesCollection& visibleColumns) { _onGenerateVisibleColumns(visibleColumns); }

 private:
  bool isSelectedRow_ = false;
};

class DataCell : public DataCellBase {
 public:
  void updateColumn() override;
  std::unique_ptr<GridCellElement> _onInitializeColumnElement();

 private:
  void applyTextStyle();
};

class DataRow : public DataRowBase {
 public:
  using DataRowBase::DataRowBase;
  void _onGenerateVisibleColumns(const VisibleLinesCollection& visibleColumns) override;
  void _ensureColumns(const VisibleLinesCollection& visibleColumns) override;

  std::unique_ptr<DataCell> _createColumn(int index);
  DataCellBase* _indexer(int index);
  DataCellBase* _reUseCell(int start, int end);
  void _updateColumn(DataCellBase* cell, int index);
  void _updateRenderer(DataGridConfiguration& c, DataCellBase& cell);
};

class RowGenerator {
 public:
  explicit RowGenerator(DataGridStateDetails details) : dataGridStateDetails(std::move(details)) {}

  std::vector<std::unique_ptr<DataRowBase>> items;
  DataGridStateDetails dataGridStateDetails;

  void preGenerateRows(const VisibleLinesCollection& visibleRows, const VisibleLinesCollection& visibleColumns);
  void ensureRows(const VisibleLinesCollection& visibleRows, const VisibleLinesCollection& visibleColumns);
  void ensureColumns(const VisibleLinesCollection& visibleColumns);

 private:
  std::unique_ptr<DataRowBase> _createDataRow(int index, const VisibleLinesCollection& visibleColumns,
                                              RowRegion rowRegion = RowRegion::body);
  std::unique_ptr<DataRowBase> _createHeaderRow(int index, const VisibleLinesCollection& visibleColumns);
  std::unique_ptr<DataRowBase> _createFooterRow(int index, const VisibleLinesCollection& visibleColumns);
  void _updateRow(const std::vector<DataRowBase*>& candidates, int index, RowRegion region,
                  const VisibleLinesCollection& visibleColumns);
  void _updateDataRow(const std::vector<DataRowBase*>& candidates, int index, RowRegion region,
                      const VisibleLinesCollection& visibleColumns);
  void _updateHeaderRow(const std::vector<DataRowBase*>& candidates, int index, RowRegion region,
                        const VisibleLinesCollection& visibleColumns);
  void bindDataRow(DataRowBase& row, int index);
  void _checkForSelection(DataRowBase& row);
  void _checkForCurrentRow(DataRowBase&) {}
  DataRowBase* findRow(int index) const;
};

}  // namespace tallora
