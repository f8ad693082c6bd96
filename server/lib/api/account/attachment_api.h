#pragma once

// Picture uploads ("api/attachment/upload.do") and the addresses that serve them.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tallora::standin {

class AccountRoutes;
struct StandinContext;
void registerAttachmentApi(AccountRoutes& routes);

struct ServedPicture {
  QByteArray contentType;
  QByteArray bytes;
};
// The picture format the bytes start with ("png", "jpeg", "gif", "webp", "bmp"); empty for
// anything else.
QString pictureFormatOf(const QByteArray& bytes);

// The uploaded picture under the name its address gives ("picture_<id>.<format>").
std::optional<ServedPicture> servedPicture(StandinContext& ctx, const QString& name);

}  // namespace tallora::standin
