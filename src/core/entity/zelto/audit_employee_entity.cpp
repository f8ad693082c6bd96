/*
 * Converts an employee's salary audit to and from JSON, derives totals from it, adds rows together
 * and builds the texts that describe it. The derived figures are computed from the optional
 * members on each call, with absent values as zero, so nothing cached has to be refreshed after
 * `setByName` or `append`. The texts share those figures, so a change to one formula shows up in
 * several of them. Where a text hides commission, the figure itself is still computed the same
 * way; only its piece is left out.
 */
#include "core/entity/zelto/audit_employee_entity.h"

#include "core/entity/record_setter.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/utils/number_ex.h"

namespace tallora {

using A = AuditEmployeeEntity;

TALLORA_RECORD_CODEC(AuditEmployeeEntity,
  c.field("shopName", &A::shopName)
   .field("month", &A::month)
   .field("employeeId", &A::employeeId)
   .field("refId", &A::refId)
   .field("name", &A::name)
   .field("totalSalary", &A::totalSalary)
   .field("addSalary", &A::addSalary)
   .field("minusSalary", &A::minusSalary)
   .field("attendanceSalary", &A::attendanceSalary)
   .field("baseSalary", &A::baseSalary)
   .field("deductSalary", &A::deductSalary)
   .field("chargeDeductSalary", &A::chargeDeductSalary)
   .field("debtDeductSalary", &A::debtDeductSalary)
   .field("cardDeductSalary", &A::cardDeductSalary)
   .field("sellDeductSalary", &A::sellDeductSalary)
   .field("appointCount", &A::appointCount)
   .field("queueCount", &A::queueCount)
   .field("appointHour", &A::appointHour)
   .field("queueHour", &A::queueHour)
   .field("conditionCount", &A::conditionCount)
   .field("conditionHour", &A::conditionHour)
   .field("tempCount", &A::tempCount)
   .field("tempHour", &A::tempHour)
   .field("addCount", &A::addCount)
   .field("addHour", &A::addHour)
   .field("addWorkCount", &A::addWorkCount)
   .field("addWorkHour", &A::addWorkHour)
   .field("attendancePoint", &A::attendancePoint)
   .field("attendancePointEnabled", &A::attendancePointEnabled)
   .field("loan", &A::loan)
   .field("sale", &A::sale)
   .field("paidSalary", &A::paidSalary)
   .field("startDate", &A::startDate)
   .field("endDate", &A::endDate)
   .field("cdate", &A::cdate)
   .field("ratio", &A::ratio)
   .field("shouldPay", &A::shouldPay)
   .field("realPay", &A::realPay)
   .field("id", &A::id)
   .field("storeId", &A::storeId)
   .field("item", &A::item)
   .field("description", &A::description);
)

namespace {

// This and `d` below make absent figures count as zero in the sums.
Money m(const std::optional<Money>& v) { return v.value_or(Money()); }
double d(const std::optional<double>& v) { return v.value_or(0.0); }
QString number(double v) { return doubleEx::toStrWithSuffix(v); }
QString money(Money v) { return doubleEx::toMoney(std::optional<Money>(v)); }

// "2024年01月" for 202401; empty unless the month has six digits.
QString monthText(const std::optional<qint64>& month) {
  // The lower bound matters for the length test below: -20240 also has six characters and would
  // otherwise be cut up as a month.
  if (!month || *month < 1) return {};
  const QString t = QString::number(*month);
  // Only the length is checked, not that the last two digits are a real month.
  if (t.size() != 6) return {};
  return t.left(4) + QStringLiteral("年") + t.right(2) + QStringLiteral("月");
}

// The result is set even if both sides were absent: nothing plus 3 gives 3, nothing plus nothing
// gives 0. After an `append`, a summed member can therefore no longer show that the figure was
// missing.
template <class T>
void add(std::optional<T>& into, const std::optional<T>& other) {
  into = into.value_or(T()) + other.value_or(T());
}

}  // namespace

// Only these six keys can be set. Amounts and counts are not among them, so another key returns
// false and changes nothing.
bool AuditEmployeeEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("startDate")) return setOptionalField(startDate, value);
  if (key == QLatin1String("endDate")) return setOptionalField(endDate, value);
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("ratio")) return setOptionalField(ratio, value);
  return false;
}

double AuditEmployeeEntity::findTotalCount() const {
  // Covers the same six kinds of service as `findTotalHour`; a new kind has to be added to both,
  // to `append` and to the service description.
  return d(appointCount) + d(queueCount) + d(conditionCount) + d(tempCount) + d(addCount) + d(addWorkCount);
}

double AuditEmployeeEntity::findTotalHour() const {
  return d(appointHour) + d(queueHour) + d(conditionHour) + d(tempHour) + d(addHour) + d(addWorkHour);
}

Money AuditEmployeeEntity::findRealDeductSalary() const {
  // All commission parts, including service sales in `sale`. Additions and deductions of pay
  // (`addSalary`, `minusSalary`) are not part of it.
  return m(deductSalary) + m(chargeDeductSalary) + m(sellDeductSalary) + m(debtDeductSalary) + m(cardDeductSalary) +
         m(sale);
}

// Adds the paid and advanced amounts back onto `totalSalary`, which is thus treated as what is
// left after both. With 5000 left, 1200 paid and 300 advanced, the month comes to 6500.
Money AuditEmployeeEntity::monthSalary() const { return m(totalSalary) + m(paidSalary) + m(loan); }

// Takes off again what `monthSalary()` added, so the result equals `totalSalary`: 6500 - 300 -
// 1200 = 5000.
Money AuditEmployeeEntity::findSupplySalary() const { return monthSalary() - m(loan) - m(paidSalary); }

// Adds another row into this one and returns it, so calls can be chained. Name, ids, shop, month,
// dates and `ratio` are not touched and stay those of the receiving row. A new amount or count
// member must be added here too, or summed rows will leave it out.
AuditEmployeeEntity& AuditEmployeeEntity::append(const AuditEmployeeEntity& o) {
  add(totalSalary, o.totalSalary);
  add(addSalary, o.addSalary);
  add(minusSalary, o.minusSalary);
  add(attendanceSalary, o.attendanceSalary);
  add(baseSalary, o.baseSalary);
  add(deductSalary, o.deductSalary);
  add(chargeDeductSalary, o.chargeDeductSalary);
  add(debtDeductSalary, o.debtDeductSalary);
  add(cardDeductSalary, o.cardDeductSalary);
  add(sellDeductSalary, o.sellDeductSalary);
  add(appointCount, o.appointCount);
  add(queueCount, o.queueCount);
  add(appointHour, o.appointHour);
  add(queueHour, o.queueHour);
  add(conditionCount, o.conditionCount);
  add(conditionHour, o.conditionHour);
  add(tempCount, o.tempCount);
  add(tempHour, o.tempHour);
  add(addCount, o.addCount);
  add(addHour, o.addHour);
  add(addWorkCount, o.addWorkCount);
  add(addWorkHour, o.addWorkHour);
  add(attendancePoint, o.attendancePoint);
  add(loan, o.loan);
  add(sale, o.sale);
  add(paidSalary, o.paidSalary);
  add(shouldPay, o.shouldPay);
  add(realPay, o.realPay);
  // A flag cannot be summed, so the row appended last decides, even if it has no value.
  attendancePointEnabled = o.attendancePointEnabled;
  return *this;
}

QString AuditEmployeeEntity::getEmployeeServiceTitle(bool withAlias) const {
  QString t = name.value_or(QString());
  const qint64 ref = refId.value_or(0);
  // The mark needs a reference id that is set, not 0, and different from the employee id. With
  // `refId` 12 and `employeeId` 7 it is added; with 7 and 7 it is not. A missing employee id
  // counts as different.
  if (withAlias && ref != 0 && refId != employeeId) t += QStringLiteral("（跨店）");
  return t;
}

QString AuditEmployeeEntity::getEmployeeServiceDescription() const {
  struct Kind {
    const char* title;
    const std::optional<double>& count;
    const std::optional<double>& hour;
  };
  // The entries hold references to this record's members, which is fine because the table lives
  // only during this call.
  const Kind kinds[] = {{"轮钟", queueCount, queueHour},         {"点钟", appointCount, appointHour},
                        {"选钟", conditionCount, conditionHour}, {"不排钟", tempCount, tempHour},
                        {"加钟", addCount, addHour},             {"加班", addWorkCount, addWorkHour}};
  QString pieces;
  // Each piece is put in front of the earlier ones, so the text runs in the reverse of the table:
  // overtime first, "轮钟" last. A kind with a count of 0 is left out even if it has hours, yet
  // those hours still count in the total that follows.
  for (const Kind& k : kinds)
    if (d(k.count) > 0)
      pieces = QString::fromUtf8(k.title) + number(d(k.count)) + QStringLiteral("次") + number(d(k.hour)) +
               QStringLiteral("钟，") + pieces;
  QString text = pieces + QStringLiteral("总钟数") + number(findTotalCount()) + QStringLiteral("次") +
                 number(findTotalHour()) + QStringLiteral("钟");
  // The commission part is added only when the display mask allows it.
  if (DisplayMask::commissionVisible()) text += QStringLiteral("，提成") + money(findRealDeductSalary());
  return text;
}

QString AuditEmployeeEntity::getItem() const {
  QString t = getEmployeeServiceTitle();
  if (shopName && !shopName->isEmpty()) t += QStringLiteral("，") + *shopName;
  // The month's pay comes first, followed by the paid, advanced and remaining amounts that make it
  // up.
  t += QStringLiteral("，当月工资：") + money(monthSalary());
  // The paid salary in the plain real form (1200.0), as the payroll text has always shown it.
  const double paid = m(paidSalary).toYuan();
  // Whole amounts get one forced decimal, since the default form would drop it: 1200 reads
  // "1200.0", while 1200.5 reads "1200.5".
  t += QStringLiteral("，已发工资：") + (paid == static_cast<qint64>(paid) ? QString::number(paid, 'f', 1) : QString::number(paid));
  t += QStringLiteral("，预提工资：") + money(m(loan));
  // The same formula as `findSupplySalary()`, so the two have to be changed together.
  t += QStringLiteral("，待发工资：") + money(monthSalary() - m(loan) - m(paidSalary));
  t += QStringLiteral("，总提成：") + money(findRealDeductSalary());
  return t;
}

QString AuditEmployeeEntity::getDescription() const {
  QString t = monthText(month);
  // The text starts with the month; if that is missing or malformed, the shop name takes its
  // place.
  if (t.isEmpty()) t = shopName.value_or(QString());
  t += QStringLiteral("，基础工资：") + doubleEx::toMoney(baseSalary);
  // Visibility is asked of `RecordContext` here, while the service and flow texts ask
  // `DisplayMask`.
  if (RecordContext::instance().canSeeCommission()) t += QStringLiteral("，总提成：") + money(findRealDeductSalary());
  t += QStringLiteral("，加项：") + money(m(addSalary));
  t += QStringLiteral("，减项：") + money(m(minusSalary));
  return t;
}

QString AuditEmployeeEntity::getEmployeeFlowItem(bool showSalary) const {
  // Read once, so all commission pieces of one text agree.
  const bool commission = DisplayMask::commissionVisible();
  QStringList pieces;
  // Adds a labelled piece only when `shown` is true. The value is an argument and is formatted
  // even for a hidden piece. Collecting the pieces in a list lets `join` place commas only between
  // those present.
  const auto piece = [&](bool shown, const char* label, const QString& value) {
    if (shown) pieces << QString::fromUtf8(label) + value;
  };
  piece(commission, "服务提成", doubleEx::toMoney(deductSalary));
  piece(true, "加项总额", doubleEx::toMoney(addSalary));
  piece(true, "减项总额", doubleEx::toMoney(minusSalary));
  // Card sales and top-up commission are shown as one sum.
  piece(commission, "办卡充值提成", money(m(cardDeductSalary) + m(chargeDeductSalary)));
  piece(commission, "服务销售提成", doubleEx::toMoney(sale));
  piece(commission, "商品销售提成", doubleEx::toMoney(sellDeductSalary));
  piece(true, "预提工资", doubleEx::toMoney(loan));
  // The pieces for single kinds show hours, not counts; only the "总次数" piece gives a count.
  piece(true, "轮钟数", doubleEx::toStrWithSuffix(queueHour));
  piece(true, "点钟数", doubleEx::toStrWithSuffix(appointHour));
  piece(true, "选钟数", doubleEx::toStrWithSuffix(conditionHour));
  piece(true, "不排钟数", doubleEx::toStrWithSuffix(tempHour));
  piece(true, "加钟数", doubleEx::toStrWithSuffix(addHour));
  piece(true, "加班钟数", doubleEx::toStrWithSuffix(addWorkHour));
  piece(true, "总钟数", number(findTotalHour()));
  piece(true, "总次数", number(findTotalCount()));
  // Base, due and remaining pay depend on the caller's flag alone, independently of the commission
  // mask.
  piece(showSalary, "保底工资", doubleEx::toMoney(baseSalary));
  piece(showSalary, "应发工资", money(monthSalary()));
  piece(showSalary, "剩余应发", money(findSupplySalary()));
  return pieces.join(QStringLiteral("，"));
}

}  // namespace tallora
