#pragma once

// The records of the store's WeChat reservation shop: coupons, recharge activities,
// WeChat payments, store comments, the member agreement and the mini program's carousel.

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/enums/zelto.h"
#include "core/utils/money.h"

namespace tallora {

// One coupon the shop issues: an amount off above a threshold.
struct WxhCouponEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxhCouponEntity)
  // id is the base's field.
  qint64 bossId = 0;
  qint64 storeId = 0;  // 0: every store
  OptionalText name;
  CouponType type = CouponType::Common;
  qint64 total = 0;  // 0, or 999991 and more: unlimited
  qint64 count = 0;
  Money satisfy;
  Money money;
  bool online = false;
  bool wxPayOnly = false;
  qint64 days = 0;  // 0: `start` and `end` give the validity
  std::optional<qint64> start;
  std::optional<qint64> end;
  OptionalText remark;
  std::optional<Money> chargeMoney;
  bool autoGet = true;
  std::optional<qint64> cdate;
  Money invitee_money;    // the inviter's amount, despite the key
  Money invitee_satisfy;  // the inviter's threshold
  qint64 useStartTime = 0;  // minutes after midnight
  qint64 useEndTime = 0;
  qint64 recharge = 0;  // 0 consumption only, 1 recharge only, other both
  bool fullStar = false;
  OptionalText tags;

  QString getItem() const override;
  QString getDescription() const override;
  // Sets `name`, `type`, `remark` or `cdate`; false (nothing changed) for another key or type.
  bool setByName(const QString& key, const Json& value);
};

// One recharge activity of the shop.
struct WxhActivityEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxhActivityEntity)
  std::optional<qint64> bossId;
  OptionalText name;
  OptionalText remark;
  std::optional<Money> chargeValue;
  std::optional<Money> addValue;
  std::optional<qint64> cdate;
  std::optional<ValidState> vs;
  OptionalText gradeIds;  // "[3,5]"
  std::optional<bool> allGrade;
  CustomerTerm termType = CustomerTerm::NONE;
  std::optional<qint64> term;
  Box<CustomerGradeEntity> levelGrade;
  std::optional<bool> up;
  OptionalText addOnceCardInfos;

  // The card grades the activity applies to: "通用", or their names joined by "，".
  QString findGradeNameDesc() const;
  QString getItem() const override;
  QString getDescription() const override;
  // Sets `name`, `remark`, `cdate`, `term` or `termType`.
  bool setByName(const QString& key, const Json& value);
};

// One payment made through WeChat, with the member's details.
struct WxhOrderPayEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxhOrderPayEntity)
  std::optional<qint64> bossId;
  std::optional<qint64> orderId;
  std::optional<qint64> type;
  std::optional<qint64> customerId;
  std::optional<Money> payMoney;
  std::optional<qint64> cdate;
  OptionalText summary;
  OptionalText style;  // "Activity" or "Order"
  std::optional<bool> cardPay;
  OptionalText gradeName;
  OptionalText customerName;
  OptionalText customerTel;
  OptionalText customerSerial;
  std::optional<qint64> gradeId;
  OptionalText customerVdate;
  // id, item and description are the base's fields.
  std::optional<bool> vs;

  QString getTitle() const;
  QString getDescription() const override;  // the payment time
  // Sets `type`, `cdate` or `description`.
  bool setByName(const QString& key, const Json& value);
};

// One comment a member left on the store after a reservation.
struct WxhStoreCommentEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(WxhStoreCommentEntity)
  // id is the base's field.
  qint64 storeId = 0;
  qint64 orderId = 0;
  qint64 prize = 0;  // 0 to 100, 20 a star
  qint64 cdate = 0;
  Box<ReservationEntity> object;
  qint64 customerId = 0;
  qint64 userId = 0;
  qint64 source = 0;
  OptionalText comment;
  bool anonymous = false;
  bool autoComment = false;
  bool deleteFlag = false;
  OptionalText reply;
  std::optional<QList<QString>> images;
  qint64 zOrder = 0;
  bool hide = false;
  qint64 replyStyle = 0;
  OptionalText customerName;
  OptionalText customerTel;
  OptionalText zbName;

  // 5 above 80, 4 above 60, 3 above 40, 2 above 20, else 1.
  static int starCount(qint64 prize);
  QString getItem() const override;
  QString getDescription() const override;
  // Sets `cdate`.
  bool setByName(const QString& key, const Json& value);
};

// The member agreement shown at recharge.
struct WxhUserAgreementEntity {
  TALLORA_RECORD(WxhUserAgreementEntity)
  std::optional<qint64> id;
  OptionalText title;
  OptionalText content;
  OptionalText cdate;  // a text here
  std::optional<bool> always;
  std::optional<qint64> cloudId;
  std::optional<AgreementType> type;

  // Sets `title`, `content`, `cdate` or `type`.
  bool setByName(const QString& key, const Json& value);
};

// The merchant's carousel images of the mini program.
struct MpWheelEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(MpWheelEntity)
  // id is the base's field.
  std::optional<qint64> bossId;
  OptionalText urls;  // JSON list of addresses, in display order
  std::optional<qint64> createDate;
};

}  // namespace tallora
