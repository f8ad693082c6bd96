/*
 * Exercises the time helpers of the tests together with the coroutine waits that rely on them.
 * With a fake time installed, timers and delays move only through advance(), and the clock shows
 * the due time while a callback runs. One test uses the real event loop instead, and the last one
 * covers callbacks turned into something a coroutine can await.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/utils/clock.h"
#include "core/utils/when_called.h"
#include "support/fake_time.h"
#include "support/wait.h"

using namespace tallora;

namespace {

QDateTime at(int h, int m, int s = 0) { return QDateTime(QDate(2024, 5, 1), QTime(h, m, s)); }

}  // namespace

TEST(FakeTime, FiresDueTimersInOrderWithTheClockAtEachDueTime) {
  test::ScopedFakeTime time(at(14, 0));
  time.install();
  QStringList fired;
  // Copies name and refers to fired; the clock is read when the timer fires, so "a" at one second
  // is recorded as a@00:01.
  auto note = [&](const char* name) {
    return [&fired, name] { fired << QString::fromLatin1(name) + Clock::now().toString(QStringLiteral("@mm:ss")); };
  };
  TimerSource& t = TimerSource::instance();
  t.start(3000, false, note("b"));
  t.start(1000, false, note("a"));
  const auto every = t.start(2000, true, note("r"));
  t.start(3000, false, note("c"));  // same moment as b: started later, fires later
  time.advance(2500);
  EXPECT_EQ(fired, (QStringList{"a@00:01", "r@00:02"}));
  EXPECT_EQ(Clock::now(), at(14, 0, 2).addMSecs(500));
  // Moves from 2.5 s to 4.5 s: b and c are due at 3 s, the repeating r at 4 s.
  time.advance(2000);
  EXPECT_EQ(fired, (QStringList{"a@00:01", "r@00:02", "b@00:03", "c@00:03", "r@00:04"}));
  // Without this the repeating timer would go on firing and stay pending.
  t.cancel(every);
  time.advance(10000);
  EXPECT_EQ(fired.size(), 5);
  EXPECT_EQ(time.pending(), 0);
}

TEST(FakeTime, TimersStartedByACallbackFireWithinTheSameAdvance) {
  test::ScopedFakeTime time(at(9, 0));
  time.install();
  int second = 0;
  TimerSource::instance().start(1000, false, [&] {
    TimerSource::instance().start(1000, false, [&] { ++second; });
  });
  // The inner timer starts at 1000 ms and is due at 2000, so 1999 stops one millisecond short.
  time.advance(1999);
  EXPECT_EQ(second, 0);
  time.advance(1);
  EXPECT_EQ(second, 1);
}

TEST(FakeTime, DelaysResumeOnlyWhenTimeReachesThem) {
  test::ScopedFakeTime time(at(9, 0));
  time.install();
  QStringList steps;
  // The captures live in the lambda object, not in the coroutine, so run has to outlive the task.
  auto run = [&]() -> QCoro::Task<> {
    steps << QStringLiteral("start");
    auto pause = delay(500);
    co_await pause;
    steps << Clock::now().toString(QStringLiteral("ss.zzz"));
    // A zero delay needs no further advance: "end" appears in the same step as "00.500".
    auto none = delay(0);
    co_await none;
    steps << QStringLiteral("end");
  };
  QCoro::Task<> task = run();
  EXPECT_EQ(steps, QStringList{"start"});
  time.advance(499);
  EXPECT_EQ(steps.size(), 1);
  time.advance(1);
  EXPECT_EQ(steps, (QStringList{"start", "00.500", "end"}));
}

TEST(RealTimers, DelayWaitsOnTheEventLoop) {
  bool done = false;
  auto run = [&]() -> QCoro::Task<> {
    auto pause = delay(20);
    co_await pause;
    done = true;
  };
  QCoro::Task<> task = run();
  EXPECT_FALSE(done);
  EXPECT_TRUE(test::waitFor([&] { return done; }, 2000));
}

TEST(WhenCalled, CompletesWhetherTheCallbackRunsAtOnceOrLaterAndOnlyOnce) {
  std::function<void()> later;
  int resumed = 0;
  auto run = [&](bool atOnce) -> QCoro::Task<> {
    auto waiting = whenCalled([&, atOnce](std::function<void()> done) {
      if (atOnce) {
        done();
        // The repeated call must not resume the coroutine again, and the same goes for the second
        // later() below.
        done();
      } else {
        later = done;
      }
    });
    co_await waiting;
    ++resumed;
  };
  QCoro::Task<> a = run(true);
  EXPECT_EQ(resumed, 1);
  QCoro::Task<> b = run(false);
  EXPECT_EQ(resumed, 1);
  later();
  later();
  EXPECT_EQ(resumed, 2);
}
