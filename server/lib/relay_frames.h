#pragma once

// Frames of linked mode: a 4-byte big-endian length (command + payload), a 4-byte
// big-endian command, then the payload.

#include <QByteArray>
#include <QList>

namespace tallora::standin {

struct RelayFrame {
  quint32 command = 0;
  QByteArray payload;
};

constexpr quint32 kMaxRelayFrameLength = 0x100000;

QByteArray encodeRelayFrame(quint32 command, const QByteArray& payload = {});

// Reassembles frames from the chunks of one connection. A frame whose length field is
// above the limit is skipped without being buffered; a length field below 4 cannot hold
// a command and breaks the stream.
class RelayFrameDecoder {
 public:
  QList<RelayFrame> feed(const QByteArray& chunk);
  bool broken() const { return _broken; }

 private:
  QByteArray _buffer;
  qint64 _skip = 0;
  bool _broken = false;
};

}  // namespace tallora::standin
