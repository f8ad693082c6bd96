#pragma once

// Store offers: a price reduction inside a recurring time window (week days, days of every
// month, or dates of every year), with rules that say which services and customers it covers.

#include <QDate>
#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

// One rule of an offer. All four numbers are never null.
struct StoreOfferRuleItemEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreOfferRuleItemEntity)
  qint64 serviceId = 0;  // 0: every service
  qint64 gradeId = -1;   // -1 all customers, 0 all members, else the members of that grade
  qint64 type = 0;       // 0 discount, 1 fixed price
  qint64 value = 100;    // type 0: percent charged; type 1: price of one unit in fen

  // The price of one unit of a fixed-price rule (type 1).
  Money unitPrice() const { return Money::fromFen(value); }

  QString getItem() const override;
  QString findCardTypeDesc() const;
  QString findOfferInfo() const;
  QString getDescription() const override;

  // Whether the rule covers a customer of the grade (0 for one without a card) and the
  // service; the second test wants a rule for that very service.
  bool checkValid(qint64 gradeId, qint64 serviceId) const;
  bool checkValidWithServiceId(qint64 gradeId, qint64 serviceId) const;

  // The id of the built-in grade of customers without a card: the first cached grade whose
  // `readonly` is 1, or 0.
  static qint64 nonMemberGradeId();
};

struct StoreOfferActivityEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StoreOfferActivityEntity)
  OptionalText name;
  bool enable = false;
  std::optional<bool> showInWechat;
  std::optional<PeriodLoopEnum> periodLoop;
  OptionalText weekDays;   // JSON list of day numbers, 1 Monday ... 7 Sunday
  OptionalText startDate;  // YEAR "MMdd"; MONTH "15" or counted back "-1"
  OptionalText endDate;
  std::optional<qint64> startTime;   // minute of the day
  std::optional<qint64> endTime;     // minute from the start day's midnight; 1440+ next day
  OptionalText rules;      // JSON list of StoreOfferRuleItemEntity
  std::optional<qint64> storeId;

  QString getItem() const override;

  // Whether the offer applies at `time` (epoch ms) or, without one, now.
  bool checkInTime(std::optional<qint64> time = std::nullopt) const;
  bool isReverse() const;
  QString findStartTimeDesc() const;
  QString findEndTimeDesc() const;
  static QString findStartDateDesc(PeriodLoopEnumEx kind, const std::optional<QString>& date);
  static QString findWeekDaysDesc(const std::optional<QString>& weekDays);

  // The rules decoded anew on every call; an empty list when `rules` is unreadable.
  QList<StoreOfferRuleItemEntity> getRuleItems() const;
};

// A moment as the offers' windows see it, turned into local time once for every offer
// judged at it: `time` when given and at least 1, else now.
struct OfferMoment {
  qint64 ms = 0;
  QDate date;         // the local day
  int weekDay = 0;    // 1 Monday ... 7 Sunday
  qint64 minute = 0;  // of the local day, seconds ignored

  static OfferMoment at(std::optional<qint64> time = std::nullopt);
};

// An offer's time window with its week days and dates read once. Built from what the offer
// holds when it is made; `matches` tells whether the offer still holds it.
class OfferWindow {
 public:
  explicit OfferWindow(const StoreOfferActivityEntity& offer);

  bool matches(const StoreOfferActivityEntity& offer) const;
  bool holds(const OfferMoment& at) const;

 private:
  enum class Kind { never, week, year, month };

  // What the window was read from.
  bool enable_;
  std::optional<PeriodLoopEnum> periodLoop_;
  OptionalText weekDaysText_;
  OptionalText startDateText_;
  OptionalText endDateText_;
  std::optional<qint64> startTime_;
  std::optional<qint64> endTime_;

  Kind kind_ = Kind::never;
  unsigned days_ = 0;  // bit d set for week day d (1 Monday ... 7 Sunday)
  // YEAR: month and day of each end; MONTH: the days of the month, or for one counted back
  // from the month's end, the counts.
  int startMonth_ = 0;
  int startDay_ = 0;
  int endMonth_ = 0;
  int endDay_ = 0;
  bool countedBack_ = false;
};

// What pricing reads of an offer, read once from its texts: the window and the rules.
class OfferTerms {
 public:
  explicit OfferTerms(const StoreOfferActivityEntity& offer);

  bool matches(const StoreOfferActivityEntity& offer) const;
  const OfferWindow& window() const { return window_; }
  const QList<StoreOfferRuleItemEntity>& rules() const { return rules_; }

 private:
  OfferWindow window_;
  OptionalText rulesText_;
  QList<StoreOfferRuleItemEntity> rules_;
};

}  // namespace tallora
