#pragma once

// Typed reads and saves of the store's options. Values are cached as texts in
// GlobalInfo::storeOptions; each option's key, value type and default come from ZELKIOption.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store_option.h"
#include "core/enums/zelki_option.h"
#include "core/utils/string_ex.h"

namespace tallora {

// The optional parts of a single save.
struct OptionSave {
  // Empty: only the cache changes.
  QString requestUrl{};
  std::function<void()> successCallback{};
  std::function<void()> errorCallback{};
};

class StoreOptionUtils {
 public:
  StoreOptionUtils() = delete;

  // The value by the option's type: qint64 for int, bool, QString, double for float.
  static QVariant getOptionByKey(ZELKIOption option);

  // The first cached record under `key`; the default when there is none or its value is absent.
  static QString getOptionStringByKey(const QString& key, const QString& defaultValue);
  // The default when the text is not an integer.
  static qint64 getOptionIntByKey(const QString& key, qint64 defaultValue);
  // True only for exactly "true".
  static bool getOptionBoolByKey(const QString& key, bool defaultValue);
  // 0 (not the default) when a stored text is not a number.
  static double getOptionDoubleByKey(const QString& key, double defaultValue);

  // The option's text as a JSON list of T (qint64 for the sort options, QString for text
  // lists); an empty list when the text is empty or gives no list.
  template <class T>
  static QList<T> getOptionListByKey(ZELKIOption option) {
    const QString text = getOptionStringByKey(zelkiOptionKey(option), zelkiOptionDefault(option));
    if (text.isEmpty()) return {};
    return StringEx::json2List<T>(text).value_or(QList<T>{});
  }

  // Reads from unsaved records instead of the cache (the receipt test print). A missing key
  // reads "0", "false", "0" for int, bool, float and the option's default for String; a text
  // that does not read as the type gives a null QVariant.
  static QVariant getPrintestOptionByKey(ZELKIOption option, const QList<StoreOption>* options);
  static QString getPrinttestOptionStringByKey(const QString& key, const QList<StoreOption>* options,
                                               const QString& defaultValue);

  // Records the server has accepted in a batch replace the cached ones of the same keys.
  static void saveOptions(const QList<StoreOption>& options);

  // Sets one option in the cache at once and, with a request URL, on the server. When the
  // server refuses (or cannot be reached) the previous value goes back into the cache, the
  // error is shown and errorCallback runs. True when the value stands.
  static QCoro::Task<bool> saveOptionStringByKey(ZELKIOption option, QString value, OptionSave save = {});
};

namespace option_detail {

// The first record under `key`, or null.
const StoreOption* firstWithKey(const QList<StoreOption>& list, const QString& key);

// Removes the records under the record's key and appends the record.
void replaceByKey(QList<StoreOption>& list, const StoreOption& record);

// A single save on the server with the cache set first and put back when the save fails.
// `fields` are the form fields besides `option`.
QCoro::Task<bool> saveSingle(QList<StoreOption>* list, StoreOption record, QString url, Json fields,
                             OptionSave save);

}  // namespace option_detail

}  // namespace tallora
