// "员工服务记录" over two stores: folding the answer's 10,000 employee rows (half of them the
// second store's rows of the same people, joined by refId) against decoding the answer's
// text, in one run. The counter "fold_over_decode" is their ratio, whose goal is at most 2.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <string>

#include "core/net/base_entity.h"
#include "bench_timing.h"
#include "ui/pages/data_search/employee_service_pages.h"

using namespace tallora;

namespace {

constexpr int kRows = 10000;

const std::string& twoStores() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i) {
      const int person = i % (kRows / 2);
      const bool home = i < kRows / 2;
      items.push_back(Json{{"employeeId", i + 1},
                           {"refId", person + 1},
                           {"storeId", home ? 2 : 3},
                           {"name", "员工" + std::to_string(person)},
                           {"shopName", home ? "演示店" : "二店"},
                           {"queueCount", 1 + i % 3},
                           {"queueHour", 1.5},
                           {"appointCount", i % 2},
                           {"appointHour", 1.0},
                           {"addCount", 1},
                           {"addHour", 0.5},
                           {"deductSalary", 12.5}});
    }
    return dumpJson(Json{{"code", 200}, {"result", ""}, {"items", items}});
  }();
  return t;
}

void BM_EmployeeServiceFoldOverDecode(benchmark::State& state) {
  const std::string& text = twoStores();
  double decodeNs = 0, foldNs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto e = BaseEntity<AuditEmployeeEntity>::parse(text);
    decodeNs += static_cast<double>(clock.nsecsElapsed());
    const QList<AuditEmployeeEntity> rows = e.items.value_or(QList<AuditEmployeeEntity>());
    clock.restart();
    auto folded = foldEmployeeRows(rows, QStringLiteral("演示店"));
    foldNs += static_cast<double>(clock.nsecsElapsed());
    if (folded.size() != kRows / 2) {
      state.SkipWithError("the rows did not fold per person");
      break;
    }
    benchmark::DoNotOptimize(folded);
  }
  state.counters["decode_ms"] = benchmark::Counter(decodeNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["fold_ms"] = benchmark::Counter(foldNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["fold_over_decode"] = decodeNs > 0 ? foldNs / decodeNs : 0;
}

}  // namespace

BENCHMARK(BM_EmployeeServiceFoldOverDecode)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return tallora::bench::runPageBenchmarks(argc, argv); }
