#pragma once

// The typed date and time dialogs: the user types each part of the value into a field of
// its own (entry mode 0) or the whole value as one run of digits under an example line
// (mode 1), as the preference "date_input_mode" says when the dialog opens. Each field
// tells the screen reader what is still missing and what has been typed.
//
// `TimeInputDialog` asks for dates and date-times, `TimeHmsInputDialog` for times of day.
// A refused confirm shows one toast and the dialog stays as typed; an accepted one closes
// the dialog and then hands the value to the callback. Cancel and Escape deliver nothing.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tallora {

class BaseDialog;
class SpecialTextField;
class TextField;

struct TimeEntryConfig {
  QString title{};  // empty: "选择日期" / "选择时间"
  int action = 0;
  QDateTime initial{};
  std::optional<QDateTime> canBeforeDate{};  // earliest value that may be confirmed
  std::optional<QDateTime> canAfterDate{};   // latest value that may be confirmed
  // Date dialog only: the month must be the current or the previous calendar month.
  bool limitMonthToCurrentAndPrevious = false;
};

// The outcome of the checks of one confirm: a message, or the value (and the value that
// the bounds are compared with, which the hour-minute entry widens to the whole minute).
struct TimeEntryCheck {
  QString message{};
  QDateTime value{};
  QDateTime compared{};
  bool ok() const { return message.isEmpty(); }
};

// Calendar parts of a value, in the order the dialogs ask them.
enum class TimePart { year, month, day, hour, minute, second };

class TimeEntryDialog : public QWidget {
  Q_OBJECT
 public:
  using Config = TimeEntryConfig;

  // Runs the checks of the entry mode; an accepted value closes the dialog, then goes to
  // the callback. Refusals show their toast.
  void confirm();

  int inputMode() const { return mode_; }
  const QList<TimePart>& partKinds() const { return kinds_; }
  const QList<qint64>& parts() const { return parts_; }
  BaseDialog* frame() const { return frame_; }
  const QList<TextField*>& partFields() const { return fields_; }
  const QList<SpecialTextField*>& partSpecials() const { return specials_; }
  TextField* compactField() const { return compact_; }
  SpecialTextField* compactSpecial() const { return compactSpecial_; }
  QLabel* exampleLine() const { return example_; }

  // "请输入" + the label while the part is 0, "，已输入" + the value + "。" from 1 on.
  static QString partTooltip(const QString& label, qint64 value);
  // The message of a value outside the bounds, or empty when it is inside. The bounds are
  // written with `pattern`, which may be empty.
  static QString boundsMessage(const QDateTime& compared, const Config& config,
                               const QString& pattern);
  static QString labelOf(TimePart part);

 protected:
  struct Layout {
    QString defaultTitle;
    QList<TimePart> kinds;
    QString compactName;
    QString example;
    bool focusableExample = false;
  };
  TimeEntryDialog(Config config, Layout layout, std::function<void(const QDateTime&)> onSelect,
                  QWidget* parent);

  virtual TimeEntryCheck checkParts() const = 0;
  virtual TimeEntryCheck checkCompact(const QString& text) const = 0;
  virtual QString boundPattern() const = 0;

  Config config_;

 private:
  void partEdited(int index);
  void speakLater(const QString& text);
  bool eventFilter(QObject* obj, QEvent* ev) override;

  Layout layout_;
  std::function<void(const QDateTime&)> onSelect_;
  int mode_ = 0;
  QList<TimePart> kinds_;
  QList<qint64> parts_;
  QList<TextField*> fields_;
  QList<SpecialTextField*> specials_;
  TextField* compact_ = nullptr;
  SpecialTextField* compactSpecial_ = nullptr;
  QLabel* example_ = nullptr;
  BaseDialog* frame_ = nullptr;
  bool closed_ = false;
};

// Dates and date-times. Action codes: 0 year-month-day, 1 year-month, 2 month-day (the
// year is the initial value's), 3 year to second, 4 year to minute, 5 (and any other) hour
// and minute on 0001-01-01.
class TimeInputDialog : public TimeEntryDialog {
  Q_OBJECT
 public:
  TimeInputDialog(Config config, std::function<void(const QDateTime&)> onSelect,
                  QWidget* parent = nullptr);

  // The checks of both modes, for the parts asked by the code (in the dialog's order) or
  // the typed digits; `today` is the local date the month limit counts from.
  static TimeEntryCheck checkParts(const Config& config, const QList<qint64>& parts,
                                   const QDate& today);
  static TimeEntryCheck checkCompact(const Config& config, const QString& text,
                                     const QDate& today);
  static QList<TimePart> partsOf(int action);
  // The month-limit message, or empty when the month passes.
  static QString monthLimitMessage(int year, int month, const QDate& today);

 protected:
  TimeEntryCheck checkParts() const override;
  TimeEntryCheck checkCompact(const QString& text) const override;
  QString boundPattern() const override;
};

// Times of day on the initial value's date. Action codes: 0 hour-minute-second, 1
// hour-minute (the initial second stays), 2 (and any other) minute-second (the initial
// hour stays).
class TimeHmsInputDialog : public TimeEntryDialog {
  Q_OBJECT
 public:
  TimeHmsInputDialog(Config config, std::function<void(const QDateTime&)> onSelect,
                     QWidget* parent = nullptr);

  static TimeEntryCheck checkParts(const Config& config, const QList<qint64>& parts);
  static TimeEntryCheck checkCompact(const Config& config, const QString& text);
  static QList<TimePart> partsOf(int action);

 protected:
  TimeEntryCheck checkParts() const override;
  TimeEntryCheck checkCompact(const QString& text) const override;
  QString boundPattern() const override;
};

}  // namespace tallora
