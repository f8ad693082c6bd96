/*
 * Computes what goods lines cost in money or points and builds their JSON for the server and the
 * receipt. Unit prices and points come from the session's price table through one lookup by card
 * type and goods. The totals add up the shouldPay and points stored on the lines and look up no
 * price, so repricing has to come first. No state is kept here, but the results follow the
 * GlobalInfo caches as they are at the call.
 */
#include "ui/pages/catalogue/goods_sale.h"

#include <algorithm>
#include <cmath>

#include "core/global/global_info.h"

namespace tallora::goods_sale {

namespace {

// Goes on to the next entry of the same card type when one lacks the goods. The result points into
// the cached table, so use it before goodPrices changes. Null means there is no row.
const GradeGoodPricePriceGradeQueries* rowOf(qint64 gradeId, qint64 goodId) {
  for (const GradeGoodPriceEntity& e : GlobalInfo::goodPrices) {
    if (e.gradeId != gradeId || !e.priceGradeQueries) continue;
    for (const GradeGoodPricePriceGradeQueries& q : *e.priceGradeQueries)
      if (q.pid == goodId) return &q;
  }
  return nullptr;
}

// A missing seller and the id 0 both become JSON null.
Json sellerOf(const SupplyExpenseEntity& line) {
  const qint64 id = line.employeeId.value_or(0);
  return id != 0 ? Json(id) : Json();
}

}  // namespace

// Example: of a stock of 10, other lines of the same goods with 3 and 4 leave 3; when the line
// with 4 is the one being edited, 7 are left. The default -1 matches no index, so every line
// counts. Lines that take more than the stock give 0, not a negative number.
qint64 stockLeft(const QList<SupplyExpenseEntity>& lines, const SupplyExpenseEntity& line, int replacing) {
  qint64 left = line.totalCount.value_or(0);
  for (int i = 0; i < lines.size(); ++i)
    if (i != replacing && lines[i].goodId == line.goodId) left -= lines[i].goodCount.value_or(0);
  return std::max<qint64>(left, 0);
}

bool stockCovers(const QList<SupplyExpenseEntity>& lines, const SupplyExpenseEntity& line, int replacing) {
  return line.goodCount.value_or(0) <= stockLeft(lines, line, replacing);
}

qint64 walkInGradeId() {
  for (const CustomerGradeEntity& g : GlobalInfo::grades)
    if (g.readonly.value_or(0) == 1) return g.id.value_or(0);
  return 0;
}

void applyGradePrices(QList<SupplyExpenseEntity>& lines, qint64 gradeId) {
  for (SupplyExpenseEntity& l : lines) {
    const GradeGoodPricePriceGradeQueries* row = rowOf(gradeId, l.goodId.value_or(0));
    if (!row) continue;
    // A row without a price sets the line to 0; only a missing row leaves it alone. At 25.50 a
    // count of 3 makes shouldPay 76.50.
    const Money price = row->price.value_or(Money());
    l.price = price;
    l.shouldPay = price * l.goodCount.value_or(0);
  }
}

qint64 linePoints(const SupplyExpenseEntity& line, qint64 gradeId) {
  const GradeGoodPricePriceGradeQueries* row = rowOf(gradeId, line.goodId.value_or(0));
  // A missing count is taken as 1: goods at 100 points give 100, and 300 with a count of 3.
  return row ? row->points.value_or(0) * line.goodCount.value_or(1) : 0;
}

Money amountDue(const QList<SupplyExpenseEntity>& lines) {
  Money total;
  for (const SupplyExpenseEntity& l : lines) total += l.shouldPay.value_or(Money());
  return total;
}

qint64 pointsDue(const QList<SupplyExpenseEntity>& lines) {
  qint64 total = 0;
  for (const SupplyExpenseEntity& l : lines) total += l.points.value_or(0);
  return total;
}

Money walkInRealPay(Money due, const PaymentEntity& payment) {
  // The id -1 skips the ratio altogether. For others the ratio is a percentage, 100 when missing:
  // 80.00 at 95 makes 76.00.
  if (payment.id.value_or(0) == -1) return due;
  return Money::fromYuan(due.toYuan() * payment.ratio.value_or(100.0) / 100.0);
}

QString commissionText(double value) {
  // Four decimals of the value as computed; no "-0.0000" for a value that rounds to nothing.
  const double shown = std::round(value * 10000.0) / 10000.0;
  // A value such as -0.00001 rounds to negative zero, which compares equal to 0.0 and is replaced
  // by plain zero: "0.0000".
  return QString::number(shown == 0.0 ? 0.0 : shown, 'f', 4);
}

double lineCommission(const SupplyExpenseEntity& line, Money due, Money realPay, bool byRealPay) {
  if (line.employeeId.value_or(0) == 0) return 0.0;
  return ConsumeCheckout::goodsCommissionValue(line.goodId.value_or(0), line.goodCount.value_or(0),
                                               line.shouldPay.value_or(Money()), due, realPay, byRealPay);
}

Json saleLines(const QList<SupplyExpenseEntity>& lines, Money due, Money realPay, bool byRealPay) {
  Json out = Json::array();
  for (const SupplyExpenseEntity& l : lines) {
    Json j = Json::object();
    // A line without a seller is sent with "0.0000" here and null as its employeeId.
    j["commission"] = commissionText(lineCommission(l, due, realPay, byRealPay)).toStdString();
    j["employeeId"] = sellerOf(l);
    j["goodCount"] = l.goodCount.value_or(0);
    j["goodId"] = l.goodId.value_or(0);
    j["points"] = 0;
    out.push_back(std::move(j));
  }
  return out;
}

Json pointsLines(const QList<SupplyExpenseEntity>& lines) {
  Json out = Json::array();
  for (const SupplyExpenseEntity& l : lines) {
    Json j = Json::object();
    j["employeeId"] = sellerOf(l);
    j["goodCount"] = l.goodCount.value_or(0);
    j["goodId"] = l.goodId.value_or(0);
    j["points"] = l.points.value_or(0);
    out.push_back(std::move(j));
  }
  return out;
}

// The money fields are all 0 and the whole price is in pointPaymentValue. It comes from the caller
// and is not summed again from the lines.
Json pointsExpense(const QList<SupplyExpenseEntity>& lines, qint64 points, const QString& remark) {
  Json e = Json::object();
  e["majorPaymentId"] = -2;
  e["majorPaymentValue"] = 0;
  e["pointPaymentValue"] = points;
  e["remark"] = remark.toStdString();
  e["secondaryPaymentId"] = 0;
  e["secondaryPaymentValue"] = 0;
  e["shouldPay"] = 0;
  e["supplyExpenses"] = pointsLines(lines);
  return e;
}

QString payLabel(const QString& name) {
  // "现金" becomes "现金支付", while "现金支付" stays as it is.
  return name.endsWith(QStringLiteral("支付")) ? name : name + QStringLiteral("支付");
}

// buttons and choices are filled in step, so the index of a pressed button finds its choice.
// Without recharge but with debt allowed, index 0 is MakeUp and index 1 is Debt.
ShortBalanceOffer shortBalanceOffer(bool canRecharge, bool debtAllowed) {
  ShortBalanceOffer o;
  o.message = QStringLiteral("会员余额不足，请选择") + (canRecharge ? QStringLiteral("充值或") : QString()) +
              QStringLiteral("补差价结账") + (debtAllowed ? QStringLiteral("或欠费结账") : QString());
  if (canRecharge) {
    o.buttons << QStringLiteral("充值");
    o.choices << ShortBalanceChoice::Recharge;
  }
  o.buttons << QStringLiteral("补差价结账");
  o.choices << ShortBalanceChoice::MakeUp;
  if (debtAllowed) {
    o.buttons << QStringLiteral("欠费结账");
    o.choices << ShortBalanceChoice::Debt;
  }
  return o;
}

bool rechargeable(const CustomerEntity& member) {
  // A member without a grade, or a grade without a card type, leaves this empty; an empty optional
  // equals neither type, so the answer is false.
  const std::optional<CardType> kind = member.grade ? member.grade->cardType : std::nullopt;
  return kind == CardType::NORMAL || kind == CardType::DISCOUNT_CARD;
}

Json receiptLines(const QList<SupplyExpenseEntity>& lines) {
  Json out = Json::array();
  for (const SupplyExpenseEntity& l : lines) {
    // Goes through JSON to carry over the fields that both types know by the same key; the name is
    // set afterwards so that it replaces whatever came with them.
    SupplyDetailEntity d = SupplyDetailEntity::fromJson(l.toJson());
    d.gname = l.findGname();  // the name the counter shows for the line
    out.push_back(d.toJson());
  }
  return out;
}

}  // namespace tallora::goods_sale
