/*
 * Converts goods sales, their lines and stock rows to and from JSON, and builds the Chinese texts
 * that lists and details show for them. A `SupplyEntity` owns its `SupplyDetailEntity` lines and
 * sums them up by goods item, while `SupplyExpenseEntity` stands alone as a purchase line or stock
 * row. Records mostly hold ids, so names of payments, stores and goods, and the prices per grade,
 * are looked up in the session's `RecordContext` at the moment of the call. The same record can
 * therefore read differently once that session data changes. Missing values are replaced by a
 * default text or zero, or their part is left out.
 */
#include "core/entity/zelto/supply_entity.h"

#include "core/entity/zelto/lenient_list.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(SupplyDetailEntity,
  c.field("id", &SupplyDetailEntity::id)
   .field("storeId", &SupplyDetailEntity::storeId)
   .field("operator", &SupplyDetailEntity::operator_)
   .field("benefit", &SupplyDetailEntity::benefit)
   .field("goodId", &SupplyDetailEntity::goodId)
   .field("gname", &SupplyDetailEntity::gname)
   .field("goodCount", &SupplyDetailEntity::goodCount)
   .field("totalCount", &SupplyDetailEntity::totalCount)
   .field("price", &SupplyDetailEntity::price)
   .field("paymentId", &SupplyDetailEntity::paymentId)
   .field("employeeId", &SupplyDetailEntity::employeeId)
   .field("ename", &SupplyDetailEntity::ename)
   .field("commission", &SupplyDetailEntity::commission)
   .field("cdate", &SupplyDetailEntity::cdate)
   .field("remark", &SupplyDetailEntity::remark)
   .field("type", &SupplyDetailEntity::type)
   .field("shouldPay", &SupplyDetailEntity::shouldPay)
   .field("realPay", &SupplyDetailEntity::realPay)
   .field("csMoney", &SupplyDetailEntity::csMoney)
   .field("debt", &SupplyDetailEntity::debt)
   .field("item", &SupplyDetailEntity::item)
   .field("description", &SupplyDetailEntity::description)
   .field("payRemark", &SupplyDetailEntity::payRemark)
   .field("points", &SupplyDetailEntity::points);
)

TALLORA_RECORD_CODEC(SupplyEntity,
  c.field("id", &SupplyEntity::id)
   .field("storeId", &SupplyEntity::storeId)
   .field("operator", &SupplyEntity::operator_)
   .field("majorPaymentId", &SupplyEntity::majorPaymentId)
   .field("majorPaymentValue", &SupplyEntity::majorPaymentValue)
   .field("secondaryPaymentId", &SupplyEntity::secondaryPaymentId)
   .field("secondaryPaymentValue", &SupplyEntity::secondaryPaymentValue)
   .field("pointPaymentValue", &SupplyEntity::pointPaymentValue)
   .field("points", &SupplyEntity::points)
   .field("realMoney", &SupplyEntity::realMoney)
   .field("csMoney", &SupplyEntity::csMoney)
   .field("moneyAfterConsume", &SupplyEntity::moneyAfterConsume)
   .field("pointsAfterConsume", &SupplyEntity::pointsAfterConsume)
   .field("debt", &SupplyEntity::debt)
   .field("shouldPay", &SupplyEntity::shouldPay)
   .field("pointGrade", &SupplyEntity::pointGrade)
   .field("secondaryPaymentName", &SupplyEntity::secondaryPaymentName)
   .field("customerId", &SupplyEntity::customerId)
   .field("cname", &SupplyEntity::cname)
   .field("serial", &SupplyEntity::serial)
   .field("cdate", &SupplyEntity::cdate)
   .field("remark", &SupplyEntity::remark)
   .field("console", &SupplyEntity::console)
   .field("gradeId", &SupplyEntity::gradeId)
   .field("gradeName", &SupplyEntity::gradeName)
   .field("item", &SupplyEntity::item)
   .field("description", &SupplyEntity::description)
   .field("vs", &SupplyEntity::vs)
   // A broken list of lines leaves the sale without lines; the other keys still decode.
   .custom("supplyExpenses",
       [](SupplyEntity& s, const Json& v) {
         s.supplyExpenses = lenientList<SupplyDetailEntity>(v, "supplyExpenses").value_or(
             QList<SupplyDetailEntity>());
       },
       [](const SupplyEntity& s) { return toJsonValue(s.supplyExpenses); });
)

TALLORA_RECORD_CODEC(SupplyExpenseEntity,
  c.field("item", &SupplyExpenseEntity::item)
   .field("description", &SupplyExpenseEntity::description)
   .field("id", &SupplyExpenseEntity::id)
   .field("storeId", &SupplyExpenseEntity::storeId)
   .field("operator", &SupplyExpenseEntity::operator_)
   .field("goodId", &SupplyExpenseEntity::goodId)
   .field("gname", &SupplyExpenseEntity::gname)
   .field("console", &SupplyExpenseEntity::console)
   .field("goodCount", &SupplyExpenseEntity::goodCount)
   .field("totalCount", &SupplyExpenseEntity::totalCount)
   .field("price", &SupplyExpenseEntity::price)
   .field("paymentId", &SupplyExpenseEntity::paymentId)
   .field("employeeId", &SupplyExpenseEntity::employeeId)
   .field("gradeId", &SupplyExpenseEntity::gradeId)
   .field("commission", &SupplyExpenseEntity::commission)
   .field("cdate", &SupplyExpenseEntity::cdate)
   .field("remark", &SupplyExpenseEntity::remark)
   .field("shouldPay", &SupplyExpenseEntity::shouldPay)
   .field("realPay", &SupplyExpenseEntity::realPay)
   .field("csMoney", &SupplyExpenseEntity::csMoney)
   .field("debt", &SupplyExpenseEntity::debt)
   .field("commType", &SupplyExpenseEntity::commType)
   .field("points", &SupplyExpenseEntity::points)
   .field("checked", &SupplyExpenseEntity::checked);
)

namespace {

using recordText::kComma;
const QString kSaleTime = QStringLiteral("yyyy年MM月dd日 HH:mm:ss");

// A missing date is passed on as 0, so the formatter always receives a number.
QString saleTime(const std::optional<qint64>& cdate) { return intEx::toTime(cdate.value_or(0), kSaleTime); }

// A payment method's name for a text: "支付" added unless it ends in it already. The
// session's record itself keeps its name.
QString paymentText(const QString& name) { return StringEx::removeEndSuffix(name) + QStringLiteral("支付"); }

// A missing store id is looked up as 0; callers test the result for being empty before they add
// it.
QString storeName(const std::optional<qint64>& storeId) {
  return RecordContext::instance().findStoreNameById(storeId.value_or(0));
}

}  // namespace

// --- SupplyDetailEntity

QString SupplyDetailEntity::getItem() const {
  return StringEx::toStrWithComma(gname) + QStringLiteral("销售数量") + QString::number(goodCount);
}

QString SupplyDetailEntity::getEmpItem() {
  // This changes the line itself: from then on `getDescription` shows "未指定" as the seller, and
  // encoding the line writes it under `ename`. Call it on a copy if the line must stay as it was
  // received.
  if (!ename) ename = QStringLiteral("未指定");
  return gname.value_or(QString());
}

QString SupplyDetailEntity::getDescription() const {
  QString out;
  // A payment that the session does not know, or that has no name, drops this part together with
  // its separator.
  if (const auto p = RecordContext::instance().findPayment(paymentId.value_or(0)); p && p->name)
    out += paymentText(*p->name) + QStringLiteral("，\n");
  out += QStringLiteral("销售人员：") + ename.value_or(QString()) + QStringLiteral("，\n销售数量") +
         QString::number(goodCount);
  // The seller's commission only for those who may see commissions.
  if (commissionVisible()) out += QStringLiteral("，\n销售提成：") + doubleEx::toMoney(commission);
  out += QStringLiteral("，\n");
  const QString store = storeName(storeId);
  // Leaves out the whole store line when no name is found, so that no empty line appears.
  if (!store.isEmpty()) out += store + QStringLiteral("，\n");
  return out + saleTime(cdate);
}

QString SupplyDetailEntity::findConsumeWithPayRemarkDescription(int kind) const {
  // A line without a payment remark counts as sold at "原价". The seller's default is put into the
  // text only, unlike in `getEmpItem`, which stores it.
  QString out = QStringLiteral("应收") + doubleEx::toMoney(shouldPay) + QStringLiteral("，实收") +
                doubleEx::toMoney(realPay) + kComma + payRemark.value_or(QStringLiteral("原价")) + kComma;
  // Points are named for kind 1 only; other kinds give the same text without them.
  if (kind == 1) out += QStringLiteral("兑换积分：") + QString::number(points) + kComma;
  return out + QStringLiteral("销售人员：") + ename.value_or(QStringLiteral("未指定"));
}

// --- SupplyEntity

QString SupplyEntity::getContent() const {
  // Goods in the order of first appearance, counts added, the last line's name.
  QList<qint64> order;
  // The hash gives quick access by goods id but has no dependable order, so `order` remembers it
  // separately. Lines of goods 7 (2 pieces, "A"), 3 (1 piece) and 7 (3 pieces, "B") give 7 with 5
  // pieces named "B", then 3 with 1.
  QHash<qint64, QPair<qint64, std::optional<QString>>> groups;
  for (const auto& line : supplyExpenses) {
    auto it = groups.find(line.goodId);
    if (it == groups.end()) {
      order.push_back(line.goodId);
      groups.insert(line.goodId, {line.goodCount, line.gname});
    } else {
      it->first += line.goodCount;
      // The later name replaces the earlier one even when it is missing; the text then shows only
      // the count for that item.
      it->second = line.gname;
    }
  }
  QString out;
  // Each id in `order` was inserted into `groups` along with it, so the lookup by `[]` finds an
  // entry and adds none.
  for (qint64 g : order)
    out += groups[g].second.value_or(QString()) + QStringLiteral("数量") +
           QString::number(groups[g].first) + kComma;
  // A sale paid in points names the points alone: amounts, payment methods and debt are all
  // skipped. A missing value or 0 means it was paid in money.
  if (pointPaymentValue.value_or(0) >= 1) {
    out += QStringLiteral("消费") + QString::number(*pointPaymentValue) + QStringLiteral("积分，");
  } else {
    const auto& ctx = RecordContext::instance();
    // The amount shown as received is the major payment's share, not `realMoney`. With 100 yuan
    // due, 60 by the major and 40 by the secondary payment, the text gives 100, then 60, then 40
    // as "补差价".
    out += QStringLiteral("应收") + doubleEx::toMoney(shouldPay) + QStringLiteral("，实收") +
           doubleEx::toMoney(majorPaymentValue) + kComma;
    // An id of 0 means no secondary payment, the same as a missing one.
    if (secondaryPaymentId.value_or(0) != 0) {
      const auto second = ctx.findPayment(*secondaryPaymentId);
      // If the payment is no longer known, the amount still appears, only without a name.
      out += QStringLiteral("补差价") + (second ? second->name.value_or(QString()) : QString()) +
             doubleEx::toMoney(secondaryPaymentValue) + kComma;
    } else {
      const auto major = ctx.findPayment(majorPaymentId.value_or(0));
      // The name is left empty when it cannot be found; calling `paymentText` on nothing would
      // leave a bare "支付" before the amount.
      const QString name = major && major->name ? paymentText(*major->name) : QString();
      out += name + doubleEx::toMoney(majorPaymentValue) + kComma;
    }
    // Only a debt above zero is mentioned.
    if (debt > Money()) out += QStringLiteral("消费欠款") + doubleEx::toMoney(debt) + kComma;
  }
  // Each part above ends with a separator, so cutting one character removes just the last of them.
  // This holds only while `kComma` is a single character.
  if (!out.isEmpty()) out.chop(1);
  return out;
}

QString SupplyEntity::getItem() const {
  // A missing customer id, 0 and negative ids all stand for a buyer without a card, whatever name
  // the sale carries.
  if (customerId.value_or(0) < 1) return QStringLiteral("非会员");
  return cname.value_or(QString()) + kComma + StringEx::toStrWithComma(serial) +
         gradeName.value_or(QString());
}

QString SupplyEntity::getDescription() const {
  return getContent() + QStringLiteral("，\n") + intEx::toTime(cdate.value_or(0));
}

namespace {

// The last row of the item among the session's goods prices of the grade (two missing
// grades count as equal), without stopping at the first.
const GradeGoodPricePriceGradeQueries* lastGradeRow(const std::optional<qint64>& gradeId,
                                                    qint64 goodId) {
  // The result points at a row that belongs to someone else, so callers read it at once and do not
  // keep it.
  const GradeGoodPricePriceGradeQueries* found = nullptr;
  for (const auto& entry : RecordContext::instance().goodPrices()) {
    // Entries of another grade, and those without a list of rows, are passed over. Optionals are
    // compared directly, which is what makes a sale without a grade match an entry without one.
    if (entry.gradeId != gradeId || !entry.priceGradeQueries) continue;
    // A later match overwrites an earlier one, within an entry and across entries. If goods 7
    // appears at 30 and then at 25, 25 is used, so adding a `break` would change prices.
    for (const auto& row : *entry.priceGradeQueries)
      if (row.pid == goodId) found = &row;
  }
  return found;
}

}  // namespace

std::optional<Money> SupplyEntity::getPrice(qint64 goodId) const {
  const auto* row = lastGradeRow(gradeId, goodId);
  // A result of 0 can mean that no row matched or that the row's price is 0; only a row without a
  // price gives an empty result.
  return row ? row->price : std::optional<Money>(Money());
}

std::optional<qint64> SupplyEntity::getPoints(qint64 goodId) const {
  const auto* row = lastGradeRow(gradeId, goodId);
  // Follows the same rule as `getPrice` and reads the same row, so price and points for an item
  // belong together.
  return row ? row->points : std::optional<qint64>(0);
}

QString SupplyEntity::findMajorPaymentName() const {
  return RecordContext::instance().findPaymentName(majorPaymentId.value_or(0)).value_or(QString());
}

QString SupplyEntity::findSecondaryPaymentName() const {
  // Asks the session by id and does not use the `secondaryPaymentName` the sale carries, so the
  // two may differ. An unknown id gives an empty text.
  return RecordContext::instance().findPaymentName(secondaryPaymentId.value_or(0)).value_or(QString());
}

// --- SupplyExpenseEntity

SupplyExpenseEntity SupplyExpenseEntity::withItem(const std::optional<QString>& gname,
                                                  std::optional<double> commission,
                                                  const std::optional<QString>& remark,
                                                  qint64 commType) {
  SupplyExpenseEntity e;
  e.gname = gname;
  e.commission = commission;
  e.remark = remark;
  e.commType = commType;
  // The counts and the price are set to real zeros, so the new row encodes numbers and reads as
  // "0元" on average. `goodId` and `storeId` stay unset, and the caller has to fill them in where
  // they matter.
  e.goodCount = 0;
  e.totalCount = 0;
  e.price = Money();
  return e;
}

QString SupplyExpenseEntity::findGname() const {
  // The session's present name wins over the one saved in the row, so a renamed item shows its new
  // name. The saved name serves items the session does not know, and "未知商品" is used when there is
  // neither.
  if (auto n = RecordContext::instance().findGoodNameById(goodId.value_or(0))) return *n;
  return gname.value_or(QStringLiteral("未知商品"));
}

QString SupplyExpenseEntity::findStoreGoodsTitle() const {
  return findGname() + (checked ? QStringLiteral("，本店商品") : QString());
}

QString SupplyExpenseEntity::averagePriceText() const {
  // Here `price` is the sum paid for `totalCount` pieces: 120 yuan for 40 pieces gives 3 yuan
  // each. The divisor is not `goodCount`, which is the number shown as currently in stock. The
  // test for 0 also covers a missing count and keeps the division from running on zero.
  const qint64 total = totalCount.value_or(0);
  if (total == 0) return QStringLiteral("0元");  // nothing bought yet, written as a price
  return doubleEx::toMoney(price.value_or(Money()).dividedBy(total));
}

QString SupplyExpenseEntity::findStoreGoodsDescription() const {
  // `commType` decides the unit: a commission of 5 is shown as a percentage when it is not 0, and
  // as an amount in yuan when it is 0 or missing. A missing commission counts as 0 in the
  // percentage case.
  const QString comm = commType.value_or(0) != 0
                           ? doubleEx::toStr(commission.value_or(0)) + QStringLiteral("%")
                           : doubleEx::toMoney(commission);
  QString out = QStringLiteral("当前数量") + QString::number(goodCount.value_or(0)) +
                QStringLiteral("件，平均采购价格") + averagePriceText() + QStringLiteral("，提成额度") +
                comm + QStringLiteral("。");
  // An empty remark is treated like a missing one, so the text does not end in a blank line.
  if (remark && !remark->isEmpty()) out += QLatin1Char('\n') + *remark;
  return out;
}

QString SupplyExpenseEntity::getDescription() const {
  // Stays in place when the payment is not found, or has neither `item` nor `name`; with the
  // ending added below it reads "已删除的支付".
  QString pay = QStringLiteral("已删除的");
  if (const auto p = RecordContext::instance().findPayment(paymentId.value_or(0))) {
    // `item` is preferred and `name` is only the fallback.
    if (p->item) pay = *p->item;
    else if (p->name) pay = *p->name;
  }
  // `price` is shown as the amount for the whole purchase, not for one piece, in line with the
  // division in `averagePriceText`.
  return QStringLiteral("采购数量") + QString::number(goodCount.value_or(0)) + kComma +
         QStringLiteral("\n采购金额") + doubleEx::toMoney(price) + kComma + QStringLiteral("\n") +
         paymentText(pay) + QStringLiteral("，\n") + saleTime(cdate);
}

}  // namespace tallora
