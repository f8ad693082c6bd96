#pragma once

// The client's one receipt printer. It chooses a spooler printer after login, decides for
// every business receipt whether it prints at once, after a question or not at all, lays
// the receipt out as ESC/POS bytes and hands them to the copy rule (PosUtils::printData).
// Despite the name no receipt goes to a Bluetooth device: the one the printer settings page
// picks is only remembered.
//
// Usage:
//   // a bill charged to a member card; the data map's keys are listed in ble_printer.cpp
//   Json data = {{"name", "张三"}, {"cardNumber", "8001"}, {"date", "2024-03-15 09:40"},
//                {"consumeDetail", Json::array({line.toJson()})}, {"shouldPay", 100.0}, …};
//   auto printing = BlePrinter::instance().printReceive(QStringLiteral("customerConsume"), data);
//   const bool handedOver = co_await printing;   // false: a print option or the user said no
//   // a prepared voucher
//   auto voucher = BlePrinter::instance().printNormalReceive(lines);
//   co_await voucher;

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/entity/print_data_entity.h"
#include "core/entity/zelto/store_option.h"
#include "core/utils/printer/printer_info.h"
#include "platform/printer/esc_pos_generator.h"

namespace tallora {

struct PrintReceiveOptions {
  // Skips the off gate, the ask gate and the second-copy question (reprints, test print).
  bool direct = false;
  // The once-card deductions or the services granted.
  QString onceCardDesc;
  // The unsaved options of the print settings page; read only with `printTest`.
  QList<StoreOption> options;
  // One receipt of a batch: printed at once, one copy.
  bool printAll = false;
  // The test print of the print settings page.
  bool printTest = false;
};

class BlePrinter {
 public:
  static BlePrinter& instance();

  // The first call starts the printer choice without waiting for it; later calls do
  // nothing (a later login keeps the printer chosen before).
  void init();
  // Kind "consume", "customerConsume", "points" or "recharge". True when the receipt went to
  // the copy rule, or when no printer was found for it; false when a gate stopped it. A
  // receipt that finds no chosen printer waits for the printer choice (the one running, or
  // a new one) and prints if it finds a printer.
  QCoro::Task<bool> printReceive(QString kind, Json data, PrintReceiveOptions options = {});
  // Prepared lines under the store-name head, each followed by the spacing option, then
  // the shop footer. `fix`: no second-copy question. Always true.
  QCoro::Task<bool> printNormalReceive(QList<PrintDataEntity> lines, bool fix = false);
  // On this system a receipt can always be printed.
  QCoro::Task<bool> printCheck();
  // Calls `callback` with true at once: there is no connection step.
  void connectPrinter(const std::function<void(bool)>& callback);
  // Shutdown: forgets the chosen printer and the Bluetooth device; init may run again.
  void release();
  // The usable spooler printers, in the spooler's order.
  QCoro::Task<QList<PrinterInfo>> queryLocalUSBPrinter();

  // The consumption part of a receipt: the staff line, the item table and the totals.
  void getBytes(EscPosGenerator& generator, const Json& data, qint64 nameOption, qint64 numberOption,
                qint64 size, qint64 spacing);
  // Font B, left; double height unless size is 0, double width when it is 2.
  static EscPosGenerator::Style _getTextStyles(qint64 size);
  // The shop footer from the store's cached options.
  void printWithEnd(EscPosGenerator& generator, qint64 spacing, qint64 size);
  // A full cut.
  void cut(EscPosGenerator& generator);

  const std::optional<PrinterInfo>& chosenPrinter() const { return chosen_; }
  bool initialised() const { return initialised_; }
  const std::optional<QString>& bluetoothDevice() const { return bluetoothDevice_; }
  void setBluetoothDevice(std::optional<QString> device) { bluetoothDevice_ = std::move(device); }

 private:
  BlePrinter() = default;
  // The printer choice. One at a time: a call while one runs waits for it.
  QCoro::Task<> _scan();

  std::optional<PrinterInfo> chosen_;
  std::optional<QString> bluetoothDevice_;
  bool initialised_ = false;
  bool scanning_ = false;
  QList<std::function<void()>> scanWaiters_;
  // Bumped by release: a choice that ends after it changes nothing.
  quint64 generation_ = 0;
  quint64 scanGeneration_ = 0;  // the generation the running scan began in
};

}  // namespace tallora
