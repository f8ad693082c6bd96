#pragma once

// Long lists of records freed on a worker. Freeing 20,000 member records takes about 20 ms,
// more than a frame, and a page that drops its rows (a new search, the page closed) should
// not wait for it. A record's texts, lists and shared nested records count their owners
// atomically, so a list that is the worker's alone goes without anyone seeing it; records
// hold no widget, picture or object of the UI thread.

#include <QList>
#include <functional>
#include <utility>

namespace tallora {

// From this many elements a list is freed on a worker; shorter ones cost less than handing
// them over.
inline constexpr qsizetype kFreeOnWorkerFrom = 1000;

// Runs `drop` on a thread of the global worker pool (at once, here, when there is none).
void freeOnWorker(std::function<void()> drop);

// Empties `list` at once; its elements are freed here when the list is short or shared with
// another copy (then freeing it frees nothing), on a worker otherwise.
template <class T>
void freeLater(QList<T>& list) {
  if (list.size() < kFreeOnWorkerFrom || !list.isDetached()) {
    list = QList<T>();
    return;
  }
  freeOnWorker([held = std::exchange(list, QList<T>())]() mutable { held = QList<T>(); });
}

}  // namespace tallora
