// Pricing one 50-line bill against a large session: 2,000 services with a price for each of
// 50 grades, 200 time-slot offers (half of them in time, each with a few rules for other
// services, so most are judged and passed over), 20 payment types with per-service prices.
// One iteration prices the whole bill; the iteration time is the time per bill.

#include <benchmark/benchmark.h>

#include "price_session.h"

using namespace tallora;

namespace {

using namespace tallora::bench;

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
