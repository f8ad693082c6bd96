#pragma once

// The big-endian numbers of linked-mode frames and payloads.

#include <QByteArray>
#include <QtGlobal>

namespace tallora {

class DataUtil {
 public:
  // The unsigned 32-bit big-endian number at `offset`; 0 when fewer than four bytes are there.
  static quint32 getIntValue(const QByteArray& bytes, qsizetype offset);
  // Writes `value` as four bytes, most significant first, at `offset` (inside `buffer`).
  static void putIntValue(QByteArray& buffer, qsizetype offset, quint32 value);
  // Writes the count of `bytes` at offsets 8 to 11 of `buffer` and `bytes` from offset 12;
  // `buffer` grows to count + 12 when the caller sized it smaller. Returns count + 12.
  static qsizetype addByteArrValue(QByteArray& buffer, const QByteArray& bytes);
};

}  // namespace tallora
