#pragma once

// One entry of a member's account log, with the texts and grid cells of every view kind.

#include <QList>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/zelto.h"

namespace tallora {

struct SecureLogEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SecureLogEntity)
  std::optional<qint64> storeId;
  Box<EmployeeItemEntity> operator_;
  OptionalText operatorName;
  Box<CustomerEntity> customer;  // none for a non-member
  OptionalText serialOld;
  OptionalText serialNew;
  std::optional<Money> fee0;
  std::optional<Money> fee1;
  std::optional<Money> fee2;
  std::optional<Money> fee3;
  std::optional<Money> fee4;
  std::optional<Money> fee5;
  std::optional<qint64> fee6;
  std::optional<qint64> fee7;
  OptionalText fee8;
  std::optional<Money> transMoney;
  OptionalText targetSerial;
  OptionalText targetName;
  std::optional<qint64> consumeId;
  std::optional<qint64> sellId;
  std::optional<qint64> orderId;
  std::optional<CustomerActionType> action;
  std::optional<qint64> paymentId;
  OptionalText paymentName;
  OptionalText remark;
  std::optional<qint64> cdate;
  OptionalText shopName;
  OptionalText cdateDesc;
  OptionalText wxhDiaplayName;
  OptionalText console;
  OptionalText data;
  OptionalText consume;
  OptionalText type;
  std::optional<QList<QString>> transferPrintData;
  // Client only: how many entries the server's totals entry sums up.
  std::optional<qint64> entryCount;

  QString findPaymentName() const;
  QString findDescContent(bool showAction = true) const;
  QString findRechargeRealContent() const;
  QString getCustomerRecharge() const;
  QString findFixDescription() const;
  QString getDescription() const override { return findFixDescription(); }
  QString getTitle() const;
  QString getCreateCardTitle() const;
  QString getCRDetailItem() const;
  QString getCRDetailDs() const;
  // The cells of a recharge-and-consumption detail row, whatever the view kind.
  QHash<QString, QString> crDetailCells() const;
  QString getItem() const override;
};

}  // namespace tallora
