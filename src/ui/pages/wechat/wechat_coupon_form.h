#pragma once

// A coupon's form without its widgets: the texts typed and the choices made, what a save
// refuses (`check`) and what it posts (`form`).

#include <QString>
#include <optional>

#include "core/entity/json.h"
#include "core/enums/zelto.h"

namespace tallora::wechat_coupon {

// How long a coupon holds once received.
enum class CouponTime { afterReceiving, betweenDates };

struct CouponForm {
  bool adding = true;
  qint64 id = 0;
  CouponType type = CouponType::Common;
  // The fields' texts as typed.
  QString name, satisfy, money, inviteeSatisfy, inviteeMoney, total, days, chargeMoney;
  qint64 loadedTotal = 0;  // a fixed kind has no quantity row and keeps this one
  CouponTime time = CouponTime::afterReceiving;
  std::optional<qint64> startDate, endDate;  // between dates
  qint64 storeId = 0;                        // 0: every store
  bool wxPayOnly = false;
  qint64 recharge = 0;  // 0 consumption, 1 recharge, 2 both
  bool limitTime = false;
  qint64 useStartTime = 0, useEndTime = 0;  // minutes of the day, with limitTime
  bool fullStar = false;
  QString remark;
};

// The titles of the two amounts: an invitation's are the invited guest's.
QString satisfyTitle(CouponType type);
QString moneyTitle(CouponType type);
// The first refusal of a save at `nowMs`, or none.
std::optional<QString> check(const CouponForm& f, qint64 nowMs);
// What a save posts: an add without the invitation's inviter amounts and the id.
Json form(const CouponForm& f);

}  // namespace tallora::wechat_coupon
