#pragma once

// The small file writers: bytes saved under a name in the Downloads folder (exports, the
// help document) or in the temporary folder. The write runs off the UI thread through
// QSaveFile, so a large file neither freezes the window nor leaves a partial file behind;
// the callbacks run back on the calling thread.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tallora {

// The outcome of a save: the full path, or the message that says why nothing was written.
struct SavedFile {
  QString path;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

class OutputUtil {
 public:
  OutputUtil() = delete;

  // Writes `bytes` to the Downloads folder under name + suffix, replacing a file of that
  // name; no name is "test". `onSuccess` gets the full path, `onFailure` the message.
  static void saveFile(std::optional<QString> name, QByteArray bytes, std::function<void(const QString&)> onSuccess,
                       std::function<void(const QString&)> onFailure, QString endSuffix = QStringLiteral(".xls"));
  // The same into the temporary folder.
  static void saveTempFile(QString name, QByteArray bytes, std::function<void(const QString&)> onSuccess,
                           std::function<void(const QString&)> onFailure, QString suffix);
  // The full path saveTempFile would use for the name and suffix (the file need not exist).
  static QCoro::Task<QString> findFileByName(QString name, QString suffix);

  // The awaited form: writes bytes as name + suffix inside `folder`.
  static QCoro::Task<SavedFile> save(QString folder, QString name, QByteArray bytes, QString suffix);
  // Why a file name cannot be used (a \ / : * ? " < > |, a control character, "." or "..",
  // nothing at all); empty when it can.
  static QString refusalOf(const QString& fileName);
  // A title from outside (a store's name) as a usable file name: the characters refusalOf
  // refuses and leading dots dropped, at most 100 characters; empty when nothing is left.
  static QString safeTitle(const QString& title);
};

}  // namespace tallora
