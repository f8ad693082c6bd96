#include "lib/relay_frames.h"

#include <QtEndian>

namespace tallora::standin {

QByteArray encodeRelayFrame(quint32 command, const QByteArray& payload) {
  QByteArray out(8, Qt::Uninitialized);
  qToBigEndian<quint32>(static_cast<quint32>(payload.size() + 4), out.data());
  qToBigEndian<quint32>(command, out.data() + 4);
  out.append(payload);
  return out;
}

QList<RelayFrame> RelayFrameDecoder::feed(const QByteArray& chunk) {
  QList<RelayFrame> frames;
  if (_broken) return frames;
  qsizetype pos = 0;
  if (_skip > 0) {
    const qint64 n = std::min<qint64>(_skip, chunk.size());
    _skip -= n;
    pos = n;
  }
  _buffer.append(chunk.constData() + pos, chunk.size() - pos);
  for (;;) {
    if (_buffer.size() < 4) break;
    const quint32 length = qFromBigEndian<quint32>(_buffer.constData());
    if (length < 4) {
      _broken = true;
      _buffer.clear();
      break;
    }
    if (length > kMaxRelayFrameLength) {
      const qint64 available = _buffer.size() - 4;
      if (available >= qint64(length)) {
        _buffer.remove(0, 4 + length);
        continue;
      }
      _skip = qint64(length) - available;
      _buffer.clear();
      break;
    }
    if (_buffer.size() < qsizetype(length) + 4) break;
    RelayFrame f;
    f.command = qFromBigEndian<quint32>(_buffer.constData() + 4);
    f.payload = _buffer.mid(8, length - 4);
    frames.append(std::move(f));
    _buffer.remove(0, 4 + length);
  }
  return frames;
}

}  // namespace tallora::standin
