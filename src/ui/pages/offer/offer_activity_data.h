#pragma once

// What the time-slot offer pages share: the argument of the rule list, and the form rules
// of the offer editor and the rule editors (day lists, windows past midnight, the values
// of rules as typed, the record a save sends). No widgets here.

#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

#include "core/entity/json.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

// The rules handed to the rule list.
struct OfferActivityRulesArguments {
  QList<StoreOfferRuleItemEntity> items;
  // A rule of `items` (by its place there) was changed in the rule editor: the opener takes
  // the change at once, even when the list is then left without saving.
  std::function<void(int index, const StoreOfferRuleItemEntity& rule)> onEdited;
};

namespace offer_form {

// The route's enabled-offer ids ("3,x,0,5" gives 3 and 5): pieces that are no whole number
// above 0 are skipped.
QList<qint64> parseEnabledIds(const QString& text);
// Ids joined by ",".
QString joinIds(const QList<qint64>& ids);
// The ids as a JSON list text without blanks ("[12,15]").
QString idsJson(const QList<qint64>& ids);
// Day numbers as the offer stores them: "[1, 3]"; "[]" for none.
QString weekDaysText(const QList<qint64>& days);

// The stored end of a window picked at h:m: the minutes, plus 1440 when it is not later
// than the start (none counts 0).
qint64 endMinutes(std::optional<qint64> start, int hour, int minute);
// The text shown right after a time was picked: "HH:mm", for an end before 06:00 of the
// next day with "凌晨" in front.
QString pickedTimeText(qint64 minutes, bool isEnd);

// The period kind an offer read from the server has.
PeriodLoopEnumEx periodOf(const StoreOfferActivityEntity& offer);
// The day a month offer stores, without "-"; "1" for other kinds or none.
QString monthDayText(const StoreOfferActivityEntity& offer, bool start);

// A rule value as typed: the ceiling of the decimal text, after moving the point two places
// for a price (type 1), worked on the digits so that 1.10 is 110 and 12.501 is 1251. Empty
// text is 0; none for text that is no plain decimal number.
std::optional<qint64> ruleValue(const QString& text, qint64 type);
// Whether the decimal text is above 100 (the rate limit); false for text that is no number.
bool decimalAbove100(const QString& text);
// The value field's text at opening: a price as yuan with at most two decimals (1250 gives
// "12.5"), a rate as the whole number.
QString ruleValueText(const StoreOfferRuleItemEntity& rule);
// The rules as the offer's `rules` text: a JSON list without blanks.
QString rulesJson(const QList<StoreOfferRuleItemEntity>& rules);

// What the offer editor's save reads.
struct OfferInput {
  QString name;
  QString description;
  PeriodLoopEnumEx period = PeriodLoopEnumEx::WEEK;
  bool showInWechat = false;
  QString weekDay;
  QString startDate;  // the yearly dates (MMdd)
  QString endDate;
  QString monthDayStart;  // the month day fields
  QString monthDayEnd;
  std::optional<qint64> startTime;
  std::optional<qint64> endTime;
  QList<StoreOfferRuleItemEntity> rules;
};

// The checks of the save and the record it sends, keys in the order the server reads them.
struct OfferRecord {
  QString error;  // the first check that failed; empty when the record is good
  Json record = Json::object();
};
OfferRecord buildOfferRecord(const OfferInput& in);

}  // namespace offer_form
}  // namespace tallora

Q_DECLARE_METATYPE(tallora::OfferActivityRulesArguments)
