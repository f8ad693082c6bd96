// The bytes of a "customerConsume" receipt of 50 lines with Chinese names (rows, runs, GBK)
// against GBK-encoding the same texts in one iconv pass. Goal: the counter "ratio" (receipt
// time / one-pass time, both measured in this run) stays at or below 4.

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <chrono>

#include "core/entity/zelto/store.h"
#include "core/global/global_info.h"
#include "core/utils/printer/ble_printer.h"
#include "support/store_session.h"

using namespace tallora;

namespace {

constexpr int kLines = 50;

Json receiptData(std::string& allTexts) {
  Json lines = Json::array();
  const char* services[] = {"足底按摩", "中式推拿全身舒缓", "精油开背", "头部理疗", "修脚"};
  const char* staff[] = {"张三", "李四", "王五", "赵六", "钱七"};
  for (int i = 0; i < kLines; ++i) {
    Json l = {{"sname", std::string(services[i % 5]) + std::to_string(i)},
              {"employeeId", 100 + i},
              {"ename", std::string(staff[i % 5]) + std::to_string(i)},
              {"serviceCount", 1.0 + i % 3},
              {"shouldPay", 98.0 + i},
              {"points", 0}};
    allTexts += l["sname"].get<std::string>() + l["ename"].get<std::string>();
    lines.push_back(l);
  }
  Json data = {{"name", "李雷"},
               {"cardNumber", "VIP880001"},
               {"date", "2024-03-15 09:40:00"},
               {"cardType", "储值卡"},
               {"validate", "2025-03-15"},
               {"consumeDetail", lines},
               {"shouldPay", 5000.0},
               {"realPay", 5000.0},
               {"majorPayment", 5000.0},
               {"majorPaymentName", "会员卡支付"},
               {"preConsumeRemainSum", 9000.0},
               {"remainSum", 4000.0}};
  allTexts += "李雷储值卡会员卡支付地址联系人联系电话小票说明服务人员消费项目单价数量金额";
  return data;
}

size_t iconvOnce(iconv_t cd, const std::string& text, std::string& out) {
  out.resize(text.size() * 2 + 16);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return out.size() - outLeft;
}

void BM_CustomerConsumeReceipt(benchmark::State& state) {
  std::string allTexts;
  const Json data = receiptData(allTexts);
  Store store;
  store.shopName = QStringLiteral("悦足堂足道养生会所");
  GlobalInfo::store = store;
  test::setStoreOption(ZELKIOption::PRINT_EMPLOYEE_NAME, "1");
  test::setStoreOption(ZELKIOption::PRINT_LINE_SPACING_MODEL, "1");
  iconv_t cd = iconv_open("GBK", "UTF-8");
  std::string gbk;

  using Clock = std::chrono::steady_clock;
  Clock::duration receipt{}, onePass{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    EscPosGenerator g;
    g.codeTable();
    BlePrinter::instance().getBytes(g, data, 1, 0, 1, 1);
    BlePrinter::instance().printWithEnd(g, 1, 1);
    benchmark::DoNotOptimize(g.bytes().size());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(iconvOnce(cd, allTexts, gbk));
    const auto t2 = Clock::now();
    receipt += t1 - t0;
    onePass += t2 - t1;
  }
  iconv_close(cd);
  const double r = std::chrono::duration<double>(receipt).count();
  const double p = std::chrono::duration<double>(onePass).count();
  state.counters["receipt_us"] = benchmark::Counter(r * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["one_pass_us"] = benchmark::Counter(p * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = p > 0 ? r / p : 0;
  state.SetLabel("goal: ratio <= 4");
  GlobalInfo::storeOptions.clear();
  GlobalInfo::store.reset();
}
BENCHMARK(BM_CustomerConsumeReceipt);

}  // namespace

BENCHMARK_MAIN();
