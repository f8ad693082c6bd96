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
#include "ui/framework/page_wait.h"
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
  // The printer's check and the receipts are not the page's waits: they are watched here.
  QPointer<Page> alive(page);
  page->*busy = true;
  auto checking = BlePrinter::instance().printCheck();
  const bool canPrint = co_await checking;
  if (!alive) co_return;
  bool go = canPrint;
  if (go) {
    auto asking = pageAsk(page, QStringLiteral("温馨提示"), QStringLiteral("确定要打印全部票据吗？"));
    go = co_await asking;
    if (!alive || page->disposed()) co_return;
  }
  int n = 0;
  for (qsizetype i = 0; go && i < records.size(); ++i) {
    page->showProgressTips(QStringLiteral("正在打印第%1条记录").arg(++n));
    auto printing = printOne(records.at(i));
    co_await printing;
    if (!alive) co_return;
    page->closeProgress();
    auto pausing = pagePause(page, 2000);
    if (!co_await pausing) co_return;
  }
  page->*busy = false;
}

}  // namespace tallora
