// A notification of the Bluetooth card reader, whose text is typed into the focused field:
// whatever the bytes, an answer is one of the three kinds, and a text holds no control
// character (no line break or escape reaches a field).

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "core/utils/ble_utils/reader_frame.h"

using namespace tallora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<ReaderKey> key = readReaderFrame(bytes);
  if (!key) return 0;
  if (key->type != ReaderKey::kText && key->type != ReaderKey::kBackspace && key->type != ReaderKey::kEnter)
    std::abort();
  if (key->type != ReaderKey::kText && !key->text.isEmpty()) std::abort();
  for (const QChar ch : key->text)
    if (ch.category() == QChar::Other_Control) std::abort();
  if (key->text.size() > bytes.size()) std::abort();
  return 0;
}
