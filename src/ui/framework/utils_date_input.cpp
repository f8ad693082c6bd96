// The date and time entry points of Utils: the wheel sheet or the typed dialogs, as the
// preference "date_input_mode" says, and the start-and-end dialog built on both.

#include <QPointer>

#include "core/utils/clock.h"
#include "core/utils/prefs/look_prefs.h"
#include "ui/framework/utils.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/time_input_dialog.h"
#include "ui/widgets/time_slot_select_dialog.h"
#include "ui/widgets/wheel_picker/date_picker.h"
#include "ui/widgets/wheel_picker/date_picker_model.h"

namespace tallora {
namespace {

// Only this value opens the wheel sheet; 0, 1 and any other number lead to the typed dialogs.
constexpr qint64 kWheelMode = 2;

// Asked anew each time an entry opens, so no dialog mode is remembered in this code.
bool wheelMode() { return SpUtil::get(Prefs::dateInputMode) == kWheelMode; }

// The sheet hands the value to `onSelect` through its confirm callback.
void openWheel(QWidget* context, int wheelCode, const QDateTime& time,
               std::optional<QDateTime> max, std::optional<QDateTime> min,
               std::function<void(const QDateTime&)> onSelect) {
  // The model takes the latest value before the earliest one. Both have the same type, so swapped
  // arguments would still compile and turn the range round.
  auto model = std::make_shared<DatePickerModel>(wheelCode, time, max, min);
  // The first callback does nothing, so what is reported through it goes nowhere; only the last
  // one leads to `onSelect`.
  closeWithAsker(DatePicker::open(context, std::move(model), [](const QDateTime&) {},
                                  answerWhileAlive(context, std::move(onSelect))),
                 context);
}

// Serves both option structs through the members they share. The month limit exists in
// DateInputOptions alone, so the date entry sets it on the result itself.
template <class Options>
TimeEntryConfig typedConfig(int action, const QDateTime& time, const Options& options) {
  return {.title = options.title,
          .action = action,
          .initial = time,
          .canBeforeDate = options.canBeforeDate,
          .canAfterDate = options.canAfterDate};
}

}  // namespace

// With now at 15 March 2024 the range is 1 February 00:00:00 to 31 March 23:59:59; in January it
// starts in December of the year before.
QPair<QDateTime, QDateTime> Utils::currentAndPreviousMonths(const QDateTime& now,
                                                            std::optional<QDateTime> min,
                                                            std::optional<QDateTime> max) {
  const QDate today = now.date();
  const QDate first(today.year(), today.month(), 1);
  QDateTime from(first.addMonths(-1), QTime(0, 0));
  // Stepping back one day from the 1st of the next month finds the last day whatever the month's
  // length: 1 March 2024 gives 29 February.
  QDateTime to(first.addMonths(1).addDays(-1), QTime(23, 59, 59));
  // The bounds can only narrow the range. With from at 1 February, a min of 10 February moves it,
  // while a min of 1 January changes nothing.
  if (min && *min > from) from = *min;
  if (max && *max < to) to = *max;
  return {from, to};
}

void Utils::showDateInputDialog(QWidget* context, int action, const QDateTime& time,
                                std::function<void(const QDateTime&)> onSelect,
                                DateInputOptions options) {
  // Tests the initial value alone and comes before the mode is chosen, so it holds for wheel and
  // typed entry alike. The check shows its own toast, and `onSelect` is never called.
  if (options.limitMonthToCurrentAndPrevious && !checkEditableMonths(time, action)) return;
  if (wheelMode()) {
    std::optional<QDateTime> min = options.canBeforeDate;
    std::optional<QDateTime> max = options.canAfterDate;
    // The wheel offers only what the typed entry would accept (month-day asks no month limit).
    if (options.limitMonthToCurrentAndPrevious && action != 2) {
      // Afterwards both bounds are set, even if the caller gave none.
      const auto range = currentAndPreviousMonths(Clock::now(), min, max);
      min = range.first;
      max = range.second;
    }
    openWheel(context, action, time, max, min, std::move(onSelect));
    return;
  }
  TimeEntryConfig c = typedConfig(action, time, options);
  // The typed dialog gets the caller's bounds uncut and the limit as a flag, where the wheel gets
  // a range already narrowed. It must be set before `c` is moved into the dialog.
  c.limitMonthToCurrentAndPrevious = options.limitMonthToCurrentAndPrevious;
  closeWithAsker(
      showElasticDialog(new TimeInputDialog(std::move(c), answerWhileAlive(context, std::move(onSelect))), context, false),
      context);
}

void Utils::showTimeInputDialog(QWidget* context, int action, const QDateTime& time,
                                std::function<void(const QDateTime&)> onSelect,
                                TimeInputOptions options) {
  if (wheelMode()) {
    // Date actions reach the wheel unchanged, so the time actions are translated to codes above 0
    // to 4: 0 becomes 7, 1 becomes 5 and the rest 6. The typed dialog below takes the action as it
    // is.
    const int wheelCode = action == 0 ? 7 : action == 1 ? 5 : 6;
    openWheel(context, wheelCode, time, options.canAfterDate, options.canBeforeDate,
              std::move(onSelect));
    return;
  }
  closeWithAsker(showElasticDialog(new TimeHmsInputDialog(typedConfig(action, time, options),
                                                          answerWhileAlive(context, std::move(onSelect))),
                                   context, false),
                 context);
}

ElasticDialogRoute* Utils::showTimeSlotInputDialog(
    QWidget* context, const QDateTime& start, const QDateTime& end,
    std::function<void(const QDateTime&, const QDateTime&)> onConfirm, int action) {
  // The picker is kept by the dialog and runs later; should the asking widget be gone by then,
  // this reads as null instead of dangling.
  QPointer<QWidget> ctx(context);
  auto picker = [ctx](bool dateEntry, int entryAction, const QString& title,
                      const QDateTime& initial, std::function<void(const QDateTime&)> onChosen) {
    // Going through the public entries makes each end follow the entry mode preference. Only the
    // title is passed, so neither bounds nor the month limit apply here.
    if (dateEntry)
      showDateInputDialog(ctx, entryAction, initial, std::move(onChosen), {.title = title});
    else
      showTimeInputDialog(ctx, entryAction, initial, std::move(onChosen), {.title = title});
  };
  return closeWithAsker(
      showElasticDialog(new TimeSlotSelectDialog(action, start, end, answerWhileAlive(context, std::move(onConfirm)),
                                                 std::move(picker)),
                        context, false),
      context);
}

}  // namespace tallora
