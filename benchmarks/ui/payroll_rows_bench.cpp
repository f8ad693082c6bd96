// "工资发放": grouping a month's payroll rows (one row per employee, a cross-store employee's
// store rows combined under "所有分店"), in one run: 20,000 rows at once (goal at most 10 ms),
// a further page of 1,000 rows joining 19,000 shown (only the page's rows and the rows they
// join are touched), 300,000 rows at once, and the longest the list page holds the UI thread
// while such a month reaches its rows. The list groups a long month a slice of 20,000 rows at
// a time, its longest hold the last slice joining the 280,000 rows before it, timed here too.
// A third of the employees work in two stores, so a third of the rows join another. For the
// figures before, the same run times the grouping this replaced (each row's group found by
// scanning the rows shown, every row regrouped on a further page), written out here.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "bench_timing.h"
#include "core/global/global_info.h"
#include "signed_in_window.h"
#include "ui/pages/payroll/payroll_main_page.h"
#include "ui/pages/payroll/payroll_rows.h"
#include "ui/widgets/routers/navigator_utils.h"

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
    // In 64 bits: an int product overflows past 20,000 rows and the loop then never ended.
    r.totalSalary = Money::fromFen(100000 + (qint64(i) * 7919) % 500000);
    r.paidSalary = Money::fromFen((qint64(i) * 104729) % 50000);
    r.baseSalary = Money::fromFen(300000);
    rows.append(std::move(r));
  }
  return rows;
}

// The grouping before: the same rows by a scan of the rows shown for each row.
QList<AuditEmployeeEntity> groupByScan(QList<AuditEmployeeEntity> rows, qint64 month, qint64 currentStoreId) {
  const auto key = [](const AuditEmployeeEntity& r) { return payroll::isTotal(r) ? 0 : r.refId.value_or(0); };
  for (AuditEmployeeEntity& r : rows) {
    r.month = month;
    r.storeRows.clear();
  }
  std::stable_sort(rows.begin(), rows.end(), [](const AuditEmployeeEntity& a, const AuditEmployeeEntity& b) {
    if (payroll::isTotal(a) != payroll::isTotal(b)) return payroll::isTotal(a);
    return a.findSupplySalary() > b.findSupplySalary();
  });
  QList<AuditEmployeeEntity> shown;
  for (const AuditEmployeeEntity& r : rows) {
    const qint64 k = key(r);
    auto target = k == 0 ? shown.end()
                         : std::find_if(shown.begin(), shown.end(), [&](const AuditEmployeeEntity& g) { return key(g) == k; });
    if (payroll::isTotal(r)) {
      shown.append(r);
    } else if (target == shown.end()) {
      AuditEmployeeEntity g = r;
      g.storeRows = {r};
      shown.append(std::move(g));
    } else {
      target->storeRows.append(r);
      if (r.storeId && *r.storeId == currentStoreId) target->name = r.name;
      target->shopName = payroll::kAllStores;
      target->append(r);
    }
  }
  return shown;
}

template <class Group>
void groupAtOnce(benchmark::State& state, int count, Group group) {
  GlobalInfo::clearData();
  const QList<AuditEmployeeEntity> rows = payrollRows(count);
  for (auto _ : state) {
    auto shown = group(rows, 202401, 2);
    benchmark::DoNotOptimize(shown);
    state.PauseTiming();
    shown = {};
    state.ResumeTiming();
  }
  state.counters["rows"] = count;
}

QList<AuditEmployeeEntity> byGroupRows(QList<AuditEmployeeEntity> rows, qint64 month, qint64 currentStoreId) {
  return payroll::groupRows(std::move(rows), month, currentStoreId);
}

void BM_GroupTwentyThousandRows(benchmark::State& state) { groupAtOnce(state, 20000, byGroupRows); }
void BM_GroupTwentyThousandRowsByScan(benchmark::State& state) { groupAtOnce(state, 20000, groupByScan); }
void BM_GroupThreeHundredThousandRows(benchmark::State& state) { groupAtOnce(state, 300000, byGroupRows); }

// `pageRows` rows joining `shownRows` rows grouped before.
template <class Add>
void addAPage(benchmark::State& state, int shownRows, int pageRows, Add add) {
  GlobalInfo::clearData();
  const QList<AuditEmployeeEntity> shownBefore = payroll::groupRows(payrollRows(shownRows), 202401, 2);
  const QList<AuditEmployeeEntity> page = payrollRows(pageRows, shownRows);
  for (auto _ : state) {
    state.PauseTiming();
    QList<AuditEmployeeEntity> shown = shownBefore;
    shown.detach();
    state.ResumeTiming();
    add(shown, page);
    benchmark::DoNotOptimize(shown);
    state.PauseTiming();
    shown = {};
    state.ResumeTiming();
  }
}

void byAddPage(QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>& page) {
  payroll::addPage(shown, page, 202401, 2);
}

void BM_AddAPageToNineteenThousandRows(benchmark::State& state) { addAPage(state, 19000, 1000, byAddPage); }

void BM_AddAPageToNineteenThousandRowsByScan(benchmark::State& state) {
  addAPage(state, 19000, 1000, [](QList<AuditEmployeeEntity>& shown, const QList<AuditEmployeeEntity>& page) {
    QList<AuditEmployeeEntity> all = payroll::sourceRows(shown);
    all.append(page);
    shown = groupByScan(std::move(all), 202401, 2);
  });
}

// The last slice of 20,000 rows joining the 280,000 before it.
void BM_LastSliceOfThreeHundredThousandRows(benchmark::State& state) { addAPage(state, 280000, 20000, byAddPage); }

// The list page handed a month of 300,000 rows: the longest the UI thread is held from the
// answer to its rows in the list (the presenter taking the answer, then each turn of the event
// loop until the rows are shown), as "longest_ui_hold_ms".
void BM_ThreeHundredThousandRowsLongestUiHold(benchmark::State& state) {
  bench::SignedInWindow w;
  BaseEntity<AuditEmployeeEntity> answer;
  answer.items = payrollRows(300000);
  const qsizetype shownRows = payroll::groupRows(*answer.items, 202401, 2).size();
  double longestNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* page = new PayRollMainPage(PayrollMainRoute{.month = 202401});
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->payPresenter(); ++i) QApplication::processEvents();
    state.ResumeTiming();
    QElapsedTimer hold;
    hold.start();
    page->payPresenter()->loadData(answer);
    longestNs = std::max(longestNs, double(hold.nsecsElapsed()));
    while (page->provider.size() != shownRows) {
      hold.restart();
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      longestNs = std::max(longestNs, double(hold.nsecsElapsed()));
    }
    state.PauseTiming();
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["longest_ui_hold_ms"] = longestNs / 1e6;
}

BENCHMARK(BM_GroupTwentyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GroupTwentyThousandRowsByScan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddAPageToNineteenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddAPageToNineteenThousandRowsByScan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GroupThreeHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LastSliceOfThreeHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThreeHundredThousandRowsLongestUiHold)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
