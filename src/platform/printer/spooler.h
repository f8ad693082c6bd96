#pragma once

// The system's print spooler: its printers and raw jobs, whose bytes reach the printer
// unchanged. On Windows the Win32 spooler (winspool); elsewhere CUPS, where a queue reads as
// a printer record: name = the queue, driver = its printer-make-and-model, status 0 when it
// is idle or processing and accepts jobs. Every handle, job and buffer is let go on every
// path, failures included.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/printer/windows_printer_info.h"

namespace tallora {

struct SpoolerList {
  // In the spooler's order; on a failure, the records read before it.
  QList<WindowsPrinterInfo> printers;
  // Empty when the list was read; else what failed ("Read printer buffer size fail", …).
  QString error;
};

struct RawJobResult {
  // Bytes the spooler accepted, or -1.
  qint64 written = -1;
  // Why the job failed; empty when it was accepted.
  QString error;
};

class Spooler {
 public:
  virtual ~Spooler() = default;

  // Every local printer, unfiltered. `done` runs once, on the calling thread.
  virtual void listPrinters(std::function<void(SpoolerList)> done) = 0;
  // One raw job of `bytes` on `printer`. `done` runs once, on the calling thread.
  virtual void writeRaw(const QString& printer, const QByteArray& bytes, std::function<void(RawJobResult)> done) = 0;

  // The spooler the program uses: the installed one, else none (no printers; every job
  // fails).
  static Spooler& instance();
  // Installs a spooler (not owned); nullptr restores none.
  static void setInstance(Spooler* spooler);
  // The system's spooler. Its calls run on a worker thread, so a slow print server does not
  // hold up the window.
  static std::unique_ptr<Spooler> makeSystem();
};

}  // namespace tallora
