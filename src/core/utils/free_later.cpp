#include "core/utils/free_later.h"

#include <QThreadPool>

namespace tallora {

void freeOnWorker(std::function<void()> drop) {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (!pool) {
    drop();
    return;
  }
  pool->start(std::move(drop));
}

}  // namespace tallora
