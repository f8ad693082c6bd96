#pragma once

// Timing shared by the benchmarks that check their goal in the same run.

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

}  // namespace tallora::bench
