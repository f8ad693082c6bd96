#pragma once

// Small helpers of the finder tests: the ids of a list, a saved option.

#include <QList>
#include <string>

#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "support/test_util.h"  // rec()

namespace tallora::test {

template <class T>
QList<qint64> ids(const QList<T>& list) {
  QList<qint64> r;
  for (const auto& e : list) r.append(e.id.value_or(-1));
  return r;
}

inline void setOption(ZELKIOption o, const char* value) {
  StoreOption s;
  s.key = zelkiOptionKey(o);
  s.value = QString::fromUtf8(value);
  StoreOptionUtils::saveOptions({s});
}

}  // namespace tallora::test
