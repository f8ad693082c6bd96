#pragma once

// The PC's own picture picker, and the files it produced. A local file is shown only when
// the user chose it here: a path that came from the server or a message is never opened.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tallora {

class PickedFiles {
 public:
  // Remembers a file the picker produced (by its canonical path).
  static void grant(const QString& path);
  // Whether `path` names a file the picker produced and that still exists.
  static bool isGranted(const QString& path);
  static void clear();
};

class ImagePicker {
 public:
  // Opens the file dialog (open(), no nested loop) for one picture; `onPicked` receives the
  // chosen file's path, which is granted; cancelling calls nothing.
  static void pickImage(QWidget* context, std::function<void(const QString& path)> onPicked);
  // The same for one file of the filter's extensions ("音频文件", {"wav", "mp3"}), starting
  // in `folder` (empty: the user's documents).
  static void pickFile(QWidget* context, const QString& title, const QString& filterLabel,
                       const QStringList& extensions, const QString& folder,
                       std::function<void(const QString& path)> onPicked);
};

}  // namespace tallora
