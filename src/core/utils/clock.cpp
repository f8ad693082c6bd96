/*
 * Supplies the replaceable clock and timer source, and delay() on top of them. Without a
 * replacement, calls go to the system clock and to QTimer objects kept in a map by id.
 */
#include "core/utils/clock.h"

#include "core/utils/when_called.h"

#include <QTimer>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace tallora {

namespace {

Clock g_system;
Clock* g_current = &g_system;

// QTimer-based timers, each owned by the source until it is cancelled or has fired once.
class QtTimerSource : public TimerSource {
 public:
  TimerId start(qint64 ms, bool repeat, std::function<void()> fn) override {
    // Ids start at 1 and are not reused, which leaves 0 free for callers to mean "no timer", as
    // BleInputUtils does.
    const TimerId id = nextId_++;
    auto* t = new QTimer();
    t->setTimerType(Qt::PreciseTimer);
    t->setSingleShot(!repeat);
    // QTimer takes an int, so longer waits are cut to 2147483647 ms (about 24.8 days) and negative
    // ones become 0.
    t->setInterval(static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    QObject::connect(t, &QTimer::timeout, t, [this, id, repeat, fn = std::move(fn)] {
      // Forgotten before the call, so the callback already sees its one-shot timer as finished.
      if (!repeat) forget(id);
      fn();
    });
    timers_[id] = t;
    t->start();
    return id;
  }

  void cancel(TimerId id) override { forget(id); }

 private:
  void forget(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    QTimer* t = it->second;
    timers_.erase(it);
    t->stop();
    // A callback may cancel its own timer; deleting it directly would destroy the running lambda.
    t->deleteLater();
  }

  TimerId nextId_ = 1;
  std::unordered_map<TimerId, QTimer*> timers_;
};

QtTimerSource& systemTimers() {
  static QtTimerSource s;
  return s;
}

TimerSource* g_timers = nullptr;

}  // namespace

Clock& Clock::instance() { return *g_current; }

void Clock::set(Clock* clock) { g_current = clock ? clock : &g_system; }

TimerSource& TimerSource::instance() { return g_timers ? *g_timers : systemTimers(); }

// The source is not owned and must outlive its use. Ids belong to the source that gave them.
void TimerSource::set(TimerSource* source) { g_timers = source; }

QCoro::Task<> delay(qint64 ms) {
  if (ms <= 0) co_return;
  auto waiting = whenCalled([ms](std::function<void()> done) {
    TimerSource::instance().start(ms, false, std::move(done));
  });
  co_await waiting;
}

}  // namespace tallora
