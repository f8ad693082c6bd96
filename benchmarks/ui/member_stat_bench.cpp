// Two member reports of 20,000 rows, from the answer's text to the rows in the page's grid
// (decode, the presenter's processing, the grid's data source, the first offscreen paint),
// against decoding the text alone, in one run: "会员充值消费明细" (recharges and consumptions
// of 5,000 members, every row tagged as a detail row) and "服务综合统计" (one row per service
// and month, with their discounts under a "总计" row, the answer handed over as the request
// helper hands it; the rows' texts are made as the grid asks). The counter
// "list_over_decode" is the ratio, whose goal is at most 1.5 for each.

#include "list_over_decode.h"
#include "ui/pages/statistics/member_stat_pages.h"

using namespace tallora;

namespace {

constexpr int kRows = 20000;
constexpr int kMembers = 5000;

std::string memberAnswerOf(const Json& items) {
  return dumpJson(Json{{"code", 200}, {"result", ""}, {"items", items}});
}

const std::string& accountLog() {
  static const std::string t = [] {
    static const char* payments[] = {"现金", "微信", "支付宝", "会员卡"};
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i) {
      const int member = i % kMembers;
      const bool recharge = i % 2 == 0;
      Json row{{"id", i + 1},
               {"storeId", 2},
               {"operator", Json{{"id", 1 + i % 8}, {"name", "收银" + std::to_string(i % 8)}, {"storeId", 2}}},
               {"operatorName", "收银" + std::to_string(i % 8)},
               {"customer", Json{{"id", 100 + member},
                                 {"name", "会员" + std::to_string(member)},
                                 {"serial", std::to_string(800000 + member)},
                                 {"storeId", 2},
                                 {"cdate", 1700000000000LL + 86400000LL * (member % 300)},
                                 {"grade", Json{{"id", 5}, {"name", "金卡"}, {"item", "金卡"}}}}},
               {"fee0", 500 + i % 100},
               {"fee1", recharge ? 1000 : -88},
               {"fee3", recharge ? 1500 + i % 100 : 412 + i % 100},
               {"fee4", recharge ? 200 : 0},
               {"action", recharge ? "RECHARGE" : "CONSUME"},
               {"paymentId", 1 + i % 4},
               {"paymentName", payments[i % 4]},
               {"cdate", 1714500000000LL + 60000LL * i},
               {"shopName", "演示店"}};
      if (i % 5 == 0) row["remark"] = "活动充值";
      items.push_back(std::move(row));
    }
    return memberAnswerOf(items);
  }();
  return t;
}

const std::string& serviceSummary() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kRows; ++i)
      items.push_back(Json{{"month", 202401 + i % 12},
                           {"serviceId", 1 + i},
                           {"name", "服务" + std::to_string(i)},
                           {"times", 10 + i % 30},
                           {"hours", 15.5},
                           {"shouldPay", 980 + i % 50},
                           {"realPay", 880 + i % 40},
                           {"realMoney", 860},
                           {"count", 9 + i % 20},
                           {"fixDeduct", 120.5}});
    return memberAnswerOf(items);
  }();
  return t;
}

void BM_CustomerLogToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<SecureLogEntity>(
      state, w, accountLog(), kRows, [] { return new CustomerLogPage(); },
      [](CustomerLogPage* page, auto& e) {
        BaseListRowsPresenter<SecureLogEntity>* p = page->queryPresenter();
        p->loadData(e);
      });
}

void BM_ServiceStatToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<BvAuditServiceEntity>(
      state, w, serviceSummary(), kRows + 1, [] { return new BvAuditServicePage(); },
      [](BvAuditServicePage* page, auto& e) { page->statPresenter()->loadHandedData(std::move(e)); });
}

BENCHMARK(BM_CustomerLogToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceStatToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
