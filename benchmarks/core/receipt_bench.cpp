// The bytes of a "customerConsume" receipt of 50 lines with Chinese names, generated from
// its prepared texts (rows, runs, GBK), against GBK-encoding the same texts in one iconv
// pass. Goal: the counter "ratio" (receipt time / one-pass time, both measured in this run)
// stays at or below 4. A second benchmark times the whole consumption part from the data
// map (record decoding and number texts included), for reference.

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
const char* kServices[] = {"足底按摩", "中式推拿全身舒缓", "精油开背", "头部理疗", "修脚"};
const char* kStaff[] = {"张三", "李四", "王五", "赵六", "钱七"};

using Style = EscPosGenerator::Style;
using Row = QList<EscPosGenerator::Column>;

struct PreparedReceipt {
  QString shop = QStringLiteral("悦足堂足道养生会所");
  Row member = {{QStringLiteral("姓名：李雷"), 6}, {QStringLiteral("卡号：VIP880001"), 6}};
  Row date = {{QStringLiteral("日期：2024-03-15 09:40:00"), 12}};
  QStringList before = {QStringLiteral("卡类型：储值卡"), QStringLiteral("有效期：2025-03-15")};
  QString staff = QStringLiteral("服务人员：");
  Row header = {{QStringLiteral("消费项目"), 4}, {QStringLiteral("单价"), 3}, {QStringLiteral("数量"), 3},
                {QStringLiteral("金额"), 2}};
  QList<Row> lines;
  QStringList after = {QStringLiteral("应收：5000.0"), QStringLiteral("实收：5000.0"),
                       QStringLiteral("会员卡支付：5000.0"), QStringLiteral("消费前余额：9000.0"),
                       QStringLiteral("剩余金额：4000.0"), QStringLiteral("地址：上海市徐汇区漕溪北路88号"),
                       QStringLiteral("联系人：王店长"), QStringLiteral("联系电话：021-55550000"),
                       QStringLiteral("小票说明：请妥善保管小票")};

  PreparedReceipt() {
    for (int i = 0; i < kLines; ++i) {
      lines << Row{{QString::fromUtf8(kServices[i % 5]) + QString::number(i), 4},
                   {QString::number(98 + i), 3},
                   {QString::number(1 + i % 3), 3},
                   {QString::number((98 + i) * (1 + i % 3)), 2}};
      staff += QString::fromUtf8(kStaff[i % 5]) + QString::number(i) + (i + 1 < kLines ? "，" : "");
    }
  }

  QByteArray generate() const {
    const Style body{EscPosGenerator::Size::DoubleHeight, true};
    EscPosGenerator g;
    g.codeTable();
    g.text(shop, {EscPosGenerator::Size::Double, true}, 1);
    g.row(member, body);
    g.row(date, body);
    for (const QString& t : before) g.text(t, body, 1);
    g.text(staff, body);
    g.row(header, body);
    for (const Row& r : lines) g.row(r, body);
    for (const QString& t : after) g.text(t, body, 1);
    return g.take();
  }

  std::string allTexts() const {
    QString all = shop + staff;
    for (const Row* r : {&member, &date, &header}) {
      for (const auto& c : *r) all += c.text;
    }
    for (const Row& r : lines) {
      for (const auto& c : r) all += c.text;
    }
    all += before.join(QString()) + after.join(QString());
    return all.toStdString();
  }
};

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

void BM_CustomerConsumeReceiptBytes(benchmark::State& state) {
  const PreparedReceipt receipt;
  const std::string texts = receipt.allTexts();
  iconv_t cd = iconv_open("GBK", "UTF-8");
  std::string gbk;
  using Clock = std::chrono::steady_clock;
  Clock::duration bytes{}, onePass{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(receipt.generate().size());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(iconvOnce(cd, texts, gbk));
    const auto t2 = Clock::now();
    bytes += t1 - t0;
    onePass += t2 - t1;
  }
  iconv_close(cd);
  const double r = std::chrono::duration<double>(bytes).count();
  const double p = std::chrono::duration<double>(onePass).count();
  state.counters["receipt_us"] = benchmark::Counter(r * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["one_pass_us"] = benchmark::Counter(p * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = p > 0 ? r / p : 0;
  state.SetLabel("goal: ratio <= 4");
}
BENCHMARK(BM_CustomerConsumeReceiptBytes);

void BM_ConsumptionPartFromTheDataMap(benchmark::State& state) {
  Json lines = Json::array();
  for (int i = 0; i < kLines; ++i) {
    lines.push_back({{"sname", std::string(kServices[i % 5]) + std::to_string(i)},
                     {"employeeId", 100 + i},
                     {"ename", std::string(kStaff[i % 5]) + std::to_string(i)},
                     {"serviceCount", 1.0 + i % 3},
                     {"shouldPay", 98.0 + i},
                     {"points", 0}});
  }
  const Json data = {{"consumeDetail", lines}, {"shouldPay", 5000.0}, {"realPay", 5000.0},
                     {"majorPayment", 5000.0}, {"majorPaymentName", "会员卡支付"}};
  for (auto _ : state) {
    EscPosGenerator g;
    BlePrinter::instance().getBytes(g, data, 1, 0, 1, 1);
    benchmark::DoNotOptimize(g.take().size());
  }
}
BENCHMARK(BM_ConsumptionPartFromTheDataMap);

}  // namespace

BENCHMARK_MAIN();
