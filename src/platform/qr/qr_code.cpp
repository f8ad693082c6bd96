#include "platform/qr/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace tallora {

std::optional<QrMatrix> encodeQr(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  if (bytes.isEmpty()) return std::nullopt;
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
      &QRcode_free);
  if (!code || code->width <= 0) return std::nullopt;
  QrMatrix m;
  m.width = code->width;
  m.dark.resize(m.width * m.width);
  // The lowest bit of each byte says whether the module is dark.
  for (int i = 0; i < m.width * m.width; ++i) m.dark[i] = (code->data[i] & 1) != 0;
  return m;
}

}  // namespace tallora
