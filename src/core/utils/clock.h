#pragma once

#include <QDateTime>
#include <functional>
#include <map>

#include <qcoro/qcorotask.h>

namespace tallora {

// The one source of "now" for session logic, so that tests can set the time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual qint64 nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

  static Clock& instance();
  // Replaces the clock (tests); nullptr restores the system clock.
  static void set(Clock* clock);

  static qint64 currentMs() { return instance().nowMs(); }
  static QDateTime now() { return QDateTime::fromMSecsSinceEpoch(currentMs()); }
};

// A clock that stands still until moved (tests).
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

// The timers of the session code (heartbeat, reminders, pauses), so that tests run timed
// work without waiting. Callbacks run on the thread that owns the source (the UI thread).
class TimerSource {
 public:
  using TimerId = quint64;
  virtual ~TimerSource() = default;

  // Runs `fn` once after `ms`, or every `ms` with `repeat`. Never returns 0.
  virtual TimerId start(qint64 ms, bool repeat, std::function<void()> fn) = 0;
  // Stops the timer; an unknown or finished id is ignored.
  virtual void cancel(TimerId id) = 0;

  static TimerSource& instance();
  // Replaces the source (tests); nullptr restores the QTimer-based one.
  static void set(TimerSource* source);
};

// Completes after `ms` on the current timer source (at once for 0 or less).
QCoro::Task<> delay(qint64 ms);

// A clock and timer source that move only when told (tests). `advance` moves time forward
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

}  // namespace tallora
