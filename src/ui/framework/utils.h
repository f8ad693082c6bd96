#pragma once

// What pages call for everything that is neither a request nor a control of their own: the
// shared dialogs and their answers, the editable-month rule of date entry, the value tests of
// change tracking, the bare-integer-key JSON text, texts for speech and masking, and a few
// desktop services (clipboard, links, saving a picture of a view).
//
// Every dialog here is modal over the root navigator and not closed by a click beside it
// (unless a row says otherwise); the awaited forms complete once the dialog has closed.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "ui/widgets/text_edit_controller.h"

class QWidget;

namespace tallora {

class ElasticDialogRoute;

struct ConfirmAwaitOptions {
  QString cancelBtnText{};
  QString confirmBtnText{};
  int escape = 0;
};

struct InputDialogOptions {
  QString hintText{};
  KeyboardType keyboardType = KeyboardType::text;
  int max = -1;  // -1: no limit
  int min = 1;
  std::optional<qint64> minNumber{};
  QString value{};
  bool secret = false;  // masked and never read out (InputDialogConfig::secret)
};

struct InputDialogAwaitOptions {
  QString hintText{};
  KeyboardType keyboardType = KeyboardType::text;
  int max = -1;
  int min = 1;
  QString title{};
  bool secret = false;  // masked and never read out (InputDialogConfig::secret)
};

struct DateInputOptions {
  std::optional<QDateTime> canAfterDate{};   // the latest value that may be chosen
  std::optional<QDateTime> canBeforeDate{};  // the earliest value that may be chosen
  // Only the current and the previous month may be chosen, and an initial value before the
  // editable settlement months opens nothing.
  bool limitMonthToCurrentAndPrevious = false;
  QString title{};
};

struct TimeInputOptions {
  std::optional<QDateTime> canAfterDate{};
  std::optional<QDateTime> canBeforeDate{};
  QString title{};
};

class Utils {
 public:
  Utils() = delete;

  // --- dialogs ---

  // The question with escape mode 0; returns at once, the callbacks run later.
  static ElasticDialogRoute* showConfirmDialog(QWidget* context, const QString& title,
                                               const QString& content,
                                               std::function<void()> onConfirm,
                                               std::function<void()> onCancel = {});
  // True when the confirm action ran, false when the cancel action ran; closed without
  // either (Escape through the application's chain), true exactly with escape mode 1.
  // No content: "是否确认此操作？".
  static QCoro::Task<bool> showConfirmDialogAwait(QWidget* context,
                                                  std::optional<QString> title = std::nullopt,
                                                  std::optional<QString> content = std::nullopt,
                                                  ConfirmAwaitOptions options = {});
  // The position of the pressed button; -1 when the dialog's confirm action ran, -2 when it
  // closed any other way.
  static QCoro::Task<int> showConfirmDialogWithMoreBtnsAwait(QWidget* context, QString content,
                                                             QStringList buttons);
  // The message box; always false, once it has closed. A forced one closes on a click
  // beside it.
  static QCoro::Task<bool> showTipDialogAwait(QWidget* context, QString message,
                                              bool forced = false);
  // One value; `onConfirm` receives the accepted text after the dialog has closed.
  static ElasticDialogRoute* showInputDialog(QWidget* context,
                                             std::function<void(const QString&)> onConfirm,
                                             const QString& title, InputDialogOptions options = {});
  // The accepted text, or none when the dialog closed without it. Title: `title`, else
  // `hintText`, else "温馨提示".
  static QCoro::Task<std::optional<QString>> showInputDialogAwait(
      QWidget* context, InputDialogAwaitOptions options = {});
  // The checkout confirmation with the member's password; the empty text when the dialog
  // closed without one. The recorded prompt to enter the password plays first.
  static QCoro::Task<QString> showConsumeInputDialogAwait(QWidget* context, QString tips,
                                                          bool recharge, qint64 customerId);
  // True only when the user agreed.
  static QCoro::Task<bool> showUmengAgreeDialogAwait(QWidget* context);

  // --- date and time entry ---
  // As the preference "date_input_mode" says: 2 the wheel sheet, otherwise the typed
  // dialog (0 a field per part, 1 one run of digits). `onSelect` receives the value once,
  // after the dialog closed; cancelling delivers nothing.

  // Action codes: 0 year-month-day, 1 year-month, 2 month-day, 3 year to second, 4 year to
  // minute (and, typed only, 5 hour-minute).
  static void showDateInputDialog(QWidget* context, int action, const QDateTime& time,
                                  std::function<void(const QDateTime&)> onSelect,
                                  DateInputOptions options = {});
  // Action codes: 0 hour-minute-second, 1 hour-minute, any other minute-second; the value
  // keeps the date and the parts not asked of `time`.
  static void showTimeInputDialog(QWidget* context, int action, const QDateTime& time,
                                  std::function<void(const QDateTime&)> onSelect,
                                  TimeInputOptions options = {});
  // A start and an end, each asked through the two entries above; kinds 0 to 3 are date
  // actions, 4 to 6 the time actions 0 to 2.
  static ElasticDialogRoute* showTimeSlotInputDialog(
      QWidget* context, const QDateTime& start, const QDateTime& end,
      std::function<void(const QDateTime&, const QDateTime&)> onConfirm, int action = 0);
  // The range the wheel offers when only the current and the previous month may be
  // chosen: from the 1st of the previous month to the end of the current one, inside the
  // caller's bounds.
  static QPair<QDateTime, QDateTime> currentAndPreviousMonths(const QDateTime& now,
                                                              std::optional<QDateTime> min,
                                                              std::optional<QDateTime> max);

  // --- editable months of date entry ---

  // The earliest moment that a date entry limited to the current and previous settlement
  // month accepts: the settlement day (at most the month's last day) at 03:00 of the month
  // before now's month when now's day is past the settlement day, else of the month two
  // before.
  static QDateTime editableMonthsStart(const QDateTime& now, int settlementDay);
  // The settlement day of the current store; 1 when there is none.
  static int settlementDay();
  // False, after the toast "<limit>之前的时间无法修改", when `initial` lies before the
  // editable months; the limit is written by the action code of the date entry.
  static bool checkEditableMonths(const QDateTime& initial, int action);

  // --- values ---

  // None, the empty text, an empty list and an empty map are empty (0 and false are not).
  static bool isEmpty(const Json& value);
  static bool isLfZero(std::optional<qint64> value);
  // Equal for change tracking: both empty; texts by text; maps and lists by their JSON
  // text (key order matters); anything else by its text form (5 equals "5").
  static bool compareValue(const Json& a, const Json& b);
  // Mode 0 appends the record; any other mode replaces the first element with its `id`.
  template <class T>
  static void updateItemInfo(const T& record, QList<T>& list, int mode) {
    if (mode == 0) {
      list.append(record);
      return;
    }
    for (T& e : list) {
      if (e.id == record.id) {
        e = record;
        return;
      }
    }
  }
  // Removes the entries whose value is none; returns the same map.
  static Json& removeEmptyValue(Json& map);
  static void removeEmptyListValue(QList<Json>& maps);
  // Whether the entry holding the widget is the top of its navigator.
  static bool isTop(const QWidget* context);
  // Navigator::onTop: false for none; a widget outside any navigator entry counts as
  // visible; otherwise true when nothing is open above its entry.
  static bool isTopMostAndVisible(const QWidget* context);

  // Maps with integer keys in the server's text form, whose keys stand without quotes.
  using IntKeyMap = QList<QPair<qint64, Json>>;
  static QString mapIntToJson(const IntKeyMap& map);
  // None when the text is not an object or a top-level key is not an integer.
  static std::optional<IntKeyMap> jsonToMapInt(const QString& text);

  // --- texts ---

  // An amount as it is read out ("1十2点5元"); the one reading lives in core/utils.
  static QString convertToChineseNumber(double amount);
  static QString showTel(const QString& tel);
  // The next card number: the trailing run of 9s and the digit before it count up
  // ("VIP0009" → "VIP0010", "199" → "200").
  static QString addOne(const QString& serial);
  // "yyyy年MM月dd日" in local time.
  static QString dateToString(qint64 ms);
  // Whole minutes from the creation time to now plus `minutes`, truncated toward zero.
  static qint64 getDifferenceNowToCdate(qint64 cdate, qint64 minutes);
  // True when an SMS text holds one of the words the SMS rules forbid.
  static bool judgeSmsContent(const QString& text);

  // --- desktop services ---

  static void launchTelURL(const QString& tel);
  static void launchSmsURL();
  static void callQQ(const QString& number, const QString& label);
  static void copyToClipboard(const QString& text);
  // Ends the editing of the focused field.
  static void hideKeyShowUnfocus();
  // Hides an on-screen keyboard; the focus stays.
  static void hideKeyShowfocus();
  // The preference "locale", else the system's language code.
  static QString getCurrLocale();
  // The desktop asks no storage permission: always true.
  static QCoro::Task<bool> getPermiation();
  // Renders `view` to PNG in the documents folder, under "Tallora通用版" and `relativePath`
  // ("/" between folders); `onSuccess` receives the full path. Each folder and the file name
  // are reduced to safe names, so the file always lands inside that folder.
  static void saveCapturePng2File(QWidget* view, const QString& relativePath,
                                  std::function<void(const QString&)> onSuccess,
                                  std::function<void()> onFailure);
};

}  // namespace tallora
