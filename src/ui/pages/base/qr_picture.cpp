/*
 * Downloads a picture and answers with either its bytes or a message to show, checking the address
 * before the request and the content after it.
 */
#include "ui/pages/base/qr_picture.h"

#include <QImage>
#include <QUrl>
#include <memory>

#include "core/net/dio_utils.h"

namespace tallora {

QCoro::Task<QrPictureFetch> fetchQrPicture(QString url) {
  const QString failed = QStringLiteral("获取微信二维码失败！");
  const QUrl address(url);
  if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
    co_return QrPictureFetch{std::nullopt, failed, false};
  // Shared with the callbacks, which fill them while this coroutine is suspended.
  auto error = std::make_shared<std::optional<NetError>>();
  auto bytes = std::make_shared<QByteArray>();
  auto loading = DioUtils::normalRequestWithResponse(
      address.toString(),
      [error](std::optional<qint64> code, const QString& m) { *error = NetError{static_cast<int>(code.value_or(-1)), m}; },
      [bytes](const QByteArray& b) { *bytes = b; });
  const std::optional<NetError> transfer = co_await loading;
  // Checked first, and the one outcome that sets `noAnswer`.
  if (transfer) co_return QrPictureFetch{std::nullopt, transfer->message, true};
  if (*error) co_return QrPictureFetch{std::nullopt, (*error)->code == 9002 ? failed : (*error)->message, false};
  // The size is compared before decoding, so a body over the limit is never decoded.
  if (bytes->size() > kMaxQrPictureBytes || QImage::fromData(*bytes).isNull())
    co_return QrPictureFetch{std::nullopt, failed, false};
  co_return QrPictureFetch{*bytes, QString(), false};
}

}  // namespace tallora
