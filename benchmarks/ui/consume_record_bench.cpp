// "消费记录" with a whole period asked at once: an answer at page -1 of 20,000 bills under
// the server's totals row (each bill with one or two service lines, its payment, operator
// and remark), from the answer's text to the rows in the page's grid (decode, the tagging
// of the bills on arrival, the grid's data source, the first offscreen paint), against
// decoding the text alone, in one run. The counter "list_over_decode" is the ratio, whose
// goal is at most 2.

#include "list_over_decode.h"
#include "ui/pages/data_search/consume_record_pages.h"

using namespace tallora;

namespace {

constexpr int kBills = 20000;

const std::string& wholePeriod() {
  static const std::string t = [] {
    static const char* services[] = {"足疗", "推拿", "修脚", "采耳", "刮痧"};
    static const char* payments[] = {"现金", "会员卡", "微信", "支付宝"};
    Json items = Json::array();
    items.push_back(Json{{"id", 0}, {"shouldPay", 98.0 * kBills}, {"realPay", 88.0 * kBills}});
    for (int i = 0; i < kBills; ++i) {
      const bool member = i % 3 != 0;
      Json lines = Json::array();
      for (int l = 0; l < 1 + i % 2; ++l)
        lines.push_back(Json{{"id", 2 * i + l + 1},
                             {"serviceId", 1 + (i + l) % 5},
                             {"sname", services[(i + l) % 5]},
                             {"employeeId", 1 + i % 40},
                             {"ename", "技师" + std::to_string(i % 40)},
                             {"serviceCount", 1},
                             {"hours", 1.5},
                             {"shouldPay", 98},
                             {"realPay", 88},
                             {"assignType", "QUEUE"}});
      Json bill{{"id", i + 1},
                {"storeId", 2},
                {"customerId", member ? 100 + i % 5000 : 0},
                {"cname", member ? "会员" + std::to_string(i % 5000) : "散客"},
                {"serial", member ? std::to_string(800000 + i % 5000) : ""},
                {"gradeId", member ? 5 : 1},
                {"gradeName", member ? "金卡" : "散客"},
                {"operatorId", 1 + i % 4},
                {"oname", "收银" + std::to_string(i % 4)},
                {"cdate", 1714500000000LL + 60000LL * i},
                {"majorPaymentId", 1 + i % 4},
                {"majorPaymentName", payments[i % 4]},
                {"majorPaymentValue", 88},
                {"shouldPay", 98},
                {"realPay", 88},
                {"realMoney", 88},
                {"temperory", 0},
                {"consumeDetail", lines}};
      if (i % 4 == 0) bill["remark"] = "加钟";
      items.push_back(std::move(bill));
    }
    Json e{{"code", 200}, {"result", ""}, {"items", items}};
    e["page"] = Json{{"page", -1}, {"hasNext", false}, {"total", kBills}, {"pages", 1}};
    return dumpJson(e);
  }();
  return t;
}

void BM_ConsumeRecordToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<ConsumeEntity>(
      state, w, wholePeriod(), kBills + 1, [] { return new ConsumeRecordPage(); },
      [](ConsumeRecordPage* page, auto& e) {
        // The query presenter's own loadData (it tags the bills) through the public base, the
        // answer handed over as the request helper hands it.
        BaseListRowsPresenter<ConsumeEntity>* p = page->queryPresenter();
        p->loadHandedData(std::move(e));
      });
}

BENCHMARK(BM_ConsumeRecordToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
