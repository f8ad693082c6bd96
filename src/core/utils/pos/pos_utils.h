#pragma once

// The copy rule every receipt passes through.

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include "core/utils/printer/printer_info.h"

namespace tallora {

struct PosUtils {
  // Writes the receipt by the store's copy option: 2 one copy; 0 two copies; any other value
  // one copy, then "是否确认打印底单？" (unless `direct` or `printTest`) and on Yes a second.
  // Each copy is one spooler job, written after the one before has ended. A failed copy
  // says so ("小票打印失败：", the printer's label and why) and ends the receipt: no further
  // copy, no question.
  static QCoro::Task<> printData(PrinterInfo printer, QByteArray bytes, bool direct, qint64 copies,
                                 bool printTest);
};

}  // namespace tallora
