#pragma once

// Fakes of the receipt printer and the card reader: they record every call, in order, and
// stand in for the program's ones while they live.

#include <QStringList>

#include "platform/ble/card_reader.h"
#include "platform/printer/receipt_printer.h"

namespace tallora::test {

class RecordingReceiptPrinter : public ReceiptPrinter {
 public:
  RecordingReceiptPrinter() { ReceiptPrinter::setInstance(this); }
  ~RecordingReceiptPrinter() override { ReceiptPrinter::setInstance(nullptr); }
  RecordingReceiptPrinter(const RecordingReceiptPrinter&) = delete;
  RecordingReceiptPrinter& operator=(const RecordingReceiptPrinter&) = delete;

  bool init() override {
    calls << QStringLiteral("init");
    return found;
  }
  void release() override { calls << QStringLiteral("release"); }

  QStringList calls;  // "init", "release"
  bool found = false;
};

class RecordingCardReader : public CardReader {
 public:
  RecordingCardReader() { CardReader::setInstance(this); }
  ~RecordingCardReader() override { CardReader::setInstance(nullptr); }
  RecordingCardReader(const RecordingCardReader&) = delete;
  RecordingCardReader& operator=(const RecordingCardReader&) = delete;

  bool start() override {
    calls << QStringLiteral("start");
    return found;
  }
  void release() override { calls << QStringLiteral("release"); }

  QStringList calls;  // "start", "release"
  bool found = false;
};

}  // namespace tallora::test
