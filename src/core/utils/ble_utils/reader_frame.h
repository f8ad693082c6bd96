#pragma once

// One notification of the Bluetooth card reader, read as a key or a piece of text.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tallora {

struct ReaderKey {
  enum Type : qint64 { kText = 0, kBackspace = 1, kEnter = 2 };
  QString text;
  qint64 type = kText;
  friend bool operator==(const ReaderKey&, const ReaderKey&) = default;
};

// Longer notifications are not the reader's: they are dropped.
inline constexpr qsizetype kReaderFrameMax = 512;

// Fewer than 3 bytes read as an empty text. One trailing CR LF is dropped; a single byte
// left is a key (".", "/", "0"–"9", backspace 8, enter 13; anything else an empty text);
// more bytes are UTF-8 text with its control characters dropped. Nothing for invalid
// UTF-8 or an oversized frame.
std::optional<ReaderKey> readReaderFrame(const QByteArray& bytes);

}  // namespace tallora
