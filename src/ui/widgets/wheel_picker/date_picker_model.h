#pragma once

// The model behind the wheel date and time picker: the value being picked, which of the six
// columns (0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second) an action code shows, the
// rows of every column inside the allowed range, and the value handed back.
//
// Action codes: 0 year-month-day, 1 year-month, 2 month-day, 3 year to second, 4 year to
// minute, 5 hour-minute, 6 minute-second, 7 hour-minute-second; any other shows the date as
// code 0. Codes 5 and above are time-only: their time columns run over the whole day and are
// never clamped to the range.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>

#include "ui/widgets/wheel_picker/i18n_model.h"

namespace tallora {

class DateTimeUtil {
 public:
  // Days of the month (Gregorian leap years).
  static int calcDateCount(int year, int month);
};

// The value in decimal, left-padded with "0" to two characters at least.
QString digits(int value);

class BasePickerModel {
 public:
  virtual ~BasePickerModel() = default;
  virtual int currentIndex(int column) const = 0;
  virtual void setIndex(int column, int index) = 0;
  virtual std::optional<QString> stringAtIndex(int column, int index) const = 0;
  virtual QDateTime finalTime() const = 0;
  virtual QList<int> layoutProportions() const = 0;
  virtual QList<int> getColumnShowState() const = 0;
};

class CommonPickerModel : public BasePickerModel {
 public:
  static constexpr int kColumns = 6;

  // The selected row of the column; 0 when none was recorded.
  int currentIndex(int column) const override;
  // Records the selected row.
  void setIndex(int column, int index) override;

  QMap<int, QStringList> list;  // row texts by column
  QDateTime currentTime;
  LocaleType locale = LocaleType::zh;

 protected:
  QMap<int, int> _currentIndexes;
};

class DatePickerModel : public CommonPickerModel {
 public:
  // Without bounds the range is 1970-01-01 00:00:00 to 2049-12-31 00:00:00, local time. A
  // `minTime` later than `maxTime` leaves the one moment `minTime`. The value is brought
  // into the range.
  DatePickerModel(int action, const QDateTime& currentTime,
                  std::optional<QDateTime> maxTime = std::nullopt,
                  std::optional<QDateTime> minTime = std::nullopt);

  // The wheel of the column came to rest on row `index`: the value moves, the day stays
  // valid for its month, the value stays in the range, and the lower columns follow.
  void setIndex(int column, int index) override;
  // The row text; none outside the column's rows.
  std::optional<QString> stringAtIndex(int column, int index) const override;
  // The value to hand back, as the action code assembles it.
  QDateTime finalTime() const override;
  QList<int> layoutProportions() const override;
  QList<int> getColumnShowState() const override;

  // Rows of the column (the view counts them through stringAtIndex).
  int rowCount(int column) const { return static_cast<int>(list.value(column).size()); }

  QDateTime maxTime;
  QDateTime minTime;
  const int action;

 private:
  bool timeOnly() const { return action >= 5; }
  // The calendar fields of the value from the year down to `field` (0 year … 4 minute)
  // equal those of `bound`.
  bool sameUpTo(const QDateTime& bound, int field) const;
  int lowerBound(int column) const;
  int upperBound(int column) const;
  int fieldOf(int column) const;
  void fillList(int column);
  void fillBelow(int column);
  void indexBelow(int column);
  QDateTime make(const QDate& date, const QTime& time) const;
  QString rowText(int column, int value) const;
};

}  // namespace tallora
