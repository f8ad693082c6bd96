// "本店商品" with 5,000 catalogue items and 5,000 stock rows in one answer (as "page" -1 brings
// them): from the answer's text to the rows in the page's grid (decode, the merge with the
// catalogue and the sort, the grid's data source, the first offscreen paint), against
// decoding the text alone. Both are timed in each iteration of one run; the counter
// "list_over_decode" is their ratio, whose goal is at most 2.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include "core/global/global_info.h"
#include "core/net/base_entity.h"
#include "signed_in_window.h"
#include "ui/pages/catalogue/store_goods_pages.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/routers/navigator_utils.h"

using namespace tallora;

namespace {

constexpr int kItems = 5000;

// The stock rows of every item, in reverse catalogue order, as the server lists them.
const std::string& text() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = kItems; i >= 1; --i)
      items.push_back(Json{{"id", i},         {"storeId", 2},        {"goodId", i},
                           {"gname", "商品" + std::to_string(i)}, {"goodCount", i % 40},
                           {"totalCount", i % 40 + 10},             {"price", 12.5 * (i % 7)},
                           {"item", "商品" + std::to_string(i)}, {"description", ""}});
    return dumpJson(Json{{"code", 200}, {"result", ""}, {"items", items}});
  }();
  return t;
}

void fillCatalogue() {
  GlobalInfo::allGoods.clear();
  GlobalInfo::goods.clear();
  for (int i = 1; i <= kItems; ++i) {
    SupplyGoodEntity g;
    g.id = i;
    g.name = QStringLiteral("商品%1").arg(i);
    g.item = g.name;
    g.commission = i % 3;
    g.commType = i % 2;
    GlobalInfo::allGoods << g;
    if (i % 2 == 0) GlobalInfo::goods << g;
  }
}

void BM_StoreGoodsToGridRows(benchmark::State& state) {
  bench::SignedInWindow w;
  fillCatalogue();
  const std::string& t = text();
  double decodeNs = 0, listNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* page = new StoreGoodsMainPage();
    w.nav->pushPage(page);
    for (int i = 0; i < 20 && !page->tableWidget(); ++i) QApplication::processEvents();
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    auto alone = BaseEntity<SupplyExpenseEntity>::parse(t);
    decodeNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(alone);

    clock.restart();
    auto e = BaseEntity<SupplyExpenseEntity>::parse(t);
    page->presenterAs<StoreGoodsMainPagePresenter>()->loadData(e);
    DataGrid* grid = page->tableWidget();
    if (!grid || page->provider.size() != kItems) {
      state.SkipWithError("the rows did not reach the grid");
      break;
    }
    grid->ensureLayout();
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    grid->viewport()->render(&image);
    listNs += static_cast<double>(clock.nsecsElapsed());
    benchmark::DoNotOptimize(image.bits());

    state.PauseTiming();
    NavigatorUtils::goBack(page);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["decode_ms"] = benchmark::Counter(decodeNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["list_ms"] = benchmark::Counter(listNs / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["list_over_decode"] = decodeNs > 0 ? listNs / decodeNs : 0;
}

BENCHMARK(BM_StoreGoodsToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
