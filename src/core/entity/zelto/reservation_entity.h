#pragma once

// A customer's reservation with its reserved services, and the preset refusal reasons.

#include <QHash>
#include <QList>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

// One reserved service.
struct ReservationDataEntity {
  TALLORA_RECORD(ReservationDataEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `onceCardInfos`, `startDate`, `endDate`.
  bool setByName(const QString& key, const Json& value);

  std::optional<qint64> employeeId;  // below 1: no technician asked for
  OptionalText ename;
  std::optional<qint64> serviceId;
  OptionalText sname;
  std::optional<double> count;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<qint64> priority;
  std::optional<qint64> customerIndex;
  std::optional<qint64> totalEmployeeCount;
  std::optional<Money> oncePrice;
  std::optional<Money> halfPrice;
  std::optional<QList<OnceCardInfoEntity>> onceCardInfos;
  // Client only: the customer's remaining once-card counts by service id, and whether the
  // customer's card is a once card.
  QHash<qint64, double> onceCardCounts;
  std::optional<bool> onceCardCustomer;
};

struct ReservationEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ReservationEntity)
  // Sets a field by name for generic page code; false (nothing changed) for another key
  // or a value of another type. Keys: `remark`, `cdate`, `description`, `name`.
  bool setByName(const QString& key, const Json& value);


  OptionalText name;
  OptionalText tel;
  OptionalText remark;
  std::optional<qint64> serviceId;
  OptionalText sname;
  std::optional<qint64> customerId;
  std::optional<qint64> employeeId;
  OptionalText ename;
  std::optional<qint64> cdate;
  qint64 vdate = 0;  // arrival time
  std::optional<double> times;
  std::optional<qint64> customerCount;
  std::optional<qint64> opId;
  OptionalText oper;
  std::optional<ReservSrc> rs;
  std::optional<ReservState> state;
  OptionalText shopName;
  OptionalText shopImg;
  std::optional<bool> remind;
  OptionalText statusNote;
  OptionalText dataJson;
  OptionalText md5Info;
  std::optional<bool> addBusyTime;
  std::optional<qint64> addFreeTime;
  std::optional<bool> commentable;
  std::optional<bool> commented;
  std::optional<qint64> payId;
  OptionalText payRecordObj;
  std::optional<bool> pay;
  std::optional<WxhPayType> payType;
  std::optional<Money> payMoney;
  std::optional<Money> realMoney;
  std::optional<Money> bonusMoney;
  std::optional<Money> couponMoney;
  OptionalText useCoupon;
  OptionalText payFailReason;
  OptionalText refundReason;
  std::optional<bool> waitRefund;
  OptionalText refuseReason;
  std::optional<qint64> consumeId;
  std::optional<bool> forceState;
  std::optional<bool> onceCard;
  OptionalText address;
  OptionalText rsDesc;
  OptionalText payTypeDesc;
  std::optional<WxReservState> wxReservState;
  std::optional<qint64> storeId;
  QList<ReservationDataEntity> data;
  OptionalText stateDesc;
  OptionalText reservDataDescription;

  // Sets the state here and on the session's reminder copy of this reservation.
  void updateState(ReservState newState);
  QString getItem() const override;
  QString getDescription() const override { return findViewDescription(); }
  QString findViewDescription() const;
  QString findPayInfoOther() const;
  QString findReservDataDescription() const;
  QString findReservaServiceData() const;
};

// One preset reason for refusing a reservation.
struct ReservationRefuse : BaseItemEntity {
  TALLORA_ITEM_RECORD(ReservationRefuse)
};

}  // namespace tallora
