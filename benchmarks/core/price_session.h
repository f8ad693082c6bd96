#pragma once

// The session the pricing benchmarks run on: 2,000 services with a price for each of 50
// grades, 200 time-slot offers (half of them in time, each with a few rules for other
// services, so most are judged and passed over), 20 payment types with per-service prices,
// and the goods of the goods lines at every grade.

#include <QDateTime>

#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "support/fake_time.h"

namespace tallora::bench {


inline constexpr int kServices = 2000;
inline constexpr int kGrades = 50;
inline constexpr int kOffers = 200;
inline constexpr int kPayments = 20;
inline constexpr int kLines = 50;
inline constexpr int kGoods = 200;

inline const CardType kKinds[] = {CardType::NORMAL, CardType::NORMAL, CardType::DISCOUNT_CARD, CardType::TIME_CARD,
                           CardType::POINTS};

inline void fillSession() {
  GlobalInfo::clearData();
  Store store;
  store.id = 1;
  store.cloudId = 9;
  GlobalInfo::store = store;

  for (int g = 1; g <= kGrades; ++g) {
    CustomerGradeEntity grade;
    grade.id = g;
    grade.name = QStringLiteral("卡") + QString::number(g);
    grade.readonly = g == 1 ? 1 : 0;
    grade.cardType = g == 1 ? CardType::NORMAL : kKinds[g % std::size(kKinds)];
    grade.discountRate = 85;
    grade.timeCardServices = QStringLiteral("3,5,7,11,13");
    GlobalInfo::grades.append(grade);

    GradeGoodPriceEntity row;
    row.gradeId = g;
    QList<GradeGoodPricePriceGradeQueries> entries;
    entries.reserve(kServices);
    for (int s = 1; s <= kServices; ++s) {
      GradeGoodPricePriceGradeQueries e;
      e.pid = s;
      e.price = Money::fromFen((50 + s % 300 + g) * 100);
      e.points = s % 7;
      entries.append(e);
    }
    row.priceGradeQueries = std::move(entries);
    GlobalInfo::servicePrices.append(std::move(row));

    GradeGoodPriceEntity goods;
    goods.gradeId = g;
    QList<GradeGoodPricePriceGradeQueries> goodsEntries;
    for (int p = 1; p <= kGoods; ++p) {
      GradeGoodPricePriceGradeQueries e;
      e.pid = p;
      e.price = Money::fromFen((20 + p % 50 + g) * 100);
      e.points = p % 3;
      goodsEntries.append(e);
    }
    goods.priceGradeQueries = std::move(goodsEntries);
    GlobalInfo::goodPrices.append(std::move(goods));
  }

  for (int s = 1; s <= kServices; ++s) {
    ServiceItemEntity service;
    service.id = s;
    service.name = QStringLiteral("服务") + QString::number(s);
    service.halfPrice = QStringLiteral(
        R"({"allowHalfTime":1,"prices":[{"halfTimePrice":30,"integration":1,"memberTypeId":2}]})");
    GlobalInfo::services.append(service);
    GlobalInfo::store_services.append(service);
  }

  for (int o = 0; o < kOffers; ++o) {
    StoreOfferActivityEntity offer;
    offer.enable = true;
    offer.periodLoop = PeriodLoopEnum::WEEK;
    offer.weekDays = QStringLiteral("[1,2,3,4,5,6,7]");
    // Even offers run all day, odd ones only in the small hours.
    offer.startTime = o % 2 ? 60 : 0;
    offer.endTime = o % 2 ? 120 : 1439;
    const int target = 1000 + o;  // services no bill line uses, except in the last offer
    offer.rules = QStringLiteral(R"([{"serviceId":%1,"gradeId":-1,"type":0,"value":90},)"
                                 R"({"serviceId":%2,"gradeId":2,"type":1,"value":5000},)"
                                 R"({"serviceId":%3,"gradeId":0,"type":0,"value":80}])")
                      .arg(target)
                      .arg(target + 1)
                      .arg(o == kOffers - 2 ? 0 : target + 2);
    GlobalInfo::discounts.append(offer);
  }

  for (int p = 1; p <= kPayments; ++p) {
    PaymentEntity payment;
    payment.id = 100 + p;
    payment.name = QStringLiteral("支付") + QString::number(p);
    payment.ratio = 95;
    QString prices = QStringLiteral("[");
    for (int s = 1; s <= 40; ++s) {
      if (s > 1) prices += QLatin1Char(',');
      prices += QStringLiteral(R"({"serviceId":%1,"price":%2,"serviceName":"服务%1"})").arg(s * 37).arg(9900);
    }
    prices += QLatin1Char(']');
    payment.prices = prices;
    GlobalInfo::payments.append(payment);
  }
}

struct Session {
  Session() {
    clock.install();
    fillSession();
  }
  ~Session() { GlobalInfo::clearData(); }
  test::ScopedFixedClock clock{QDateTime(QDate(2024, 3, 13), QTime(12, 0))};
};

}  // namespace tallora::bench
