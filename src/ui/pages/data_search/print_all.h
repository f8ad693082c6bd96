#pragma once

// "打印全部" of the record lists: the receipts of the rows shown, one after the other, each
// named in the progress dialog while it prints, 2 seconds apart so the printer keeps up. A
// second run while one prints is ignored; the page's closing stops the run.

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/utils/clock.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/when_called.h"
#include "ui/framework/utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// Prints `records` with `printOne(record)`. No record: "没有可打印的记录". The printer is
// checked and the user asked first. `busy` is the page's flag of a run under way.
template <class Page, class R>
QCoro::Task<> printRecordsOneByOne(Page* page, bool Page::*busy, QList<R> records,
                                   std::function<QCoro::Task<>(const R&)> printOne) {
  if (page->*busy) co_return;
  if (records.isEmpty()) {
    Toast::show(QStringLiteral("没有可打印的记录"));
    co_return;
  }
  QPointer<Page> self(page);
  page->*busy = true;
  auto checking = BlePrinter::instance().printCheck();
  const bool canPrint = co_await checking;
  if (!self) co_return;
  bool go = canPrint;
  if (go) {
    auto asking =
        Utils::showConfirmDialogAwait(page, QStringLiteral("温馨提示"), QStringLiteral("确定要打印全部票据吗？"));
    go = co_await asking;
    if (!self) co_return;
  }
  int n = 0;
  for (qsizetype i = 0; go && i < records.size(); ++i) {
    page->showProgressTips(QStringLiteral("正在打印第%1条记录").arg(++n));
    auto printing = printOne(records.at(i));
    co_await printing;
    if (!self) co_return;
    page->closeProgress();
    auto pausing = delay(2000);
    co_await pausing;
    if (!self || !page->mounted()) co_return;
  }
  page->*busy = false;
}

}  // namespace tallora
