/*
 * Decides in steps whether a notification is dropped, a single key or a text. The size checks see
 * the frame with its line end, so "5" followed by CR LF has 3 bytes and gives the key "5", while a
 * lone "5" gives an empty text.
 */
#include "core/utils/ble_utils/reader_frame.h"

#include <QStringDecoder>

namespace tallora {

std::optional<ReaderKey> readReaderFrame(const QByteArray& bytes) {
  if (bytes.size() > kReaderFrameMax) return std::nullopt;
  if (bytes.size() < 3) return ReaderKey{};
  QByteArray b = bytes;
  if (b.endsWith("\r\n")) b.chop(2);
  if (b.size() == 1) {
    const auto c = static_cast<unsigned char>(b[0]);
    if (c >= 46 && c <= 57) return ReaderKey{QString(QLatin1Char(char(c))), ReaderKey::kText};
    if (c == 8) return ReaderKey{QString(), ReaderKey::kBackspace};
    if (c == 13) return ReaderKey{QString(), ReaderKey::kEnter};
    return ReaderKey{};
  }
  // Stateless makes a character cut off at the end of the frame an error instead of keeping its
  // bytes for a later call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Decoding is lazy: storing the result as a QString runs it, and only then does hasError() tell
  // anything.
  const QString decoded = utf8.decode(b);
  if (utf8.hasError()) return std::nullopt;
  // The text goes into input fields: no line breaks, escapes or other controls.
  QString text;
  text.reserve(decoded.size());
  for (const QChar ch : decoded)
    if (ch.category() != QChar::Other_Control) text += ch;
  return ReaderKey{text, ReaderKey::kText};
}

}  // namespace tallora
