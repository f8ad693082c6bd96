#include "core/entity/zelto/audit_business_entity.h"

#include <algorithm>
#include <tuple>

#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {


TALLORA_RECORD_CODEC(AuditPaymentEntity,
  c.field("month", &AuditPaymentEntity::month)
   .field("name", &AuditPaymentEntity::name)
   .field("paymentId", &AuditPaymentEntity::paymentId)
   .field("times", &AuditPaymentEntity::times)
   .field("total", &AuditPaymentEntity::total)
   .field("consume", &AuditPaymentEntity::consume)
   .field("realMoney", &AuditPaymentEntity::realMoney)
   .field("secondaryConsume", &AuditPaymentEntity::secondaryConsume)
   .field("pointConsume", &AuditPaymentEntity::pointConsume)
   .field("pointSell", &AuditPaymentEntity::pointSell)
   .field("charge", &AuditPaymentEntity::charge)
   .field("memberFee", &AuditPaymentEntity::memberFee)
   .field("change", &AuditPaymentEntity::change)
   .field("delete", &AuditPaymentEntity::deleted)
   .field("chargeBack", &AuditPaymentEntity::chargeBack)
   .field("consumeBack", &AuditPaymentEntity::consumeBack)
   .field("repayCharge", &AuditPaymentEntity::repayCharge)
   .field("repayConsume", &AuditPaymentEntity::repayConsume)
   .field("sell", &AuditPaymentEntity::sell)
   .field("realSell", &AuditPaymentEntity::realSell)
   .field("secondarySell", &AuditPaymentEntity::secondarySell)
   .field("startDate", &AuditPaymentEntity::startDate)
   .field("endDate", &AuditPaymentEntity::endDate)
   .field("mpWxPayMoney", &AuditPaymentEntity::mpWxPayMoney)
   .field("mpWxCardMoney", &AuditPaymentEntity::mpWxCardMoney)
   .field("wxhWxPayMoney", &AuditPaymentEntity::wxhWxPayMoney)
   .field("wxhWxCardMoney", &AuditPaymentEntity::wxhWxCardMoney)
   .field("paymentFee", &AuditPaymentEntity::paymentFee)
   .field("id", &AuditPaymentEntity::id)
   .field("storeId", &AuditPaymentEntity::storeId)
   .field("item", &AuditPaymentEntity::item)
   .field("description", &AuditPaymentEntity::description);
)

TALLORA_RECORD_CODEC(CashierBusinessEntity,
  c.field("operator", &CashierBusinessEntity::operator_)
   .field("receipt_money", &CashierBusinessEntity::receipt_money)
   .field("consume_money", &CashierBusinessEntity::consume_money)
   .field("income_money", &CashierBusinessEntity::income_money)
   .field("expense_money", &CashierBusinessEntity::expense_money)
   .field("balance_money", &CashierBusinessEntity::balance_money)
   .field("profit_money", &CashierBusinessEntity::profit_money)
   .field("storeId", &CashierBusinessEntity::storeId);
)

TALLORA_RECORD_CODEC(OnceCardBusinessEntity,
  c.field("grade", &OnceCardBusinessEntity::grade)
   .fen("recharge_money", &OnceCardBusinessEntity::recharge_money)
   .field("consume_infos", &OnceCardBusinessEntity::consume_infos);
)

TALLORA_RECORD_CODEC(NormalCardBusinessEntity,
  c.field("grade", &NormalCardBusinessEntity::grade)
   .field("recharge_money", &NormalCardBusinessEntity::recharge_money)
   .field("bonus_money", &NormalCardBusinessEntity::bonus_money);
)

TALLORA_RECORD_CODEC(AuditBusinessEntity,
  c.field("payments", &AuditBusinessEntity::payments)
   .field("gradeCount", &AuditBusinessEntity::gradeCount)
   .field("actionCount", &AuditBusinessEntity::actionCount)
   .field("balances", &AuditBusinessEntity::balances)
   .field("cashierBuinesses", &AuditBusinessEntity::cashierBuinesses)
   .field("totalSums", &AuditBusinessEntity::totalSums)
   .field("onceCardBusinesses", &AuditBusinessEntity::onceCardBusinesses)
   .field("normalCardBusinesses", &AuditBusinessEntity::normalCardBusinesses)
   .field("month", &AuditBusinessEntity::month)
   .field("shouldPay", &AuditBusinessEntity::shouldPay)
   .field("realPay", &AuditBusinessEntity::realPay)
   .field("sellShouldPay", &AuditBusinessEntity::sellShouldPay)
   .field("sellRealPay", &AuditBusinessEntity::sellRealPay)
   .field("serviceCount", &AuditBusinessEntity::serviceCount)
   .field("serviceHour", &AuditBusinessEntity::serviceHour)
   .field("chargeOwe", &AuditBusinessEntity::chargeOwe)
   .field("consumeOwe", &AuditBusinessEntity::consumeOwe)
   .field("chargeback", &AuditBusinessEntity::chargeback)
   .field("consumeback", &AuditBusinessEntity::consumeback)
   .field("customerchargeback", &AuditBusinessEntity::customerchargeback)
   .field("customerconsumeback", &AuditBusinessEntity::customerconsumeback)
   .field("chargeCount", &AuditBusinessEntity::chargeCount)
   .field("chargeMoney", &AuditBusinessEntity::chargeMoney)
   .field("chargeBonus", &AuditBusinessEntity::chargeBonus)
   .field("newCustomerCount", &AuditBusinessEntity::newCustomerCount)
   .field("appointServiceCount", &AuditBusinessEntity::appointServiceCount)
   .field("appointServiceHour", &AuditBusinessEntity::appointServiceHour)
   .field("tempServiceCount", &AuditBusinessEntity::tempServiceCount)
   .field("tempServiceHour", &AuditBusinessEntity::tempServiceHour)
   .field("addServiceCount", &AuditBusinessEntity::addServiceCount)
   .field("addServiceHour", &AuditBusinessEntity::addServiceHour)
   .field("addWorkCount", &AuditBusinessEntity::addWorkCount)
   .field("addWorkHour", &AuditBusinessEntity::addWorkHour)
   .field("conditionServiceCount", &AuditBusinessEntity::conditionServiceCount)
   .field("conditionServiceHour", &AuditBusinessEntity::conditionServiceHour)
   .field("queueServiceCount", &AuditBusinessEntity::queueServiceCount)
   .field("queueServiceHour", &AuditBusinessEntity::queueServiceHour)
   .field("deduct", &AuditBusinessEntity::deduct)
   .field("chargeDeduct", &AuditBusinessEntity::chargeDeduct)
   .field("cardDeduct", &AuditBusinessEntity::cardDeduct)
   .field("sellDeductSalary", &AuditBusinessEntity::sellDeductSalary)
   .field("chargeAwardPoints", &AuditBusinessEntity::chargeAwardPoints)
   .field("consumeAwardPoints", &AuditBusinessEntity::consumeAwardPoints)
   .field("paybackAwardPoints", &AuditBusinessEntity::paybackAwardPoints)
   .field("consumePayPoints", &AuditBusinessEntity::consumePayPoints)
   .field("changePayPoints", &AuditBusinessEntity::changePayPoints)
   .field("startDate", &AuditBusinessEntity::startDate)
   .field("endDate", &AuditBusinessEntity::endDate)
   .field("memberFee", &AuditBusinessEntity::memberFee)
   .field("memberFeeCount", &AuditBusinessEntity::memberFeeCount)
   .field("expreseBuyTotalMoney", &AuditBusinessEntity::expreseBuyTotalMoney)
   .fen("salaryTotalMoney", &AuditBusinessEntity::salaryTotalMoney)
   .field("salaryPreTotalMoney", &AuditBusinessEntity::salaryPreTotalMoney)
   .field("id", &AuditBusinessEntity::id)
   .field("storeId", &AuditBusinessEntity::storeId)
   .field("item", &AuditBusinessEntity::item)
   .field("description", &AuditBusinessEntity::description);
)

namespace {

// Payments keyed as sent; a value that is no object makes the day unreadable.
void decodeStatusDayPayments(StatusDayValueEntity& d, const Json& v) {
  if (v.is_null()) return;
  if (!v.is_object()) throw JsonTypeError("StatusDayValueEntity: payments is not a map");
  d.payments.entries.clear();
  for (auto it = v.begin(); it != v.end(); ++it)
    d.payments.insert(QString::fromStdString(it.key()), AuditPaymentEntity::fromJson(it.value()));
}

Json encodeStatusDayPayments(const StatusDayValueEntity& d) {
  Json out = Json::object();
  for (const auto& [key, payment] : d.payments.entries) out[key.toStdString()] = payment.toJson();
  return out;
}

}  // namespace

TALLORA_RECORD_CODEC(StatusDayValueEntity,
  c.field("storeId", &StatusDayValueEntity::storeId)
   .field("date", &StatusDayValueEntity::date)
   .field("time", &StatusDayValueEntity::time)
   .field("count", &StatusDayValueEntity::count)
   .field("allSale", &StatusDayValueEntity::allSale)
   .field("serviceSale", &StatusDayValueEntity::serviceSale)
   .field("supplySale", &StatusDayValueEntity::supplySale)
   .custom("payments", decodeStatusDayPayments, encodeStatusDayPayments);
)

// ---- texts of the audit records ----

namespace {

Money auditOrZero(const std::optional<Money>& m) { return m.value_or(Money()); }

// ，{payer}{what}{amount}{split}: the service or goods part of one payment type.
QString auditPaymentPart(const AuditPaymentEntity& p, Money amount, Money principal, const QString& what) {
  if (amount <= Money()) return {};
  QString payer;
  QString split;
  if (p.paymentId == -2) {
    payer = QStringLiteral("会员");
    split = QStringLiteral("(其中本金") + doubleEx::toMoney(principal) + QStringLiteral("，赠金") +
            doubleEx::toMoney(amount - principal) + QStringLiteral(")");
  } else if (auditOrZero(p.mpWxCardMoney) + auditOrZero(p.mpWxPayMoney) > Money()) {
    split = QStringLiteral("(其中微信支付") + doubleEx::toMoney(auditOrZero(p.mpWxPayMoney)) + QStringLiteral("，会员卡支付") +
            doubleEx::toMoney(auditOrZero(p.mpWxCardMoney)) + QStringLiteral(")");
  } else {
    payer = QStringLiteral("非会员");
  }
  return QStringLiteral("，") + payer + what + doubleEx::toMoney(amount) + split;
}

// The parts of a line without their trailing "，", behind `lead` ("其中"); empty without parts.
QString auditParts(const QString& parts, const QString& lead = QStringLiteral("其中")) {
  return parts.isEmpty() ? QString() : lead + StringEx::toStrWithoutSubComma(parts);
}

// The ledger entries of one kind: their total, and one part per item in first-seen order
// with the item's sum, "收入"/"支出" after the name unless the name already ends with it
// ("商品销售收入380元"). An entry without an item counts in the total only.
struct LedgerParts {
  explicit LedgerParts(QString kindWord) : word(std::move(kindWord)) {}
  void add(const BalanceEntity& b) {
    const Money amount = auditOrZero(b.money);
    total += amount;
    if (!b.balanceItem) return;
    const QString name = b.balanceItem->name.value_or(QString());
    const QString key = b.balanceItem->id ? QString::number(*b.balanceItem->id) : QStringLiteral("name:") + name;
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.key == key; });
    if (it == items.end()) items.append({key, name, amount});
    else it->amount += amount;
  }
  QString text() const {
    QString out;
    for (const Item& i : items)
      out += i.name + (i.name.endsWith(word) ? QString() : word) + doubleEx::toMoney(i.amount) + QStringLiteral("，");
    return out;
  }
  struct Item {
    QString key;
    QString name;
    Money amount;
  };
  QString word;
  Money total;
  QList<Item> items;
};

QString auditCount(std::optional<double> v, const QString& suffix = {}) {
  return doubleEx::toStrWithSuffix(v.value_or(0), suffix);
}

}  // namespace

QString AuditPaymentEntity::findItem() const {
  const QString n = name.value_or(QString());
  return n + (n.endsWith(QStringLiteral("支付")) ? QString() : QStringLiteral("支付")) + QStringLiteral("金额") +
         doubleEx::toMoney(auditOrZero(total));
}

QString AuditPaymentEntity::findDesc() const {
  QString out = auditPaymentPart(*this, consume, realMoney, QStringLiteral("消费服务")) +
                auditPaymentPart(*this, sell, realSell, QStringLiteral("购买商品"));
  const std::pair<const char*, const std::optional<Money>*> labelled[] = {
      {"积分卡会员消费服务", &pointConsume}, {"积分卡会员购买商品", &pointSell},
      {"充值", &charge},                     {"服务补差价", &secondaryConsume},
      {"商品补差价", &secondarySell},        {"换卡费", &change},
      {"主动还充值欠款", &repayCharge},      {"主动还消费欠款", &repayConsume},
      {"充值还消费欠款", &consumeBack},      {"会员缴纳会费", &memberFee},
      {"手续费", &paymentFee},               {"公众号会员余额支付", &wxhWxCardMoney},
  };
  for (const auto& [label, amount] : labelled)
    out += StringEx::toStringWithValue(QString::fromUtf8(label), doubleEx::toMoney(*amount));
  return out.isEmpty() ? out : out.mid(1);
}

QString CashierBusinessEntity::findItem() const {
  const QString n = operator_ ? operator_->name.value_or(QString()) : QString();
  return n + QStringLiteral("，总收款") + doubleEx::toMoney(auditOrZero(receipt_money)) + QStringLiteral("，总消费") +
         doubleEx::toMoney(auditOrZero(consume_money)) + QStringLiteral("，总收入") + doubleEx::toMoney(auditOrZero(income_money));
}

qint64 OnceCardBusinessEntity::uses() const {
  qint64 n = 0;
  for (const OnceCardInfoEntity& i : consume_infos.value_or(QList<OnceCardInfoEntity>())) n += i.num.value_or(0);
  return n;
}

Money OnceCardBusinessEntity::tenfoldValue() const {
  Money v;
  for (const OnceCardInfoEntity& i : consume_infos.value_or(QList<OnceCardInfoEntity>()))
    v += auditOrZero(i.newPrice) * i.num.value_or(0);
  return v;
}

Money OnceCardBusinessEntity::value() const { return tenfoldValue().scaled(1, 10); }

QString OnceCardBusinessEntity::findItem() const {
  const QString n = grade ? grade->name.value_or(QString()) : QString();
  return n + QStringLiteral("，会员充值") + doubleEx::toMoney(auditOrZero(recharge_money)) +
         QStringLiteral("，累计核销服务项目") + doubleEx::toStrWithSuffix(uses() / 10.0, QStringLiteral("次")) +
         QStringLiteral("，折合") + doubleEx::toMoney(value());
}

QString OnceCardBusinessEntity::findDesc() const {
  Json list = Json::array();
  for (const OnceCardInfoEntity& i : consume_infos.value_or(QList<OnceCardInfoEntity>())) list.push_back(i.toJson());
  return OnceCardInfoEntity::getOnceInfoDesc(QString::fromStdString(dumpJson(list)));
}

// ---- the report's lines ----

QList<ObjectItemEntity> AuditBusinessEntity::reportLines(bool withNewMembers) const {
  QList<ObjectItemEntity> lines;
  const auto line = [&lines](const QString& title, const QString& description = QString()) {
    lines.append(ObjectItemEntity(std::nullopt, title, description));
  };

  // 1. payment types; the card bonus and the refunds are gathered on the way.
  Money bonus;
  Money refunds;
  for (const AuditPaymentEntity& p : payments.value_or(QList<AuditPaymentEntity>())) {
    refunds += auditOrZero(p.deleted).abs();
    if (auditOrZero(p.total) <= Money()) continue;
    if (p.paymentId == -2) bonus += p.consume + p.sell - p.realMoney - p.realSell;
    line(p.findItem(), p.findDesc());
  }

  // 2. consumption.
  const Money received = realPay + sellRealPay;
  line(QStringLiteral("消费总应收") + doubleEx::toMoney(shouldPay + sellShouldPay) + QStringLiteral("，总实收") +
       doubleEx::toMoney(received) + QStringLiteral("，除去赠金后总实收") + doubleEx::toMoney(received - bonus));

  // 3. points.
  const qint64 servicePoints = consumePayPoints.value_or(0);
  const qint64 goodsPoints = changePayPoints.value_or(0);
  if (servicePoints + goodsPoints > 0) {
    QString parts;
    if (servicePoints >= 1) parts += QStringLiteral("会员消费服务%1积分，").arg(servicePoints);
    if (goodsPoints > 0) parts += QStringLiteral("会员购买商品%1积分，").arg(goodsPoints);
    line(QStringLiteral("积分总消耗%1积分").arg(servicePoints + goodsPoints), auditParts(parts));
  }

  // 4. recharges.
  if (chargeCount.value_or(0) > 0)
    line(QStringLiteral("会员充值%1次").arg(*chargeCount),
         QStringLiteral("累计充值金额") + doubleEx::toMoney(auditOrZero(chargeMoney)) + QStringLiteral("，累计赠送金额") +
             doubleEx::toMoney(auditOrZero(chargeBonus)));

  // 5. once cards, one line each and their summary.
  if (onceCardBusinesses && !onceCardBusinesses->isEmpty()) {
    Money recharged;
    qint64 uses = 0;
    Money tenfold;
    for (const OnceCardBusinessEntity& o : *onceCardBusinesses) {
      recharged += auditOrZero(o.recharge_money);
      uses += o.uses();
      tenfold += o.tenfoldValue();
      line(o.findItem(), QStringLiteral("其中") + o.findDesc());
    }
    const Money value = uses / 10.0 == 0 ? Money() : tenfold.scaled(1, 10);
    line(QStringLiteral("次卡总充值") + doubleEx::toMoney(recharged) + QStringLiteral("，累计核销服务项目") +
         doubleEx::toStrWithSuffix(uses / 10.0, QStringLiteral("次")) + QStringLiteral("，折合") +
         doubleEx::toMoney(value));
  }

  // 6. member fees.
  if (memberFeeCount.value_or(0) > 0)
    line(QStringLiteral("会员会费缴纳%1次").arg(*memberFeeCount),
         QStringLiteral("累计缴纳会费") + doubleEx::toMoney(auditOrZero(memberFee)));

  // 7. debts.
  const Money owed = auditOrZero(chargeOwe) + auditOrZero(consumeOwe);
  if (owed > Money()) {
    QString parts;
    if (auditOrZero(chargeOwe) > Money()) parts += QStringLiteral("充值欠款") + doubleEx::toMoney(*chargeOwe) + QStringLiteral("，");
    if (auditOrZero(consumeOwe) > Money()) parts += QStringLiteral("消费欠款") + doubleEx::toMoney(*consumeOwe) + QStringLiteral("，");
    line(QStringLiteral("会员总欠款") + doubleEx::toMoney(owed), auditParts(parts));
  }

  // 8. repayments.
  const Money chargeRepaid = auditOrZero(chargeback) + auditOrZero(customerchargeback);
  const Money consumeRepaid = auditOrZero(consumeback) + auditOrZero(customerconsumeback);
  if (chargeRepaid + consumeRepaid > Money()) {
    QString parts;
    if (chargeRepaid > Money()) parts += QStringLiteral("充值还款") + doubleEx::toMoney(chargeRepaid) + QStringLiteral("，");
    if (consumeRepaid > Money()) parts += QStringLiteral("消费还款") + doubleEx::toMoney(consumeRepaid) + QStringLiteral("，");
    line(QStringLiteral("会员总还款") + doubleEx::toMoney(chargeRepaid + consumeRepaid), auditParts(parts));
  }

  // 9. new members.
  if (withNewMembers) {
    QString parts;
    for (const IdNameValueEntity& g : gradeCount.value_or(QList<IdNameValueEntity>()))
      parts += g.name.value_or(QString()) + doubleEx::toStrWithSuffix(g.value, QStringLiteral("人")) + QStringLiteral("，");
    line(QStringLiteral("新增会员%1人").arg(newCustomerCount.value_or(0)), auditParts(parts));
  }

  // 10. services by assign type.
  {
    const std::tuple<const char*, const std::optional<double>*, const std::optional<double>*> kinds[] = {
        {"点钟", &appointServiceCount, &appointServiceHour}, {"轮钟", &queueServiceCount, &queueServiceHour},
        {"选钟", &conditionServiceCount, &conditionServiceHour}, {"不排钟", &tempServiceCount, &tempServiceHour},
        {"加钟", &addServiceCount, &addServiceHour},         {"加班钟", &addWorkCount, &addWorkHour},
    };
    QString parts;
    for (const auto& [label, count, hours] : kinds)
      if (count->value_or(0) > 0)
        parts += QString::fromUtf8(label) + auditCount(*count) + QStringLiteral("次") + auditCount(*hours) +
                 QStringLiteral("钟，");
    line(QStringLiteral("总服务") + auditCount(serviceCount) + QStringLiteral("次，总服务") + auditCount(serviceHour) +
             QStringLiteral("钟"),
         auditParts(parts));
  }

  // 11. commissions.
  {
    QString parts;
    if (auditOrZero(sellDeductSalary) > Money())
      parts += QStringLiteral("商品销售总提成") + doubleEx::toMoney(sellDeductSalary) + QStringLiteral("，");
    if (auditOrZero(cardDeduct) > Money())
      parts += QStringLiteral("推荐办卡总提成") + doubleEx::toMoney(cardDeduct) + QStringLiteral("，");
    if (auditOrZero(chargeDeduct) > Money())
      parts += QStringLiteral("推荐充值总提成") + doubleEx::toMoney(chargeDeduct) + QStringLiteral("，");
    line(QStringLiteral("员工服务总提成") + doubleEx::toMoney(auditOrZero(deduct)), auditParts(parts, QString()));
  }

  // 12. card actions.
  if (actionCount && !actionCount->isEmpty()) {
    double returned = 0;
    double refundOnly = 0;
    for (const IdNameValueEntity& a : *actionCount) {
      const QString n = a.name.value_or(QString());
      if (n == QLatin1String("DELETE")) returned += a.value.value_or(0);
      else if (n == QLatin1String("BACKMONEY")) refundOnly += a.value.value_or(0);
      else if (n == QLatin1String("UNLOSS")) line(QStringLiteral("会员解挂") + doubleEx::toStrWithSuffix(a.value, QStringLiteral("次")));
      else if (n == QLatin1String("LOSS")) line(QStringLiteral("会员挂失") + doubleEx::toStrWithSuffix(a.value, QStringLiteral("次")));
    }
    if (returned > 0 || refundOnly > 0) {
      QString title;
      if (returned > 0) title = QStringLiteral("会员退卡") + doubleEx::toStrWithSuffix(returned, QStringLiteral("次"));
      if (refundOnly > 0) {
        if (!title.isEmpty()) title += QStringLiteral("，");
        title += QStringLiteral("会员仅退费") + doubleEx::toStrWithSuffix(refundOnly, QStringLiteral("次"));
      }
      line(title, QStringLiteral("总金额") + doubleEx::toMoney(refunds));
    }
  }

  // 13. income and expense: one part per item with its sum.
  if (balances && !balances->isEmpty()) {
    LedgerParts income(QStringLiteral("收入"));
    LedgerParts expense(QStringLiteral("支出"));
    for (const BalanceEntity& b : *balances) {
      const std::optional<BalanceType> kind = b.balanceItem ? b.balanceItem->type : b.type;
      if (kind == BalanceType::EXPENSE) expense.add(b);
      else if (kind == BalanceType::RECEIPT) income.add(b);
    }
    line(QStringLiteral("收支总收入") + doubleEx::toMoney(income.total),
         auditParts(income.text(), QStringLiteral("包括：")));
    line(QStringLiteral("收支总支出") + doubleEx::toMoney(expense.total),
         auditParts(expense.text(), QStringLiteral("包括：")));
  }

  // 14.–16. purchases, salaries paid, salary advances.
  if (auditOrZero(expreseBuyTotalMoney) > Money()) line(QStringLiteral("商品采购金额") + doubleEx::toMoney(expreseBuyTotalMoney));
  if (auditOrZero(salaryTotalMoney) > Money()) line(QStringLiteral("工资发放金额") + doubleEx::toMoney(salaryTotalMoney));
  if (auditOrZero(salaryPreTotalMoney) > Money()) line(QStringLiteral("工资预提金额") + doubleEx::toMoney(salaryPreTotalMoney));

  // 17. the server's own summary lines; 18. the cashiers.
  for (const FinalListItemEntity& s : totalSums.value_or(QList<FinalListItemEntity>()))
    line(s.item.value_or(QString()) + QStringLiteral("元"), s.description.value_or(QString()));
  for (const CashierBusinessEntity& c : cashierBuinesses.value_or(QList<CashierBusinessEntity>())) line(c.findItem());
  return lines;
}

// ---- the money-flow day ----

Money StatusDayValueEntity::amountOfItem(const std::optional<QString>& item) {
  const QString text = item.value_or(QString());
  const qsizetype colon = text.indexOf(QStringLiteral("："));
  if (colon < 0) return Money();
  const QString rest = text.mid(colon + 1);
  const qsizetype unit = rest.indexOf(QStringLiteral("元"));
  if (unit < 0) return Money();
  return Money::fromText(rest.left(unit)).value_or(Money());
}

StatusDayValueEntity StatusDayValueEntity::totalOf(const QList<StatusDayValueEntity>& days) {
  StatusDayValueEntity total;
  total.isTotal = true;
  total.time = QStringLiteral("总计");
  qint64 count = 0;
  Money service;
  Money goods;
  QStringList keys;
  for (const StatusDayValueEntity& d : days) {
    count += d.count.value_or(0);
    service += auditOrZero(d.serviceSale);
    goods += auditOrZero(d.supplySale);
    for (const auto& entry : d.payments.entries)
      if (!keys.contains(entry.first)) keys.append(entry.first);
  }
  total.count = count;
  total.serviceSale = service;
  total.supplySale = goods;
  Money all;
  for (const QString& key : keys) {
    Money amount;
    QString name;
    for (const StatusDayValueEntity& d : days) {
      const AuditPaymentEntity* p = d.payments.find(key);
      if (!p) continue;
      amount += amountOfItem(p->item);
      name = p->name.value_or(QString());
    }
    AuditPaymentEntity sum;
    sum.name = name;
    sum.item = name + QStringLiteral("：") + doubleEx::toMoney(amount);
    total.payments.insert(key, sum);
    all += amount;
  }
  total.allSale = all;
  return total;
}

QHash<QString, QString> StatusDayValueEntity::getTableColumns() const {
  QString remark;
  for (const auto& entry : payments.entries) remark += entry.second.item.value_or(QString()) + QStringLiteral("，");
  return {{QStringLiteral("time"), time.value_or(QString())},
          {QStringLiteral("count"), QString::number(count.value_or(0)) + QStringLiteral("人次")},
          {QStringLiteral("money"), doubleEx::toMoney(allSale)},
          {QStringLiteral("service"), doubleEx::toMoney(serviceSale)},
          {QStringLiteral("goods"), doubleEx::toMoney(supplySale)},
          {QStringLiteral("remark"), StringEx::toStrWithoutSubComma(remark)}};
}

QString StatusDayValueEntity::getItem() const {
  return QString::number(count.value_or(0)) + QStringLiteral("人次，服务消费") + doubleEx::toMoney(serviceSale) +
         QStringLiteral("，商品消费") + doubleEx::toMoney(supplySale);
}

QString StatusDayValueEntity::getDescription() const {
  QString out = QStringLiteral("总计：") + doubleEx::toMoney(auditOrZero(serviceSale) + auditOrZero(supplySale)) + QStringLiteral("，");
  for (const auto& entry : payments.entries) out += entry.second.item.value_or(QString()) + QStringLiteral("，");
  return out;
}

}  // namespace tallora
