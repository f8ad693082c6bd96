#include "ui/framework/picked_picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

#include "ui/framework/requesting_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/toast.h"

namespace tallora {

std::variant<PickedPicture, QString> checkPickedPicture(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || !info.isFile()) return QStringLiteral("图片文件不存在");
  if (info.size() > kMaxPictureBytes) return QStringLiteral("图片大小不能超过5兆");
  QImageReader reader(path);
  // Read by content: a text file named ".png" is no picture.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format().toLower();
  static const QList<QByteArray> accepted = {"png", "jpeg", "gif", "webp", "bmp"};
  if (!accepted.contains(format)) return QStringLiteral("请选择图片文件");
  return PickedPicture{path, QString::fromLatin1(format)};
}

QString pictureUploadName(const QString& baseName, const PickedPicture& picture) {
  return baseName + QLatin1Char('.') + picture.format;
}

namespace {

template <class Uploader>
QCoro::Task<QString> checkedUpload(QPointer<Uploader> uploader, QString filePath, QString baseName) {
  const auto checked = checkPickedPicture(filePath);
  if (const auto* refusal = std::get_if<QString>(&checked)) {
    Toast::show(*refusal);
    co_return QString();
  }
  if (!uploader) co_return QString();
  const auto& picture = std::get<PickedPicture>(checked);
  auto uploading = uploader->uploadImg(picture.path, pictureUploadName(baseName, picture));
  QString text = co_await uploading;
  co_return text;
}

}  // namespace

QCoro::Task<QString> uploadPicture(RequestingPage& page, QString filePath, QString baseName) {
  return checkedUpload(QPointer<RequestingPage>(&page), std::move(filePath), std::move(baseName));
}

QCoro::Task<QString> uploadPicture(BasePagePresenter& presenter, QString filePath, QString baseName) {
  return checkedUpload(QPointer<BasePagePresenter>(&presenter), std::move(filePath), std::move(baseName));
}

}  // namespace tallora
