#pragma once

#include <QDateTime>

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

}  // namespace tallora
