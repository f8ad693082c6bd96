// The office's cached lists at a chain's size, against decoding the answer that filled the
// cache, in one run: "服务项目管理" with 5,000 services and a keystroke in its search (the
// first letter, which every service matches, and a narrower text), "商品管理" opening on
// 5,000 goods, and "员工" of another store (20,000 employees at once, page −1). Each is timed
// from the keystroke (or the answer) to the rows painted in the page's grid; the counter
// "list_over_decode" is the ratio, whose goal is at most 2 for a search and 1.5 for a list,
// and "ui_over_frame" the UI thread's part against a 60 Hz frame, whose goal is at most 1.

#include "core/global/global_info.h"
#include "list_over_decode.h"
#include "ui/pages/catalogue/goods_pages.h"
#include "ui/pages/catalogue/service_main_pages.h"
#include "ui/pages/staff/employee_pages.h"

using namespace tallora;

namespace {

constexpr int kItems = 5000;
constexpr int kEmployees = 20000;

std::string answerOf(const Json& items) {
  Json e{{"code", 200}, {"result", ""}, {"items", items}};
  e["page"] = Json{{"page", -1}, {"hasNext", false}, {"total", items.size()}, {"pages", 1}};
  return dumpJson(e);
}

const std::string& services() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kItems; ++i)
      items.push_back(Json{{"id", i + 1},           {"name", "服务" + std::to_string(i)},
                           {"pinyin", "fuwu" + std::to_string(i)}, {"py", "fw" + std::to_string(i)},
                           {"hours", 1.5},          {"duration", 90},
                           {"flag", i % 4 == 0 ? 1 : 0}, {"turnCount", 1},
                           {"saleDeduct", 10},      {"wxprice", 98 + i % 50},
                           {"priority", i},         {"remark", i % 3 == 0 ? "热门" : ""},
                           {"type", i % 3}});
    return answerOf(items);
  }();
  return t;
}

const std::string& goods() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kItems; ++i)
      items.push_back(Json{{"id", i + 1},         {"bossId", 1},
                           {"name", "商品" + std::to_string(i)}, {"remark", i % 5 == 0 ? "进口" : ""},
                           {"commission", 5.5},   {"price", 12.5 + i % 30},
                           {"points", i % 10},    {"item", "商品" + std::to_string(i)}});
    return answerOf(items);
  }();
  return t;
}

const std::string& employees() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = 0; i < kEmployees; ++i)
      items.push_back(Json{{"id", 1 + i},                 {"sn", std::to_string(1000 + i)},
                           {"name", "员工" + std::to_string(i)}, {"tel", "1380000" + std::to_string(1000 + i % 9000)},
                           {"title", i % 5 ? "技师" : "前台"},   {"storeId", 3},
                           {"gender", i % 2 ? "女" : "男"},     {"remark", ""}});
    return answerOf(items);
  }();
  return t;
}

// Time from `act` to the grid's rows painted, all of it on the UI thread, against `decode`.
template <class Page, class Decode, class Act>
void keystrokes(benchmark::State& state, Page* page, int rows, Decode decode, Act act) {
  bench::ListTimes times;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto alone = decode();
    const double decodeAlone = static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);

    clock.restart();
    act();
    if (!bench::paintGrid(page, rows)) {
      state.SkipWithError("the rows did not reach the grid");
      break;
    }
    const double ns = static_cast<double>(clock.nsecsElapsed());
    times.add(decodeAlone, ns, ns);
  }
  times.report(state);
}

// The service page over the cached services; `text` typed after an empty search.
void serviceSearch(benchmark::State& state, const QString& text, int rows) {
  bench::SignedInWindow w;
  const std::string answer = services();
  GlobalInfo::services = *bench::helperDecode<ServiceItemEntity>(answer).items;
  auto* page = new ServiceMainPage();
  w.nav->pushPage(page);
  for (int i = 0; i < 20 && !page->tableWidget(); ++i) QApplication::processEvents();
  auto* p = page->presenterAs<ServiceMainPagePresenter>();
  keystrokes(state, page, rows, [&] { return bench::helperDecode<ServiceItemEntity>(answer); }, [&] {
    state.PauseTiming();
    p->onSearch(QString());
    state.ResumeTiming();
    p->onSearch(text);
  });
  NavigatorUtils::goBack(page);
  QApplication::processEvents();
}

void BM_ServiceSearchFirstLetter(benchmark::State& state) { serviceSearch(state, QStringLiteral("服"), kItems); }

// "服务12", "服务120" … "服务1299": 111 services.
void BM_ServiceSearchNarrow(benchmark::State& state) { serviceSearch(state, QStringLiteral("服务12"), 111); }

void BM_GoodsCacheToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  const std::string text = goods();
  GlobalInfo::allGoods = *bench::helperDecode<SupplyGoodEntity>(text).items;
  bench::ListTimes times;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto alone = bench::helperDecode<SupplyGoodEntity>(text);
    const double decodeAlone = static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);
    state.PauseTiming();
    auto* page = new GoodsMainPage();
    state.ResumeTiming();
    // From the push (the page's first frame asks the cache) to the rows painted.
    clock.restart();
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && (!page->tableWidget() || page->provider.size() != kItems); ++i)
      QApplication::processEvents();
    if (!bench::paintGrid(page, kItems)) {
      state.SkipWithError("the rows did not reach the grid");
      break;
    }
    const double ns = static_cast<double>(clock.nsecsElapsed());
    times.add(decodeAlone, ns, ns);
    state.PauseTiming();
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  times.report(state);
}

void BM_OtherStoresEmployeesToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  bench::listOverDecode<EmployeeItemEntity>(
      state, w, employees(), kEmployees, [] { return new staff::EmployeeMainPage(EmployeeMainRoute{.targetStoreId = 3}); },
      [](staff::EmployeeMainPage* page, auto& e) { page->presenterAs<staff::EmployeeMainPagePresenter>()->loadData(e); });
}

BENCHMARK(BM_ServiceSearchFirstLetter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceSearchNarrow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GoodsCacheToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OtherStoresEmployeesToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
