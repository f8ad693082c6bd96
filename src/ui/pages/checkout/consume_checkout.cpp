/*
 * Checks the bill held in the edit state, turns it into a request with JSON form fields, and words
 * the questions and results around it. The methods share that one state, so order matters: check
 * has to pass before the member texts are built, because they read the customer without testing
 * for one. takeSerial has to run before build, which only copies the serial. The make-up and debt
 * steps change prices and the payment split, so a request built before them holds the old amounts.
 * The later methods take the finished request and read its amounts together with the state.
 */
#include "ui/pages/checkout/consume_checkout.h"

#include <QDateTime>

#include "core/endpoints/checkout_endpoints.h"
#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/framework/utils.h"
#include "ui/widgets/toast.h"
#include "ui/pages/checkout/checkout_shared.h"

namespace tallora {
namespace {

using checkoutShared::kDebtId;
using checkoutShared::kMemberCardId;

using checkoutShared::money;
QString figure(Money m) { return doubleEx::toStrWithSuffix(m); }
QString yuan(Money m) { return figure(m) + QStringLiteral("元"); }

// Falls back to the non-member word when the customer, the grade or the grade's name is missing or
// empty, so messages can use it for both kinds of buyer.
QString gradeName(const std::optional<CustomerEntity>& c) {
  if (c && c->grade && c->grade->name && !c->grade->name->isEmpty()) return *c->grade->name;
  return QStringLiteral("非会员");
}

// The record is JSON text that is compared, not parsed: blank text and exactly "[]" both count as
// no record.
bool noOnceCardRecord(const ConsumeDetailEntity& l) {
  const QString t = l.onceCardInfos.value_or(QString()).trimmed();
  return t.isEmpty() || t == QStringLiteral("[]");
}

// A missing text becomes JSON null, which withoutNulls later drops, so the key is left out of the
// request instead of being sent as an empty string.
Json orNull(const std::optional<QString>& v) { return v ? Json(toStd(*v)) : Json(); }

}  // namespace

// Works recursively and removes nulls only as object members. Nulls inside an array stay, so
// positions hold: {"a":null,"b":[null,{"c":null}]} becomes {"b":[null,{}]}. An object left without
// members stays as {}, which build relies on when it tests consume and expense for being empty.
Json withoutNulls(Json v) {
  if (v.is_object()) {
    Json out = Json::object();
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!it.value().is_null()) out[it.key()] = withoutNulls(it.value());
    return out;
  }
  if (v.is_array()) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(withoutNulls(e));
    return out;
  }
  return v;
}

bool sameSecret(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  // Every byte of the longer text is looked at, whatever differs first.
  const qsizetype n = std::max(x.size(), y.size());
  // The differing length has to count by itself: the shorter text is padded with zero bytes below,
  // so a text that only adds zero bytes at the end would otherwise compare equal.
  unsigned diff = unsigned(x.size() ^ y.size());
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned char cx = i < x.size() ? uchar(x[i]) : 0, cy = i < y.size() ? uchar(y[i]) : 0;
    diff |= unsigned(cx ^ cy);
  }
  return diff == 0;
}

// Resolves to true when the checkout may go on. With the option off that happens without a dialog;
// a missing, empty or wrong answer gives false.
QCoro::Task<bool> askDebtPassPhrase(QWidget* context) {
  if (!StoreOptionUtils::getOptionByKey(ZELKIOption::DEBT_COMMAND_ENABLE).toBool()) co_return true;
  // The phrase may be any text (Chinese too): masked, but not held to a password's letters.
  auto typing = Utils::showInputDialogAwait(context, {.hintText = QStringLiteral("请输入口令"),
                                                      .keyboardType = KeyboardType::text,
                                                      .min = 0,
                                                      .title = QStringLiteral("会员欠款提醒"),
                                                      .secret = true});
  const std::optional<QString> typed = co_await typing;
  // No value means the dialog returned no answer, which ends quietly; an empty text is an answer
  // and gets its own hint below.
  if (!typed) co_return false;
  if (typed->isEmpty()) {
    Toast::show(QStringLiteral("请输入会员欠费后允许继续消费的口令"));
    co_return false;
  }
  if (!sameSecret(*typed, StoreOptionUtils::getOptionByKey(ZELKIOption::DEBT_COMMAND_VALUE).toString())) {
    Toast::show(QStringLiteral("口令错误"));
    co_return false;
  }
  co_return true;
}

// A stored bill that was paid with points stays in points mode whatever mode is asked for; a new
// bill follows the request.
CheckoutMode ConsumeCheckout::modeFor(CheckoutMode mode) const {
  if (!s_.isAdd && s_.bill.pointPaymentValue.value_or(0) > 0) return CheckoutMode::Points;
  return mode;
}

// Returns the first message that blocks the checkout, or nothing when it may go on. The member's
// customer is tested first because the later branches read s.customer directly. It also calls
// updateOnceCardInfos on the state, which is why the method is not const.
std::optional<QString> ConsumeCheckout::check(CheckoutMode mode) {
  ConsumeEditState& s = s_;
  const bool member = s.type == 1;
  if (member && (!s.customer || s.customer->id.value_or(0) <= 0)) return QStringLiteral("请选择会员");
  if (s.consumeDetail.isEmpty() && s.supplyDetail.isEmpty()) return QStringLiteral("请添加服务或商品");
  for (const auto& l : s.consumeDetail)
    if (l.employeeId == 0) return l.sname.value_or(QString()) + QStringLiteral("没有指定服务人员，无法结账！");
  if (mode == CheckoutMode::Points) {
    if (!member) return QStringLiteral("非会员不能积分兑换");
    qint64 needed = 0;
    for (const auto& l : s.consumeDetail) {
      // One line worth less than 1 point blocks the whole exchange; there is no mixed payment of
      // points and money. The lines' points are added as they stand, without a count factor: lines
      // of 300 and 200 need 500, so a balance of 450 is refused.
      if (l.points < 1) return QStringLiteral("服务中包含不允许使用积分兑换的项目，无法进行积分兑换！");
      needed += l.points;
    }
    for (const auto& l : s.supplyDetail) {
      if (l.points < 1) return QStringLiteral("商品中包含不允许使用积分兑换的项目，无法进行积分兑换！");
      needed += l.points;
    }
    if (s.customer->points.value_or(0) < needed) return QStringLiteral("会员积分余额不足，无法进行积分兑换！");
  } else {
    // Has to come before the zero-price test, which reads the lines' once-card record and count.
    if (member && !s.updateOnceCardInfos()) return QStringLiteral("会员次数余额不足，无法进行结账！");
    const QString grade = gradeName(member ? s.customer : std::nullopt);
    // Time cards skip this zero-price test; on a new bill their services with a zero should pay
    // are held against the card's own list further down.
    if (member && !s.consumeDetail.isEmpty() && s.cardType != CardType::TIME_CARD) {
      for (const auto& l : s.consumeDetail) {
        if (!noOnceCardRecord(l) || !l.realPay.isZero()) continue;
        if (l.onceCardCount.value_or(0) < 1)
          return QStringLiteral("消费服务项目【") + l.sname.value_or(QString()) + QStringLiteral("】没有配置【") + grade +
                 QStringLiteral("】的价格，无法消费！！");
        break;
      }
    }
    // A missing real pay counts as zero here. Once-card times don't excuse goods, and the test
    // covers members and non-members alike.
    for (const auto& l : s.supplyDetail) {
      if (!l.realPay.value_or(Money()).isZero()) continue;
      return QStringLiteral("消费商品【") + l.gname.value_or(QString()) + QStringLiteral("】没有配置【") + grade +
             QStringLiteral("】的价格，无法消费！！");
    }
    if (member && s.cardType == CardType::TIME_CARD) {
      // Expiry is tested for new and stored bills alike, while the list of supported services
      // below matters only in add mode.
      if (!s.customer || s.customer->judgeExpired())
        return QStringLiteral("该时效卡已过期，无法继续消费，请续费之后再结账！");
      if (s.args.action == PageMode::kAdd && s.customer->grade) {
        // No list means no restriction. With a list, only lines whose should pay is zero must be
        // on it; a service that is charged for passes even if the card doesn't support it.
        if (const auto ids = s.customer->grade->findTimeCardSupportServiceIds()) {
          for (const auto& l : s.consumeDetail)
            if (l.shouldPay.value_or(Money()).isZero() && !ids->contains(l.serviceId))
              return QStringLiteral("该时效卡不支持") + l.sname.value_or(QString()) + QStringLiteral("，请更换其他服务！");
        }
      }
    }
  }
  // Members need no choice here because build always sends the member card as their major payment.
  if (!member && s.majorPayment.value == 0) return QStringLiteral("请选择主支付方式");
  return std::nullopt;
}

// Keeps one serial for the whole edit: the number already taken wins, then the bill's own, and
// make runs only when both are empty. Calling it again therefore reuses the number, and a stored
// bill is left untouched.
void ConsumeCheckout::takeSerial(const std::function<QString()>& make) {
  if (!s_.isAdd) return;
  if (s_.billSn.isEmpty()) s_.billSn = s_.bill.sn.value_or(QString());
  if (s_.billSn.isEmpty()) s_.billSn = make();
  s_.bill.sn = s_.billSn;
}

// Returns nothing when there is no choice to offer. Buttons and choices are filled in pairs, so a
// button's index also finds its choice; anything added to one list must go into the other at the
// same place.
std::optional<ShortBalanceOffer> ConsumeCheckout::shortBalance(CheckoutMode mode) const {
  const ConsumeEditState& s = s_;
  if (mode != CheckoutMode::Pay || s.type != 1 || !s.isAdd || !s.customer) return std::nullopt;
  if (s.memberBalance() >= s.majorAmount()) return std::nullopt;  // within 0.001: whole fen
  ShortBalanceOffer o;
  // A missing card type is treated as a normal card, so recharging is offered. Types other than
  // normal and discount cards only get making up the difference and, if enabled, debt.
  const auto kind = s.memberCardType().value_or(CardType::NORMAL);
  const bool recharge = kind == CardType::NORMAL || kind == CardType::DISCOUNT_CARD;
  const bool nonMember = s.options.makeUpWithNonMemberPrice;
  if (recharge) {
    o.buttons << QStringLiteral("充值");
    o.choices << ShortBalanceChoice::Recharge;
  }
  o.buttons << (nonMember ? QStringLiteral("按非会员价格补差价") : QStringLiteral("补差价结账"));
  o.choices << ShortBalanceChoice::MakeUp;
  if (s.enableDebt) {
    o.buttons << QStringLiteral("欠费结账");
    o.choices << ShortBalanceChoice::Debt;
  }
  o.message = QStringLiteral("会员余额不足，请选择") + (recharge ? QStringLiteral("充值或") : QString()) +
              (nonMember ? QStringLiteral("按非会员价格结账") : QStringLiteral("补差价结账")) +
              (s.enableDebt ? QStringLiteral("或欠费结账") : QString());
  return o;
}

// Lets the card pay its whole balance and puts the rest on the second payment. With a real pay of
// 100 and a balance of 60, it passes 40 and 60 on.
void ConsumeCheckout::applyMakeUp() {
  s_.nonMemberPriceMakeUp = s_.options.makeUpWithNonMemberPrice;
  // Must come before the split, since new prices can change the real pay that the split is worked
  // out from.
  if (s_.nonMemberPriceMakeUp) s_.updatePrice();
  const Money b = s_.memberBalance();
  s_.autoUpdateSecondPay(s_.secondaryPayment.value, s_.realPayAmount() - b, b, false);
  s_.updateRealMoney();
}

// Uses the same split as applyMakeUp but never switches to non-member prices: the flag is cleared
// and the prices aren't updated here.
void ConsumeCheckout::applyDebt() {
  s_.nonMemberPriceMakeUp = false;
  const Money b = s_.memberBalance();
  s_.autoUpdateSecondPay(s_.secondaryPayment.value, s_.realPayAmount() - b, b, false);
  // Set after the split, which is still given the old payment id. memberCompletion later looks for
  // this debt id to add the second amount to what the member owes.
  s_.secondaryPayment = {QStringLiteral("欠费结账"), kDebtId};
  s_.updateRealMoney();
}

// Only matters when the real pay may not be edited by hand. The smaller sum is taken from the
// larger, so the difference is never negative.
std::optional<QString> ConsumeCheckout::amountCheck() const {
  if (s_.options.canChangeRealPay) return std::nullopt;
  const Money sum = s_.majorAmount() + s_.secondaryAmount();
  const Money diff = sum > s_.computedRealPay ? sum - s_.computedRealPay : s_.computedRealPay - sum;
  // One fen of rounding is let through: against a computed 100.00, a sum of 99.99 passes and 99.98
  // is refused.
  if (diff.fen() <= 1) return std::nullopt;
  return QStringLiteral("主支付金额和补差价金额之和必须等于账单总实收") + money(s_.computedRealPay) +
         QStringLiteral("，当前为") + money(sum);
}

// Goods that aren't in the cached list earn 0. With commType 0 the rate is an amount per piece, so
// 3 pieces at 2 give 6; otherwise it is a percentage of the line amount.
double ConsumeCheckout::goodsCommissionValue(qint64 goodId, qint64 count, Money lineAmount, Money billShould,
                                            Money billReal, bool byRealPay) {
  const SupplyGoodEntity* goods = nullptr;
  for (const auto& g : GlobalInfo::goods)
    if (g.id.value_or(0) == goodId) {
      goods = &g;
      break;
    }
  if (!goods) return 0.0;
  const double rate = goods->commission.value_or(0);
  if (goods->commType == 0) return double(count) * rate;
  double base = lineAmount.toYuan();
  // Scales the line by the share of the bill really paid. A line of 50 on a bill of 200 paid with
  // 160 gives a base of 40, and a rate of 10 then yields 4. The zero test avoids dividing by zero
  // when nothing was due.
  if (byRealPay) base = billShould.isZero() ? 0.0 : base / billShould.toYuan() * billReal.toYuan();
  return rate / 100.0 * base;
}

// The line's should pay is the base, not its real pay; what was really paid only enters through
// the bill totals when byRealPay is set.
Money ConsumeCheckout::goodsCommission(const SupplyDetailEntity& line, Money billShould, Money billReal,
                                       bool byRealPay) {
  return Money::fromYuan(
      goodsCommissionValue(line.goodId, line.goodCount, line.shouldPay.value_or(Money()), billShould, billReal, byRealPay));
}

// Only assembles the request and leaves the state unchanged. Services go into consume and goods
// into expense, each with its own part of the amounts. The caller supplies the time, which is used
// for the receipt's date.
CheckoutRequest ConsumeCheckout::build(CheckoutMode mode, qint64 nowMs) const {
  const ConsumeEditState& s = s_;
  CheckoutRequest r;
  r.pointsExchange = mode == CheckoutMode::Points;
  const bool pts = r.pointsExchange;
  const bool member = s.type == 1;
  r.amounts = s.amountsToSend(pts);
  const ConsumeSendAmounts& a = r.amounts;
  r.neededPoints = a.servicePoints + a.goodsPoints;
  const qint64 customerId = member && s.customer ? s.customer->id.value_or(0) : 0;
  const qint64 majorId = member ? kMemberCardId : s.majorPayment.value;
  const Money sp = s.shouldPayAmount(), rp = s.realPayAmount();

  if (s.isAdd) r.form["gradeid"] = s.gradeId;

  // A stored bill starts from its full JSON, so fields not overwritten below go back as they were.
  // A new bill starts empty, which is how the end of the method recognises a sale of goods alone.
  Json consume = s.isAdd ? Json::object() : s.bill.toJson();
  Json expense = Json::object();
  if (!s.isAdd && !s.bill.supplys.isEmpty()) expense = s.bill.supplys.first().toJson();

  if (s.isAdd && s.bill.rid.value_or(0) > 0) {
    consume["rid"] = *s.bill.rid;
    consume["wxhPayMoney"] = s.bill.wxhPayMoney.value_or(Money()).toJson();
    consume["wxhPayType"] = s.bill.wxhPayType ? Json(std::string(enumName(*s.bill.wxhPayType))) : Json();
    consume["useCoupon"] = orNull(s.bill.useCoupon);
  }
  if (!s.consumeDetail.isEmpty()) {
    // The stored goods were already copied into expense above, so they are taken out of the
    // service part.
    if (!s.isAdd) consume.erase("supplys");
    consume["customerId"] = customerId;
    consume["majorPaymentId"] = majorId;
    if (member) consume["majorPaymentType"] = "VIP";
    // An exchange earns no points. Text that isn't a number converts to 0.
    if (member && s.gradePointable) consume["points"] = pts ? 0 : s.pointsText.toLongLong();
    // Money and points exclude each other: an exchange sends zero for the money payments and fills
    // pointPaymentValue, and a normal checkout does the reverse.
    consume["majorPaymentValue"] = pts ? 0.0 : a.serviceMajor.toYuan();
    consume["shouldPay"] = s.serviceShouldPay.toJson();
    consume["remark"] = toStd(s.remark);
    consume["realPay"] = pts ? 0.0 : (a.serviceMajor + a.serviceSecondary).toYuan();
    // Relies on takeSerial having run for a new bill; if neither place holds a number, an empty
    // serial is sent.
    QString sn = s.bill.sn.value_or(QString());
    if (sn.isEmpty()) sn = s.billSn;
    consume["sn"] = toStd(sn);
    consume["secondaryPaymentId"] = pts ? 0 : a.secondaryId;
    consume["secondaryPaymentValue"] = pts ? 0.0 : a.serviceSecondary.toYuan();
    consume["pointPaymentValue"] = pts ? a.servicePoints : 0;
    Json lines = Json::array();
    for (const auto& l : s.consumeDetail) lines.push_back(withoutNulls(l.toJson()));
    consume["consumeDetail"] = lines;
    if (!s.isAdd) consume["cdate"] = s.cdate.value;
  }
  if (s.isAdd && s.args.reservationId > 0 && s.bill.rid) consume["rid"] = *s.bill.rid;
  // The key is written only for a clear yes; no and not yet answered both leave it out.
  if (s.isAdd && s.timeDiscountAnswer.value_or(false)) consume["useOffer"] = true;

  if (!s.supplyDetail.isEmpty()) {
    expense["customerId"] = customerId;
    expense["majorPaymentId"] = majorId;
    if (member) expense["points"] = 0;
    expense["majorPaymentValue"] = pts ? 0.0 : a.goodsMajor.toYuan();
    expense["shouldPay"] = s.goodsShouldPay.toJson();
    expense["secondaryPaymentId"] = pts ? 0 : a.secondaryId;
    expense["secondaryPaymentValue"] = pts ? 0.0 : a.goodsSecondary.toYuan();
    expense["pointPaymentValue"] = pts ? a.goodsPoints : 0;
    const bool byReal = StoreOptionUtils::getOptionByKey(ZELKIOption::GOODS_DEDUCT_REAL_PAY).toBool();
    Json lines = Json::array();
    // Copies each line on purpose: the id reset and the commission go only into the request, and
    // the edit state keeps its own values.
    for (SupplyDetailEntity l : s.supplyDetail) {
      l.id = 0;
      // Without an employee the commission the line already has is kept, not recalculated.
      if (l.employeeId > 0) l.commission = goodsCommission(l, sp, rp, byReal);
      lines.push_back(withoutNulls(l.toJson()));
    }
    expense["supplyExpenses"] = lines;
    if (!s.isAdd) expense["cdate"] = s.cdate.value;
  }
  r.consume = withoutNulls(consume);
  r.expense = withoutNulls(expense);

  r.form["cash"] = 1;
  r.form["force"] = 0;
  r.form["miniprogram"] = GlobalInfo::isBv();
  r.form["sendWx"] = false;
  r.form["sms"] = 0;
  // A single order item is named by its own id; without one, all collected order ids go as one
  // JSON array in text form.
  if (s.args.orderId > 0) {
    if (s.args.orderItemId != 0) {
      r.form["orderitemId"] = s.args.orderItemId;
    } else {
      Json ids = Json::array();
      for (qint64 id : s.orderIds) ids.push_back(id);
      r.form["ordercriteria"] = dumpJson(ids);
    }
  }

  // A stored bill ends here: its form carries the id and consume, r.expense stays on the request
  // outside the form, and no receipt is filled in.
  if (!s.isAdd) {
    r.form["id"] = s.bill.id.value_or(0);
    r.form["consume"] = dumpJson(r.consume);
    r.url = endpoints::kConsumeUpdatev2.url();
    return r;
  }
  if (!r.consume.empty()) r.form["consume"] = dumpJson(r.consume);
  if (!r.expense.empty()) r.form["expense"] = dumpJson(r.expense);

  Json services = Json::array(), goods = Json::array();
  // The receipt lists the lines as the state holds them, so its goods lack the id reset and the
  // commission worked out for expense.
  for (const auto& l : s.consumeDetail) services.push_back(withoutNulls(l.toJson()));
  for (const auto& l : s.supplyDetail) goods.push_back(withoutNulls(l.toJson()));
  // A reservation prepaid through WeChat goes as the second payment, under the payment
  // type's own name when the row names none.
  const bool wxPrepaid = a.secondaryId == paymentTypeId(PaymentType::WXH);
  QString secondName = s.secondaryPayment.text;
  if (wxPrepaid && (secondName.isEmpty() || secondName == QStringLiteral("无"))) secondName = enumTitle(PaymentType::WXH);
  const Money major = s.majorAmount(), second = wxPrepaid ? a.secondary : s.secondaryAmount();
  QString secondaryText;
  // Stays empty when there is no second payment. Otherwise it ends in a comma, because
  // confirmationText puts it in the middle of a sentence.
  if (a.debt || wxPrepaid || s.secondaryPayment.value != 0) {
    secondaryText = StringEx::removeEndSuffix(secondName) + QStringLiteral("支付") + money(second) + QStringLiteral("，");
  }
  r.receipt = Json{{"date", toStd(QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")))},
                   {"consumeDetail", services},
                   {"supplyDetail", goods},
                   {"shouldPay", sp.toJson()},
                   {"realPay", a.realPay.toJson()},
                   {"majorPayment", major.toJson()},
                   {"majorPaymentName", toStd(s.majorPayment.text)},
                   {"secondaryPayment", toStd(secondaryText)},
                   {"secondaryPaymentName", toStd(secondName)},
                   {"secondaryPaymentValue", second.toJson()},
                   {"points", pts ? r.neededPoints : 0}};
  // Goods alone leave consume empty and use the sell address. A service line, a reservation's rid
  // or useOffer makes it non-empty and leads to the create address, where goods travel along as
  // expense.
  if (r.consume.empty()) {
    if (member) {
      r.form["customerid"] = customerId;
      r.form["sendWx"] = false;
    }
    r.url = endpoints::kExpenseSell.url();
  } else {
    r.url = endpoints::kConsumeCreate.url();
  }
  return r;
}

// Describes how to find a sale among the customer's records: the address and criteria to query,
// and a test that matches customer, major payment and amount. Pass the expense that build made,
// since its keys are read here.
MoneyLedger ConsumeCheckout::saleLedger(qint64 customerId, const Json& expense) {
  MoneyLedger l;
  l.url = endpoints::kExpenseQueryselllist.url();
  l.criteria = CriterionUtils::eq(QStringLiteral("customerId"), customerId);
  const qint64 major = expense.value("majorPaymentId", qint64(0));
  const Money paid = Money::fromJson(expense.value("majorPaymentValue", Json()), "majorPaymentValue").value_or(Money());
  // Captures by value, so the test can outlive this call and the expense it was made from.
  l.isOurs = [customerId, major, paid](const Json& record) {
    const SupplyEntity sale = SupplyEntity::fromJson(record);
    return sale.customerId.value_or(0) == customerId && sale.majorPaymentId.value_or(0) == major &&
           sale.majorPaymentValue.value_or(Money()) == paid;
  };
  return l;
}

// Tells whether a new bill that brings in no money needs an extra question. Points exchanges,
// stored bills and reservations are left out, and for members also time cards and prepaid bills,
// where a zero real pay is expected.
bool ConsumeCheckout::asksZeroPay(const CheckoutRequest& r) const {
  if (r.pointsExchange || !s_.isAdd || s_.args.reservationId != 0) return false;
  if (s_.type == 1)
    return s_.cardType != CardType::TIME_CARD && s_.bill.wxhPayMoney.value_or(Money()).isZero() &&
           r.amounts.realPay.isZero();
  return !(r.amounts.realPay > Money());
}

// Names only debts above zero, so a member who owes 30 for services and nothing for recharges sees
// just the first part. Time-card members get no warning.
std::optional<QString> ConsumeCheckout::debtWarning() const {
  if (s_.type != 1 || !s_.customer || s_.cardType == CardType::TIME_CARD) return std::nullopt;
  const Money consume = s_.customer->owConsume.value_or(Money()), charge = s_.customer->owCharge.value_or(Money());
  if (!(consume > Money()) && !(charge > Money())) return std::nullopt;
  QString t = QStringLiteral("该会员存在");
  if (consume > Money()) t += QStringLiteral("消费欠款") + money(consume) + QStringLiteral("，");
  if (charge > Money()) t += QStringLiteral("充值欠款") + money(charge) + QStringLiteral("，");
  return t + QStringLiteral("您确认要给他继续消费吗？");
}

// Needs the request from build, whose receipt supplies the text of the second payment. For a
// member the customer must be set, which check makes sure of.
QString ConsumeCheckout::confirmationText(const CheckoutRequest& r) const {
  const ConsumeEditState& s = s_;
  const Money sp = s.shouldPayAmount(), rp = s.realPayAmount();
  const Money major = s.majorAmount(), second = s.secondaryAmount();
  const QString secondaryText = QString::fromStdString(r.receipt.value("secondaryPayment", std::string()));
  if (s.type != 1) {
    return QStringLiteral("应收") + money(sp) + QStringLiteral("，实收") + money(r.amounts.realPay) +
           QStringLiteral("，") + StringEx::removeEndSuffix(s.majorPayment.text) + QStringLiteral("支付") +
           money(r.amounts.major) + QStringLiteral("，") + secondaryText + QStringLiteral("确定要结账吗？");
  }
  if (r.pointsExchange)
    return QStringLiteral("本次消费积分") + QString::number(r.neededPoints) + QStringLiteral("，确定要进行积分兑换吗？");
  QString text;
  if (r.amounts.debt)
    text = QStringLiteral("会员卡支付") + money(major) + QStringLiteral("，欠费结账") + money(second) +
           QStringLiteral("，");
  else
    text = QStringLiteral("会员卡支付") + money(r.amounts.major) + QStringLiteral("，") + secondaryText;
  // onceCardCount is kept in tenths of a time, so a stored 15 is shown as 1.5.
  QStringList once;
  for (const auto& l : s.consumeDetail)
    if (l.onceCardCount.value_or(0) > 0)
      once << l.sname.value_or(QString()) +
                  doubleEx::toStrWithSuffix(double(*l.onceCardCount) / 10.0, QStringLiteral("次"));
  if (!once.isEmpty()) text += QStringLiteral("次数抵扣") + once.join(QStringLiteral("、")) + QStringLiteral("，");
  const Money prepaid = s.bill.wxhPayMoney.value_or(Money());
  if (prepaid > Money()) {
    const Money coupon = s.bill.couponMoney.value_or(Money());
    if (coupon > Money()) text += QStringLiteral("其中优惠券减免") + money(coupon) + QStringLiteral("，");
    // With a prepayment, a real pay of zero means nothing is left to collect, so the text says
    // everything is paid and gives no amount.
    text += r.amounts.realPay > Money() ? QStringLiteral("用户已支付") + money(prepaid) + QStringLiteral("。")
                                        : QStringLiteral("用户已支付全部金额。");
  }
  // The should and real pay are left out only when once-card times cover the bill and both amounts
  // are zero, where they would just read as two zeros.
  if (once.isEmpty() || sp > Money() || rp > Money())
    text = QStringLiteral("应收") + money(sp) + QStringLiteral("，实收") + money(rp) + QStringLiteral("，") + text;
  return QStringLiteral("会员：") + s.customer->name + QStringLiteral("，") + gradeName(s.customer) +
         QStringLiteral("，") + text + QStringLiteral("确定要结账吗？");
}

// Decides what the buyer must do before the request goes out. The order of the cases matters: a
// member without password duty or with a prepaid reservation is never asked, even if a password is
// set. Next comes the password prompt, which a boss checkout skips. The remaining cases follow the
// plain confirmation option.
CheckoutConsent ConsumeCheckout::consent(const CheckoutRequest& r, bool bossCheckout) const {
  const ConsumeEditState& s = s_;
  CheckoutConsent c;
  const bool confirm = s.options.rechargeCheckoutConfirm;
  if (s.type != 1 || !s.customer) {
    c.confirm = confirm;
    return c;
  }
  const bool hasPassword = !s.customer->passwd.value_or(QString()).isEmpty();
  const bool prepaidReservation =
      !r.pointsExchange && s.args.reservationId > 0 && s.bill.wxhPayMoney.value_or(Money()) > Money();
  if (s.customer->noPassword.value_or(false) || prepaidReservation) {
    c.storedPassword = true;
    c.confirm = confirm;
  } else if (!bossCheckout && hasPassword) {
    c.askPassword = true;
    // Set only together with the password prompt, and never for an exchange, which takes no money
    // from the card.
    c.shortBalance = !r.pointsExchange && s.memberBalance() < s.realPayAmount();
  } else {
    c.confirm = confirm;
  }
  return c;
}

// Works out the result from the customer as held in the state, so that record must still show the
// balance, points and debt from before this checkout; a refreshed one would have the bill counted
// twice.
ConsumeCheckout::Completion ConsumeCheckout::memberCompletion(const CheckoutRequest& r, CheckoutMode mode) const {
  const ConsumeEditState& s = s_;
  const CustomerEntity& m = *s.customer;
  Completion c;
  const Money major = s.majorAmount(), second = s.secondaryAmount();
  const qint64 earned = s.gradePointable ? s.pointsText.toLongLong() : 0;
  const Money total = major + second;
  c.total = total.toYuan();
  // Only the major payment comes off the card, and the shown balance stops at zero: 100 less 60
  // leaves 40, while 50 less 60 shows 0.
  Money left = m.getTotalMoney() - major;
  if (!(left > Money())) left = Money();
  Money debt = m.owConsume.value_or(Money());
  if (s.secondaryPayment.value == kDebtId) debt += second;
  c.announcement.grade = m.grade;
  c.announcement.vdate = m.vdate;
  c.announcement.owConsume = debt;
  if (mode == CheckoutMode::Points) {
    const qint64 used = r.neededPoints;
    const qint64 rest = m.points.value_or(0) - used;
    // For an exchange the money field carries the number of points used, not an amount in yuan.
    c.announcement.money = Money::fromYuan(double(used));
    c.announcement.points = rest;
    c.text = QStringLiteral("结账成功，本次消费") + QString::number(used) + QStringLiteral("积分，剩余") +
             QString::number(rest) + QStringLiteral("积分");
    return c;
  }
  c.announcement.money = left;
  c.announcement.points = m.points.value_or(0) + earned;
  c.text = QStringLiteral("结账成功，本次消费") + yuan(total) + QStringLiteral("，卡内余额") + yuan(left) +
           QStringLiteral("，");
  if (debt > Money()) c.text += QStringLiteral("共计欠款") + yuan(debt) + QStringLiteral("，");
  if (s.options.pointsOn)
    c.text += QStringLiteral("会员积分") + QString::number(m.points.value_or(0) + earned) + QStringLiteral("。");
  // The pieces each end in "，": the tip does not end in one.
  c.text = StringEx::removeEndSuffix(c.text, QStringLiteral("，"));
  return c;
}

// Replaces the amounts build put into the receipt with ones based on the saved real pay. With 100
// saved, a second payment of 20 and no debt, the card paid 80, so a card that held 150 shows 70
// left. The customer must still hold the balance from before the checkout.
void ConsumeCheckout::completeMemberReceipt(Json& receipt, Money savedRealPay, Money debtOfBill) const {
  const CustomerEntity& m = *s_.customer;
  const Money before = m.getTotalMoney();
  const Money secondary = Money::fromYuan(receipt.value("secondaryPaymentValue", 0.0));
  const Money real = savedRealPay - debtOfBill;
  const Money major = real - secondary;
  Money remain = before - major;
  if (!(remain > Money())) remain = Money();
  receipt["majorPaymentName"] = "会员卡支付";
  receipt["realPay"] = real.toJson();
  receipt["majorPayment"] = major.toJson();
  receipt["debt"] = debtOfBill.toJson();
  receipt["name"] = toStd(m.name);
  receipt["cardNumber"] = toStd(m.serial);
  receipt["cardType"] = m.grade ? toStd(m.grade->getItem()) : std::string();
  receipt["validate"] = toStd(m.getVdateDesc());
  receipt["preConsumeRemainSum"] = before.toJson();
  receipt["remainSum"] = remain.toJson();
}

// build writes points above zero into the receipt only for an exchange, so that value is enough to
// tell the two member layouts apart.
QString ConsumeCheckout::receiptKind(const Json& receipt, bool member) {
  if (!member) return QStringLiteral("consume");
  return receipt.value("points", qint64(0)) >= 1 ? QStringLiteral("points") : QStringLiteral("customerConsume");
}

}  // namespace tallora
