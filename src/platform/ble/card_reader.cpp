#include "platform/ble/card_reader.h"

#include <QLoggingCategory>

namespace tallora {

Q_LOGGING_CATEGORY(lcCardReader, "tallora.platform.ble")

namespace {

// The desktop client takes no reader input at start-up: nothing is scanned for.
class SystemCardReader : public CardReader {
 public:
  bool start() override {
    qCDebug(lcCardReader) << "no card reader found";
    return false;
  }
  void release() override {}
};

CardReader*& installed() {
  static CardReader* r = nullptr;
  return r;
}

}  // namespace

CardReader& CardReader::instance() {
  static SystemCardReader system;
  return installed() ? *installed() : system;
}

void CardReader::setInstance(CardReader* reader) { installed() = reader; }

}  // namespace tallora
