#include "core/global/price_engine.h"

#include <cmath>

#include "core/entity/zelto/service_price_entity.h"
#include "core/global/cache_lookup.h"
#include "core/global/global_info.h"
#include "core/global/global_offers.h"
#include "core/utils/read_beside.h"
#include "core/utils/string_ex.h"

namespace tallora {

namespace {

constexpr qint64 kHalfHourMs = 1'800'000;

const QString& originalLabel() {
  static const QString text = QStringLiteral("原价");
  return text;
}

// A half service is sold by the count 0.5; counts are decimals typed or carried as such.
bool isHalfCount(double count) { return std::fabs(count - 0.5) < 1e-9; }

// Points times a decimal count, raised to the next whole number. The product is first
// rounded to micro-units so that a whole result (25 × 2.2) is not lifted by the binary
// representation of the count.
qint64 ceilPoints(qint64 points, double count) {
  const double product = std::round(static_cast<double>(points) * count * 1e6) / 1e6;
  return static_cast<qint64>(std::ceil(product));
}

using cache_lookup::firstById;

const CustomerGradeEntity* defaultGrade() {
  for (const CustomerGradeEntity& g : GlobalInfo::grades)
    if (g.readonly == 1) return &g;
  return nullptr;
}

qint64 defaultGradeId() {
  const CustomerGradeEntity* g = defaultGrade();
  return g ? g->id.value_or(0) : 0;
}

// Grade 0 stands for the default grade.
const CustomerGradeEntity* gradeOrDefault(qint64 gradeId) {
  return gradeId == 0 ? defaultGrade() : firstById(GlobalInfo::grades, gradeId);
}

CardType cardTypeOf(const CustomerGradeEntity& g) { return g.cardType.value_or(CardType::NORMAL); }

struct TableEntry {
  Money price;
  qint64 points = 0;
};

// The first row of the grade, then its first entry of the item.
const GradeGoodPriceEntity* tableRow(const QList<GradeGoodPriceEntity>& table, std::optional<qint64> gradeId) {
  for (const GradeGoodPriceEntity& row : table)
    if (row.gradeId == gradeId) return &row;
  return nullptr;
}

TableEntry tableEntry(const QList<GradeGoodPriceEntity>& table, std::optional<qint64> gradeId, qint64 itemId) {
  const GradeGoodPriceEntity* row = tableRow(table, gradeId);
  if (!row || !row->priceGradeQueries) return {};
  for (const auto& e : *row->priceGradeQueries)
    if (e.pid == itemId) return {e.price.value_or(Money()), e.points.value_or(0)};
  return {};
}

QString gradeLabel(qint64 gradeId, const CustomerGradeEntity& grade) {
  return gradeId != 0 ? grade.name.value_or(QString()) + QStringLiteral("价格") : originalLabel();
}

// A member of another account: the customer's account differs from the current store's
// (two absent values count as equal).
bool crossAccount(const CustomerEntity* customer) {
  if (!customer) return false;
  const std::optional<qint64> cloudId = GlobalInfo::store ? GlobalInfo::store->cloudId : std::nullopt;
  return customer->bossId != cloudId;
}

// Half an hour either side of a bill's time, each turned into local time once for all the
// offers walked.
struct AroundMoments {
  explicit AroundMoments(qint64 time)
      : before(OfferMoment::at(time - kHalfHourMs)), after(OfferMoment::at(time + kHalfHourMs)) {}
  bool heldBy(const OfferWindow& w) const { return w.holds(before) || w.holds(after); }
  OfferMoment before;
  OfferMoment after;
};

// An offer rule on a quote; a percentage applies to `percentBase`.
PriceQuote applyRule(const PriceQuote& base, const StoreOfferRuleItemEntity& rule, double count, Money percentBase) {
  PriceQuote q = base;
  if (rule.type != 0) {
    q.payAmount = rule.unitPrice().times(count);
    q.label = QStringLiteral("活动优惠价");
  } else {
    q.payAmount = percentBase.percent(static_cast<double>(rule.value));
    q.label = base.label + QStringLiteral("，活动折上折");
  }
  return q;
}

const PaymentEntity* paymentById(qint64 id) { return firstById(GlobalInfo::payments, id); }

// A payment type's fixed service prices, read once from its text.
struct PaymentPrices {
  explicit PaymentPrices(const PaymentEntity& payment)
      : text(payment.prices),
        prices(StringEx::json2List<ServicePriceEntity>(payment.prices).value_or(QList<ServicePriceEntity>{})) {}
  bool matches(const PaymentEntity& payment) const { return sameText(text, payment.prices); }
  std::optional<QString> text;
  QList<ServicePriceEntity> prices;
};

// The fixed prices of a payment type of the session's list.
const QList<ServicePriceEntity>& fixedPrices(const PaymentEntity& payment) {
  static QList<PaymentPrices> read;
  return readBeside(GlobalInfo::payments, read).at(&payment - GlobalInfo::payments.constData()).prices;
}

// The price of a service for a grade. `fallback` marks the one permitted step down to the
// default grade: there the default grade's own card kind is not followed again, so a default
// grade that is itself a time or discount card is priced from its grade table.
PriceQuote serviceQuote(qint64 gradeId, qint64 serviceId, double count, const CustomerEntity* customer,
                        bool fallback) {
  const CustomerGradeEntity* grade = gradeOrDefault(gradeId);
  if (!grade) return {Money(), Money(), originalLabel(), 0};

  if (!fallback) {
    switch (cardTypeOf(*grade)) {
      case CardType::TIME_CARD:
        if (customer && customer->judgeExpired()) return {Money(), Money(), QStringLiteral("时效卡已过期"), 0};
        if (grade->timeCardHasService(serviceId)) return {Money(), Money(), QStringLiteral("时效卡服务价格"), 0};
        return serviceQuote(0, serviceId, count, nullptr, true);
      case CardType::DISCOUNT_CARD: {
        const qint64 r = grade->discountRate.value_or(100);
        const qint64 rate = r >= 1 && r <= 99 ? r : 100;
        const Money base = serviceQuote(0, serviceId, count, nullptr, true).fullAmount;
        const Money amount = base.percent(static_cast<double>(rate));
        const qint64 points = ceilPoints(tableEntry(GlobalInfo::servicePrices, grade->id, serviceId).points, count);
        return {amount, amount, grade->name.value_or(QString()) + QStringLiteral("价格"), points};
      }
      default:
        break;
    }
  }

  if (isHalfCount(count)) {
    if (const ServiceItemEntity* s = firstById(GlobalInfo::store_services, serviceId)) {
      if (const auto half = s->getHalfPriceData()) {
        if (const auto entry = half->findPrice(grade->id.value_or(0))) {
          const Money amount = entry->halfTimePrice.value_or(Money());
          const qint64 points = entry->integration.value_or(0);
          if (amount > Money() || points > 0) return {amount, amount, QStringLiteral("半次服务价格"), points};
        }
      }
    }
  }

  const TableEntry e = tableEntry(GlobalInfo::servicePrices, grade->id, serviceId);
  const Money amount = e.price.times(count);
  return {amount, amount, gradeLabel(gradeId, *grade), ceilPoints(e.points, count)};
}

}  // namespace

PriceQuote GlobalInfo::findServicePriceByGradeId(qint64 gradeId, qint64 serviceId, double count,
                                                 const CustomerEntity* customer) {
  return serviceQuote(gradeId, serviceId, count, customer, false);
}

PriceQuote GlobalInfo::findServicePriceByGradeIdWithDiscount(qint64 gradeId, qint64 serviceId, double count,
                                                             const CustomerEntity* customer, bool exactTime,
                                                             qint64 time) {
  // Grade 0 names no grade here.
  const CustomerGradeEntity* grade = gradeId == 0 ? nullptr : firstById(grades, gradeId);
  // Without a grade there is no card kind; NORMAL matches none of the kinds tested below.
  const CardType type = grade ? cardTypeOf(*grade) : CardType::NORMAL;

  if (crossAccount(customer)) {
    if (type == CardType::ONCE_CARD || type == CardType::TIME_CARD || type == CardType::EQUITY_CARD)
      return {Money(), Money(), QStringLiteral("跨店服务价"), 0};
    Money unit;
    for (const ServiceSettlePriceEntity& row : serviceSettlePrices) {
      if (row.serviceId != serviceId || row.bossId != customer->bossId) continue;
      if (row.prices) unit = row.prices->value(gradeId, Money());
      break;
    }
    const Money amount = unit.times(count);
    return {amount, amount, QStringLiteral("跨店服务价"), 0};
  }

  const PriceQuote base = findServicePriceByGradeId(gradeId, serviceId, count, customer);
  if (type == CardType::TIME_CARD) return base;
  const auto rule = findServicePriceByDiscount(gradeId, serviceId, exactTime, time);
  if (!rule) return base;
  return applyRule(base, *rule, count, base.fullAmount);
}

PriceQuote GlobalInfo::findServicePriceByPayType(qint64 payTypeId, qint64 serviceId, double count) {
  const PriceQuote base = findServicePriceByGradeId(0, serviceId, count);
  if (isHalfCount(count)) {
    if (const ServiceItemEntity* s = firstById(services, serviceId)) {
      const auto half = s->getHalfPriceData();
      // The payment type does not change a half service's price.
      if (half && half->allowHalfTime == 1) return base;
    }
  }
  const PaymentEntity* payment = paymentById(payTypeId);
  if (!payment) return base;
  const Money full = base.fullAmount;
  const QString name = payment->name.value_or(QString());
  for (const ServicePriceEntity& p : fixedPrices(*payment)) {
    if (p.serviceId == serviceId && p.price)
      return {full, p.price->times(count), name + QStringLiteral("价格"), 0};
  }
  return {full, full.percent(payment->ratio.value_or(100)), name + QStringLiteral("折扣"), 0};
}

PriceQuote GlobalInfo::findServicePriceByPayTypeWithDistance(qint64 payTypeId, qint64 serviceId, double count,
                                                             bool exactTime, qint64 time) {
  const PriceQuote base = findServicePriceByPayType(payTypeId, serviceId, count);
  const auto rule = findServicePriceByDiscount(0, serviceId, exactTime, time);
  if (!rule) return base;
  // Without a card a percentage applies to the payment type's price, not the full amount.
  return applyRule(base, *rule, count, base.payAmount);
}

std::optional<StoreOfferRuleItemEntity> GlobalInfo::findServicePriceByDiscount(qint64 gradeId, qint64 serviceId,
                                                                               bool exactTime, qint64 time) {
  const qint64 grade = gradeId == 0 ? defaultGradeId() : gradeId;
  // Judged at the bill's exact time, or now; otherwise at the bill's time or half an hour
  // either side of it.
  const bool atOneMoment = time < 1 || exactTime;
  const OfferMoment moment = OfferMoment::at(atOneMoment && !exactTime ? std::nullopt : std::optional(time));
  const std::optional<AroundMoments> around =
      atOneMoment ? std::nullopt : std::optional<AroundMoments>(std::in_place, time);
  for (const OfferTerms& offer : GlobalOffers::terms()) {
    const bool applies = offer.window().holds(moment) || (around && around->heldBy(offer.window()));
    if (!applies || offer.rules().isEmpty()) continue;
    if (auto best = findBestRule(offer.rules(), grade, serviceId)) return best;
  }
  return std::nullopt;
}

std::optional<StoreOfferRuleItemEntity> GlobalInfo::findBestRule(const QList<StoreOfferRuleItemEntity>& rules,
                                                                 qint64 gradeId, qint64 serviceId) {
  for (const auto& r : rules)
    if (r.checkValidWithServiceId(gradeId, serviceId)) return r;
  for (const auto& r : rules)
    if (r.checkValid(gradeId, serviceId)) return r;
  return std::nullopt;
}

bool GlobalInfo::checkTipServicePriceByDiscount(qint64 gradeId, qint64 serviceId, bool exactTime, qint64 time) {
  const qint64 grade = gradeId == 0 ? defaultGradeId() : gradeId;
  const OfferMoment now = OfferMoment::at();
  // At the bill's exact time, or else half an hour either side of it (not the instant itself).
  const std::optional<OfferMoment> exact = exactTime ? std::optional(OfferMoment::at(time)) : std::nullopt;
  const std::optional<AroundMoments> around =
      exactTime || time < 1 ? std::nullopt : std::optional<AroundMoments>(std::in_place, time);
  for (const OfferTerms& offer : GlobalOffers::terms()) {
    const auto hasRule = [&] { return !offer.rules().isEmpty() && findBestRule(offer.rules(), grade, serviceId); };
    if (offer.window().holds(now)) {
      // An offer applies now: no hint needed.
      if (hasRule()) return false;
      continue;
    }
    const bool inTimeThen = exact ? offer.window().holds(*exact) : around && around->heldBy(offer.window());
    if (inTimeThen && hasRule()) return true;
  }
  return false;
}

PriceQuote GlobalInfo::findGoodsPriceByGradeId(qint64 gradeId, qint64 goodId, qint64 count,
                                               const CustomerEntity* customer) {
  if (crossAccount(customer)) return {Money(), Money(), QStringLiteral("跨店商品价"), 0};
  const CustomerGradeEntity* grade = gradeOrDefault(gradeId);
  if (!grade || !tableRow(goodPrices, grade->id)) return {Money(), Money(), originalLabel(), 0};
  const TableEntry e = tableEntry(goodPrices, grade->id, goodId);
  const Money amount = e.price * count;
  return {amount, amount, gradeLabel(gradeId, *grade), e.points * count};
}

PriceQuote GlobalInfo::findGoodsPriceByPayType(qint64 payTypeId, qint64 goodId, qint64 count) {
  const PriceQuote base = findGoodsPriceByGradeId(0, goodId, count);
  const PaymentEntity* payment = paymentById(payTypeId);
  if (!payment) return base;
  return {base.fullAmount, base.fullAmount.percent(payment->ratio.value_or(100)),
          payment->name.value_or(QString()) + QStringLiteral("折扣"), 0};
}

void GlobalInfo::saveGoodsPriceAndPoints(qint64 goodId, const QString& goodName,
                                         const QList<QPair<qint64, Money>>& prices,
                                         const QList<QPair<qint64, qint64>>& points) {
  const auto rowOf = [](qint64 gradeId) -> GradeGoodPriceEntity* {
    for (GradeGoodPriceEntity& row : goodPrices)
      if (row.gradeId == gradeId) return &row;
    return nullptr;
  };
  for (const auto& [gradeId, price] : prices) {
    if (GradeGoodPriceEntity* row = rowOf(gradeId)) row->updatePrice(goodId, goodName, price);
    else goodPrices.append(GradeGoodPriceEntity::withPriceAndPoints(gradeId, goodName, goodId, price, 0));
  }
  for (const auto& [gradeId, pts] : points) {
    if (GradeGoodPriceEntity* row = rowOf(gradeId)) row->updatePoints(goodId, goodName, pts);
    else goodPrices.append(GradeGoodPriceEntity::withPriceAndPoints(gradeId, goodName, goodId, Money(), pts));
  }
}

}  // namespace tallora
