/*
 * Turns typed text, chosen conditions and dates into criteria texts, and the stored order index
 * into an order text. The finished texts leave {alias} in place of the table's name. quickCriteria
 * picks one branch by the length and characters of the text, while seniorCriteria collects a part
 * for each usable condition and joins them with "and". Both take the exact flag as an argument, so
 * a caller works it out first, through pageExactMode and then searchExactMode. Those two read the
 * user's rights, role and options; the criteria builders depend on their arguments alone.
 */
#include "ui/pages/customer/customer_search.h"

#include <QRegularExpression>

#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/prefs/desk_prefs.h"
#include "core/utils/yl_calendar_to_lunar_utils.h"
#include "ui/framework/page_text.h"

namespace tallora::customer_search {

namespace {

using C = CriterionUtils;

using pageText::s;

// One ASCII digit anywhere is enough, so "a1" counts both as digits and as Latin; the order of the
// tests in quickCriteria decides which wins. Full-width digits do not count.
bool hasDigit(const QString& t) {
  for (QChar c : t)
    if (c >= u'0' && c <= u'9') return true;
  return false;
}
bool hasLatin(const QString& t) {
  for (QChar c : t)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  return false;
}
// The test runs over UTF-16 units, so characters stored as surrogate pairs fall outside the range
// and do not count as Han.
bool hasHan(const QString& t) {
  for (QChar c : t)
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) return true;
  return false;
}

constexpr qint64 kMonthSecs = 2592000;  // the "one month" of the conditions: 30 days

// A member who never consumed has no ldate, and a comparison with NULL is not true in SQL. The
// separate NULL test is what brings them in.
QString notConsumedSince(const QDateTime& t) {
  return C::or_(C::lt(s("ldate"), C::timeText(t)), QStringLiteral("({alias}.ldate is NULL)"));
}

// One birthday part (solar or lunar): the month and a day test.
QString birthdayPart(qint64 month, const QString& dayTest, int lunar) {
  return C::and_({C::eq(s("month"), month), dayTest, QStringLiteral("({alias}.lunar = %1)").arg(lunar)});
}

// The part of a day range from (month1, day1) exclusive to (month2, day2) inclusive, where
// the two months follow each other or are the same one.
QString rangePart(qint64 month1, qint64 day1, qint64 monthEnd, qint64 month2, qint64 day2, bool sameMonth,
                  int lunar) {
  if (sameMonth) return birthdayPart(month1, C::betweenIntEq(day1, day2), lunar);
  // From 30 January to 2 February gives days after 30 up to 31 in month 1, or days after 0 up to 2
  // in month 2. The lower bound is 0 because it is exclusive and day 1 must count. A start on the
  // month's last day leaves the first half empty.
  return C::or_(birthdayPart(month1, C::betweenIntEq(day1, monthEnd), lunar),
                birthdayPart(month2, C::betweenIntEq(0, day2), lunar));
}

}  // namespace

QString searchHint(bool exact) {
  return QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码，当前查询模式：") +
         (exact ? QStringLiteral("精确查询") : QStringLiteral("模糊查询"));
}

bool pageExactMode() {
  if (!GlobalInfo::hasAuth(AllAuth::cfq)) return true;
  return BossOptionUtils::getOptionBoolByKey(QStringLiteral("search_customer_mode"));
}

bool searchExactMode(bool pageExact) { return pageExact && GlobalInfo::role != RoleEnum::BOSS; }

std::optional<QString> quickCriteria(const QString& text, bool exact, bool boss, bool lastFour) {
  // Length is counted in code points, so a character stored as a surrogate pair counts once in the
  // tests for 4 and 11.
  const qsizetype n = text.toUcs4().size();
  if (n == 0) {
    if (boss || !exact) return QString();
    return std::nullopt;
  }
  if (exact)
    return C::ors({C::eq(s("tel"), text), C::eq(s("serial"), text), C::eq(s("name"), text), C::eq(s("py"), text)});
  // This must come before the general digit case, which would also accept the text. With lastFour,
  // "8812" is tried against serial and tel here; without it, the same text falls through to the
  // last digit test.
  if (lastFour && n == 4 && hasDigit(text))
    return C::ors({C::like(s("serial"), text, true, false), C::like(s("tel"), text, true, false)});
  // Eleven characters are treated as a full phone number: tel must be equal, while serial and name
  // may merely contain the text.
  if (n == 11 && hasDigit(text))
    return C::ors({C::eq(s("tel"), text), C::like(s("serial"), text), C::like(s("name"), text)});
  // Han is tested before Latin and digits, so a mixed text such as "王a" is looked up in the name
  // alone.
  if (hasHan(text)) return C::like(s("name"), text);
  if (hasLatin(text)) return C::ors({C::like(s("serial"), text), C::like(s("name"), text), C::like(s("py"), text)});
  if (hasDigit(text)) return C::ors({C::like(s("serial"), text), C::like(s("tel"), text)});
  // A text with no Han, Latin or digit, such as "--", gives the same empty criteria as an empty
  // box outside exact mode.
  return QString();
}

const Pref<qint64>& orderPref() { return Prefs::customerOrderType; }

CustomerOrderType orderOf(qint64 storedIndex) {
  // The index comes from a stored preference, so it is checked before it is used: -1 or a number
  // past the last order falls back instead of reaching at().
  if (storedIndex < 0 || storedIndex >= static_cast<qint64>(enumCount<CustomerOrderType>())) return CustomerOrderType::CREATE_TIME_DESC;
  return enumValues<CustomerOrderType>().at(static_cast<int>(storedIndex));
}

QString orderText(qint64 storedIndex) {
  const CustomerOrderType t = orderOf(storedIndex);
  return C::order(customerOrderField(t), customerOrderAscending(t));
}

QString containsOrEq(const QString& field, const QString& text, bool exact) {
  return exact ? C::eq(field, text) : C::like(field, text);
}

QString birthdayCriteria(const QDate& date) {
  // The solar and the lunar day are asked separately, each tied to its own lunar flag (0 or 1), so
  // a solar birthday is never compared with a lunar date.
  const QString solar = birthdayPart(date.month(), C::eq(s("day"), date.day()), 0);
  const auto lunar = Yl2LunarCalendar::toLunar(date);
  if (!lunar) return solar;  // outside the lunar table's years
  return C::ors({solar, birthdayPart(lunar->month, C::eq(s("day"), lunar->day), 1)});
}

QString birthdayBetweenCriteria(const QDate& start, const QDate& end) {
  // The year is compared as well, since May of one year and May of the next share a month number
  // but are not one month.
  const QString solar = rangePart(start.month(), start.day(), start.daysInMonth(), end.month(), end.day(),
                                  start.month() == end.month() && start.year() == end.year(), 0);
  const auto ls = Yl2LunarCalendar::toLunar(start);
  const auto le = Yl2LunarCalendar::toLunar(end);
  // If either end cannot be converted, the whole lunar half is left out, as half a range could not
  // be built.
  if (!ls || !le) return solar;
  // A leap month has the same number as the month before it. From day 29 of month 4 to day 2 of
  // leap month 4 the numbers agree, yet the range crosses a month end, and isLeap is what shows
  // it.
  const bool same = ls->month == le->month && ls->isLeap == le->isLeap && ls->year == le->year;
  const int lunarMonthEnd = ls->isLeap ? Yl2LunarCalendar::leapDays(ls->year)
                                       : Yl2LunarCalendar::monthDays(ls->year, ls->month);
  return C::ors({solar, rangePart(ls->month, ls->day, lunarMonthEnd, le->month, le->day, same, 1)});
}

QString seniorCriteria(const SeniorConditions& c, const QDateTime& now, bool exact) {
  QStringList parts;
  if (!c.serial.isEmpty()) parts << containsOrEq(s("serial"), c.serial, exact);
  // The optional is tested, not the number, so a chosen grade with id 0 still adds a condition.
  if (c.gradeId) parts << C::eq(s("gradeId"), *c.gradeId);
  if (c.special) {
    const bool hasValue = !c.specialValue.isEmpty();
    switch (*c.special) {
      case CustomerSeniorSpecialType::HAS_CONSUME_DEBT: parts << QStringLiteral("({alias}.owConsume > 0)"); break;
      case CustomerSeniorSpecialType::HAS_RECHARGE_DEBT: parts << QStringLiteral("({alias}.owCharge > 0)"); break;
      case CustomerSeniorSpecialType::HAS_DEBT:
        parts << QStringLiteral("(({alias}.owConsume > 0) or ({alias}.owCharge > 0))");
        break;
      // Thirty days are subtracted, not a calendar month: from 31 March 10:00 this goes back to 1
      // March 10:00.
      case CustomerSeniorSpecialType::NOT_CONSUME_IN_MONTH: parts << notConsumedSince(now.addSecs(-kMonthSecs)); break;
      case CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS:
        // A blank number of days drops the condition. Converted, it would be 0 and match everyone
        // whose last consumption lies before now.
        if (hasValue) parts << notConsumedSince(now.addSecs(-c.specialValue.toLongLong() * 86400));
        break;
      case CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS_AND_HAS_BALANCE:
        if (hasValue)
          parts << C::and_({notConsumedSince(now.addSecs(-c.specialValue.toLongLong() * 86400)),
                            QStringLiteral("({alias}.money + {alias}.bonus > 0)")});
        break;
      case CustomerSeniorSpecialType::BALANCE_LESS_THAN_AMOUNT:
        if (hasValue) parts << C::sumlt(c.specialValue.toDouble());
        break;
    }
  }
  const std::pair<const char*, const QString*> texts[] = {
      {"name", &c.name}, {"tel", &c.tel}, {"identity", &c.identity}, {"address", &c.address},
      {"organization", &c.organization}};
  for (const auto& [field, text] : texts)
    if (!text->isEmpty()) parts << containsOrEq(s(field), *text, exact);
  // The gender is sent as its position in the enum, so the enum's order is part of the stored
  // data's meaning.
  if (c.gender) parts << C::eq(s("gender"), static_cast<qint64>(enumIndex(*c.gender)));
  if (c.vdate) {
    const QString nowText = C::timeText(now);
    switch (*c.vdate) {
      case CustomerSeniorVdateType::VALID:
        // A card without a vdate counts as valid. It cannot turn up among the expired ones, where
        // the comparison with NULL is not true.
        parts << C::or_(C::gt(s("vdate"), nowText), QStringLiteral("({alias}.vdate is NULL)"));
        break;
      case CustomerSeniorVdateType::EXPIRED: parts << C::lt(s("vdate"), nowText); break;
      case CustomerSeniorVdateType::WILL_EXPIRE_IN_MONTH:
        // The range starts at now, which keeps cards that expired earlier out of those about to
        // expire.
        parts << C::betweenEq(s("vdate"), now, now.addSecs(kMonthSecs));
        break;
      case CustomerSeniorVdateType::WILL_EXPIRE_IN_DAYS:
        if (!c.vdateDays.isEmpty()) parts << C::betweenEq(s("vdate"), now, now.addSecs(c.vdateDays.toLongLong() * 86400));
        break;
    }
  }
  if (c.birthday) {
    const QDate today = now.date();
    switch (*c.birthday) {
      case CustomerSeniorBirthdayType::TODAY: parts << birthdayCriteria(today); break;
      case CustomerSeniorBirthdayType::TOMORROW: parts << birthdayCriteria(today.addDays(1)); break;
      case CustomerSeniorBirthdayType::SPECIFIED_DATE: {
        static const QRegularExpression shape(QStringLiteral("^\\d{2}-\\d{2}$"));
        // "03-05" becomes 5 March of the current year. A text of another shape, or a day that does
        // not exist such as "02-30", adds no condition.
        if (!shape.match(c.birthdayText).hasMatch()) break;
        const QDate d(today.year(), c.birthdayText.left(2).toInt(), c.birthdayText.mid(3, 2).toInt());
        if (d.isValid()) parts << birthdayCriteria(d);
        break;
      }
      case CustomerSeniorBirthdayType::FUTURE_THREE_DAYS:
        parts << birthdayBetweenCriteria(today.addDays(1), today.addDays(3));
        break;
      case CustomerSeniorBirthdayType::FUTURE_FIVE_DAYS:
        parts << birthdayBetweenCriteria(today.addDays(1), today.addDays(5));
        break;
      case CustomerSeniorBirthdayType::FUTURE_SEVEN_DAYS:
        parts << birthdayBetweenCriteria(today.addDays(1), today.addDays(7));
        break;
    }
  }
  // Both the operator and a number are needed; either one alone adds nothing.
  if (c.pointsOp && !c.points.isEmpty()) {
    const qint64 v = c.points.toLongLong();
    const QString f = s("points");
    switch (*c.pointsOp) {
      case InequalityType::GT: parts << C::gt(f, v); break;
      case InequalityType::GE: parts << C::ge(f, v); break;
      case InequalityType::LT: parts << C::lt(f, v); break;
      case InequalityType::LE: parts << C::le(f, v); break;
      case InequalityType::EQ: parts << C::eq(f, v); break;
      case InequalityType::NE: parts << C::ne(f, v); break;
    }
  }
  if (c.wx)
    parts << (*c.wx == CustomerSeniorWxBindType::ONLY_BIND_WX ? QStringLiteral("({alias}.wx = 1)")
                                                             : QStringLiteral("({alias}.wx = 0)"));
  return C::and_(parts);
}

}  // namespace tallora::customer_search
