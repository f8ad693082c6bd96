/*
 * Opens a file dialog that does not block and keeps a process-wide set of the files chosen in it.
 * A choice is first entered in that set and then reported, and `isGranted` later compares other
 * paths with it.
 */
#include "ui/widgets/image_picker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace tallora {
namespace {

// Created at first use and shared by all callers. It has no lock, so keep the calls on one thread.
QSet<QString>& granted() {
  static QSet<QString> files;
  return files;
}

}  // namespace

void PickedFiles::grant(const QString& path) {
  // The canonical path resolves links and "..", so different spellings of one file match. It is
  // empty for a file that does not exist, which is then not remembered.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (!canonical.isEmpty()) granted().insert(canonical);
}

bool PickedFiles::isGranted(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  // A relative path would depend on the working directory, so it is refused, as are folders and
  // files that are gone.
  if (!info.isAbsolute() || !info.isFile()) return false;
  return granted().contains(info.canonicalFilePath());
}

void PickedFiles::clear() { granted().clear(); }

void ImagePicker::pickImage(QWidget* context, std::function<void(const QString& path)> onPicked) {
  pickFile(context, QStringLiteral("选择图片"), QStringLiteral("图片"),
           {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
            QStringLiteral("webp"), QStringLiteral("bmp")},
           QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), std::move(onPicked));
}

void ImagePicker::pickFile(QWidget* context, const QString& title, const QString& filterLabel,
                           const QStringList& extensions, const QString& folder,
                           std::function<void(const QString& path)> onPicked) {
  QStringList patterns;
  for (const QString& e : extensions) patterns << QStringLiteral("*.") + e;
  const QString start = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
  auto* dialog = new QFileDialog(context ? context->window() : nullptr, title, start,
                                 filterLabel + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [onPicked](const QString& path) {
    if (path.isEmpty()) return;
    // Granted before the callback, which may check `isGranted` straight away.
    PickedFiles::grant(path);
    if (onPicked) onPicked(path);
  });
  dialog->open();
}

}  // namespace tallora
