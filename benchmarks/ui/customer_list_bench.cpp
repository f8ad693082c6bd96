// The member list with 20,000 members in one answer (as "page" -1 brings them): from the
// answer's text to the rows in the page's grid (decode, the presenter's post-processing,
// the grid's data source, the first offscreen paint), against decoding the text alone.
// Both are timed in each iteration of one run; the counter "list_over_decode" is their
// ratio, whose goal is at most 2.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include "../core/member_answer.h"
#include "core/net/base_entity.h"
#include "signed_in_window.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;

namespace {

constexpr int kRecords = 20000;

const std::string& text() {
  static const std::string t = bench::memberAnswer(kRecords);
  return t;
}

void BM_AnswerToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  const std::string& t = text();
  double decodeNs = 0, listNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* page = new CustomerMainPage(CustomerMainRoute{});
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->tableWidget(); ++i) QApplication::processEvents();
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    auto alone = BaseEntity<CustomerEntity>::parse(t);
    decodeNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);

    clock.restart();
    auto e = BaseEntity<CustomerEntity>::parse(t);
    page->presenter()->loadData(e);
    DataGrid* grid = page->tableWidget();
    if (!grid || page->provider.size() != kRecords) {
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

BENCHMARK(BM_AnswerToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
