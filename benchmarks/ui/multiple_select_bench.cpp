// Opening the number-selection page and typing one search character, for 50 and for 5,000
// rows: with one list view over a model both should cost about the same whatever the row
// count (the goal: 5,000 rows at most twice the time of 50). After the benchmarks the
// program measures both sizes in the same run and fails when the goal is missed.

#include <benchmark/benchmark.h>

#include "bench_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "support/scoped_prefs.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/common_view/multiple_select_page.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace {

using namespace tallora;

// Builds `n` rows whose numbers are all different: `i` is padded with zeros to eight digits, so
// row 7 gets "13800000007". A padded width keeps each number eleven characters long for both sizes
// measured.
MultipleSelectPageArgumentsData rows(int n) {
  MultipleSelectPageArgumentsData a;
  a.title = QStringLiteral("群发短信号码选择");
  a.items.reserve(n);
  for (int i = 0; i < n; ++i) {
    ObjectItemEntity r(std::nullopt, QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("会员%1").arg(i));
    r.entity = (i % 3) == 0;
    a.items.append(std::move(r));
  }
  return a;
}

// The single `processEvents` handles what `show` has queued, so that work falls inside the
// caller's timing. The caller owns the page, and destroying it closes it.
std::unique_ptr<MultipleSelectPage> openPage(const MultipleSelectPageArgumentsData& a) {
  auto page = std::make_unique<MultipleSelectPage>(MultipleSelectRoute{.args = a});
  page->resize(900, 800);
  page->show();
  QApplication::processEvents();
  return page;
}

// Sets the whole text through the controller instead of sending a key event. The text is the same
// on each call, so every measurement takes a freshly opened page, where "7" is a real change.
void typeOne(MultipleSelectPage& page) {
  page.searchRow()->controller()->setText(QStringLiteral("7"));
  QApplication::processEvents();
}

void BM_OpenPage(benchmark::State& state) {
  const auto a = rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto page = openPage(a);
    benchmark::DoNotOptimize(page.get());
    // Destroying the page is inside the timed loop, so the figure covers opening and closing.
    page.reset();
  }
}

void BM_TypeOneCharacter(benchmark::State& state) {
  const auto a = rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto page = openPage(a);
    state.ResumeTiming();
    typeOne(*page);
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_OpenPage)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeOneCharacter)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

using tallora::bench::medianMs;

// Takes its own timings, independent of the registered benchmarks, so a filter on the command line
// does not switch this check off.
bool goalsHold() {
  bool ok = true;
  const auto small = rows(50);
  const auto large = rows(5000);
  const auto open = [](const MultipleSelectPageArgumentsData& a) {
    // The closure keeps a reference to the rows, so `small` and `large` must outlive the
    // `medianMs` calls.
    return [&a] { openPage(a).reset(); };
  };
  const double o50 = medianMs(15, open(small));
  const double o5k = medianMs(15, open(large));
  // Typing alone: opened outside the timed step.
  const auto typed = [](const MultipleSelectPageArgumentsData& a) {
    QList<double> times;
    for (int i = 0; i < 15; ++i) {
      auto page = openPage(a);
      QElapsedTimer t;
      t.start();
      typeOne(*page);
      times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    // The middle of 15 sorted times, so a few slow runs do not move the result. The index must
    // follow the loop's count if that changes.
    return times[7];
  };
  const double t50 = typed(small);
  const double t5k = typed(large);
  std::printf("open: 50 rows %.3f ms, 5000 rows %.3f ms (%.2fx)\n", o50, o5k, o5k / o50);
  std::printf("type one character: 50 rows %.3f ms, 5000 rows %.3f ms (%.2fx)\n", t50, t5k, t5k / t50);
  // Exactly twice still passes: 4 ms against 8 ms holds, 8.1 ms fails.
  if (o5k > 2 * o50) ok = false;
  if (t5k > 2 * t50) ok = false;
  std::printf(ok ? "goal met: each at most 2x\n" : "GOAL MISSED: more than 2x\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while `QApplication` is constructed, so the variable must be set
  // before that. A value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tallora::test::ScopedMemoryPrefs prefs;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return goalsHold() ? 0 : 1;
}
