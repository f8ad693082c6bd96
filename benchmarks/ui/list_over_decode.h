#pragma once

// One answer's text to the rows of a list page's grid (decode, the presenter's processing,
// the grid's data source, the first offscreen paint), against decoding the text alone, both
// on the request helper's road (`decodeAnswerText` into the envelope sink of the page's
// record). Both are timed in each iteration; the counter "list_over_decode" is their ratio.
// A long answer is decoded on a worker thread, so the rest is the UI thread's part of the
// answer: "ui_ms", and "ui_over_frame" against a 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <string>

#include "bench_timing.h"
#include "core/net/base_entity.h"
#include "core/entity/json_stream.h"
#include "core/net/dio_utils.h"
#include "signed_in_window.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora::bench {

inline constexpr double kFrameMs = 1000.0 / 60;

// The answer decoded as the request helper decodes it; the 1001 envelope when it fails.
template <typename Entity>
BaseEntity<Entity> helperDecode(const std::string& text) {
  net_detail::EnvelopeSink<Entity> sink;
  if (net_detail::decodeAnswerText(text, sink)) return BaseEntity<Entity>::parseError();
  return std::move(sink.envelope);
}

// The times of a benchmark's iterations, summed, and the counters they give.
struct ListTimes {
  double decodeNs = 0, listNs = 0, uiNs = 0, worstUiNs = 0;
  // One iteration: the decode alone, the text (or keystroke) to the grid, its UI thread part.
  void add(double decode, double list, double ui) {
    decodeNs += decode;
    listNs += list;
    uiNs += ui;
    worstUiNs = std::max(worstUiNs, ui);
  }
  void report(benchmark::State& state) const {
    state.counters["decode_ms"] = benchmark::Counter(decodeNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["list_ms"] = benchmark::Counter(listNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["list_over_decode"] = decodeNs > 0 ? listNs / decodeNs : 0;
    state.counters["ui_ms"] = benchmark::Counter(uiNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ui_over_frame"] = worstUiNs / 1e6 / kFrameMs;
  }
};

// The page's grid laid out with `rows` rows and its first screen painted offscreen; false when
// the rows did not reach it.
template <class Page>
bool paintGrid(Page* page, int rows) {
  DataGrid* grid = page->tableWidget();
  if (!grid || page->provider.size() != rows) return false;
  grid->ensureLayout();
  QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  grid->viewport()->render(&image);
  benchmark::DoNotOptimize(image.bits());
  return true;
}

// `makePage()` builds the page; `load(page, entity)` hands it the decoded answer; the grid must
// then hold `rows` rows.
template <typename Entity, typename MakePage, typename Load>
void listOverDecode(benchmark::State& state, SignedInWindow& w, const std::string& answer, int rows, MakePage makePage,
                    Load load) {
  const std::string& text = answer;
  ListTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    auto* page = makePage();
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->tableWidget(); ++i) QApplication::processEvents();
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    auto alone = helperDecode<Entity>(text);
    const double decodeAlone = static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);
    // Both decodes start from the same memory at hand: the second one, while the first one's
    // records were still held, paid for fresh pages the client's one decode does not (a
    // report of 20,000 rows looked a third slower than it is).
    state.PauseTiming();
    alone = {};
    state.ResumeTiming();

    clock.restart();
    auto e = helperDecode<Entity>(text);
    const double decoded = static_cast<double>(clock.nsecsElapsed());
    load(page, e);
    if (!paintGrid(page, rows)) {
      state.SkipWithError("the rows did not reach the grid");
      break;
    }
    const double total = static_cast<double>(clock.nsecsElapsed());
    times.add(decodeAlone, total, total - decoded);

    state.PauseTiming();
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  times.report(state);
}

}  // namespace tallora::bench
