#pragma once

// The shop's receipt printer: raw ESC/POS jobs to a printer of the system's spooler.

#include <memory>

namespace tallora {

class ReceiptPrinter {
 public:
  virtual ~ReceiptPrinter() = default;

  // Picks the receipt printer, once per process: later calls do nothing and give the first
  // answer. False when no printer was found.
  virtual bool init() = 0;
  // Shutdown: the printer is let go.
  virtual void release() = 0;

  // The printer the program uses: the installed one, else none (init finds no printer).
  static ReceiptPrinter& instance();
  // Installs a printer (not owned); nullptr restores none.
  static void setInstance(ReceiptPrinter* printer);
  // The system spooler's printer.
  static std::unique_ptr<ReceiptPrinter> makeSystem();
};

}  // namespace tallora
