/*
 * Stores preferences as a JSON object, either in memory or in a file that is rewritten after each
 * change to a saved key. The file store loads in its constructor: a missing file means an empty
 * store, damaged content is renamed aside, and a file that cannot be read is left alone while the
 * store works in memory only. Volatile keys live in a separate map that is never written. Messages
 * for the user wait in a queue until a handler is set.
 */
#include "platform/prefs/preference_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallora {

Q_LOGGING_CATEGORY(lcPrefs, "tallora.platform.prefs")

namespace {

PreferenceStore* g_store = nullptr;

PreferenceStore& builtIn() {
  static MemoryPreferenceStore s;
  return s;
}

// Returns a copy, so the result stays valid when the map changes later.
std::optional<PreferenceStore::Value> lookup(const PreferenceStore::Value& map, const QString& key) {
  auto it = map.find(key.toStdString());
  if (it == map.end()) return std::nullopt;
  return *it;
}

QStringList keysOf(const PreferenceStore::Value& map) {
  QStringList out;
  for (auto it = map.begin(); it != map.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

}  // namespace

PreferenceStore& PreferenceStore::instance() { return g_store ? *g_store : builtIn(); }

void PreferenceStore::setInstance(PreferenceStore* store) { g_store = store; }

// The typed getters treat a value of another type like a missing key, so callers fall back to
// their default in both cases.
std::optional<QString> PreferenceStore::findString(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_string()) return std::nullopt;
  return QString::fromStdString(v->get<std::string>());
}

std::optional<qint64> PreferenceStore::findInt(const QString& key) const {
  auto v = value(key);
  // A stored 3.0 is a floating-point number and is not found here, while findDouble accepts a
  // stored 3 as well.
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<qint64>();
}

std::optional<double> PreferenceStore::findDouble(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> PreferenceStore::findBool(const QString& key) const {
  auto v = value(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

// --- in memory ---

std::optional<PreferenceStore::Value> MemoryPreferenceStore::value(const QString& key) const {
  return lookup(map_, key);
}

void MemoryPreferenceStore::setValue(const QString& key, const Value& v) {
  map_[key.toStdString()] = v;
}

void MemoryPreferenceStore::remove(const QString& key) { map_.erase(key.toStdString()); }

QStringList MemoryPreferenceStore::keys() const { return keysOf(map_); }

void MemoryPreferenceStore::clear() { map_ = Value::object(); }

// --- file ---

namespace {

// The deepest nesting of arrays and objects in JSON text, counted without parsing; stops
// counting once past `limit`.
int nestingDepth(const QByteArray& text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char ch : text) {
    // Brackets inside strings do not count: {"a":"[["} has depth 1. An escaped quote must not end
    // the string, hence the second flag.
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
      // One level past the limit settles the question, so the rest of the text need not be
      // scanned.
      if (deepest > limit) return deepest;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

// Whether `v` is nested at most `limit` levels; the recursion goes no deeper than that.
bool withinDepth(const PreferenceStore::Value& v, int limit) {
  if (!v.is_structured()) return true;
  // An array or object uses up one level and a plain value none: [[1]] passes with a limit of 2
  // and fails with 1.
  if (limit <= 0) return false;
  for (const auto& child : v)
    if (!withinDepth(child, limit - 1)) return false;
  return true;
}

// How the read ended. load() decides from this whether to parse the file, leave it in place or
// move it aside.
enum class Opened { missing, ok, unreadable, notRegular, folder, tooLarge };

struct ReadResult {
  Opened how = Opened::missing;
  QByteArray bytes;
  QString why;  // for the user, when the file cannot be read
};

QString reasonOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("没有读取它的权限");
    case EISDIR: return QStringLiteral("它的位置上是一个文件夹");
    default: return QStringLiteral("系统拒绝读取（错误 %1）").arg(error);
  }
}

// Reads the file without ever blocking on it or reading more than the limit allows.
ReadResult readPrefsFile(const QString& path) {
  ReadResult r;
  QFile f;
#ifdef Q_OS_UNIX
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // No file yet: the result keeps its initial `missing`, which is not an error.
    if (errno == ENOENT) return r;
    r.how = Opened::unreadable;
    r.why = reasonOf(errno);
    return r;
  }
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the test and the later read concern the
  // same file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    r.how = folder ? Opened::folder : Opened::notRegular;
    r.why = folder ? reasonOf(EISDIR) : QString();
    return r;
  }
  // Spares reading a file already known to be too large; the loop below still catches one that
  // grows after this check.
  if (st.st_size > JsonFilePreferenceStore::kMaxFileBytes) {
    ::close(fd);
    r.how = Opened::tooLarge;
    return r;
  }
  // On success the QFile owns the descriptor and closes it. On failure it is still ours, so it is
  // closed here.
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    r.how = Opened::unreadable;
    r.why = reasonOf(EIO);
    return r;
  }
#else
  const QFileInfo info(path);
  if (!info.exists()) return r;
  if (info.isDir()) {
    r.how = Opened::folder;
    r.why = reasonOf(EISDIR);
    return r;
  }
  if (!info.isFile()) {
    r.how = Opened::notRegular;
    return r;
  }
  f.setFileName(path);
  if (!f.open(QIODevice::ReadOnly)) {
    r.how = Opened::unreadable;
    r.why = reasonOf(EACCES);
    return r;
  }
#endif
  // One byte more than allowed tells a file that grew past the limit. Read in pieces: a
  // buffer of the whole limit for every file cost 8 MB each time.
  constexpr qint64 kPiece = 64 * 1024;
  while (r.bytes.size() <= JsonFilePreferenceStore::kMaxFileBytes) {
    // At exactly the limit this asks for one more byte. No byte means the file fits; one byte ends
    // the loop and marks it as too large.
    const QByteArray piece = f.read(qMin(kPiece, JsonFilePreferenceStore::kMaxFileBytes + 1 - r.bytes.size()));
    if (piece.isEmpty()) break;
    r.bytes += piece;
  }
  if (r.bytes.size() > JsonFilePreferenceStore::kMaxFileBytes) {
    r.how = Opened::tooLarge;
    r.bytes.clear();
    return r;
  }
  // An empty piece can mean the end of the file or a read error, and only this check tells them
  // apart. Without it a half-read file would be taken for a whole one.
  if (f.error() != QFileDevice::NoError) {
    r.how = Opened::unreadable;
    r.why = reasonOf(EIO);
    return r;
  }
  r.how = Opened::ok;
  return r;
}

// Renames the entry itself (a link, a FIFO), never reading or copying what it names.
bool renameEntry(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
  return QFile::rename(from, to);
#endif
}

// Why a write failed, for the user.
QString writeFailureReason(const QString& path) {
  // Looks at the path after the failure and names the first obstacle that fits; the last text is
  // only the remaining guess.
  const QFileInfo info(path);
  if (info.isDir()) return QStringLiteral("设置文件的位置上是一个文件夹");
  if (info.exists() && !info.isWritable()) return QStringLiteral("设置文件是只读的");
  const QFileInfo folder(info.absolutePath());
  if (!folder.exists()) return QStringLiteral("无法创建设置文件夹 %1").arg(QDir::toNativeSeparators(folder.filePath()));
  if (!folder.isWritable()) return QStringLiteral("设置文件夹不可写");
  return QStringLiteral("写入设置文件失败（磁盘可能已满）");
}

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(QString path, QSet<QString> volatileKeys)
    : path_(std::move(path)), volatileKeys_(std::move(volatileKeys)) {
  // Runs before any notice handler can be set, so whatever loading has to report is queued.
  load();
}

QString JsonFilePreferenceStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/shared_preferences.json");
}

void JsonFilePreferenceStore::setNoticeHandler(std::function<void(const QString&)> handler) {
  noticeHandler_ = std::move(handler);
  if (!noticeHandler_) return;
  // The queue is emptied before the handler runs, so each waiting notice is delivered once.
  const QStringList pending = std::exchange(pendingNotices_, {});
  for (const QString& text : pending) noticeHandler_(text);
}

void JsonFilePreferenceStore::notice(const QString& text) {
  if (noticeHandler_) noticeHandler_(text);
  else pendingNotices_ << text;
}

void JsonFilePreferenceStore::load() {
  const ReadResult read = readPrefsFile(path_);
  switch (read.how) {
    case Opened::missing:
      return;
    case Opened::unreadable:
    case Opened::folder:
      // Never delete or overwrite what could not be read: it may hold every setting.
      qCWarning(lcPrefs) << "preferences file cannot be read; keeping it and saving nothing this run";
      // From here on save() returns at once and reports success, so changes take effect for this
      // run without touching the file.
      memoryOnly_ = true;
      notice(QStringLiteral("设置文件无法读取：%1。本次使用默认设置，所做的更改不会保存，原文件保持不变。").arg(read.why));
      return;
    case Opened::notRegular:
      return setAside(QStringLiteral("not a regular file"));
    case Opened::tooLarge:
      return setAside(QStringLiteral("larger than the limit"));
    case Opened::ok:
      break;
  }
  // Checked on the raw text, so content nested too deep is never built into a value.
  if (nestingDepth(read.bytes, kMaxDepth) > kMaxDepth) return setAside(QStringLiteral("nested too deep"));
  Value parsed = Value::parse(read.bytes.constData(), read.bytes.constData() + read.bytes.size(), nullptr,
                              /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return setAside(QStringLiteral("no JSON"));
  if (!parsed.is_object()) return setAside(QStringLiteral("no JSON object"));
  bool dropped = false;
  // Volatile keys found in the file are removed, because value() would look for them in the other
  // map and never see these.
  for (const QString& k : volatileKeys_) dropped |= parsed.erase(k.toStdString()) > 0;
  map_ = std::move(parsed);
  // Rewrites the file only when a volatile key was removed, so an ordinary start writes nothing.
  if (dropped) save();
}

// Renames the damaged file and leaves map_ as it is, so the store starts empty and the next save
// creates a new file at the old path.
void JsonFilePreferenceStore::setAside(const QString& why) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = path_ + QStringLiteral(".damaged-") + stamp;
  // Looks for a free name, adding -2, -3 and so on to the time stamp. The link test is needed
  // because exists() is false for a link whose target is gone, and a rename could replace that
  // link.
  for (int n = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n)
    target = path_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  if (!renameEntry(path_, target)) {
    qCWarning(lcPrefs) << "preferences file is damaged (" << why << ") and cannot be moved aside; saving nothing";
    // The damaged file is still at path_, and a save would overwrite it.
    memoryOnly_ = true;
    notice(QStringLiteral("设置文件已损坏，且无法移到一旁。本次使用默认设置，所做的更改不会保存。"));
    return;
  }
  damagedCopy_ = target;
  qCWarning(lcPrefs) << "preferences file is damaged (" << why << "); moved aside to" << target;
  notice(QStringLiteral("设置文件已损坏，已另存为 %1，设置将从默认值重新开始。")
             .arg(QFileInfo(target).fileName()));
}

// Returns false only when the text is over the size limit, which tells setValue to undo its
// change. A failed write returns true, since the change stays valid in memory.
bool JsonFilePreferenceStore::save() {
  if (memoryOnly_) return true;
  // Invalid UTF-8 is replaced rather than raising an exception in the middle of a save.
  const std::string text = map_.dump(-1, ' ', false, Value::error_handler_t::replace);
  // The reader sets aside a file above the limit: writing one would lose every setting at
  // the next start.
  if (static_cast<qint64>(text.size()) > kMaxFileBytes) return false;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // Writes to a temporary file that takes the real name on commit, so a failed write leaves the
  // previous settings in place.
  QSaveFile f(path_);
  bool ok = f.open(QIODevice::WriteOnly);
  if (ok) {
    f.write(text.data(), static_cast<qint64>(text.size()));
    ok = f.commit();
  }
  lastWriteOk_ = ok;
  if (ok) return true;
  qCWarning(lcPrefs) << "preferences file cannot be written:" << f.errorString();
  // The user is told once per store, while the log gets every failure.
  if (std::exchange(toldWriteFailure_, true)) return true;
  notice(QStringLiteral("设置无法保存：%1。本次的更改在程序关闭后会丢失。").arg(writeFailureReason(path_)));
  return true;
}

std::optional<PreferenceStore::Value> JsonFilePreferenceStore::value(const QString& key) const {
  if (volatileKeys_.contains(key)) return lookup(volatileValues_, key);
  return lookup(map_, key);
}

void JsonFilePreferenceStore::setValue(const QString& key, const Value& v) {
  // One level less than the file limit, because the map around the value is itself a level. A
  // value accepted here therefore passes the depth check when the file is loaded.
  if (!withinDepth(v, kMaxDepth - 1)) {
    qCWarning(lcPrefs) << "preference" << key << "refused: nested too deep";
    return;
  }
  if (volatileKeys_.contains(key)) {
    volatileValues_[key.toStdString()] = v;
    return;
  }
  const std::string k = key.toStdString();
  // Kept for the undo below: if the file would become too large, the old value returns, or the key
  // goes away if it was new.
  std::optional<Value> previous = lookup(map_, key);
  map_[k] = v;
  if (save()) return;
  if (previous) map_[k] = std::move(*previous);
  else map_.erase(k);
  qCWarning(lcPrefs) << "preference" << key << "refused: the file would pass" << kMaxFileBytes << "bytes";
  if (std::exchange(toldTooLarge_, true)) return;
  notice(QStringLiteral("设置内容过多，超过了设置文件的上限（%1 MB），这项更改没有保存。设置文件保持原样。")
             .arg(kMaxFileBytes / (1024 * 1024)));
}

void JsonFilePreferenceStore::remove(const QString& key) {
  if (volatileKeys_.contains(key)) {
    volatileValues_.erase(key.toStdString());
    return;
  }
  // Removing an unknown key writes nothing.
  if (map_.erase(key.toStdString()) > 0) save();
}

QStringList JsonFilePreferenceStore::keys() const {
  QStringList out = keysOf(map_);
  for (const QString& k : keysOf(volatileValues_))
    if (!out.contains(k)) out << k;
  return out;
}

void JsonFilePreferenceStore::clear() {
  // Set to an empty object rather than null, because erasing by key works only on an object.
  volatileValues_ = Value::object();
  map_ = Value::object();
  save();
}

}  // namespace tallora
