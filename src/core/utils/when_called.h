#pragma once

// Awaiting an operation that reports its end through a callback.

#include <functional>

#include <qcoro/qcorotask.h>

namespace tallora {

// Starts the operation with a completion callback and completes once the callback has run
// (also when it runs before `start` returns). A second call of the callback is ignored.
QCoro::Task<> whenCalled(std::function<void(std::function<void()> done)> start);

// Runs `work` on a thread of the global worker pool and completes, back on the calling
// thread, once it has run. `work` must not touch the session or any widget.
QCoro::Task<> runOnWorker(std::function<void()> work);

// Lets started work run on without anyone waiting for it; a failure that escapes it is
// logged under `what` instead of being lost.
void runDetached(QCoro::Task<> task, const char* what);

}  // namespace tallora
