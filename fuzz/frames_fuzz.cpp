// The linked-mode frame reader that both the client and the relay run on every byte a peer
// sends, and the payload readers the client applies to each frame.
//
// The first input byte chooses how the rest is cut into chunks, so that length fields and
// payloads split at every place; whatever the cuts, the frames must come out as they do
// from the whole stream at once.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>

#include "core/socket/communication_item.h"
#include "core/socket/frame_assembler.h"

using namespace tallora;

namespace {

void readPayloads(const CommunicationItem& f) {
  try {
    (void)f.parseData();
  } catch (const PayloadError&) {
  }
  try {
    (void)f.parseStr();
  } catch (const PayloadError&) {
  }
  (void)f.getErrorInfo();
}

bool sameFrames(const QList<CommunicationItem>& a, const QList<CommunicationItem>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].command != b[i].command || a[i].data != b[i].data) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned cut = data[0];
  const QByteArray stream(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  FrameAssembler whole;
  const QList<CommunicationItem> once = whole.feed(stream);
  for (const CommunicationItem& f : once) readPayloads(f);

  FrameAssembler pieces;
  QList<CommunicationItem> split;
  qsizetype at = 0;
  unsigned step = 0;
  while (at < stream.size()) {
    // Chunk lengths 1 … 16 in a pattern the first byte picks.
    const qsizetype n = 1 + static_cast<qsizetype>((cut + step * 7) % 16);
    split += pieces.feed(stream.mid(at, n));
    at += n;
    ++step;
  }
  if (!sameFrames(once, split) || whole.broken() != pieces.broken()) std::abort();
  return 0;
}
