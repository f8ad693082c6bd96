// Settling one 50-line member bill (40 services, 10 goods) for a member who holds 12
// once-card items, through the checkout's page state: pricing every line, deducting the
// once-card counts and building the create request. In the same run the price engine's own
// calls for those lines are timed apart. The counters give the state's time per bill
// ("state_us", the aim is at most 2 ms), the engine's ("engine_us") and the one over the
// other ("ratio"; while the engine read every offer's texts on each call, pricing was nearly
// all of the state's time, and the aim was at most 1.3).

#include <benchmark/benchmark.h>

#include <chrono>

#include "price_session.h"
#include "ui/pages/checkout/consume_checkout.h"

using namespace tallora;

namespace {

using namespace tallora::bench;
using Clock = std::chrono::steady_clock;

constexpr int kServiceLines = 40;
constexpr int kGoodsLines = 10;
constexpr int kOnceItems = 12;
constexpr qint64 kGrade = 5;  // a plain member card in the session

qint64 serviceOf(int line) { return 1 + (line * 41) % kServices; }
double countOf(int line) { return line % 10 == 0 ? 0.5 : 1 + line % 3; }
qint64 goodOf(int line) { return 1 + (line * 13) % kGoods; }

CustomerEntity holder() {
  CustomerEntity m;
  m.id = 8;
  m.bossId = 9;
  m.name = QStringLiteral("郑伟");
  m.money = Money::fromYuan(100000);
  for (const auto& g : GlobalInfo::grades)
    if (g.id == kGrade) m.grade = g;
  // One item for each of the first twelve lines' services, every third one dated.
  Json items = Json::array();
  for (int i = 0; i < kOnceItems; ++i)
    items.push_back(Json{{"serviceId", serviceOf(i)},
                         {"num", 40},
                         {"vTime", i % 3 == 0 ? qint64(1900000000000) : qint64(0)},
                         {"newPrice", 8800}});
  m.onceCardInfos = toQString(items.dump());
  return m;
}

// The bill as the page holds it once the member is set: lines priced, once-card use shared out.
ConsumeEditState openBill(const CustomerEntity& m) {
  ConsumeEditState s;
  ConsumeEntity bill;
  bill.customerId = m.id.value_or(0);
  ConsumeEditArgs args;
  args.type = 1;
  s.open(args, bill, {});
  for (int i = 0; i < kServiceLines; ++i) {
    ConsumeDetailEntity l;
    l.serviceId = serviceOf(i);
    l.sname = QStringLiteral("服务") + QString::number(l.serviceId);
    l.serviceCount = countOf(i);
    l.employeeId = 3;
    s.consumeDetail.append(l);
  }
  for (int i = 0; i < kGoodsLines; ++i) {
    SupplyDetailEntity g;
    g.goodId = goodOf(i);
    g.gname = QStringLiteral("商品") + QString::number(g.goodId);
    g.goodCount = 1 + i % 2;
    s.supplyDetail.append(g);
  }
  s.repriceEnabled = true;
  s.setCustomerInfo(m);
  return s;
}

void BM_CheckoutOnceCardMemberBill(benchmark::State& state) {
  Session session;
  const CustomerEntity m = holder();
  const ConsumeEditState opened = openBill(m);
  const qint64 now = Clock::now().time_since_epoch().count();
  Clock::duration engine{}, page{};
  qint64 lines = 0;
  Money total;
  for (auto _ : state) {
    const auto e0 = Clock::now();
    for (int i = 0; i < kServiceLines; ++i)
      total += GlobalInfo::findServicePriceByGradeIdWithDiscount(kGrade, serviceOf(i), countOf(i), &m, false, 0)
                   .payAmount;
    for (int i = 0; i < kGoodsLines; ++i)
      total += GlobalInfo::findGoodsPriceByGradeId(kGrade, goodOf(i), 1 + i % 2, &m).payAmount;
    const auto e1 = Clock::now();

    ConsumeEditState s = opened;
    const auto p0 = Clock::now();
    s.updatePrice();
    ConsumeCheckout checkout(s);
    const auto refused = checkout.check(CheckoutMode::Pay);
    checkout.takeSerial([] { return QStringLiteral("sn"); });
    const CheckoutRequest r = checkout.build(CheckoutMode::Pay, now);
    const auto p1 = Clock::now();
    if (refused) state.SkipWithError(refused->toStdString().c_str());
    benchmark::DoNotOptimize(r.form.size());
    lines += r.consume["consumeDetail"].size() + r.expense["supplyExpenses"].size();
    engine += e1 - e0;
    page += p1 - p0;
  }
  benchmark::DoNotOptimize(total);
  state.counters["ratio"] = engine.count() > 0 ? double(page.count()) / double(engine.count()) : 0.0;
  const auto perBill = [&](Clock::duration d) {
    return benchmark::Counter(std::chrono::duration<double, std::micro>(d).count(),
                              benchmark::Counter::kAvgIterations);
  };
  state.counters["state_us"] = perBill(page);
  state.counters["engine_us"] = perBill(engine);
  state.counters["lines"] = benchmark::Counter(double(lines), benchmark::Counter::kAvgIterations);
  state.SetLabel("state time per bill over the engine's time per bill");
}
BENCHMARK(BM_CheckoutOnceCardMemberBill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
