/*
 * Holds the money rules of the quick checkout and of correcting its record, without any widgets.
 * Amounts are kept as the text of the fields and parsed when needed. split() and the apply methods
 * divide the real pay between the major and the second payment; the refusals, offers and texts
 * then read that division. form(), ledger() and receipt() must be taken from the same state, since
 * they describe one bill to the server, to the later lookup and to the printer.
 */
#include "ui/pages/checkout/temp_consume_form.h"

#include <QDateTime>

#include "core/endpoints/checkout_endpoints.h"
#include "core/enums/enum_traits.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/pages/checkout/checkout_shared.h"

namespace tallora {
namespace {

using checkoutShared::money;
using checkoutShared::moneyText;

}  // namespace

// A grade without a card type counts as NORMAL; no member or no grade means no balance card.
bool TempConsumeForm::balanceCard() const {
  if (!customer || !customer->grade) return false;
  const CardType kind = customer->grade->cardType.value_or(CardType::NORMAL);
  return kind == CardType::NORMAL || kind == CardType::DISCOUNT_CARD;
}

// With balanceOnly, a card of another type counts as 0, so split() does not draw on its total;
// otherwise the total is returned whatever the card type.
Money TempConsumeForm::balance(bool balanceOnly) const {
  if (!customer || (balanceOnly && !balanceCard())) return Money();
  return customer->getTotalMoney();
}

// Text that is not a number counts as zero in these three.
Money TempConsumeForm::realPay() const { return Money::fromText(realPayText).value_or(Money()); }
Money TempConsumeForm::major() const { return Money::fromText(majorText).value_or(Money()); }
Money TempConsumeForm::second() const { return Money::fromText(secondText).value_or(Money()); }

// Any method but the member card drops the member and puts the whole amount on the major payment.
// majorId must be set before split(), which branches on it.
void TempConsumeForm::chooseMajor(qint64 id, const QString& name) {
  majorId = id;
  majorName = id == 0 ? QStringLiteral("请选择") : name;
  if (id != kMemberCard) {
    customer.reset();
    split(realPayText, false);
  }
}

void TempConsumeForm::split(const QString& text, bool updateMajor) {
  realPayText = text;
  if (text.trimmed().isEmpty()) {
    majorText = secondText = QStringLiteral("0");
    return;
  }
  const auto typed = Money::fromText(text);
  if (!typed) return;  // not a number: the amounts stay
  if (majorId != kMemberCard) {
    majorText = text;
    secondText = QStringLiteral("0");
    return;
  }
  if (!customer) return;
  const Money a = *typed, b = balance(true);
  // The balance covers it all: 30 out of 50 stays on the card, and a second method left from a
  // larger amount is cleared.
  if (b >= a) {
    majorText = moneyText(a);
    secondText = QStringLiteral("0");
    secondId = 0;
    secondName = QStringLiteral("无");
  } else if (balanceCard()) {
    // For 80 on a balance of 50, typing sets major to 80 and leaves the gap to shortBalance(); a
    // newly picked member gives 50 and 30 at once.
    if (updateMajor) {
      majorText = moneyText(a);
    } else {
      majorText = moneyText(b);
      secondText = moneyText(a - b);
    }
  } else {
    // Other card types put the whole amount on the second payment, with the first method of the
    // sorted list as default unless one is chosen.
    majorText = QStringLiteral("0");
    secondText = moneyText(a);
    if (secondId == 0) {
      const auto sorted = GlobalInfo::findPaymentBySort();
      if (!sorted.isEmpty()) {
        secondId = sorted.first().id.value_or(0);
        secondName = GlobalInfo::findPaymentName(secondId).value_or(sorted.first().name.value_or(QString()));
      }
    }
  }
}

// The caller must look at refusal first: when only the member is missing, text is already filled.
TempConsumeForm::Start TempConsumeForm::start() const {
  Start s;
  if (majorId == 0) {
    s.refusal = QStringLiteral("请选择结账方式");
    return s;
  }
  if (realPay() < Money()) {
    s.refusal = QStringLiteral("实收金额必须大于等于0");
    return s;
  }
  s.text = QStringLiteral("本次消费实收") + money(realPay()) + QStringLiteral("，");
  if (majorId != kMemberCard) {
    s.text += QStringLiteral("使用") + StringEx::removeEndSuffix(majorName) + QStringLiteral("支付") + money(major()) +
              QStringLiteral("，");
  } else if (!customer) {
    s.refusal = QStringLiteral("请选择会员");
  }
  return s;
}

// Makes an offer only when the major amount exceeds the member's total, such as 100 on 30. After
// applyMakeUp() the two are equal, so it is not made again.
std::optional<TempConsumeForm::Offer> TempConsumeForm::shortBalance() const {
  if (majorId != kMemberCard || !customer) return std::nullopt;
  if (balance(false) >= major()) return std::nullopt;  // within 0.001: whole fen
  Offer o;
  const bool card = balanceCard();
  // Buttons and choices grow in pairs, so that a button's position finds its choice: 0 recharge, 1
  // make-up, 2 debt.
  if (card) {
    o.buttons << QStringLiteral("充值");
    o.choices << 0;
  }
  o.buttons << QStringLiteral("补差价结账");
  o.choices << 1;
  if (enableDebt) {
    o.buttons << QStringLiteral("欠费结账");
    o.choices << 2;
  }
  o.message = QStringLiteral("会员余额不足，请选择") + (card ? QStringLiteral("充值或") : QString()) +
              QStringLiteral("补差价结账") + (enableDebt ? QStringLiteral("或欠费结账") : QString());
  return o;
}

// 100 to pay with 30 on the card becomes 30 major and 70 second.
void TempConsumeForm::applyMakeUp() {
  const Money b = balance(false);
  majorText = moneyText(b);
  secondText = moneyText(realPay() - b);
}

// Splits like the make-up but marks the rest with kDebt, which form() and ledger() test for.
void TempConsumeForm::applyDebt() {
  applyMakeUp();
  secondId = kDebt;
  secondName = QStringLiteral("欠费结账");
}

std::optional<QString> TempConsumeForm::memberRefusal() const {
  if (second() > Money() && secondId == 0) return QStringLiteral("请选择补差价支付方式");
  return std::nullopt;
}

// A balance card names the deduction and any make-up; other cards name only the second payment,
// which carries their amount.
QString TempConsumeForm::memberText() const {
  if (balanceCard()) {
    QString t = QStringLiteral("刷卡金额") + money(major()) + QStringLiteral("，");
    if (second() > Money())
      t += QStringLiteral("会员余额不足，补差价") + secondName + money(second()) + QStringLiteral("，");
    return t;
  }
  const QString kind = customer && customer->grade && customer->grade->cardType
                           ? enumTitle(*customer->grade->cardType)
                           : QString();
  return kind + QStringLiteral("会员，使用") + StringEx::removeEndSuffix(secondName) + QStringLiteral("支付") +
         money(second()) + QStringLiteral("，");
}

bool TempConsumeForm::owes() const {
  return customer && (customer->owCharge.value_or(Money()) > Money() || customer->owConsume.value_or(Money()) > Money());
}

std::optional<QString> TempConsumeForm::warning() const {
  if (!customer) return std::nullopt;
  const Money consume = customer->owConsume.value_or(Money()), charge = customer->owCharge.value_or(Money());
  const bool zero = realPay().isZero();
  if (!owes() && !zero) return std::nullopt;
  QString t = QStringLiteral("该会员");
  if (consume > Money()) t += QStringLiteral("存在消费欠款") + money(consume) + QStringLiteral("，");
  if (charge > Money()) t += QStringLiteral("存在充值欠款") + money(charge) + QStringLiteral("，");
  if (zero) t += QStringLiteral("本次消费金额为0，");
  return t + QStringLiteral("您确认要给他继续消费吗？");
}

Json TempConsumeForm::form(const QString& password) const {
  const bool debt = second() > Money() && secondId == kDebt;
  Json f = Json::object();
  f["majorpaymentid"] = majorId;
  // A debt checkout puts the whole real pay on the card; the server books the rest as debt.
  f["majorvalue"] = (debt ? realPay() : major()).toJson();
  f["sendWx"] = false;
  f["remark"] = toStd(remark);
  if (!password.isEmpty()) f["password"] = toStd(password);
  // A debt is not sent as a second payment: for 100 on a balance of 30, make-up sends 30 and 70,
  // debt sends 100 alone.
  if (second() > Money() && !debt) {
    f["secondarypaymentid"] = secondId;
    f["secondaryvalue"] = second().toJson();
  }
  if (majorId == kMemberCard && customer) f["customerid"] = customer->id.value_or(0);
  return f;
}

MoneyLedger TempConsumeForm::ledger() const {
  const bool debt = second() > Money() && secondId == kDebt;
  // Must follow the same rule as majorvalue in form(), or a booked debt bill would not be
  // recognised.
  const Money paid = debt ? realPay() : major();
  const qint64 memberId = majorId == kMemberCard && customer ? customer->id.value_or(0) : 0;
  MoneyLedger l;
  l.url = endpoints::kConsumeQuerylist.url();
  l.criteria = CriterionUtils::and_(
      {QStringLiteral("({alias}.temperory = 1)"), CriterionUtils::eq(QStringLiteral("customerId"), memberId)});
  // The values are captured by copy, so edits after sending do not change which bill is looked
  // for.
  l.isOurs = [major = majorId, paid, memberId](const Json& record) {
    const ConsumeEntity bill = ConsumeEntity::fromJson(record);
    return bill.temperory == 1 && bill.customerId == memberId && bill.majorPaymentId == major &&
           bill.majorPaymentValue.value_or(Money()) == paid;
  };
  return l;
}

Json TempConsumeForm::receipt(qint64 nowMs) const {
  const bool member = majorId == kMemberCard && customer;
  Json r{{"date", toStd(QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")))},
         {"shouldPay", (major() + second()).toJson()},
         {"realPay", realPay().toJson()},
         {"majorPayment", major().toJson()},
         {"majorPaymentName", toStd(member ? QStringLiteral("会员卡支付") : majorName)},
         {"secondaryPayment", second().toJson()},
         {"secondaryPaymentName", toStd(secondName)},
         {"secondaryPaymentValue", second().toJson()}};
  if (member) {
    const Money b = balance(false);
    Money remain = b - major();
    // The receipt shows no negative rest: 30 minus 100 prints as 0.
    if (!(remain > Money())) remain = Money();
    r["debt"] = customer->owConsume.value_or(Money()).toJson();
    r["name"] = toStd(customer->name);
    r["cardNumber"] = toStd(customer->serial);
    r["cardType"] = customer->grade ? toStd(customer->grade->getItem()) : std::string();
    r["validate"] = toStd(customer->getVdateDesc());
    r["preConsumeRemainSum"] = b.toJson();
    r["remainSum"] = remain.toJson();
  }
  return r;
}

QString TempConsumeForm::successText(std::optional<qint64> pointsAfter) const {
  QString t = QStringLiteral("恭喜您，结账成功，客户本次消费") + money(realPay());
  if (majorId == kMemberCard && customer) {
    // The points after the bill come from the server; without them the member's earlier points are
    // shown.
    const qint64 points = pointsAfter.value_or(customer->points.value_or(0));
    t += QStringLiteral("，卡内余额") + money(balance(false) - major()) + QStringLiteral("，会员积分") +
         QString::number(points);
  }
  return t;
}

// Only grade and money are filled in; without a member the entity stays empty.
CustomerEntity TempConsumeForm::announcement() const {
  CustomerEntity c;
  if (customer) {
    c.grade = customer->grade;
    c.money = balance(false) - realPay();
  }
  return c;
}

TempConsumeEdit TempConsumeEdit::of(const ConsumeEntity& r) {
  TempConsumeEdit e;
  e.majorId = r.majorPaymentId;
  e.majorName = r.findMajorPaymentName();
  e.majorText = moneyText(r.majorPaymentValue.value_or(Money()));
  e.secondId = r.secondaryPaymentId;
  e.secondName = r.findSecondaryPaymentName();
  e.secondText = moneyText(r.secondaryPaymentValue.value_or(Money()));
  e.cdate = r.cdate.value_or(0);
  e.remark = r.remark.value_or(QString());
  return e;
}

// Unlike the checkout form, this refuses text that is not a number. The first rule that fails
// gives the message.
std::optional<QString> TempConsumeEdit::check() const {
  const auto m = Money::fromText(majorText), s = Money::fromText(secondText);
  if (majorId == 0) return QStringLiteral("请选择主支付方式");
  if (!m) return QStringLiteral("请填写主支付金额");
  if (!s) return QStringLiteral("请填写次支付金额");
  if (*s > Money() && secondId == 0) return QStringLiteral("请选择次支付方式");
  if (*m < Money()) return QStringLiteral("主支付金额必须大于等于0");
  if (*s < Money()) return QStringLiteral("次支付金额必须大于等于0");
  return std::nullopt;
}

ConsumeEntity TempConsumeEdit::applyTo(ConsumeEntity r) const {
  const Money m = Money::fromText(majorText).value_or(Money()), s = Money::fromText(secondText).value_or(Money());
  r.cdate = cdate;
  r.majorPaymentId = majorId;
  r.majorPaymentName = majorName;
  r.majorPaymentValue = m;
  r.secondaryPaymentId = secondId;
  r.secondaryPaymentName = secondName;
  r.secondaryPaymentValue = s;
  r.remark = remark;
  // Both totals are rebuilt from the two payments, so 80 and 20 give 100; fields not set here keep
  // the record's values.
  r.shouldPay = m + s;
  r.realPay = m + s;
  return r;
}

}  // namespace tallora
