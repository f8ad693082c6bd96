/*
 * Holds one charge as text fields and choices, keeps the derived ones in step, checks them and
 * builds the request, receipt and messages. A page calls open() with the options first, then sets
 * the member through setCustomerInfo() or, when creating one, calls refreshChargeByGrade(). Any
 * change of the amount has to be followed by updateDeduct() and updateSecondPaymentValue(), in the
 * create page after syncPaymentAmount(). `createPage` selects between the two pages' rules
 * throughout. The amounts are parsed from the texts when needed, so the texts are the one source.
 */
#include "ui/pages/recharge/charge_form.h"

#include <QDateTime>
#include <cmath>

#include "core/catalogue/grade_pay_types.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "core/utils/time_utils.h"
#include "ui/pages/checkout/consume_edit_state.h"

namespace tallora {

namespace {

const QString kNone = QStringLiteral("维持不变");
const QString kForever = QStringLiteral("永久有效");
const QString kDirect = QStringLiteral("直充");

// "500元": two decimals, trailing zeros and point dropped.
QString yuan(Money m) { return doubleEx::toStrWithSuffix(std::optional<Money>(m), QStringLiteral("元")); }
QString plain(Money m) { return doubleEx::toStrWithSuffix(std::optional<Money>(m)); }

// "3", "2.5": a count of tenths as times.
QString timesText(qint64 tenths) { return doubleEx::toStrWithSuffix(std::optional<double>(double(tenths) / 10.0)); }

// The gift services as a charge sends them. An activity's lines carry no store of their own
// ("shopName" null, as its editor writes them), which the server cannot book: each such line
// is given the session's store, where the services are granted. Other texts go as they are.
std::string chargeGiftServices(const QString& text) {
  // Parsing with exceptions off gives a discarded value for malformed text; that is no array, so
  // the text is sent unchanged.
  Json items = Json::parse(text.toStdString(), nullptr, false);
  if (!items.is_array()) return text.toStdString();
  // Without a session store the lines get an empty name instead of null.
  const QString store = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  for (Json& item : items) {
    if (!item.is_object()) continue;
    const auto it = item.find("shopName");
    // A store name already present is kept, so a package line that names its store passes through
    // as it is.
    if (it == item.end() || it->is_null()) item["shopName"] = store.toStdString();
  }
  return items.dump();
}

bool isOneOf(CardType k, std::initializer_list<CardType> kinds) {
  for (CardType c : kinds)
    if (c == k) return true;
  return false;
}

}  // namespace

// ------------------------------------------------------------------------------ options

ChargeOptions ChargeOptions::load() {
  ChargeOptions o;
  o.validityMethod = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_EXTENSION_OF_VALIDITY_METHOD).toLongLong();
  o.deductEnable = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_ENABLE).toBool();
  o.deductCardEnable = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CARD_ENABLE).toBool();
  // Mode and value are read only for a commission that is switched on; otherwise they keep the
  // struct's defaults.
  if (o.deductEnable) {
    o.chargeMode = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CHARGE_MODE).toLongLong();
    o.chargeValue = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CHARGE_VALUE).toDouble();
  }
  if (o.deductCardEnable) {
    o.createMode = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_MODE).toLongLong();
    o.createValue = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_VALUE).toDouble();
  }
  o.debtRecharge = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_ENABLE_DEBT_RECHARGE).toBool();
  o.confirm = SpUtil::get(kRechargeCheckoutConfirm);
  o.directAllowed = GlobalInfo::hasAuth(AllAuth::al_dr);
  o.pointsOn = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_storedcard_chargepoints_turn_on"));
  o.pointsExchangeValue = BossOptionUtils::getOptionDoubleByKey(QStringLiteral("vip_storedcard_chargepoints_exchangevalue"));
  return o;
}

// Text that is no amount, such as an empty field, counts as zero, so the checks can compare
// amounts without a separate parse error.
Money ChargeForm::amountOf(const QString& text) { return Money::fromText(text).value_or(Money()); }

qint64 floorPoints(Money amount, double value) {
  // Written as a negation so that NaN is refused too, along with zero and negative values.
  if (!(value > 0)) return 0;
  // Rounded to six decimals before the floor, because a binary quotient can fall just short: 0.3 /
  // 0.1 gives 2.9999999999999996, which would floor to 2 points where 3 are due.
  const double q = std::round(amount.toYuan() / value * 1e6) / 1e6;
  return qint64(std::floor(q));
}

QString chargeDateText(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd"));
}

void ChargeForm::open(const ChargeOptions& o) {
  options = o;
  const QList<PaymentEntity> all = GlobalInfo::findPaymentBySort(false, false, true);
  // The first payment in the store's order is the default for single and major payment alike. With
  // none, a prompt with id 0 stands in.
  if (!all.isEmpty()) {
    const PaymentEntity& first = all.first();
    payment = {GlobalInfo::findPaymentName(first.id).value_or(first.name.value_or(QString())), first.id.value_or(0)};
  } else {
    payment = {QStringLiteral("请选择"), 0};
  }
  majorPayment = payment;
}

// ------------------------------------------------------------------------------ the member

std::optional<CustomerGradeEntity> ChargeForm::grade() const {
  if (!customer || !customer->grade) return std::nullopt;
  return *customer->grade;
}

CardType ChargeForm::cardKind() const {
  const auto g = grade();
  // A missing grade or kind counts as NORMAL, so callers that need to tell the difference test
  // grade() as well.
  return g && g->cardType ? *g->cardType : CardType::NORMAL;
}

bool ChargeForm::debtCounts() const {
  const auto g = grade();
  // Unlike cardKind(), a missing kind does not pass as NORMAL here: without a known kind no debt
  // counts.
  if (!g || !g->cardType) return false;
  return isOneOf(*g->cardType, {CardType::NORMAL, CardType::ONCE_CARD, CardType::DISCOUNT_CARD});
}

QList<qint64> ChargeForm::unsupportedPayments() const {
  const auto g = grade();
  if (!g) return {};
  QList<qint64> ids;
  for (const ObjectItemEntity& it : CustomerGradePayTypePresenter::findUnSupportPayTypes(g->id.value_or(0)))
    ids << it.id.value_or(0);
  return ids;
}

void ChargeForm::setCustomerInfo(CustomerEntity member) {
  // The member's copy of the grade is replaced by the session's record with the same id, because
  // fee, term and card kind are read from it below. An unknown id keeps the copy.
  if (member.grade) {
    for (const CustomerGradeEntity& g : GlobalInfo::grades)
      if (g.id && g.id == member.grade->id) *member.grade = g;
  }
  customer = member;
  customerRow = {member.getViewTitle(2), member.id.value_or(0)};

  // When the grade excludes payments, the first named one it accepts is taken. A grade without
  // exclusions leaves the earlier choice alone.
  const QList<qint64> unsupported = unsupportedPayments();
  if (!unsupported.isEmpty()) {
    for (const PaymentEntity& p : GlobalInfo::findPaymentBySort(false, false, true)) {
      if (!p.name || p.name->isEmpty() || unsupported.contains(p.id.value_or(0))) continue;
      payment = {GlobalInfo::findPaymentName(p.id).value_or(*p.name), p.id.value_or(0)};
      break;
    }
  }

  const CardType kind = cardKind();
  const bool hasGrade = grade().has_value() && grade()->cardType.has_value();
  onceCard = hasGrade && kind == CardType::ONCE_CARD;
  renewal = hasGrade && (kind == CardType::TIME_CARD || kind == CardType::EQUITY_CARD);
  // A debt typed for the previous member must not stay behind for a card kind that allows none.
  if (!debtCounts()) owChargeText.clear();
  // Cards that are renewed are charged the grade's fee, so no activity is looked up for them.
  // Needs `renewal` from above.
  activities = renewal ? QList<ChargeActivityEntity>() : findAllChargeActivityByGrade(grade());
  const qint64 now = Clock::currentMs();
  moneyLabel = renewal ? QStringLiteral("续费金额") : QStringLiteral("充值金额");
  // The first activity is preselected. For a once card that is the grade's own package when it has
  // one, since it is put in front.
  if (!activities.isEmpty()) {
    applyActivity(activities.first(), now);
  } else {
    activityChosen = false;
    giftServices.reset();
    if (renewal) {
      const CustomerGradeEntity g = *grade();
      moneyText = plain(g.fee.value_or(Money()));
      bonusText = QStringLiteral("0");
      deductText = plain(g.onceCardCommission.value_or(Money()));
      takeTerm(g.termType.value_or(CustomerTerm::NONE), g.term.value_or(0), now);
    } else {
      // resetDirect() writes the direct wording itself, so the text for members of staff without
      // that right has to be set after it.
      resetDirect();
      activityText = options.directAllowed ? kDirect : QStringLiteral("请选择充值活动");
    }
  }
  // Both read the amount set by the branches above, so they come last.
  updateDeduct();
  updateSecondPaymentValue();
}

void ChargeForm::resetDirect() {
  // Goes back to an empty direct charge with the term unchanged. The commission and second payment
  // are not recalculated here; callers do that.
  activityChosen = false;
  activity.reset();
  activityText = kDirect;
  moneyText = QStringLiteral("0");
  bonusText = QStringLiteral("0");
  deductText = QStringLiteral("0");
  termText = kNone;
  termType = CustomerTerm::NONE;
  term = 0;
  giftServices.reset();
}

QList<ChargeActivityEntity> ChargeForm::findAllChargeActivityByGrade(const std::optional<CustomerGradeEntity>& grade) {
  QList<ChargeActivityEntity> out;
  if (!grade) return out;
  const bool once = grade->cardType == CardType::ONCE_CARD;
  for (const ChargeActivityEntity& a : GlobalInfo::chargeActivities) {
    // Once cards and other cards never share activities.
    if (!a.onceCard || *a.onceCard != once) continue;  // a missing flag matches neither kind
    // Grade id 0 or none means the activity is open to every grade; otherwise it has to match
    // exactly.
    const qint64 g = a.gradeId.value_or(0);
    if (g != 0 && g != grade->id.value_or(0)) continue;
    out << a;
  }
  // The package sold with the once-card grade itself is offered as if it were an activity, built
  // from the grade's services, fee and commission.
  if (once) {
    QString text;
    for (const OnceCardInfoEntity& it : OnceCardInfoEntity::findOnceInfos(grade->onceCardInfos)) {
      if (it.num.value_or(0) <= 0) continue;
      // Counts are stored in tenths: service A with 30 and B with 25 read "A3次、B2.5次、", and the
      // last separator is cut off below.
      text += GlobalInfo::findServiceNameById(it.serviceId) + timesText(it.num.value_or(0)) + QStringLiteral("次、");
    }
    if (!text.isEmpty()) {
      ChargeActivityEntity package;
      package.name = text.left(text.size() - 1);
      package.onceCard = true;
      package.chargeValue = grade->fee.value_or(Money());
      package.addValue = Money();
      package.card_commission_money = grade->onceCardCommission.value_or(Money());
      package.addOnceCardInfos = grade->onceCardInfos;
      package.termType = CustomerTerm::NONE;
      // In front of the others, because callers preselect the first entry.
      out.prepend(package);
    }
  }
  return out;
}

// ------------------------------------------------------------------------------ choices

void ChargeForm::applyActivity(const ChargeActivityEntity& a, qint64 nowMs) {
  activityChosen = true;
  activity = a;
  activityText = a.name.value_or(QString());
  // A missing service list becomes an empty text, so `giftServices` has a value whenever an
  // activity is applied; hasGiftServices() tells whether anything is in it.
  giftServices = a.addOnceCardInfos.value_or(QString());
  moneyText = plain(a.chargeValue.value_or(Money()));
  bonusText = plain(a.addValue.value_or(Money()));
  // A first proposal. updateDeduct() replaces it as soon as there is a member, since opening and
  // later recharges have different commissions.
  deductText = plain(a.commission_money.value_or(Money()));
  takeTerm(a.termType, a.term.value_or(0), nowMs);
}

void ChargeForm::chooseActivity(const std::optional<ChargeActivityEntity>& chosen) {
  if (chosen) {
    applyActivity(*chosen, Clock::currentMs());
  } else {
    resetDirect();
  }
  // Has to precede updateSecondPaymentValue(): it resets the major payment to the new full amount,
  // from which the second one is worked out.
  if (createPage) syncPaymentAmount();
  updateDeduct();
  updateSecondPaymentValue();
}

void ChargeForm::takeTerm(CustomerTerm kind, qint64 amount, qint64 nowMs) {
  // Handled apart so that no period or prefix is put in front of the wording for an unchanged
  // term.
  if (kind == CustomerTerm::NONE) {
    updateVtime(0, CustomerTerm::NONE, kNone, nowMs);
    return;
  }
  // With method 1 the period is worded as an extension, otherwise as a plain period. updateVtime()
  // adds the resulting date.
  const QString text = (options.validityMethod == 1 ? QStringLiteral("延期") : QString()) +
                       getTermDesc(kind, amount) + QStringLiteral("后到期");
  updateVtime(amount, kind, text, nowMs);
}

void ChargeForm::updateVtime(qint64 amount, std::optional<CustomerTerm> kind, const QString& text, qint64 nowMs) {
  // No kind is treated like NONE: amount and text passed in are ignored, and sendsTerm() then
  // leaves the term out of the request.
  if (!kind || *kind == CustomerTerm::NONE) {
    term = 0;
    termType = CustomerTerm::NONE;
    termText = kNone;
    return;
  }
  if (*kind == CustomerTerm::FOREVER) {
    term = 0;
    termType = CustomerTerm::FOREVER;
    termText = kForever;
    return;
  }
  // The member's own rule replaces the store's before the branch below depends on it.
  if (customer) options.validityMethod = customer->getCustomerExpiredConsume();
  const qint64 current = customer ? customer->vdate.value_or(0) : 0;
  // Starts as the amount itself, which is already right for a TIMESTAMP, where the amount is a
  // moment in milliseconds.
  qint64 expiry = amount;
  CustomerTerm sent = *kind;
  qint64 sentTerm = amount;
  // Method 1 extends from the present expiry. Kind and amount are sent as given and the date is
  // worked out for display only: 3 days on a card that ends on the 10th sends DAY and 3 and shows
  // the 13th.
  if (options.validityMethod == 1) {
    // No expiry date means the card is already unlimited, and extending that stays unlimited.
    if (current == 0) {
      term = 0;
      termType = CustomerTerm::FOREVER;
      termText = kForever;
      return;
    }
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(current);
    if (*kind == CustomerTerm::MONTH) expiry = TimeUtils::addMonthsToMonthDate(from, amount).toMSecsSinceEpoch();
    else if (*kind == CustomerTerm::DAY) expiry = TimeUtils::addDaysToDate(from, amount).toMSecsSinceEpoch();
  } else {
    // Otherwise the period counts from now, whatever validity is left.
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(nowMs);
    if (*kind == CustomerTerm::MONTH) expiry = TimeUtils::addMonthsToMonthDate(from, amount).toMSecsSinceEpoch();
    else if (*kind == CustomerTerm::DAY) expiry = TimeUtils::addDaysToDate(from, amount).toMSecsSinceEpoch();
    // Months and days are sent as the moment they lead to, so the date shown is the one sent. A
    // TIMESTAMP passes through as it is.
    if (*kind != CustomerTerm::TIMESTAMP) {
      sent = CustomerTerm::TIMESTAMP;
      sentTerm = expiry;
    }
  }
  term = sentTerm;
  termType = sent;
  termText = text + QStringLiteral("，") + chargeDateText(expiry);
}

void ChargeForm::setCustomDate(qint64 dateMs) {
  // The date replaces the expiry whatever the validity method, so nothing is added to the present
  // one.
  term = dateMs;
  termType = CustomerTerm::TIMESTAMP;
  termText = chargeDateText(dateMs) + QStringLiteral("后到期");
}

bool ChargeForm::showReferCommission() const {
  if (!customer) return false;
  // The member's flag decides between opening and recharge commission. If it is missing, a card
  // being created counts as an opening and an existing one as a recharge.
  return customer->canGetCardCommission.value_or(createPage) ? options.deductCardEnable : options.deductEnable;
}

void ChargeForm::updateDeduct() {
  if (!customer) return;
  const bool card = customer->canGetCardCommission.value_or(createPage);
  std::optional<Money> own;
  // An activity may carry its own commission, one for the opening and one for recharges.
  if (activityChosen && activity) own = card ? activity->card_commission_money : activity->commission_money;
  Money result;
  // An activity commission of zero counts as not set and falls back to the store's rate.
  if (own && !own->isZero()) {
    result = *own;
  } else {
    const qint64 mode = card ? options.createMode : options.chargeMode;
    const double value = card ? options.createValue : options.chargeValue;
    // A fixed mode ignores the amount. At 1000, a value of 20 gives 20 when fixed, and a value of
    // 5 gives 50 as a percentage.
    result = mode != 0 ? Money::fromYuan(value) : money().percent(value);
  }
  // Overwrites what stood in the field, including a typed commission, so a later change of the
  // amount proposes it afresh.
  deductText = plain(result);
}

QString ChargeForm::eachCommission() const {
  // A share is shown from two referrers on: a commission of 30 for two reads "15元". One referrer
  // gets the whole sum.
  if (referrers.size() < 2) return {};
  return yuan(deduct().dividedBy(referrers.size()));
}

void ChargeForm::setReferrers(const QList<qint64>& ids, const QStringList& names) {
  referrers = ids;
  if (createPage) {
    // The create page joins the names and shows "请选择" for none.
    salerText = names.isEmpty() ? QStringLiteral("请选择") : names.join(QStringLiteral("、"));
    return;
  }
  QString text;
  // Here each name keeps its separator, so two referrers read "A、B、" and none gives an empty text.
  for (const QString& n : names) text += n + QStringLiteral("、");
  salerText = text;
}

void ChargeForm::setPackageServices(const QList<OnceCardInfoEntity>& items) {
  packageServices = items;
  qint64 total = 0;
  for (const OnceCardInfoEntity& it : items) total += it.findAllPrice().toLongLong();
  moneyText = QString::number(total);
  // The services are kept as JSON text, the form in which an activity's gifts arrive, so
  // descriptions and the request treat both alike.
  Json list = Json::array();
  for (const OnceCardInfoEntity& it : items) list.push_back(it.toJson());
  giftServices = QString::fromStdString(list.dump());
  if (createPage) syncPaymentAmount();
  updateDeduct();
  updateSecondPaymentValue();
}

// ------------------------------------------------------------------------------ payments

void ChargeForm::choosePayment(const PaymentEntity& p) {
  // The session's name for the payment is preferred over the one in the entity passed in.
  payment = {GlobalInfo::findPaymentName(p.id).value_or(p.name.value_or(QString())), p.id.value_or(0)};
  if (createPage) {
    // The create page switches the secondary field with the payment and re-proposes the amounts.
    secondEnabled = payment.value == kMultiPaymentId;
    // Back on a single payment, the major amount is the full sum again and the second one 0, so no
    // old split remains.
    if (!secondEnabled) {
      syncPaymentAmount();
      return;
    }
  }
  // Only the combined payment needs a second one proposed.
  if (payment.value != kMultiPaymentId) return;
  const QList<qint64> unsupported = unsupportedPayments();
  for (const PaymentEntity& other : GlobalInfo::findPaymentBySort(false, false, false)) {
    const qint64 id = other.id.value_or(0);
    // Takes the first named payment that the grade accepts and that differs from the major one. If
    // there is none, the earlier second payment stays.
    if (!other.name || other.name->isEmpty() || unsupported.contains(id) || id == majorPayment.value) continue;
    secondPayment = {other.name.value_or(QStringLiteral("无")), id};
    break;
  }
  if (createPage) syncPaymentAmount();
  updateSecondPaymentValue();
}

void ChargeForm::choosePaymentWithOther(int kind, const std::optional<PaymentEntity>& p) {
  if (kind == 0) {
    // Changing the major payment leaves the amounts as they are; only who takes them changes.
    if (p) majorPayment = {GlobalInfo::findPaymentName(p->id).value_or(p->name.value_or(QString())), p->id.value_or(0)};
    return;
  }
  // Removing the second payment also zeroes and locks its field, and with value 0 it is left out
  // of the sums in the checks.
  if (!p || p->id.value_or(0) == 0) {
    secondPayment = {QStringLiteral("无"), 0};
    secondText = QStringLiteral("0");
    secondEnabled = false;
    return;
  }
  secondPayment = {GlobalInfo::findPaymentName(p->id).value_or(p->name.value_or(QString())), p->id.value_or(0)};
  secondEnabled = true;
  updateSecondPaymentValue();
}

void ChargeForm::updateSecondPaymentValue() {
  // Without an active second payment the field is left alone.
  if (secondPayment.value == 0 || !secondEnabled) return;
  // The create page counts the debt only where it counts; the recharge page always.
  Money rest = money() - major() - (createPage ? debt() : amountOf(owChargeText));
  // Kept from going below zero: 500 with 300 major and 50 debt leaves 150, while a major amount of
  // 600 leaves 0. check() then refuses the sum that does not match.
  if (rest < Money()) rest = Money();
  secondText = plain(rest);
}

// ------------------------------------------------------------------------------ the save

bool ChargeForm::hasGiftServices() const {
  // Looks at the parsed lines, since an empty text or an empty array is present but grants
  // nothing.
  return giftServices && !OnceCardInfoEntity::findOnceInfos(giftServices).isEmpty();
}

ChargeRefusal ChargeForm::check() const {
  // The first rule that fails decides the message, and no value means the charge may go out. The
  // member comes first because card kind and commission depend on it.
  if (!customer) return QStringLiteral("请选择会员");
  if (!activityChosen && !options.directAllowed) return QStringLiteral("请选择充值活动，当前权限不允许直充");
  // One of the three is enough: a charge of 0 is allowed when it brings a bonus or services.
  if (money() <= Money() && bonus() <= Money() && !hasGiftServices())
    return QStringLiteral("请输入正确的充值金额或赠送金额或获得的服务次数");
  // A debt beyond the amount would send a negative payment.
  if (debt() < Money() || debt() > money()) return QStringLiteral("请输入正确的欠款金额");
  if (deduct() < Money()) return QStringLiteral("请输入正确的提成金额");
  if (multiPayment()) {
    // A zero major amount passes here if the second payment takes a positive one.
    if (major() <= Money() && secondPayment.value != 0 && second() <= Money())
      return QStringLiteral("请输入正确的支付金额");
    // The parts and the debt must add up exactly: 300 + 150 + 50 covers 500, but 300 + 150 alone
    // does not.
    const Money paid = major() + (secondPayment.value != 0 ? second() : Money()) + debt();
    if (paid != money()) return QStringLiteral("实际支付金额与实际充值金额不等！请检查后再试！");
  }
  return std::nullopt;
}

QString ChargeForm::giftDescription() const { return OnceCardInfoEntity::getOnceInfoDesc(giftServices, true); }

QString ChargeForm::confirmText() const {
  const QString name = customer ? customer->name : QString();
  const QString gradeName = grade() ? grade()->name.value_or(QString()) : QString();
  const QString debtText = debt() > Money() ? QStringLiteral("欠款") + yuan(debt()) + QStringLiteral("，") : QString();
  const QString head = name + QStringLiteral("，") + gradeName + QStringLiteral("，");
  // Once cards and renewals have no bonus, so each returns its own sentence before the general
  // one.
  if (onceCard)
    return head + debtText + QStringLiteral("购买金额：") + yuan(money()) + QStringLiteral("，获得") + giftDescription() +
           QStringLiteral("，是否确认购买此次卡套餐？");
  if (renewal) return head + QStringLiteral("本次续费所需") + yuan(money()) + QStringLiteral("，是否确认续费？");
  QString out = head + QStringLiteral("本次充值") + yuan(money()) + QStringLiteral("，赠送") + yuan(bonus());
  if (hasGiftServices()) out += QStringLiteral("，赠送服务：") + giftDescription();
  return out + QStringLiteral("，") + debtText + QStringLiteral("是否确认充值？");
}

qint64 ChargeForm::points() const {
  if (onceCard || renewal || !options.pointsOn) return 0;
  const auto g = grade();
  // The grade must have points switched on as well as the business; a missing flag counts as off.
  if (!g || g->pointable.value_or(0) != 1) return 0;
  // Whole points only, on the full amount with any debt included: 105 at an exchange value of 10
  // gives 10.
  return floorPoints(money(), options.pointsExchangeValue);
}

bool ChargeForm::sendsTerm() const {
  if (termType == CustomerTerm::NONE) return false;
  if (createPage) return true;  // a new card: every change but NONE travels
  const qint64 vdate = customer ? customer->vdate.value_or(0) : 0;
  // Unlimited validity on a card without an expiry date changes nothing, so it is not sent.
  return !(vdate == 0 && termType == CustomerTerm::FOREVER);
}

QString ChargeForm::chargeUrl() const {
  return onceCard ? endpoints::kCustomerChargeoncecard.url() : endpoints::kCustomerCharge.url();
}

Json ChargeForm::chargeParams() const {
  const auto fixed = [](Money m) { return m.toJson(); };
  Json p = Json::object();
  // What is paid now: 500 with a debt of 50 sends 450, while `money` below still carries the
  // amount before the debt.
  p["realpay"] = fixed(money() - debt());
  // The once-card request carries neither bonus nor debt of its own, and further down no deduct;
  // its debt shows in `realpay` alone.
  if (!onceCard) {
    p["bonus"] = fixed(bonus());
    p["owCharge"] = fixed(debt());
  }
  p["sendWx"] = false;
  if (!onceCard) p["deduct"] = fixed(deduct());
  p["remark"] = remark.toStdString();
  p["points"] = points();
  // With a second payment in use this is the major part, and the rest travels as `secondarymoney`.
  p["money"] = fixed(secondaryUsed() ? major() : money());
  p["paymentid"] = paymentIdSent();
  if (secondaryUsed()) {
    p["secondarypaymentid"] = secondPayment.value;
    p["secondarymoney"] = fixed(second());
  }
  if (!referrers.isEmpty()) {
    Json ids = Json::array();
    for (qint64 id : referrers) ids.push_back(id);
    // The ids go as text holding an array, for example "[3,7]". The commission is added only with
    // referrers and above zero.
    p["referid"] = ids.dump();
    if (deduct() > Money()) p["commission"] = fixed(deduct());
  }
  // A once card sends the list even when it is empty, as "[]"; other cards send it only with
  // services in it.
  if (onceCard || hasGiftServices())
    p["addOnceCardInfos"] = chargeGiftServices(giftServices.value_or(QStringLiteral("[]")));
  // Kind and amount travel together or not at all, since `term` is a count or a moment depending
  // on `field`.
  if (sendsTerm()) {
    p["field"] = std::string(enumName(termType));
    p["term"] = term;
  }
  p["id"] = customer ? customer->id.value_or(0) : 0;
  return p;
}

MoneyLedger ChargeForm::chargeLedger() const {
  return MoneyLedger::memberLog(customer ? customer->id.value_or(0) : 0,
                                {CustomerActionType::RECHARGE, CustomerActionType::RENEW});
}

Json ChargeForm::receiptData(qint64 nowMs) const {
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(nowMs);
  Json d = Json::object();
  // The hour has no leading zero, so the time reads like "9:05:03".
  d["date"] = QString(at.toString(QStringLiteral("yyyy年MM月dd日 ")) + at.toString(QStringLiteral("H:mm:ss"))).toStdString();
  d["money"] = money().toJson();
  d["bonus"] = bonus().toJson();
  d["owCharge"] = debt().toJson();
  d["majorPaymentId"] = paymentIdSent();
  // For a single payment this is the sum after the debt, unlike `money` in chargeParams(), so the
  // receipt shows what was handed over.
  d["majorPaymentValue"] = (multiPayment() ? major() : money() - debt()).toJson();
  if (secondaryUsed()) {
    d["secondarypaymentid"] = secondPayment.value;
    d["secondarymoney"] = second().toJson();
  }
  if (customer) {
    d["name"] = customer->name.toStdString();
    d["cardNumber"] = customer->serial.toStdString();
    d["validate"] = customer->getVdateDesc().toStdString();
  }
  const auto g = grade();
  // Falls back from the grade's item text to its name, then to an empty text.
  d["cardType"] = (g ? g->item.value_or(g->name.value_or(QString())) : QString()).toStdString();
  return d;
}

QString ChargeForm::receiptOnceCardText(const CustomerEntity& reloaded) const {
  // What is left is read from `reloaded`, so the member has to be loaded again after the charge;
  // the form's own copy still shows the earlier counts.
  if (!hasGiftServices()) return {};
  return giftDescription() + QStringLiteral("，剩余：") + OnceCardInfoEntity::getOnceInfoDesc(reloaded.onceCardInfos);
}

QString ChargeForm::noticeText(const CustomerEntity& reloaded) const {
  // Balance, debt and validity below come from the member loaded after the charge, while the
  // charged sums come from the form.
  if (onceCard)
    return QStringLiteral("充值成功，客户本次充值") + yuan(money()) + QStringLiteral("，获得") + giftDescription() +
           QStringLiteral("。");
  if (renewal)
    return (createPage ? QStringLiteral("开卡成功，客户本次支付购买金额") : QStringLiteral("续费成功，客户本次续费消费")) +
           yuan(money()) + QStringLiteral("，卡内有效期：") + reloaded.getVdateDesc() + QStringLiteral("。");
  return QStringLiteral("充值成功，客户本次充值") + yuan(money()) + QStringLiteral("，赠送") + yuan(bonus()) +
         QStringLiteral("，卡内余额") + yuan(reloaded.getTotalMoney()) + QStringLiteral("，共计欠款") +
         yuan(reloaded.getTotalOwMoney()) + QStringLiteral("。");
}


// ------------------------------------------------------------------- the create page

std::optional<CustomerGradeEntity> ChargeForm::findDefaultGrade() {
  // Read-only grades are left out. Among the rest the first that can be charged wins, then simply
  // the first, so that a grade is preselected whenever one is left.
  QList<CustomerGradeEntity> kept;
  for (const CustomerGradeEntity& g : GlobalInfo::findGradeBySort(false))
    if (g.readonly.value_or(0) == 0) kept << g;
  for (const CustomerGradeEntity& g : kept)
    if (!gradeChargeError(g)) return g;
  if (!kept.isEmpty()) return kept.first();
  return std::nullopt;
}

ChargeRefusal ChargeForm::gradeChargeError(const std::optional<CustomerGradeEntity>& grade) {
  if (!grade) return QStringLiteral("请选择会员卡类型");
  const CardType kind = grade->cardType.value_or(CardType::NORMAL);
  const bool special = isOneOf(kind, {CardType::ONCE_CARD, CardType::TIME_CARD, CardType::EQUITY_CARD, CardType::POINTS});
  // These four kinds are paid for by package or fee, so the flag for recharging does not apply to
  // them.
  if (grade->rechargeable.value_or(0) == 0 && !special) return QStringLiteral("该会员卡类型不可充值！");
  return std::nullopt;
}

bool ChargeForm::showsChargeSection(const std::optional<CustomerGradeEntity>& grade) {
  if (!grade) return false;
  const CardType kind = grade->cardType.value_or(CardType::NORMAL);
  return isOneOf(kind, {CardType::ONCE_CARD, CardType::TIME_CARD, CardType::EQUITY_CARD, CardType::POINTS}) ||
         grade->rechargeable.value_or(0) == 1;
}

bool ChargeForm::pointsGrade() const {
  const auto g = grade();
  return g && g->cardType == CardType::POINTS;
}

void ChargeForm::applyGradeDefaultValidity() {
  const auto g = grade();
  // Set before takeTerm(), whose wording depends on it. With no member or grade the store's option
  // applies.
  options.validityMethod = customer && g ? customer->getCustomerExpiredConsume()
                                         : StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_EXTENSION_OF_VALIDITY_METHOD).toLongLong();
  const qint64 now = Clock::currentMs();
  // A grade without a term, or with an unlimited one, ends in the unlimited case below.
  if (g && g->termType && *g->termType != CustomerTerm::FOREVER) {
    takeTerm(*g->termType, g->term.value_or(0), now);
    return;
  }
  updateVtime(0, CustomerTerm::FOREVER, kForever, now);
}

void ChargeForm::resetPaymentByGrade() {
  const QList<qint64> unsupported = unsupportedPayments();
  for (const PaymentEntity& p : GlobalInfo::findPaymentBySort(false, false, true)) {
    if (!p.name || p.name->isEmpty() || unsupported.contains(p.id.value_or(0))) continue;
    payment = {GlobalInfo::findPaymentName(p.id).value_or(*p.name), p.id.value_or(0)};
    // Single and major payment start out the same, so switching to the combined payment begins
    // from a supported one.
    majorPayment = payment;
    break;
  }
  secondPayment = {QStringLiteral("无"), 0};
  // Uses the amount of the moment; refreshChargeByGrade() calls syncPaymentAmount() again once the
  // new amount is set.
  majorText = moneyText;
  secondText = QStringLiteral("0");
  secondEnabled = false;
}

void ChargeForm::syncPaymentAmount() {
  // The major payment takes the full amount first, so a second payment in use is then worked out
  // as 0 until the major one is lowered.
  majorText = plain(money());
  if (multiPayment())
    updateSecondPaymentValue();
  else
    secondText = QStringLiteral("0");
}

void ChargeForm::refreshChargeByGrade() {
  const auto g = grade();
  options.validityMethod = customer && g ? customer->getCustomerExpiredConsume()
                                         : StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_EXTENSION_OF_VALIDITY_METHOD).toLongLong();
  const CardType kind = cardKind();
  // A missing grade makes both flags false, although cardKind() would report NORMAL for it.
  onceCard = g && kind == CardType::ONCE_CARD;
  renewal = g && (kind == CardType::TIME_CARD || kind == CardType::EQUITY_CARD);
  activities = renewal ? QList<ChargeActivityEntity>() : findAllChargeActivityByGrade(g);
  // Runs before the branches because they set a new amount and then spread it; done later, the
  // split would rest on the old payments.
  resetPaymentByGrade();
  activity.reset();
  giftServices.reset();
  // Both conditions imply a grade, which is why `g` is used unchecked inside.
  if (renewal || (g && kind == CardType::POINTS)) {
    owChargeText.clear();
    activityChosen = false;
    moneyLabel = renewal ? QStringLiteral("购买金额") : QStringLiteral("会费");
    moneyText = plain(g->fee.value_or(Money()));
    bonusText = QStringLiteral("0");
    if (!renewal) activityText = QStringLiteral("开卡");
    syncPaymentAmount();
    applyGradeDefaultValidity();
  } else if (!activities.isEmpty()) {
    const ChargeActivityEntity& a = activities.first();
    moneyLabel = QStringLiteral("充值金额");
    activityChosen = true;
    activity = a;
    activityText = a.name.value_or(QString());
    giftServices = a.addOnceCardInfos.value_or(QString());
    moneyText = plain(a.chargeValue.value_or(Money()));
    bonusText = plain(a.addValue.value_or(Money()));
    // After the amount texts and before the term, which does not depend on the payments.
    syncPaymentAmount();
    // An activity without a term of its own falls back to the grade's, as a new card needs some
    // validity.
    if (a.termType == CustomerTerm::NONE)
      applyGradeDefaultValidity();
    else
      takeTerm(a.termType, a.term.value_or(0), Clock::currentMs());
  } else {
    moneyLabel = QStringLiteral("充值金额");
    activityChosen = false;
    activityText = options.directAllowed ? kDirect : QStringLiteral("请选择充值活动");
    moneyText = QStringLiteral("0");
    bonusText = QStringLiteral("0");
    syncPaymentAmount();
    applyGradeDefaultValidity();
  }
  // Referrers are dropped with each change of grade. The commission is worked out last, from the
  // amount now in place.
  setReferrers({}, {});
  updateDeduct();
}

int ChargeForm::checkCharge(QString* refusal) const {
  // Returns 0 with the reason in `refusal`, which may be null; 1 means the charge can go ahead and
  // 2 that there is nothing to charge.
  const auto fail = [refusal](const QString& m) {
    if (refusal) *refusal = m;
    return 0;
  };
  if (const ChargeRefusal e = gradeChargeError(grade())) return fail(*e);
  // Renewed cards and points cards pay a fee, so they need neither an activity nor the right to
  // charge directly.
  if (!renewal && !options.directAllowed && !activityChosen && !pointsGrade())
    return fail(QStringLiteral("请选择充值活动，当前权限不允许直充"));
  if (debt() < Money() || debt() > money()) return fail(QStringLiteral("请输入正确的欠款金额"));
  // Comes after the debt check, so a debt typed without an amount is refused instead of passing as
  // nothing to charge.
  if (money() <= Money() && bonus() <= Money() && !hasGiftServices()) return 2;
  if (deduct() < Money()) return fail(QStringLiteral("请输入正确的提成金额"));
  if (multiPayment()) {
    if (major() <= Money() && secondPayment.value != 0 && second() <= Money())
      return fail(QStringLiteral("请输入正确的支付金额"));
    const Money paid = major() + (secondPayment.value != 0 ? second() : Money()) + debt();
    if (paid != money()) return fail(QStringLiteral("实际支付金额与实际充值金额不等！请检查后再试！"));
  }
  return 1;
}

QString ChargeForm::createConfirmText(const QString& name) const {
  const auto g = grade();
  const QString head = name + QStringLiteral("，") + (g ? g->name.value_or(QString()) : QString()) + QStringLiteral("，");
  // A grade without a charge section is only created, so no sums are mentioned.
  if (!showsChargeSection(g)) return head + QStringLiteral("是否确认创建会员？");
  const QString debtText = debt() > Money() ? QStringLiteral("欠款") + yuan(debt()) + QStringLiteral("，") : QString();
  // With a debt, the sentence names the debt in place of the purchase amount.
  if (onceCard)
    return head + QStringLiteral("创建会员后将") + debtText +
           (debtText.isEmpty() ? QStringLiteral("购买金额：") + yuan(money()) + QStringLiteral("，") : QString()) +
           QStringLiteral("获得") + giftDescription() + QStringLiteral("，是否确认提交？");
  // Tested apart from the renewed cards because its fee is worded as a membership fee.
  if (pointsGrade()) return head + QStringLiteral("创建会员后将缴纳会费") + yuan(money()) + QStringLiteral("，是否确认提交？");
  if (renewal) return head + QStringLiteral("创建会员后将支付") + yuan(money()) + QStringLiteral("，是否确认提交？");
  QString out = head + QStringLiteral("创建会员后将充值") + yuan(money()) + QStringLiteral("，赠送") + yuan(bonus());
  if (hasGiftServices()) out += QStringLiteral("，赠送服务：") + giftDescription();
  return out + QStringLiteral("，") + debtText + QStringLiteral("是否确认提交？");
}

}  // namespace tallora
