#include "core/entity/zelto/customer_entity.h"

#include <QDateTime>

#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/record_context.h"
#include "core/entity/zelto/record_text.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(CustomerEntity,
  c.field("id", &CustomerEntity::id)
   .field("bossId", &CustomerEntity::bossId)
   .field("storeId", &CustomerEntity::storeId)
   .field("sn", &CustomerEntity::sn)
   .field("gender", &CustomerEntity::gender)
   .field("name", &CustomerEntity::name)
   .field("identity", &CustomerEntity::identity)
   .field("serial", &CustomerEntity::serial)
   .field("fingerprint", &CustomerEntity::fingerprint)
   .field("passwd", &CustomerEntity::passwd)
   .field("wxpasswd", &CustomerEntity::wxpasswd)
   .field("owCharge", &CustomerEntity::owCharge)
   .field("owConsume", &CustomerEntity::owConsume)
   .field("refund", &CustomerEntity::refund)
   .field("realRefund", &CustomerEntity::realRefund)
   .field("totalDiscount", &CustomerEntity::totalDiscount)
   .field("money", &CustomerEntity::money)
   .field("bonus", &CustomerEntity::bonus)
   .field("totalMoney", &CustomerEntity::totalMoney)
   .field("totalBonus", &CustomerEntity::totalBonus)
   .field("tel", &CustomerEntity::tel)
   .field("location", &CustomerEntity::location)
   .field("address", &CustomerEntity::address)
   .field("cdate", &CustomerEntity::cdate)
   .field("remark", &CustomerEntity::remark)
   .field("organization", &CustomerEntity::organization)
   .field("py", &CustomerEntity::py)
   .field("pinyin", &CustomerEntity::pinyin)
   .field("vs", &CustomerEntity::vs)
   .field("points", &CustomerEntity::points)
   .field("vdate", &CustomerEntity::vdate)
   .field("smsPolicy", &CustomerEntity::smsPolicy)
   .field("month", &CustomerEntity::month)
   .field("day", &CustomerEntity::day)
   .field("lunar", &CustomerEntity::lunar)
   .field("wx", &CustomerEntity::wx)
   .field("frozen", &CustomerEntity::frozen)
   .field("reason", &CustomerEntity::reason)
   .field("expired", &CustomerEntity::expired)
   .field("source", &CustomerEntity::source)
   .field("mpUserId", &CustomerEntity::mpUserId)
   .field("binded", &CustomerEntity::binded)
   .field("serverId", &CustomerEntity::serverId)
   .field("region", &CustomerEntity::region)
   .field("forcePassword", &CustomerEntity::forcePassword)
   .field("ldate", &CustomerEntity::ldate)
   .field("flag", &CustomerEntity::flag)
   .field("canGetCardCommission", &CustomerEntity::canGetCardCommission)
   .field("wxMainCard", &CustomerEntity::wxMainCard)
   .field("wxhToStorePay", &CustomerEntity::wxhToStorePay)
   .field("onceCardInfos", &CustomerEntity::onceCardInfos)
   .field("onceCardInfoDesc", &CustomerEntity::onceCardInfoDesc)
   .field("shopName", &CustomerEntity::shopName)
   .field("customerExpiredConsume", &CustomerEntity::customerExpiredConsume)
   .field("ddate", &CustomerEntity::ddate)
   .field("dop", &CustomerEntity::dop)
   .field("item", &CustomerEntity::item)
   .field("description", &CustomerEntity::description)
   .field("grade", &CustomerEntity::grade)
   .field("supplyMoneyDesc", &CustomerEntity::supplyMoneyDesc)
   .field("noPassword", &CustomerEntity::noPassword)
   .field("selected", &CustomerEntity::selected)
   .field("type", &CustomerEntity::type)
   .field("todayConsumeCount", &CustomerEntity::todayConsumeCount)
   .field("transInPrintData", &CustomerEntity::transInPrintData)
   .field("transOutPrintData", &CustomerEntity::transOutPrintData)
   .field("transOutLogId", &CustomerEntity::transOutLogId)
   .field("transInLogId", &CustomerEntity::transInLogId);
)

void CustomerEntity::fromViewInto(CustomerEntity& c, JsonView j) {
  decodeFieldsInto(c, j);
  if (auto t = j.member("transCustomer")) {
    if (auto m = convert<CustomerEntity>(*t, "transCustomer")) c.transCustomer = std::move(*m);
  }
}

CustomerEntity CustomerEntity::fromView(JsonView j) {
  CustomerEntity c;
  fromViewInto(c, j);
  return c;
}

CustomerEntity CustomerEntity::fromJson(const Json& j) { return fromView(j); }

namespace {

using recordText::kComma;


// Each piece ends in "，"; the finished text loses its last character.
QString closePieces(const QString& text) { return text.isEmpty() ? text : text.left(text.size() - 1); }

bool pointsGate() {
  const auto& ctx = RecordContext::instance();
  return ctx.showCustomerPoints() && ctx.pointsEnabled();
}

// The card type of the member's grade; a member without a grade or type counts as a
// stored-value card, which no text below distinguishes from one.
CardType gradeKind(const Box<CustomerGradeEntity>& grade) {
  return grade && grade->cardType ? *grade->cardType : CardType::NORMAL;
}

bool shown(const char* displayKey) { return RecordContext::instance().customerDisplay(displayKey); }

}  // namespace

Money CustomerEntity::getTotalMoney() const { return money.value_or(Money()) + bonus.value_or(Money()); }

Money CustomerEntity::getTotalOwMoney() const {
  return owConsume.value_or(Money()) + owCharge.value_or(Money());
}

void CustomerEntity::clearMoney() {
  money = bonus = totalMoney = totalBonus = owConsume = owCharge = realRefund = totalDiscount =
      refund = Money();
  onceCardInfos.reset();
}

bool CustomerEntity::judgeExpired() const {
  const qint64 v = vdate.value_or(0);
  if (v <= 0) return false;
  const QDate yesterday = Clock::now().date().addDays(-1);
  return v < QDateTime(yesterday, QTime(23, 59, 59)).toMSecsSinceEpoch();
}

QString CustomerEntity::getVdateDesc() const { return intEx::getVdateTime(vdate.value_or(0)); }

qint64 CustomerEntity::getCustomerExpiredConsume() const {
  const char* key = "customer_validity_policy";
  if (grade && grade->cardType) {
    switch (*grade->cardType) {
      case CardType::TIME_CARD: key = "time_card_validity_policy"; break;
      case CardType::EQUITY_CARD: key = "equity_card_validity_policy"; break;
      case CardType::ONCE_CARD: key = "once_card_validity_policy"; break;
      default: break;
    }
  }
  return RecordContext::instance().intOption(key);
}

QList<OnceCardInfoEntity> CustomerEntity::getBoundsCounts() const {
  return OnceCardInfoEntity::findOnceInfos(onceCardInfos);
}

QString CustomerEntity::getOnceCardInfoDescription() const {
  return OnceCardInfoEntity::getOnceInfoDesc(onceCardInfos);
}

QString CustomerEntity::getOnceCardInfoDescriptionWithDetail() const {
  return OnceCardInfoEntity::getOnceInfoWithDetailDesc(onceCardInfos);
}

bool CustomerEntity::noOnceCard() const {
  const qint64 now = Clock::currentMs();
  for (const auto& it : getBoundsCounts())
    if (it.isUsable(now)) return false;
  return true;
}

bool CustomerEntity::hasOnceCard() const {
  if (grade && grade->cardType == CardType::ONCE_CARD) return true;
  return !noOnceCard();
}

bool CustomerEntity::hasEnoughService(qint64 serviceId, qint64 num) const {
  const qint64 now = Clock::currentMs();
  for (const auto& it : getBoundsCounts())
    if (it.serviceId == serviceId && it.num.value_or(0) >= num && (it.vTime == 0 || it.vTime > now))
      return true;
  return false;
}

QMap<qint64, double> CustomerEntity::findOnceCardCount() const {
  QMap<qint64, double> counts;
  if (!grade) return counts;
  const qint64 now = Clock::currentMs();
  for (const auto& it : getBoundsCounts()) {
    if (it.num.value_or(0) == 0 || (it.vTime != 0 && it.vTime < now)) continue;
    counts[it.serviceId.value_or(0)] += it.num.value_or(0) / 10.0;
  }
  return counts;
}

QString CustomerEntity::findCardSource() const {
  const auto& ctx = RecordContext::instance();
  const bool sameChain = bossId == ctx.currentCloudId();
  if (storeId != 0) {
    if (!sameChain) return QStringLiteral("合作店");
    return shopName ? *shopName : ctx.findStoreNameById(storeId.value_or(0), QStringLiteral("未知"));
  }
  switch (source.value_or(-1)) {
    case 0: return QStringLiteral("柜台创建");
    case 1: return QStringLiteral("公众号创建");
    case 2: return QStringLiteral("小程序创建");
    case 3: return QStringLiteral("电话预约");
    case 4: return QStringLiteral("虚拟店-到家业务");
    default: return sameChain ? QStringLiteral("未知") : QStringLiteral("合作店");
  }
}

std::optional<QString> CustomerEntity::cardKindFinance() const {
  const CardType kind = gradeKind(grade);
  if (kind == CardType::ONCE_CARD) return getOnceCardInfoDescription();
  if (kind == CardType::POINTS) return QStringLiteral("积分") + QString::number(points.value_or(0));
  if (kind == CardType::TIME_CARD)
    return QStringLiteral("可做服务：") + grade->findTimeCardSupportServiceNames();
  return std::nullopt;
}

QString CustomerEntity::findFinance() const {
  if (std::optional<QString> held = cardKindFinance()) return *held;
  QString out = QStringLiteral("余额") + doubleEx::toMoney(getTotalMoney()) + kComma;
  if (pointsGate()) out += QStringLiteral("积分") + QString::number(points.value_or(0)) + kComma;
  if (owConsume.value_or(Money()) > Money()) out += QStringLiteral("消费欠款") + doubleEx::toMoney(owConsume) + kComma;
  if (owCharge.value_or(Money()) > Money()) out += QStringLiteral("充值欠款") + doubleEx::toMoney(owCharge) + kComma;
  if (hasOnceCard()) out += getOnceCardInfoDescription() + kComma;
  return closePieces(out);
}

QString CustomerEntity::getViewTitle(int form) const {
  if (form != 1 && form != 2) return item.value_or(QString());
  const CardType kind = gradeKind(grade);
  const bool onceGrade = kind == CardType::ONCE_CARD;
  const QString pointsPiece =
      !onceGrade && pointsGate() ? QStringLiteral("积分") + QString::number(points.value_or(0)) + kComma
                                 : QString();
  const QString debts =
      (owConsume.value_or(Money()) > Money() ? QStringLiteral("消费欠款") + doubleEx::toMoney(owConsume) + kComma : QString()) +
      (owCharge.value_or(Money()) > Money() ? QStringLiteral("充值欠款") + doubleEx::toMoney(owCharge) + kComma : QString());

  QString out;
  if (!name.isEmpty()) out += name + kComma;
  if (grade) out += grade->name.value_or(QString()) + kComma;
  if (judgeExpired()) out += QStringLiteral("已过期，");
  if (form == 2) {
    if (shown("A1") && !serial.isEmpty()) out += DisplayMask::cardNumber(serial) + kComma;
    if (shown("A3") && DisplayMask::memberPhoneListed() && tel && !tel->isEmpty())
      out += QStringLiteral("电话：") + DisplayMask::memberPhone(*tel) + kComma;
  }
  if (onceGrade) {
    out += getOnceCardInfoDescription() + kComma;
  } else if (kind == CardType::TIME_CARD) {
    out += QStringLiteral("可做服务：") + grade->findTimeCardSupportServiceNames() + kComma;
  } else {
    out += QStringLiteral("余额") + doubleEx::toMoney(getTotalMoney()) + kComma;
    if (hasOnceCard()) out += getOnceCardInfoDescription() + kComma;
  }
  if (form == 1) {
    out += debts + pointsPiece;
    if (todayConsumeCount)
      out += QStringLiteral("今日已消费") + QString::number(*todayConsumeCount) + QStringLiteral("次，");
  } else {
    out += pointsPiece + debts;
  }
  return closePieces(out);
}

QString CustomerEntity::getViewDescription() const {
  QString out;
  if (shown("A3") && DisplayMask::memberPhoneListed() && tel && !tel->isEmpty())
    out += QStringLiteral("电话：") + DisplayMask::memberPhone(*tel) + kComma;
  if (shown("A1") && !serial.isEmpty())
    out += QStringLiteral("卡号：") + DisplayMask::cardNumber(serial) + kComma;
  if (shown("A5") && !judgeExpired()) out += QStringLiteral("有效期：") + getVdateDesc() + kComma;
  if (shown("A6"))
    out += QStringLiteral("微信账号：") +
           (wx.value_or(false) ? QStringLiteral("已绑定") : QStringLiteral("未绑定")) + kComma;
  if (shown("A4")) out += QStringLiteral("会员状态：") + (vs ? enumTitle(*vs) : QString()) + kComma;
  out += QStringLiteral("办卡店铺：") + findCardSource() + kComma;
  return closePieces(out);
}

QString CustomerEntity::getTitle() const {
  QString out;
  const QString gradeName = grade ? grade->name.value_or(QString()) : QString();
  if (!name.isEmpty()) out += name + kComma;
  if (!gradeName.isEmpty()) out += gradeName + kComma;
  if (!serial.isEmpty()) out += DisplayMask::cardNumber(serial) + kComma;
  return closePieces(out);
}

QString CustomerEntity::getItem() const {
  return item.value_or(QString()) + kComma + DisplayMask::memberPhone(tel.value_or(QString())) +
         kComma + getVdateDesc();
}

QString CustomerEntity::findSimpleInfo() const {
  QString out;
  const QString gradeName = grade ? grade->name.value_or(QString()) : QString();
  if (!name.isEmpty()) out += name + kComma;
  if (!gradeName.isEmpty()) out += gradeName + kComma;
  if (!serial.isEmpty()) out += DisplayMask::cardNumber(serial) + kComma;
  return out;
}

}  // namespace tallora
