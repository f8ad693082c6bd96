#pragma once

// Timing shared by the benchmarks that check their goal in the same run, and the main of the
// benchmarks that open pages.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>

namespace tallora::bench {

// The median of `runs` timings of `step` in milliseconds.
template <class Step>
double medianMs(int runs, Step step) {
  QList<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    step();
    times << t.nsecsElapsed() / 1e6;
  }
  std::sort(times.begin(), times.end());
  return times[runs / 2];
}

// The main of a benchmark that opens pages: offscreen unless a platform is named.
inline int runPageBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tallora::bench
