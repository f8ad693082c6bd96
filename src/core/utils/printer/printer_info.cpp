/*
 * Turns the spooler's callback calls into awaitable tasks and builds the printer list and the raw
 * write on top of them. A listing is filtered and mapped to device records. A write goes from
 * UsbConn through the provider to the spooler, with the record's device name as the printer's
 * address. Failures come back as values in the result and are logged here.
 */
#include "core/utils/printer/printer_info.h"

#include <QLoggingCategory>
#include <memory>

#include "core/utils/when_called.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcPrinter, "tallora.core.printer")

namespace {

// Awaits a spooler call that reports through a callback.
template <class R>
QCoro::Task<R> spoolerCall(std::function<void(std::function<void(R)>)> start) {
  auto result = std::make_shared<R>();
  auto called = whenCalled([start, result](std::function<void()> done) {
    // The result is stored before done() is called, because done() lets the awaiting coroutine go
    // on and read it. The shared pointer keeps the slot alive for as long as the spooler holds the
    // callback.
    start([result, done](R r) {
      *result = std::move(r);
      done();
    });
  });
  co_await called;
  co_return std::move(*result);
}

}  // namespace

QString PrinterInfo::name() const {
  return QStringLiteral("usb打印机：") + device.deviceName + u'-' + QString::number(device.vendorId) + u'-' +
         QString::number(device.productId) + u'-' + device.productName;
}

QCoro::Task<QList<WindowsPrinterInfo>> WindowsUsbPrinterProvider::queryLocalUsbDevice() {
  auto listing = spoolerCall<SpoolerList>([](std::function<void(SpoolerList)> done) {
    Spooler::instance().listPrinters(std::move(done));
  });
  const SpoolerList list = co_await listing;
  if (!list.error.isEmpty()) qCWarning(lcPrinter).noquote() << "queryLocalUsbDevice error :" << list.error;
  QList<WindowsPrinterInfo> kept;
  for (const WindowsPrinterInfo& p : list.printers) {
    // Lower-casing first makes a driver such as "Microsoft Print To PDF" match too.
    if (!p.pDriverName.toLower().contains(QLatin1String("microsoft")) && p.status == 0) kept << p;
  }
  co_return kept;
}

QCoro::Task<RawJobResult> WindowsUsbPrinterProvider::usbWrite(QString printerName, QByteArray bytes) {
  auto writing = spoolerCall<RawJobResult>([printerName, bytes](std::function<void(RawJobResult)> done) {
    Spooler::instance().writeRaw(printerName, bytes, std::move(done));
  });
  RawJobResult r = co_await writing;
  if (r.written < 0) {
    // Only an empty error gets the general text, so the spooler's own message is kept.
    if (r.error.isEmpty()) r.error = QStringLiteral("WritePrinter error");
    qCWarning(lcPrinter).noquote() << "UsbConn writeBytes error :" << r.error;
  }
  co_return r;
}

QCoro::Task<QList<UsbDevice>> LocalPrinterFinder::queryUsbPrinter() {
  auto query = WindowsUsbPrinterProvider::queryLocalUsbDevice();
  const QList<WindowsPrinterInfo> printers = co_await query;
  QList<UsbDevice> devices;
  // The name goes in unchanged because usbWrite later opens the printer by it.
  for (const WindowsPrinterInfo& p : printers) devices << UsbDevice{p.pPrinterName, 0, 0, p.pPrinterName};
  co_return devices;
}

QCoro::Task<RawJobResult> UsbConn::writeBytes(QByteArray bytes) {
  auto w = writeBytesWithWindows(std::move(bytes));
  co_return co_await w;
}

QCoro::Task<RawJobResult> UsbConn::writeBytesWithWindows(QByteArray bytes) {
  auto w = WindowsUsbPrinterProvider::usbWrite(device_.deviceName, std::move(bytes));
  co_return co_await w;
}

}  // namespace tallora
