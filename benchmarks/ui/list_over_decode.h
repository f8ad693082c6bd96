#pragma once

// One answer's text to the rows of a list page's grid (decode, the presenter's processing,
// the grid's data source, the first offscreen paint), against decoding the text alone. Both
// are timed in each iteration; the counter "list_over_decode" is their ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <string>

#include "bench_timing.h"
#include "core/net/base_entity.h"
#include "signed_in_window.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora::bench {

// `makePage()` builds the page; `load(page, entity)` hands it the decoded answer; the grid must
// then hold `rows` rows.
template <typename Entity, typename MakePage, typename Load>
void listOverDecode(benchmark::State& state, SignedInWindow& w, const std::string& text, int rows, MakePage makePage,
                    Load load) {
  double decodeNs = 0, listNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* page = makePage();
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->tableWidget(); ++i) QApplication::processEvents();
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    auto alone = BaseEntity<Entity>::parse(text);
    decodeNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);

    clock.restart();
    auto e = BaseEntity<Entity>::parse(text);
    load(page, e);
    DataGrid* grid = page->tableWidget();
    if (!grid || page->provider.size() != rows) {
      state.SkipWithError("the rows did not reach the grid");
      break;
    }
    grid->ensureLayout();
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    grid->viewport()->render(&image);
    listNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(image.bits());

    state.PauseTiming();
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["decode_ms"] = benchmark::Counter(decodeNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["list_ms"] = benchmark::Counter(listNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["list_over_decode"] = decodeNs > 0 ? listNs / decodeNs : 0;
}

}  // namespace tallora::bench
