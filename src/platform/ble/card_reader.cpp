/*
 * Gives the program one card reader to call, and both readers defined here report that none was
 * found. CardReader::instance() returns the installed reader, or a static NoCardReader when the
 * pointer is null.
 */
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

class NoCardReader : public CardReader {
 public:
  bool start() override { return false; }
  void release() override {}
};

CardReader*& installed() {
  static CardReader* r = nullptr;
  return r;
}

}  // namespace

CardReader& CardReader::instance() {
  static NoCardReader none;
  return installed() ? *installed() : none;
}

std::unique_ptr<CardReader> CardReader::makeSystem() { return std::make_unique<SystemCardReader>(); }

// Keeps only the pointer, so the reader must outlive its installation.
void CardReader::setInstance(CardReader* reader) { installed() = reader; }

}  // namespace tallora
