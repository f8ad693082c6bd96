// "工资发放": grouping a month's payroll rows (one row per employee, a cross-store employee's
// store rows combined under "所有分店"), in one run: 20,000 rows at once (goal at most 10 ms),
// a further page of 1,000 rows joining 19,000 shown (only the page's rows and the rows they
// join are touched), and 300,000 rows at once (on the UI thread: it must stay short).
// A third of the employees work in two stores, so a third of the rows join another.

#include <benchmark/benchmark.h>

#include "core/global/global_info.h"
#include "ui/pages/payroll/payroll_rows.h"

using namespace tallora;

namespace {

QList<AuditEmployeeEntity> payrollRows(int count, int from = 0) {
  QList<AuditEmployeeEntity> rows;
  rows.reserve(count);
  for (int i = from; i < from + count; ++i) {
    AuditEmployeeEntity r;
    r.employeeId = i + 1;
    const int person = i % 3 == 2 ? i - 1 : i;  // every third row: another store of the row before
    r.refId = person + 1;
    r.storeId = i % 3 == 2 ? 3 : 2;
    r.name = QStringLiteral("员工%1").arg(person);
    r.shopName = r.storeId == 2 ? QStringLiteral("演示店") : QStringLiteral("二店");
    r.totalSalary = Money::fromFen(100000 + (i * 7919) % 500000);
    r.paidSalary = Money::fromFen((i * 104729) % 50000);
    r.baseSalary = Money::fromFen(300000);
    rows.append(std::move(r));
  }
  return rows;
}

void groupAtOnce(benchmark::State& state, int count) {
  GlobalInfo::clearData();
  const QList<AuditEmployeeEntity> rows = payrollRows(count);
  for (auto _ : state) {
    auto shown = payroll::groupRows(rows, 202401, 2);
    benchmark::DoNotOptimize(shown);
    state.PauseTiming();
    shown = {};
    state.ResumeTiming();
  }
  state.counters["rows"] = count;
}

void BM_GroupTwentyThousandRows(benchmark::State& state) { groupAtOnce(state, 20000); }
void BM_GroupThreeHundredThousandRows(benchmark::State& state) { groupAtOnce(state, 300000); }

void BM_AddAPageToNineteenThousandRows(benchmark::State& state) {
  GlobalInfo::clearData();
  const QList<AuditEmployeeEntity> shownBefore = payroll::groupRows(payrollRows(19000), 202401, 2);
  const QList<AuditEmployeeEntity> page = payrollRows(1000, 19000);
  for (auto _ : state) {
    state.PauseTiming();
    QList<AuditEmployeeEntity> shown = shownBefore;
    shown.detach();
    state.ResumeTiming();
    payroll::addPage(shown, page, 202401, 2);
    benchmark::DoNotOptimize(shown);
    state.PauseTiming();
    shown = {};
    state.ResumeTiming();
  }
}

BENCHMARK(BM_GroupTwentyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddAPageToNineteenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GroupThreeHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
