// A member list answer of 20,000 members: decoding into typed member records, and building
// the grid cells of every member (the member list's rows). Time per 1,000 members is the
// iteration time divided by 20.

#include <benchmark/benchmark.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/net/base_entity.h"
#include "core/utils/clock.h"
#include "member_answer.h"
#include "support/fake_record_context.h"
#include "support/fake_time.h"

using namespace tallora;

namespace {

constexpr int kRecords = 20000;

const std::string& text() {
  static const std::string t = bench::memberAnswer(kRecords);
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
