// Pricing one 50-line bill against a large session: 2,000 services with a price for each of
// 50 grades, 200 time-slot offers (half of them in time, each with a few rules for other
// services, so most are decoded and passed over), 20 payment types with per-service prices.
// One iteration prices the whole bill; the iteration time is the time per bill.

#include <benchmark/benchmark.h>

#include <QDateTime>

#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "support/fake_time.h"

using namespace tallora;

namespace {

constexpr int kServices = 2000;
constexpr int kGrades = 50;
constexpr int kOffers = 200;
constexpr int kPayments = 20;
constexpr int kLines = 50;

const CardType kKinds[] = {CardType::NORMAL, CardType::NORMAL, CardType::DISCOUNT_CARD, CardType::TIME_CARD,
                           CardType::POINTS};

void fillSession() {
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

// A member bill: every line through the member price with offers, the grade changing by line.
void BM_PriceMemberBill(benchmark::State& state) {
  Session session;
  CustomerEntity customer;
  customer.bossId = 9;
  Money total;
  for (auto _ : state) {
    for (int line = 0; line < kLines; ++line) {
      const qint64 grade = 2 + line % (kGrades - 1);
      const qint64 service = 1 + (line * 41) % kServices;
      const double count = line % 10 == 0 ? 0.5 : 1 + line % 3;
      const PriceQuote q =
          GlobalInfo::findServicePriceByGradeIdWithDiscount(grade, service, count, &customer, false, 0);
      total += q.payAmount;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetLabel("time per 50-line bill");
}
BENCHMARK(BM_PriceMemberBill)->Unit(benchmark::kMicrosecond);

// A bill without a member: every line through the payment-type price with offers.
void BM_PriceWalkInBill(benchmark::State& state) {
  Session session;
  Money total;
  for (auto _ : state) {
    for (int line = 0; line < kLines; ++line) {
      const qint64 payType = 101 + line % kPayments;
      const qint64 service = 1 + (line * 37) % kServices;
      const PriceQuote q =
          GlobalInfo::findServicePriceByPayTypeWithDistance(payType, service, 1 + line % 2, true, 0);
      total += q.payAmount;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetLabel("time per 50-line bill");
}
BENCHMARK(BM_PriceWalkInBill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
