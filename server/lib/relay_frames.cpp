/*
 * Writes relay frames and turns received chunks back into them, leaving the reassembly to
 * FrameAssembler.
 */
#include "lib/relay_frames.h"

#include <QtEndian>

namespace tallora::standin {

QByteArray encodeRelayFrame(quint32 command, const QByteArray& payload) {
  QByteArray out(8, Qt::Uninitialized);
  // The length leaves out its own four bytes: a 3-byte payload gives length 7 and 11 bytes in all.
  qToBigEndian<quint32>(static_cast<quint32>(payload.size() + 4), out.data());
  qToBigEndian<quint32>(command, out.data() + 4);
  out.append(payload);
  return out;
}

QList<RelayFrame> RelayFrameDecoder::feed(const QByteArray& chunk) {
  QList<RelayFrame> frames;
  for (auto& item : _assembler.feed(chunk)) frames.append(RelayFrame{item.command, std::move(item.data)});
  return frames;
}

}  // namespace tallora::standin
