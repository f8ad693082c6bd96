/*
 * Turns a picked validity choice into a term kind, a number and a display text. Fixed choices are
 * answered straight from a switch, while custom counts and custom dates open a second dialog whose
 * answer is passed on in the same three-part form. The month and day counts share one number
 * prompt, which reports nothing unless the text is a number of at least 1.
 */
#include "ui/framework/term_dialogs.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "core/utils/clock.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"

namespace tallora::term_dialogs {

void showTermCountInputDialog(QWidget* context, bool months, std::function<void(qint64)> onCount) {
  InputDialogOptions o;
  o.hintText = months ? QStringLiteral("请输入有效月份") : QStringLiteral("请输入有效天数");
  o.keyboardType = KeyboardType::number;
  // Limits the digits typed, not the value: months can reach 999 and days 99999.
  o.max = months ? 3 : 5;
  o.min = 1;
  o.minNumber = 1;
  Utils::showInputDialog(
      context,
      [onCount = std::move(onCount)](const QString& text) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        // Text that does not parse leaves ok false, so like 0 it ends here without a callback.
        if (ok && n >= 1 && onCount) onCount(n);
      },
      months ? QStringLiteral("自定义有效月份") : QStringLiteral("自定义有效天数"), o);
}

void showGradeTermSelectDialog(QWidget* context, bool extend, bool withAll,
                               std::function<void(CustomerTerm, qint64, const QString&)> onChosen) {
  QPointer<QWidget> self(context);
  DialogSelectUtils::showCustomerVdateSelectDialog(
      context, extend,
      [self, onChosen](std::optional<GradeVdateType> t) {
        // The asking widget may be gone by the time a choice arrives, and the follow-up dialogs
        // need it as their context.
        if (!self || !t || !onChosen) return;
        switch (*t) {
          case GradeVdateType::all: return onChosen(CustomerTerm::FOREVER, 0, QStringLiteral("永久有效"));
          // Years are passed on as months, so two years arrive as 24.
          case GradeVdateType::half_year: return onChosen(CustomerTerm::MONTH, 6, QStringLiteral("半年"));
          case GradeVdateType::one_year: return onChosen(CustomerTerm::MONTH, 12, QStringLiteral("一年"));
          case GradeVdateType::two_year: return onChosen(CustomerTerm::MONTH, 24, QStringLiteral("两年"));
          case GradeVdateType::three_year: return onChosen(CustomerTerm::MONTH, 36, QStringLiteral("三年"));
          case GradeVdateType::custom_month:
          case GradeVdateType::custom_day: {
            // Taken by value because the count arrives after this callback has returned.
            const bool months = *t == GradeVdateType::custom_month;
            return showTermCountInputDialog(self, months, [onChosen, months](qint64 n) {
              onChosen(months ? CustomerTerm::MONTH : CustomerTerm::DAY, n,
                       QString::number(n) + (months ? QStringLiteral("个月") : QStringLiteral("天")));
            });
          }
          case GradeVdateType::custom_date: {
            DateInputOptions o;
            o.title = QStringLiteral("自定义有效日期");
            o.canBeforeDate = QDateTime(Clock::now().date(), QTime(0, 0));
            return Utils::showDateInputDialog(
                self, 0, Clock::now(),
                [onChosen](const QDateTime& d) {
                  onChosen(CustomerTerm::TIMESTAMP, d.toMSecsSinceEpoch(),
                           d.toString(QStringLiteral("yyyy年MM月dd日")));
                },
                o);
          }
        }
      },
      false, withAll);
}

}  // namespace tallora::term_dialogs
