/*
 * Draws edit-page rows from their bound fields and writes the user's answers back. A field is read
 * during the layout pass for the text shown, and again by pickInto at the tap, which hands the
 * picker the value of that moment. Amounts, counts, dates and lines go through pickRow, while
 * remarks and switches build their own widgets. The tap handlers capture copies, not `this`,
 * because a BoundRows is gone once the pass ends.
 */
#include "ui/pages/base/bound_rows.h"

#include "core/entity/page_arguments.h"
#include "core/utils/number_ex.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The text input page's answer: none when it closed without one.
QCoro::Task<std::optional<QString>> typedRemark(BasePage* page, InputTextPageArgumentsData args) {
  auto typing = pagePushAndWait(page, QStringLiteral("/inputTextPage"), QVariant::fromValue(args));
  const std::optional<QVariant> typed = co_await typing;
  // Only an exact QString is an answer; an empty one still counts, so the remark can be cleared.
  if (!typed || typed->metaType() != QMetaType::fromType<QString>()) co_return std::nullopt;
  co_return typed->toString();
}

template <class T>
QString shownBy(const BoundOptions<T>& o, const T& value, QString fallback) {
  return o.shown ? o.shown(value) : fallback;
}

}  // namespace

bool BoundRows::refused(const std::optional<QString>& message) {
  // Presence decides, not content: an empty message still refuses the answer.
  if (!message) return false;
  Toast::show(*message);
  return true;
}

void BoundRows::money(const QString& key, const QString& title, Bound<Money> field, BoundOptions<Money> o) {
  // Read before the call below, which moves `field` away while the order of its arguments is
  // unspecified.
  const Money value = field.get();
  pickRow<Money>(
      key, title, shownBy(o, value, doubleEx::toStrWithSuffix(std::optional<Money>(value))), std::move(field),
      [page = page_, title](Money current) { return pageMoney(page, title, current); }, std::move(o.refuse), o.enabled);
}

void BoundRows::count(const QString& key, const QString& title, Bound<qint64> field, BoundOptions<qint64> o) {
  const qint64 value = field.get();
  pickRow<qint64>(
      key, title, shownBy(o, value, QString::number(value)), std::move(field),
      [page = page_, title](qint64 current) { return pageCount(page, title, current); }, std::move(o.refuse),
      o.enabled);
}

void BoundRows::date(const QString& key, const QString& title, Bound<QDateTime> field, int action,
                     DateInputOptions dateOptions, BoundOptions<QDateTime> o) {
  const QDateTime value = field.get();
  pickRow<QDateTime>(
      key, title, shownBy(o, value, value.toString(QStringLiteral("yyyy-MM-dd"))), std::move(field),
      [page = page_, action, dateOptions](QDateTime current) {
        // An unset date shows as an empty text in the row, and its dialog starts from now.
        return pageDate(page, action, current.isValid() ? current : QDateTime::currentDateTime(), dateOptions);
      },
      std::move(o.refuse), o.enabled);
}

void BoundRows::text(const QString& key, const QString& title, Bound<QString> field, InputDialogAwaitOptions input,
                     BoundOptions<QString> o) {
  const QString value = field.get();
  if (input.title.isEmpty()) input.title = title;
  // The field's current value is not passed on: the dialog gets just `input`, as captured in this
  // pass.
  pickRow<QString>(
      key, title, shownBy(o, value, value), std::move(field),
      [page = page_, input](const QString&) { return pageInput(page, input); }, std::move(o.refuse), o.enabled);
}

// The state suffix turns "remark" into "remark@on"; KeyedRows::place compares names up to the
// first '@' to hand the focus to the replacement row, so `key` itself should hold no '@'.
void BoundRows::remark(const QString& key, const QString& title, Bound<QString> field, RemarkPage page,
                       BoundOptions<QString> o) {
  const QString value = field.get();
  const QString shown = shownBy(o, value, value);
  // Made anew as it turns on or off, as a tap row is.
  const QString rowKey = key + (o.enabled ? QStringLiteral("@on") : QStringLiteral("@off"));
  if (page.title.isEmpty()) page.title = title;
  Picker<QString> pick = [asker = page_, page](const QString& current) {
    InputTextPageArgumentsData args;
    args.title = page.title;
    args.content = current;
    args.hintText = page.hint;
    return typedRemark(asker, std::move(args));
  };
  std::function<void()> onTap = [page = page_, field, pick, refuse = o.refuse, redraw = redraw_] {
    whileOpen(page, pickInto<QString>(field, pick, refuse, redraw));
  };
  // The subtitle is set on each pass, since a row kept from an earlier one was built with the
  // older text.
  rows_.row<ClickMultipleItem>(rowKey, [&] {
    return new ClickMultipleItem(title, shown, onTap, o.enabled);
  })->setSubTitle(shown);
}

void BoundRows::check(const QString& key, const QString& title, Bound<bool> field, bool enabled) {
  const bool value = field.get();
  auto* box = rows_.row<CheckBoxButton>(key + (enabled ? QStringLiteral("@on") : QStringLiteral("@off")), [&] {
    CheckBoxButton::Options co;
    co.enable = enabled;
    return new CheckBoxButton(
        title, value,
        [field, redraw = redraw_](bool v) {
          // Written before the redraw, which reads the field again.
          field.set(v);
          if (redraw) redraw();
        },
        co);
  });
  // Brings a kept box in line with a field that changed by other means than its own toggle.
  box->setValue(value);
}

}  // namespace tallora
