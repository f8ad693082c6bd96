/*
 * Keeps one picked moment and derives from it the rows and the selected row of six calendar
 * columns. The constructor brings the value into the range and fills the columns; after that
 * setIndex turns a row back into a calendar value, corrects the day and the range, and rebuilds
 * the columns below. Row n stands for the column's lower bound plus n, so rows and indexes hold
 * only for the current value. finalTime trims that value to what the action code hands back.
 */
#include "ui/widgets/wheel_picker/date_picker_model.h"

namespace tallora {
namespace {

const QDateTime& defaultMax() {
  static const QDateTime t(QDate(2049, 12, 31), QTime(0, 0));
  return t;
}
const QDateTime& defaultMin() {
  static const QDateTime t(QDate(1970, 1, 1), QTime(0, 0));
  return t;
}

// The calendar field of a column (0 year … 5 second).
int fieldValue(const QDateTime& t, int column) {
  switch (column) {
    case 0: return t.date().year();
    case 1: return t.date().month();
    case 2: return t.date().day();
    case 3: return t.time().hour();
    case 4: return t.time().minute();
    default: return t.time().second();
  }
}

}  // namespace

// A month other than 2 that is not in the long list gives 30, without a range check. Century years
// need the factor 400: February 2000 has 29 days, 2100 has 28.
int DateTimeUtil::calcDateCount(int year, int month) {
  static constexpr int kLongMonths[] = {1, 3, 5, 7, 8, 10, 12};
  for (int m : kLongMonths)
    if (m == month) return 31;
  if (month != 2) return 30;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 29 : 28;
}

QString digits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

int CommonPickerModel::currentIndex(int column) const { return _currentIndexes.value(column, 0); }

void CommonPickerModel::setIndex(int column, int index) { _currentIndexes.insert(column, index); }

DatePickerModel::DatePickerModel(int action, const QDateTime& current,
                                 std::optional<QDateTime> max, std::optional<QDateTime> min)
    : maxTime(max.value_or(defaultMax())), minTime(min.value_or(defaultMin())), action(action) {
  // A range that ends before it starts holds only its start.
  if (minTime > maxTime) maxTime = minTime;
  QDateTime t = current;
  if (t > maxTime)
    t = maxTime;
  else if (t < minTime)
    t = minTime;
  // make reads the time spec from currentTime, so the value has to be stored once before it is
  // rebuilt; the rebuild drops the milliseconds.
  currentTime = t;
  currentTime = make(t.date(), t.time());
  for (int c = 0; c < kColumns; ++c) fillList(c);
  for (int c = 0; c < kColumns; ++c) _currentIndexes.insert(c, fieldOf(c) - lowerBound(c));
}

int DatePickerModel::fieldOf(int column) const { return fieldValue(currentTime, column); }

bool DatePickerModel::sameUpTo(const QDateTime& bound, int field) const {
  for (int c = 0; c <= field; ++c)
    if (fieldValue(currentTime, c) != fieldValue(bound, c)) return false;
  return true;
}

// With a minimum of 2024-03-15 the month column starts at 3 while the value lies in 2024 and at 1
// in 2025; the day column starts at 15 only in March 2024.
int DatePickerModel::lowerBound(int column) const {
  if (column == 0) return minTime.date().year();
  if (column >= 3 && timeOnly()) return 0;
  return sameUpTo(minTime, column - 1) ? fieldValue(minTime, column) : (column <= 2 ? 1 : 0);
}

int DatePickerModel::upperBound(int column) const {
  if (column == 0) return maxTime.date().year();
  // The zeros at 0 and 2 are never read: the year has returned above, and the day's top is the
  // length of the month.
  static constexpr int kTop[] = {0, 12, 0, 23, 59, 59};
  const int top = column == 2 ? DateTimeUtil::calcDateCount(currentTime.date().year(),
                                                            currentTime.date().month())
                              : kTop[column];
  if (column >= 3 && timeOnly()) return top;
  return sameUpTo(maxTime, column - 1) ? fieldValue(maxTime, column) : top;
}

QString DatePickerModel::rowText(int column, int value) const {
  static const QString kSuffix[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                                    QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
  return (column <= 2 ? QString::number(value) : digits(value)) + kSuffix[column];
}

void DatePickerModel::fillList(int column) {
  QStringList rows;
  for (int v = lowerBound(column), top = upperBound(column); v <= top; ++v)
    rows << rowText(column, v);
  list.insert(column, rows);
}

void DatePickerModel::fillBelow(int column) {
  for (int c = column + 1; c < kColumns; ++c) fillList(c);
}

// The values below stay, but their rows shift with the lower bound: May is row 4 when the column
// starts at January and row 2 when it starts at March.
void DatePickerModel::indexBelow(int column) {
  for (int c = column + 1; c < kColumns; ++c) _currentIndexes.insert(c, fieldOf(c) - lowerBound(c));
}

QDateTime DatePickerModel::make(const QDate& date, const QTime& time) const {
  const QTime whole(time.hour(), time.minute(), time.second());
  return currentTime.timeSpec() == Qt::UTC ? QDateTime(date, whole, Qt::UTC)
                                           : QDateTime(date, whole);
}

void DatePickerModel::setIndex(int column, int index) {
  CommonPickerModel::setIndex(column, index);
  if (column < 0 || column >= kColumns) return;
  // A row outside the column (a wheel that lags behind a shorter list) takes the nearest.
  const int value = qBound(lowerBound(column), lowerBound(column) + index, upperBound(column));
  const QDate d = currentTime.date();
  const QTime t = currentTime.time();
  QDate nd = d;
  QTime nt = t;
  switch (column) {
    case 0: {
      const int day = d.month() == 2 && d.day() == 29 ? DateTimeUtil::calcDateCount(value, 2) : d.day();
      nd = QDate(value, d.month(), day);
      break;
    }
    case 1:
      // The day is cut before the date is built, since 2023-02-31 would be an invalid QDate: 31
      // January turned to February 2023 gives the 28th.
      nd = QDate(d.year(), value, qMin(d.day(), DateTimeUtil::calcDateCount(d.year(), value)));
      break;
    case 2: nd = QDate(d.year(), d.month(), value); break;
    case 3: nt = QTime(value, t.minute(), t.second()); break;
    case 4: nt = QTime(t.hour(), value, t.second()); break;
    default: nt = QTime(t.hour(), t.minute(), value); break;
  }
  QDateTime moved = make(nd, nt);
  // The chosen field already lies within its column's bounds, so this changes only fields below
  // it: 2048-12-31 15:00 turned to 2049 passes the default maximum and falls back to 00:00.
  if (column <= 2 || !timeOnly()) {
    if (moved > maxTime)
      moved = make(maxTime.date(), maxTime.time());
    else if (moved < minTime)
      moved = make(minTime.date(), minTime.time());
  }
  currentTime = moved;
  // Bounds are computed from currentTime, so both steps come after the assignment. The turned
  // column keeps its rows, which depend only on the columns above it.
  fillBelow(column);
  indexBelow(column);
}

std::optional<QString> DatePickerModel::stringAtIndex(int column, int index) const {
  const QStringList rows = list.value(column);
  if (index < 0 || index >= rows.size()) return std::nullopt;
  return rows.at(index);
}

QDateTime DatePickerModel::finalTime() const {
  const QDate d = currentTime.date();
  const QTime t = currentTime.time();
  // 2024-05-17 15:30:20 gives 2024-05-01 00:00 for code 1, 15:30:00 of that day for codes 4 and 5,
  // and its midnight for codes 0 and 2.
  switch (action) {
    case 1: return make(QDate(d.year(), d.month(), 1), QTime(0, 0));
    case 3:
    case 6:
    case 7: return make(d, t);
    case 4:
    case 5: return make(d, QTime(t.hour(), t.minute()));
    default: return make(d, QTime(0, 0));
  }
}

QList<int> DatePickerModel::layoutProportions() const { return QList<int>(kColumns, 1); }

// 1 shows a column, 0 hides it. A hidden column still has rows and a value: for code 2 the hidden
// year decides whether February reaches 29.
QList<int> DatePickerModel::getColumnShowState() const {
  switch (action) {
    case 1: return {1, 1, 0, 0, 0, 0};
    case 2: return {0, 1, 1, 0, 0, 0};
    case 3: return {1, 1, 1, 1, 1, 1};
    case 4: return {1, 1, 1, 1, 1, 0};
    case 5: return {0, 0, 0, 1, 1, 0};
    case 6: return {0, 0, 0, 0, 1, 1};
    case 7: return {0, 0, 0, 1, 1, 1};
    default: return {1, 1, 1, 0, 0, 0};
  }
}

}  // namespace tallora
