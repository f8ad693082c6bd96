/*
 * Builds the period menus and turns the chosen row into a label and a value for the page. The menu
 * methods pick the rows and pass them to showDateWithAction, which opens the list and hands the
 * choice to searchWithCallback. That method asks resultOf first; a code that needs an entry opens
 * a date, month or range dialog, whose answer goes through dateResult, monthResult or rangeResult.
 * Both ways end in the same delivery step, which closes the menu and then calls the page.
 */
#include "ui/framework/date_search_dialog.h"

#include <QPointer>

#include <QWidget>

#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_select_dialog.h"

namespace tallora {

namespace {

constexpr qint64 kDayMs = 86'400'000;

// A chosen day runs from 03:00 to 03:00 of the next day, not from midnight. A record made at 01:30
// on the 6th therefore falls in the range of the 5th.
QDateTime threeOClock(const QDate& d) { return QDateTime(d, QTime(3, 0)); }

}  // namespace

// ---- rights ----

bool DateSearchDialog::canSeeAll() {
  // The answer is worked out anew at each opening of a menu, so a changed role or right applies
  // from the next one.
  if (GlobalInfo::role == RoleEnum::EMPLOYEE) return true;
  return GlobalInfo::hasAuth(AllAuth::s_current_three_day);
}

// ---- the date menus ----

ObjectItemEntity DateSearchDialog::dateRow(Code code) {
  static const QHash<int, QString> texts = {
      {kAll, QStringLiteral("全部")},           {kToday, QStringLiteral("今天")},
      {kYesterday, QStringLiteral("昨天")},     {kBeforeYesterday, QStringLiteral("前天")},
      {kInputDate, QStringLiteral("输入日期")}, {kThisMonth, QStringLiteral("本月")},
      {kLastMonth, QStringLiteral("上月")},     {kMonthBefore, QStringLiteral("前月")},
      {kInputMonth, QStringLiteral("选择月份")}, {kRange, QStringLiteral("自定义时间段")},
  };
  // The code travels in the payload and the row has no id. It is stored as a qint64 because
  // searchWithCallback asks the payload for that type.
  ObjectItemEntity row(std::nullopt, texts.value(code));
  row.entity = qint64(code);
  return row;
}

void DateSearchDialog::showSearchDialog(QWidget* context, DateCallback callback, SearchOptions options) {
  QList<ObjectItemEntity> rows;
  if (canSeeAll()) {
    // showAll counts only for a user with the full choice; in the restricted menu below it has no
    // effect.
    if (options.showAll) rows.append(dateRow(kAll));
    // The rows follow this list and not the numbers of the codes, so the order on screen can
    // change without touching the values.
    for (Code c : {kToday, kYesterday, kBeforeYesterday, kThisMonth, kLastMonth, kMonthBefore, kInputDate,
                   kInputMonth, kRange})
      rows.append(dateRow(c));
  } else {
    for (Code c : {kToday, kYesterday, kBeforeYesterday}) rows.append(dateRow(c));
  }
  showDateWithAction(context, std::move(callback), rows, options.callbackType, options.withSday, options.field,
                     std::move(options.otherCallback));
}

void DateSearchDialog::showMonthSearchDialog(QWidget* context, DateCallback callback, int callbackType,
                                             bool withSday, bool withoutAll) {
  if (!canSeeAll()) return;
  QList<ObjectItemEntity> rows;
  if (!withoutAll) rows.append(dateRow(kAll));
  for (Code c : {kThisMonth, kLastMonth, kMonthBefore, kInputMonth}) rows.append(dateRow(c));
  // No field is passed, so with kind 0 the month criteria are built over the default "cdate".
  showDateWithAction(context, std::move(callback), rows, callbackType, withSday);
}

void DateSearchDialog::showOnlyMonth(QWidget* context, DateCallback callback, bool withSday) {
  if (!canSeeAll()) return;
  QList<ObjectItemEntity> rows;
  for (Code c : {kLastMonth, kMonthBefore, kInputMonth}) rows.append(dateRow(c));
  // Kind 2 is fixed here, so the callback gets a list with the single number yyyyMM, not a start
  // and an end.
  showDateWithAction(context, std::move(callback), rows, 2, withSday);
}

void DateSearchDialog::showDateWithAction(QWidget* context, DateCallback callback,
                                          const QList<ObjectItemEntity>& rows, int callbackType, bool withSday,
                                          const QString& field, RowCallback otherCallback) {
  if (rows.isEmpty()) return;
  // The entry dialogs open over the menu, so the page's answers are held to the page itself.
  callback = answerWhileAlive(context, std::move(callback));
  otherCallback = answerWhileAlive(context, std::move(otherCallback));
  // The handle is shared with the row callback, which is created before the dialog exists and can
  // look it up only once a row has been chosen.
  auto key = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.search = false;
  o.needBack = false;  // an entry dialog may still be cancelled: the menu stays until a result
  o.key = key;
  DialogSelectUtils::showListSelectWithItemDialog(
      context, QStringLiteral("查询菜单"), rows,
      [key, callback, callbackType, withSday, field, otherCallback](const ObjectItemEntity& row) {
        // The menu serves as the parent of the entry dialogs and as the dialog to close. It is
        // held weakly because it may be gone by the time an entry dialog answers.
        QPointer<QWidget> menu = key->dialog.data();
        searchWithCallback(menu, row, callback, callbackType, field, otherCallback, withSday, [menu] {
          if (menu) closeDialogOf(menu);
        });
      },
      std::move(o));
}

std::optional<std::pair<QString, DateSearchDialog::DateValue>> DateSearchDialog::resultOf(int code,
                                                                                         int callbackType,
                                                                                         const QString& field,
                                                                                         bool withSday) {
  const QString label = dateRow(static_cast<Code>(code)).item.value_or(QString());
  switch (code) {
    case kAll:
      if (callbackType == 0) return std::pair{label, DateValue(QString())};
      // Kinds 1 and 2 give an empty list here, so a caller has to check the size before reading a
      // start and an end.
      return std::pair{label, DateValue(QList<qint64>{})};
    case kToday:
    case kYesterday:
    case kBeforeYesterday: {
      // Day offset from today: code 1 gives 0, code 2 gives -1, code 3 gives -2. This relies on
      // the three day codes staying consecutive from 1.
      const int n = 1 - code;
      if (callbackType == 0) return std::pair{label, DateValue(DateTimeExUtils::dayCriteria(n, field))};
      // Days have no month form, so kinds 1 and 2 both give stamps.
      return std::pair{label, DateValue(DateTimeExUtils::dayCriteriaWithStamp(n))};
    }
    case kThisMonth:
    case kLastMonth:
    case kMonthBefore: {
      // Month offset from the current month: 5 - 5 = 0, 5 - 6 = -1, 5 - 7 = -2. The three month
      // codes must stay consecutive for this.
      const int n = kThisMonth - code;
      if (callbackType == 0) return std::pair{label, DateValue(DateTimeExUtils::monthCriteria(n, field, withSday))};
      if (callbackType == 1) return std::pair{label, DateValue(DateTimeExUtils::monthCriteriaWithStamp(n, withSday))};
      return std::pair{label, DateValue(QList<qint64>{DateTimeExUtils::toMonth(n, withSday)})};
    }
    default:
      // An empty result tells searchWithCallback to open an entry dialog or to pass the row on to
      // otherCallback.
      return std::nullopt;
  }
}

std::pair<QString, DateSearchDialog::DateValue> DateSearchDialog::dateResult(const QDateTime& date,
                                                                             int callbackType,
                                                                             const QString& field) {
  // The time of day in the entered value is dropped. Entering the 5th at any hour gives the 5th
  // 03:00 to the 6th 03:00.
  const QDateTime start = threeOClock(date.date());
  const QDateTime end = start.addMSecs(kDayMs);
  const QString label = date.date().toString(QStringLiteral("yyyy-MM-dd"));
  if (callbackType == 0) return {label, CriterionUtils::betweenEq(field, start, end)};
  return {label, QList<qint64>{start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()}};
}

std::pair<QString, DateSearchDialog::DateValue> DateSearchDialog::monthResult(const QDateTime& date,
                                                                              int callbackType,
                                                                              const QString& field, bool withSday) {
  const QString label = date.date().toString(QStringLiteral("yyyy-MM"));
  if (callbackType == 0) return {label, DateTimeExUtils::monthCriteriaWithDateTime(date, field, withSday)};
  if (callbackType == 1) return {label, DateTimeExUtils::monthCriteriaWithDateTimeStamp(date, withSday)};
  // Kind 2 keeps the list type of kind 1 but holds one element, so the kind tells the caller how
  // to read it.
  return {label, QList<qint64>{DateTimeExUtils::toMonthWithDateTime(date)}};
}

std::pair<QString, DateSearchDialog::DateValue> DateSearchDialog::rangeResult(const QDateTime& startChosen,
                                                                              const QDateTime& endChosen,
                                                                              int callbackType,
                                                                              const QString& field) {
  // The last chosen day counts up to the next 03:00.
  const QDateTime start = threeOClock(startChosen.date());
  // Choosing the 5th to the 7th gives the 5th 03:00 to the 8th 03:00, while the label still names
  // the 7th. The same day twice gives one full day. The dates are used in the order given, so the
  // start must not be later than the end.
  const QDateTime end = threeOClock(endChosen.date().addDays(1));
  const QString label = startChosen.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至") +
                        endChosen.date().toString(QStringLiteral("yyyy-MM-dd"));
  if (callbackType == 0) return {label, CriterionUtils::betweenEq(field, start, end)};
  return {label, QList<qint64>{start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()}};
}

void DateSearchDialog::searchWithCallback(QWidget* context, const ObjectItemEntity& row, DateCallback callback,
                                          int callbackType, const QString& field, RowCallback otherCallback,
                                          bool withSday, std::function<void()> done) {
  const auto code = payloadAs<qint64>(row.entity);
  // Captures copies, since an entry dialog may call this after searchWithCallback has returned.
  // The menu closes first, so the page's callback can open a dialog of its own without the menu
  // still being there.
  auto deliver = [callback, done](const QString& label, const DateValue& value) {
    if (done) done();
    if (callback) callback(label, value);
  };
  if (code) {
    // Codes with a ready result end here; what follows handles the codes that need an entry and
    // the rows of other origin.
    if (auto r = resultOf(static_cast<int>(*code), callbackType, field, withSday)) {
      deliver(r->first, r->second);
      return;
    }
    const QDateTime now = Clock::now();
    switch (*code) {
      case kInputDate: {
        DateInputOptions o;
        o.title = QStringLiteral("选择日期");
        // The second argument selects the entry: 0 for a date here, 1 for a month below. While no
        // date is confirmed, neither done nor the callback runs, so the menu stays open for
        // another choice.
        Utils::showDateInputDialog(context, 0, now,
                                   [deliver, callbackType, field](const QDateTime& d) {
                                     const auto r = dateResult(d, callbackType, field);
                                     deliver(r.first, r.second);
                                   },
                                   o);
        return;
      }
      case kInputMonth: {
        DateInputOptions o;
        o.title = QStringLiteral("选择月份");
        Utils::showDateInputDialog(context, 1, now,
                                   [deliver, callbackType, field, withSday](const QDateTime& d) {
                                     const auto r = monthResult(d, callbackType, field, withSday);
                                     deliver(r.first, r.second);
                                   },
                                   o);
        return;
      }
      case kRange: {
        const QDateTime start = threeOClock(now.date());
        Utils::showTimeSlotInputDialog(
            context, start, start.addMSecs(kDayMs),
            [deliver, callbackType, field](const QDateTime& s, const QDateTime& e) {
              const auto r = rangeResult(s, e, callbackType, field);
              deliver(r.first, r.second);
            },
            0);
        return;
      }
      default:
        break;
    }
  }
  // Reached by a row without a qint64 payload or with an unknown code. A caller adding rows of its
  // own must keep their qint64 payloads off -1 and 1 to 9, which are taken as period codes. If
  // otherCallback is empty, done is not called either.
  if (otherCallback) {
    if (done) done();
    otherCallback(row);
  }
}

}  // namespace tallora
