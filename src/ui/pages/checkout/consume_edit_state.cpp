/*
 * Holds the figures of one checkout bill and works them out again after each change: line prices,
 * once-card counts, the split between a major and a secondary payment, and points. open() loads a
 * new or stored bill and names the first step for the screen; setCustomerInfo() then puts the
 * member on it. updatePrice() quotes each service and goods line, adds the quotes into shared
 * totals and ends in splitAfterReprice(), which writes the payment texts. updateOnceCardInfos()
 * and amountsToSend() turn that state into what a save sends, so they belong after the last
 * change. Once-card counts are whole tenths of a service here, while serviceCount on a line is a
 * double.
 */
#include "ui/pages/checkout/consume_edit_state.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/enums/auth.h"
#include "core/enums/enum_traits.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "ui/pages/checkout/checkout_shared.h"

namespace tallora {
namespace {

const QString kNone = QStringLiteral("无");
const QString kMemberCard = QStringLiteral("会员卡支付");
using checkoutShared::kDebtId;
using checkoutShared::kMemberCardId;
// Goes out as the secondary payment id when a reservation was prepaid with WxhPayType::WX; a
// stored bill with this id no longer opens its payment choices.
constexpr qint64 kWxPrepayId = -5;

// Copies by way of JSON, so the copy holds just what toJson() writes and fromJson() reads back. A
// field left out of either does not survive.
template <class T>
T jsonCopy(const T& v) {
  return T::fromJson(v.toJson());
}

// An id without a known name shows as "无", the same text as no payment at all.
QString paymentName(qint64 id) { return GlobalInfo::findPaymentName(id).value_or(kNone); }

// The name found by id wins over the entity's own name, and getItem() is the last resort.
QString paymentName(const PaymentEntity& p) {
  if (auto n = GlobalInfo::findPaymentName(p.id)) return *n;
  return p.name.value_or(p.getItem());
}

using checkoutShared::moneyText;

QString itemsText(const QList<OnceCardInfoEntity>& items) {
  Json list = Json::array();
  for (const auto& it : items) list.push_back(it.toJson());
  return toQString(dumpJson(list));
}

// Compares in tenths, so two doubles that differ only by rounding noise still count as the same
// quantity.
bool sameCount(double a, double b) { return toTenths(a) == toTenths(b); }

}  // namespace

QString onceCardItemsText(const QList<OnceCardInfoEntity>& items) { return itemsText(items); }

// Takes up to needTenths for one service and lowers `num` in `available` as it goes, so the next
// call sees only what is left. Example: need 15 from an undated item of 10 and a dated one of 10
// takes 10 and then 5, leaves 5 in the dated item and reports missing 0. With a need of zero or
// less nothing is taken.
OnceCardTake takeOnceCardItems(QList<OnceCardInfoEntity>& available, qint64 serviceId, qint64 needTenths,
                               qint64 nowMs) {
  OnceCardTake t;
  // Indexes, because the items must be changed in place in `available` while the order of use is a
  // different one.
  QList<int> candidates;
  for (int i = 0; i < available.size(); ++i) {
    const auto& it = available.at(i);
    // An expired item gives nothing: the counts offered for the line left it out too.
    if (it.serviceId != serviceId || it.num.value_or(0) <= 0 || (it.vTime != 0 && it.vTime < nowMs)) continue;
    candidates.append(i);
  }
  // Items without an expiry (vTime 0) go first, then the dated ones from the earliest expiry on.
  // The stable sort keeps the given order among equals.
  std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
    const qint64 va = available.at(a).vTime, vb = available.at(b).vTime;
    if ((va == 0) != (vb == 0)) return va == 0;
    return va < vb;
  });
  qint64 need = needTenths;
  for (int i : candidates) {
    if (need <= 0) break;
    OnceCardInfoEntity& it = available[i];
    const qint64 num = it.num.value_or(0);
    const qint64 take = std::min(num, need);
    it.num = num - take;
    t.taken.append(OnceCardInfoEntity::withOnceCardItem(it, take));
    need -= take;
    // Dated items come in ascending order, so this ends as the latest expiry among those used. It
    // is not set here when only undated items were taken.
    if (it.vTime != 0) t.lastExpiry = it.vTime;
  }
  t.missing = std::max<qint64>(need, 0);
  return t;
}

QString repriceText(Money m) { return doubleEx::toStr(m); }

// Rounds to the nearest tenth: 1.5 gives 15, and 0.25 gives 3, because llround moves halves away
// from zero.
qint64 toTenths(double times) { return std::llround(times * 10.0); }

// Sums the member's unexpired once-card items per service. An item that expires exactly at nowMs
// still counts, as it does in takeOnceCardItems(); a member without a grade has no counts.
OnceCardTenths memberOnceCardTenths(const CustomerEntity& member, qint64 nowMs) {
  OnceCardTenths counts;
  if (!member.grade) return counts;
  for (const auto& it : member.getBoundsCounts()) {
    const qint64 num = it.num.value_or(0);
    if (num == 0 || (it.vTime != 0 && it.vTime < nowMs)) continue;
    counts[it.serviceId.value_or(0)] += num;
  }
  return counts;
}

const Pref<bool>& kRechargeCheckoutConfirm = Prefs::rechargeCheckoutConfirm;

// Reads the options and the permission once into a plain struct. The state works from this
// snapshot, so an option changed later has no effect until load() runs again.
ConsumeEditOptions ConsumeEditOptions::load() {
  ConsumeEditOptions o;
  o.enableGoods = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_GOOD_IN_ORDER).toBool();
  o.makeUpWithNonMemberPrice =
      StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CONSUME_MAKE_UP_WITH_NONMEMBER_PRICE).toBool();
  o.enableDebt = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_ENABLE_DEBT_CONSUME).toBool();
  o.showPoints = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_CONSUME_SHOW_POINTS).toBool();
  o.expiredMethod = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME).toLongLong();
  o.pointsOn = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on"));
  o.storedCardPointsOn = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_storedcard_consumepoints_turn_on"));
  o.storedCardExchangeValue =
      BossOptionUtils::getOptionDoubleByKey(QStringLiteral("vip_storedcard_consumepoints_exchangevalue"));
  o.scoreCardPointsOn = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_scorecard_consumepoints_turn_on"));
  o.scoreCardExchangeValue =
      BossOptionUtils::getOptionDoubleByKey(QStringLiteral("vip_scorecard_consumepoints_exchangevalue"));
  o.pointsCalcStyle = int(BossOptionUtils::getOptionIntByKey(QStringLiteral("vip_points_cal_style")));
  o.rechargeCheckoutConfirm = SpUtil::get(kRechargeCheckoutConfirm);
  o.canChangeRealPay = GlobalInfo::hasAuth(AllAuth::c_change_realpay);
  return o;
}

// ---------------------------------------------------------------------------------- opening

ConsumeFirstStep ConsumeEditState::open(const ConsumeEditArgs& a, const ConsumeEntity& passed,
                                        const ConsumeEditOptions& o) {
  // Fills the state from the passed bill and returns what the screen should do first. Totals come
  // from the stored amounts; a reprice happens here only in the cases near the end.
  args = a;
  options = o;
  bill = passed;
  // A bill that names a customer is a member bill, whatever type the arguments ask for.
  type = bill.customerId >= 1 ? 1 : a.type;

  // Lines are copied so that edits leave bill.consumeDetail as it was stored. priceWalkInService()
  // later compares the edited lines with it.
  consumeDetail.clear();
  for (const auto& line : bill.consumeDetail) consumeDetail.append(jsonCopy(line));
  supplyDetail = bill.supplys.isEmpty() ? QList<SupplyDetailEntity>{} : bill.supplys.first().supplyExpenses;
  remark = bill.remark.value_or(QString());
  enableDebt = options.enableDebt;
  // updatePrice() returns at once while this is false. A stored bill opened outside a work order
  // or reservation therefore keeps its amounts when the member is loaded.
  repriceEnabled = args.orderId > 0 || args.reservationId > 0;
  isAdd = bill.id.value_or(0) == 0;

  Money major, secondary;
  serviceShouldPay = serviceRealPay = goodsShouldPay = goodsRealPay = Money();
  if (isAdd) {
    showGoods = true;
  } else {
    const qint64 at = bill.cdate.value_or(0);
    cdate = {intEx::toTime(at), at};
    pointsPaid = bill.pointPaymentValue.value_or(0);
    major = bill.majorPaymentValue.value_or(Money());
    secondary = bill.secondaryPaymentValue.value_or(Money());
    // Rebuilds the service totals from the stored lines. For a member bill it also adds up the
    // once-card items each line used and collects them in usedOnceCardInfos, so that later counts
    // can treat them as available to this bill again.
    for (auto& line : consumeDetail) {
      serviceRealPay += line.realPay;
      serviceShouldPay += line.shouldPay.value_or(Money());
      if (bill.customerId >= 1) {
        const auto items = line.findOnceCardInfo();
        if (!items.isEmpty()) {
          qint64 sum = 0;
          for (const auto& it : items) sum += it.num.value_or(0);
          line.onceCardCount = sum;
          usedOnceCardInfos.append(items);
        }
      }
    }
    // A stored bill shows the goods part through this loop, so one without goods lines does not
    // get it here.
    for (const auto& line : supplyDetail) {
      showGoods = true;
      goodsShouldPay += line.shouldPay.value_or(Money());
      goodsRealPay += line.realPay.value_or(Money());
    }
    // The goods sale carries its own payments and points. They are added to those of the services
    // so that the fields show the whole bill: 100 for services and 30 for goods on the major
    // payment show as 130.
    if (!bill.supplys.isEmpty()) {
      const SupplyEntity& sale = bill.supplys.first();
      major += sale.majorPaymentValue.value_or(Money());
      secondary += sale.secondaryPaymentValue.value_or(Money());
      pointsPaid += sale.pointPaymentValue.value_or(0);
    }
  }

  // A member bill pays by member card first. A walk-in bill takes its stored payment, else the
  // first of the sorted payments, else an empty choice.
  if (type == 1) {
    majorPayment = {kMemberCard, kMemberCardId};
  } else if (bill.majorPaymentId != 0) {
    majorPayment = {paymentName(bill.majorPaymentId), bill.majorPaymentId};
  } else if (auto first = defaultPayment()) {
    majorPayment = {paymentName(*first), first->id.value_or(0)};
  } else {
    majorPayment = {};
  }
  secondaryPayment = bill.secondaryPaymentId == 0 ? ConsumeChoice{kNone, 0}
                                                  : ConsumeChoice{paymentName(bill.secondaryPaymentId),
                                                                  bill.secondaryPaymentId};
  realPayType = majorPayment;

  shouldPayText = moneyText(serviceShouldPay + goodsShouldPay);
  // computedRealPay is the amount due that the payment splits start from. realPayText can move
  // away from it when amounts are typed.
  computedRealPay = serviceRealPay + goodsRealPay;
  realPayText = moneyText(computedRealPay);
  majorText = moneyText(major);
  secondaryText = moneyText(secondary);
  pointsText = QString::number(bill.points);
  customerRow = {bill.cname.value_or(QStringLiteral("请选择")), bill.customerId};
  gradeId = bill.gradeId;

  if (pointsPaid > 0) updatePrice();
  // Keeps the lines as booked, apart from consumeDetail, so that edits there do not touch the
  // booked prices read by takeReservationPrices().
  if (args.reservationId > 0) {
    reservationDetail.clear();
    for (const auto& line : bill.consumeDetail) reservationDetail.append(jsonCopy(line));
  }
  // A walk-in work order can be priced now. For a member it waits for setCustomerInfo(), because
  // the price depends on the grade and the member's data.
  if (args.orderId > 0) {
    orderIds.append(args.orderId);
    if (type == 0) updatePrice();
  }

  // Only a new bill in add mode without a customer gets a first step: picking the member, or
  // adding a service when a walk-in bill has neither lines nor a work order.
  if (args.action != PageMode::kAdd || !isAdd || passed.customerId >= 1) return ConsumeFirstStep::None;
  if (type == 1) return ConsumeFirstStep::PickMember;
  if (args.orderId < 1 && consumeDetail.isEmpty()) return ConsumeFirstStep::AddService;
  return ConsumeFirstStep::None;
}

// Empty without a member or a grade, while a grade without a card type counts as NORMAL. The
// cardType field differs: setCustomerInfo() sets it to NORMAL for a member without a grade as
// well.
std::optional<CardType> ConsumeEditState::memberCardType() const {
  if (!customer || !customer->grade) return std::nullopt;
  return customer->grade->cardType.value_or(CardType::NORMAL);
}

Money ConsumeEditState::memberBalance() const { return customer ? customer->getTotalMoney() : Money(); }

bool ConsumeEditState::checkCustomerEmpty() const { return type == 1 && (!customer || customer->id.value_or(0) <= 0); }

// Puts the member on the bill and brings everything that depends on the card into line. Returns
// true when it went on to updatePrice(), which can itself do nothing while repricing is off, and
// false when the prices were left alone.
bool ConsumeEditState::setCustomerInfo(CustomerEntity member, qint64 consumeCount) {
  // Read before `customer` is replaced below; it decides at the end whether the member really
  // changed.
  const qint64 keptId = customer ? customer->id.value_or(0) : 0;
  if (args.noPassword) member.noPassword = true;
  cardType = member.grade ? member.grade->cardType.value_or(CardType::NORMAL) : CardType::NORMAL;
  if (cardType == CardType::TIME_CARD || cardType == CardType::EQUITY_CARD)
    member.todayConsumeCount = consumeCount;
  else
    member.todayConsumeCount.reset();
  // Must come before the calls below, which read the member from this field.
  customer = member;
  initConsumePoints();
  // A points card cannot leave a debt, whatever the store option says.
  enableDebt = cardType == CardType::POINTS ? false : options.enableDebt;
  gradePointable = member.grade && member.grade->pointable.value_or(0) == 1;
  customerRow = {member.getViewTitle(2), member.id.value_or(0)};
  gradeId = member.grade ? member.grade->id.value_or(0) : 0;
  majorPayment = {kMemberCard, kMemberCardId};
  // On a points card the money goes to the secondary payment, so a new bill needs one chosen up
  // front. splitAfterReprice() then puts the full amount there.
  if (isAdd && cardType == CardType::POINTS) {
    if (auto first = defaultPayment())
      secondaryPayment = {paymentName(*first), first->id.value_or(0)};
    else
      secondaryPayment = {kNone, 0};
  }
  // Counts are handed out first and checked afterwards, because the check withdraws them from
  // lines the member cannot cover. In the other order the hand-out would put counts back on those
  // lines.
  if (isAdd) distributeOnceCardCounts();
  checkLinesAgainstMember();

  // The description is built once and kept. A checkout opened from a reservation reprices even for
  // the same member, while a bill that merely carries a reservation id returns without repricing.
  if (args.reservationId > 0 || bill.rid.value_or(0) > 0) {
    if (!reservationInfo || reservationInfo->isEmpty())
      reservationInfo = findBasicReservationInfo(bill, cardType == CardType::ONCE_CARD,
                                                 bill.wxhPayMoney.value_or(Money()) > Money());
    if (args.reservationId < 1) return false;
    updatePrice();
    return true;
  }
  if (member.id.value_or(0) == keptId) return false;
  updatePrice();
  return true;
}

// The member's counterpart of the AddService step in open(): a new bill that still has no lines
// and does not come from a work order.
bool ConsumeEditState::addServiceAfterMember() const {
  return args.action == PageMode::kAdd && isAdd && consumeDetail.isEmpty() && args.orderId < 1;
}

// Hands out the member's counts in line order, each line taking at most its own quantity. With 15
// tenths and two lines of one service each, the first gets 10 and the second 5. `customer` must be
// set. A bill with a prepaid amount is skipped.
void ConsumeEditState::distributeOnceCardCounts() {
  OnceCardTenths left = memberOnceCardTenths(*customer, Clock::currentMs());
  if (left.isEmpty() || consumeDetail.isEmpty() || bill.wxhPayMoney.value_or(Money()) > Money()) return;
  for (auto& line : consumeDetail) {
    const qint64 r = left.value(line.serviceId, 0);
    const qint64 c = toTenths(line.serviceCount);
    if (r > c) {
      line.onceCardCount = c;
      left[line.serviceId] = r - c;
    } else {
      line.onceCardCount = r;
      left[line.serviceId] = 0;
    }
  }
}

// Withdraws once-card use from lines for which hasEnoughService() says no. The whole line loses
// it, not just the uncovered part.
void ConsumeEditState::checkLinesAgainstMember() {
  for (auto& line : consumeDetail) {
    const qint64 used = line.onceCardCount.value_or(0);
    // A stored line that already used counts keeps them. They may have left the member's balance,
    // so a check against today's balance would wrongly drop them.
    if (!isAdd && used > 0) continue;
    if (bill.rid.value_or(0) > 0 && cardType != CardType::ONCE_CARD && used == 0) line.notUseOnceCard = true;
    if (!customer) continue;
    if (customer->hasEnoughService(line.serviceId, toTenths(line.serviceCount))) continue;
    line.onceCardCount = 0;
    line.onceCardTime.reset();
    line.onceCardInfos.reset();
    line.notUseOnceCard = true;
  }
}

// Chooses the points rule by card type: score-card options for POINTS and EQUITY_CARD, stored-card
// options for NORMAL and DISCOUNT_CARD, none for the rest.
void ConsumeEditState::initConsumePoints() {
  if (!customer) return;
  // Cleared before the checks, so an early return leaves 0, and updatePoints() then earns no
  // points instead of using the previous member's rate.
  pointsExchangeValue = 0;
  const auto kind = memberCardType();
  if (kind == CardType::POINTS || kind == CardType::EQUITY_CARD) {
    if (!options.scoreCardPointsOn) return;
    pointsExchangeValue = options.scoreCardExchangeValue;
  } else if (kind == CardType::NORMAL || kind == CardType::DISCOUNT_CARD) {
    if (!options.storedCardPointsOn) return;
    pointsExchangeValue = options.storedCardExchangeValue;
  } else {
    pointsCalcStyle = 0;
    return;
  }
  pointsCalcStyle = options.pointsCalcStyle;
}

// ------------------------------------------------------------------------- lines and counts

OnceCardTenths ConsumeEditState::findOnceCardCount(qint64 serviceId, qint64 countTenths) const {
  // Counts still free for this bill: the member's balance plus what the stored bill used, minus
  // what the lines now take. When a line is being edited, its own countTenths are added back.
  // Example: balance 20, stored use 10 and lines taking 10 leave 20; editing the line that takes
  // 10 offers 30.
  if (!customer || !customer->grade) return {};
  OnceCardTenths map = memberOnceCardTenths(*customer, Clock::currentMs());
  for (const auto& it : usedOnceCardInfos) map[it.serviceId.value_or(0)] += it.num.value_or(0);
  for (const auto& line : consumeDetail)
    if (map.contains(line.serviceId) && line.onceCardCount.value_or(0) > 0)
      map[line.serviceId] -= line.onceCardCount.value_or(0);
  if (serviceId > 0 && map.contains(serviceId)) map[serviceId] += countTenths;
  return map;
}

// Splits each line that is only partly covered by once-card counts into a covered and an uncovered
// one. A quantity of 3 with 20 tenths becomes a line of 2 on the card and a new line of 1 without
// it. Lines fully covered or without counts stay whole, and the input list is not changed.
QList<ConsumeDetailEntity> ConsumeEditState::splitOnceCardLines(const QList<ConsumeDetailEntity>& lines) {
  QList<ConsumeDetailEntity> out = lines;
  // Gathered apart and appended after the loop, since growing `out` while iterating over it would
  // invalidate the iteration.
  QList<ConsumeDetailEntity> rest;
  for (auto& line : out) {
    const qint64 k = line.onceCardCount.value_or(0);
    if (k <= 0) continue;
    const qint64 count = toTenths(line.serviceCount);
    if (count <= k) continue;
    ConsumeDetailEntity copy = jsonCopy(line);
    copy.serviceCount = double(count - k) / 10.0;
    copy.onceCardCount = 0;
    copy.onceCardInfos.reset();
    copy.onceCardTime = 0;
    line.serviceCount = double(k) / 10.0;
    rest.append(copy);
  }
  out.append(rest);
  return out;
}

// Gives a line the prices booked for its service, from the first booked line that matches. Without
// a match, or outside a reservation, the line stays as it is.
void ConsumeEditState::takeReservationPrices(ConsumeDetailEntity& line) const {
  if (args.reservationId <= 0) return;
  for (const auto& booked : reservationDetail) {
    if (booked.serviceId != line.serviceId) continue;
    line.halfPrice = booked.halfPrice;
    line.oncePrice = booked.oncePrice;
    return;
  }
}

bool ConsumeEditState::reservationLinesUseOnceCard() const {
  return std::any_of(reservationDetail.begin(), reservationDetail.end(),
                     [](const ConsumeDetailEntity& l) { return !l.onceCardInfos.value_or(QString()).isEmpty(); });
}

// ---------------------------------------------------------------------------------- pricing

qint64 ConsumeEditState::offerTime() const { return timeDiscountAnswer.value_or(false) ? timeDiscountTime : 0; }

void ConsumeEditState::updatePrice() {
  if (!repriceEnabled) return;
  // The pricing calls below add to these totals, so they must start from zero or each reprice
  // would pile onto the last one.
  serviceShouldPay = serviceRealPay = goodsShouldPay = goodsRealPay = Money();
  Money billShould, billReal;
  if (type == 1) {
    qint64 grade = gradeId;
    // A new bill can be priced with grade 0 instead of the member's own: when nonMemberPriceMakeUp
    // is set, or when the expiry option is 5 and the member has expired. Once cards and time cards
    // are exempt from the expiry rule only. A stored bill keeps its grade.
    if (isAdd) {
      const auto kind = memberCardType();
      if (nonMemberPriceMakeUp)
        grade = 0;
      else if (options.expiredMethod == 5 && customer && customer->judgeExpired() && kind != CardType::ONCE_CARD &&
               kind != CardType::TIME_CARD)
        grade = 0;
    }
    for (auto& line : consumeDetail) priceMemberService(line, grade, billShould, billReal);
    for (auto& line : supplyDetail)
      priceGoods(line,
                 GlobalInfo::findGoodsPriceByGradeId(grade, line.goodId, line.goodCount, customer ? &*customer : nullptr),
                 true, billShould, billReal);
  } else {
    // Walk-in prices depend on the major payment, which is why applyPayment() reprices after that
    // choice changes.
    const qint64 payment = majorPayment.value;
    for (auto& line : consumeDetail) priceWalkInService(line, payment, billShould, billReal);
    for (auto& line : supplyDetail)
      priceGoods(line, GlobalInfo::findGoodsPriceByPayType(payment, line.goodId, line.goodCount), false, billShould,
                 billReal);
  }
  // What was prepaid on a reservation, and its coupon, come off the amount to pay but not off the
  // amount due. The result stops at zero: 100 with 80 prepaid and a coupon of 30 leaves 0, not
  // -10.
  const Money prepaid = bill.wxhPayMoney.value_or(Money());
  if (args.reservationId > 0 && prepaid > Money()) {
    billReal -= prepaid;
    serviceRealPay -= prepaid;
    const Money coupon = bill.couponMoney.value_or(Money());
    if (coupon > Money()) billReal -= coupon;
    billReal = std::max(billReal, Money());
    serviceRealPay = std::max(serviceRealPay, Money());
  }
  shouldPayText = repriceText(billShould);
  realPayText = repriceText(billReal);
  // Set before the split, which starts from this amount.
  computedRealPay = billReal;
  splitAfterReprice();
}

// Prices one service line for a member and adds it to the totals. The sources in order: the booked
// price, then the quote for the grade, with the stored amounts of an unchanged line replacing
// either.
void ConsumeEditState::priceMemberService(ConsumeDetailEntity& line, qint64 grade, Money& billShould,
                                          Money& billReal) {
  std::optional<Quote> q;
  if (args.reservationId > 0) {
    line.halfPrice = line.halfPrice.value_or(Money());
    line.oncePrice = line.oncePrice.value_or(Money());
    // From a count of 1 up the booked oncePrice is multiplied by the count; below 1 the booked
    // halfPrice is taken as it stands. Two at 100 make 200, and 0.5 with a halfPrice of 60 makes
    // 60. A zero price counts as not booked and leaves the choice to the grade quote.
    if (line.serviceCount >= 1) {
      if (!line.oncePrice->isZero()) {
        const Money p = line.oncePrice->times(line.serviceCount);
        q = Quote{p, p, QStringLiteral("预约价格"), 0};
      }
    } else if (!line.halfPrice->isZero()) {
      q = Quote{*line.halfPrice, *line.halfPrice, QStringLiteral("预约价格"), 0};
    }
    // Booked prices hold only for the customer on the reservation bill. If another member pays,
    // the line falls back to the grade quote.
    const qint64 payerId = customer ? customer->id.value_or(0) : 0;
    if (q && bill.customerId != payerId) q.reset();
  }
  if (!q) {
    const PriceQuote p = GlobalInfo::findServicePriceByGradeIdWithDiscount(
        grade, line.serviceId, line.serviceCount, customer ? &*customer : nullptr, args.orderTime >= 1, offerTime());
    q = Quote{p.fullAmount, p.payAmount, p.label, p.points};
  }
  // A stored line whose service was not switched keeps its stored amounts, so a later price change
  // does not alter an old bill. The remark and points still come from the fresh quote.
  if (!isAdd && line.id.value_or(0) > 0 && line.lastServiceId == line.serviceId) {
    q->should = line.shouldPay.value_or(Money());
    q->real = line.realPay;
  }
  const bool usesOnceCard = line.onceCardCount.value_or(0) > 0;
  billShould += q->should;
  serviceShouldPay += q->should;
  // A line paid with counts adds to the amount due but not to the money to pay.
  if (!usesOnceCard) {
    billReal += q->real;
    serviceRealPay += q->real;
  }
  line.shouldPay = q->should;
  line.realPay = q->real;
  line.payRemark = q->remark;
  line.points = q->points;
  // For cards other than ONCE_CARD the covered line itself shows zero and is labelled as a gift. A
  // once-card line keeps its price on the line, although the totals leave it out.
  if (usesOnceCard && memberCardType() != CardType::ONCE_CARD) {
    line.realPay = Money();
    line.payRemark = QStringLiteral("赠送服务");
  }
}

// Finds the stored line with the same id, goods and quantity. Changing a quantity from 2 to 3
// breaks the match, and priceGoods() then uses the new quote.
const SupplyDetailEntity* ConsumeEditState::storedGoods(const SupplyDetailEntity& line) const {
  if (isAdd || bill.supplys.isEmpty()) return nullptr;
  for (const auto& stored : bill.supplys.first().supplyExpenses)
    if (stored.id == line.id && stored.goodId == line.goodId && stored.goodCount == line.goodCount) return &stored;
  return nullptr;
}

// One goods line from its quote; a stored bill's unchanged line keeps its stored amounts.
// Walk-in goods earn no points.
void ConsumeEditState::priceGoods(SupplyDetailEntity& line, const PriceQuote& p, bool withPoints, Money& billShould,
                                  Money& billReal) {
  Quote q{p.fullAmount, p.payAmount, p.label, p.points};
  if (const SupplyDetailEntity* stored = storedGoods(line)) {
    q.should = stored->shouldPay.value_or(Money());
    q.real = stored->realPay.value_or(Money());
  }
  billShould += q.should;
  goodsShouldPay += q.should;
  billReal += q.real;
  goodsRealPay += q.real;
  line.shouldPay = q.should;
  line.realPay = q.real;
  line.payRemark = q.remark;
  if (withPoints) line.points = q.points;
}

// Prices one service line by payment method. It earns no points and has no once-card handling, so
// the full amount goes into both totals.
void ConsumeEditState::priceWalkInService(ConsumeDetailEntity& line, qint64 payment, Money& billShould,
                                          Money& billReal) {
  const PriceQuote p = GlobalInfo::findServicePriceByPayTypeWithDistance(payment, line.serviceId, line.serviceCount,
                                                                         args.orderTime >= 1, offerTime());
  Quote q{p.fullAmount, p.payAmount, p.label, 0};
  if (!isAdd) {
    if (line.id.value_or(0) > 0 && line.lastServiceId == line.serviceId) {
      q.should = line.shouldPay.value_or(Money());
      q.real = line.realPay;
    } else {
      // Second chance for a stored line not recognised by lastServiceId: an entry of the bill as
      // stored with the same id, service and quantity also keeps the stored amounts.
      for (const auto& stored : bill.consumeDetail) {
        if (stored.id != line.id || stored.serviceId != line.serviceId || !sameCount(stored.serviceCount, line.serviceCount))
          continue;
        q.should = stored.shouldPay.value_or(Money());
        q.real = stored.realPay;
        break;
      }
    }
  }
  billShould += q.should;
  serviceShouldPay += q.should;
  billReal += q.real;
  serviceRealPay += q.real;
  line.shouldPay = q.should;
  line.realPay = q.real;
  line.payRemark = q.remark;
}

// Assigns concrete once-card items to the lines and writes them as JSON. Returns false when a line
// needs more than is left. Lines draw from one shared list in order: with 10 tenths and two lines
// needing 10 each, the second is short. Counts must be set on the lines beforehand.
bool ConsumeEditState::updateOnceCardInfos() {
  if (type != 1 || !customer || !customer->grade) return true;
  const qint64 now = Clock::currentMs();
  // Fresh copies on every pass: what one pass takes never carries into the next.
  QList<OnceCardInfoEntity> available;
  for (const auto& it : customer->getBoundsCounts())
    if (it.num.value_or(0) > 0) available.append(it);
  if (available.isEmpty()) return true;
  // Items the stored bill had used are offered again, so saving it unchanged does not run short
  // because its own use was already deducted.
  available.append(usedOnceCardInfos);

  bool enough = true;
  for (auto& line : consumeDetail) {
    qint64 need = line.onceCardCount.value_or(0);
    // Clears a line without counts, so items from an earlier pass do not stay on it.
    if (need <= 0) {
      line.onceCardInfos.reset();
      line.onceCardTime = 0;
      continue;
    }
    const OnceCardTake t = takeOnceCardItems(available, line.serviceId, need, now);
    if (t.missing > 0) enough = false;
    line.onceCardInfos = itemsText(t.taken);
    line.onceCardTime = t.lastExpiry;
  }
  return enough;
}

// Tells whether the time-discount question should be put. It applies to new bills with lines and
// stops once timeDiscountAnswer holds an answer, yes or no.
bool ConsumeEditState::isTimeDiscount(qint64 nowMs) {
  if (!isAdd || consumeDetail.isEmpty() || timeDiscountAnswer) return false;
  // Kept even when no line qualifies, but offerTime() passes it to the pricing only after a yes.
  // The time of the work order wins over the current time.
  timeDiscountTime = args.orderTime != 0 ? args.orderTime : nowMs;
  const qint64 grade = customer && customer->grade ? customer->grade->id.value_or(0) : 0;
  for (const auto& line : consumeDetail)
    if (GlobalInfo::checkTipServicePriceByDiscount(grade, line.serviceId, args.orderTime > 0, timeDiscountTime))
      return true;
  return false;
}

// --------------------------------------------------------------------------------- payments

Money ConsumeEditState::fieldMoney(const QString& text) const { return Money::fromText(text).value_or(Money()); }

std::optional<PaymentEntity> ConsumeEditState::defaultPayment() const {
  const auto all = GlobalInfo::findPaymentBySort();
  if (all.isEmpty()) return std::nullopt;
  return all.first();
}

// Divides the new amount over the two payments, keeping the earlier split where it still fits.
// With 60 major and 40 secondary, a new total of 120 gives 60 and 60, while 50 goes fully to the
// major payment and drops the secondary one.
void ConsumeEditState::splitAfterReprice() {
  const Money r = computedRealPay;
  Money s = secondaryAmount(), m = majorAmount();
  const Money b = memberBalance();
  // With nothing to pay the old amounts are dropped, otherwise a former major amount would look
  // larger than the total and remove the secondary choice.
  if (r.isZero()) m = s = Money();
  Money mainShare = r, secondShare;
  if (secondaryPayment.value == 0) {
    mainShare = r;
  } else if (r < m) {
    secondaryPayment = {kNone, 0};
    mainShare = r;
  } else if (s > Money()) {
    // A secondary amount without a major one goes back to the major payment if the bill is a
    // walk-in's or the balance covers it. Otherwise the balance is used up first: 30 of balance on
    // 100 gives 30 and 70.
    if (m > Money()) {
      mainShare = m;
      secondShare = r - m;
    } else if (type == 0 || b >= r) {
      mainShare = r;
    } else {
      mainShare = b;
      secondShare = r - b;
    }
  } else if (m > Money()) {
    mainShare = m;
    secondShare = r - m;
  }
  // These cards do not pay from the major side, so the whole amount goes to the secondary payment.
  // Equity and time cards also get the first sorted payment if none is chosen.
  const auto kind = memberCardType();
  if (kind == CardType::POINTS) {
    majorText = QStringLiteral("0");
    secondaryText = moneyText(r);
  } else if (cardType == CardType::EQUITY_CARD || cardType == CardType::TIME_CARD) {
    majorText = QStringLiteral("0");
    secondaryText = moneyText(r);
    if (secondaryPayment.value == 0)
      if (auto first = defaultPayment()) secondaryPayment = {paymentName(*first), first->id.value_or(0)};
  } else {
    majorText = moneyText(mainShare);
    secondaryText = moneyText(secondShare);
  }
  updatePoints();
}

// A member bill waits for its member, because the choices depend on balance and card.
// applyPayment() repeats this check.
bool ConsumeEditState::paymentChoiceOpens() const {
  if (type == 1 && !customer) return false;
  return isAdd || bill.secondaryPaymentId != kWxPrepayId;
}

// Leaves out the payment used on the other side, so one method cannot fill both. offersNone is
// true only for the secondary payment while no member is set.
QList<PaymentEntity> ConsumeEditState::paymentChoices(bool isMajor, bool& offersNone) const {
  const qint64 other = isMajor ? secondaryPayment.value : majorPayment.value;
  QList<PaymentEntity> list;
  for (const auto& p : GlobalInfo::findPaymentBySort())
    if (p.id.value_or(0) != other) list.append(p);
  offersNone = !isMajor && !customer;
  const auto kind = memberCardType().value_or(CardType::NORMAL);
  // Debt is offered only as the secondary payment of a new member bill, for normal and discount
  // cards, with debt allowed and a balance below the amount due.
  if (!isMajor && isAdd && type == 1 && customer && (kind == CardType::NORMAL || kind == CardType::DISCOUNT_CARD) &&
      enableDebt && memberBalance() < computedRealPay) {
    PaymentEntity debt;
    debt.id = kDebtId;
    debt.name = QStringLiteral("欠费结账");
    if (args.action == PageMode::kAdd)
      list.append(debt);
    else
      list.prepend(debt);
  }
  return list;
}

// Applies a choice; an empty one means no secondary payment and is ignored for the major payment.
// A major choice reprices the bill, while a secondary one only divides the known amount again.
PaymentChoiceOutcome ConsumeEditState::applyPayment(bool isMajor, const std::optional<PaymentEntity>& chosen) {
  if (!paymentChoiceOpens()) return {};
  if (isMajor) {
    if (!chosen) return {};
    majorPayment = {paymentName(*chosen), chosen->id.value_or(0)};
    updatePrice();
    return {true};
  }
  if (chosen) {
    secondaryPayment = {paymentName(*chosen), chosen->id.value_or(0)};
  } else {
    secondaryPayment = {kNone, 0};
    secondaryText = QStringLiteral("0");
  }
  const Money r = computedRealPay;
  const Money b = memberBalance();
  // A balance that is too small is used up and the chosen method takes the rest: 30 of balance on
  // 100 gives 30 and 70.
  if (type == 1 && customer && b < r) {
    if (chosen) {
      majorText = moneyText(b);
      secondaryText = moneyText(r - b);
    }
  } else if (type == 0 && !chosen) {
    majorText = moneyText(r);
    secondaryText = QStringLiteral("0");
  } else {
    secondaryText = moneyText(r - majorAmount());
  }
  updateRealMoney();
  return {};
}

// Sets both amounts and finds a secondary payment if paymentId is 0: debt outside add mode where
// allowed, else the first sorted payment. Returns false before touching any text if there is none.
// With needUpdatePrice, `secondary` is ignored because the reprice works out the split.
bool ConsumeEditState::autoUpdateSecondPay(qint64 paymentId, Money secondary, Money main, bool needUpdatePrice) {
  if (!needUpdatePrice) {
    if (paymentId == 0) {
      if (args.action != PageMode::kAdd && enableDebt) {
        secondaryPayment = {QStringLiteral("欠费结账"), kDebtId};
      } else if (auto first = defaultPayment()) {
        secondaryPayment = {paymentName(*first), first->id.value_or(0)};
      } else {
        return false;
      }
    }
    secondaryText = moneyText(secondary);
  }
  // Written before the reprice, since splitAfterReprice() starts from the current major amount.
  majorText = memberCardType() == CardType::POINTS ? QStringLiteral("0") : moneyText(main);
  if (needUpdatePrice) updatePrice();
  return true;
}

// Follows typing in a payment field. A typed main amount moves the secondary one: with 100 due, 70
// leaves 30 and 120 leaves 0. Typing in the secondary field leaves the main amount alone.
void ConsumeEditState::updateRealPay(const QString& text, bool fromMain) {
  if (fromMain && secondaryPayment.value != 0) {
    // A main amount that is not a number gives no make-up to derive: the make-up stays.
    if (const auto typed = Money::fromText(text)) secondaryText = moneyText(std::max(computedRealPay - *typed, Money()));
  }
  updateRealMoney();
}

// Makes the sum of both payments the amount paid and passes it on to services and goods. On a
// mixed bill the goods keep their amount and the services take the difference: 120 paid with 30 of
// goods leaves 90. computedRealPay is not changed.
void ConsumeEditState::updateRealMoney() {
  const Money total = majorAmount() + secondaryAmount();
  realPayText = moneyText(total);
  if (supplyDetail.isEmpty()) {
    serviceRealPay = total;
    goodsRealPay = Money();
  } else if (!consumeDetail.isEmpty()) {
    serviceRealPay = total - goodsRealPay;
  } else {
    serviceRealPay = Money();
    goodsRealPay = total;
  }
  updatePoints();
}

// Earns one point per full pointsExchangeValue of yuan, so 250 at a value of 100 gives 2. When
// points are off or the grade earns none, the text stays as it was.
void ConsumeEditState::updatePoints() {
  if (type != 1 || !options.pointsOn || !gradePointable) return;
  qint64 points = 0;
  if (pointsExchangeValue > 0) {
    const Money base = pointsCalcStyle == 1 ? shouldPayAmount() : realPayAmount();
    // The small addend offsets double division: 0.3 / 0.1 comes out just below 3 and would
    // otherwise be floored to 2.
    points = qint64(std::floor(base.toYuan() / pointsExchangeValue + 1e-9));
  }
  pointsText = QString::number(points);
}

// Pays from the balance as far as it reaches: 80 of balance on 200 leaves 120 for the secondary
// payment. False means that no method was found to take the rest.
bool ConsumeEditState::splitForChosenMember() {
  const Money balance = memberBalance();
  const Money due = realPayAmount();
  if (balance < due) return autoUpdateSecondPay(secondaryPayment.value, due - balance, balance);
  if (memberCardType() == CardType::POINTS) return autoUpdateSecondPay(secondaryPayment.value, due, Money());
  majorText = moneyText(due);
  secondaryPayment = {kNone, 0};
  secondaryText = QStringLiteral("0");
  return true;
}

ConsumeSendAmounts ConsumeEditState::amountsToSend(bool pointsExchange) const {
  ConsumeSendAmounts a;
  // A points exchange sends only the points of the lines; the money amounts keep their defaults.
  if (pointsExchange) {
    for (const auto& l : consumeDetail) a.servicePoints += l.points;
    for (const auto& l : supplyDetail) a.goodsPoints += l.points;
    return a;
  }
  Money m = majorAmount(), s = secondaryAmount();
  qint64 p = secondaryPayment.value;
  // Debt is not sent as a second method. It joins the major amount and sets a flag: 30 on the card
  // and 70 as debt go out as major 100, no secondary payment and debt true.
  if (p == kDebtId) {
    m += s;
    s = Money();
    p = 0;
    a.debt = true;
  }
  const Money prepaid = bill.wxhPayMoney.value_or(Money());
  // The fields show only what was still to pay, so a new reservation bill adds the prepaid amount
  // back before sending. A WX prepayment also takes over the secondary id; a Customer one goes to
  // the major payment.
  if (isAdd && bill.rid.value_or(0) > 0 && bill.wxhPayType) {
    if (*bill.wxhPayType == WxhPayType::WX) {
      s += prepaid;
      p = kWxPrepayId;
    } else if (*bill.wxhPayType == WxhPayType::Customer) {
      m += prepaid;
    }
  }
  a.major = m;
  a.secondary = s;
  a.secondaryId = p;
  a.realPay = m + s;
  const Money rp = realPayAmount(), sp = shouldPayAmount();
  if (!consumeDetail.isEmpty()) {
    // Without a prepayment the services carry their share of the secondary payment. Services 60
    // and goods 40 with 30 secondary give services 18 and goods 12.
    if (!bill.wxhPayType) {
      if (!rp.isZero()) {
        a.serviceSecondary = serviceRealPay.scaled(s.fen(), rp.fen());
        // Subtracted rather than scaled, so both parts add up to the exact amount with no rounding
        // difference.
        a.serviceMajor = serviceRealPay - a.serviceSecondary;
      }
    } else if (!sp.isZero()) {
      a.serviceMajor = m.scaled(serviceShouldPay.fen(), sp.fen());
      a.serviceSecondary = s.scaled(serviceShouldPay.fen(), sp.fen());
    }
    a.serviceRealPay = a.serviceMajor + a.serviceSecondary;
  }
  if (!supplyDetail.isEmpty() && !rp.isZero()) {
    a.goodsSecondary = goodsRealPay.scaled(s.fen(), rp.fen());
    a.goodsMajor = goodsRealPay - a.goodsSecondary;
  }
  return a;
}

// ------------------------------------------------------------------------------ screen rules

QString ConsumeEditState::title() const {
  // The enum value picks one of three texts, in the order add, edit, view; the clamp keeps any
  // other value within them. Work order wins over reservation, then the boss flag, then the bill
  // type.
  const int mode = std::clamp(static_cast<int>(args.action), 0, 2);
  auto pick = [mode](const char* a, const char* b, const char* c) {
    return QString::fromUtf8(mode == 0 ? a : mode == 1 ? b : c);
  };
  if (args.orderId > 0) return pick("工单结账", "编辑工单结账", "查看工单结账");
  if (args.reservationId >= 1) return pick("预约结账", "编辑预约结账", "查看预约结账");
  if (args.boss) return QStringLiteral("老板结账");
  if (type == 1) return pick("会员结账", "编辑消费记录", "查看消费记录详情");
  return pick("结账", "编辑消费记录", "查看消费记录详情");
}

bool ConsumeEditState::majorPaymentHidden() const {
  if (pointsPaid > 0) return true;
  if (type != 1 || !customer) return false;
  return memberCardType() == CardType::POINTS;
}

// The order of the checks matters: a stored secondary amount stays visible before any hiding rule
// is tried. At the end the row hides only if the balance is greater than the amount to pay, so an
// equal balance still shows it.
bool ConsumeEditState::secondaryPaymentHidden() const {
  if (!isAdd && !bill.secondaryPaymentValue.value_or(Money()).isZero()) return false;
  if (type == 1 && memberCardType().value_or(CardType::NORMAL) == CardType::TIME_CARD && realPayAmount() <= Money())
    return true;
  if (pointsPaid >= 1) return true;
  if (type != 1) return false;
  if (!customer) return true;
  if (memberCardType() == CardType::POINTS) return false;
  return memberBalance() > realPayAmount();
}

bool ConsumeEditState::addServiceShown() const {
  return args.action != PageMode::kViewing && pointsPaid <= 0 && args.orderId <= 0 && !reservationLinesUseOnceCard();
}

bool ConsumeEditState::addGoodsShown() const {
  return showGoods && pointsPaid < 1 && options.enableGoods && args.orderId < 1 && args.action != PageMode::kViewing;
}

// With two or more lines any of them may go. The last one can be removed only from a new bill that
// is not a reservation checkout.
bool ConsumeEditState::lineDeletable() const {
  if (consumeDetail.size() >= 2) return true;
  return args.reservationId > 0 ? false : isAdd;
}

QString ConsumeEditState::shouldPayDetail() const {
  QString t = QStringLiteral("总应收") + doubleEx::toMoney(shouldPayAmount());
  if (options.enableGoods)
    t += QStringLiteral("，其中服务应收") + doubleEx::toMoney(serviceShouldPay) + QStringLiteral("，商品应收") +
         doubleEx::toMoney(goodsShouldPay);
  return t;
}

QString ConsumeEditState::realPayDetail() const {
  QString t = QStringLiteral("总实收") + doubleEx::toMoney(realPayAmount());
  if (options.enableGoods)
    t += QStringLiteral("，其中服务实收") + doubleEx::toMoney(serviceRealPay) + QStringLiteral("，商品实收") +
         doubleEx::toMoney(goodsRealPay);
  return t;
}

QString ConsumeEditState::prepaymentText() const {
  if (args.reservationId < 1) return {};
  const Money prepaid = bill.wxhPayMoney.value_or(Money());
  const Money coupon = bill.couponMoney.value_or(Money());
  QString t = QStringLiteral("账单总应收") + doubleEx::toMoney(shouldPayAmount()) + QStringLiteral("，");
  t += (bill.wxhPayType ? enumTitle(*bill.wxhPayType) : QStringLiteral("预约已支付")) + doubleEx::toMoney(prepaid);
  if (coupon > Money()) t += QStringLiteral("，其中优惠券减免") + doubleEx::toMoney(coupon) + QStringLiteral("，");
  // Once-card reservations list the counts used and return here, without working out a remaining
  // amount.
  if (reservationLinesUseOnceCard()) {
    QString parts;
    for (const auto& line : reservationDetail)
      parts += OnceCardInfoEntity::getOnceInfoDesc(line.onceCardInfos, true) + QStringLiteral("，");
    parts.chop(1);
    return t + QStringLiteral("，其中次数抵扣：（") + parts + QStringLiteral("）");
  }
  // Starts from the amounts on the lines, because updatePrice() has already taken the prepayment
  // off the total and it would be deducted twice. Lines of 200 with 150 prepaid and a coupon of 20
  // leave 30.
  Money rest = Money::sum(consumeDetail, &ConsumeDetailEntity::realPay) +
               Money::sum(supplyDetail, &SupplyDetailEntity::realPay) - prepaid - coupon;
  rest = std::max(rest, Money());
  if (rest.isZero() && prepaid > Money()) return t + QStringLiteral("，用户已支付全部金额，可直接结账！");
  if (rest > Money()) return t + QStringLiteral("，用户可能还需支付") + doubleEx::toMoney(rest);
  return t;
}

// Describes the booking in one sentence: each service once, in order of first appearance, followed
// by the payment and any coupon.
QString ConsumeEditState::findBasicReservationInfo(const ConsumeEntity& bill, bool onceCardMember, bool prepaid) {
  QList<qint64> ids;
  for (const auto& line : bill.consumeDetail)
    if (!ids.contains(line.serviceId)) ids.append(line.serviceId);
  QString list;
  for (qint64 id : ids) {
    int n = 0;
    // Counts lines, not quantities: two lines of 3 each show 2. For a once-card member only lines
    // with once-card items count.
    for (const auto& line : bill.consumeDetail)
      if (line.serviceId == id && (!onceCardMember || !line.onceCardInfos.value_or(QString()).isEmpty())) ++n;
    list += QStringLiteral("，") + GlobalInfo::findServiceNameById(id) + QStringLiteral("[") + QString::number(n) +
            QStringLiteral("]次");
  }
  if (!list.isEmpty()) list.remove(0, 1);
  QString text = list;
  if (onceCardMember) {
    text = QStringLiteral("次卡会员") + (prepaid ? QStringLiteral("已核销") : QStringLiteral("未核销")) +
           QStringLiteral("服务：") + list;
  } else if (bill.shouldPay > Money()) {
    text = QStringLiteral("会员卡支付：") + doubleEx::toMoney(bill.shouldPay) + QStringLiteral("（其中本金") +
           doubleEx::toMoney(bill.realPay);
    const Money bonus = bill.reservationBonus.value_or(Money());
    if (bonus > Money()) text += QStringLiteral("，赠金") + doubleEx::toMoney(bonus);
    text += QStringLiteral("），") + list;
  }
  if (!bill.useCoupon.value_or(QString()).isEmpty()) text += QStringLiteral("，使用优惠券：") + *bill.useCoupon;
  return text;
}

// ------------------------------------------------------------------------------ work orders

QList<WorkOrderEntity> ConsumeEditState::mergeCandidates(const QList<WorkOrderEntity>& orders) const {
  // Keeps work orders that are not on the bill yet and still have at least one unbilled row of a
  // type other than ADD.
  QList<WorkOrderEntity> out;
  for (const auto& order : orders) {
    if (orderIds.contains(order.id.value_or(0)) || !order.orderDetail) continue;
    const bool open = std::any_of(order.orderDetail->begin(), order.orderDetail->end(), [](const auto& row) {
      return row.consumeId.value_or(0) == 0 && row.assignType != AssignType::ADD;
    });
    if (open) out.append(order);
  }
  return out;
}

void ConsumeEditState::linesFromOrderRows(const QList<WorkOrderDetailEntity>& rows,
                                          QList<ConsumeDetailEntity>& services, QList<SupplyDetailEntity>& goods) {
  // Turns unbilled work-order rows into bill lines and appends them to the given lists. Rows with
  // a consumeId are already billed and skipped; a row with a goodId becomes a goods line, the
  // others services.
  for (const auto& row : rows) {
    if (row.consumeId.value_or(0) >= 1) continue;
    const qint64 employeeId = row.employee ? row.employee->id.value_or(0) : 0;
    const QString ename = GlobalInfo::findEmployeeNameById(employeeId);
    if (row.goodId != 0) {
      SupplyDetailEntity g;
      g.goodId = row.goodId;
      g.gname = row.gname;
      g.ename = ename;
      g.goodCount = qint64(row.serviceCount);
      g.points = 0;
      goods.append(g);
      continue;
    }
    ConsumeDetailEntity s;
    s.assignType = row.assignType;
    s.serviceId = row.service ? row.service->id.value_or(0) : 0;
    s.sname = GlobalInfo::findServiceNameById(s.serviceId);
    s.ename = ename;
    s.employeeId = employeeId;
    s.serviceCount = row.serviceCount;
    // The price starts at zero because only updatePrice() knows it; mergeOrders() calls that after
    // the lines are in.
    s.shouldPay = Money();
    s.points = 0;
    s.notUseOnceCard = false;
    s.stMoney = Money();
    s.lastServiceId = 0;
    services.append(s);
  }
}

// Adds the lines of the ticked orders and reprices once at the end. Duplicates are checked for the
// id list only, while the lines are appended on each call; mergeCandidates() leaves out orders
// already recorded here.
void ConsumeEditState::mergeOrders(const QList<WorkOrderEntity>& orders, const QList<qint64>& ticked) {
  for (qint64 id : ticked)
    if (!orderIds.contains(id)) orderIds.append(id);
  for (const auto& order : orders) {
    if (!ticked.contains(order.id.value_or(0)) || !order.orderDetail) continue;
    linesFromOrderRows(*order.orderDetail, consumeDetail, supplyDetail);
  }
  updatePrice();
}

}  // namespace tallora
