// A member list answer in which one member's name is 20 million characters (a 60 MB answer,
// as a hostile or broken server can send): from the answer's bytes to the rows painted in
// the member list's grid.
//
// Counters:
// - `paint_ms`: the grid's first paint once the rows are in (the cells' texts laid out),
//   the median of the runs; the goal is one frame, `frame_budget_ms` (16.7).
// - `repaint_ms`: a later paint of the same rows.
// - `peak_ratio`: the peak resident memory above what the process held without the answer,
//   over the answer's size, from its bytes to the painted grid (the records, which the page
//   keeps, count too); the goal is the answers' goal of answer_memory_bench, at most 6.
//
// Run the build without the sanitizers (build/benchmarks/long_name_bench).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <memory>

#include <qcoro/qcorotask.h>

#include "../core/member_answer.h"
#include "../core/peak_memory.h"
#include "core/net/dio_utils.h"
#include "signed_in_window.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;

namespace {

constexpr qsizetype kNameCharacters = 20 * 1000 * 1000;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Twenty members as the list gets them; the first one's name is 20 M characters.
QByteArray answerWithALongName() {
  Json e = Json::parse(bench::memberAnswer(20));
  std::string name;
  name.reserve(static_cast<size_t>(kNameCharacters) * 3);
  for (qsizetype i = 0; i < kNameCharacters; ++i) name += "王";
  e["items"][0]["name"] = std::move(name);
  return QByteArray::fromStdString(dumpJson(e));
}

void BM_ALongNameFromAnswerToPaintedGrid(benchmark::State& state) {
  bench::SignedInWindow w;
  QTemporaryFile file;
  if (!file.open()) {
    state.SkipWithError("no temporary file");
    return;
  }
  // The answer arrives from a file, as from the network: what made it is gone by then.
  file.write(answerWithALongName());
  file.flush();
  QList<double> paints, repaints;
  double ratio = 0, answerMb = 0, peakMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* page = new CustomerMainPage(CustomerMainRoute{});
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->tableWidget(); ++i) QApplication::processEvents();
    QByteArray body;
    const std::optional<double> base = bench::readAnswerAtNewPeak(file, body);
    const double bytes = static_cast<double>(body.size());
    if (!base) {
      state.SkipWithError("the peak cannot be reset (/proc/self/clear_refs)");
      break;
    }
    state.ResumeTiming();

    auto sink = std::make_shared<net_detail::EnvelopeSink<CustomerEntity>>();
    auto decoding = net_detail::decodeAnswer(std::move(body), sink);
    if (!QCoro::waitFor(decoding)) {
      state.SkipWithError("decode failed");
      break;
    }
    page->presenter()->loadData(sink->envelope);
    DataGrid* grid = page->tableWidget();
    if (!grid || page->provider.size() != 20) {
      state.SkipWithError("the rows did not reach the grid");
      break;
    }
    grid->ensureLayout();
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    grid->viewport()->render(&image);
    paints << clock.nsecsElapsed() / 1e6;
    clock.restart();
    grid->viewport()->render(&image);
    repaints << clock.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(image.bits());

    state.PauseTiming();
    const double peakKb = bench::statusKb("VmHWM:") - *base;
    peakMb = peakKb / 1024.0;
    answerMb = bytes / (1024.0 * 1024.0);
    ratio = std::max(ratio, peakKb * 1024.0 / bytes);
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  std::sort(paints.begin(), paints.end());
  std::sort(repaints.begin(), repaints.end());
  state.counters["answer_mb"] = answerMb;
  state.counters["peak_mb"] = peakMb;
  state.counters["peak_ratio"] = ratio;
  state.counters["paint_ms"] = paints.isEmpty() ? 0 : paints[paints.size() / 2];
  state.counters["repaint_ms"] = repaints.isEmpty() ? 0 : repaints[repaints.size() / 2];
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}

BENCHMARK(BM_ALongNameFromAnswerToPaintedGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As the client runs: no debug lines (the answer's own log line would be 60 MB).
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
