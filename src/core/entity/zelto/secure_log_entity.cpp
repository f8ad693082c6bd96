/*
 * Turns one member-card log entry into the Chinese texts and table cells shown for it.
 * findFixDescription builds on findDescContent, which picks a body by action through bodyOf and
 * then adds the remark and the action title unless the body rules them out; recharge bodies come
 * from findRechargeRealContent. An entry with id 0 is a totals row and takes other paths in
 * several methods. Fields such as fee1, fee8 and data change meaning with the action or the card
 * type, so they must be read together with those.
 */
#include "core/entity/zelto/secure_log_entity.h"

#include <QRegularExpression>
#include <cmath>

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"

namespace tallora {

using S = SecureLogEntity;
using Act = CustomerActionType;

// entryCount stays in the client.
TALLORA_RECORD_CODEC(SecureLogEntity,
  c.field("id", &S::id)
   .field("storeId", &S::storeId)
   .field("operator", &S::operator_)
   .field("operatorName", &S::operatorName)
   .field("customer", &S::customer)
   .field("serialOld", &S::serialOld)
   .field("serialNew", &S::serialNew)
   .field("fee0", &S::fee0)
   .field("fee1", &S::fee1)
   .field("fee2", &S::fee2)
   .field("fee3", &S::fee3)
   .field("fee4", &S::fee4)
   .field("fee5", &S::fee5)
   .field("fee6", &S::fee6)
   .field("fee7", &S::fee7)
   .field("fee8", &S::fee8)
   .field("transMoney", &S::transMoney)
   .field("targetSerial", &S::targetSerial)
   .field("targetName", &S::targetName)
   .field("consumeId", &S::consumeId)
   .field("sellId", &S::sellId)
   .field("orderId", &S::orderId)
   .field("action", &S::action)
   .field("paymentId", &S::paymentId)
   .field("paymentName", &S::paymentName)
   .field("remark", &S::remark)
   .field("cdate", &S::cdate)
   .field("shopName", &S::shopName)
   .field("cdateDesc", &S::cdateDesc)
   .field("wxhDiaplayName", &S::wxhDiaplayName)
   .field("console", &S::console)
   .field("data", &S::data)
   .field("consume", &S::consume)
   .field("type", &S::type)
   .field("transferPrintData", &S::transferPrintData);
)

namespace {

using recordText::kComma;
const QString kCommaLf = QStringLiteral("，\n");
using recordText::kFullTime;

using recordText::orEmpty;
bool filled(const std::optional<QString>& s) { return s && !s->isEmpty(); }
using recordText::money;
QString absMoney(const std::optional<Money>& v) { return doubleEx::toMoney(v.value_or(Money()).abs()); }
QString store(qint64 id) { return RecordContext::instance().findStoreNameById(id); }
QString date(const std::optional<qint64>& ms, const QString& form) {
  return intEx::toTime(ms.value_or(0), form);
}

QString actionTitle(const S& s) { return s.action ? enumTitle(*s.action) : QString(); }
bool is(const S& s, std::initializer_list<Act> actions) {
  if (!s.action) return false;
  for (Act a : actions)
    if (*s.action == a) return true;
  return false;
}

// The pointer is borrowed from the entry and is null without a customer or a grade. It must not
// outlive the entry's customer.
const CustomerGradeEntity* gradeOf(const S& s) { return s.customer ? s.customer->grade.get() : nullptr; }
bool hasOnceCard(const S& s) {
  const auto* g = gradeOf(s);
  return g && g->cardType == CardType::ONCE_CARD;
}
QString memberName(const S& s) { return s.customer ? s.customer->name : QString(); }
// The card number passes through DisplayMask here, so member texts should call this helper and not
// read customer->serial themselves.
QString memberSerial(const S& s) {
  return s.customer ? DisplayMask::cardNumber(s.customer->serial) : QString();
}
std::optional<QString> gradeName(const S& s) {
  const auto* g = gradeOf(s);
  return g ? g->name : std::nullopt;
}
std::optional<QString> gradeItem(const S& s) {
  const auto* g = gradeOf(s);
  return g ? g->item : std::nullopt;
}
QString operatorNameOf(const S& s) { return s.operator_ ? orEmpty(s.operator_->name) : QString(); }

using recordText::dropTrailingComma;

// The new expiry of a validity change: the data's "vdate", else the member's own, else 0.
qint64 termVdate(const S& s) {
  // A vdate of 0 in the data still counts, and bodyOf then prints "永久有效" without a look at the
  // member's expiry. A vdate held as text or as a fraction is not taken, and the member's own
  // value is used instead.
  if (s.data) {
    const Json obj = parseJsonLenient(s.data->toStdString());
    if (obj.is_object()) {
      const auto it = obj.find("vdate");
      if (it != obj.end() && it->is_number_integer()) return it->get<qint64>();
    }
  }
  return s.customer ? s.customer->vdate.value_or(0) : 0;
}

// What an action contributes: its text, and whether findDescContent may put the remark after it
// and the title before it. Both default to yes, so a plain `return {text}` in bodyOf asks for
// both.
struct Body {
  QString text;
  bool remark = true;
  bool title = true;
};

Body consumptionBody(const S& s, const std::optional<QString>& c) {
  QString p;
  // The `>= 1` test also ensures that fee6 has a value before it is dereferenced. A SELL entry
  // with fee6 of 20 starts with "消耗积分20分，".
  if (is(s, {Act::SELL}) && s.fee6.value_or(0) >= 1)
    p = QStringLiteral("消耗积分") + QString::number(*s.fee6) + QStringLiteral("分，\n");
  Body b;
  // The order of the cases matters: data with a remaining count wins over the consume text, and
  // the display name with the payment is the last resort, the one case that goes without a title.
  if (filled(s.fee8) && filled(s.data)) {
    b.text = p + *s.data + QStringLiteral("，\n剩余服务次数：") + *s.fee8 + kCommaLf;
  } else if (filled(c)) {
    static const QRegularExpression stamp(
        QStringLiteral("消费时间:\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}，"));
    b.text = p + *c;
    // findDescContent has already turned line breaks in the consume text into "，\n", so a time
    // stamp on its own line ends in the comma the pattern asks for. "A，\n" + stamp + "，\nB"
    // becomes "A，\n\nB", and removing the double break gives "A，B". The two removals must stay in
    // this order.
    b.text.remove(stamp);
    b.text.remove(QStringLiteral("\n\n"));
  } else {
    b.text = p + orEmpty(s.wxhDiaplayName) + kCommaLf + s.findPaymentName() + kCommaLf;
    if (hasOnceCard(s)) b.text += QStringLiteral("剩余服务次数：") + orEmpty(s.fee8) + kCommaLf;
    b.title = false;
  }
  if (s.fee5.value_or(Money()) > Money()) b.text += QStringLiteral("消费欠费：") + money(s.fee5) + kCommaLf;
  return b;
}

Body bodyOf(const S& s, const std::optional<QString>& c) {
  const QString shown = orEmpty(s.wxhDiaplayName) + QLatin1Char('\n');
  if (!s.action) return {shown};
  switch (*s.action) {
    case Act::CONSUME:
    case Act::SELL:
      return consumptionBody(s, c);
    case Act::RECHARGE:
    case Act::RENEW:
      return {s.findPaymentName() + kCommaLf + s.findRechargeRealContent() + QLatin1Char('\n'), true,
              false};
    case Act::REPAYCHARGE:
    case Act::REPAYCONSUME:
    case Act::BACKCHARGE:
    case Act::BACKCONSUME:
      return {QStringLiteral("应还金额") + money(s.fee1) + QStringLiteral("，实际还款金额") + money(s.fee2) +
              QStringLiteral("，\n支付方式：") + s.findPaymentName() + kCommaLf};
    case Act::BACKMONEY:
      // The amounts are shown without their sign: a refund held as -50 reads as 50.
      return {QStringLiteral("余额：本金") + absMoney(s.fee1) + QStringLiteral("，赠金") + absMoney(s.fee4) +
              QStringLiteral("，退款") + absMoney(s.fee2) + kCommaLf};
    case Act::EDITCONSUME:
      // Replaces "null" wherever it occurs in the data, also inside a longer word.
      return {filled(s.data) ? QString(*s.data + kCommaLf).replace(QStringLiteral("null"), QStringLiteral("空"))
                             : QString()};
    case Act::EDITRECHARGE:
    case Act::DELETESELL:
    case Act::DELETECONSUME:
    case Act::UNRECHARGE:
      return {filled(c) ? *c + kComma : QString()};
    case Act::UPDATECONSUMETIME:
      return {(filled(c) ? *c + kComma : QString()) + kCommaLf};
    case Act::CHANGE:
      return {QStringLiteral("旧卡号：") + DisplayMask::cardNumber(orEmpty(s.serialOld)) +
              QStringLiteral("，\n新卡号：") + DisplayMask::cardNumber(orEmpty(s.serialNew)) +
              QStringLiteral("，\n换卡费用：") + money(s.fee1) + QStringLiteral("，\n卡内余额：") +
              money(s.fee3) + kCommaLf};
    case Act::RECOVERY:
    case Act::CREATE:
      return {(s.customer ? s.customer->getTitle() : QString()) + kCommaLf};
    case Act::EDITSUPPLY:
      return {shown, true, false};
    case Act::MEMBERSHIP:
      return {QStringLiteral("会员缴纳会费") + money(s.fee1) + kCommaLf};
    case Act::RESETPOINTS:
    case Act::PASSWORD:
    case Act::UNLOSS:
    case Act::LOSS:
    case Act::OPEN:
      return {QString()};
    case Act::RESETPASSWORD:
      return {QString(), false, true};
    case Act::TRANSFERIN:
    case Act::TRANSFEROUT:
      return {shown, false, true};
    case Act::TERM: {
      const qint64 v = termVdate(s);
      return {QStringLiteral("延期至") +
              (v == 0 ? QStringLiteral("永久有效") : intEx::toTime(v, QStringLiteral("yyyy-MM-dd"))) +
              kCommaLf};
    }
    case Act::CUSTOMER_UPDATE:
      return {QString(shown).replace(QStringLiteral("null"), QStringLiteral("空")), false, true};
    // An action without a case of its own shows the display text with title and remark, so a new
    // enum value needs a case only when it draws on other fields.
    default:
      return {shown};
  }
}

}  // namespace

QString SecureLogEntity::findPaymentName() const {
  // The context's name for the payment id wins over the name stored in the entry, which serves
  // when the context has none. A missing id is looked up as 0.
  if (auto name = RecordContext::instance().findPaymentName(paymentId.value_or(0))) return *name;
  return orEmpty(paymentName);
}

QString SecureLogEntity::findDescContent(bool showAction) const {
  std::optional<QString> c;
  if (consume) c = QString(*consume).replace(QLatin1Char('\n'), kCommaLf);
  // `{"` marks a consume text that holds raw JSON, unfit for display. The display text is then
  // returned as it is, with no title, remark or formatting.
  if (c && c->contains(QStringLiteral("{\""))) return orEmpty(wxhDiaplayName);
  Body b = bodyOf(*this, c);
  // The remark is appended before the title is put in front, so the result reads title, body,
  // remark.
  if (b.remark && filled(remark)) b.text += QStringLiteral("，备注：") + *remark + QLatin1Char('\n');
  // An entry of an unknown action has no title to put in front.
  if (b.title && showAction && action) b.text = actionTitle(*this) + QStringLiteral("：\n") + b.text;
  return StringEx::format(b.text);
}

QString SecureLogEntity::findRechargeRealContent() const {
  if (id == 0) return getCustomerRecharge();
  QString s = orEmpty(wxhDiaplayName) + kCommaLf;
  // RENEW shares this text but gets no gift line, and neither does a ONCE_CARD: only for a
  // RECHARGE on another card is data read as the gift services.
  if (is(*this, {Act::RECHARGE}) && !hasOnceCard(*this) && filled(data))
    s += QStringLiteral("赠送服务：") + *data + kCommaLf;
  if (fee5.value_or(Money()) > Money())
    s += QStringLiteral("会员充值欠费") + money(fee5) + QStringLiteral("，总欠费") +
         (customer ? doubleEx::toMoney(customer->getTotalOwMoney()) : QString()) + kCommaLf;
  // fee8 has two roles: the remaining number of services for a ONCE_CARD, and a closing text after
  // the balance for other cards.
  if (hasOnceCard(*this))
    s += QStringLiteral("剩余服务次数：") + orEmpty(fee8) + kCommaLf;
  else
    s += QStringLiteral("充值后余额：") + money(fee3) + kComma + orEmpty(fee8) + QLatin1Char('\n');
  // Drops the final line break, since bodyOf adds its own. The text begins with a line that ends
  // in one, so lastIndexOf cannot return -1 here.
  s.truncate(s.lastIndexOf(QLatin1Char('\n')));
  return StringEx::format(s);
}

QString SecureLogEntity::getCustomerRecharge() const {
  // On a totals row fee1 is printed as the sum of the entries and entryCount as their number: an
  // entryCount of 3 starts the line with "总计：共3笔", and a missing one counts as 0.
  if (id == 0)
    return QStringLiteral("总计：共") + QString::number(entryCount.value_or(0)) + QStringLiteral("笔") +
           actionTitle(*this) + QStringLiteral("，总") + actionTitle(*this) + money(fee1);
  QString out = memberName(*this) + kComma + StringEx::toStrWithComma(gradeItem(*this)) +
                StringEx::toStrWithComma(memberSerial(*this));
  dropTrailingComma(out);
  return StringEx::format(out);
}

QString SecureLogEntity::findFixDescription() const {
  if (id == 0) return {};
  QString d = findDescContent(true) + store(storeId.value_or(0));
  if (is(*this, {Act::CONSUME, Act::SELL})) d += QStringLiteral("，\n消费时间：");
  else if (is(*this, {Act::RECHARGE})) d += QStringLiteral("，\n充值时间：");
  else d += QStringLiteral("，\n操作时间：");
  d += date(cdate, kFullTime);
  if (filled(operatorName)) {
    d += QStringLiteral("，\n操作员：") + *operatorName;
    if (filled(console)) d += kComma + *console;
  }
  d.remove(QStringLiteral("=>"));
  // Runs on the joined text, because a piece that ends in a line break may be followed by one that
  // starts with a comma. "A\n，B" becomes "A，\nB", so the comma closes a line instead of opening
  // the next.
  d.replace(QStringLiteral("\n，"), kCommaLf);
  return StringEx::format(d);
}

QString SecureLogEntity::getTitle() const {
  // Without this return a missing member would give an empty name, since the helpers below turn no
  // customer into empty text.
  if (!customer) return QStringLiteral("非会员");
  QString out = memberName(*this) + kComma + StringEx::toStrWithComma(gradeName(*this)) + memberSerial(*this);
  dropTrailingComma(out);
  return out;
}

QString SecureLogEntity::getCreateCardTitle() const {
  return StringEx::format(memberName(*this) + kComma + StringEx::toStrWithComma(gradeName(*this)) +
                          StringEx::toStrWithComma(memberSerial(*this)) +
                          (customer ? DisplayMask::memberPhone(orEmpty(customer->tel)) : QString()));
}

QString SecureLogEntity::getCRDetailItem() const {
  QString out = memberName(*this) + kComma + orEmpty(gradeItem(*this)) + kComma + memberSerial(*this);
  dropTrailingComma(out);
  return out;
}

QString SecureLogEntity::getCRDetailDs() const {
  QString out = actionTitle(*this) + QStringLiteral("，原卡值：") + money(fee0) +
                QStringLiteral("，操作（本金）：") + money(fee1) + QStringLiteral("，操作（赠金）：") +
                money(fee4) + QStringLiteral("，充值消费后余额：") + money(fee3) +
                QStringLiteral("，\n支付方式：") + findPaymentName();
  if (filled(remark)) out += QStringLiteral("，备注：") + *remark;
  // The store here is the operator's, while findFixDescription prints the entry's own storeId; the
  // two can differ. Without an operator the lookup runs with 0.
  out += QStringLiteral("，\n操作分店：") + store(operator_ ? operator_->storeId.value_or(0) : 0) +
         QStringLiteral("，\n操作时间：") + date(cdate, QStringLiteral("yyyy年MM月dd日 HH:mm"));
  return out;
}

QString SecureLogEntity::getItem() const {
  return QStringLiteral("转出会员：") + memberName(*this) + kComma +
         StringEx::toStrWithComma(memberSerial(*this)) + QStringLiteral("转入会员：") + orEmpty(targetName) +
         QStringLiteral("，转账金额：") + money(transMoney) + QStringLiteral("，备注：") + orEmpty(remark);
}

QHash<QString, QString> SecureLogEntity::crDetailCells() const {
  const auto* g = gradeOf(*this);
  // oShopName is the operator's store and shopName the member's. The operator cell takes
  // operator_->name, not the operatorName text that findFixDescription prints. QHash keeps no
  // order, so the order of the columns has to come from the code that reads the cells.
  return {
      {QStringLiteral("oShopName"), store(operator_ ? operator_->storeId.value_or(0) : 0)},
      {QStringLiteral("oDate"), date(cdate, kFullTime)},
      {QStringLiteral("name"), memberName(*this)},
      {QStringLiteral("serial"), memberSerial(*this)},
      {QStringLiteral("grade"), orEmpty(gradeItem(*this))},
      {QStringLiteral("shopName"), customer ? store(customer->storeId.value_or(0)) : QString()},
      {QStringLiteral("rDate"), date(customer ? customer->cdate : std::nullopt, kFullTime)},
      {QStringLiteral("cardType"), g && g->cardType ? enumTitle(*g->cardType) : QString()},
      {QStringLiteral("action"), actionTitle(*this)},
      {QStringLiteral("fee0"), money(fee0)},
      {QStringLiteral("fee1"), money(fee1)},
      {QStringLiteral("fee4"), money(fee4)},
      {QStringLiteral("fee3"), money(fee3)},
      {QStringLiteral("operator"), operatorNameOf(*this)},
      {QStringLiteral("paymentName"), findPaymentName()},
      {QStringLiteral("mark"), orEmpty(remark)},
  };
}

}  // namespace tallora
