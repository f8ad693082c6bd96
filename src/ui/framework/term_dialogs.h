#pragma once

// The validity choices of a card or card type: the choice list of
// DialogSelectUtils::showCustomerVdateSelectDialog, the custom month and day counts asked for
// in an input dialog, and a custom end date.

#include <QString>
#include <functional>

#include "core/enums/zelto.h"

class QWidget;

namespace tallora::term_dialogs {

// "自定义有效月份" or "自定义有效天数": a whole number of at least 1, at most 3 (months) or 5
// (days) digits; `onCount` gets it once the dialog closed with one.
void showTermCountInputDialog(QWidget* context, bool months, std::function<void(qint64)> onCount);
// The validity of a card type, custom end dates ("自定义有效日期") from today on; `onChosen`
// gets the term's kind, its count (or the date's epoch ms, 0 for FOREVER) and its text
// ("半年", "8个月", "15天", "2024年05月01日"). `extend` words the choices as extensions,
// `withAll` offers "永久有效".
void showGradeTermSelectDialog(QWidget* context, bool extend, bool withAll,
                               std::function<void(CustomerTerm, qint64, const QString&)> onChosen);

}  // namespace tallora::term_dialogs
