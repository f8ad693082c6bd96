#pragma once

// Reassembles linked-mode frames from the chunks of one connection, whatever their sizes:
// a chunk can end inside a length field or a frame and can hold several frames. No byte is
// lost: what follows a completed frame starts the next one. A frame whose length field is
// above kMaxFrameLength is skipped by counting its bytes, never buffered; a length field
// below 4 cannot hold a command and breaks the stream (the connection must be dropped).
// A plain class over byte buffers, so that the relay and fuzzing use it as the client does.

#include <QByteArray>
#include <QList>

#include "core/socket/communication_item.h"

namespace tallora {

class FrameAssembler {
 public:
  static constexpr quint32 kMaxFrameLength = 0x100000;

  // The frames that `chunk` completes, in order.
  QList<CommunicationItem> feed(QByteArrayView chunk);
  // A length field below 4 arrived; nothing more is read until reset().
  bool broken() const { return _broken; }
  // Back to the start of a frame (after a disconnect).
  void reset();

 private:
  QByteArray buffer;             // the command and payload of the frame in assembly
  qsizetype bufferOffset = 0;    // where its next bytes go
  qsizetype remainingLength = 0; // its bytes still missing; 0: no frame in assembly
  qsizetype expectedLength = 0;  // its length field
  QByteArray _lengthBytes;       // the start of a length field that a chunk split
  qint64 _skipping = 0;          // bytes of an oversized frame still to pass over
  bool _broken = false;
};

}  // namespace tallora
