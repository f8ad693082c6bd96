#pragma once

// Goods sales (with their lines) and the goods lines of a purchase or sale, which also serve
// as the store's stock rows. The JSON key "operator" is held in `operator_` (a C++ keyword).

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/enums/card_type.h"
#include "core/enums/zelto.h"

namespace tallora {

// One line of a goods sale.
struct SupplyDetailEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SupplyDetailEntity)
  std::optional<qint64> storeId;
  Box<EmployeeItemEntity> operator_;
  std::optional<Money> benefit;
  qint64 goodId = 0;
  OptionalText gname;
  qint64 goodCount = 0;
  std::optional<qint64> totalCount;
  std::optional<Money> price;
  std::optional<qint64> paymentId;
  qint64 employeeId = 0;
  OptionalText ename;
  std::optional<Money> commission;
  std::optional<qint64> cdate;
  OptionalText remark;
  std::optional<SupplyExpenseType> type;
  std::optional<Money> shouldPay;
  std::optional<Money> realPay;
  std::optional<Money> csMoney;
  std::optional<Money> debt;
  OptionalText payRemark;
  qint64 points = 0;

  QString getItem() const override;
  // The goods name; a line without seller gets the seller "未指定" first.
  QString getEmpItem();
  QString getDescription() const override;
  QString findConsumeWithPayRemarkDescription(int kind) const;
};

// One goods sale.
struct SupplyEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SupplyEntity)
  std::optional<qint64> storeId;
  Box<EmployeeItemEntity> operator_;
  std::optional<qint64> majorPaymentId;
  std::optional<Money> majorPaymentValue;
  std::optional<qint64> secondaryPaymentId;
  std::optional<Money> secondaryPaymentValue;
  std::optional<qint64> pointPaymentValue;  // 1 or more: paid in points
  std::optional<qint64> points;
  std::optional<Money> realMoney;
  std::optional<Money> csMoney;
  std::optional<Money> moneyAfterConsume;
  std::optional<qint64> pointsAfterConsume;
  Money debt;
  std::optional<Money> shouldPay;
  std::optional<CardType> pointGrade;
  OptionalText secondaryPaymentName;
  std::optional<qint64> customerId;
  OptionalText cname;
  OptionalText serial;
  std::optional<qint64> cdate;
  OptionalText remark;
  OptionalText console;
  std::optional<qint64> gradeId;
  OptionalText gradeName;
  std::optional<ValidState> vs;
  QList<SupplyDetailEntity> supplyExpenses;

  QString getContent() const;
  QString getItem() const override;
  QString getDescription() const override;
  // The price (points) of a goods item for this sale's grade: the last matching row of the
  // session's goods prices; 0 when none matches, nothing when that row has none.
  std::optional<Money> getPrice(qint64 goodId) const;
  std::optional<qint64> getPoints(qint64 goodId) const;
  QString findMajorPaymentName() const;
  QString findSecondaryPaymentName() const;
};

// A goods line of a purchase or sale, or a stock row of a goods item.
struct SupplyExpenseEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(SupplyExpenseEntity)
  std::optional<qint64> storeId;
  Box<EmployeeItemEntity> operator_;
  std::optional<qint64> goodId;
  OptionalText gname;
  OptionalText console;
  std::optional<qint64> goodCount;
  std::optional<qint64> totalCount;
  std::optional<Money> price;
  std::optional<qint64> paymentId;
  std::optional<qint64> employeeId;
  std::optional<qint64> gradeId;
  std::optional<double> commission;  // yuan, or percent by `commType`
  std::optional<qint64> cdate;
  OptionalText remark;
  std::optional<Money> shouldPay;
  std::optional<Money> realPay;
  std::optional<Money> csMoney;
  std::optional<Money> debt;
  std::optional<qint64> commType;  // 0 amount in yuan, else percentage
  std::optional<qint64> points;
  bool checked = false;

  // A new stock row for a catalogue goods item.
  static SupplyExpenseEntity withItem(const std::optional<QString>& gname,
                                      std::optional<double> commission,
                                      const std::optional<QString>& remark, qint64 commType);
  QString findGname() const;
  QString getItem() const override { return findGname(); }
  // The average purchase price as money: "0元" before the first purchase.
  QString averagePriceText() const;
  QString findStoreGoodsTitle() const;
  QString findStoreGoodsDescription() const;
  QString getDescription() const override;
};

}  // namespace tallora
