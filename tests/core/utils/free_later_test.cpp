// Long lists freed on a worker: the list is empty at once, every element is freed exactly
// once, off the calling thread only when the list is long and its own.

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "core/utils/free_later.h"

namespace tallora {
namespace {

struct Tally {
  std::atomic<int> here{0};
  std::atomic<int> elsewhere{0};
};

// Counts where each of its copies goes.
struct Counted {
  Tally* tally = nullptr;
  Qt::HANDLE home = nullptr;
  ~Counted() {
    if (!tally) return;
    (QThread::currentThreadId() == home ? tally->here : tally->elsewhere)++;
  }
};

QList<Counted> countedList(Tally& tally, qsizetype n) {
  QList<Counted> list;
  list.reserve(n);
  for (qsizetype i = 0; i < n; ++i) list.append(Counted{&tally, QThread::currentThreadId()});
  return list;
}

TEST(FreeLater, ALongListOfItsOwnGoesOnAWorkerAndAShortOrSharedOneHere) {
  struct Case {
    const char* what;
    qsizetype size;
    bool shared;
    int here;       // elements freed on the calling thread by freeLater
    int elsewhere;  // on a worker
  } cases[] = {
      {"short", kFreeOnWorkerFrom - 1, false, int(kFreeOnWorkerFrom - 1), 0},
      {"long", kFreeOnWorkerFrom, false, 0, int(kFreeOnWorkerFrom)},
      {"long but shared", kFreeOnWorkerFrom, true, 0, 0},
  };
  for (const Case& c : cases) {
    Tally tally;
    QList<Counted> list = countedList(tally, c.size);
    tally.here = 0;  // the temporaries of the filling
    QList<Counted> other;
    if (c.shared) other = list;
    freeLater(list);
    EXPECT_TRUE(list.isEmpty()) << c.what;
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(tally.here.load(), c.here) << c.what;
    EXPECT_EQ(tally.elsewhere.load(), c.elsewhere) << c.what;
    if (c.shared) {
      EXPECT_EQ(other.size(), c.size) << "the other copy keeps every element";
      other = QList<Counted>();
      EXPECT_EQ(tally.here.load(), c.size) << "and frees them when it goes";
    }
  }
}

}  // namespace
}  // namespace tallora
