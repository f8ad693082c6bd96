#pragma once

// The local preferences: one flat JSON object of key → value.
//
// Keys named volatile are held in memory only: they are never written to the file, and a
// value found for them in the file is dropped when the file is opened (the session token).

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace tallora {

class PreferenceStore {
 public:
  using Value = nlohmann::ordered_json;

  virtual ~PreferenceStore() = default;

  virtual std::optional<Value> value(const QString& key) const = 0;
  virtual void setValue(const QString& key, const Value& v) = 0;
  virtual void remove(const QString& key) = 0;
  virtual QStringList keys() const = 0;
  virtual void clear() = 0;

  bool contains(const QString& key) const { return value(key).has_value(); }

  // Typed reads give nothing when the key is missing or holds another kind of value (an
  // integer wants a whole JSON number, a real any number).
  std::optional<QString> findString(const QString& key) const;
  std::optional<qint64> findInt(const QString& key) const;
  std::optional<double> findDouble(const QString& key) const;
  std::optional<bool> findBool(const QString& key) const;
  // ... and these give `def` then.
  QString getString(const QString& key, const QString& def = QString()) const {
    return findString(key).value_or(def);
  }
  qint64 getInt(const QString& key, qint64 def = 0) const { return findInt(key).value_or(def); }
  double getDouble(const QString& key, double def = 0) const { return findDouble(key).value_or(def); }
  bool getBool(const QString& key, bool def = false) const { return findBool(key).value_or(def); }

  void putString(const QString& key, const QString& v) { setValue(key, v.toStdString()); }
  void putInt(const QString& key, qint64 v) { setValue(key, v); }
  void putDouble(const QString& key, double v) { setValue(key, v); }
  void putBool(const QString& key, bool v) { setValue(key, v); }

  // The store the program uses; an in-memory one until a real one is installed.
  static PreferenceStore& instance();
  // Installs a store (not owned); nullptr restores the built-in in-memory store.
  static void setInstance(PreferenceStore* store);
};

// Preferences held in memory only (tests, and the store before start-up opens the file).
class MemoryPreferenceStore : public PreferenceStore {
 public:
  std::optional<Value> value(const QString& key) const override;
  void setValue(const QString& key, const Value& v) override;
  void remove(const QString& key) override;
  QStringList keys() const override;
  void clear() override;

 private:
  Value map_ = Value::object();
};

// The preferences file "shared_preferences.json", rewritten atomically on every change.
//
// Only a regular file of at most kMaxFileBytes, nested at most kMaxDepth levels, is read.
// - A file that is damaged (no JSON, no JSON object, too deep, too large, a FIFO or a device)
//   is moved aside as "<name>.damaged-<yyyyMMdd-HHmmss>" and the store starts empty.
// - A file that cannot be read (no permission, a folder in its place) is left as it is and
//   never written: the store keeps this run's changes in memory only.
// - A write that fails keeps the value in memory.
// - A value that would make the file larger than kMaxFileBytes, which the next start could
//   not read, is refused (kept neither in memory nor on disk); the file keeps its last good
//   contents.
// Each of these is told to the user once per run, in the program's words (setNoticeHandler).
class JsonFilePreferenceStore : public PreferenceStore {
 public:
  static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  explicit JsonFilePreferenceStore(QString path, QSet<QString> volatileKeys = {});

  // The file in the application-data folder.
  static QString defaultPath();

  std::optional<Value> value(const QString& key) const override;
  // A value nested deeper than kMaxDepth, or one that would pass kMaxFileBytes, is refused
  // (kept neither in memory nor on disk).
  void setValue(const QString& key, const Value& v) override;
  void remove(const QString& key) override;
  QStringList keys() const override;
  void clear() override;

  const QString& path() const { return path_; }
  // False when the last write to the file failed (the value is still held in memory).
  bool lastWriteOk() const { return lastWriteOk_; }
  // True when the file found at start could not be read: nothing is written to it.
  bool memoryOnly() const { return memoryOnly_; }
  // Where a damaged file was moved; empty when none was.
  const QString& damagedCopy() const { return damagedCopy_; }

  // Who tells the user: notices raised before it is set are handed over at once, later ones
  // as they arise. Each kind of problem is told once per run.
  void setNoticeHandler(std::function<void(const QString&)> handler);

 private:
  void load();
  // Writes the file; false, writing nothing, when its text would pass kMaxFileBytes.
  bool save();
  void setAside(const QString& why);
  void notice(const QString& text);

  QString path_;
  QSet<QString> volatileKeys_;
  Value map_ = Value::object();
  Value volatileValues_ = Value::object();
  bool lastWriteOk_ = true;
  bool memoryOnly_ = false;
  bool toldWriteFailure_ = false;
  bool toldTooLarge_ = false;
  QString damagedCopy_;
  QStringList pendingNotices_;
  std::function<void(const QString&)> noticeHandler_;
};

}  // namespace tallora
