#include "support/fake_time.h"

#include <algorithm>

namespace tallora::test {

TimerSource::TimerId FakeTime::start(qint64 ms, bool repeat, std::function<void()> fn) {
  const TimerId id = nextId_++;
  const qint64 interval = std::max<qint64>(ms, 0);
  // A repeating timer of 0 would fire for ever within one advance.
  timers_[id] = Timer{nowMs() + interval, repeat ? std::max<qint64>(interval, 1) : interval, repeat,
                      std::move(fn)};
  return id;
}

void FakeTime::cancel(TimerId id) { timers_.erase(id); }

void FakeTime::advance(qint64 ms) {
  const qint64 target = nowMs() + std::max<qint64>(ms, 0);
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due)) next = it;
    if (next == timers_.end()) break;
    setMs(std::max(nowMs(), next->second.due));
    std::function<void()> fn = next->second.fn;
    if (next->second.repeat) next->second.due += next->second.interval;
    else timers_.erase(next);
    fn();
  }
  setMs(target);
}

}  // namespace tallora::test
