#pragma once

// Rows, cells and columns as the grid receives them, and the base of every data source.

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "ui/widgets/data_grid/grid_common/row_column_index.h"

namespace tallora {

struct ColumnEntity;
struct DataGridConfiguration;
using DataGridStateDetails = std::function<DataGridConfiguration&()>;

// The keyboard focus of one row. The data source owns one per row; the grid that shows the
// source holds the real keyboard focus for whichever row asked for it last. Only a node that
// can take focus is reached by Tab.
struct RowFocusNode {
  bool canRequestFocus = false;
};
using RowFocusNodePtr = std::shared_ptr<RowFocusNode>;

// The grid side of row focus: gives the keyboard focus to a row's node.
class RowFocusHost {
 public:
  virtual ~RowFocusHost() = default;
  virtual void focusRow(const RowFocusNodePtr& node) = 0;
  // Whether the node's row holds the keyboard focus of its window.
  virtual bool hasPrimaryFocus(const RowFocusNode& node) const = 0;
};

// What a cell shows: a light description the grid paints itself. Text is always plain text.
struct GridCellView {
  enum class Kind { text, checkBox };
  Kind kind = Kind::text;
  QString text;
  bool checked = false;
  // Text (or check-box) colour; none takes the cell's default text style.
  std::optional<QColor> color;
  Qt::Alignment alignment = Qt::AlignCenter;
  QMarginsF padding;
  // What a screen reader hears for the cell; empty means the text.
  QString accessibleText;
  // A view with a tap of its own (a check box): a click on it runs this instead of the cell's
  // tap handling.
  std::function<void()> onTap;
  // Set on a row's focus element: the node whose keyboard focus speaks `accessibleText`.
  RowFocusNodePtr focusNode;
};

struct DataGridCell {
  QString columnKey;
  QString value;
};

struct DataGridRow {
  QList<DataGridCell> cells;
  // Shown in place of the first cell (the row's focus element).
  std::optional<GridCellView> rowHeader;
  std::optional<QColor> backgroundColor;
  std::optional<QColor> textColor;
};
using DataGridRowPtr = std::shared_ptr<DataGridRow>;

// A row as built for display: its background and one view per column, in column order.
struct DataGridRowAdapter {
  std::optional<QColor> backgroundColor;
  QList<GridCellView> cells;
};

struct GridColumn {
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  GridColumn(QString columnKey, GridCellView label, double width = kNaN)
      : columnKey(std::move(columnKey)), label(std::move(label)), width(width) {}
  // The page's column: key `column`, the name centred with an inset of 1 in the theme's text
  // colour, the requested width.
  static std::shared_ptr<GridColumn> fromColumnEntity(const ColumnEntity& entity, const QColor& textColor);

  QString columnKey;
  GridCellView label;
  double width = kNaN;  // requested width; NaN lets the column sizer decide
  double _actualWidth = kNaN;
  double _autoWidth = kNaN;
  double minimumWidth = 50;
  double maximumWidth = kNaN;
};
using GridColumnPtr = std::shared_ptr<GridColumn>;

using ListenerId = std::uint64_t;
using DataGridSourceListener = std::function<void(std::optional<RowColumnIndex>)>;
using DataGridPropertyChangeListener =
    std::function<void(std::optional<RowColumnIndex> rowColumnIndex, const QString& propertyName,
                       bool recalculateRowHeight)>;

// Change notification with plain listeners and two lists of named listeners. Each add gives
// an id for the matching remove; the same callback may be added more than once.
class DataGridSourceChangeNotifier {
 public:
  virtual ~DataGridSourceChangeNotifier() = default;

  ListenerId addListener(std::function<void()> listener);
  void removeListener(ListenerId id);
  void notifyListeners();

  ListenerId _addDataGridSourceListener(DataGridSourceListener listener);
  void _removeDataGridSourceListener(ListenerId id);
  ListenerId _addDataGridPropertyChangeListener(DataGridPropertyChangeListener listener);
  void _removeDataGridPropertyChangeListener(ListenerId id);
  // Calls every property-change listener in order. Adding or removing one meanwhile is a
  // programming error (std::logic_error).
  void notifyWithDataGridPropertyChangeListeners(const QString& propertyName);

 private:
  template <class F>
  struct Slot {
    ListenerId id;
    F fn;
  };
  ListenerId nextId_ = 1;
  std::vector<Slot<std::function<void()>>> listeners_;
  std::vector<Slot<DataGridSourceListener>> sourceListeners_;
  std::vector<Slot<DataGridPropertyChangeListener>> propertyListeners_;
  int notifyingProperties_ = 0;
};

// The base of a data source: the rows the grid shows and the hooks it calls.
class DataGridSource : public DataGridSourceChangeNotifier {
 public:
  DataGridSource();
  // A source destroyed while a grid still shows it lets go of that grid first.
  ~DataGridSource() override;

  // The rows the grid shows, in display order (no column is ever sorted). A source may build
  // a row only when the grid first asks for it (to show, measure, select or focus it); it hands
  // out the same object until that row changes.
  virtual int rowCount() const = 0;
  // The row at `index`; none outside the rows.
  virtual DataGridRowPtr rowAt(int index) = 0;
  // Where a row handed out by rowAt is now; -1 once it has left the rows.
  virtual int indexOfRow(const DataGridRowPtr& row) const = 0;
  // The row whose focus element is `node`; none when no row has it.
  virtual DataGridRowPtr rowOfFocusNode(const RowFocusNode&) const { return nullptr; }
  // The row as shown at grid line `rowIndex`.
  virtual DataGridRowAdapter buildRow(const DataGridRow& row, int rowIndex) = 0;
  // Awaited when the user pulls the list down to refresh.
  virtual QCoro::Task<> handleRefresh();

  // Row focus through the grid that shows the source. A request made while no grid shows it
  // waits for the next grid.
  void requestRowFocus(const RowFocusNodePtr& node);
  bool rowHasPrimaryFocus(const RowFocusNode& node) const;
  // The node Tab enters the table at; none when no row can take focus.
  virtual RowFocusNodePtr traversalFocusNode() const { return nullptr; }

  DataGridStateDetails dataGridStateDetails;

  // Set by the grid while it shows the source.
  RowFocusHost* _rowFocusHost = nullptr;
  std::function<void()> _detachFromGrid;
  RowFocusNodePtr _takePendingFocus();

 protected:
  // Lets go of the grid that shows the source (a derived source calls it first thing in its
  // destructor, before its rows go).
  void detachFromGrid();

 private:
  std::weak_ptr<RowFocusNode> pendingFocus_;
};

}  // namespace tallora
