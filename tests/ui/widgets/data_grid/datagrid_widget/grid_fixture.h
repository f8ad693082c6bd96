/*
 * Builds a shown grid over in-memory records, so that tests can drive layout, painting and input
 * without a real page. GridHarness fills its RecordSource, wraps source, controller and columns
 * into settings, creates the grid from them and settles the layout. Later record changes reach the
 * grid through the source's notification, after which a test lays the grid out again before
 * reading positions. Tap callbacks write into lists on the harness, and refreshes stay pending
 * until the gate's signal is emitted.
 */
#pragma once

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

#include <qcoro/qcorosignal.h>

#include "core/entity/base_item_entity.h"
#include "core/entity/column_entity.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid_source.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

namespace tallora::test {

// A row record as list pages have them.
struct GridRecord : BaseItemEntity {
  QHash<QString, QString> columns;
  std::optional<quint32> bg;
  QHash<QString, QString> getTableColumns() const override { return columns; }
  std::optional<quint32> bgColor() const override { return bg; }
};

// Emits `done` when a pending refresh may complete.
class RefreshGate : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void done();
};

// A data source over records, one cell per column key, cells left-aligned with a margin of 10.
class RecordSource : public DataGridSource {
 public:
  QList<DataGridRowPtr> list;
  QStringList keys;
  // Counts buildRow calls, which lets a test tell rows that were bound again from rows left alone.
  int built = 0;
  int refreshes = 0;
  RefreshGate gate;

  int rowCount() const override { return static_cast<int>(list.size()); }
  DataGridRowPtr rowAt(int index) override { return index >= 0 && index < list.size() ? list[index] : nullptr; }
  int indexOfRow(const DataGridRowPtr& row) const override { return static_cast<int>(list.indexOf(row)); }

  DataGridRowAdapter buildRow(const DataGridRow& row, int) override {
    ++built;
    DataGridRowAdapter a;
    a.backgroundColor = row.backgroundColor;
    for (const auto& cell : row.cells) {
      GridCellView v;
      v.text = cell.value;
      v.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      // The left margin keeps the text off the cell edge, where pixel tests look for grid lines.
      v.padding = QMarginsF(10, 0, 0, 0);
      v.color = row.textColor;
      a.cells.append(v);
    }
    return a;
  }

  QCoro::Task<> handleRefresh() override {
    // Counted before the wait, so a test can see that a refresh began while it is still pending.
    ++refreshes;
    co_await qCoro(&gate, &RefreshGate::done);
  }

  static DataGridRowPtr rowOf(const GridRecord& r, const QStringList& keys) {
    auto row = std::make_shared<DataGridRow>();
    const auto map = r.getTableColumns();
    // A key the record lacks still gets a cell with empty text, which keeps cell positions equal
    // to key positions.
    for (const auto& k : keys) row->cells.append(DataGridCell{k, map.value(k)});
    if (auto bg = r.bgColor()) row->backgroundColor = QColor::fromRgba(*bg);
    return row;
  }

  // n records whose cell texts are "<key><index>".
  void setRecords(int n, bool notify = true) {
    // The rows are replaced by new objects, so a row pointer taken earlier no longer belongs to
    // the list.
    list.clear();
    for (int i = 0; i < n; ++i) {
      GridRecord r;
      for (const auto& k : keys) r.columns.insert(k, k + QString::number(i));
      list.append(rowOf(r, keys));
    }
    if (notify) notifyListeners();
  }
};

// A missing name falls back to the key: keys {a, b} with names {X} give columns named X and b.
inline QList<GridColumnPtr> columnsFor(const QStringList& keys, const QStringList& names = {}) {
  QList<GridColumnPtr> out;
  for (int i = 0; i < keys.size(); ++i)
    out.append(GridColumn::fromColumnEntity(ColumnEntity(names.value(i, keys[i]), keys[i]), Qt::black));
  return out;
}

// A shown grid of a given viewport size over a record source.
struct GridHarness {
  // Source and controller are declared before the grid, so they are destroyed after it; the grid's
  // settings hold plain pointers to both.
  RecordSource source;
  DataGridController controller;
  std::unique_ptr<DataGrid> grid;
  QList<RowColumnIndex> taps, doubleTaps, secondaryTaps;

  explicit GridHarness(const QStringList& keys, int records, QSize viewport = QSize(600, 300),
                       std::optional<ColumnWidthMode> mode = std::nullopt, QList<GridColumnPtr> columns = {}) {
    source.keys = keys;
    // No notification here, since the grid that would listen is made only below.
    source.setRecords(records, false);
    DataGridSettings s = settingsFor(columns.isEmpty() ? columnsFor(keys) : columns, mode);
    grid = std::make_unique<DataGrid>(std::move(s));
    grid->resize(viewport);
    grid->show();
    settle();
  }

  DataGridSettings settingsFor(QList<GridColumnPtr> columns, std::optional<ColumnWidthMode> mode = std::nullopt) {
    DataGridSettings s;
    s.source = &source;
    s.controller = &controller;
    // The column count has to be read before the list is moved into the settings on the next
    // statement.
    s.columnWidthMode = mode.value_or(DataGridSettings::widthModeFor(static_cast<int>(columns.size())));
    s.columns = std::move(columns);
    // These callbacks capture this, so the harness must stay at one address for as long as the
    // grid lives.
    s.onCellTap = [this](const DataGridCellTapDetails& d) { taps.append(d.rowColumnIndex); };
    s.onCellDoubleTap = [this](const DataGridCellDoubleTapDetails& d) { doubleTaps.append(d.rowColumnIndex); };
    s.onCellSecondaryTap = [this](const DataGridCellTapDetails& d) { secondaryTaps.append(d.rowColumnIndex); };
    s.onColumnResizeUpdate = [](const ColumnResizeUpdateDetails&) { return true; };
    return s;
  }

  DataGridConfiguration& config() { return grid->configuration(); }
  // Lets scroll bars appear (which resizes the viewport) and lays the grid out again.
  void settle() {
    // One round may not do: a bar that appears on one axis takes room from the other, which can
    // then need a bar too. Posted events go first so that the layout after them works with the new
    // size.
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents();
      grid->ensureLayout();
    }
  }
  // Viewport position of the centre of cell (line, column), after layout.
  QPoint cellCentre(int line, int column);
};

}  // namespace tallora::test
