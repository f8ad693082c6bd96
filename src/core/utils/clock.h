#pragma once

#include <QDateTime>
#include <functional>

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

}  // namespace tallora
