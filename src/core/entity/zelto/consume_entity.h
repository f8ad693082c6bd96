#pragma once

// A bill: its service lines, goods sales, payments, amounts, debt and points, with its list
// and grid texts; and one row of the branch-store member statistics.

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/enums/card_type.h"
#include "core/enums/zelto.h"

namespace tallora {

struct ConsumeEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ConsumeEntity)
  qint64 storeId = 0;
  OptionalText sn;
  qint64 customerId = 0;
  qint64 customerBossId = 0;
  bool settled = false;
  OptionalText cname;
  QString serial;
  qint64 operatorId = 0;
  OptionalText oname;
  std::optional<qint64> cdate;
  std::optional<PaymentType> majorPaymentType;
  qint64 majorPaymentId = 0;
  OptionalText majorPaymentName;
  std::optional<Money> majorPaymentValue;
  qint64 secondaryPaymentId = 0;
  OptionalText secondaryPaymentName;
  std::optional<Money> secondaryPaymentValue;
  std::optional<qint64> pointPaymentValue;
  std::optional<Money> moneyAfterConsume;
  std::optional<qint64> pointsAfterConsume;
  Money shouldPay;
  Money realPay;
  Money realMoney;
  Money csMoney;
  Money debt;
  qint64 points = 0;
  OptionalText remark;
  OptionalText voucher;
  qint64 gradeId = 0;
  QString gradeName;
  qint64 temperory = 0;  // 1: a quick checkout by amount
  OptionalText console;
  std::optional<CardType> pointGrade;  // ONCE_CARD: a once-card bill
  OptionalText orderUuid;
  std::optional<WxhPayType> wxhPayType;
  std::optional<Money> wxhPayMoney;
  std::optional<qint64> rid;
  std::optional<Money> couponMoney;
  OptionalText useCoupon;
  OptionalText lastConsumeOnceCardInfo;
  QList<ConsumeDetailEntity> consumeDetail;
  std::optional<ValidState> vs;
  QList<SupplyEntity> supplys;
  OptionalText type;
  std::optional<qint64> other;
  std::optional<Money> fixDeduct;

  // Not on the wire.
  std::optional<Money> reservationBonus;
  std::optional<qint64> entryCount;  // bills summed by a totals row (id 0)

  QString getDs() const;
  QString getSerSeviceInfo() const;
  QString getFirstLineTitle(const std::optional<QString>& paymentName) const;
  QString getConsumeDetailTitle() const;
  QString getConsumeDetailSubTitle() const;
  QString getJumpConsume() const;
  QString findMajorPaymentName() const;
  QString findSecondaryPaymentName() const;
  QString findOnceCardInfos() const;

  // Carry a reservation's prepayment (ReservationEntity), or the one a work order took over
  // from its reservation (WorkOrderEntity), into a new bill. Written over the records' fields
  // so that this header needs neither record.
  template <class Reservation>
  void updateFromReservation(const Reservation& reservation) {
    rid = reservation.id;
    wxhPayType = reservation.payType;
    wxhPayMoney = reservation.payMoney;
    couponMoney = reservation.couponMoney;
    useCoupon = reservation.useCoupon;
    customerId = orZero(reservation.customerId);
  }
  template <class WorkOrder>
  void updateFromWorkOrder(const WorkOrder& order) {
    rid = order.rid;
    wxhPayType = order.wxhPayType;
    wxhPayMoney = order.wxhPayMoney;
    couponMoney = order.couponMoney;
    useCoupon = order.useCoupon;
    customerId = orZero(order.customerId);
  }

 private:
  static qint64 orZero(const std::optional<qint64>& v) { return v.value_or(0); }
  static qint64 orZero(qint64 v) { return v; }
};

struct ConsumeRechargeGroupStoreEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ConsumeRechargeGroupStoreEntity)
  std::optional<qint64> cloudId;
  std::optional<qint64> storeId;
  OptionalText storeName;
  std::optional<qint64> storeFrom;
  OptionalText storeFromName;
  std::optional<Money> allConsume;
  std::optional<Money> allRecharge;

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
