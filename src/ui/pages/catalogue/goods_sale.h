#pragma once

// The goods-sale counter's arithmetic without widgets: the stock check of a line, the
// repricing of the lines at a card type, the totals, the sellers' commissions and the
// expense record "api/expense/sell.do" takes, and the offer of a short member balance.
// Amounts are Money; commissions are computed unrounded and travel as texts with four decimals.

#include <QList>
#include <QString>

#include "core/entity/json.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/pages/checkout/consume_checkout.h"

namespace tallora::goods_sale {

// Whether the stock the line was picked with (`totalCount`) covers its count with the other
// lines of the same goods; the line at `replacing` (the one edited) is counted once.
bool stockCovers(const QList<SupplyExpenseEntity>& lines, const SupplyExpenseEntity& line, int replacing = -1);
// What of that stock the other lines leave for the line (0 at least).
qint64 stockLeft(const QList<SupplyExpenseEntity>& lines, const SupplyExpenseEntity& line, int replacing = -1);

// The card type of customers without a card (`readonly` 1); 0 when there is none.
qint64 walkInGradeId();
// The lines at a card type's cached goods prices: `price` and `shouldPay` = count × price;
// lines of goods without a price row keep theirs.
void applyGradePrices(QList<SupplyExpenseEntity>& lines, qint64 gradeId);
// The points of a line at a card type: count × the goods' points there (0 without a row).
qint64 linePoints(const SupplyExpenseEntity& line, qint64 gradeId);

Money amountDue(const QList<SupplyExpenseEntity>& lines);
qint64 pointsDue(const QList<SupplyExpenseEntity>& lines);
// A walk-in's real pay: the amount due at the payment type's ratio (cash and a type without
// one pay it whole), to the fen.
Money walkInRealPay(Money due, const PaymentEntity& payment);

// "20.0000", "1.8750": four decimals of the value, not of its fen.
QString commissionText(double value);
// The seller's commission of a line, unrounded: none without a seller; per unit for a fixed
// amount, or the percentage of the line's money (of its share of the real pay when `byRealPay`).
double lineCommission(const SupplyExpenseEntity& line, Money due, Money realPay, bool byRealPay);
// The `supplyExpenses` of a money sale, in line order.
Json saleLines(const QList<SupplyExpenseEntity>& lines, Money due, Money realPay, bool byRealPay);
// The `supplyExpenses` of a points sale.
Json pointsLines(const QList<SupplyExpenseEntity>& lines);
// The expense record of a points sale.
Json pointsExpense(const QList<SupplyExpenseEntity>& lines, qint64 points, const QString& remark);

// The name of a payment with "支付" behind it, unless it ends so already.
QString payLabel(const QString& name);
// "会员余额不足，请选择" … and its buttons.
ShortBalanceOffer shortBalanceOffer(bool rechargeable, bool debtAllowed);
// The card types that may be recharged: normal and discount cards.
bool rechargeable(const CustomerEntity& member);
// The receipt's copy of the lines.
Json receiptLines(const QList<SupplyExpenseEntity>& lines);

}  // namespace tallora::goods_sale
