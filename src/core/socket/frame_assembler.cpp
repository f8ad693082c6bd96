/*
 * Turns a stream of chunks into whole frames with a small state machine kept in the members. Each
 * pass of the loop skips an oversized frame, fills the current one or collects a length field, and
 * the state carries over to the next feed().
 */
#include "core/socket/frame_assembler.h"

#include "core/socket/data_util.h"

namespace tallora {

void FrameAssembler::reset() {
  buffer = QByteArray();
  bufferOffset = 0;
  remainingLength = 0;
  expectedLength = 0;
  _lengthBytes.clear();
  _skipping = 0;
  _broken = false;
}

QList<CommunicationItem> FrameAssembler::feed(QByteArrayView chunk) {
  QList<CommunicationItem> frames;
  qsizetype p = 0;
  const qsizetype size = chunk.size();
  while (p < size && !_broken) {
    if (_skipping > 0) {
      const qsizetype n = static_cast<qsizetype>(std::min<qint64>(_skipping, size - p));
      _skipping -= n;
      p += n;
      continue;
    }
    if (remainingLength > 0) {
      const qsizetype n = std::min(remainingLength, size - p);
      std::copy_n(chunk.data() + p, n, buffer.data() + bufferOffset);
      bufferOffset += n;
      remainingLength -= n;
      p += n;
      if (remainingLength == 0) {
        CommunicationItem item;
        item.command = DataUtil::getIntValue(buffer, 0);
        // The first 4 bytes are the command, so a length field of 12 leaves 8 bytes of payload.
        item.data = buffer.sliced(4, expectedLength - 4);
        item.length = item.data.size();
        frames.append(std::move(item));
        buffer = QByteArray();
        bufferOffset = 0;
        expectedLength = 0;
      }
      continue;
    }
    // At a length field, possibly split over chunks.
    const qsizetype take = std::min<qsizetype>(4 - _lengthBytes.size(), size - p);
    _lengthBytes.append(chunk.data() + p, take);
    p += take;
    // The chunk ended inside the length field; the bytes so far wait in _lengthBytes.
    if (_lengthBytes.size() < 4) break;
    const quint32 length = DataUtil::getIntValue(_lengthBytes, 0);
    _lengthBytes.clear();
    if (length < 4) {
      // Frames completed earlier in this chunk are still returned.
      _broken = true;
      break;
    }
    // Tested before the buffer is allocated, so a length field can claim at most 1048576 bytes of
    // memory.
    if (length > kMaxFrameLength) {
      _skipping = length;
      continue;
    }
    expectedLength = length;
    buffer = QByteArray(length, '\0');
    bufferOffset = 0;
    remainingLength = length;
  }
  return frames;
}

}  // namespace tallora
