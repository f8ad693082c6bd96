#pragma once

// The custom validity choices of the member form and the validity change, asked in dialogs.

#include <QtGlobal>
#include <functional>

class QWidget;

namespace tallora::customer_vdate {

// A count of months (at most three digits) or days (at most five); `chosen` gets a whole
// count of one or more, nothing else.
void askCount(QWidget* context, bool days, std::function<void(qint64 count)> chosen);
// A date from today on; `chosen` gets it as epoch ms.
void askDate(QWidget* context, std::function<void(qint64 ms)> chosen);

}  // namespace tallora::customer_vdate
