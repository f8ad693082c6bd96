/*
 * Asks for a custom validity in a dialog, as a count or as a date, and passes a usable answer to
 * the caller's callback.
 */
#include "ui/pages/customer/customer_vdate_ask.h"

#include "core/utils/clock.h"
#include "ui/framework/page_text.h"
#include "ui/framework/utils.h"

namespace tallora::customer_vdate {

using pageText::s;

void askCount(QWidget* context, bool days, std::function<void(qint64)> chosen) {
  InputDialogOptions o;
  o.hintText = days ? s("请输入有效天数") : s("请输入有效月份");
  o.keyboardType = KeyboardType::number;
  o.max = days ? 5 : 3;
  o.minNumber = 1;
  Utils::showInputDialog(
      context,
      [chosen = std::move(chosen)](const QString& text) {
        // Empty text or "1.5" fails the conversion, and "0" converts but is below one; in these
        // cases `chosen` is not called. Text such as " 12 " gives 12.
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (ok && n >= 1) chosen(n);
      },
      days ? s("自定义有效天数") : s("自定义有效月份"), o);
}

void askDate(QWidget* context, std::function<void(qint64)> chosen) {
  DateInputOptions o;
  o.title = s("自定义有效日期");
  Utils::showDateInputDialog(
      context, 0, Clock::now(), [chosen = std::move(chosen)](const QDateTime& d) { chosen(d.toMSecsSinceEpoch()); }, o);
}

}  // namespace tallora::customer_vdate
