/*
 * Draws QR codes as greyscale PNG files built by hand. qrPicture turns a picture's name into the
 * text to encode, and qrCodePng rasterises that text and wraps the compressed pixels in PNG
 * chunks, each closed by its checksum.
 */
#include "lib/qr_png.h"

#include <QRegularExpression>
#include <QtEndian>
#include <qrencode.h>

#include <memory>

namespace tallora::standin {

namespace {

// The CRC-32 that PNG requires, taken a byte at a time through a table that the first call fills.
quint32 crc32(const QByteArray& data) {
  static quint32 table[256];
  static bool ready = false;
  if (!ready) {
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  quint32 c = 0xFFFFFFFFu;
  for (char b : data) c = table[(c ^ static_cast<quint8>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void appendBig(QByteArray& out, quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  out.append(b, 4);
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// The type must have four characters.
void chunk(QByteArray& png, const char* type, const QByteArray& data) {
  appendBig(png, static_cast<quint32>(data.size()));
  QByteArray body(type, 4);
  body += data;
  png += body;
  appendBig(png, crc32(body));
}

}  // namespace

QByteArray qrCodePng(const QString& text, int scale) {
  const QByteArray utf8 = text.toUtf8();
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M),
                                                  QRcode_free);
  if (!code || scale < 1) return {};
  // For 21 modules at scale 8, side is (21 + 8) * 8 = 232 pixels.
  const int quiet = 4, modules = code->width, side = (modules + 2 * quiet) * scale;
  // One byte per row for the filter, then one grey byte per pixel.
  QByteArray raw;
  raw.reserve((side + 1) * side);
  for (int y = 0; y < side; ++y) {
    // Filter type 0 leaves the row's pixels as they are.
    raw.append('\0');
    const int my = y / scale - quiet;
    for (int x = 0; x < side; ++x) {
      const int mx = x / scale - quiet;
      // At scale 8, x = 31 gives mx = -1, still quiet zone, and x = 32 gives module 0. The bounds
      // are tested first so that data is never read outside the symbol; its lowest bit marks a
      // dark module.
      const bool dark = mx >= 0 && my >= 0 && mx < modules && my < modules && (code->data[my * modules + mx] & 1);
      raw.append(dark ? '\0' : '\xff');
    }
  }
  QByteArray zlib = qCompress(raw, 9);
  zlib.remove(0, 4);  // qCompress puts the length in front of the zlib stream

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  appendBig(header, static_cast<quint32>(side));
  appendBig(header, static_cast<quint32>(side));
  header.append('\x08');  // 8 bits
  header.append('\x00');  // greyscale
  header.append(3, '\0');  // deflate, adaptive filter, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib);
  chunk(png, "IEND", QByteArray());
  return png;
}

QByteArray qrPicture(const QString& name) {
  // The digits stay text, so leading zeros reach the code unchanged.
  static const QRegularExpression pattern(QStringLiteral("^(customer|store)_(\\d{1,12})\\.png$"));
  const QRegularExpressionMatch m = pattern.match(name);
  if (!m.hasMatch()) return {};
  const bool member = m.captured(1) == QLatin1String("customer");
  return qrCodePng((member ? QStringLiteral("tallora-standin:bind-member:") : QStringLiteral("tallora-standin:store-wechat:")) +
                   m.captured(2));
}

}  // namespace tallora::standin
