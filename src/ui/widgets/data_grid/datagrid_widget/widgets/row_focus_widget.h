#pragma once

// The keyboard focus of the grid's rows. The grid paints its rows itself, so one small
// transparent widget over the focused row's first cell holds the real keyboard focus for
// whichever row's focus node asked for it. To a screen reader it is that row: a list item
// named by the row's spoken summary, with the row's other cells as its children.

#include <QRectF>
#include <QWidget>
#include <memory>

#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"

namespace tallora {

class RowFocusProxy : public QWidget, public RowFocusHost {
  Q_OBJECT
 public:
  RowFocusProxy(DataGridStateDetails details, QWidget* viewport);
  ~RowFocusProxy() override;

  void focusRow(const RowFocusNodePtr& node) override;
  bool hasPrimaryFocus(const RowFocusNode& node) const override;

  // The source's rows changed: a row that left them gives way to the row Tab would enter.
  void sourceChanged();
  // The source went away.
  void unbind();
  // After a layout: sits over the focused row's first cell while that row is in view.
  void updatePlacement();

  RowFocusNodePtr node() const { return node_.lock(); }
  // The record index of the focused row, -1 when none.
  int recordIndex() const;
  // What the screen reader hears for the focused row.
  QString summary() const;
  // The views of the focused row's cells, as built for display.
  QList<GridCellView> cellViews() const;
  // A cell of the focused row in global screen coordinates; empty when out of view.
  QRect cellScreenRect(int columnIndex) const;
  bool isRowSelected() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  DataGridSource* source() const;
  void bind(const RowFocusNodePtr& node);
  void updateFocusPolicy();
  void announce();

  DataGridStateDetails details_;
  std::weak_ptr<RowFocusNode> node_;
  std::weak_ptr<DataGridRow> row_;
  bool focusing_ = false;
};

}  // namespace tallora
