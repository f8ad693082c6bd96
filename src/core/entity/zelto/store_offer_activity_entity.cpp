/*
 * Decides whether a store offer applies at a given moment and to a given customer and service, and
 * words its dates, times and rules for display. `OfferWindow` parses the offer's day and date
 * texts once into numbers, and `holds` compares them with an `OfferMoment`, a time already turned
 * into local day and minute. `checkInTime` builds both afresh on each call, while `OfferTerms`
 * keeps a window together with the decoded rules for repeated use. A kept window or terms object
 * does not follow later edits of the offer, so `matches` has to be asked before it is used again.
 * Names of services and grades are looked up in the session's `RecordContext` when a text is made.
 */
#include "core/entity/zelto/store_offer_activity_entity.h"

#include <QDateTime>

#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/enums/others.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/read_beside.h"
#include "core/utils/string_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(StoreOfferRuleItemEntity,
  c.field("serviceId", &StoreOfferRuleItemEntity::serviceId)
   .field("gradeId", &StoreOfferRuleItemEntity::gradeId)
   .field("type", &StoreOfferRuleItemEntity::type)
   .field("value", &StoreOfferRuleItemEntity::value);
)

TALLORA_RECORD_CODEC(StoreOfferActivityEntity,
  c.field("name", &StoreOfferActivityEntity::name)
   .field("description", &StoreOfferActivityEntity::description)
   .field("enable", &StoreOfferActivityEntity::enable)
   .field("showInWechat", &StoreOfferActivityEntity::showInWechat)
   .field("periodLoop", &StoreOfferActivityEntity::periodLoop)
   .field("weekDays", &StoreOfferActivityEntity::weekDays)
   .field("startDate", &StoreOfferActivityEntity::startDate)
   .field("endDate", &StoreOfferActivityEntity::endDate)
   .field("startTime", &StoreOfferActivityEntity::startTime)
   .field("endTime", &StoreOfferActivityEntity::endTime)
   .field("rules", &StoreOfferActivityEntity::rules)
   .field("id", &StoreOfferActivityEntity::id)
   .field("storeId", &StoreOfferActivityEntity::storeId)
   .field("item", &StoreOfferActivityEntity::item);
)

namespace {

using recordText::kMinuteMs;
using recordText::kDayMs;

// Local midnight of a calendar date that carries over: day 0 is the previous month's last
// day, day 32 of January is 1 February, month 13 is January of the next year.
qint64 midnight(int year, int month, int day) {
  // Starts from 1 January and adds months and days because `QDate` built straight from day 0 or
  // month 13 would be invalid. For 2023, month 2, day 30 it goes to 1 February, adds 29 days and
  // lands on 2 March.
  const QDate d = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
  return QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch();
}

int daysInMonth(int year, int month) {
  // The day before the first of the following month: for 2024 and month 2 it steps to 1 March,
  // back to 29 February, and returns 29. December works too, as adding 12 months reaches the next
  // year.
  return QDate(year, 1, 1).addMonths(month).addDays(-1).day();
}

// Empty text, text with other characters in it and numbers too large for an int give nothing,
// which callers must keep apart from a real 0.
std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

// "MMdd" as month and day; nothing unless the first four characters are digits.
std::optional<QPair<int, int>> monthDay(const QString& text) {
  // Text after the fourth character is ignored. Month and day are not checked against the calendar
  // here; `midnight` carries an excess over.
  if (text.size() < 4) return std::nullopt;
  // `isDigit` also accepts digits of other scripts, so the code point is limited to ASCII as well.
  for (int i = 0; i < 4; ++i)
    if (!text.at(i).isDigit() || text.at(i).unicode() > 0x7f) return std::nullopt;
  return QPair<int, int>{text.left(2).toInt(), text.mid(2, 2).toInt()};
}

// A counted-back date ("-5") as its count; the empty rest counts 0.
std::optional<int> countBack(const QString& text) {
  // Takes what follows the first dash, so "-5" gives 5. Without a dash `indexOf` returns -1 and
  // the whole text is read.
  const QString rest = text.mid(text.indexOf(QLatin1Char('-')) + 1);
  if (rest.isEmpty()) return 0;
  return wholeNumber(rest);
}

// Pads 0 to 9 to two places, as 5 to "05"; a negative number is written unpadded.
QString clockDigits(qint64 v) { return v < 10 && v >= 0 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }

// Minutes from 1440 on belong to the next day and get the prefix "凌晨" with 24 hours taken off:
// 1530 is hour 25, minute 30, shown as "凌晨01:30". A missing time gives an empty text.
QString minuteText(const std::optional<qint64>& minutes) {
  if (!minutes) return {};
  const qint64 h = *minutes / 60;
  const qint64 n = *minutes % 60;
  if (h < 24) return clockDigits(h) + QStringLiteral(":") + clockDigits(n);
  return QStringLiteral("凌晨") + clockDigits(h - 24) + QStringLiteral(":") + clockDigits(n);
}

}  // namespace

QString StoreOfferActivityEntity::getItem() const {
  return name.value_or(QString()) + (enable ? QStringLiteral("，已启用") : QString());
}

// Both ends must carry a dash. The period kind is not looked at, so a caller has to know that the
// offer is a monthly one.
bool StoreOfferActivityEntity::isReverse() const {
  return startDate && endDate && startDate->contains(QLatin1Char('-')) &&
         endDate->contains(QLatin1Char('-'));
}

bool StoreOfferActivityEntity::checkInTime(std::optional<qint64> time) const {
  // The texts are parsed again on every call. To judge many offers at one time, keep their windows
  // and share a single `OfferMoment`.
  return OfferWindow(*this).holds(OfferMoment::at(time));
}

OfferMoment OfferMoment::at(std::optional<qint64> time) {
  OfferMoment m;
  // A time of 0 or below counts as not given. Day, week day and minute are then all taken from
  // this one value, so they cannot disagree when midnight passes in between.
  m.ms = time && *time >= 1 ? *time : Clock::currentMs();
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(m.ms);
  m.date = local.date();
  m.weekDay = m.date.dayOfWeek();
  m.minute = local.time().hour() * 60 + local.time().minute();
  return m;
}

// The raw fields are copied for `matches`, then parsed. `kind_` is set last on each path, so a
// kind other than `never` guarantees that both times are present and the numbers for that kind are
// filled in; `holds` relies on this when it dereferences the times.
OfferWindow::OfferWindow(const StoreOfferActivityEntity& offer)
    : enable_(offer.enable),
      periodLoop_(offer.periodLoop),
      weekDaysText_(offer.weekDays),
      startDateText_(offer.startDate),
      endDateText_(offer.endDate),
      startTime_(offer.startTime),
      endTime_(offer.endTime) {
  // Whatever cannot be read leaves the kind `never`: the offer then never applies.
  if (!enable_ || !periodLoop_ || !startTime_ || !endTime_) return;

  if (*periodLoop_ == PeriodLoopEnum::WEEK) {
    bool ok = true;
    const auto days = StringEx::json2ListInt(weekDaysText_, &ok);
    if (!ok || !days) return;
    // The range test comes before the shift, so a stray number is skipped and never shifts by a
    // negative or oversized amount. The list [1,3,3] sets bits 1 and 3, giving 10.
    for (qint64 d : *days)
      if (d >= 1 && d <= 7) days_ |= 1u << d;
    // An empty list, or one with no day from 1 to 7, leaves the offer never applying.
    if (days_ != 0) kind_ = Kind::week;
    return;
  }

  // Only the yearly and monthly kinds need dates, so this test has to come after the week branch.
  if (!startDateText_ || !endDateText_) return;
  if (*periodLoop_ == PeriodLoopEnum::YEAR) {
    const auto from = monthDay(*startDateText_);
    const auto to = monthDay(*endDateText_);
    if (!from || !to) return;
    startMonth_ = from->first;
    startDay_ = from->second;
    endMonth_ = to->first;
    endDay_ = to->second;
    kind_ = Kind::year;
    return;
  }

  // For "-5" to "-1" the counts kept are 5 and 1. They become days of the month only in `holds`,
  // since the result depends on the month's length.
  countedBack_ = offer.isReverse();
  const auto first = countedBack_ ? countBack(*startDateText_) : wholeNumber(*startDateText_);
  const auto last = countedBack_ ? countBack(*endDateText_) : wholeNumber(*endDateText_);
  if (!first || !last) return;
  startDay_ = *first;
  endDay_ = *last;
  kind_ = Kind::month;
}

// Compares just the fields the window is built from; a changed name or changed rules do not make
// it stale.
bool OfferWindow::matches(const StoreOfferActivityEntity& offer) const {
  return enable_ == offer.enable && periodLoop_ == offer.periodLoop && startTime_ == offer.startTime &&
         endTime_ == offer.endTime && sameText(weekDaysText_, offer.weekDays) &&
         sameText(startDateText_, offer.startDate) && sameText(endDateText_, offer.endDate);
}

bool OfferWindow::holds(const OfferMoment& at) const {
  if (kind_ == Kind::never) return false;
  if (kind_ == Kind::week) {
    // The week-day window never reaches into the next day.
    if (!(days_ & (1u << at.weekDay))) return false;
    // Both ends are included and seconds are dropped: with an end of 720 the offer still holds at
    // 12:00:59. An end of 1440 or more simply lasts until midnight.
    return *startTime_ <= at.minute && at.minute <= *endTime_;
  }

  const qint64 t = at.ms;
  const qint64 open = *startTime_ * kMinuteMs;
  const qint64 close = *endTime_ * kMinuteMs;
  const int year = at.date.year();
  // Unlike the week window, both ends are excluded here, to the millisecond.
  const auto inside = [t](qint64 s, qint64 e) { return s < t && t < e; };

  if (kind_ == Kind::year) {
    // The window that opens in year y. One that runs over the new year ends on its last day
    // of the next year, end time included.
    const auto window = [&](int y) {
      const qint64 s = midnight(y, startMonth_, startDay_) + open;
      qint64 e = midnight(y, endMonth_, endDay_) + close;
      // First tries the end on the following day: one date from 1320 to 120 closes at 02:00 the
      // next morning. Only if that is still too early does the next step take the end date from
      // the next year, computed anew without the added day.
      if (s >= e) e += kDayMs;
      if (s >= e) e = midnight(y + 1, endMonth_, endDay_) + close;
      return QPair<qint64, qint64>{s, e};
    };
    // The window that opened last year may still be running.
    const auto thisYear = window(year);
    // With "1225" to "0105", 3 January 2025 lies before this year's opening on 25 December, but
    // inside the window that opened in December 2024.
    const auto lastYear = window(year - 1);
    return inside(thisYear.first, thisYear.second) || inside(lastYear.first, lastYear.second);
  }

  const int month = at.date.month();
  qint64 s = 0;
  qint64 e = 0;
  if (countedBack_) {
    // Counts 5 to 1 give days 26 to 30 in a month of 30 days and days 27 to 31 in one of 31. The
    // larger count is the earlier day.
    const int days = daysInMonth(year, month);
    s = midnight(year, month, days - endDay_ + 1) + open;
    e = midnight(year, month, days - startDay_ + 1) + close;
  } else {
    s = midnight(year, month, startDay_) + open;
    e = midnight(year, month, endDay_) + close;
  }
  // For a window on a single day that runs past midnight: day 15 from 1320 to 120 closes on day 16
  // at 02:00.
  if (s >= e) e += kDayMs;
  return inside(s, e);
}

// Decodes the rules once, where `getRuleItems` would do so on each call. The text they came from
// is kept so that `matches` can spot a change.
OfferTerms::OfferTerms(const StoreOfferActivityEntity& offer)
    : window_(offer), rulesText_(offer.rules), rules_(offer.getRuleItems()) {}

bool OfferTerms::matches(const StoreOfferActivityEntity& offer) const {
  return sameText(rulesText_, offer.rules) && window_.matches(offer);
}

QString StoreOfferActivityEntity::findStartTimeDesc() const { return minuteText(startTime); }

QString StoreOfferActivityEntity::findEndTimeDesc() const { return minuteText(endTime); }

QString StoreOfferActivityEntity::findStartDateDesc(PeriodLoopEnumEx kind,
                                                    const std::optional<QString>& date) {
  // Examples: "1225" by year becomes "12月25日", "15" by month "每月15号", and "-5" counted back
  // "每月倒数5天".
  if (!date) return {};
  switch (kind) {
    case PeriodLoopEnumEx::YEAR:
      // A yearly text of another length cannot be split into month and day and is shown as it is.
      if (date->size() != 4) return *date;
      return date->left(2) + QStringLiteral("月") + date->mid(2, 2) + QStringLiteral("日");
    case PeriodLoopEnumEx::MONTH:
      return QStringLiteral("每月") + *date + QStringLiteral("号");
    case PeriodLoopEnumEx::MONTH_REVERSE: {
      QString rest = *date;
      const qsizetype dash = rest.indexOf(QLatin1Char('-'));
      if (dash >= 0) rest.remove(dash, 1);
      return QStringLiteral("每月倒数") + rest + QStringLiteral("天");
    }
    case PeriodLoopEnumEx::WEEK:
      break;
  }
  return *date;
}

QString StoreOfferActivityEntity::findWeekDaysDesc(const std::optional<QString>& weekDays) {
  bool ok = true;
  const auto days = StringEx::json2ListInt(weekDays, &ok);
  if (!ok || !days || days->isEmpty()) return {};
  QString out;
  int count = 0;
  for (DayEnum d : enumValues<DayEnum>()) {
    // Walks the enum and not the stored list, so days come out in enum order and a repeated number
    // counts once. The stored numbers start at 1, hence the added 1.
    if (!days->contains(enumIndex(d) + 1)) continue;
    out += enumTitle(d) + QStringLiteral("、");
    ++count;
  }
  if (count == 7) return QStringLiteral("每天");
  // Drops the separator after the last day; on an empty text `chop` does nothing.
  out.chop(1);
  return out;
}

QList<StoreOfferRuleItemEntity> StoreOfferActivityEntity::getRuleItems() const {
  return StringEx::json2List<StoreOfferRuleItemEntity>(rules).value_or(QList<StoreOfferRuleItemEntity>());
}

QString StoreOfferRuleItemEntity::getItem() const {
  if (serviceId == 0) return QStringLiteral("所有服务项目");
  return QStringLiteral("指定") + RecordContext::instance().findServiceNameById(serviceId);
}

QString StoreOfferRuleItemEntity::findCardTypeDesc() const {
  // -1 and 0 are reserved values and must be tested before the lookup by id.
  if (gradeId == -1) return QStringLiteral("所有顾客");
  if (gradeId == 0) return QStringLiteral("不包含非会员在内的其他会员");
  return RecordContext::instance().findGradeNameById(gradeId) + QStringLiteral("会员");
}

QString StoreOfferRuleItemEntity::findOfferInfo() const {
  if (type == 0) {
    if (value == 100) return QStringLiteral("不享受折扣");
    return QStringLiteral("享受") + intEx::toStrWithDigits(value, 1) + QStringLiteral("折优惠");
  }
  // Any type other than 0 is worded as a fixed price.
  return doubleEx::toMoney(unitPrice());
}

QString StoreOfferRuleItemEntity::getDescription() const {
  return findCardTypeDesc() + QStringLiteral("，") + findOfferInfo();
}

qint64 StoreOfferRuleItemEntity::nonMemberGradeId() {
  for (const auto& g : RecordContext::instance().grades())
    if (g.readonly == 1) return g.id.value_or(0);
  return 0;
}

namespace {

bool gradeMatches(const StoreOfferRuleItemEntity& rule, qint64 gradeId) {
  const qint64 nonMember = StoreOfferRuleItemEntity::nonMemberGradeId();
  // A customer without a card may arrive as 0 or as the built-in grade's id. If that id is 9,
  // rules for 9 and -1 fit, while a rule for 0, which means members, does not.
  if (gradeId == 0 || gradeId == nonMember) return rule.gradeId == nonMember || rule.gradeId == -1;
  // A member of grade 3 is covered by rules for 3, for 0 and for -1.
  return rule.gradeId == gradeId || rule.gradeId <= 0;
}

}  // namespace

bool StoreOfferRuleItemEntity::checkValid(qint64 gradeId, qint64 serviceId) const {
  // `this->` is needed because the parameters hide the members of the same name.
  return (this->serviceId == 0 || this->serviceId == serviceId) && gradeMatches(*this, gradeId);
}

bool StoreOfferRuleItemEntity::checkValidWithServiceId(qint64 gradeId, qint64 serviceId) const {
  // A rule for every service (0) passes `checkValid` but fails here, so the two tests let a caller
  // tell a specific rule from a general one.
  return this->serviceId != 0 && this->serviceId == serviceId && gradeMatches(*this, gradeId);
}

}  // namespace tallora
