/*
 * Decodes pay additions and deductions as well as advance and salary payment rows, and builds the
 * texts shown for them. `LoanEntity` serves two kinds of row, so it has two sets of texts, and the
 * `Emp` ones are for salary payments, whose amount is in another unit. The month helper is shared
 * by the date and the text form, which differ in what they do with an unusable month.
 */
#include "core/entity/zelto/loan_entity.h"

#include <cmath>

#include "core/entity/zelto/record_context.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"

namespace tallora {

using AM = AddMinusItemEntity;
using LN = LoanEntity;

TALLORA_RECORD_CODEC(AddMinusItemEntity,
  c.field("employeeId", &AM::employeeId)
   .field("name", &AM::name)
   .field("value", &AM::value)
   .field("remark", &AM::remark)
   .field("cdate", &AM::cdate)
   .field("udate", &AM::udate)
   .field("type", &AM::type)
   .field("id", &AM::id)
   .field("storeId", &AM::storeId)
   .field("item", &AM::item)
   .field("description", &AM::description)
   .field("employee", &AM::employee);
)

TALLORA_RECORD_CODEC(LoanEntity,
  c.field("id", &LN::id)
   .field("storeId", &LN::storeId)
   .field("remark", &LN::remark)
   .field("month", &LN::month)
   .field("money", &LN::money)
   .field("paymentId", &LN::paymentId)
   .field("vs", &LN::vs)
   .field("cdate", &LN::cdate)
   .field("createTime", &LN::createTime)
   .field("paymentName", &LN::paymentName)
   .field("item", &LN::item)
   .field("description", &LN::description)
   .field("employee", &LN::employee)
   .field("employeeName", &LN::employeeName);
)

namespace {

const QString kDay = QStringLiteral("yyyy年MM月dd日");
const QString kFull = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");

// The sign is dropped here because `kindText` expresses it: a value of -50 is described as 减项 with
// the amount 50.
QString amountOf(const AM& a) { return doubleEx::toMoney(a.value.value_or(Money()).abs()); }

QString recordTime(const AM& a) {
  // The update time is preferred, and the creation time stands in for a record without one.
  return intEx::toTime(a.udate ? *a.udate : a.cdate.value_or(0), kFull);
}

QString paymentNameOf(const std::optional<qint64>& id) {
  return RecordContext::instance().findPaymentName(id.value_or(0)).value_or(QString());
}

// Year and month of a six-digit month number.
std::optional<std::pair<int, int>> yearMonth(const std::optional<qint64>& month) {
  // Only the number of digits is checked: 202403 gives 2024 and 3, while 20243 gives nothing.
  // Whether the month exists is left to the caller.
  if (!month || *month == 0) return std::nullopt;
  const QString digits = QString::number(*month);
  if (digits.size() != 6) return std::nullopt;
  return std::pair{digits.left(4).toInt(), digits.right(2).toInt()};
}

}  // namespace

bool AddMinusItemEntity::everyMonth() const { return type && addminusTypeMonthly(*type); }

// Only an amount above zero is 加项; zero, a missing value and negative amounts read as 减项. Without
// a type the word stands alone.
QString AddMinusItemEntity::kindText() const {
  return (type ? enumTitle(*type) : QString()) +
         (value.value_or(Money()) > Money() ? QStringLiteral("加项") : QStringLiteral("减项"));
}

QString AddMinusItemEntity::getItem() const { return name.value_or(QStringLiteral("匿名")); }

QString AddMinusItemEntity::getDescription() const {
  QString out = kindText() + QStringLiteral("，\n") + amountOf(*this) + QStringLiteral("，");
  // A monthly item belongs to no single day, so its day is left out; the record time below is
  // shown for both kinds.
  if (!everyMonth()) out += intEx::toTime(cdate.value_or(0), kDay) + QStringLiteral("，");
  out += QStringLiteral("\n记录时间") + recordTime(*this);
  if (remark && !remark->isEmpty()) out += QStringLiteral("，\n") + *remark;
  return out;
}

QString AddMinusItemEntity::getEmpDescription() const {
  return amountOf(*this) + QStringLiteral("，创建时间") + intEx::toTime(cdate.value_or(0), kFull);
}

// Gives the start of the month's first day, so 202402 becomes 1 February 2024. A missing or
// malformed month, or one that is no real date such as 202413, falls back to the current time, so
// the result alone does not show whether a month was set.
QDateTime LoanEntity::findDateByMonthDate() const {
  if (const auto ym = yearMonth(month)) {
    const QDate first(ym->first, ym->second, 1);
    if (first.isValid()) return first.startOfDay();
  }
  return Clock::now();
}

// Unlike the date form, an unusable month gives empty text rather than today. The month passes
// through an integer, so 202403 reads 2024年3月 without a leading zero.
QString LoanEntity::findDateByMonthText() const {
  const auto ym = yearMonth(month);
  if (!ym) return {};
  return QString::number(ym->first) + QStringLiteral("年") + QString::number(ym->second) +
         QStringLiteral("月");
}

QString LoanEntity::getItem() const {
  return (employee ? employee->item.value_or(QString()) : QString()) + QStringLiteral("，预提") +
         doubleEx::toMoney(money);
}

QString LoanEntity::getDescription() const {
  return paymentNameOf(paymentId) + QStringLiteral("，支出时间：") + findDateByMonthText() +
         QStringLiteral("，记录时间：") + intEx::toTime(cdate.value_or(0));
}

// For example, a `money` of 350000 stands for 3500 yuan here. `getItem` shows the field undivided,
// so the two texts cannot be swapped for the same row.
QString LoanEntity::getEmpItem() const {
  // Salary payment rows carry fen in the field that holds yuan elsewhere, so the amount read
  // as yuan is a hundred times too large; a row without an amount reads 0元.
  return employeeName.value_or(QString()) + QStringLiteral("，发放") +
         doubleEx::toMoney(money.value_or(Money()).dividedBy(100));
}

// Prefers the session's name for the payment id, then the row's own name, then a general text. The
// ending is added only where it is missing: 现金 becomes 现金支付, and 现金支付 stays as it is. Trimming
// first makes a name of blanks count as empty and lets the ending be recognised before trailing
// spaces.
QString LoanEntity::paymentText() const {
  const QString known = paymentNameOf(paymentId);
  if (!known.isEmpty()) return known;
  const QString own = paymentName.value_or(QString()).trimmed();
  if (own.isEmpty()) return QStringLiteral("其他支付方式支付");
  return own.endsWith(QStringLiteral("支付")) ? own : own + QStringLiteral("支付");
}

// The time of payment is shown as the row's `month`, not as `cdate`, and stays blank after its
// label when the month is unusable.
QString LoanEntity::getEmpDescription() const {
  return paymentText() + QStringLiteral("，支出时间：") + findDateByMonthText();
}

}  // namespace tallora
