#pragma once

// Rows of the service-record search (totals of one service split by assign type) and of the
// service pick list with a check mark.

#include <QList>
#include <QStringList>
#include <optional>

#include "core/entity/base_item_entity.h"

namespace tallora {

struct ServiceItemEntity;

// One assign type's share of a service row (or of a bill line).
struct ServiceRecordAssigns {
  TALLORA_RECORD(ServiceRecordAssigns)
  OptionalText assignType;  // an AssignType name
  std::optional<double> count;
  std::optional<double> hour;
};

struct ServiceRecordEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ServiceRecordEntity)
  std::optional<qint64> storeId;
  std::optional<qint64> serviceId;
  OptionalText sname;
  std::optional<qint64> employeeId;
  std::optional<qint64> customerId;
  double serviceCount = 0;
  double hours = 0;
  std::optional<Money> fixDeduct;
  Money shouldPay;
  Money realPay;
  std::optional<Money> realMoney;
  std::optional<Money> csMoney;
  std::optional<Money> benefit;
  std::optional<qint64> points;
  OptionalText assignType;
  std::optional<qint64> flag;       // 0 main item, else sub-item; none on the total rows
  OptionalText criteria;
  QList<ServiceRecordAssigns> assigns;

  // The times and clocks of one assign type: "3次3.5钟".
  QString getValue(const QString& assignTypeName) const;
  QString getItem() const override;
  QString getDescription() const override;
};

// A service with a check mark (the services a time card covers).
struct ServiceCheckEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(ServiceCheckEntity)
  QString name;
  bool checked = false;

  // The row of a cached service, ticked when `chosenIds` holds its id's text.
  static ServiceCheckEntity fromService(const ServiceItemEntity& service, const QStringList& chosenIds);
};

}  // namespace tallora
