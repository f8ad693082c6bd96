#pragma once

// What the input filters did not keep of a user's edit, and why. The built-in filters
// (InputFilter::decimal, digitsOnly) give their reason as they refuse or drop something; the
// field that applied them notes the message on its live text, and it is told when the field
// is left or the page saves, never while the user types (a message box then would take the
// next keys).

#include <QList>
#include <QString>

namespace tallora {

class TextEditController;
class TextEditingController;

namespace input_refusal {

// The reason the built-in filters gave for the last edit they changed on this thread since
// the last call ("不能为负数", "只能填写数字"), taken; empty when none.
QString takeFilterReason();

// The message waiting on a field's live text ("金额不能为负数"), noted by the field; it waits
// until it is taken or the text is emptied (the user started over).
QString pending(const TextEditingController* text);
void note(TextEditingController* text, const QString& message);
QString take(TextEditingController* text);
// The first message waiting on one of the controllers' texts, taken; empty when none.
QString takeFirst(const QList<TextEditController*>& controllers);

}  // namespace input_refusal
}  // namespace tallora
