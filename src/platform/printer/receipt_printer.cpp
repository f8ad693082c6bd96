/*
 * Keeps one global pointer to the receipt printer in use and falls back to a printer whose init()
 * fails while none is installed. The system printer made here finds none either, so its init() is
 * false too.
 */
#include "platform/printer/receipt_printer.h"

#include <QLoggingCategory>

namespace tallora {

Q_LOGGING_CATEGORY(lcPrinter, "tallora.platform.printer")

namespace {

// No spooler printer is looked up yet: the client starts without a receipt printer.
class SystemReceiptPrinter : public ReceiptPrinter {
 public:
  bool init() override {
    // Keeps the log to one line per object, however often init() is called.
    if (!picked_) {
      picked_ = true;
      qCInfo(lcPrinter) << "no receipt printer found";
    }
    return false;
  }
  void release() override {}

 private:
  bool picked_ = false;
};

class NoReceiptPrinter : public ReceiptPrinter {
 public:
  bool init() override { return false; }
  void release() override {}
};

// The pointer is not owned: an installed printer must outlive its use or be replaced first.
ReceiptPrinter*& installed() {
  static ReceiptPrinter* p = nullptr;
  return p;
}

}  // namespace

ReceiptPrinter& ReceiptPrinter::instance() {
  static NoReceiptPrinter none;
  return installed() ? *installed() : none;
}

std::unique_ptr<ReceiptPrinter> ReceiptPrinter::makeSystem() { return std::make_unique<SystemReceiptPrinter>(); }

void ReceiptPrinter::setInstance(ReceiptPrinter* printer) { installed() = printer; }

}  // namespace tallora
