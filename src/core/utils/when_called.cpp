/*
 * Bridges callbacks and worker-pool jobs to QCoro tasks. whenCalled() suspends on a
 * CallbackAwaiter, whose shared state records whether the callback has already run, and
 * runOnWorker() awaits a QFuture. runDetached() wraps a task in guarded(), which logs what the
 * task throws.
 */
#include "core/utils/when_called.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>
#include <coroutine>
#include <exception>
#include <memory>

#include <qcoro/qcorofuture.h>

namespace tallora {

Q_LOGGING_CATEGORY(lcTasks, "tallora.core.tasks")

namespace {

struct CallbackAwaiter {
  struct State {
    std::coroutine_handle<> handle;
    bool suspending = false;
    bool fired = false;
  };

  std::function<void(std::function<void()>)> start;
  // Shared with the callback, which may be kept and called again after the awaiter is gone;
  // `fired` then still turns the late call away.
  std::shared_ptr<State> state = std::make_shared<State>();

  bool await_ready() const noexcept { return false; }

  bool await_suspend(std::coroutine_handle<> h) {
    std::shared_ptr<State> st = state;
    st->handle = h;
    st->suspending = true;
    start([st] {
      if (st->fired) return;
      st->fired = true;
      // A callback that runs inside `start` must not resume here, because await_suspend is still
      // executing; it leaves `fired` set, and the false returned below continues the coroutine.
      if (!st->suspending) st->handle.resume();
    });
    st->suspending = false;
    // Called back already: go on without suspending.
    return !st->fired;
  }

  void await_resume() const noexcept {}
};

// `what` is held as a bare pointer until the task ends, so pass a string literal.
QCoro::Task<> guarded(QCoro::Task<> task, const char* what) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    qCWarning(lcTasks) << what << "failed:" << e.what();
  } catch (...) {
    qCWarning(lcTasks) << what << "failed";
  }
}

}  // namespace

void runDetached(QCoro::Task<> task, const char* what) {
  // The task ends by itself; dropping the guard does not stop it.
  QCoro::Task<> g = guarded(std::move(task), what);
  (void)g;
}

QCoro::Task<> whenCalled(std::function<void(std::function<void()> done)> start) {
  // Named first: g++ 12 destroys temporaries of a co_await expression twice.
  CallbackAwaiter awaiter{std::move(start)};
  co_await awaiter;
}

QCoro::Task<> runOnWorker(std::function<void()> work) {
  QFuture<void> running = QtConcurrent::run(std::move(work));
  co_await running;
}

}  // namespace tallora
