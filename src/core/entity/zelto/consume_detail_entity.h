/*
 * Holds the data of one service line and declares the texts built from it. ConsumeEntity keeps a
 * list of these lines and reads them directly for its own summaries. Numbers without a default are
 * optional, and the texts decide themselves how a missing one reads.
 */
#pragma once

// One service line of a bill.

#include <QList>
#include <QMap>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct ConsumeDetailEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ConsumeDetailEntity)
  std::optional<qint64> storeId;
  // Groups the lines of a bill in ConsumeEntity::getSerSeviceInfo and is the key used to read
  // settleInfo.
  qint64 serviceId = 0;
  OptionalText sname;
  OptionalText person;
  // The bill texts look the name up by this id first and use ename only if that finds nothing.
  qint64 employeeId = 0;
  OptionalText ename;
  std::optional<qint64> customerId;
  OptionalText cname;
  double serviceCount = 0.0;
  std::optional<double> hours;
  std::optional<Money> fixDeduct;
  // A value above zero selects the wording with amounts in findConsumeDescriptionWithPayRemark.
  std::optional<Money> shouldPay;
  Money realPay;
  std::optional<Money> realMoney;
  std::optional<Money> csMoney;
  std::optional<Money> benefit;
  qint64 points = 0;
  std::optional<qint64> cdate;
  std::optional<AssignType> assignType;
  std::optional<qint64> flag;
  OptionalText shopName;
  std::optional<Money> oncePrice;
  std::optional<Money> halfPrice;
  bool notUseOnceCard = false;
  std::optional<qint64> onceCardCount;  // tenths taken from once-card items
  std::optional<qint64> onceCardTime;
  OptionalText onceCardInfos;  // items text of the items the line used
  OptionalText payRemark;
  // Names a referrer only when positive.
  std::optional<qint64> saleId;
  Box<EmployeeItemEntity> serviceEmployee;
  std::optional<QList<ServiceRecordAssigns>> assigns;
  Money stMoney;
  std::optional<qint64> boosId;
  std::optional<ValidState> vs;
  OptionalText type;
  std::optional<qint64> settleId;
  qint64 lastServiceId = 0;

  // Not on the wire.
  QMap<qint64, double> onceCardBalance;  // service id → remaining once-card times
  // A service without an entry reads as a default Money, because the lookup uses QMap::value.
  QMap<qint64, Money> settleInfo;        // service id → settle amount per time

  QString getDescription() const override;
  QList<OnceCardInfoEntity> findOnceCardInfo() const;
  QString findConsumeItem() const;
  QString findConsumeDescriptionWithPayRemark(int type) const;
  QString findConsumeOnceCardDescription() const;
  QString consumeDetailItem() const;
  QString consumeDetailItemDescription() const;
};

}  // namespace tallora
