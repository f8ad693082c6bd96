#include "ui/widgets/image_picker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace tallora {
namespace {

QSet<QString>& granted() {
  static QSet<QString> files;
  return files;
}

}  // namespace

void PickedFiles::grant(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (!canonical.isEmpty()) granted().insert(canonical);
}

bool PickedFiles::isGranted(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (!info.isAbsolute() || !info.isFile()) return false;
  return granted().contains(info.canonicalFilePath());
}

void PickedFiles::clear() { granted().clear(); }

void ImagePicker::pickImage(QWidget* context, std::function<void(const QString& path)> onPicked) {
  auto* dialog = new QFileDialog(context ? context->window() : nullptr, QStringLiteral("选择图片"),
                                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                 QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [onPicked](const QString& path) {
    if (path.isEmpty()) return;
    PickedFiles::grant(path);
    if (onPicked) onPicked(path);
  });
  dialog->open();
}

}  // namespace tallora
