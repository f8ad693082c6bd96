/*
 * Saves bytes as files on a worker thread and reports back either the full path or a message for
 * the user. saveFile and saveTempFile choose the folder and start saveThen detached; saveThen
 * awaits save and passes the outcome to deliver, which calls the fitting callback. save makes all
 * its checks before touching the disk. refusalOf and safeTitle hold the same set of refused
 * characters, so a change to one belongs in the other too.
 */
#include "core/utils/output_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "core/utils/when_called.h"
#include "platform/folders/standard_folders.h"

namespace tallora {
namespace {

// QDir::filePath returns an absolute file name as it is, without the folder; save therefore
// refuses separators before it builds the path here.
QString fullPath(const QString& folder, const QString& fileName) {
  return QDir::toNativeSeparators(QDir(folder).filePath(fileName));
}

// The error text alone decides the branch. Either callback may be empty, and calling an empty
// std::function would throw.
void deliver(const SavedFile& saved, const std::function<void(const QString&)>& onSuccess,
             const std::function<void(const QString&)>& onFailure) {
  if (saved.ok()) {
    if (onSuccess) onSuccess(saved.path);
  } else if (onFailure) {
    onFailure(saved.error);
  }
}

// Parameters are taken by value because the coroutine runs on after its caller has returned;
// references could dangle.
QCoro::Task<> saveThen(QString folder, QString name, QByteArray bytes, QString suffix,
                       std::function<void(const QString&)> onSuccess, std::function<void(const QString&)> onFailure) {
  auto saving = OutputUtil::save(std::move(folder), std::move(name), std::move(bytes), std::move(suffix));
  const SavedFile saved = co_await saving;
  deliver(saved, onSuccess, onFailure);
}

}  // namespace

QString OutputUtil::refusalOf(const QString& fileName) {
  if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
    return QStringLiteral("文件名无效");
  // A space (0x20) passes; a tab (0x09) or "a:b" does not.
  for (const QChar c : fileName) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c))
      return QStringLiteral("文件名不能含有 \\ / : * ? \" < > | 或控制字符");
  }
  return QString();
}

// Dots are stripped after the refused characters: "/..ab" becomes "..ab" and then "ab", while the
// other order would leave "..ab".
QString OutputUtil::safeTitle(const QString& title) {
  QString out;
  for (const QChar c : title)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !QStringLiteral("\\/:*?\"<>|").contains(c)) out += c;
  while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
  // Length counts UTF-16 units. When the 100th unit is the first half of a surrogate pair, the cut
  // falls at 99 so that no half character remains.
  if (out.size() > 100) out.truncate(out.at(99).isHighSurrogate() ? 99 : 100);
  return out;
}

QCoro::Task<SavedFile> OutputUtil::save(QString folder, QString name, QByteArray bytes, QString suffix) {
  if (bytes.isEmpty()) co_return SavedFile{QString(), QStringLiteral("没有可保存的文件内容")};
  const QString fileName = name + suffix;
  // The bare name is checked first, because an empty name plus ".xls" would pass as ".xls".
  if (const QString why = refusalOf(name); !why.isEmpty()) co_return SavedFile{QString(), why};
  // The suffix can bring in refused characters of its own.
  if (const QString why = refusalOf(fileName); !why.isEmpty()) co_return SavedFile{QString(), why};
  if (folder.isEmpty()) co_return SavedFile{QString(), QStringLiteral("找不到保存文件的文件夹")};
  const QString path = fullPath(folder, fileName);
  // Shared ownership keeps the outcome and the bytes alive for the worker, whatever becomes of
  // this coroutine.
  auto result = std::make_shared<SavedFile>();
  auto data = std::make_shared<QByteArray>(std::move(bytes));
  // QSaveFile writes a temporary file beside the target and renames it at commit: the old
  // file stays whole until the new one is complete.
  auto writing = runOnWorker([path, data, result] {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // The order counts: open, write in full, commit. A short write is a failure, and without a
    // commit QSaveFile leaves the target as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(*data) != data->size() || !f.commit()) {
      result->error = QStringLiteral("文件保存失败：") + f.errorString();
      return;
    }
    result->path = path;
  });
  co_await writing;
  co_return *result;
}

// A missing name gives "test.xls" with the default ending; a name that is given but empty is
// refused by save.
void OutputUtil::saveFile(std::optional<QString> name, QByteArray bytes, std::function<void(const QString&)> onSuccess,
                          std::function<void(const QString&)> onFailure, QString endSuffix) {
  runDetached(saveThen(StandardFolders::instance().downloads(), name.value_or(QStringLiteral("test")), std::move(bytes),
                       std::move(endSuffix), std::move(onSuccess), std::move(onFailure)),
              "file save");
}

void OutputUtil::saveTempFile(QString name, QByteArray bytes, std::function<void(const QString&)> onSuccess,
                              std::function<void(const QString&)> onFailure, QString suffix) {
  runDetached(saveThen(StandardFolders::instance().temp(), std::move(name), std::move(bytes), std::move(suffix),
                       std::move(onSuccess), std::move(onFailure)),
              "temporary file save");
}

// Joins the path as save does and neither checks the name nor looks at the disk.
QCoro::Task<QString> OutputUtil::findFileByName(QString name, QString suffix) {
  co_return fullPath(StandardFolders::instance().temp(), name + suffix);
}

}  // namespace tallora
