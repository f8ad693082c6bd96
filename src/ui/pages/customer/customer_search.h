#pragma once

// The member searches as texts: the quick search of the member list, its list order, and
// the conditions of the advanced search. Every criterion comes from CriterionUtils; nothing
// here sends a request or touches a widget, so each rule can be checked on its own.
//
// Exact mode is decided where a criterion is built: a contains-match becomes an equality
// then (containsOrEq), and a finished criteria text is never rewritten afterwards.

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/enums/gender.h"
#include "core/enums/others.h"
#include "core/utils/sp_util.h"

namespace tallora::customer_search {

// The search box's hint for the list's mode.
QString searchHint(bool exact);

// The list page's exact-mode flag: the operator option "search_customer_mode" for a user
// with the fuzzy-search right, always true without it.
bool pageExactMode();
// What the list's requests and the advanced search use: the page's flag, except that the
// boss always searches by the fuzzy rules.
bool searchExactMode(bool pageExact);

// The criteria of a quick search; none when nothing may be requested (an empty text in
// exact mode). The empty text stands for all members.
std::optional<QString> quickCriteria(const QString& text, bool exact, bool boss, bool lastFour);

// The list order kept in "customer_main_order_type" (an index; -1 or anything outside the
// orders: newest members first) as the order text of a list request.
QString orderText(qint64 storedIndex);
CustomerOrderType orderOf(qint64 storedIndex);
// The preference that keeps the list order.
const Pref<qint64>& orderPref();  // Prefs::customerOrderType

// A contains-match of the typed text, or its equality in exact mode.
QString containsOrEq(const QString& field, const QString& text, bool exact);

// What the advanced search has chosen; an absent condition asks for nothing. Texts are the
// fields as typed (the page keeps hidden fields' texts but passes only what is chosen).
struct SeniorConditions {
  QString serial, name, tel, identity, address, organization;
  std::optional<qint64> gradeId;  // a chosen grade (0 when the grade has no id)
  std::optional<CustomerSeniorSpecialType> special;
  QString specialValue;  // days, or whole yuan for the balance test
  std::optional<Gender> gender;
  std::optional<CustomerSeniorVdateType> vdate;
  QString vdateDays;
  std::optional<CustomerSeniorBirthdayType> birthday;
  QString birthdayText;  // "MM-dd" of a specified date
  std::optional<InequalityType> pointsOp;
  QString points;
  std::optional<CustomerSeniorWxBindType> wx;
};

// The and-joined criteria of the conditions at `now`; empty when nothing is set.
QString seniorCriteria(const SeniorConditions& c, const QDateTime& now, bool exact);

// Members whose birthday (solar or lunar) falls on that day.
QString birthdayCriteria(const QDate& date);
// Members whose birthday lies after `start` and up to `end`. Within one month (solar and
// lunar alike) this is one month with a day range; a range that crosses a month end is
// split into the part up to the month's end and the part from the next month's first day.
QString birthdayBetweenCriteria(const QDate& start, const QDate& end);

}  // namespace tallora::customer_search
