#include "core/utils/when_called.h"

#include <coroutine>
#include <memory>

namespace tallora {

namespace {

struct CallbackAwaiter {
  struct State {
    std::coroutine_handle<> handle;
    bool suspending = false;
    bool fired = false;
  };

  std::function<void(std::function<void()>)> start;
  std::shared_ptr<State> state = std::make_shared<State>();

  bool await_ready() const noexcept { return false; }

  bool await_suspend(std::coroutine_handle<> h) {
    std::shared_ptr<State> st = state;
    st->handle = h;
    st->suspending = true;
    start([st] {
      if (st->fired) return;
      st->fired = true;
      if (!st->suspending) st->handle.resume();
    });
    st->suspending = false;
    // Called back already: go on without suspending.
    return !st->fired;
  }

  void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> whenCalled(std::function<void(std::function<void()> done)> start) {
  co_await CallbackAwaiter{std::move(start)};
}

}  // namespace tallora
