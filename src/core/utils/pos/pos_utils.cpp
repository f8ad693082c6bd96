/*
 * Writes a receipt to the printer once or twice and asks about the second copy where the copy
 * option leaves it open. Each writeCopy is awaited before the next step, so copies never overlap.
 */
#include "core/utils/pos/pos_utils.h"

#include "core/global/ui_hooks.h"

namespace tallora {

namespace {

// One copy; false (after telling the user) when the printer did not take it.
QCoro::Task<bool> writeCopy(UsbConn& conn, const PrinterInfo& printer, const QByteArray& bytes) {
  auto w = conn.writeBytes(bytes);
  const RawJobResult r = co_await w;
  // A negative count marks failure; 0 bytes still counts as taken.
  if (r.written >= 0) co_return true;
  hooks::toastShow(QStringLiteral("小票打印失败：") + printer.name() + QStringLiteral("，") + r.error);
  co_return false;
}

}  // namespace

QCoro::Task<> PosUtils::printData(PrinterInfo printer, QByteArray bytes, bool direct, qint64 copies,
                                  bool printTest) {
  UsbConn conn(printer.device);
  auto first = writeCopy(conn, printer, bytes);
  if (!co_await first) co_return;
  if (copies == 2) co_return;
  // Tested before `direct`, so option 0 gives two copies even for a direct print.
  if (copies == 0) {
    auto second = writeCopy(conn, printer, bytes);
    co_await second;
    co_return;
  }
  if (direct || printTest) co_return;
  auto asking = hooks::showConfirmDialog(QStringLiteral("Tallora通用版"), QStringLiteral("是否确认打印底单？"));
  if (!co_await asking) co_return;
  auto second = writeCopy(conn, printer, bytes);
  co_await second;
}

}  // namespace tallora
