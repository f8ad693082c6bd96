// Three report answers of 20,000 rows, from the answer's text to the rows in the page's grid
// (decode, the presenter's grouping or sorting, the grid's data source, the first offscreen
// paint), against decoding the text alone, in one run: "服务次数统计" (300 services of 20
// employees, grouped per service), "收银状况统计" (40 cashiers, grouped per cashier) and
// "收银员收款方式统计" (dated and sorted per cashier and amount). The counter
// "list_over_decode" is the ratio, whose goal is at most 1.5 for each.

#include "list_over_decode.h"
#include "ui/pages/statistics/cashier_stat_pages.h"
#include "ui/pages/statistics/service_count_pages.h"

using namespace tallora;

namespace {

// Must stay at least kServices and kCashiers: with fewer rows some groups would never occur, and
// the row counts handed to listOverDecode below would be too high.
constexpr int kRows = 20000;
constexpr int kServices = 300;
constexpr int kCashiers = 40;

std::string answerOf(const Json& items) { return dumpJson(Json{{"code", 200}, {"result", ""}, {"items", items}}); }

// Built on the first call and kept for the whole run. The text is an argument of listOverDecode,
// so it is ready before that function is entered.
const std::string& serviceCounts() {
  static const std::string t = [] {
    static const char* types[] = {"QUEUE", "APPOINT", "CONDITION", "TEMP", "ADD", "ADDWORK"};
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i) {
      // The service changes with each row, the employee after 300 rows: row 6301 is service 1 of
      // employeeId 2 (6301 / 300 = 21, 21 % 20 = 1). The 67 blocks of services cover 20 employees,
      // so a pair of service and employee comes back three or four times.
      const int service = i % kServices;
      Json byType = Json::object();
      // The two keys are neighbours in the list and never equal, so neither entry overwrites the
      // other. Their sums match the totals below: (1 + i % 3) + 1 and 1.5 + 1. Change them
      // together.
      byType[types[i % 6]] = Json{{"count", 1 + i % 3}, {"hours", 1.5}};
      byType[types[(i + 1) % 6]] = Json{{"count", 1}, {"hours", 1}};
      items.push_back(Json{{"employeeId", 1 + i / kServices % 20},
                           {"ename", "员工" + std::to_string(i / kServices % 20)},
                           {"serviceId", service},
                           {"sname", "服务" + std::to_string(service)},
                           {"totalCount", 2 + i % 3},
                           {"totalHour", 2.5},
                           {"countAndHoursMap", byType}});
    }
    return answerOf(items);
  }();
  return t;
}

const std::string& cashierOrders() {
  static const std::string t = [] {
    Json items = Json::array();
    // Each cashier gets 500 services, each once: row 41 is operatorId 2 with serviceId 1 and a
    // count of 2.
    for (int i = 0; i < kRows; ++i)
      items.push_back(Json{{"operatorId", 1 + i % kCashiers},
                           {"operatorName", "收银" + std::to_string(i % kCashiers)},
                           {"serviceId", i / kCashiers},
                           {"serviceName", "服务" + std::to_string(i / kCashiers)},
                           {"serviceCount", 1 + i % 4}});
    return answerOf(items);
  }();
  return t;
}

const std::string& collections() {
  static const std::string t = [] {
    Json items = Json::array();
    // Ids run against the row order, 40 down to 1, so the rows don't arrive sorted by cashier id.
    // Id and name both come from i % 40 and stay paired.
    for (int i = 0; i < kRows; ++i)
      items.push_back(Json{{"operatorName", "收银" + std::to_string(i % kCashiers)},
                           {"operatorId", kCashiers - i % kCashiers},
                           {"paymentId", i % 7},
                           {"paymentName", "支付" + std::to_string(i % 7)},
                           {"count", 3},
                           {"money", 10.5 * (i % 97)},
                           {"realMoney", 8.0 * (i % 11)}});
    return answerOf(items);
  }();
  return t;
}

void BM_ServiceCountsToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<BvServiceCountEntity>(
      state, w, serviceCounts(), kServices, [] { return new BvServiceCountPage(); },
      [](BvServiceCountPage* page, auto& e) { page->queryPresenter()->loadData(e); });
}

void BM_CashierCountsToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<AuditCashierEntity>(
      state, w, cashierOrders(), kCashiers, [] { return new CashierCountPage(); },
      [](CashierCountPage* page, auto& e) { page->queryPresenter()->loadData(e); });
}

// Expects kRows rows, not kCashiers, since this report is sorted without merging rows.
void BM_CollectionsByPaymentToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<BvAuditCashierEntity>(
      state, w, collections(), kRows, [] { return new CashierAuditPage(CashierStatRoute{.daily = false}); },
      [](CashierAuditPage* page, auto& e) { page->queryPresenter()->loadData(e); });
}

// The iteration count is fixed, so the library doesn't pick one from the time measured.
BENCHMARK(BM_ServiceCountsToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CashierCountsToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CollectionsByPaymentToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
