#pragma once

// Reads and saves of the operator's chain-wide options, cached as texts in
// GlobalInfo::bossOptions and read by their key text. They have no defaults of their own.

#include <QList>
#include <QString>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store_option.h"
#include "core/enums/zelki_option.h"

namespace tallora {

class BossOptionUtils {
 public:
  BossOptionUtils() = delete;

  // The first cached record's value under `key`, the empty text when there is none.
  static QString getOptionStringByKey(const QString& key);
  // True only for exactly "true".
  static bool getOptionBoolByKey(const QString& key);
  // 0 when the text is not an integer.
  static qint64 getOptionIntByKey(const QString& key);
  // 0 when the text is not a number.
  static double getOptionDoubleByKey(const QString& key);

  // Records the server has accepted in a batch replace the cached ones of the same keys.
  static void saveOptions(const QList<StoreOption>& options);

  // Sets one option (with the current store's cloudId) in the cache at once and posts it to
  // "api/op/setoption.do". `callback` runs on success; when the server refuses, the previous
  // value goes back into the cache and the error is shown. True when the value stands.
  static QCoro::Task<bool> saveOptionStringByKey(ZELKIOption option, QString value,
                                                 std::function<void()> callback = {});
};

}  // namespace tallora
