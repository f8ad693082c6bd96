// The office's reports at a chain's size, 20,000 rows each, from the answer's text to the rows
// in the page's grid (decode, the presenter's processing, the grid's data source, the first
// offscreen paint), against decoding the text alone, in one run: "会员充值消费统计",
// "商品综合统计", "销售提成明细", "流量统计排行", "员工每日流量统计", "充值办卡提成" and the two
// cross-store bill lists ("他店会员在我店消费记录", "我店会员在他店消费记录"). The counter
// "list_over_decode" is the ratio, whose goal is at most 1.5 for each; "ui_over_frame" the
// UI thread's part against a 60 Hz frame, whose goal is at most 1.

#include "list_over_decode.h"
#include "ui/pages/data_search/jump_consume_page.h"
#include "ui/pages/data_search/recharge_commission_pages.h"
#include "ui/pages/statistics/member_stat_pages.h"
#include "ui/pages/statistics/service_count_pages.h"
#include "ui/pages/statistics/staff_stat_pages.h"

using namespace tallora;

namespace {

// Both the number of rows generated and the number the grid must hold afterwards. `listOverDecode`
// stops with an error on any other count, so the rows made here must be ones that the presenters
// neither drop nor add to.
constexpr int kRows = 20000;
constexpr qint64 kDay = 86400000LL;
constexpr qint64 kStart = 1714500000000LL;

// Wraps the rows in a successful envelope that describes a single, last page: `total` is the
// number of items and `hasNext` is false, so the answer presents itself as complete.
std::string answerOf(const Json& items) {
  Json e{{"code", 200}, {"result", ""}, {"items", items}};
  e["page"] = Json{{"page", 1}, {"hasNext", false}, {"total", items.size()}, {"pages", 1}};
  return dumpJson(e);
}

// The text is made on the first call and kept until the program ends, so the returned reference
// stays valid. The static belongs to the instantiation, and each lambda has a type of its own,
// which gives each caller below its own text. Two callers passing the same type, such as plain
// function pointers with one signature, would share the text of whichever came first.
template <class Row>
const std::string& rowsAnswer(Row row) {
  static const std::string t = [&] {
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i) items.push_back(row(i));
    return answerOf(items);
  }();
  return t;
}

// Sixty employees in rotation, with the id one ahead of the name: `i` = 61 gives id 2 and "技师1".
Json employee(int i) {
  return Json{{"id", 1 + i % 60}, {"sn", std::to_string(1 + i % 60)}, {"name", "技师" + std::to_string(i % 60)}, {"storeId", 2}};
}

// One row per member. The sums follow their counts: `i` = 4 has 4 consumptions and 352, while `i`
// = 9 has none and 0, so zero figures occur too.
const std::string& memberFigures() {
  return rowsAnswer([](int i) {
    return Json{{"customerId", 100 + i},         {"customerName", "会员" + std::to_string(i)},
                {"serial", std::to_string(800000 + i)}, {"gradeName", i % 3 ? "金卡" : "银卡"},
                {"rechargeCount", 1 + i % 4},      {"rechargeMoney", 1000 + i % 500},
                {"rechargeBonus", 100},            {"money", 300.5 + i % 100},
                {"bonus", 20},                     {"consumeCount", i % 9},
                {"consumeMoney", 88.0 * (i % 9)},  {"sellCount", i % 2},
                {"sellMoney", 35.5 * (i % 2)}};
  });
}

// Twelve consecutive rows are the months of one good: `i` = 13 is good 2 in 202402. As 20,000 is
// not a multiple of 12, the last good, 1667, has only eight months.
const std::string& goodsFigures() {
  return rowsAnswer([](int i) {
    return Json{{"month", 202401 + i % 12}, {"goodId", 1 + i / 12},    {"name", "商品" + std::to_string(i / 12)},
                {"count", 1 + i % 30},      {"shouldPay", 30 + i % 50}, {"realPay", 28 + i % 50},
                {"realMoney", 25 + i % 50}, {"debt", i % 7 == 0 ? 5 : 0}};
  });
}

// Two consecutive lines share a bill: `i` = 4 and 5 both get `consumeId` 3 and the number
// "202400002". Each line carries its employee as a nested object, which the decoder has to read as
// well.
const std::string& soldLines() {
  return rowsAnswer([](int i) {
    return Json{{"consumeDetailId", i + 1},      {"consumeId", 1 + i / 2},   {"sn", std::to_string(202400000 + i / 2)},
                {"roomName", std::to_string(100 + i % 30) + "房"},
                {"serviceId", 1 + i % 80},       {"serviceName", "服务" + std::to_string(i % 80)},
                {"serviceCount", 1},             {"servicePrice", 128},      {"shouldPay", 128},
                {"realPay", 118},                {"realMoney", 100},         {"deduct", 20.5},
                {"money", 118},                  {"cdate", kStart + 60000LL * i},
                {"employee", employee(i)}};
  });
}

// The parts add up to the totals for hours (15 + 30.5 = 45.5) and for pay: 2000 + 800 + 200 + `i %
// 1000` is `totalPay`. Keep `totalPay` and `otherPay` in step when changing either. The date has
// no leading zeros, as in "2024-2-14" for `i` = 13, and its day stops at 28, so it exists in every
// month.
const std::string& rankDays() {
  return rowsAnswer([](int i) {
    return Json{{"month", 202401 + i % 12},       {"date", "2024-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28)},
                {"serviceCount", 30 + i % 50},    {"serviceHour", 45.5},       {"appointServiceCount", 10},
                {"appointServiceHour", 15},       {"queueServiceCount", 20},   {"queueServiceHour", 30.5},
                {"totalPay", 3000 + i % 1000},    {"vipPay", 2000},            {"cashPay", 800},
                {"otherPay", 200 + i % 1000}};
  });
}

// All rows belong to employee 7, the one whose page `BM_EmployeeDaysToGridRows` opens. Day and
// service repeat together after 560 rows, so the same pair occurs many times.
const std::string& employeeDays() {
  return rowsAnswer([](int i) {
    return Json{{"day", 20240101 + i % 28},  {"employeeId", 7},       {"serviceId", 1 + i % 80},
                {"appointCount", i % 3},     {"appointHour", 1.5},    {"appointCommission", 20},
                {"queueCount", 1 + i % 4},   {"queueHour", 3},        {"queueCommission", 30.5},
                {"addCount", i % 2},         {"addHour", 0.5 * (i % 2)}, {"addCommission", 5}};
  });
}

// `employeeId` differs in every row, while `refId` and the name come back after 2,000 rows: `i` =
// 1 and `i` = 2001 both have `refId` 2 and "员工1". Since 2,000 is a multiple of 10, a `refId` stays
// with one store. `cdate` is at most 29 days after the start, so it lies before `endDate`.
const std::string& referrers() {
  return rowsAnswer([](int i) {
    return Json{{"shopName", "分店" + std::to_string(i % 10)}, {"month", 202401 + i % 12},
                {"employeeId", 1 + i},                          {"refId", 1 + i % 2000},
                {"name", "员工" + std::to_string(i % 2000)},    {"cardDeductSalary", 50 + i % 20},
                {"cardDeductCount", 1 + i % 5},                 {"cardDeductMoney", 1000},
                {"chargeDeductSalary", 30},                     {"chargeDeductCount", 2},
                {"chargeDeductMoney", 600},                     {"startDate", kStart},
                {"endDate", kStart + 30 * kDay},                {"cdate", kStart + kDay * (i % 30)},
                {"storeId", 2 + i % 10}};
  });
}

// The bills of one partner store: a member's bill with one or two service lines.
const std::string& partnerBills() {
  return rowsAnswer([](int i) {
    static const char* services[] = {"足疗", "推拿", "修脚", "采耳", "刮痧"};
    Json lines = Json::array();
    // Even rows get one line and odd rows two, which makes 30,000 lines for the 20,000 bills.
    // Reserving two ids per bill keeps the line ids unique: bill `i` = 1 has 3 and 4, bill `i` = 2
    // has 5. The id and the name of a service use the same index, so they always agree.
    for (int l = 0; l < 1 + i % 2; ++l)
      lines.push_back(Json{{"id", 2 * i + l + 1},       {"serviceId", 1 + (i + l) % 5},
                           {"sname", services[(i + l) % 5]}, {"employeeId", 1 + i % 40},
                           {"ename", "技师" + std::to_string(i % 40)}, {"serviceCount", 1},
                           {"hours", 1.5},               {"shouldPay", 98},
                           {"realPay", 88},              {"assignType", "QUEUE"}});
    return Json{{"id", i + 1},          {"storeId", 3},
                {"customerId", 100 + i % 5000}, {"cname", "会员" + std::to_string(i % 5000)},
                {"serial", std::to_string(800000 + i % 5000)}, {"gradeId", 5},
                {"gradeName", "金卡"},   {"operatorId", 1 + i % 4},
                {"oname", "收银" + std::to_string(i % 4)}, {"cdate", kStart + 60000LL * i},
                {"shouldPay", 98},       {"realPay", 88},
                {"realMoney", 88},       {"settled", i % 3 == 0},
                {"consumeDetail", lines}};
  });
}

// The page `make()` builds, its presenter handed the answer as the request helper does.
template <class Row, class MakePage, class PresenterOf>
void toGrid(benchmark::State& state, const std::string& text, MakePage make, PresenterOf presenterOf) {
  // One window serves all iterations, and `listOverDecode` pushes a new page onto it for each. The
  // answer's text already exists here, as the caller's argument builds it, so making it is never
  // timed.
  bench::SignedInWindow w;
  bench::listOverDecode<Row>(state, w, text, kRows, make, [presenterOf](auto* page, auto& e) {
    // The pages' accessors may return different presenter types; converting to the common base
    // lets one loader serve them all.
    BaseListRowsPresenter<Row>* p = presenterOf(page);
    // The envelope is given away rather than copied. That is allowed because `listOverDecode` does
    // not read it after the load and decodes a new one in each iteration.
    p->loadHandedData(std::move(e));
  });
}

void BM_MemberFiguresToGridRows(benchmark::State& state) {
  toGrid<BvAuditCustomerEntity>(state, memberFigures(), [] { return new BvAuditCustomerPage(); },
                                [](BvAuditCustomerPage* page) { return page->queryPresenter(); });
}

void BM_GoodsFiguresToGridRows(benchmark::State& state) {
  toGrid<BvAuditSupplyEntity>(state, goodsFigures(), [] { return new BvAuditSupplyPage(); },
                              [](BvAuditSupplyPage* page) { return page->queryPresenter(); });
}

void BM_SoldLinesToGridRows(benchmark::State& state) {
  toGrid<BvSellEntity>(state, soldLines(), [] { return new BvSellPage(); },
                       [](BvSellPage* page) { return page->queryPresenter(); });
}

void BM_RankDaysToGridRows(benchmark::State& state) {
  toGrid<RankDailyEntity>(state, rankDays(), [] { return new RankDailyPage(); },
                          [](RankDailyPage* page) { return page->rankPresenter(); });
}

void BM_EmployeeDaysToGridRows(benchmark::State& state) {
  toGrid<EmployeeAuditCashier>(
      state, employeeDays(),
      [] { return new EmployeeFlowCashierPage(EmployeeFlowCashierRoute{.employeeId = 7, .timeStr = QStringLiteral("本月"), .employeeName = QStringLiteral("技师7")}); },
      [](EmployeeFlowCashierPage* page) { return page->cashierPresenter(); });
}

void BM_ReferrersToGridRows(benchmark::State& state) {
  toGrid<AuditRecommendCardEmployeeEntity>(state, referrers(), [] { return new RechargeCreatePage(); },
                                           [](RechargeCreatePage* page) { return page->queryPresenter(); });
}

// This benchmark and the next decode the same text, built once by whichever runs first. They
// differ only in the route's `type`, so a gap between their times comes from the page's handling
// and not from the data.
void BM_OurMembersElsewhereToGridRows(benchmark::State& state) {
  toGrid<ConsumeEntity>(state, partnerBills(), [] { return new JumpShopConsumePage(JumpConsumeRoute{.type = 0}); },
                        [](JumpShopConsumePage* page) { return page->queryPresenter(); });
}

void BM_OtherMembersHereToGridRows(benchmark::State& state) {
  toGrid<ConsumeEntity>(state, partnerBills(), [] { return new JumpShopConsumePage(JumpConsumeRoute{.type = 1}); },
                        [](JumpShopConsumePage* page) { return page->queryPresenter(); });
}

// The iteration count is fixed, so the averaged counters cover five runs, while `ui_over_frame`
// reports the slowest of the five.
BENCHMARK(BM_MemberFiguresToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GoodsFiguresToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SoldLinesToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RankDaysToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EmployeeDaysToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReferrersToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OurMembersElsewhereToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OtherMembersHereToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
