#pragma once

// The one check of a picked picture before any page uploads it: the file still exists, is
// at most 5 MiB, and its content reads as a picture of a format the servers accept (the
// suffix alone is not trusted). The upload is named after the format the content was read
// as, never after the picked file.

#include <QString>
#include <variant>

#include <qcoro/qcorotask.h>

namespace tallora {

inline constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;

struct PickedPicture {
  QString path;
  QString format;  // "png", "jpeg", "gif", "webp" or "bmp", as the content reads
};

// The picture at `path`, or why it may not be sent ("图片文件不存在", "请选择图片文件",
// "图片大小不能超过5兆").
std::variant<PickedPicture, QString> checkPickedPicture(const QString& path);

// The name an upload of `picture` goes under: `baseName` + "." + its format.
QString pictureUploadName(const QString& baseName, const PickedPicture& picture);

class RequestingPage;
class BasePagePresenter;

// The picture at `filePath` through the check, uploaded under its upload name with the
// page's (or the presenter's) `uploadImg`. A refused file is not sent: a toast says why and
// the answer is empty, so the caller keeps its stored address.
QCoro::Task<QString> uploadPicture(RequestingPage& page, QString filePath, QString baseName);
QCoro::Task<QString> uploadPicture(BasePagePresenter& presenter, QString filePath, QString baseName);

}  // namespace tallora
