// Building a grid and painting one screen after a jump to a random row, for a small and a
// large source: the repaint should cost the same whatever the row count.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <memory>
#include <random>

#include "bench_timing.h"
#include "core/entity/base_item_entity.h"
#include "core/entity/column_entity.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/datagrid_widget/selection/selection_manager.h"

namespace {

using namespace tallora;

constexpr int kColumns = 12;

struct BenchRecord : BaseItemEntity {
  int n = 0;
  QHash<QString, QString> getTableColumns() const override {
    QHash<QString, QString> m;
    for (int c = 0; c < kColumns; ++c)
      m.insert(QStringLiteral("c%1").arg(c), QStringLiteral("值%1-%2").arg(n, 6, 10, QLatin1Char('0')).arg(c));
    return m;
  }
};

class BenchSource : public DataGridSource {
 public:
  explicit BenchSource(int rowCount) {
    QStringList keys;
    for (int c = 0; c < kColumns; ++c) keys << QStringLiteral("c%1").arg(c);
    list_.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
      BenchRecord r;
      r.n = i;
      const auto map = r.getTableColumns();
      auto row = std::make_shared<DataGridRow>();
      for (const auto& k : keys) row->cells.append(DataGridCell{k, map.value(k)});
      list_.append(std::move(row));
    }
    for (const auto& k : keys) columns.append(GridColumn::fromColumnEntity(ColumnEntity(k, k), Qt::black));
  }
  int rowCount() const override { return static_cast<int>(list_.size()); }
  DataGridRowPtr rowAt(int index) override { return index >= 0 && index < list_.size() ? list_[index] : nullptr; }
  int indexOfRow(const DataGridRowPtr& row) const override { return static_cast<int>(list_.indexOf(row)); }
  DataGridRowAdapter buildRow(const DataGridRow& row, int) override {
    DataGridRowAdapter a;
    for (const auto& cell : row.cells) {
      GridCellView v;
      v.text = cell.value;
      v.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      v.padding = QMarginsF(10, 0, 0, 0);
      a.cells.append(v);
    }
    return a;
  }
  QList<GridColumnPtr> columns;

 private:
  QList<DataGridRowPtr> list_;
};

std::unique_ptr<DataGrid> makeGrid(BenchSource& source, DataGridController& controller) {
  DataGridSettings s;
  s.source = &source;
  s.controller = &controller;
  s.columns = source.columns;
  s.columnWidthMode = DataGridSettings::widthModeFor(kColumns);
  s.onCellTap = [](const DataGridCellTapDetails&) {};
  auto grid = std::make_unique<DataGrid>(std::move(s));
  grid->resize(1280, 720);
  grid->show();
  QApplication::sendPostedEvents();
  return grid;
}

void BM_BuildGrid(benchmark::State& state) {
  BenchSource source(static_cast<int>(state.range(0)));
  size_t rows = 0;
  for (auto _ : state) {
    DataGridController controller;
    auto grid = makeGrid(source, controller);
    grid->ensureLayout();
    rows = grid->bodyRows().size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows_on_screen"] = static_cast<double>(rows);
}

void BM_RepaintAfterJump(benchmark::State& state) {
  const int rowCount = static_cast<int>(state.range(0));
  BenchSource source(rowCount);
  DataGridController controller;
  auto grid = makeGrid(source, controller);
  grid->ensureLayout();
  QApplication::sendPostedEvents();  // scroll bars settle and shrink the viewport
  grid->ensureLayout();
  state.counters["rows_on_screen"] = static_cast<double>(grid->bodyRows().size());
  QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  std::mt19937 rng(42);
  QScrollBar* bar = grid->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(static_cast<int>(rng() % static_cast<unsigned>(bar->maximum() + 1)));
    grid->viewport()->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}

BENCHMARK(BM_BuildGrid)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAfterJump)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tallora::bench::runPageBenchmarks(argc, argv); }
