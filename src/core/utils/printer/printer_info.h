#pragma once

// The client's side of the spooler: its printers as printer records with their labels, and
// the connection that sends one raw job to one of them.

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "platform/printer/spooler.h"

namespace tallora {

// One local printer as a device record. Spooler printers have no USB ids: both are 0 and
// both names are the spooler's printer name.
struct UsbDevice {
  QString deviceName;
  qint64 vendorId = 0;
  qint64 productId = 0;
  QString productName;
  bool operator==(const UsbDevice&) const = default;
};

struct PrinterInfo {
  UsbDevice device;

  static PrinterInfo fromUsbDevice(const UsbDevice& device) { return PrinterInfo{device}; }
  // "usb打印机：POS58-0-0-POS58" for the spooler printer POS58.
  QString name() const;
  bool operator==(const PrinterInfo&) const = default;
};

struct WindowsUsbPrinterProvider {
  // The spooler's printers that can print receipts, in its order: those whose driver is not
  // a Microsoft one and whose status is 0. A failing list gives the records read before the
  // failure, and a log line.
  static QCoro::Task<QList<WindowsPrinterInfo>> queryLocalUsbDevice();
  // One raw job; on a failure `written` is -1, the log says why and so does `error`.
  static QCoro::Task<RawJobResult> usbWrite(QString printerName, QByteArray bytes);
};

struct LocalPrinterFinder {
  // One device record per usable spooler printer.
  static QCoro::Task<QList<UsbDevice>> queryUsbPrinter();
};

// A connection to one printer; every write is one spooler job.
class UsbConn {
 public:
  explicit UsbConn(UsbDevice device) : device_(std::move(device)) {}
  QCoro::Task<RawJobResult> writeBytes(QByteArray bytes);

 private:
  QCoro::Task<RawJobResult> writeBytesWithWindows(QByteArray bytes);
  UsbDevice device_;
};

}  // namespace tallora
