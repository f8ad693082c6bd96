// Two employee reports of 20,000 rows, from the answer's text to the rows in the page's grid
// (decode, the presenter's grouping, the grid's data source, the first offscreen paint),
// against decoding the text alone, in one run: "员工流量统计" (2,000 employees in each of 10
// stores, merged into one row per employee with its store rows) and "员工创收统计" (10 service
// summaries of each of 2,000 employees, folded per employee under "总计"). The counter
// "list_over_decode" is the ratio, whose goal is at most 2 for each.

#include "list_over_decode.h"
#include "ui/pages/statistics/staff_stat_pages.h"

using namespace tallora;

namespace {

constexpr int kRows = 20000;
constexpr int kEmployees = 2000;
constexpr int kStores = 10;

std::string staffAnswerOf(const Json& items) {
  return dumpJson(Json{{"code", 200}, {"result", ""}, {"items", items}});
}

const std::string& flowRows() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i) {
      const int employee = i % kEmployees, store = i / kEmployees;
      items.push_back(Json{{"shopName", "分店" + std::to_string(store)},
                           {"employeeId", 1 + employee + store * kEmployees},
                           {"refId", 1 + employee},
                           {"name", "员工" + std::to_string(employee)},
                           {"storeId", 2 + store},
                           {"addSalary", 10.5},
                           {"minusSalary", 2},
                           {"deductSalary", 120.25},
                           {"loan", 50},
                           {"queueCount", 3},
                           {"queueHour", 4.5},
                           {"appointCount", 1},
                           {"appointHour", 1.5},
                           {"addCount", i % 3},
                           {"addHour", i % 3}});
    }
    return staffAnswerOf(items);
  }();
  return t;
}

const std::string& incomeRows() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i) {
      const int employee = i % kEmployees;
      items.push_back(Json{{"serviceCount", 1 + i % 3},
                           {"hours", 1.5},
                           {"realPay", 88.8},
                           {"realMoney", 60 + i % 7},
                           {"bonusMoney", 0},
                           {"fixDeduct", 12.5},
                           {"serviceEmployee", Json{{"id", 1 + employee},
                                                    {"sn", std::to_string(employee)},
                                                    {"name", "员工" + std::to_string(employee)},
                                                    {"storeId", 2}}},
                           {"assigns", Json::array({Json{{"assignType", "QUEUE"}, {"count", 1}, {"hour", 1.5}}})}});
    }
    return staffAnswerOf(items);
  }();
  return t;
}

void BM_EmployeeFlowToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<AuditEmployeeEntity>(
      state, w, flowRows(), kEmployees, [] { return new EmployeeFlowPage(); },
      [](EmployeeFlowPage* page, auto& e) { page->flowPresenter()->loadData(e); });
}

void BM_EmployeeIncomeToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<IncomeCountEntity>(
      state, w, incomeRows(), kEmployees + 1, [] { return new EmployeeIncomePage(); },
      [](EmployeeIncomePage* page, auto& e) { page->queryPresenter()->loadData(e); });
}

BENCHMARK(BM_EmployeeFlowToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EmployeeIncomeToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
