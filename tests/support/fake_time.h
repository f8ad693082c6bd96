#pragma once

// The clock and the timers as a test sets them: a clock that stands still until moved, and
// a clock with timers that fire only when the test moves time on. The Scoped ones stand in
// for the program's while they live.

#include <QDateTime>
#include <functional>
#include <map>

#include "core/utils/clock.h"

namespace tallora::test {

// A clock that stands still until moved.
class FixedClock : public Clock {
 public:
  explicit FixedClock(qint64 ms = 0) : ms_(ms) {}
  explicit FixedClock(const QDateTime& t) : ms_(t.toMSecsSinceEpoch()) {}
  qint64 nowMs() const override { return ms_; }
  void setMs(qint64 ms) { ms_ = ms; }
  void set(const QDateTime& t) { ms_ = t.toMSecsSinceEpoch(); }
  void advanceMs(qint64 d) { ms_ += d; }

 private:
  qint64 ms_;
};

// Installs a fixed clock for the scope of a test.
class ScopedFixedClock : public FixedClock {
 public:
  using FixedClock::FixedClock;
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
  ~ScopedFixedClock() override { Clock::set(nullptr); }
  ScopedFixedClock& install() {
    Clock::set(this);
    return *this;
  }
};

// A clock and timer source that move only when told. `advance` moves time forward
// and fires every timer that falls due on the way, in order of due time (timers due at the
// same moment in the order they were started), with the clock standing at each timer's due
// time while it runs. Timers started by a callback fire in the same call when they fall due
// before its end.
class FakeTime : public FixedClock, public TimerSource {
 public:
  using FixedClock::FixedClock;
  // Sets the time without firing anything on the way.
  using FixedClock::set;

  TimerId start(qint64 ms, bool repeat, std::function<void()> fn) override;
  void cancel(TimerId id) override;

  void advance(qint64 ms);
  void advanceTo(const QDateTime& t) { advance(t.toMSecsSinceEpoch() - nowMs()); }
  // Timers waiting to fire.
  int pending() const { return static_cast<int>(timers_.size()); }

 private:
  struct Timer {
    qint64 due;
    qint64 interval;
    bool repeat;
    std::function<void()> fn;
  };
  TimerId nextId_ = 1;
  std::map<TimerId, Timer> timers_;
};

// Installs a fake clock and timer source for the scope of a test.
class ScopedFakeTime : public FakeTime {
 public:
  using FakeTime::FakeTime;
  ScopedFakeTime(const ScopedFakeTime&) = delete;
  ScopedFakeTime& operator=(const ScopedFakeTime&) = delete;
  ~ScopedFakeTime() override {
    Clock::set(nullptr);
    TimerSource::set(nullptr);
  }
  ScopedFakeTime& install() {
    Clock::set(this);
    TimerSource::set(this);
    return *this;
  }
};

}  // namespace tallora::test
