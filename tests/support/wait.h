#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace tallora::test {

// Runs the event loop until `cond` holds or the deadline passes; returns whether it held.
// The deadline only bounds a failing wait, so it is generous: on a loaded machine a window
// can take seconds to show and take focus.
inline bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!cond()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Lets queued work (posted events, zero timers) run.
inline void drainEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace tallora::test
