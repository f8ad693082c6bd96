#pragma once

// Frames of linked mode: a 4-byte big-endian length (command + payload), a 4-byte
// big-endian command, then the payload.

#include <QByteArray>
#include <QList>

#include "core/socket/frame_assembler.h"

namespace tallora::standin {

struct RelayFrame {
  quint32 command = 0;
  QByteArray payload;
};

constexpr quint32 kMaxRelayFrameLength = FrameAssembler::kMaxFrameLength;

QByteArray encodeRelayFrame(quint32 command, const QByteArray& payload = {});

// Reassembles frames from the chunks of one connection, as the client does
// (FrameAssembler): a frame whose length field is above the limit is skipped without being
// buffered; a length field below 4 cannot hold a command and breaks the stream.
class RelayFrameDecoder {
 public:
  QList<RelayFrame> feed(const QByteArray& chunk);
  bool broken() const { return _assembler.broken(); }

 private:
  FrameAssembler _assembler;
};

}  // namespace tallora::standin
