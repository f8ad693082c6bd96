/*
 * Reads and writes the big-endian 32-bit numbers and counted byte blocks that frames are made of.
 */
#include "core/socket/data_util.h"

#include <QtEndian>

namespace tallora {

quint32 DataUtil::getIntValue(const QByteArray& bytes, qsizetype offset) {
  // Written as a subtraction so that an offset beyond the end gives a negative rest and thus 0.
  if (offset < 0 || bytes.size() - offset < 4) return 0;
  return qFromBigEndian<quint32>(bytes.constData() + offset);
}

void DataUtil::putIntValue(QByteArray& buffer, qsizetype offset, quint32 value) {
  if (buffer.size() < offset + 4) buffer.resize(offset + 4, '\0');
  qToBigEndian<quint32>(value, buffer.data() + offset);
}

qsizetype DataUtil::addByteArrValue(QByteArray& buffer, const QByteArray& bytes) {
  const qsizetype total = bytes.size() + 12;
  // Only ever grows: a larger buffer keeps its size and the bytes behind the block.
  if (buffer.size() < total) buffer.resize(total, '\0');
  putIntValue(buffer, 8, static_cast<quint32>(bytes.size()));
  std::copy(bytes.cbegin(), bytes.cend(), buffer.begin() + 12);
  return total;
}

}  // namespace tallora
