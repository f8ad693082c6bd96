#pragma once

// The built views of cells and the renderers that build them. A built view is a light
// description that the grid paints; it keeps its text layout until it is rebuilt.

#include <QStaticText>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/helper/datagrid_configuration.h"

namespace tallora {

class DataCellBase;

struct GridCellElement {
  bool header = false;  // a header cell (column label) rather than a data cell
  GridCellView child;
  TextStyle textStyle;
  bool isDirty = false;

  // Text laid out for `layoutWidth`, kept across paints.
  QStaticText staticText;
  double layoutWidth = -1;
};

class GridCellRendererBase {
 public:
  explicit GridCellRendererBase(DataGridStateDetails details) : _dataGridStateDetails(std::move(details)) {}
  virtual ~GridCellRendererBase() = default;

  DataGridStateDetails _dataGridStateDetails;

  virtual void onInitializeDisplayWidget(DataCellBase& cell) = 0;
  GridCellElement* onPrepareWidgets(DataCellBase& cell);
};

// Builds the view of every data cell from the row adapter.
class GridCellTextFieldRenderer : public GridCellRendererBase {
 public:
  using GridCellRendererBase::GridCellRendererBase;
  void onInitializeDisplayWidget(DataCellBase& cell) override;
  TextStyle _getCellTextStyle(const DataCellBase& cell) const;
};

// Builds the view of every header cell from the column's label.
class GridHeaderCellRenderer : public GridCellRendererBase {
 public:
  using GridCellRendererBase::GridCellRendererBase;
  void onInitializeDisplayWidget(DataCellBase& cell) override;
};

}  // namespace tallora
