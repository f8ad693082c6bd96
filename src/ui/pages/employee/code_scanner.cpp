/*
 * Sends each scan to the installed scanner when there is one, else to a dialog asking for the room
 * code.
 */
#include "ui/pages/employee/code_scanner.h"

#include "ui/framework/utils.h"

namespace tallora {

namespace {

QCoro::Task<std::optional<QString>> scanByDialog(QWidget* context) {
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("扫描房间二维码");
  o.hintText = QStringLiteral("请扫描或输入房间二维码");
  auto asking = Utils::showInputDialogAwait(context, std::move(o));
  co_return co_await asking;
}

// Being a function-local static, the slot is built on first use, whatever the order in which other
// statics start.
CodeScanner::Scan& installed() {
  static CodeScanner::Scan scan;
  return scan;
}

}  // namespace

QCoro::Task<std::optional<QString>> CodeScanner::scan(QWidget* context) {
  if (installed()) {
    auto scanning = installed()(context);
    co_return co_await scanning;
  }
  auto scanning = scanByDialog(context);
  co_return co_await scanning;
}

void CodeScanner::install(Scan scan) { installed() = std::move(scan); }

}  // namespace tallora
