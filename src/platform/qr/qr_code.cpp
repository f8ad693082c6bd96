#include "platform/qr/qr_code.h"

#include <QLibrary>
#include <QLoggingCategory>
#include <qrencode.h>

#include <memory>

namespace tallora {
namespace {

Q_LOGGING_CATEGORY(lcQr, "tallora.platform.qr")

// libqrencode, loaded by name with the first code, so that the program starts without it;
// its stable C calls, typed by its header.
struct QrEncode {
  decltype(&::QRcode_encodeData) encodeData = nullptr;
  decltype(&::QRcode_free) free = nullptr;
};

const QrEncode& qrencode() {
  static const QrEncode q = [] {
    QrEncode q;
    QLibrary lib(QStringLiteral("qrencode"), 4);
    if (!lib.load()) {
      qCWarning(lcQr) << "no QR codes: libqrencode.so.4 cannot be loaded:" << lib.errorString();
      return q;
    }
    auto encode = reinterpret_cast<decltype(q.encodeData)>(lib.resolve("QRcode_encodeData"));
    auto release = reinterpret_cast<decltype(q.free)>(lib.resolve("QRcode_free"));
    if (encode && release) {
      q.encodeData = encode;
      q.free = release;
    }
    return q;
  }();
  return q;
}

}  // namespace

std::optional<QrMatrix> encodeQr(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const QrEncode& qr = qrencode();
  if (bytes.isEmpty() || !qr.encodeData) return std::nullopt;
  std::unique_ptr<QRcode, decltype(qr.free)> code(
      qr.encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
      qr.free);
  if (!code || code->width <= 0) return std::nullopt;
  QrMatrix m;
  m.width = code->width;
  m.dark.resize(m.width * m.width);
  // The lowest bit of each byte says whether the module is dark.
  for (int i = 0; i < m.width * m.width; ++i) m.dark[i] = (code->data[i] & 1) != 0;
  return m;
}

}  // namespace tallora
