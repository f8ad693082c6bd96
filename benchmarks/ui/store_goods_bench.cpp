// "本店商品" with 5,000 catalogue items and 5,000 stock rows in one answer (as "page" -1 brings
// them): from the answer's text to the rows in the page's grid (decode, the merge with the
// catalogue and the sort, the grid's data source, the first offscreen paint), against
// decoding the text alone. Both are timed in each iteration of one run; the counter
// "list_over_decode" is their ratio, whose goal is at most 2.

#include "core/global/global_info.h"
#include "list_over_decode.h"
#include "ui/pages/catalogue/store_goods_pages.h"

using namespace tallora;

namespace {

constexpr int kItems = 5000;

// The stock rows of every item, in reverse catalogue order, as the server lists them.
const std::string& text() {
  static const std::string t = [] {
    Json items = Json::array();
    for (int i = kItems; i >= 1; --i)
      items.push_back(Json{{"id", i},
                           {"storeId", 2},
                           {"goodId", i},
                           {"gname", "商品" + std::to_string(i)},
                           {"goodCount", i % 40},
                           {"totalCount", i % 40 + 10},
                           {"price", 12.5 * (i % 7)},
                           {"item", "商品" + std::to_string(i)},
                           {"description", ""}});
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
  bench::listOverDecode<SupplyExpenseEntity>(
      state, w, t, kItems, [] { return new StoreGoodsMainPage(); },
      [](StoreGoodsMainPage* page, auto& e) { page->presenterAs<StoreGoodsMainPagePresenter>()->loadData(e); });
}

BENCHMARK(BM_StoreGoodsToGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runPageBenchmarks(argc, argv); }
