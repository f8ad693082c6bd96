#pragma once

// The store server's business audit of a period: the whole store's figures with one entry
// per payment type, cashier, once-card type and stored-value card type, the text lines of
// the business status report built from them, and the money-flow day of the same audit.
//
// Amounts are yuan on the wire, except the salary total, the once-card recharges and the
// once-card prices (whole fen) and the once-card uses (tenths of a time).

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/generic_items.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/keyed_map.h"
#include "core/entity/zelto/once_card_info_entity.h"

namespace tallora {

// The figures of one payment type.
struct AuditPaymentEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditPaymentEntity)
  std::optional<qint64> month;  // yyyyMM
  OptionalText name;
  std::optional<qint64> paymentId;  // -2: a member's stored-value card
  std::optional<double> times;
  std::optional<Money> total;
  Money consume;
  Money realMoney;  // principal part of `consume`; the rest is card bonus
  std::optional<Money> secondaryConsume;
  std::optional<Money> pointConsume;
  std::optional<Money> pointSell;
  std::optional<Money> charge;
  std::optional<Money> memberFee;
  std::optional<Money> change;
  std::optional<Money> deleted;  // "delete": card returns, its absolute value counts
  std::optional<Money> chargeBack;
  std::optional<Money> consumeBack;
  std::optional<Money> repayCharge;
  std::optional<Money> repayConsume;
  Money sell;
  Money realSell;
  std::optional<Money> secondarySell;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<Money> mpWxPayMoney;
  std::optional<Money> mpWxCardMoney;
  std::optional<Money> wxhWxPayMoney;
  std::optional<Money> wxhWxCardMoney;
  std::optional<Money> paymentFee;
  std::optional<qint64> storeId;
};

// The figures of one cashier.
struct CashierBusinessEntity {
  TALLORA_RECORD(CashierBusinessEntity)
  Box<EmployeeItemEntity> operator_;
  std::optional<Money> receipt_money;
  std::optional<Money> consume_money;
  std::optional<Money> income_money;
  std::optional<Money> expense_money;
  std::optional<Money> balance_money;
  std::optional<Money> profit_money;
  std::optional<qint64> storeId;
};

// The figures of one once-card type.
struct OnceCardBusinessEntity {
  TALLORA_RECORD(OnceCardBusinessEntity)
  Box<CustomerGradeEntity> grade;
  std::optional<Money> recharge_money;  // whole fen on the wire
  std::optional<QList<OnceCardInfoEntity>> consume_infos;

  // Uses in tenths of a time.
  qint64 uses() const;
  // The value of the uses: Σ price (fen) × uses (tenths) ÷ 10, rounded once.
  Money value() const;
  // Σ price × uses (tenths): ten times the value, unrounded.
  Money tenfoldValue() const;
};

// The figures of one stored-value card type (kept and written back, not shown).
struct NormalCardBusinessEntity {
  TALLORA_RECORD(NormalCardBusinessEntity)
  Box<CustomerGradeEntity> grade;
  std::optional<double> recharge_money;
  std::optional<double> bonus_money;
};

// The store's audit of one period.
struct AuditBusinessEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AuditBusinessEntity)
  std::optional<QList<AuditPaymentEntity>> payments;
  std::optional<QList<IdNameValueEntity>> gradeCount;
  std::optional<QList<IdNameValueEntity>> actionCount;  // DELETE, BACKMONEY, UNLOSS, LOSS
  std::optional<QList<BalanceEntity>> balances;
  std::optional<QList<CashierBusinessEntity>> cashierBuinesses;
  std::optional<QList<FinalListItemEntity>> totalSums;
  std::optional<QList<OnceCardBusinessEntity>> onceCardBusinesses;
  std::optional<QList<NormalCardBusinessEntity>> normalCardBusinesses;
  std::optional<qint64> month;
  Money shouldPay;
  Money realPay;
  Money sellShouldPay;
  Money sellRealPay;
  std::optional<double> serviceCount;
  std::optional<double> serviceHour;
  std::optional<Money> chargeOwe;
  std::optional<Money> consumeOwe;
  std::optional<Money> chargeback;
  std::optional<Money> consumeback;
  std::optional<Money> customerchargeback;
  std::optional<Money> customerconsumeback;
  std::optional<qint64> chargeCount;
  std::optional<Money> chargeMoney;
  std::optional<Money> chargeBonus;
  std::optional<qint64> newCustomerCount;
  std::optional<double> appointServiceCount;
  std::optional<double> appointServiceHour;
  std::optional<double> tempServiceCount;
  std::optional<double> tempServiceHour;
  std::optional<double> addServiceCount;
  std::optional<double> addServiceHour;
  std::optional<double> addWorkCount;
  std::optional<double> addWorkHour;
  std::optional<double> conditionServiceCount;
  std::optional<double> conditionServiceHour;
  std::optional<double> queueServiceCount;
  std::optional<double> queueServiceHour;
  std::optional<Money> deduct;
  std::optional<Money> chargeDeduct;
  std::optional<Money> cardDeduct;
  std::optional<Money> sellDeductSalary;
  std::optional<qint64> chargeAwardPoints;
  std::optional<qint64> consumeAwardPoints;
  std::optional<qint64> paybackAwardPoints;
  std::optional<qint64> consumePayPoints;
  std::optional<qint64> changePayPoints;
  std::optional<qint64> startDate;
  std::optional<qint64> endDate;
  std::optional<Money> memberFee;
  std::optional<qint64> memberFeeCount;
  std::optional<Money> expreseBuyTotalMoney;
  std::optional<Money> salaryTotalMoney;  // whole fen on the wire
  std::optional<Money> salaryPreTotalMoney;
  std::optional<qint64> storeId;
};

// One business day of the money flow, or the total row the client puts first.
struct StatusDayValueEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(StatusDayValueEntity)
  std::optional<qint64> storeId;
  OptionalText date;
  OptionalText time;
  std::optional<qint64> count;  // customer visits
  std::optional<Money> allSale;
  std::optional<Money> serviceSale;
  std::optional<Money> supplySale;
  // One entry per payment type, in the answer's order; `item` reads "现金：100元".
  KeyedMap<AuditPaymentEntity> payments;
  bool isTotal = false;  // client only

  // The total row of the days: sums of visits and sales, one payment entry per key in
  // first-seen order with its summed amount, and the sales total as the sum of those.
  static StatusDayValueEntity totalOf(const QList<StatusDayValueEntity>& days);
  // The amount of a payment text "name：amount元"; 0 for a text of another form.
  static Money amountOfItem(const std::optional<QString>& item);

  QString getItem() const override;
  QString getDescription() const override;
};

}  // namespace tallora
