#pragma once

// The WeChat QR pictures the account server names (a member's binding code, the store's
// code): fetched only from a web address, only when the bytes are a picture of bounded size.

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tallora {

struct QrPictureFetch {
  std::optional<QByteArray> bytes;  // the picture, when one came
  QString failure;                  // what to say otherwise
  bool noAnswer = false;            // the transfer itself failed (no connection, …)
};

inline constexpr qsizetype kMaxQrPictureBytes = 2 * 1024 * 1024;

// A GET of `url` (http or https only). An empty body (9002) and anything that is not a
// picture say "获取微信二维码失败！"; another failure says its own message.
QCoro::Task<QrPictureFetch> fetchQrPicture(QString url);

}  // namespace tallora
