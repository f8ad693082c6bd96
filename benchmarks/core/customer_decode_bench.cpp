// A member list answer of 20,000 members: decoding into typed member records, and building
// the grid cells of every member (the member list's rows). Time per 1,000 members is the
// iteration time divided by 20.

#include <benchmark/benchmark.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/net/base_entity.h"
#include "core/utils/clock.h"
#include "support/fake_record_context.h"
#include "support/fake_time.h"

using namespace tallora;

namespace {

constexpr int kRecords = 20000;

std::string answerText() {
  Json items = Json::array();
  const qint64 day = 86400000;
  const qint64 base = 1714954150000;
  for (int i = 0; i < kRecords; ++i) {
    Json m = Json::object();
    m["id"] = 100000 + i;
    m["bossId"] = 1;
    m["storeId"] = 2;
    m["gender"] = i % 2 ? "MALE" : "FEMALE";
    m["name"] = "会员" + std::to_string(i);
    m["serial"] = "VIP" + std::to_string(880000 + i);
    m["passwd"] = i % 3 ? Json(nullptr) : Json("e10adc3949ba59abbe56e057f20f883e");
    m["owCharge"] = i % 17 ? 0.0 : 50.0;
    m["owConsume"] = i % 10 ? 0.0 : 99.5;
    m["money"] = (i % 1000) * 1.25;
    m["bonus"] = (i % 50) * 0.5;
    m["totalMoney"] = i * 4.5;
    m["totalBonus"] = i * 0.5;
    m["tel"] = "138" + std::to_string(10000000 + i * 37 % 89999999);
    m["address"] = "杭州市西湖区文三路" + std::to_string(i % 500) + "号";
    m["cdate"] = base - (i % 900) * day;
    m["remark"] = i % 3 ? "" : "喜欢力度大一点，周末常来";
    m["py"] = "hy";
    m["vs"] = "VALID";
    m["points"] = i % 300;
    m["vdate"] = i % 5 ? base + 365 * day : 0;
    m["smsPolicy"] = 1;
    m["month"] = 1 + i % 12;
    m["day"] = 1 + i % 28;
    m["lunar"] = i % 7 == 0;
    m["wx"] = i % 2 == 0;
    m["source"] = 0;
    m["shopName"] = "总店";
    const bool once = i % 4 == 0;
    m["grade"] = {{"id", 1 + i % 5}, {"name", once ? "次卡" : "金卡"},
                  {"cardType", once ? "ONCE_CARD" : "NORMAL"}, {"discountRate", 88}};
    if (once)
      m["onceCardInfos"] = "[{\"serviceId\":3,\"num\":25,\"vTime\":0},{\"serviceId\":5,\"num\":10,\"vTime\":" +
                           std::to_string(base + 30 * day) + "}]";
    items.push_back(std::move(m));
  }
  Json envelope = {{"code", 200}, {"result", "查询成功"}, {"cn", 0}, {"items", std::move(items)},
                   {"page", {{"page", 1}, {"pageSize", kRecords}, {"total", kRecords}}}};
  return dumpJson(envelope);
}

const std::string& text() {
  static const std::string t = answerText();
  return t;
}

// A signed-in cashier without the full-number rights, points shown, a fixed day.
struct Session {
  Session() : clock(QDateTime(QDate(2024, 5, 6), QTime(12, 0))) {
    ctx.rights = {QStringLiteral("cqp")};
    ctx.pointsOn = true;
    ctx.cloudId = 1;
    ctx.serviceNames = {{3, QStringLiteral("足疗")}, {5, QStringLiteral("推拿")}};
    ctx.install();
    clock.install();
  }
  test::FakeRecordContext ctx;
  test::ScopedFixedClock clock;
};

void BM_DecodeMembers(benchmark::State& state) {
  Session s;
  const std::string& t = text();
  for (auto _ : state) {
    auto e = BaseEntity<CustomerEntity>::parse(t);
    if (!e.items || e.items->size() != kRecords) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

// The typed decode alone, from an already parsed answer.
void BM_DecodeParsedMembers(benchmark::State& state) {
  Session s;
  const Json parsed = parseJsonLenient(text());
  for (auto _ : state) {
    auto e = BaseEntity<CustomerEntity>::decode(parsed);
    if (!e.items || e.items->size() != kRecords) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void BM_GridCells(benchmark::State& state) {
  Session s;
  const auto e = BaseEntity<CustomerEntity>::parse(text());
  if (!e.items) {
    state.SkipWithError("decode failed");
    return;
  }
  for (auto _ : state) {
    qsizetype cells = 0;
    for (const auto& m : *e.items) cells += m.getTableColumns().size();
    benchmark::DoNotOptimize(cells);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void BM_DecodeAndGridCells(benchmark::State& state) {
  Session s;
  const std::string& t = text();
  for (auto _ : state) {
    auto e = BaseEntity<CustomerEntity>::parse(t);
    if (!e.items || e.items->size() != kRecords) state.SkipWithError("decode failed");
    qsizetype cells = 0;
    for (const auto& m : *e.items) cells += m.getTableColumns().size();
    benchmark::DoNotOptimize(cells);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

}  // namespace

BENCHMARK(BM_DecodeMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeParsedMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndGridCells)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
