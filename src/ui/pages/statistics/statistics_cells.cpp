/*
 * Turns statistics entities into display text, either as title and description lines or as table
 * columns. `businessLines` walks one business summary section by section and relies on the
 * payment, once card, cashier and ledger helpers for the wording. The other column functions
 * return lists in which a heading is paired with a function from row to cell text, so the order of
 * a list is the order of the table. Commission columns are tied to `commissionVisible()`. Nothing
 * is kept between calls; what a cell shows comes from its row, apart from the store names in the
 * income table.
 */
#include "ui/pages/statistics/statistics_cells.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/entity/zelto/record_context.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora::stat_cells {

namespace {

Money auditOrZero(const std::optional<Money>& m) { return m.value_or(Money()); }

// ，{payer}{what}{amount}{split}: the service or goods part of one payment type.
QString auditPaymentPart(const AuditPaymentEntity& p, Money amount, Money principal, const QString& what) {
  // A zero or negative amount yields no part at all, so callers can join the results
  // unconditionally.
  if (amount <= Money()) return {};
  QString payer;
  QString split;
  // For this id the amount is split into principal and bonus: an amount of 100 with a principal of
  // 80 leaves a bonus of 20.
  if (p.paymentId == -2) {
    payer = QStringLiteral("会员");
    split = QStringLiteral("(其中本金") + doubleEx::toMoney(principal) + QStringLiteral("，赠金") +
            doubleEx::toMoney(amount - principal) + QStringLiteral(")");
  } else if (auditOrZero(p.mpWxCardMoney) + auditOrZero(p.mpWxPayMoney) > Money()) {
    // `payer` stays empty in this case, so the part starts with the wording of `what`.
    split = QStringLiteral("(其中微信支付") + doubleEx::toMoney(auditOrZero(p.mpWxPayMoney)) + QStringLiteral("，会员卡支付") +
            doubleEx::toMoney(auditOrZero(p.mpWxCardMoney)) + QStringLiteral(")");
  } else {
    payer = QStringLiteral("非会员");
  }
  // The leading separator belongs to every part; `paymentDetail` cuts off the first one.
  return QStringLiteral("，") + payer + what + doubleEx::toMoney(amount) + split;
}

// The parts of a line without their trailing "，", behind `lead` ("其中"); empty without parts.
QString auditParts(const QString& parts, const QString& lead = QStringLiteral("其中")) {
  // The parts are built with a separator after each, the last of which is dropped here. `lead`
  // appears only if something follows it.
  return parts.isEmpty() ? QString() : lead + StringEx::toStrWithoutSubComma(parts);
}

// The ledger entries of one kind: their total, and one part per item in first-seen order
// with the item's sum, "收入"/"支出" after the name unless the name already ends with it
// ("商品销售收入380元"). An entry without an item counts in the total only.
struct LedgerParts {
  explicit LedgerParts(QString kindWord) : word(std::move(kindWord)) {}
  // The amount goes into the total before the item is looked at, so the parts may add up to less
  // than the total.
  void add(const BalanceEntity& b) {
    const Money amount = auditOrZero(b.money);
    total += amount;
    if (!b.balanceItem) return;
    const QString name = b.balanceItem->name.value_or(QString());
    // Items are told apart by id, and by name only without one. The prefix keeps an item named
    // "12" from being mixed up with the item of id 12.
    const QString key = b.balanceItem->id ? QString::number(*b.balanceItem->id) : QStringLiteral("name:") + name;
    // A linear search over a list keeps the items in the order they first appeared, which a hash
    // would lose. The name seen first stays.
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.key == key; });
    if (it == items.end()) items.append({key, name, amount});
    else it->amount += amount;
  }
  // With the word "收入" an item "房租" reads "房租收入", while "其他收入" is left as it is. Each part ends in
  // a separator that `auditParts` trims at the end.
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

// An unset count is written as zero.
QString auditCount(std::optional<double> v, const QString& suffix = {}) {
  return doubleEx::toStrWithSuffix(v.value_or(0), suffix);
}

}  // namespace

// The name "现金" becomes "现金支付", a name already ending in "支付" isn't doubled; the word for the
// amount and the total follow.
QString paymentTitle(const AuditPaymentEntity& p) {
  const QString n = p.name.value_or(QString());
  return n + (n.endsWith(QStringLiteral("支付")) ? QString() : QStringLiteral("支付")) + QStringLiteral("金额") +
         doubleEx::toMoney(auditOrZero(p.total));
}

// Service and goods come first with their split, then the labelled amounts in table order. The
// result is empty when no part has anything to say.
QString paymentDetail(const AuditPaymentEntity& p) {
  QString out = auditPaymentPart(p, p.consume, p.realMoney, QStringLiteral("消费服务")) +
                auditPaymentPart(p, p.sell, p.realSell, QStringLiteral("购买商品"));
  // Holds pointers to the fields of `p`, so no amounts are copied; the table lives only for this
  // call.
  const std::pair<const char*, const std::optional<Money>*> labelled[] = {
      {"积分卡会员消费服务", &p.pointConsume}, {"积分卡会员购买商品", &p.pointSell},
      {"充值", &p.charge},                     {"服务补差价", &p.secondaryConsume},
      {"商品补差价", &p.secondarySell},        {"换卡费", &p.change},
      {"主动还充值欠款", &p.repayCharge},      {"主动还消费欠款", &p.repayConsume},
      {"充值还消费欠款", &p.consumeBack},      {"会员缴纳会费", &p.memberFee},
      {"手续费", &p.paymentFee},               {"公众号会员余额支付", &p.wxhWxCardMoney},
  };
  for (const auto& [label, amount] : labelled)
    out += StringEx::toStringWithValue(QString::fromUtf8(label), doubleEx::toMoney(*amount));
  // Drops the first character, so each part has to begin with its separator; a part added without
  // one would lose a character when it comes first.
  return out.isEmpty() ? out : out.mid(1);
}

// Without an operator the line starts with the separator; missing amounts count as zero.
QString cashierLine(const CashierBusinessEntity& c) {
  const QString n = c.operator_ ? c.operator_->name.value_or(QString()) : QString();
  return n + QStringLiteral("，总收款") + doubleEx::toMoney(auditOrZero(c.receipt_money)) + QStringLiteral("，总消费") +
         doubleEx::toMoney(auditOrZero(c.consume_money)) + QStringLiteral("，总收入") + doubleEx::toMoney(auditOrZero(c.income_money));
}

// `uses()` counts in tenths: 25 is written as 2.5 uses.
QString onceCardTitle(const OnceCardBusinessEntity& o) {
  const QString n = o.grade ? o.grade->name.value_or(QString()) : QString();
  return n + QStringLiteral("，会员充值") + doubleEx::toMoney(auditOrZero(o.recharge_money)) +
         QStringLiteral("，累计核销服务项目") + doubleEx::toStrWithSuffix(o.uses() / 10.0, QStringLiteral("次")) +
         QStringLiteral("，折合") + doubleEx::toMoney(o.value());
}

// The description function takes JSON text, so the entries are serialised first; missing entries
// give an empty array.
QString onceCardDetail(const OnceCardBusinessEntity& o) {
  Json list = Json::array();
  for (const OnceCardInfoEntity& i : o.consume_infos.value_or(QList<OnceCardInfoEntity>())) list.push_back(i.toJson());
  return OnceCardInfoEntity::getOnceInfoDesc(QString::fromStdString(dumpJson(list)));
}

// Appends the sections in a fixed order, which is the order on screen. Most sections appear only
// when they have a figure, but consumption, services and service commission are written even at
// zero. `bonus` and `refunds` are collected in the first section and used in later ones, so that
// loop has to come first.
QList<ObjectItemEntity> businessLines(const AuditBusinessEntity& a, bool withNewMembers) {
  QList<ObjectItemEntity> lines;
  // Captures `lines` by reference and appends at once, so the order of the calls is the order of
  // the lines.
  const auto line = [&lines](const QString& title, const QString& description = QString()) {
    lines.append(ObjectItemEntity(std::nullopt, title, description));
  };

  // 1. payment types; the card bonus and the refunds are gathered on the way.
  Money bonus;
  // Needed only in the card actions section, long after the payments have been read.
  Money refunds;
  for (const AuditPaymentEntity& p : a.payments.value_or(QList<AuditPaymentEntity>())) {
    // Added before the check below, so a payment type without a positive total still contributes
    // its refunds. The absolute value makes the sign of the stored figure irrelevant.
    refunds += auditOrZero(p.deleted).abs();
    if (auditOrZero(p.total) <= Money()) continue;
    // The bonus is what was paid beyond principal: consume 100 and sell 50 with principal 80 and
    // 40 add 30.
    if (p.paymentId == -2) bonus += p.consume + p.sell - p.realMoney - p.realSell;
    line(paymentTitle(p), paymentDetail(p));
  }

  // 2. consumption.
  const Money received = a.realPay + a.sellRealPay;
  // The bonus is taken off the received sum as a whole: 500 received with 30 of bonus leaves 470.
  line(QStringLiteral("消费总应收") + doubleEx::toMoney(a.shouldPay + a.sellShouldPay) + QStringLiteral("，总实收") +
       doubleEx::toMoney(received) + QStringLiteral("，除去赠金后总实收") + doubleEx::toMoney(received - bonus));

  // 3. points.
  const qint64 servicePoints = a.consumePayPoints.value_or(0);
  const qint64 goodsPoints = a.changePayPoints.value_or(0);
  // The title gives the sum, the description only the kinds that have points: 0 for services and
  // 30 for goods show 30 and the goods part alone.
  if (servicePoints + goodsPoints > 0) {
    QString parts;
    if (servicePoints >= 1) parts += QStringLiteral("会员消费服务%1积分，").arg(servicePoints);
    if (goodsPoints > 0) parts += QStringLiteral("会员购买商品%1积分，").arg(goodsPoints);
    line(QStringLiteral("积分总消耗%1积分").arg(servicePoints + goodsPoints), auditParts(parts));
  }

  // 4. recharges.
  if (a.chargeCount.value_or(0) > 0)
    line(QStringLiteral("会员充值%1次").arg(*a.chargeCount),
         QStringLiteral("累计充值金额") + doubleEx::toMoney(auditOrZero(a.chargeMoney)) + QStringLiteral("，累计赠送金额") +
             doubleEx::toMoney(auditOrZero(a.chargeBonus)));

  // 5. once cards, one line each and their summary.
  if (a.onceCardBusinesses && !a.onceCardBusinesses->isEmpty()) {
    // Sums for the summary line that follows the single cards.
    Money recharged;
    qint64 uses = 0;
    // The values are added up tenfold and divided once at the end, so rounding of single cards
    // doesn't accumulate in the summary.
    Money tenfold;
    for (const OnceCardBusinessEntity& o : *a.onceCardBusinesses) {
      recharged += auditOrZero(o.recharge_money);
      uses += o.uses();
      tenfold += o.tenfoldValue();
      line(onceCardTitle(o), QStringLiteral("其中") + onceCardDetail(o));
    }
    // Without any uses the value is zero, whatever the tenfold sum holds. Uses of 15 and 10 give
    // 25 tenths, shown as 2.5.
    const Money value = uses / 10.0 == 0 ? Money() : tenfold.scaled(1, 10);
    line(QStringLiteral("次卡总充值") + doubleEx::toMoney(recharged) + QStringLiteral("，累计核销服务项目") +
         doubleEx::toStrWithSuffix(uses / 10.0, QStringLiteral("次")) + QStringLiteral("，折合") +
         doubleEx::toMoney(value));
  }

  // 6. member fees.
  if (a.memberFeeCount.value_or(0) > 0)
    line(QStringLiteral("会员会费缴纳%1次").arg(*a.memberFeeCount),
         QStringLiteral("累计缴纳会费") + doubleEx::toMoney(auditOrZero(a.memberFee)));

  // 7. debts.
  const Money owed = auditOrZero(a.chargeOwe) + auditOrZero(a.consumeOwe);
  // The sum decides whether the line appears, each debt by itself whether it is named: 200 from
  // recharges and 0 from consumption name the recharge debt only.
  if (owed > Money()) {
    QString parts;
    if (auditOrZero(a.chargeOwe) > Money()) parts += QStringLiteral("充值欠款") + doubleEx::toMoney(*a.chargeOwe) + QStringLiteral("，");
    if (auditOrZero(a.consumeOwe) > Money()) parts += QStringLiteral("消费欠款") + doubleEx::toMoney(*a.consumeOwe) + QStringLiteral("，");
    line(QStringLiteral("会员总欠款") + doubleEx::toMoney(owed), auditParts(parts));
  }

  // 8. repayments.
  const Money chargeRepaid = auditOrZero(a.chargeback) + auditOrZero(a.customerchargeback);
  // Each kind of repayment is spread over two fields, either of which may be unset; they are added
  // before the comparison.
  const Money consumeRepaid = auditOrZero(a.consumeback) + auditOrZero(a.customerconsumeback);
  if (chargeRepaid + consumeRepaid > Money()) {
    QString parts;
    if (chargeRepaid > Money()) parts += QStringLiteral("充值还款") + doubleEx::toMoney(chargeRepaid) + QStringLiteral("，");
    if (consumeRepaid > Money()) parts += QStringLiteral("消费还款") + doubleEx::toMoney(consumeRepaid) + QStringLiteral("，");
    line(QStringLiteral("会员总还款") + doubleEx::toMoney(chargeRepaid + consumeRepaid), auditParts(parts));
  }

  // 9. new members.
  if (withNewMembers) {
    // Without grades the line still gives the number of new members, with an empty description.
    QString parts;
    for (const IdNameValueEntity& g : a.gradeCount.value_or(QList<IdNameValueEntity>()))
      parts += g.name.value_or(QString()) + doubleEx::toStrWithSuffix(g.value, QStringLiteral("人")) + QStringLiteral("，");
    line(QStringLiteral("新增会员%1人").arg(a.newCustomerCount.value_or(0)), auditParts(parts));
  }

  // 10. services by assign type.
  {
    // Label, count and hours of each assign type stand in one row, as pointers into `a`; the order
    // here is the order in the description.
    const std::tuple<const char*, const std::optional<double>*, const std::optional<double>*> kinds[] = {
        {"点钟", &a.appointServiceCount, &a.appointServiceHour}, {"轮钟", &a.queueServiceCount, &a.queueServiceHour},
        {"选钟", &a.conditionServiceCount, &a.conditionServiceHour}, {"不排钟", &a.tempServiceCount, &a.tempServiceHour},
        {"加钟", &a.addServiceCount, &a.addServiceHour},         {"加班钟", &a.addWorkCount, &a.addWorkHour},
    };
    QString parts;
    // The count alone decides whether a type is listed; hours without a count are left out.
    for (const auto& [label, count, hours] : kinds)
      if (count->value_or(0) > 0)
        parts += QString::fromUtf8(label) + auditCount(*count) + QStringLiteral("次") + auditCount(*hours) +
                 QStringLiteral("钟，");
    // The totals in the title are fields of their own, not sums of the types listed.
    line(QStringLiteral("总服务") + auditCount(a.serviceCount) + QStringLiteral("次，总服务") + auditCount(a.serviceHour) +
             QStringLiteral("钟"),
         auditParts(parts));
  }

  // 11. commissions.
  {
    QString parts;
    if (auditOrZero(a.sellDeductSalary) > Money())
      parts += QStringLiteral("商品销售总提成") + doubleEx::toMoney(a.sellDeductSalary) + QStringLiteral("，");
    if (auditOrZero(a.cardDeduct) > Money())
      parts += QStringLiteral("推荐办卡总提成") + doubleEx::toMoney(a.cardDeduct) + QStringLiteral("，");
    if (auditOrZero(a.chargeDeduct) > Money())
      parts += QStringLiteral("推荐充值总提成") + doubleEx::toMoney(a.chargeDeduct) + QStringLiteral("，");
    // The title shows `a.deduct` alone; the other commissions are listed beside it without being
    // added, and without the lead "其中".
    line(QStringLiteral("员工服务总提成") + doubleEx::toMoney(auditOrZero(a.deduct)), auditParts(parts, QString()));
  }

  // 12. card actions.
  if (a.actionCount && !a.actionCount->isEmpty()) {
    // Returned cards and plain refunds share one line, so their counts are collected first and
    // written after the loop. Lost and recovered cards get their lines at once, in the order
    // received.
    double returned = 0;
    double refundOnly = 0;
    // Actions with another name are passed over.
    for (const IdNameValueEntity& act : *a.actionCount) {
      const QString n = act.name.value_or(QString());
      if (n == QLatin1String("DELETE")) returned += act.value.value_or(0);
      else if (n == QLatin1String("BACKMONEY")) refundOnly += act.value.value_or(0);
      else if (n == QLatin1String("UNLOSS")) line(QStringLiteral("会员解挂") + doubleEx::toStrWithSuffix(act.value, QStringLiteral("次")));
      else if (n == QLatin1String("LOSS")) line(QStringLiteral("会员挂失") + doubleEx::toStrWithSuffix(act.value, QStringLiteral("次")));
    }
    // Either count is enough for the line: 2 returns and 1 refund are joined by the separator, a
    // single kind stands without it.
    if (returned > 0 || refundOnly > 0) {
      QString title;
      if (returned > 0) title = QStringLiteral("会员退卡") + doubleEx::toStrWithSuffix(returned, QStringLiteral("次"));
      if (refundOnly > 0) {
        if (!title.isEmpty()) title += QStringLiteral("，");
        title += QStringLiteral("会员仅退费") + doubleEx::toStrWithSuffix(refundOnly, QStringLiteral("次"));
      }
      // The amount is the sum of the refunds over all payment types and isn't divided between the
      // two kinds.
      line(title, QStringLiteral("总金额") + doubleEx::toMoney(refunds));
    }
  }

  // 13. income and expense: one part per item with its sum.
  if (a.balances && !a.balances->isEmpty()) {
    LedgerParts income(QStringLiteral("收入"));
    LedgerParts expense(QStringLiteral("支出"));
    for (const BalanceEntity& b : *a.balances) {
      // The type of the item goes before that of the entry, which is asked only when there is no
      // item. An entry that is neither income nor expense enters no total.
      const std::optional<BalanceType> kind = b.balanceItem ? b.balanceItem->type : b.type;
      if (kind == BalanceType::EXPENSE) expense.add(b);
      else if (kind == BalanceType::RECEIPT) income.add(b);
    }
    // Both lines are written as soon as there is any entry, so one side may show zero with an
    // empty description.
    line(QStringLiteral("收支总收入") + doubleEx::toMoney(income.total),
         auditParts(income.text(), QStringLiteral("包括：")));
    line(QStringLiteral("收支总支出") + doubleEx::toMoney(expense.total),
         auditParts(expense.text(), QStringLiteral("包括：")));
  }

  // 14.–16. purchases, salaries paid, salary advances.
  if (auditOrZero(a.expreseBuyTotalMoney) > Money()) line(QStringLiteral("商品采购金额") + doubleEx::toMoney(a.expreseBuyTotalMoney));
  if (auditOrZero(a.salaryTotalMoney) > Money()) line(QStringLiteral("工资发放金额") + doubleEx::toMoney(a.salaryTotalMoney));
  if (auditOrZero(a.salaryPreTotalMoney) > Money()) line(QStringLiteral("工资预提金额") + doubleEx::toMoney(a.salaryPreTotalMoney));

  // 17. the server's own summary lines; 18. the cashiers.
  for (const FinalListItemEntity& s : a.totalSums.value_or(QList<FinalListItemEntity>()))
    line(s.item.value_or(QString()) + QStringLiteral("元"), s.description.value_or(QString()));
  for (const CashierBusinessEntity& c : a.cashierBuinesses.value_or(QList<CashierBusinessEntity>())) line(cashierLine(c));
  return lines;
}

namespace {

// An unset count reads 0 here, unlike in `statPlain`, which leaves the cell empty.
QString statCount(const std::optional<qint64>& v) { return QString::number(v.value_or(0)); }
QString statPeople(const std::optional<qint64>& v) { return statCount(v) + QStringLiteral("人"); }
// An unset figure is an empty cell.
QString statPlain(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }
// Written with `toStr`, whereas most money columns use `toMoney`.
QString statPlain(const std::optional<Money>& v) { return v ? doubleEx::toStr(v) : QString(); }

}  // namespace

// Missing counts of people and points appear as 0, a missing name as an empty cell. The once card
// cell is put together by the row itself.
QList<ListColumn<AuditGradeEntity>> cardTypeMembers() {
  using G = AuditGradeEntity;
  return {
      column<G>("会员类型", [](const G& g) -> QString { return g.name.value_or(QString()); }),
      column<G>("会员人数", [](const G& g) -> QString { return statPeople(g.count); }),
      column<G>("本金", [](const G& g) -> QString { return doubleEx::toMoney(g.money); }),
      column<G>("赠金", [](const G& g) -> QString { return doubleEx::toMoney(g.bonus); }),
      column<G>("积分", [](const G& g) -> QString { return statCount(g.points); }),
      column<G>("消费欠款", [](const G& g) -> QString { return doubleEx::toMoney(g.owConsume); }),
      column<G>("充值欠款", [](const G& g) -> QString { return doubleEx::toMoney(g.owCharge); }),
      column<G>("过期会员", [](const G& g) -> QString { return statPeople(g.expiredCount); }),
      column<G>("永久会员", [](const G& g) -> QString { return statPeople(g.persistCount); }),
      column<G>("即将过期会员", [](const G& g) -> QString { return statPeople(g.aboutToExpiredCount); }),
      column<G>("次卡剩余次数", [](const G& g) -> QString { return g.findOnceInfos(); }),
  };
}

// Figures go through `statPlain`, so a member without a recharge figure has an empty cell, while a
// stored 0 is shown as 0.
QList<ListColumn<BvAuditCustomerEntity>> memberTakings() {
  using C = BvAuditCustomerEntity;
  return {
      column<C>("编码", [](const C& c) -> QString { return statPlain(c.customerId); }),
      column<C>("姓名", [](const C& c) -> QString { return c.customerName.value_or(QString()); }),
      column<C>("卡号", [](const C& c) -> QString { return c.serial.value_or(QString()); }),
      column<C>("会员类型", [](const C& c) -> QString { return c.gradeName.value_or(QString()); }),
      column<C>("本金余额", [](const C& c) -> QString { return statPlain(c.money); }),
      column<C>("赠金余额", [](const C& c) -> QString { return statPlain(c.bonus); }),
      column<C>("充值次数", [](const C& c) -> QString { return statPlain(c.rechargeCount); }),
      column<C>("充值本金", [](const C& c) -> QString { return statPlain(c.rechargeMoney); }),
      column<C>("充值赠金", [](const C& c) -> QString { return statPlain(c.rechargeBonus); }),
      column<C>("服务消费次数", [](const C& c) -> QString { return statPlain(c.consumeCount); }),
      column<C>("服务消费金额", [](const C& c) -> QString { return statPlain(c.consumeMoney); }),
      column<C>("商品购买次数", [](const C& c) -> QString { return statPlain(c.sellCount); }),
      column<C>("商品购买", [](const C& c) -> QString { return statPlain(c.sellMoney); }),
  };
}

// The commission column comes last, so hiding it doesn't move the others.
QList<ListColumn<BvAuditServiceEntity>> serviceTakings() {
  using S = BvAuditServiceEntity;
  return {
      column<S>("项目", [](const S& s) -> QString { return s.name.value_or(QString()); }),
      column<S>("数量", [](const S& s) -> QString { return doubleEx::toStr(s.times); }),
      column<S>("钟数", [](const S& s) -> QString { return doubleEx::toStr(s.hours); }),
      // People in whole numbers, a half share dropped.
      column<S>("人数",
                [](const S& s) -> QString { return QString::number(static_cast<qint64>(std::trunc(s.count.value_or(0)))); }),
      column<S>("应收款", [](const S& s) -> QString { return doubleEx::toMoney(s.shouldPay); }),
      column<S>("折扣金额", [](const S& s) -> QString { return doubleEx::toMoney(s.totalMoney); }),
      column<S>("实收款", [](const S& s) -> QString { return doubleEx::toMoney(s.realPay); }),
      shownIf(column<S>("提成", [](const S& s) -> QString { return doubleEx::toMoney(s.fixDeduct); }),
              [] { return commissionVisible(); }),
  };
}

// The discount isn't read from a field like the other amounts but worked out by the row's
// `discount()`.
QList<ListColumn<BvAuditSupplyEntity>> goodsTakings() {
  using G = BvAuditSupplyEntity;
  return {
      column<G>("商品名称", [](const G& g) -> QString { return g.name.value_or(QString()); }),
      column<G>("数量", [](const G& g) -> QString { return statPlain(g.count); }),
      column<G>("应收款", [](const G& g) -> QString { return doubleEx::toMoney(g.shouldPay); }),
      column<G>("实收款", [](const G& g) -> QString { return doubleEx::toMoney(g.realPay); }),
      column<G>("折扣金额", [](const G& g) -> QString { return doubleEx::toMoney(g.discount()); }),
  };
}

QList<ListColumn<StatusDayValueEntity>> moneyFlow() {
  using E = StatusDayValueEntity;
  return {column<E>("时间", [](const E& d) -> QString { return d.time.value_or(QString()); }),
          column<E>("顾客人次", [](const E& d) -> QString { return QString::number(d.count.value_or(0)) + QStringLiteral("人次"); }),
          column<E>("销售总额", [](const E& d) -> QString { return doubleEx::toMoney(d.allSale); }),
          column<E>("服务销售", [](const E& d) -> QString { return doubleEx::toMoney(d.serviceSale); }),
          column<E>("商品销售", [](const E& d) -> QString { return doubleEx::toMoney(d.supplySale); }),
          column<E>("明细", [](const E& d) -> QString {
            // Joins the payment texts in the order held and trims the last separator, so two
            // payments read as one list with a single separator between them.
            QString remark;
            for (const auto& entry : d.payments.entries) remark += entry.second.item.value_or(QString()) + QStringLiteral("，");
            return StringEx::toStrWithoutSubComma(remark);
          })};
}

namespace {

QString staffMoney(const std::optional<Money>& m) { return doubleEx::toMoney(m); }
QString staffFigure(double v) { return doubleEx::toStrWithSuffix(v); }
// A plain function, so that it can be handed to `shownIf` as the condition.
bool staffCommission() { return commissionVisible(); }

}  // namespace

// The fixed columns come first and the monthly ones are appended, so switching the period kind
// leaves the earlier columns in place. The page asks for the list again after a search.
QList<ListColumn<AuditEmployeeEntity>> employeeFlow(bool month) {
  using A = AuditEmployeeEntity;
  const auto commission = [](ListColumn<A> c) { return shownIf(std::move(c), staffCommission); };
  // Makes a column from a heading and a pointer to a member. The pointer is captured by value,
  // because the cell function outlives this call.
  const auto amount = [](const char* title, std::optional<Money> A::*field) {
    return column<A>(title, [field](const A& a) -> QString { return staffMoney(a.*field); });
  };
  // The clock units under each type's "…钟数".
  const auto hours = [](const char* title, std::optional<double> A::*field) {
    // The same for optional hours, written without a unit.
    return column<A>(title, [field](const A& a) -> QString { return doubleEx::toStrWithSuffix(a.*field); });
  };
  QList<ListColumn<A>> out{
      column<A>("员工名称", [](const A& a) -> QString { return a.name ? a.getEmployeeServiceTitle() : QStringLiteral("总计"); }),
      column<A>("店名", [](const A& a) -> QString { return a.shopName.value_or(QString()); }),
      commission(amount("服务提成", &A::deductSalary)),
      amount("加项总额", &A::addSalary),
      amount("减项总额", &A::minusSalary),
      commission(column<A>("办卡充值提成", [](const A& a) -> QString {
        // Two commissions in one column; an unset one counts as zero, so 30 for cards and nothing
        // for recharges gives 30.
        return staffMoney(a.cardDeductSalary.value_or(Money()) + a.chargeDeductSalary.value_or(Money()));
      })),
      commission(amount("服务销售提成", &A::sale)),
      commission(amount("商品销售提成", &A::sellDeductSalary)),
      amount("预提工资", &A::loan),
      hours("轮钟数", &A::queueHour),
      hours("点钟数", &A::appointHour),
      hours("选钟数", &A::conditionHour),
      hours("加钟数", &A::addHour),
      hours("不排钟数", &A::tempHour),
      hours("加班钟数", &A::addWorkHour),
      column<A>("总钟数", [](const A& a) -> QString { return staffFigure(a.findTotalHour()); }),
      column<A>("总次数", [](const A& a) -> QString { return staffFigure(a.findTotalCount()); }),
  };
  // Payable and remaining salary are computed by the row; only the base salary is a plain field.
  if (month)
    out << amount("保底工资", &A::baseSalary)
        << column<A>("应发工资", [](const A& a) -> QString { return staffMoney(a.monthSalary()); })
        << column<A>("剩余应发", [](const A& a) -> QString { return staffMoney(a.findSupplySalary()); });
  return out;
}

// Days and the services of a day have the same figures, so only the first column differs. With
// commissions visible the table has 22 columns: the first, three for each of six assign types, and
// three totals. Without them it has 15.
QList<ListColumn<EmployeeAuditCashier>> employeeDays(bool services) {
  using D = EmployeeAuditCashier;
  // One assign type: the headings of its three columns and the members they read. The members are
  // plain doubles, so there is no unset state to handle here.
  struct Type {
    const char* count;
    const char* hours;
    const char* commission;
    double D::*countOf;
    double D::*hoursOf;
    double D::*commissionOf;
  };
  // A further row here adds three columns to the table. The totals are computed by the entity and
  // don't follow this list.
  static const Type kTypes[] = {
      {"轮钟次数", "轮钟钟数", "轮钟提成", &D::queueCount, &D::queueHour, &D::queueCommission},
      {"点钟次数", "点钟钟数", "点钟提成", &D::appointCount, &D::appointHour, &D::appointCommission},
      {"选钟次数", "选钟钟数", "选钟提成", &D::conditionCount, &D::conditionHour, &D::conditionCommission},
      {"不排钟次数", "不排钟钟数", "不排钟提成", &D::tempCount, &D::tempHour, &D::tempCommission},
      {"加钟次数", "加钟钟数", "加钟提成", &D::addCount, &D::addHour, &D::addCommission},
      {"加班次数", "加班钟数", "加班提成", &D::addWorkCount, &D::addWorkHour, &D::addWorkCommission},
  };
  // `field` is copied into the cell function, which is still called after the loop over the types
  // has ended.
  const auto figure = [](const char* title, double D::*field) {
    return column<D>(title, [field](const D& d) -> QString { return staffFigure(d.*field); });
  };
  QList<ListColumn<D>> out{services ? column<D>("服务", [](const D& d) -> QString { return d.findItem(1); })
                                    : column<D>("日期", [](const D& d) -> QString { return d.dayText(); })};
  // Count, hours and commission of a type stay side by side; only the commission is subject to the
  // condition.
  for (const Type& t : kTypes)
    out << figure(t.count, t.countOf) << figure(t.hours, t.hoursOf) << shownIf(figure(t.commission, t.commissionOf), staffCommission);
  // The total commission is written as a plain figure, like the commissions of the types, not as
  // money.
  out << column<D>("总次数", [](const D& d) -> QString { return staffFigure(d.totalCount()); })
      << column<D>("总钟数", [](const D& d) -> QString { return staffFigure(d.totalHour()); })
      << shownIf(column<D>("总提成", [](const D& d) -> QString { return staffFigure(d.totalCommission()); }), staffCommission);
  return out;
}

// The kind is read from each row, where `RankDailyPagePresenter::loadData` has put it, so one list
// of columns serves all rankings.
QList<ListColumn<RankDailyEntity>> ranks() {
  using R = RankDailyEntity;
  // Kinds 0 and 1 rank days, 2 to 5 employees and members; another kind shows nothing.
  const auto days = [](const R& r) { return r.type == 0 || r.type == 1; };
  const auto named = [](const R& r) { return r.type >= 2 && r.type <= 5; };
  return {column<R>("名称",
                    [=](const R& r) -> QString {
                      // A day without a date gives an empty name.
                      return days(r) ? r.date.value_or(QString()) : named(r) ? r.getEmployRankItem() : QString();
                    }),
          column<R>("描述", [=](const R& r) -> QString {
            return days(r) ? r.getRankDailyDes() : named(r) ? r.getEmployRankDes() : QString();
          })};
}

// The total row and the employee rows share these columns; the first column tells them apart by
// `index`, the employee cells stay empty where there is no employee.
QList<ListColumn<IncomeCountEntity>> employeeIncome() {
  using I = IncomeCountEntity;
  // Gives a plain pointer that may be null, so each cell using it has to check.
  const auto employee = [](const I& i) { return i.serviceEmployee.get(); };
  return {
      column<I>("分店",
                [employee](const I& i) -> QString {
                  // Tested before the employee is looked at, so the total is labelled whatever
                  // else the row holds.
                  if (i.index == 0) return QStringLiteral("总计");
                  const EmployeeItemEntity* e = employee(i);
                  // The employee's own store is looked up by id. Without a store id the name of
                  // the current store is used, and without a current store the cell is empty.
                  if (e && e->storeId) return RecordContext::instance().findStoreNameById(*e->storeId);
                  return GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
                }),
      column<I>("工号",
                [employee](const I& i) -> QString {
                  const EmployeeItemEntity* e = employee(i);
                  // A missing employee and a missing number both leave the cell empty, so the
                  // suffix doesn't stand alone; "12" becomes "12号".
                  const QString sn = e ? e->sn.value_or(QString()) : QString();
                  return sn.isEmpty() ? QString() : sn + QStringLiteral("号");
                }),
      column<I>("姓名",
                [employee](const I& i) -> QString {
                  const EmployeeItemEntity* e = employee(i);
                  return e ? e->name.value_or(QString()) : QString();
                }),
      column<I>("次数", [](const I& i) -> QString { return staffFigure(i.count) + QStringLiteral("次"); }),
      column<I>("钟数", [](const I& i) -> QString { return staffFigure(i.hour) + QStringLiteral("钟"); }),
      column<I>("金额", [](const I& i) -> QString { return staffMoney(i.realPay); }),
      column<I>("赠金", [](const I& i) -> QString { return staffMoney(i.bonusMoney); }),
      column<I>("本金", [](const I& i) -> QString { return staffMoney(i.realMoney); }),
      shownIf(column<I>("提成", [](const I& i) -> QString { return staffMoney(i.fixDeduct); }), staffCommission),
      column<I>("创收率", [](const I& i) -> QString { return i.rateText(); }),
  };
}

namespace {

QString salesText(const std::optional<QString>& v) { return v.value_or(QString()); }
QString salesTimes(std::optional<double> v) { return doubleEx::toStrWithSuffix(v) + QStringLiteral("次"); }

}  // namespace

// `perEmployee` changes the first column only: employees for the detail page, services otherwise.
QList<ListColumn<BvServiceCountEntity>> serviceCounts(bool perEmployee) {
  using S = BvServiceCountEntity;
  QList<ListColumn<S>> out{
      perEmployee ? column<S>("员工", [](const S& s) -> QString { return salesText(s.ename); })
                  : column<S>("服务项目", [](const S& s) -> QString { return salesText(s.sname); }),
      // The total keeps one decimal, the types drop their trailing zeros.
      column<S>("总计", [](const S& s) -> QString {
        return doubleEx::toStr(s.totalCount) + QStringLiteral("次") + doubleEx::toStr(s.totalHour) + QStringLiteral("钟");
      })};
  // One column for each assign type the entity lists, so headings and order come from
  // `assignTypes()`. `type` is captured by value because the loop variable is gone when the cell
  // is filled.
  for (const auto& [type, title] : S::assignTypes())
    out.append(ListColumn<S>{title, [type](const S& s) -> QString { return s.typeText(type); }});
  return out;
}

// Both employee cells check for a line without a seller and stay empty then. The two commission
// columns stand in the middle, so hiding them moves the later columns forward.
QList<ListColumn<BvSellEntity>> soldServices() {
  using L = BvSellEntity;
  return {
      column<L>("服务ID", [](const L& l) -> QString { return l.consumeId ? QString::number(*l.consumeId) : QString(); }),
      column<L>("服务名称", [](const L& l) -> QString { return salesText(l.serviceName); }),
      column<L>("服务次数", [](const L& l) -> QString { return salesTimes(l.serviceCount); }),
      column<L>("单价", [](const L& l) -> QString { return doubleEx::toMoney(l.servicePrice); }),
      column<L>("应收", [](const L& l) -> QString { return doubleEx::toMoney(l.shouldPay); }),
      column<L>("实收", [](const L& l) -> QString { return doubleEx::toMoney(l.realPay); }),
      shownIf(column<L>("每单提成", [](const L& l) -> QString { return doubleEx::toMoney(l.deduct); }),
              [] { return commissionVisible(); }),
      shownIf(column<L>("提成金额", [](const L& l) -> QString { return doubleEx::toMoney(l.money); }),
              [] { return commissionVisible(); }),
      column<L>("销售员工号", [](const L& l) -> QString { return l.employee ? salesText(l.employee->sn) : QString(); }),
      column<L>("销售人员", [](const L& l) -> QString { return l.employee ? salesText(l.employee->name) : QString(); }),
      column<L>("结账时间",
                [](const L& l) -> QString { return intEx::toTime(l.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm")); }),
      column<L>("消费编号", [](const L& l) -> QString { return salesText(l.sn); }),
  };
}

// The service column is put between employee and count, so the columns are appended step by step.
QList<ListColumn<AuditCashierEntity>> cashierOrders(bool perService) {
  using C = AuditCashierEntity;
  QList<ListColumn<C>> out{column<C>("员工", [](const C& c) -> QString { return salesText(c.operatorName); })};
  if (perService) out.append(column<C>("服务名称", [](const C& c) -> QString { return salesText(c.serviceName); }));
  out.append(column<C>("服务单数", [](const C& c) -> QString { return c.countText() + QStringLiteral("单"); }));
  return out;
}

// Both forms read the same date, cashier, payment and money fields under partly different
// headings. The daily form adds the kind of revenue, the other the principal.
QList<ListColumn<BvAuditCashierEntity>> cashierCollections(bool daily) {
  using C = BvAuditCashierEntity;
  // The cell functions capture nothing, so either list can take its own copies of them.
  const auto date = [](const C& c) -> QString { return salesText(c.date); };
  const auto cashier = [](const C& c) -> QString { return salesText(c.operatorName); };
  const auto payment = [](const C& c) -> QString { return salesText(c.paymentName); };
  const auto money = [](const C& c) -> QString { return doubleEx::toMoney(c.money); };
  if (daily)
    return {column<C>("日期", date), column<C>("员工", cashier), column<C>("结账方式", payment),
            column<C>("营收类型", [](const C& c) -> QString { return salesText(c.reason); }), column<C>("金额", money)};
  return {column<C>("时间", date), column<C>("员工", cashier), column<C>("支付类型", payment), column<C>("实收", money),
          column<C>("本金", [](const C& c) -> QString { return doubleEx::toMoney(c.realMoney); })};
}

}  // namespace tallora::stat_cells
